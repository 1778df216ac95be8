/*
 * Runs a modal form that builds the start tag of a link to a place in the same document. Each time
 * it is shown, the form reloads the editor's text, lists the destinations found in it and fills a
 * read-only view where a line can be picked. OK takes a typed name plus a picked line first, and
 * falls back on the selected list row when no name is typed. Both paths add the identifier and the
 * event codes held by the events form, put the result in LinkText and, depending on CallerMode,
 * edit the document as well.
 */
#include "dialogs/page/Lienint.h"

#include "app/main.h"
#include "controls/CaptionButton.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/Reprise.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

using namespace platform;

TLienIntFrm *LienIntFrm = nullptr;

// Name goes after "#" with its quotes escaped, so with neither identifier nor codes the name top
// gives <A HREF="#top">.
QString BuildInternalLink(const QString &Name, const QString &Identifier, const TEventCodes &Codes, bool NewDestination)
{
    QString r = QLatin1String("<A HREF=\"#") + EscapeQuotes(Name) + u'"';
    if (!Identifier.isEmpty())
        r += QLatin1String(" NAME=") + QuoteValue(TMainForm::MakePlainName(Identifier));
    if (NewDestination) {
        // Works on a copy because the three handlers written by the loop are blanked in it.
        // EventAttributes would otherwise write them a second time.
        TEventCodes rest = Codes;
        for (TEventId e : {evMouseOver, evMouseOut, evClick}) {
            if (!Codes[e].isEmpty())
                r += u' ' + QLatin1String(scripting::EventInfo(e).Attribute) + u'=' + QuoteValue(Codes[e]);
            rest[e].clear();
        }
        r += scripting::EventAttributes(rest);
    } else {
        r += scripting::EventAttributes(Codes);
    }
    return r + u'>';
}

