/*
 * Lets the user attach JavaScript to a page, either as handler code for the events of one element
 * or as a new function skeleton in the active document. EnableEvents or UseFunctionLayout prepares
 * the dialog, and each showing then clears the field and the choice. In event mode Edit1 is a view
 * of one EventCode entry: onLoadClick stores the field under CurrentEvent before it loads another,
 * and OK stores the last one, so GetEventAttributes is complete after OK. SpeedButton1Click edits
 * the document directly through MainForm. ScopedEventsFrm stacks dialogs by swapping the EventsFrm
 * pointer.
 */
#include "scripting/events.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

TEventsFrm *EventsFrm = nullptr;

namespace {

// What typing may put into the code field at most.
constexpr int EventCodeLimit = 255;

} // namespace

TEventsFrm::TEventsFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("EventsFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // FormCreate: captions, glyphs, hint.
    setWindowTitle(LoadStr(736));
    Label2 = MakeControl<QLabel>(this, "Label2");
    Label2->setText(LoadStr(737));
    Label4 = MakeControl<QLabel>(this, "Label4");
    Label4->setText(LoadStr(738));
    Label1 = MakeControl<QLabel>(this, "Label1");
    Label1->setText(LoadStr(739));
    Edit1 = MakeControl<QLineEdit>(this, "Edit1");
    Edit1->setMaxLength(EventCodeLimit);
    Edit1->installEventFilter(this);
    Label1->setBuddy(Edit1);
    SpeedButton1 = MakeControl<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setIcon(LoadBitmapResource(QStringLiteral("BMP_COCHE")));
    SpeedButton1->setToolTip(LoadStr(7704));
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(SpeedButton1); });
    CheckBox1 = MakeControl<QCheckBox>(this, "CheckBox1");
    CheckBox1->setText(LoadStr(775));
    // Stays ticked while hidden, so in event mode SpeedButton1Click takes the "</HEAD>" branch;
    // the user can untick it in function mode.
    CheckBox1->setChecked(true);
    CheckBox1->hide();

    EventsBox = MakeControl<QGroupBox>(this, "EventsBox");
    EventsBox->setTitle(LoadStr(724));
    m_events = new QButtonGroup(this);
    auto *grid = new QGridLayout(EventsBox);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(4);
    // Rounds up, so an odd count puts the extra event in the left half. With 17 events rows is 9:
    // event 10 gets column (10 / 9) * 3 = 3 and row 1, its radio button going into column 4.
    const int rows = (EventCount + 1) / 2;
    for (int i = 0; i < EventCount; ++i) {
        const scripting::TEventInfo &info = scripting::EventInfo(TEventId(i));
        auto *image = MakeControl<QLabel>(EventsBox, (QByteArray(info.Control) + "Img").constData());
        image->setFixedSize(12, 12);
        image->setScaledContents(true);
        auto *radio = MakeControl<QRadioButton>(EventsBox, info.Control);
        radio->setText(info.Caption ? LoadStr(info.Caption) : QLatin1String(info.Attribute));
        radio->setEnabled(false);
        // The button's id is the event's index, so checkedId() below 0 means that no event is
        // chosen; eventFilter relies on that.
        m_events->addButton(radio, i);
        connect(radio, &QRadioButton::clicked, this, [this, radio] { onLoadClick(radio); });
        EventButtons[size_t(i)] = radio;
        EventImages[size_t(i)] = image;
        const int column = (i / rows) * 3;
        grid->addWidget(image, i % rows, column);
        grid->addWidget(radio, i % rows, column + 1);
    }
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(5, 1);

    Button1 = MakeButton(this, "Button1", &TEventsFrm::Button1Click);
    Button1->setText(LoadStr(2001));
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TEventsFrm::Button2Click);
    Button2->setText(LoadStr(2002));
    BitBtn1 = MakeButton(this, "BitBtn1", &TEventsFrm::BitBtn1Click);
    BitBtn1->setText(LoadStr(2003));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));

    auto *edit = new QHBoxLayout;
    edit->addWidget(Edit1, 1);
    edit->addWidget(SpeedButton1);
    auto *texts = new QVBoxLayout;
    texts->addWidget(Label2);
    texts->addWidget(Label4);
    texts->addSpacing(6);
    texts->addWidget(Label1);
    texts->addLayout(edit);
    texts->addWidget(CheckBox1);
    texts->addStretch(1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(BitBtn1);
    buttons->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(texts, 1);
    top->addSpacing(12);
    top->addLayout(buttons);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 12, 10);
    v->addLayout(top);
    v->addWidget(EventsBox);
    Label2->setMinimumWidth(420);
    // The dialog follows its layout's size hint, so it shrinks when UseFunctionLayout hides the
    // events box.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    Edit1->setFocus();
}

