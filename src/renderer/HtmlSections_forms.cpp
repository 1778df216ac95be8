// Forms of a page: each INPUT, SELECT and TEXTAREA owns a real control on
// the viewer's drawing panel; a form groups its controls, resets them, keeps
// its radio buttons in groups by name and hands its pairs to the viewer on
// submit. Without a widget application (a page read by a tool) the objects
// keep their sizes and values but make no control.

#include "renderer/HtmlSections.h"

#include "renderer/HtmlParser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace renderer {

namespace {

// The application object may be absent or a plain QCoreApplication; the cast gives null for both,
// and the constructors then pass a null widget to Adopt.
bool CanMakeControls() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

// A missing attribute and one with empty text both come back as an empty string; code that must
// tell them apart calls Has or FindAttribute itself.
QString AttributeText(const TAttributeList &Attributes, TAttrSymbol Symbol)
{
    const TAttribute *a = Attributes.FindAttribute(Symbol);
    return a ? a->Text : QString();
}

// The SetExtent methods of edit boxes, lists and text areas measure with this same font when there
// is no widget, so it must stay the font the constructors set.
QFont FixedControlFont(const TSectionList &Doc)
{
    QFont f(Doc.DefaultPreFont);
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSize(10);
    return f;
}

// Hands the keys of an edit box or text area to the form.
class TControlKeys : public QObject
{
public:
    // Being a child of the control, the filter is deleted with it, so nobody keeps the pointer.
    TControlKeys(QWidget *Control, ThtmlForm *Form) : QObject(Control), m_form(Form) { Control->installEventFilter(this); }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        // The form's answer becomes the filter's result: true stops the key before the control
        // sees it, false lets the control handle it as usual.
        if (Event->type() == QEvent::KeyPress)
            return m_form->ControlKeyDown(static_cast<QWidget *>(Watched), static_cast<QKeyEvent *>(Event)->key());
        return false;
    }

private:
    ThtmlForm *m_form;
};

// A drop-down list takes the wheel only once it has the focus: until then
// the wheel over it scrolls the page, as it does over the rest of the page.
class TPageWheel : public QObject
{
public:
    TPageWheel(QWidget *Control, QWidget *Viewer) : QObject(Control), m_viewer(Viewer)
    {
        Control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() != QEvent::Wheel || !m_viewer || static_cast<QWidget *>(Watched)->hasFocus())
            return false;
        // sendEvent delivers at once and leaves ownership of the event alone. Returning true
        // afterwards keeps the same wheel turn from also changing the selection.
        QCoreApplication::sendEvent(m_viewer, Event);
        return true;
    }

private:
    QPointer<QWidget> m_viewer;
};

} // namespace

// ---------------------------------------------------------------------------
// The form

ThtmlForm::ThtmlForm(TSectionList &Doc, const TAttributeList *Attributes) : Document(&Doc)
{
    // A null list comes from the TFormControlObj constructor, for a control outside any form;
    // Method and Action then keep their initial values.
    if (!Attributes)
        return;
    // At most four characters are kept, in the case the page used: "post" stays whole and "posted"
    // becomes "post".
    if (const TAttribute *a = Attributes->FindAttribute(MethodAttr))
        Method = a->Text.left(4);
    if (const TAttribute *a = Attributes->FindAttribute(ActionAttr))
        Action = a->Text;
}

// The order of the calls is the order in which Submit sends the pairs. The form only refers to the
// control, whose destructor takes it out again. Hidden controls are left out of VisibleCount,
// which decides whether Enter submits.
void ThtmlForm::AddControl(TFormControlObj *Control)
{
    Controls.push_back(Control);
    if (!dynamic_cast<THiddenFormControlObj *>(Control))
        ++VisibleCount;
}

void ThtmlForm::RemoveControl(TFormControlObj *Control)
{
    auto it = std::find(Controls.begin(), Controls.end(), Control);
    if (it == Controls.end())
        return;
    Controls.erase(it);
    if (!dynamic_cast<THiddenFormControlObj *>(Control))
        --VisibleCount;
}

