/*
 * Two editors for a list of form values, both driven by commands and by an in-place QLineEdit that
 * lies over the entry being changed. TElementBox shows real check boxes or radio buttons, kept in
 * slots from 1 and stacked by a layout, while TValueListBox keeps its values as the items of a
 * list widget. In both, Enter, a press on an entry or the adding of another one stores the edit,
 * and Escape gives the old text back. Commands test the matching Can...() themselves or look for a
 * selected row, so calling one at the wrong moment does nothing. After a change of state they emit
 * changed(), and Values() reads the result back in order.
 */
#include "dialogs/structure/ValueLists.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace structure {

namespace {

// Navy behind white text for the selected element; white behind black for
// the others.
const QColor SelectedElementBack(0x00, 0x00, 0x80);

// Whether a key ends an in-place edit: 1 stores, 0 restores, -1 neither.
int InPlaceEditKey(QEvent *Event)
{
    // Both event types carry a QKeyEvent, which the cast below relies on. ShortcutOverride comes
    // ahead of the key press and lets the editor claim the key before a shortcut of the window
    // takes it.
    if (Event->type() != QEvent::KeyPress && Event->type() != QEvent::ShortcutOverride)
        return -1;
    const int key = static_cast<QKeyEvent *>(Event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return 1;
    if (key == Qt::Key_Escape)
        return 0;
    return -1;
}

// The user's value shown as the element's caption, as written: an "&" is
// no access-key mark there. The value itself is kept beside it.
void SetCaption(QAbstractButton *Element, const QString &Value)
{
    // The property holds the plain text that Caption() returns. Reading it back from text() would
    // give each "&" twice.
    Element->setProperty("Value", Value);
    Element->setText(ShownAsWritten(Value));
}

} // namespace

QString ShownAsWritten(const QString &Text)
{
    // A copy, since replace() works in place. "A&B" becomes "A&&B", which a button paints as
    // "A&B".
    QString shown = Text;
    return shown.replace(u'&', QLatin1String("&&"));
}

QString TElementBox::Caption(const QAbstractButton *Element)
{
    return Element->property("Value").toString();
}

// ----- Check boxes and radio buttons --------------------------------------------------------

TElementBox::TElementBox(TElementKind Kind, QWidget *Parent) : QScrollArea(Parent), m_kind(Kind)
{
    // The content takes the width of the scroll area, so elements are never scrolled sideways and
    // only the vertical bar is needed.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("Elements"));
    m_content->setAutoFillBackground(true);
    QPalette p = m_content->palette();
    p.setColor(QPalette::Window, Qt::white);
    m_content->setPalette(p);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(1, 0, 0, 0);
    m_layout->setSpacing(0);
    // Without the top alignment a few elements would be spread over the height of the box.
    m_layout->setAlignment(Qt::AlignTop);
    setWidget(m_content);

    // A child of the content and not of the box, so that it shares the elements' coordinates and
    // scrolls with them. It is in no layout: EditElement() places it by hand.
    Editor = new QLineEdit(m_content);
    Editor->hide();
    Editor->installEventFilter(this);
}

bool TElementBox::HasSelection() const
{
    // CurrentElement alone can't tell, since it is also m_count when nothing is selected;
    // m_selected makes the difference. The range test keeps slot 0 and an empty box out.
    return m_selected && CurrentElement >= 1 && CurrentElement <= m_count;
}

bool TElementBox::Editing() const
{
    // Tests the editor's own hidden flag. isVisible() would also be false whenever the box itself
    // is not on screen, and an edit in progress would be missed.
    return !Editor->isHidden();
}

void TElementBox::SetSelectedLook(QAbstractButton *Element, bool Selected)
{
    // Both pairs of roles are set because styles differ in which of them they paint a button with.
    // The Window colour shows since AddElement() turns on autoFillBackground.
    QPalette p = Element->palette();
    p.setColor(QPalette::Window, Selected ? SelectedElementBack : QColor(Qt::white));
    p.setColor(QPalette::Button, Selected ? SelectedElementBack : QColor(Qt::white));
    p.setColor(QPalette::WindowText, Selected ? QColor(Qt::white) : QColor(Qt::black));
    p.setColor(QPalette::ButtonText, Selected ? QColor(Qt::white) : QColor(Qt::black));
    Element->setPalette(p);
}

void TElementBox::SetChecked(QAbstractButton *Element, bool Checked)
{
    // Unchecking is allowed for radio buttons too, so a group may end with none checked.
    Element->setChecked(Checked);
    // A radio button checked unchecks the others, as radio buttons of one
    // group do.
    if (Checked && m_kind == RadioButtons)
        for (int i = 1; i <= m_count; ++i)
            if (Elements[i] != Element)
                Elements[i]->setChecked(false);
}

void TElementBox::CommitEdit()
{
    if (Editing())
        EndEdit(true);
}

void TElementBox::EndEdit(bool Store)
{
    if (!Editing())
        return;
    // Hidden first, so that Editing() is already false for whatever reacts to the steps below. The
    // text of the editor survives the hiding and can still be read.
    Editor->hide();
    if (CurrentElement >= 1 && CurrentElement <= m_count) {
        QAbstractButton *e = Elements[CurrentElement];
        if (Store)
            SetCaption(e, Editor->text());
        // Lifts the limit that EditElement() set, and the caption shows again. The element kept
        // its selection during the edit, so its navy look comes back as well.
        e->setMaximumWidth(QWIDGETSIZE_MAX);
        SetSelectedLook(e, HasSelection());
    }
    setFocus();
    emit changed();
}

void TElementBox::Deselect()
{
    // The look is reset while CurrentElement still names the selected slot; the two assignments
    // after it forget which one that was.
    if (HasSelection())
        SetSelectedLook(Elements[CurrentElement], false);
    m_selected = false;
    CurrentElement = m_count;
}

bool TElementBox::AddElement(const QString &Caption, bool Checked)
{
    // 1.
    CommitEdit();
    // 2.
    if (m_count >= MaxElements)
        return false;
    // 3.
    Deselect();
    // 4.
    ++m_count;
    // The count is already raised here, so the new element's slot is m_count and SetChecked()
    // below includes it in its loop. Slot 0 stays unused.
    QAbstractButton *e = nullptr;
    if (m_kind == CheckBoxes)
        e = new QCheckBox(m_content);
    else
        e = new QRadioButton(m_content);
    SetCaption(e, Caption);
    // Radio buttons with one parent exclude each other by default, and Qt then refuses to uncheck
    // the checked one by itself. SetChecked() does the excluding here, which lets a press uncheck
    // a radio button.
    e->setAutoExclusive(false);
    // The keyboard focus stays with the box, and the elements react to the mouse through
    // eventFilter().
    e->setFocusPolicy(Qt::NoFocus);
    e->setAutoFillBackground(true);
    e->setProperty("Tag", m_count);
    e->installEventFilter(this);
    Elements[m_count] = e;
    SetChecked(e, Checked);
    m_layout->addWidget(e);
    e->show();
    NextTop += e->sizeHint().height();
    // 5.
    SetSelectedLook(e, false);
    CurrentElement = m_count;
    // The layout would otherwise place the new element later, and ensureWidgetVisible() would
    // scroll to a position that is not yet right.
    m_layout->activate();
    ensureWidgetVisible(e, 0, 0);
    setFocus();
    emit changed();
    return true;
}

void TElementBox::Clear()
{
    // An edit in progress is dropped, not stored, as its element is about to go.
    Editor->hide();
    for (int i = 1; i <= m_count; ++i) {
        // Deleting a widget also takes it out of its parent and its layout, so no further removal
        // is needed.
        delete Elements[i];
        Elements[i] = nullptr;
    }
    m_count = 0;
    m_selected = false;
    CurrentElement = 0;
    NextTop = 0;
    emit changed();
}

void TElementBox::PressElement(int Index, int X)
{
    if (Index < 1 || Index > m_count)
        return;
    // Stored before the press is acted on, so that the edited element has its caption and full
    // width back when the selection moves.
    CommitEdit();
    QAbstractButton *e = Elements[Index];
    // X from 0 to 11 changes the check and leaves the selection alone; from 12 on the press is
    // about the selection. A second press on the selected element deselects it.
    if (X < CheckZone) {
        SetChecked(e, !e->isChecked());
    } else if (HasSelection() && CurrentElement == Index) {
        Deselect();
    } else {
        Deselect();
        m_selected = true;
        CurrentElement = Index;
        SetSelectedLook(e, true);
    }
    emit changed();
}

void TElementBox::EraseElement()
{
    if (!CanErase())
        return;
    QAbstractButton *gone = Elements[CurrentElement];
    // The height must be taken off while the element still exists to be asked for it.
    NextTop -= gone->sizeHint().height();
    m_layout->removeWidget(gone);
    delete gone;
    // Closes the gap and renumbers the tags, which eventFilter() uses to find the slot. With 5
    // elements and slot 2 erased, slots 3, 4 and 5 become 2, 3 and 4, and slot 5 is emptied.
    for (int i = CurrentElement; i < m_count; ++i) {
        Elements[i] = Elements[i + 1];
        Elements[i]->setProperty("Tag", i);
    }
    Elements[m_count] = nullptr;
    --m_count;
    m_selected = false;
    CurrentElement = m_count;
    emit changed();
}

void TElementBox::EditElement()
{
    if (!CanEdit())
        return;
    QAbstractButton *e = Elements[CurrentElement];
    // Brings pending layout changes into effect, so that geometry() is where the element really
    // stands.
    m_content->layout()->activate();
    const QRect r = e->geometry();
    // Starts one pixel right of the part that stays visible and runs to the right edge, but is at
    // least 20 wide. With the element at 1 in a content 200 wide, the editor begins at 17 and is
    // 183 wide.
    Editor->setGeometry(r.left() + BoxWidth + 1, r.top(), std::max(20, m_content->width() - r.left() - BoxWidth - 1),
                        r.height());
    Editor->setText(Caption(e));
    // Shrinks the element to its box only after its geometry was read. The selected look is taken
    // off, though m_selected stays set, so EndEdit() knows to restore it.
    e->setMaximumWidth(BoxWidth);
    SetSelectedLook(e, false);
    Editor->show();
    Editor->raise();
    Editor->setFocus();
    Editor->selectAll();
    emit changed();
}

void TElementBox::Swap(int A, int B)
{
    // Captions and checks change places, not the widgets, so the slots, the tags and the layout
    // stay as they are. The callers guarantee that both slots exist and that A is the selected
    // one.
    QAbstractButton *a = Elements[A];
    QAbstractButton *b = Elements[B];
    const QString caption = Caption(a);
    const bool checked = a->isChecked();
    SetCaption(a, Caption(b));
    a->setChecked(b->isChecked());
    SetCaption(b, caption);
    b->setChecked(checked);
    SetSelectedLook(a, false);
    SetSelectedLook(b, true);
    CurrentElement = B;
    emit changed();
}

void TElementBox::MoveUp()
{
    if (CanMoveUp())
        Swap(CurrentElement, CurrentElement - 1);
}

void TElementBox::MoveDown()
{
    if (CanMoveDown())
        Swap(CurrentElement, CurrentElement + 1);
}

QList<TFormValue> TElementBox::Values() const
{
    QList<TFormValue> values;
    for (int i = 1; i <= m_count; ++i)
        values << TFormValue{Caption(Elements[i]), Elements[i]->isChecked()};
    return values;
}

bool TElementBox::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Editor) {
        const int key = InPlaceEditKey(Event);
        if (key >= 0) {
            // The ShortcutOverride is only claimed; the edit ends on the KeyPress that follows.
            // Both are swallowed, so Enter doesn't also press the dialog's default button, nor
            // Escape close the dialog.
            if (Event->type() == QEvent::KeyPress)
                EndEdit(key == 1);
            Event->accept();
            return true;
        }
        return QScrollArea::eventFilter(Watched, Event);
    }
    if (auto *e = qobject_cast<QAbstractButton *>(Watched)) {
        switch (Event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton)
                PressElement(e->property("Tag").toInt(), int(static_cast<QMouseEvent *>(Event)->position().x()));
            // Presses of any button are kept from the element, which would otherwise check itself
            // on top of what PressElement() did. Releases and double clicks are swallowed for the
            // same reason, so a double click counts as one press.
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    }
    return QScrollArea::eventFilter(Watched, Event);
}