TLienIntFrm::TLienIntFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("LienIntFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    DestinationCtlPage = MakeControl<TPageControl>(this, "DestinationCtlPage");
    TabSheet1 = DestinationCtlPage->AddPage("TabSheet1", QStringLiteral("New destination"));
    TabSheet2 = DestinationCtlPage->AddPage("TabSheet2", QStringLiteral("Existing destination(s)"));
    TabSheet3 = DestinationCtlPage->AddPage("TabSheet3", QStringLiteral("JavaScript"));

    Label1 = MakeControl<QLabel>(TabSheet1, "Label1");
    Label3 = MakeControl<QLabel>(TabSheet1, "Label3");
    Edit1 = MakeControl<QLineEdit>(TabSheet1, "Edit1");
    Edit1->setMaxLength(256);
    Label3->setBuddy(Edit1);
    Label6 = MakeControl<QLabel>(TabSheet1, "Label6");
    Label6->setAlignment(Qt::AlignCenter);
    RichEdit1 = MakeControl<QPlainTextEdit>(TabSheet1, "RichEdit1");
    // The view only serves to pick a line. Editing it would shift its line numbers away from those
    // of the document.
    RichEdit1->setReadOnly(true);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setMinimumSize(420, 200);
    // Mouse events of a scroll area arrive at its viewport, so the filter has to sit there and not
    // on RichEdit1 itself.
    RichEdit1->viewport()->installEventFilter(this);
    auto *v1 = new QVBoxLayout(TabSheet1);
    v1->addWidget(Label1);
    v1->addWidget(Label3);
    v1->addWidget(Edit1);
    v1->addWidget(Label6);
    v1->addWidget(RichEdit1, 1);

    Label4 = MakeControl<QLabel>(TabSheet2, "Label4");
    Label7 = MakeControl<QLabel>(TabSheet2, "Label7");
    ListBox1 = MakeControl<QListWidget>(TabSheet2, "ListBox1");
    auto *v2 = new QVBoxLayout(TabSheet2);
    v2->addWidget(Label4);
    v2->addWidget(Label7);
    v2->addWidget(ListBox1, 1);

    Label29 = MakeControl<QLabel>(TabSheet3, "Label29");
    Label30 = MakeControl<QLabel>(TabSheet3, "Label30");
    Edit8 = MakeControl<QLineEdit>(TabSheet3, "Edit8");
    Edit8->setMaxLength(256);
    Label30->setBuddy(Edit8);
    auto *v3 = new QVBoxLayout(TabSheet3);
    v3->addWidget(Label29);
    auto *name = new QHBoxLayout;
    name->addWidget(Label30);
    name->addWidget(Edit8, 1);
    v3->addLayout(name);
    v3->addStretch(1);

    BitBtn2 = MakeButton(this, "BitBtn2", &TLienIntFrm::BitBtn2Click);
    Button1 = MakeButton(this, "Button1", &TLienIntFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TLienIntFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TLienIntFrm::BitBtn1Click);
    Bind(Edit1, &QLineEdit::textChanged, this, &TLienIntFrm::Edit1Change);
    // itemClicked carries an item, not the QObject sender the handler expects, so a lambda passes
    // the list.
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(ListBox1); });

    setWindowTitle(QStringLiteral("Internal link within a document"));
    Label1->setText(QStringLiteral("An internal link references a destination within the same document."));
    Label3->setText(QStringLiteral("Name of the new link:"));
    Label6->setText(QStringLiteral("CHOOSE THE DESTINATION LINE OF THE LINK"));
    Label4->setText(QStringLiteral("An internal link can reference a destination that already exists within the document."));
    Label7->setText(QStringLiteral("EXISTING DESTINATION(S)"));
    Label29->setText(QStringLiteral("Identifier name when referencing a JavaScript."));
    Label30->setText(QStringLiteral("Identifier name of the link:"));
    BitBtn2->setText(LoadStr(2000));
    BitBtn2->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));

    auto *buttons = ButtonRow({Button1, Button2, BitBtn1});
    buttons->insertWidget(0, BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(DestinationCtlPage, 1);
    v->addLayout(buttons);
    // The help button, in place of the one of the title bar.
    TCaptionButton::HelpButton(this)->MakeRoom();
    // textChanged does not fire for a field that is empty from the start, so the first hiding of
    // the view and its heading is done by hand.
    Edit1Change(Edit1);
}

// The global is cleared only when it points to this instance, so destroying a second form leaves
// it alone.
TLienIntFrm::~TLienIntFrm()
{
    if (LienIntFrm == this)
        LienIntFrm = nullptr;
}

void TLienIntFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

bool TLienIntFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Acts on the release of the left button, once a click or drag has ended. Other buttons keep
    // their normal handling.
    if (Watched == RichEdit1->viewport() && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) {
        RichEdit1MouseUp(RichEdit1);
        // Returning true keeps the release from the text edit, so it cannot alter the selection
        // just set.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Resets the form on each show: a form used again would otherwise offer lines and destinations of
// an earlier text.
void TLienIntFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    if (CallerMode == 2)
        BitBtn2->setEnabled(false);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    // Override cursors stack, so this call needs its matching restoreOverrideCursor below. A
    // return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 2.
    QString text = MainForm ? MainForm->GetEditorText() : QString();
    // 3.
    Edit1->clear();
    // Both remembered positions refer to the old contents, so they go back to -1, meaning none,
    // along with the reload.
    m_lastLine = -1;
    m_lastDestination = -1;
    ListBox1->clear();
    // 4.
    ListBox1->addItems(ScanDestinations(text, true));
    // Done after ScanDestinations, which gets the text with its line endings untouched.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    RichEdit1->setPlainText(text);
    QApplication::restoreOverrideCursor();
    // 5.
    if (DestinationCtlPage->ActivePage() != TabSheet1) {
        // The JavaScript page comes here too, since the test only sets the first page apart.
        if (ListBox1->count() > 0)
            ListBox1->setFocus();
        else
            MessageBox(LoadStr(94), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
    } else {
        Edit1->setFocus();
    }
}

// The line picker appears only while a name is typed, as a line matters only for a new
// destination.
void TLienIntFrm::Edit1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool shown = !Edit1->text().isEmpty();
    RichEdit1->setVisible(shown);
    Label6->setVisible(shown);
}

