/*
 * Edits one custom button in a single dialog that shows one of two sets of fields, depending on
 * the picture chosen. The constructor builds the controls of both sets, and IconComboChange shows
 * the set that belongs to the picture, both on a switch and on each showing, since the fields may
 * have been filled anew in between. Commands for the content box come from its keys and from its
 * pop-up menu and meet in AnnulerRefaire1Click. The results stay in the controls: OK ends with
 * mrOk once the needed fields are filled, Cancel with mrCancel.
 */
#include "scripting/macro2.h"

#include "app/main.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFile.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"
#include "platform/TextBoxKeys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

namespace {

// The form's height follows its width (the explanation wraps), so its
// layout holds it to no height of its own. Each opening takes the size of
// the form it shows (the dialog is kept from one opening to the next, with
// other controls shown); a switch to another picture while it is open makes
// it grow to what its controls now need.
void FitForm(QDialog *Form, bool Opening)
{
    QLayout *layout = Form->layout();
    if (!layout)
        return;
    // Takes in controls just shown or hidden, so the sizes asked for below are current.
    layout->activate();
    if (Opening) {
        Form->adjustSize();
        return;
    }
    // Growing only: a form 400 by 300 whose controls need 380 by 340 becomes 400 by 340. The
    // height is asked for the final width, as wrapped text needs more lines in a narrower form.
    const int w = std::max(Form->width(), layout->totalMinimumSize().width());
    const int h = std::max(Form->height(), layout->totalMinimumHeightForWidth(w));
    if (w != Form->width() || h != Form->height())
        Form->resize(w, h);
}

} // namespace