// ----- List boxes -----------------------------------------------------------------------------

TValueListBox::TValueListBox(QWidget *Parent) : QListWidget(Parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Six pixels of frame and margin around the items, so that a list as
    // high as its lines and six shows exactly those lines.
    const int margin = std::max(0, 6 - 2 * frameWidth());
    setViewportMargins(0, margin / 2, 0, margin - margin / 2);
    // A child of the viewport, so that the rectangle visualItemRect() gives can be used for it
    // unchanged.
    Editor = new QLineEdit(viewport());
    Editor->setFrame(false);
    Editor->hide();
    Editor->installEventFilter(this);
    connect(this, &QListWidget::itemSelectionChanged, this, &TValueListBox::changed);
}

int TValueListBox::ItemHeight() const
{
    // Measured once on a throwaway list with this font and then remembered; 0 stands for not yet
    // measured. The lower limit of 1 keeps the result from looking unmeasured.
    if (m_itemHeight == 0) {
        QListWidget probe;
        probe.setFont(font());
        probe.addItem(QStringLiteral("Xg"));
        m_itemHeight = std::max(1, probe.sizeHintForRow(0));
    }
    return m_itemHeight;
}

int TValueListBox::SelectedRow() const
{
    // Goes by the selection and not by the current row, since a list can have a current row with
    // nothing selected. -1 means none.
    const QList<QListWidgetItem *> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.first());
}