int TLienIntFrm::SelectedLine() const
{
    const QTextCursor c = RichEdit1->textCursor();
    if (!c.hasSelection())
        return -1;
    // Blocks count from 0, so a selection on the first line gives 0 and callers must test for a
    // negative value. A selection over several lines counts as its first one.
    return RichEdit1->document()->findBlock(c.selectionStart()).blockNumber();
}

void TLienIntFrm::RichEdit1MouseUp(QObject *Sender)
{
    Q_UNUSED(Sender);
    ToggleLineSelection(RichEdit1, m_lastLine);
}

// A current row can be unselected, which is why Button1Click checks isSelected as well as
// currentItem.
void TLienIntFrm::ListBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ToggleRowSelection(ListBox1, m_lastDestination);
}

// The codes stay in m_events, where Button1Click reads them when it builds the tag.
void TLienIntFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_events->EnableEvents({evClick, evMouseOver, evMouseOut, evDblClick, evKeyDown, evKeyPress, evKeyup, evMouseUp,
                            evAfterUpdate, evBeforeUpdate, evBlur, evFocus, evHelp, evMouseMove},
                           {evAfterUpdate, evBeforeUpdate, evBlur, evFocus, evHelp, evMouseMove});
    ShowModal(m_events.get());
}

void TLienIntFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(82);
}

void TLienIntFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Emptied so that a caller reading LinkText after Cancel does not find the link of an earlier
    // OK.
    LinkText.clear();
    done(mrCancel);
}

// A failed check shows its message and returns without done, so the form stays open with its
// entries.
void TLienIntFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *m = MainForm;
    const QString name = Edit1->text();
    const QString caption = LoadStr(5000);
    if (!name.isEmpty()) {
        // 1.1 to 1.2
        for (int i = 0; i < ListBox1->count(); ++i)
            if (ListBox1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
                // Case is ignored: with top in the list, Top is refused as a new name.
                MessageBox(LoadStr(100), caption, MB_OK | MB_ICONWARNING);
                return;
            }
        const int line = SelectedLine();
        if (line < 0) {
            MessageBox(LoadStr(28), caption, MB_OK | MB_ICONINFORMATION);
            return;
        }
        // 1.3 and 1.4
        LinkText = BuildInternalLink(name, Edit8->text(), m_events->EventCode, true);
        // The anchor is written in every CallerMode, the link itself only in mode 0. It goes in
        // first because the line number was counted in the text as loaded.
        if (m && m->ActiveMDIChild()) {
            WindowUpdateLock lock(m);
            m->AddAnchorAtLine(name, line);
            if (CallerMode == 0)
                m->InsertTagAroundSelection(LinkText, QStringLiteral("</A>"), 2, true, true);
        }
        // Replaces the whole tag built above: the name top leaves just #top.
        if (CallerMode == 2)
            LinkText = u'#' + name;
    } else if (ListBox1->currentItem() && ListBox1->currentItem()->isSelected()) {
        // 2.
        const QString item = ListBox1->currentItem()->text();
        // The destination exists already, so no anchor is added and no line is needed.
        LinkText = BuildInternalLink(item, Edit8->text(), m_events->EventCode, false);
        if (CallerMode == 0 && m && m->ActiveMDIChild())
            m->InsertTagAroundSelection(LinkText, QStringLiteral("</A>"), 2, true, true);
        else if (CallerMode == 2)
            LinkText = u'#' + item;
    } else {
        // 3.
        MessageBox(LoadStr(29), caption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    done(mrOk);
}