void ThtmlForm::ResetControls()
{
    for (TFormControlObj *c : Controls)
        c->ResetToValue();
}

// Names are compared exactly, so "Size" and "size" are two groups, while radios without a name
// share the empty one. Unchecking from code does not emit clicked, so the handler that calls this
// is not entered again.
void ThtmlForm::UncheckOtherRadios(TRadioButtonFormControlObj *Radio)
{
    for (TFormControlObj *c : Controls)
        if (auto *r = dynamic_cast<TRadioButtonFormControlObj *>(c); r && r != Radio && r->Name == Radio->Name)
            r->SetChecked(false);
}

bool ThtmlForm::ControlKeyDown(QWidget *Sender, int Key)
{
    // Only a line edit gets this treatment. Return in a text area falls through to the final false
    // and so still starts a new line there.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && qobject_cast<QLineEdit *>(Sender)) {
        // Buttons count as visible too: a lone edit box submits on Enter, but an edit box with a
        // submit button beside it makes two, and Enter is left to the edit box.
        if (VisibleCount == 1) {
            Submit(QString());
            return true;
        }
        return false;
    }
    // The viewer gets a fresh event, because the one being filtered belongs to Qt; postEvent takes
    // ownership of it, so it must come from the heap. The control receives the original key as
    // well, since the result is false.
    if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown || Key == Qt::Key_End || Key == Qt::Key_Home) {
        if (Document->Viewer)
            QCoreApplication::postEvent(Document->Viewer, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier));
    }
    return false;
}

void ThtmlForm::Submit(const QString &ButtonPair)
{
    if (!Document->SubmitHandler)
        return;
    QStringList results;
    for (TFormControlObj *c : Controls) {
        QString pair;
        // Each control is asked with index 0, 1, 2 and so on until it returns false. True with an
        // empty pair means nothing to send at this index, but go on: a list of three options with
        // the second chosen answers empty, pair, empty, then false. The limit of 1048576 ends the
        // loop for a control that would never say false.
        for (int i = 0; i < 1 << 20; ++i) {
            // An unticked box returns true without writing to the pair, so an old value left here
            // would be sent twice.
            pair.clear();
            if (!c->GetSubmission(i, pair))
                break;
            if (!pair.isEmpty())
                results.append(pair);
        }
    }
    // The pair of the pressed button goes last, whatever its place in the form. It is empty after
    // Enter or for a button without a name.
    if (!ButtonPair.isEmpty())
        results.append(ButtonPair);
    Document->SubmitHandler(Action, Method, results);
}

// Widths of lists and drop-downs depend on the longest option, so call this once the options have
// been added.
void ThtmlForm::SetExtents()
{
    for (TFormControlObj *c : Controls)
        c->SetExtent();
}

// ---------------------------------------------------------------------------
// Controls

TFormControlObj::TFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                                 ThtmlForm *&CurrentForm)
    : Pos(Position), Document(&Doc)
{
    // A control outside any form starts one without attributes, owned by the document. CurrentForm
    // is a reference, so the caller sees the new form and the controls that follow join it.
    if (!CurrentForm) {
        Doc.Forms.push_back(std::make_unique<ThtmlForm>(Doc, nullptr));
        CurrentForm = Doc.Forms.back().get();
    }
    Form = CurrentForm;
    Value = AttributeText(Attributes, ValueAttr);
    Name = AttributeText(Attributes, NameAttr);
}

TFormControlObj::~TFormControlObj()
{
    // While the document is dropping its contents the unlinking is skipped, so the form need not
    // exist any more at this point.
    if (Form && !Document->Dropping)
        Form->RemoveControl(this);
    // Deleting null does nothing, which covers objects without a widget. Deleting a widget removes
    // it from its panel and takes its event filters along.
    delete Control.data();
}

// The default ends the loop in Submit at index 0, so a control that does not override it sends
// nothing.
bool TFormControlObj::GetSubmission(int, QString &) { return false; }