void TValueListBox::CommitEdit()
{
    if (Editing())
        EndEdit(true);
}

void TValueListBox::AddValue(const QString &Text)
{
    CommitEdit();
    addItem(Text);
    clearSelection();
    setFocus();
    emit changed();
}

void TValueListBox::EditValue()
{
    const int r = SelectedRow();
    if (r < 0 || Editing())
        return;
    QListWidgetItem *it = item(r);
    // Over the item, as high as an item.
    const QRect rect = visualItemRect(it);
    Editor->setGeometry(0, rect.top(), viewport()->width(), rect.height());
    OldText = it->text();
    Editor->setText(OldText);
    // Set before the selection is cleared: that emits changed(), and a listener must already find
    // Editing() true. The item is blanked so that its text doesn't show around the editor.
    EditIndex = r;
    it->setText(QString());
    clearSelection();
    Editor->show();
    Editor->setFocus();
    Editor->selectAll();
    emit changed();
}

void TValueListBox::EndEdit(bool Store)
{
    if (!Editing())
        return;
    const int r = EditIndex;
    // Reset first, so that the signals raised by selecting the row again find the edit finished.
    EditIndex = -1;
    Editor->hide();
    if (r < count()) {
        item(r)->setText(Store ? Editor->text() : OldText);
        setCurrentRow(r);
        item(r)->setSelected(true);
    }
    setFocus();
    emit changed();
}

