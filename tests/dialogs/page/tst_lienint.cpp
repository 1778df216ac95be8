// The internal link dialog on a real document: its destinations listed,
// links to new and existing destinations written, the messages that keep it
// open, and the results left for the other dialogs.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/page/Lienint.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

using namespace platform;
using namespace testsupport;

namespace {

// Exercises the internal link dialog on a small page that already holds two named anchors. The
// link builder is tested alone; the dialog is then opened through the main window's commands, and
// finally built directly the way another dialog would use it. In the command tests the handler
// given to the script works the controls while the trigger call is still running, so handler and
// message answers must be queued before the trigger. The messages shown and the text of the
// document are compared once the dialog has closed.
const char *const Page = "<P>top</P>\r\n<A  NAME=\"first\">F</A>\r\n<a name=\"Second\">S</a>\r\n<P>end</P>";

// Moving the cursor from code sends no mouse release, so the dialog's handler is called by hand.
// Line counts from 0: in Page, 3 is the closing paragraph.
void ClickLine(TLienIntFrm *D, int Line)
{
    QTextCursor c(D->RichEdit1->document()->findBlockByNumber(Line));
    D->RichEdit1->setTextCursor(c);
    D->RichEdit1MouseUp(D->RichEdit1);
}

} // namespace

class TestLienint : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void build_data()
    {
        QTest::addColumn<bool>("fresh");
        QTest::addColumn<QString>("tag");
        // A new destination lists the mouse handlers first; an existing one starts with onClick.
        // The two rows differ in nothing but this order.
        QTest::newRow("new destination") << true
                                         << "<A HREF=\"#d\" NAME=\"myid\" onMouseOver=\"o()\" onMouseOut=\"u()\" "
                                            "onClick=\"c()\" onKeyPress=\"k()\">";
        QTest::newRow("existing destination") << false
                                              << "<A HREF=\"#d\" NAME=\"myid\" onClick=\"c()\" onKeyPress=\"k()\" "
                                                 "onMouseOut=\"u()\" onMouseOver=\"o()\">";
    }

    void build()
    {
        QFETCH(bool, fresh);
        QFETCH(QString, tag);
        TEventCodes codes;
        codes[evClick] = QStringLiteral("c()");
        codes[evMouseOver] = QStringLiteral("o()");
        codes[evMouseOut] = QStringLiteral("u()");
        codes[evKeyPress] = QStringLiteral("k()");
        // The blank in "my id" must be gone from the NAME value, which becomes "myid".
        QCOMPARE(BuildInternalLink(QStringLiteral("d"), QStringLiteral("my id"), codes, fresh), tag);
    }

    void newDestination()
    {
        TMDIChild *c = Document(QString::fromLatin1(Page) + QStringLiteral("\r\ngo |here|"));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *l = static_cast<TLienIntFrm *>(D);
            // QVERIFY returns no value and cannot stand in a handler that returns int. A wrong
            // start therefore leaves before any click, and the missing messages fail the
            // comparison below.
            if (l->DestinationCtlPage->ActivePage() != l->TabSheet1 || l->ListBox1->count() != 2
                || l->RichEdit1->isVisibleTo(l))
                return int(mrNone);
            // 28: no line; 100: a name the document has.
            l->Edit1->setText(QStringLiteral("next"));
            l->Button1->click();
            ClickLine(l, 3);
            // The page has "first" in lower case, so this refusal shows that names are compared
            // without regard to case.
            l->Edit1->setText(QStringLiteral("FIRST"));
            l->Button1->click();
            l->Edit1->setText(QStringLiteral("next"));
            l->Button1->click();
            return l->result();
        });
        // One answer for each of the two refusals; the third press of the button succeeds and asks
        // nothing.
        script.answer(IDOK);
        script.answer(IDOK);
        f->Item(QStringLiteral("Lieninterne1"))->trigger();
        QCOMPARE(script.messages(), (QStringList{LoadStr(28), LoadStr(100)}));
        QCOMPARE(script.unexpected(), 0);
        // One press of the button makes two edits: the chosen line is wrapped in the new anchor,
        // and the selected word in a link to it.
        QCOMPARE(c->Memo1->Text(), QString::fromLatin1(Page).replace(QStringLiteral("<P>end</P>"),
                                                                     QStringLiteral("<A NAME=\"next\"><P>end</P></A>"))
                                       + QStringLiteral("\r\ngo <A HREF=\"#next\">here</A>"));
    }

    void existingDestination()
    {
        TMDIChild *c = Document(QString::fromLatin1(Page) + QStringLiteral("\r\ngo |here|"));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *l = static_cast<TLienIntFrm *>(D);
            if (l->DestinationCtlPage->ActivePage() != l->TabSheet2)
                return int(mrNone);
            // 29: nothing chosen.
            l->Button1->click();
            // Row 1 is the second anchor. Selecting a row from code is no click, so the click
            // handler is called as well. The link must keep the anchor's own case, "#Second".
            l->ListBox1->setCurrentRow(1);
            l->ListBox1Click(l->ListBox1);
            l->Button1->click();
            return l->result();
        });
        script.answer(IDOK);
        f->Item(QStringLiteral("Destination1"))->trigger();
        QCOMPARE(script.messages(), QStringList{LoadStr(29)});
        QCOMPARE(Marked(c), QString::fromLatin1(Page) + QStringLiteral("\r\ngo <A HREF=\"#Second\">|here|</A>"));
        // A single undo has to take the whole link away again.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QString::fromLatin1(Page) + QStringLiteral("\r\ngo here"));
    }

    void noDestinationsAndCancel()
    {
        Document(QStringLiteral("<P>nothing</P>"));
        TLienIntFrm l;
        l.CallerMode = 1;
        l.LinkText = QStringLiteral("stale");
        l.DestinationCtlPage->SetActivePage(l.TabSheet2);
        DialogScript script;
        // The message comes up inside show(), so its answer has to be waiting before that call.
        script.answer(IDOK);
        l.show();
        QCOMPARE(script.messages(), QStringList{LoadStr(94)});
        QVERIFY(l.isVisible());
        l.Button2->click();
        // Cancelling must clear the text left from an earlier use, or a caller would take "stale"
        // for a result.
        QCOMPARE(l.LinkText, QString());
        QCOMPARE(l.result(), int(mrCancel));
    }

    void resultsForOtherDialogs()
    {
        TMDIChild *c = Document(QString::fromLatin1(Page));
        // Mode 1 hands back a complete opening tag, mode 2 just the address "#first". BitBtn2 is
        // enabled in mode 1 and disabled in mode 2.
        for (quint8 mode : {quint8(1), quint8(2)}) {
            TLienIntFrm l;
            l.CallerMode = mode;
            l.DestinationCtlPage->SetActivePage(l.TabSheet2);
            l.show();
            QCOMPARE(l.BitBtn2->isEnabled(), mode == 1);
            l.ListBox1->setCurrentRow(0);
            l.Button1->click();
            QCOMPARE(l.result(), int(mrOk));
            QCOMPARE(l.LinkText, mode == 1 ? QStringLiteral("<A HREF=\"#first\">") : QStringLiteral("#first"));
        }
        // In both modes the result travels through LinkText alone; the document stays as it was.
        QCOMPARE(c->Memo1->Text(), QString::fromLatin1(Page));
        TLienIntFrm l;
        l.BitBtn1->click();
        QVERIFY(MoravelTopicShown(82));
    }
};

TAVRION_TEST_MAIN(TestLienint)
#include "tst_lienint.moc"