int TFormControlObj::Width() const { return Control ? Control->width() : m_width; }

int TFormControlObj::Height() const { return Control ? Control->height() : m_height; }

// Controls are placed by their bottom edge: with BottomY 300 and a height of 20 the top goes to
// 280. Moving and showing happen only on a change, since either one during painting would cause
// further paint events.
void TFormControlObj::PlaceAt(QPainter &, int X, int BottomY)
{
    Painted = true;
    if (!Control)
        return;
    const QPoint p(X, BottomY - Control->height());
    if (Control->pos() != p)
        Control->move(p);
    // Without a parent, show() would open the control as a window of its own. isHidden tells
    // whether the control itself was hidden, not whether its panel happens to be out of sight.
    if (Control->parentWidget() && Control->isHidden())
        Control->show();
}

void TFormControlObj::Hide()
{
    if (Control && Control->parentWidget() && !Control->isHidden())
        Control->hide();
}

// Derived constructors call this even with a null widget, because Width and Height then answer
// from the sizes stored here.
void TFormControlObj::Adopt(QWidget *W, int W0, int H0)
{
    m_width = W0;
    m_height = H0;
    if (!W)
        return;
    Control = W;
    // setParent hides a widget, which is why it is shown again below when there is a panel.
    W->setParent(Document->ControlParent);
    // Until PlaceAt gives it a real position the control waits above the top edge of the panel;
    // one 80 pixels high covers -400 to -320 and is out of view.
    W->setGeometry(0, -400, W0, H0);
    if (Document->ControlParent)
        W->show();
}

bool THiddenFormControlObj::GetSubmission(int Index, QString &Pair)
{
    if (Index != 0)
        return false;
    Pair = Name + u'=' + Value;
    return true;
}

TEditFormControlObj::TEditFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                                         ThtmlForm *&CurrentForm)
    : TFormControlObj(Doc, Position, Attributes, CurrentForm)
{
    if (const TAttribute *a = Attributes.FindAttribute(SizeAttr))
        EditSize = a->IntValue;
    Password = AttributeText(Attributes, TypeAttr).toLower() == u"password";
    QLineEdit *edit = CanMakeControls() ? new QLineEdit : nullptr;
    if (edit) {
        edit->setFont(FixedControlFont(Doc));
        edit->setText(Value);
        // A limit of zero or less is ignored, as it would leave no room for text. QLineEdit cuts
        // what it already holds: "abcdef" with a limit of 4 shows "abcd", while Value keeps all
        // six characters.
        if (const TAttribute *a = Attributes.FindAttribute(MaxLengthAttr); a && a->IntValue > 0)
            edit->setMaxLength(a->IntValue);
        if (Password)
            edit->setEchoMode(QLineEdit::Password);
        new TControlKeys(edit, Form);
    }
    Adopt(edit, 120, 20);
}

// Value is never changed by typing, so it still holds the page's text. Without a widget there is
// nothing to undo.
void TEditFormControlObj::ResetToValue()
{
    if (auto *e = qobject_cast<QLineEdit *>(Control.data()))
        e->setText(Value);
}

bool TEditFormControlObj::GetSubmission(int Index, QString &Pair)
{
    if (Index != 0)
        return false;
    auto *e = qobject_cast<QLineEdit *>(Control.data());
    Pair = Name + u'=' + (e ? e->text() : Value);
    return true;
}

void TEditFormControlObj::SetExtent()
{
    const QFontMetrics fm(Control ? Control->font() : FixedControlFont(*Document));
    // Room for EditSize letters plus 5 pixels: 20 letters of 8 pixels give 165. The clamp and the
    // 64-bit product keep absurd sizes from the page from overflowing.
    const qint64 w = qint64(fm.horizontalAdvance(u'A')) * std::clamp(EditSize, 0, 1000) + 5;
    m_width = int(w);
    if (Control)
        Control->resize(m_width, Control->height());
}