void TValueListBox::EraseValue()
{
    // Also stops an erase during an edit, because EditValue() leaves no row selected.
    const int r = SelectedRow();
    if (r < 0)
        return;
    Editor->hide();
    EditIndex = -1;
    // takeItem() hands the item over to the caller, who has to delete it. The view may pass the
    // selection on to a neighbour, hence the clearing after it.
    delete takeItem(r);
    clearSelection();
    emit changed();
}

void TValueListBox::Swap(int Row, int Other)
{
    QListWidgetItem *a = item(Row);
    QListWidgetItem *b = item(Other);
    // Only the texts change places. The selection then goes to the other row, so that repeated
    // moves carry the same value along.
    const QString t = a->text();
    a->setText(b->text());
    b->setText(t);
    setCurrentRow(Other);
    b->setSelected(true);
    emit changed();
}

void TValueListBox::MoveUp()
{
    if (CanMoveUp())
        Swap(SelectedRow(), SelectedRow() - 1);
}

void TValueListBox::MoveDown()
{
    if (CanMoveDown())
        Swap(SelectedRow(), SelectedRow() + 1);
}

QStringList TValueListBox::Values() const
{
    QStringList values;
    // The item under the editor is blank during an edit, so its former text stands in for it. Text
    // typed but not yet stored is not part of the result.
    for (int i = 0; i < count(); ++i)
        values << (i == EditIndex ? OldText : item(i)->text());
    return values;
}

void TValueListBox::SetValues(const QStringList &Values)
{
    // Any edit is given up before the rows go, as EditIndex would point into the old list.
    Editor->hide();
    EditIndex = -1;
    clear();
    addItems(Values);
    emit changed();
}

void TValueListBox::mousePressEvent(QMouseEvent *Event)
{
    // Stored before the list handles the press: EndEdit() selects the edited row again, and the
    // press must have the last word on the selection.
    CommitEdit();
    QListWidget::mousePressEvent(Event);
}

bool TValueListBox::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Editor) {
        const int key = InPlaceEditKey(Event);
        if (key >= 0) {
            if (Event->type() == QEvent::KeyPress)
                EndEdit(key == 1);
            Event->accept();
            return true;
        }
    }
    return QListWidget::eventFilter(Watched, Event);
}

} // namespace structure