// Reads EventCode alone: text still in Edit1 counts once onLoadClick has stored it, which OK does.
QString TEventsFrm::GetEventAttributes() const { return scripting::EventAttributes(EventCode); }

// Sets every event's button and picture, so a second call replaces the first one completely. The
// marks do not depend on Enabled, and an event in both browser lists gets the Explorer picture
// because that test comes first.
void TEventsFrm::EnableEvents(std::initializer_list<TEventId> Enabled, std::initializer_list<TEventId> Explorer,
                              std::initializer_list<TEventId> Netscape)
{
    auto has = [](std::initializer_list<TEventId> List, int Id) {
        return std::find(List.begin(), List.end(), TEventId(Id)) != List.end();
    };
    const QPixmap explorer = LoadBitmapResource(QStringLiteral("BMP_EXPLORER"));
    const QPixmap netscape = LoadBitmapResource(QStringLiteral("BMP_NETSCAPE"));
    for (int i = 0; i < EventCount; ++i) {
        EventButtons[size_t(i)]->setEnabled(has(Enabled, i));
        if (has(Explorer, i))
            EventImages[size_t(i)]->setPixmap(explorer);
        else if (has(Netscape, i))
            EventImages[size_t(i)]->setPixmap(netscape);
        else
            EventImages[size_t(i)]->clear();
    }
}

void TEventsFrm::UseFunctionLayout()
{
    // Hiding the box is what switches the mode, as EventMode reads this very state.
    // SpeedButton1Click tells the mode from CheckBox1 instead, so the two must change together.
    EventsBox->hide();
    SpeedButton1->hide();
    CheckBox1->show();
}

// isHidden() reports an explicit hide(), so the answer is right before the dialog is on screen,
// when isVisible() would still be false.
bool TEventsFrm::EventMode() const { return !EventsBox->isHidden(); }

// The reset runs on each show event, so a dialog shown again starts with no event chosen while the
// codes in EventCode remain.
void TEventsFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

void TEventsFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // An exclusive group always keeps one button checked.
    m_events->setExclusive(false);
    for (QRadioButton *r : EventButtons)
        r->setChecked(false);
    m_events->setExclusive(true);
    ShowCode(QString());
    // Without this the next radio click would store the emptied field over the code of the event
    // shown last.
    CurrentEvent = -1;
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    Edit1->setFocus();
}

// The limit is set before the text because QLineEdit cuts setText to maxLength. A code of 300
// characters raises the limit to 300; one of 10 puts it back to 255. Lowering it can cut the text
// still displayed, so onLoadClick stores that text first.
void TEventsFrm::ShowCode(const QString &Text)
{
    Edit1->setMaxLength(std::max<int>(EventCodeLimit, int(Text.size())));
    Edit1->setText(Text);
}

void TEventsFrm::onLoadClick(QObject *Sender)
{
    // The code read from a tag stays whole; typing alone is held to the limit.
    if (CurrentEvent >= 0 && CurrentEvent < EventCount)
        EventCode[size_t(CurrentEvent)] = Edit1->text();
    // A Sender that is no event button matches nothing here, so the call only stores; Button1Click
    // uses that.
    for (int i = 0; i < EventCount; ++i) {
        if (Sender == EventButtons[size_t(i)]) {
            ShowCode(EventCode[size_t(i)]);
            CurrentEvent = i;
            break;
        }
    }
}