TButtonFormControlObj::TButtonFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                                             ThtmlForm *&CurrentForm)
    : TFormControlObj(Doc, Position, Attributes, CurrentForm)
{
    const QString type = AttributeText(Attributes, TypeAttr).toLower();
    ResetKind = type != u"submit";
    // The default caption is also the value sent: a submit button named "go" without a value sends
    // "go=Submit".
    if (!ResetKind && Value.isEmpty())
        Value = QStringLiteral("Submit");
    QPushButton *button = CanMakeControls() ? new QPushButton(Value) : nullptr;
    // The button is the context object too, so the connection ends with it. The destructor of this
    // object deletes the button, so the captured pointer stays good as long as the connection
    // does.
    if (button)
        QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
    Adopt(button, 75, 25);
}

// A caption 42 pixels wide in a font 16 pixels high gives a button of 62 by 24.
void TButtonFormControlObj::SetExtent()
{
    const QFontMetrics fm(Control ? Control->font() : QApplication::font());
    m_width = fm.horizontalAdvance(Value) + 20;
    m_height = fm.height() + 8;
    if (Control)
        Control->resize(m_width, m_height);
}

void TButtonFormControlObj::Click()
{
    if (ResetKind)
        Form->ResetControls();
    else
        Form->Submit(Name.isEmpty() ? QString() : Name + u'=' + Value);
}

TCheckBoxFormControlObj::TCheckBoxFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                                                 ThtmlForm *&CurrentForm)
    : TFormControlObj(Doc, Position, Attributes, CurrentForm)
{
    VAlignKind = 1;
    // A ticked box without a value sends "On", as in "news=On".
    if (Value.isEmpty())
        Value = QStringLiteral("On");
    // This stays the state written in the page. Clicks change only the widget, so ResetToValue can
    // always return to it.
    IsChecked = Attributes.Has(CheckedAttr);
    QCheckBox *box = CanMakeControls() ? new QCheckBox : nullptr;
    if (box)
        box->setChecked(IsChecked);
    Adopt(box, 13, 13);
}

bool TCheckBoxFormControlObj::Checked() const
{
    auto *b = qobject_cast<QCheckBox *>(Control.data());
    return b ? b->isChecked() : IsChecked;
}

void TCheckBoxFormControlObj::ResetToValue()
{
    if (auto *b = qobject_cast<QCheckBox *>(Control.data()))
        b->setChecked(IsChecked);
}

bool TCheckBoxFormControlObj::GetSubmission(int Index, QString &Pair)
{
    if (Index != 0)
        return false;
    // An unticked box leaves the pair empty and still returns true; Submit then drops the empty
    // pair.
    if (Checked())
        Pair = Name + u'=' + Value;
    return true;
}

TRadioButtonFormControlObj::TRadioButtonFormControlObj(TSectionList &Doc, int Position,
                                                       const TAttributeList &Attributes, ThtmlForm *&CurrentForm)
    : TFormControlObj(Doc, Position, Attributes, CurrentForm)
{
    VAlignKind = 1;
    IsChecked = Attributes.Has(CheckedAttr);
    // Control is a small panel and the radio button its child, so moving, hiding or deleting the
    // panel does the same to the button. The state has to be read through RadioControl.
    QWidget *panel = CanMakeControls() ? new QWidget : nullptr;
    if (panel) {
        RadioControl = new QRadioButton(panel);
        RadioControl->setAutoExclusive(false); // grouped by name within the form, not by the panel
        RadioControl->setGeometry(0, 0, 13, 14);
        RadioControl->setChecked(IsChecked);
        // With auto-exclusion off, a click on a button that is already on switches it off before
        // this runs. Setting it again keeps one button of the group on.
        QObject::connect(RadioControl, &QRadioButton::clicked, RadioControl, [this] {
            SetChecked(true);
            Form->UncheckOtherRadios(this);
        });
    }
    Adopt(panel, 13, 14);
}

bool TRadioButtonFormControlObj::Checked() const { return RadioControl ? RadioControl->isChecked() : IsChecked; }