TMacroPropFrm::TMacroPropFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("MacroPropFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label1 = MakeControl<QLabel>(this, "Label1");
    Label1->setWordWrap(true);
    GroupBox3 = MakeControl<QGroupBox>(this, "GroupBox3");
    Label5 = MakeControl<QLabel>(GroupBox3, "Label5");
    EditTitle = MakeControl<QLineEdit>(GroupBox3, "EditTitle");
    Label5->setBuddy(EditTitle);
    Label7 = MakeControl<QLabel>(GroupBox3, "Label7");
    CmbShortCut = MakeControl<QLineEdit>(GroupBox3, "CmbShortCut");
    CmbShortCut->setReadOnly(true);
    CmbShortCut->installEventFilter(this);
    Label7->setBuddy(CmbShortCut);
    Label2 = MakeControl<QLabel>(GroupBox3, "Label2");
    IconCombo = MakeControl<QComboBox>(GroupBox3, "IconCombo");
    IconCombo->setIconSize(QSize(18, 17));
    Label2->setBuddy(IconCombo);
    Label4 = MakeControl<QLabel>(GroupBox3, "Label4");
    RTFContenu = MakeControl<QPlainTextEdit>(GroupBox3, "RTFContenu");
    RTFContenu->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RTFContenu->setLineWrapMode(QPlainTextEdit::NoWrap);
    RTFContenu->setTabChangesFocus(false);
    RTFContenu->setMinimumSize(360, 140);
    RTFContenu->setContextMenuPolicy(Qt::CustomContextMenu);
    m_undo = new TUndoToggle(RTFContenu);
    new TCommandKeys(
        RTFContenu,
        [](int Key, Qt::KeyboardModifiers Modifiers) {
            // Ctrl alone with one of four keys; RTFContenuKeyDown makes the same test, so a new
            // key has to be added in both.
            return (Modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier
                   && (Key == Qt::Key_Z || Key == Qt::Key_X || Key == Qt::Key_C || Key == Qt::Key_V);
        },
        [this](QKeyEvent *Event) { return RTFContenuKeyDown(Event); });
    BtnImport = MakeButton(this, "BtnImport", &TMacroPropFrm::BtnImportClick);
    Edit1 = MakeControl<QLineEdit>(GroupBox3, "Edit1");
    Label3 = MakeControl<QLabel>(GroupBox3, "Label3");
    Edit2 = MakeControl<QLineEdit>(GroupBox3, "Edit2");
    Button1 = MakeButton(this, "Button1", &TMacroPropFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TMacroPropFrm::Button2Click);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    AnnulerRefaire1 = PopupMenu3->addAction(LoadStr(7725));
    AnnulerRefaire1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu3->addSeparator();
    Couper1 = PopupMenu3->addAction(LoadStr(7616));
    Couper1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Copier1 = PopupMenu3->addAction(LoadStr(7617));
    Copier1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Coller1 = PopupMenu3->addAction(LoadStr(7618));
    Coller1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    for (QAction *a : {AnnulerRefaire1, Couper1, Copier1, Coller1})
        connect(a, &QAction::triggered, this, [this, a] { AnnulerRefaire1Click(a); });
    connect(RTFContenu, &QWidget::customContextMenuRequested, this, [this](const QPoint &At) {
        PopupMenu3Popup(PopupMenu3);
        PopupMenu3->exec(RTFContenu->mapToGlobal(At));
    });

    // FormCreate: the three pictures, captions.
    for (const char *glyph : {"BMP_CUSTOM1", "BMP_CUSTOM2", "BMP_CUSTOM3"})
        IconCombo->addItem(QIcon(LoadBitmapResource(QLatin1String(glyph))), QString());
    IconCombo->setCurrentIndex(0);
    // Bound only now: the first addItem moves the index of the empty combo from -1 to 0 and would
    // run the handler before the grid exists.
    Bind(IconCombo, &QComboBox::currentIndexChanged, this, &TMacroPropFrm::IconComboChange);

    setWindowTitle(LoadStr(941));
    Label1->setText(LoadStr(947));
    GroupBox3->setTitle(LoadStr(242));
    Label5->setText(LoadStr(943));
    Label7->setText(LoadStr(944));
    Label2->setText(LoadStr(945));
    Label4->setText(LoadStr(946));
    Label3->setText(LoadStr(953));
    BtnImport->setText(LoadStr(2033));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));

    auto *grid = new QGridLayout(GroupBox3);
    m_grid = grid;
    grid->addWidget(Label5, 0, 0);
    grid->addWidget(EditTitle, 0, 1, 1, 3);
    grid->addWidget(Label7, 1, 0);
    grid->addWidget(CmbShortCut, 1, 1);
    grid->addWidget(Label2, 1, 2, Qt::AlignRight);
    grid->addWidget(IconCombo, 1, 3);
    grid->addWidget(Label4, 2, 0, 1, 4);
    grid->addWidget(RTFContenu, 3, 0, 1, 4);
    grid->addWidget(Edit1, 4, 0, 1, 4);
    grid->addWidget(Label3, 5, 0, 1, 4);
    grid->addWidget(Edit2, 6, 0, 1, 4);
    // Row 7 holds no control; it takes the spare height when picture 2 hides the content box in
    // row 3.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
    grid->setRowStretch(3, 1);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = ButtonRow({Button1, Button2});
    buttons->insertWidget(0, BtnImport);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(GroupBox3, 1);
    v->addLayout(buttons);
    // Run by hand, as the combo was set before its handler was bound; this hides the fields of the
    // other set and corrects the two row stretches.
    IconComboChange(IconCombo);
    EditTitle->setFocus();
}

TMacroPropFrm::~TMacroPropFrm() = default;

QString TMacroPropFrm::ContentText() const
{
    QString text = RTFContenu->toPlainText();
    // The editor gives each line break as a lone LF, so no CR is doubled: a, LF, b comes back as
    // a, CR, LF, b.
    text.replace(u'\n', QLatin1String("\r\n"));
    return text;
}

void TMacroPropFrm::SetContentText(const QString &Text)
{
    QString text = Text;
    // The pair goes first; with the lone CR replaced before it, one CR LF would become two line
    // breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    RTFContenu->setPlainText(text);
}

QString TMacroPropFrm::ShortcutTextOf(int Key, Qt::KeyboardModifiers Modifiers)
{
    QString text;
    if (Modifiers & Qt::ShiftModifier)
        text = QStringLiteral("SHIFT+");
    // Put in front of what is there, so the order is fixed: Ctrl+Shift+B goes from SHIFT+ to
    // CTRL+SHIFT+ and ends as CTRL+SHIFT+B.
    if (Modifiers & Qt::ControlModifier)
        text = QStringLiteral("CTRL+") + text;
    const bool letterOrDigit = (Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z);
    // Qt's codes for these keys are the character codes, capitals for letters, so QChar(Key) is
    // the character itself. Keypad digits have the same codes as the top row and differ only by
    // KeypadModifier.
    if (letterOrDigit && !(Modifiers & Qt::KeypadModifier) && !text.isEmpty())
        return text + QChar(Key);
    return QString();
}

void TMacroPropFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
    FitForm(this, true);
}

void TMacroPropFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    IconComboChange(IconCombo);
    EditTitle->setFocus();
}

bool TMacroPropFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == CmbShortCut && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false; // moves the focus on
        CmbShortCutKeyDown(KeyOf(key), key->modifiers());
        // Enter and Escape stop here too, and so do not reach the dialog's OK or its closing.
        return true; // every typed character is swallowed
    }
    return QDialog::eventFilter(Watched, Event);
}

void TMacroPropFrm::IconComboChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool wraps = IconCombo->currentIndex() == 2;
    RTFContenu->setVisible(!wraps);
    BtnImport->setVisible(!wraps);
    Edit1->setVisible(wraps);
    Edit2->setVisible(wraps);
    Label3->setVisible(wraps);
    Label4->setText(LoadStr(wraps ? 952 : 946));
    if (m_grid) {
        m_grid->setRowStretch(3, wraps ? 0 : 1);
        m_grid->setRowStretch(7, wraps ? 1 : 0);
    }
    if (isVisible())
        FitForm(this, false);
}

void TMacroPropFrm::CmbShortCutKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    // Written even when empty: pressing Ctrl alone clears the field, and the B that follows gives
    // CTRL+B. A key that makes no shortcut erases the former one this way.
    CmbShortCut->setText(ShortcutTextOf(Key, Shift));
}

void TMacroPropFrm::BtnImportClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!MainForm)
        return;
    QString file;
    if (!MainForm->ExecuteFileDialog(1, QString(), file))
        return;
    QString text, error;
    TextFormat format;
    // The content is replaced only after a successful read; a failed or cancelled import leaves it
    // as it was.
    if (ReadDocument(file, text, format, &error) != ReadStatus::Read) {
        MessageBox(file + QStringLiteral("\n") + error, LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SetContentText(text);
}

void TMacroPropFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int icon = IconCombo->currentIndex();
    // Only the visible set is checked: with picture 2, a begin text without an end text brings the
    // message, whatever the hidden content box holds. Blanks count as text, as nothing is trimmed.
    const bool texts = icon == 2 ? !Edit1->text().isEmpty() && !Edit2->text().isEmpty()
                                 : !RTFContenu->toPlainText().isEmpty();
    if (!EditTitle->text().isEmpty() && !CmbShortCut->text().isEmpty() && texts) {
        done(mrOk);
        return;
    }
    MessageBox(LoadStr(115), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
}

void TMacroPropFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // What was typed stays in the fields, so the next use has to fill them afresh.
    done(mrCancel);
}

void TMacroPropFrm::PopupMenu3Popup(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool selection = RTFContenu->textCursor().hasSelection();
    Couper1->setEnabled(selection);
    Copier1->setEnabled(selection);
    Coller1->setEnabled(!QApplication::clipboard()->text().isEmpty());
    AnnulerRefaire1->setEnabled(m_undo->CanUndo());
}

// Calls the menu's handler directly, so the states set by PopupMenu3Popup do not limit the keys;
// cut and copy do nothing without a selection.
bool TMacroPropFrm::RTFContenuKeyDown(QKeyEvent *Event)
{
    if ((Event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) != Qt::ControlModifier)
        return false;
    switch (Event->key()) {
    case Qt::Key_Z:
        AnnulerRefaire1Click(AnnulerRefaire1);
        return true;
    case Qt::Key_X:
        AnnulerRefaire1Click(Couper1);
        return true;
    case Qt::Key_C:
        AnnulerRefaire1Click(Copier1);
        return true;
    case Qt::Key_V:
        AnnulerRefaire1Click(Coller1);
        return true;
    default:
        return false;
    }
}

void TMacroPropFrm::AnnulerRefaire1Click(QObject *Sender)
{
    // Whatever is not one of these three senders falls to Undo, so a new item needs its own test
    // before the last branch.
    if (Sender == Couper1)
        RTFContenu->cut();
    else if (Sender == Copier1)
        RTFContenu->copy();
    else if (Sender == Coller1)
        RTFContenu->paste();
    else
        m_undo->Undo();
}