bool TEventsFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Nothing is typed before an event is chosen; a character tells the user
    // to choose one. The keys that move between the controls and close the
    // dialog still work.
    if (Watched == Edit1 && Event->type() == QEvent::KeyPress && EventMode() && m_events->checkedId() < 0) {
        // The listed keys return false and go on to the field and the dialog. Any other key is
        // swallowed: "a" brings the message, while an arrow key or Ctrl+V is dropped silently.
        const auto *key = static_cast<QKeyEvent *>(Event);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false;
        default:
            break;
        }
        const QString text = key->text();
        const bool typed = !text.isEmpty() && text.at(0).isPrint()
                           && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed)
            MessageBox(LoadStr(67), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Writes a function skeleton into the active document and puts the call into Edit1. Both checks
// come before the first change, so a duplicate or an unusable name leaves document and field as
// they were.
void TEventsFrm::SpeedButton1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    TMDIChild *child = f ? f->ActiveMDIChild() : nullptr;
    if (!child)
        return;
    // 1. A function of that header is there already: as typed, or as it
    // would be written.
    const QString typed = Edit1->text();
    const QString header = scripting::FunctionHeader(typed);
    for (const QString &h : {typed, header}) {
        // An empty candidate would search for "function  {"; an empty header is reported after the
        // loop instead.
        if (h.isEmpty())
            continue;
        const QString key = QLatin1String("function ") + h + QLatin1String(" {");
        // A nonzero result from either direction counts as found. Typing "check(a)" searches for
        // "function check(a) {", and the header form is searched for in the same way.
        if (f->FindTextAfter(key) != 0 || f->FindTextBefore(key) != 0) {
            MessageBox(LoadStr(99), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    // 2. Nothing typed, or no name a function can bear.
    if (header.isEmpty()) {
        MessageBox(LoadStr(79), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 3. The handler keeps the call as typed (a bare name becomes a call);
    // the declaration gets parameters.
    ShowCode(scripting::FunctionCall(typed));
    // 4.
    const bool eventMode = CheckBox1->isHidden();
    // Read before the caret moves, since step 9 needs the selection as the element dialog left it.
    const int selStart = f->GetEditorSelStart();
    const int selLength = f->GetEditorSelLength();
    // 5. and 6.
    QString body;
    if (CheckBox1->isChecked()) {
        f->MoveCaretToText(QStringLiteral("</HEAD>"), true);
        f->SetEditorSelLength(0);
    } else {
        // With the box unticked the function goes in at the selection, and the selected text
        // becomes its body.
        body = f->GetEditorSelText();
    }
    // Taken after the caret has moved, so it is the offset where the text goes in. If it is 120
    // and the body ends 25 characters into the text, the caret lands at 145.
    const int insertAt = f->GetEditorSelStart();
    const QString text = scripting::FunctionSkeleton(header, body);
    // 7.
    f->InsertTagAroundSelection(text, QString(), 1, true, true);
    // 8.
    f->SetEditorSelStart(insertAt + scripting::FunctionBodyEnd(text));
    // 9. The element dialog's tag, selected again where the text moved it.
    if (eventMode) {
        // With 40 characters inserted at 120, a selection that began at 500 now begins at 540, and
        // one at 80 stays put. Its length is unchanged.
        const int moved = selStart >= insertAt ? selStart + int(text.size()) : selStart;
        f->SetEditorSelStart(moved);
        f->SetEditorSelLength(selLength);
    }
}

void TEventsFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Button1 is no event button, so in event mode onLoadClick just stores the field into the
    // current event. In function mode OK does the work of the generator button.
    if (EventMode())
        onLoadClick(Button1);
    else
        SpeedButton1Click(Button1);
    done(mrOk);
}

void TEventsFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The field is not stored here, but codes stored by earlier radio clicks stay in EventCode;
    // the result code tells the opener that the user cancelled.
    done(mrCancel);
}

void TEventsFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(91);
}

// ----- The scope of the dialog -----------------------------------------------------------------

ScopedEventsFrm::ScopedEventsFrm(QWidget *Parent) : m_form(new TEventsFrm(Parent)), m_previous(EventsFrm)
{
    // m_previous took the old pointer in the initialiser list, before this line replaces it. That
    // is what lets scopes nest: an inner one hands back the outer one's dialog.
    EventsFrm = m_form;
}

ScopedEventsFrm::~ScopedEventsFrm()
{
    // Restores only while this scope's dialog is the current one, so a scope ending out of turn
    // does not displace a newer dialog.
    if (EventsFrm == m_form)
        EventsFrm = m_previous;
    // The QPointer turns null if the parent has already deleted the dialog, and deleting null does
    // nothing.
    delete m_form.data();
}