// Without a widget nothing is recorded: IsChecked keeps the page's state, and Checked goes on
// answering with it.
void TRadioButtonFormControlObj::SetChecked(bool On)
{
    if (RadioControl)
        RadioControl->setChecked(On);
}

void TRadioButtonFormControlObj::ResetToValue() { SetChecked(IsChecked); }

bool TRadioButtonFormControlObj::GetSubmission(int Index, QString &Pair)
{
    if (Index != 0)
        return false;
    if (Checked())
        Pair = Name + u'=' + Value;
    return true;
}

TListBoxFormControlObj::TListBoxFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                                               ThtmlForm *&CurrentForm, bool MakeList)
    : TFormControlObj(Doc, Position, Attributes, CurrentForm)
{
    if (const TAttribute *a = Attributes.FindAttribute(SizeAttr))
        RowCount = a->IntValue;
    Multiple = Attributes.Has(MultipleAttr);
    // TComboFormControlObj passes false: it shares the options and attributes, but adopts a
    // QComboBox of its own.
    if (!MakeList)
        return;
    QListWidget *list = CanMakeControls() ? new QListWidget : nullptr;
    if (list) {
        list->setFont(FixedControlFont(Doc));
        list->setSelectionMode(Multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    }
    Adopt(list, 120, 60);
}

// Only records the option; the widget is filled by ResetToValue. InsertControl resets the control
// before it has any options, so another reset must follow the last one added. Options and
// OptionObjs grow together and share their index.
void TListBoxFormControlObj::AddOption(const QString &Text, const QString &OptionValue, bool Selected)
{
    Options.append(Text);
    OptionObjs.push_back({OptionValue, Selected});
    LongestText = std::max(LongestText, int(Text.size()));
}

// An option without a value sends its visible text. Index must be that of an existing option.
QString TListBoxFormControlObj::OptionValue(int Index) const
{
    const QString &v = OptionObjs[size_t(Index)].Value;
    return v.isEmpty() ? Options.at(Index) : v;
}

void TListBoxFormControlObj::ResetToValue()
{
    auto *list = qobject_cast<QListWidget *>(Control.data());
    if (!list)
        return;
    list->clear();
    list->addItems(Options);
    // With single selection the last option marked selected wins: marks on rows 1 and 3 give row
    // 3, and no marks give row 0. With multiple selection each mark is applied directly and
    // current stays -1.
    int current = -1;
    for (int i = 0; i < int(OptionObjs.size()); ++i) {
        if (!OptionObjs[size_t(i)].Selected)
            continue;
        if (Multiple)
            list->item(i)->setSelected(true);
        else
            current = i;
    }
    if (!Multiple && current < 0 && list->count() > 0)
        current = 0;
    if (current >= 0)
        list->setCurrentRow(current);
    else if (list->count() > 0)
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    list->scrollToTop();
}

bool TListBoxFormControlObj::GetSubmission(int Index, QString &Pair)
{
    if (Index >= int(Options.size()))
        return false;
    auto *list = qobject_cast<QListWidget *>(Control.data());
    bool chosen = false;
    // The rows exist only after ResetToValue has copied the options, so the index is checked
    // against the widget as well.
    if (list && Index < list->count())
        chosen = Multiple ? list->item(Index)->isSelected() : list->currentRow() == Index;
    else if (!list)
        chosen = OptionObjs[size_t(Index)].Selected;
    if (chosen)
        Pair = Name + u'=' + OptionValue(Index);
    return true;
}

void TListBoxFormControlObj::SetExtent()
{
    const QFontMetrics fm(Control ? Control->font() : FixedControlFont(*Document));
    // Without a usable SIZE the list shows all its options within 1 to 8 rows: none gives 1, five
    // give 5, thirty give 8.
    const int rows = RowCount > 0 ? RowCount : std::clamp(int(Options.size()), 1, 8);
    const int frame = Control ? 2 * static_cast<QListWidget *>(Control.data())->frameWidth() : 4;
    // Five rows of 16 pixels without a widget give 84, the frame counting as 4. The limits on rows
    // and on the total keep the result within an int.
    m_height = int(std::min<qint64>(qint64(fm.height()) * std::min(rows, 1000) + frame, 1 << 20));
    m_width = int(std::min<qint64>(qint64(fm.horizontalAdvance(u'A')) * LongestText + 15 + frame, 1 << 20));
    if (Control)
        Control->resize(m_width, m_height);
}

TComboFormControlObj::TComboFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                                           ThtmlForm *&CurrentForm)
    : TListBoxFormControlObj(Doc, Position, Attributes, CurrentForm, false)
{
    QComboBox *combo = CanMakeControls() ? new QComboBox : nullptr;
    if (combo) {
        combo->setFont(FixedControlFont(Doc));
        // A combo box normally takes focus from the wheel as well. It would then have the focus by
        // the time TPageWheel checks, and the page would stop scrolling.
        combo->setFocusPolicy(Qt::StrongFocus); // (not given by the wheel)
        new TPageWheel(combo, Doc.Viewer);
    }
    Adopt(combo, 120, combo ? combo->sizeHint().height() : 22);
}

