/*
 * Lets the editor tests drive a real main window and read back what it holds. A test starts from a
 * marked string: Unmarked takes the "|" marks out, the bare text is loaded, and Place then turns
 * the marks into a caret or selection. Type sends the edits as keys, and Marked, States and
 * FreshStates read the outcome in forms that compare as plain strings. The windows belong to the
 * form, so documents are closed before the form that holds them is freed.
 */
#include "EditorSupport.h"

#include "TestSupport.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/RichEdit.h"

#include <QFile>
#include <QHash>

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace platform;

namespace testsupport {

void Type(TMDIChild *Child, const QString &Text)
{
    for (QChar c : Text) {
        switch (c.unicode()) {
        case u'\r': Child->Memo1->TypeKey(VK_RETURN, 0, QChar(u'\r')); break;
        case u'\b': Child->Memo1->TypeKey(VK_BACK, 0, QChar(u'\b')); break;
        case 0x7F: Child->Memo1->TypeKey(VK_DELETE, 0); break;
        case u'\t': Child->Memo1->TypeKey(VK_TAB, 0, QChar(u'\t')); break;
        // The made-up key code lies in 0xE000..0xEFFF, clear of the small VK_ codes handled above:
        // "a" (0x61) goes as 0xE061. The character itself is carried by the last argument.
        default: Child->Memo1->TypeKey(0xE000 + c.unicode() % 0x1000, 0, c); break;
        }
    }
}

QString States(TMainForm *Form, TMDIChild *Child)
{
    QString s;
    const int n = Child->Memo1->TextLength();
    for (int i = 0; i < n; ++i) {
        const QChar c = Child->Memo1->CharAt(i);
        if (c == u'\r')
            s += u'R';
        else if (c == u'\n')
            s += u'N';
        else
            s += QString::number(Form->StateOfAttributes(Child->Memo1->AttributesAt(i)));
    }
    return s;
}

QString FreshStates(TMainForm *Form, const QString &Text)
{
    // The text loaded as a document's text is loaded, into a document window
    // of the form's that is never shown nor listed (one for the form's life,
    // reloaded each time: a window made, shown and closed for every
    // comparison would take most of a test's time).
    static QHash<TMainForm *, TMDIChild *> fresh;
    TMDIChild *&child = fresh[Form];
    if (!child) {
        child = new TMDIChild;
        child->NotifyChanges = false;
        // By the time destroyed is emitted the TMainForm part is gone, so Form serves only as a
        // key here. Taking the entry out also keeps a later form at the same address from finding
        // a freed window.
        QObject::connect(Form, &QObject::destroyed, [Form] {
            if (TMDIChild *c = fresh.take(Form)) {
                c->AllowClose();
                delete c;
            }
        });
    }
    Form->LoadColouredText(child, Text, false);
    return States(Form, child);
}

void Place(TMDIChild *Child, const QString &Marked)
{
    // For "ab|cd|e", a is 2 and b is 5, so the selection starts at 2 and is 5 - 2 - 1 = 2 long.
    // Marked needs at least one mark.
    const int a = int(Marked.indexOf(u'|'));
    const int b = int(Marked.indexOf(u'|', a + 1));
    Child->Memo1->SetSel(a, b < 0 ? 0 : b - a - 1);
}

QString Unmarked(QString Marked) { return Marked.remove(u'|'); }

QString Marked(TMDIChild *Child)
{
    QString t = Child->Memo1->Text();
    const int s = Child->Memo1->SelStart();
    const int l = Child->Memo1->SelLength();
    // The end mark goes in first, because inserting at s would shift the end by one.
    if (l > 0)
        t.insert(s + l, u'|');
    t.insert(s, u'|');
    return t;
}

void CloseDocuments(TMainForm *Form)
{
    for (QMdiSubWindow *w : Form->MDIClient->subWindowList()) {
        if (auto *c = qobject_cast<TMDIChild *>(w->widget()))
            c->AllowClose();
        delete w;
    }
}

TMDIChild *OpenFile(TMainForm *Form, const QString &Path, const QByteArray &Bytes)
{
    QFile file(Path);
    // A short write counts as a failure, so no half-written file is opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size())
        return nullptr;
    file.close();
    return Form->OpenDocument(Path) ? Form->ActiveMDIChild() : nullptr;
}

void PreviewPagesWritten(TMainForm *Form)
{
    Form->WaitForPreviewPages();
    // Delivers the calls queued for Form at once, after the wait, without running the event loop.
    QCoreApplication::sendPostedEvents(Form, QEvent::MetaCall);
}

TFlatButton *IconBarButton(TMainForm *Form, const QString &Hint)
{
    for (int page = 0; page < Form->Tabs->count(); ++page) {
        // The page found stays current, so the button returned can be clicked.
        Form->Tabs->setCurrentIndex(page);
        for (TFlatButton *b : Form->ExplorerButtons)
            if (b && !b->isHidden() && b->Hint() == Hint)
                return b;
    }
    return nullptr;
}

void QueueAnswers(DialogScript &Script, const QList<int> &Answers)
{
    for (int a : Answers) {
        if (a == 0)
            Script.cancel();
        else
            Script.answer(a);
    }
}

ShownMainWindow::ShownMainWindow(const std::function<void(TMainForm *)> &BeforeShow)
    : m_form(std::make_unique<TMainForm>())
{
    if (BeforeShow)
        BeforeShow(m_form.get());
    m_form->show();
}

ShownMainWindow::~ShownMainWindow()
{
    CloseDocuments(m_form.get());
    m_form.reset();
}

void MainWindowTest::init()
{
    QuietStart();
    f = new TMainForm;
    f->show();
}

void MainWindowTest::cleanup()
{
    CloseDocuments(f);
    delete f;
    f = nullptr;
}

TMDIChild *MainWindowTest::Document(const QString &Marked)
{
    TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), Unmarked(Marked));
    Place(c, Marked);
    return c;
}

bool MainWindowTest::MoravelTopicShown(int Topic)
{
    platform::Help &help = platform::Help::Instance();
    const bool shown = help.LastShown().endsWith(QStringLiteral("help/moravel/%1.html").arg(Topic))
                       && help.HelpFile().endsWith(QLatin1String("help/help95.hlp"));
    // Quitting comes after both checks, since they read the state of the help.
    help.Quit();
    return shown;
}

} // namespace testsupport