void TComboFormControlObj::ResetToValue()
{
    auto *combo = qobject_cast<QComboBox *>(Control.data());
    if (!combo)
        return;
    combo->clear();
    combo->addItems(Options);
    // The first option is current unless one is marked, and the last mark wins. An empty box gets
    // -1, Qt's index for no choice.
    int current = 0;
    for (int i = 0; i < int(OptionObjs.size()); ++i)
        if (OptionObjs[size_t(i)].Selected)
            current = i;
    combo->setCurrentIndex(Options.isEmpty() ? -1 : current);
}

bool TComboFormControlObj::GetSubmission(int Index, QString &Pair)
{
    if (Index >= int(Options.size()))
        return false;
    auto *combo = qobject_cast<QComboBox *>(Control.data());
    // Without a widget the choice follows the same rule as ResetToValue, so a page read by a tool
    // sends what an untouched drop-down would.
    int current = 0;
    if (combo) {
        current = combo->currentIndex();
    } else {
        for (int i = 0; i < int(OptionObjs.size()); ++i)
            if (OptionObjs[size_t(i)].Selected)
                current = i;
    }
    if (current == Index)
        Pair = Name + u'=' + OptionValue(Index);
    return true;
}

void TComboFormControlObj::SetExtent()
{
    const QFontMetrics fm(QApplication::font());
    m_width = int(std::min<qint64>(qint64(fm.horizontalAdvance(u'A')) * LongestText + 30, 1 << 20));
    if (Control)
        Control->resize(m_width, Control->height());
}

TTextAreaFormControlObj::TTextAreaFormControlObj(TSectionList &Doc, int Position, const TAttributeList &Attributes,
                                                 ThtmlForm *&CurrentForm)
    : TFormControlObj(Doc, Position, Attributes, CurrentForm)
{
    if (const TAttribute *a = Attributes.FindAttribute(RowsAttr))
        RowCount = a->IntValue;
    if (const TAttribute *a = Attributes.FindAttribute(ColsAttr))
        ColCount = a->IntValue;
    QPlainTextEdit *edit = CanMakeControls() ? new QPlainTextEdit : nullptr;
    if (edit) {
        edit->setFont(FixedControlFont(Doc));
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Both bars are always on because SetExtent always adds room for them; a bar that came and
        // went would change the number of visible rows.
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        new TControlKeys(edit, Form);
    }
    Adopt(edit, 200, 80);
}

void TTextAreaFormControlObj::ResetToValue()
{
    auto *edit = qobject_cast<QPlainTextEdit *>(Control.data());
    if (!edit)
        return;
    edit->setPlainText(Lines.join(u'\n'));
    edit->moveCursor(QTextCursor::Start);
}

// Each line becomes a pair of its own: the lines "a" and "b" in an area named "t" send "t=a" and
// "t=b".
bool TTextAreaFormControlObj::GetSubmission(int Index, QString &Pair)
{
    QStringList lines = Lines;
    if (auto *edit = qobject_cast<QPlainTextEdit *>(Control.data())) {
        lines = edit->toPlainText().split(u'\n');
        // Splitting an empty string yields one empty entry. It is removed so that an empty area
        // sends nothing, while a blank line between others still sends "name=".
        if (lines.size() == 1 && lines.front().isEmpty())
            lines.clear();
    }
    if (Index >= lines.size())
        return false;
    Pair = Name + u'=' + lines.at(Index);
    return true;
}

void TTextAreaFormControlObj::SetExtent()
{
    const QFontMetrics fm(Control ? Control->font() : FixedControlFont(*Document));
    int extra = 4;
    // The frame counts on both sides and one scroll bar in each direction. Four rows of 16 pixels
    // with a frame of 1 and a bar of 16 give 64 + 5 + 18 = 87.
    if (auto *edit = qobject_cast<QPlainTextEdit *>(Control.data()))
        extra = 2 * edit->frameWidth() + edit->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_height = int(std::min<qint64>(qint64(fm.height()) * std::clamp(RowCount, 0, 1000) + 5 + extra, 1 << 20));
    m_width = int(std::min<qint64>(qint64(fm.horizontalAdvance(u'A')) * std::clamp(ColCount, 0, 1000) + 5 + extra,
                                   1 << 20));
    if (Control)
        Control->resize(m_width, m_height);
}

// ---------------------------------------------------------------------------
// A control joins the text

TFormControlObj *TSection::InsertControl(int Tag, const TAttributeList &Attributes, ThtmlForm *&CurrentForm)
{
    m_linesPass = -1;
    // Taken before the control's character is appended, so it is the index of that character, by
    // which ControlAt finds the control later.
    const int pos = int(Buffer.size());
    std::unique_ptr<TFormControlObj> control;
    TSectionList &doc = *Document;
    if (Tag == InputSy) {
        const QString type = AttributeText(Attributes, TypeAttr).toLower();
        if (type == u"submit" || type == u"reset" || type == u"button")
            control = std::make_unique<TButtonFormControlObj>(doc, pos, Attributes, CurrentForm);
        else if (type == u"radio")
            control = std::make_unique<TRadioButtonFormControlObj>(doc, pos, Attributes, CurrentForm);
        else if (type == u"checkbox")
            control = std::make_unique<TCheckBoxFormControlObj>(doc, pos, Attributes, CurrentForm);
        else if (type == u"hidden")
            control = std::make_unique<THiddenFormControlObj>(doc, pos, Attributes, CurrentForm);
        else
            control = std::make_unique<TEditFormControlObj>(doc, pos, Attributes, CurrentForm);
    } else if (Tag == SelectSy) {
        const TAttribute *size = Attributes.FindAttribute(SizeAttr);
        // A SIZE of 0 or 1 without MULTIPLE still makes a drop-down; from 2 on it is an open list.
        if (Attributes.Has(MultipleAttr) || (size && size->IntValue >= 2))
            control = std::make_unique<TListBoxFormControlObj>(doc, pos, Attributes, CurrentForm);
        else
            control = std::make_unique<TComboFormControlObj>(doc, pos, Attributes, CurrentForm);
    } else if (Tag == TextAreaSy) {
        control = std::make_unique<TTextAreaFormControlObj>(doc, pos, Attributes, CurrentForm);
    } else {
        return nullptr;
    }
    control->ResetToValue();
    // The form keeps a bare pointer while ControlObjs becomes the owner, so result has to be taken
    // before the move empties the unique_ptr.
    control->Form->AddControl(control.get());
    TFormControlObj *result = control.get();
    ControlObjs.Add(std::move(control));
    // The control takes up one character in the text, and CharCount has to follow the buffer. As
    // the buffer grows, each new control gets a higher position, which keeps the list in the order
    // the binary search needs.
    Buffer += QChar(ControlCode);
    CharCount = int(Buffer.size());
    m_onlyFloats = false;
    return result;
}

} // namespace renderer
