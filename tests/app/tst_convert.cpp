// The whole-text commands of the Edit menu on the documents: characters to
// entities and back, tag compression and tag stripping, with their
// questions, messages and undo steps.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/StatusBar.h"

#include <QLabel>

using namespace platform;
using namespace testsupport;

namespace {

// The accented expectations hold UTF-8 bytes, so they must pass through here; read as Latin-1,
// each é would become two characters and the counts and sizes would no longer match.
QString U(const char *Utf8) { return QString::fromUtf8(Utf8); }

} // namespace

// Each test opens its documents in the window f, queues the dialog answers in a DialogScript and
// only then runs a menu handler, since the questions come up while the handler runs.
class TestConvert : public MainWindowTest
{
    Q_OBJECT

    TMDIChild *Open(const QString &Text, const QString &Caption = QStringLiteral("NoName.html"))
    {
        return f->CreateDocumentWindow(Caption, Text);
    }

    // Calls the handler by its name, with the Edit1 item as sender for every command, so a test
    // needs no menu item of its own for the command it runs.
    void Run(const char *Handler) { f->RunHandler(QLatin1String(Handler), f->Item(QStringLiteral("Edit1"))); }

    // After a whole-text command: Text shows, coloured as a fresh load.
    void CheckText(TMDIChild *C, const QString &Text)
    {
        QCOMPARE(C->Memo1->Text(), Text);
        // The second comparison sets the colouring states of the edited document against states
        // worked out from the text alone, so colouring left over from before the command shows up
        // as a difference.
        QCOMPARE(States(f, C), FreshStates(f, Text));
    }

private slots:
    void entityCommands_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("report");
        // É, é, à and ë make the 4 conversions reported. The é in the comment and the é inside XMP
        // stay as they are and are not counted.
        QTest::newRow("to entities")
            << "Conversioncaractres1Click" << U("<P>Été à Noël</P>\r\n<!-- é -->\r\n<XMP>é</XMP>")
            << U("<P>&Eacute;t&eacute; &agrave; No&euml;l</P>\r\n<!-- é -->\r\n<XMP>é</XMP>")
            << "Tavrion is now going to proceed with the special character conversion (the text within comments is "
               "ignored). Confirm the conversion?"
            << "4 conversion(s) has(have) been made.";
        // The five are &Eacute;, &eacute without its semicolon, the two numbered quotes, which
        // both become a plain ", and &agrave;. This direction does reach into comments, unlike the
        // other one, while &lt; stays because a bare < would change the markup.
        QTest::newRow("back to characters")
            << "Retourverscaractres1Click" << "<P>&Eacute;t&eacute &#147;x&#148;</P>\r\n<!-- &agrave; --> &lt;"
            << U("<P>Été \"x\"</P>\r\n<!-- à --> &lt;")
            << "Tavrion is now going to return to normal characters. Confirm the return?"
            << "5 conversion return(s) has(have) been made.";
    }

    void entityCommands()
    {
        QFETCH(QString, handler);
        QFETCH(QString, text);
        QFETCH(QString, result);
        TMDIChild *c = Open(text);
        // A caret inside the text with nothing selected: the command must still work on the whole
        // text.
        c->Memo1->SetSelStart(5);
        DialogScript script;
        // The answers are used in order: Yes for the question, OK for the closing report.
        script.answer(IDYES).answer(IDOK);
        Run(handler.toLatin1().constData());
        QFETCH(QString, question);
        QFETCH(QString, report);
        QCOMPARE(script.messages(), (QStringList{question, report}));
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_YESNO | MB_ICONQUESTION));
        QCOMPARE(script.asked().at(1).flags, unsigned(MB_OK | MB_ICONINFORMATION));
        CheckText(c, result);
        QVERIFY(c->Memo1->Modified());
        // Image 0 is the tab's mark for a modified document; an untouched one has -1, as
        // questionsAndNothingToDo checks.
        QCOMPARE(f->TabSet2->GetTabImage(c->Tag), 0);
        QVERIFY(c->Memo1->isEnabled());
        QVERIFY(c->Memo1->WordWrap()); // the margins are back
        QVERIFY(!f->GaugePn->isVisible());
        QVERIFY(f->StatusBar1->isVisible());
        // The panel's caption showed the size of the text loaded last.
        QCOMPARE(f->GaugePn->findChild<QLabel *>(QStringLiteral("GaugeCaption"))->text(),
                 QStringLiteral("  %1 bytes.").arg(result.size()));

        // One undo brings the exact text back; redo the conversion.
        f->AnnulerBtnClick(nullptr);
        // The colouring is compared again here, so undo has to restore the states along with the
        // characters.
        CheckText(c, text);
        f->RefaireBtnClick(nullptr);
        CheckText(c, result);
        QCOMPARE(script.unexpected(), 0);
    }

    void questionsAndNothingToDo()
    {
        // Neither direction finds work here: there is no accented character, and &amp; is left
        // alone on the way back to characters.
        const QString text = QStringLiteral("<P>plain &amp; simple</P>");
        TMDIChild *c = Open(text);
        Open(U("<P>é</P>"), QStringLiteral("/other.html"));
        // The document opened last is not the one under test, so the first is made active again.
        // Its Tag serves as its tab index, and the tab change is followed by an explicit
        // activation.
        f->TabSet2->setCurrentIndex(c->Tag);
        f->ActivateTabDocument();
        DialogScript script;
        // No: nothing is touched, nothing more asked.
        script.answer(IDNO);
        Run("Conversioncaractres1Click");
        // One dialog only: after No there is not even a report.
        QCOMPARE(script.asked().size(), 1);
        // Yes on a text without anything to convert: the count is still
        // reported, but there is no undo step and the document stays
        // unmodified. With no project open, two open documents bring no
        // question about the project, and only the active one is converted.
        script.answer(IDYES).answer(IDOK);
        Run("Retourverscaractres1Click");
        QCOMPARE(script.messages().last(), QStringLiteral("0 conversion return(s) has(have) been made."));
        // One question from the refused run, then a question and a report from this one.
        QCOMPARE(script.asked().size(), 3);
        QCOMPARE(c->Memo1->Text(), text);
        QVERIFY(!c->CanUndo());
        QVERIFY(!c->Memo1->Modified());
        QCOMPARE(f->TabSet2->GetTabImage(c->Tag), -1);
        script.answer(IDYES).answer(IDOK);
        Run("Conversioncaractres1Click");
        QCOMPARE(script.messages().last(), QStringLiteral("0 conversion(s) has(have) been made."));
        // The other document still has its é after a confirmed conversion to entities, which shows
        // that the command stayed within the active document.
        QCOMPARE(f->MDIChildren(1)->Memo1->Text(), U("<P>é</P>"));
        QCOMPARE(script.unexpected(), 0);
    }

    void interruptedConversionLeavesTheDocument()
    {
        // A hundred lines with one é each give the conversion real work, so a count of 0 can only
        // come from the interruption.
        const QString text = U("<P>é</P>\r\n").repeated(100);
        TMDIChild *c = Open(text);
        DialogScript script;
        script.answer(IDYES).answer(IDOK);
        // The flag is raised before the command starts, so the conversion has to honour a request
        // that is already standing instead of clearing it first.
        f->CancelRequested = true; // the user asked to interrupt
        Run("Conversioncaractres1Click");
        QCOMPARE(c->Memo1->Text(), text);
        QVERIFY(!c->CanUndo());
        // The request is used up by the run it stopped; left standing, it would stop the next
        // conversion as well.
        QVERIFY(!f->CancelRequested);
        QVERIFY(c->Memo1->isEnabled());
        // An interrupted run still ends with its report, which is why the script holds an OK after
        // the Yes.
        QCOMPARE(script.messages().last(), QStringLiteral("0 conversion(s) has(have) been made."));
    }

    void compression()
    {
        const QString text = QStringLiteral("<HTML>\r\n<BODY>\r\n  <P>one  two</P>\r\n<SCRIPT>\r\n{ a  =  1; }\r\n"
                                            "</SCRIPT>\r\n<!-- a  comment -->\r\n</BODY>\r\n</HTML>\r\n");
        // A line break, together with the indentation after it, becomes one blank, and so does the
        // double blank in "one  two". Inside the script and the comment the double blanks stay,
        // though the breaks around the script's line still become blanks. The final break leaves a
        // blank at the end.
        const QString result =
            QStringLiteral("<HTML> <BODY> <P>one two</P> <SCRIPT> { a  =  1; } </SCRIPT> <!-- a  comment --> "
                           "</BODY> </HTML> ");
        TMDIChild *c = Open(text);
        DialogScript script;
        script.answer(IDNO);
        Run("Compact1Click");
        QCOMPARE(c->Memo1->Text(), text);
        QVERIFY(!c->CanUndo());
        script.answer(IDYES).answer(IDOK);
        Run("Compact1Click");
        QCOMPARE(script.messages().last(), QStringLiteral("Tag compression complete."));
        // Message 0 is the question that was refused, so the question of the second run is at 1
        // and the closing message at 2.
        QVERIFY(script.messages().at(1).startsWith(QLatin1String("Tavrion is now going to compress the tags.")));
        CheckText(c, result);
        QVERIFY(c->Memo1->Modified());
        QVERIFY(c->Memo1->isEnabled() && c->Memo1->WordWrap());
        QVERIFY(!f->GaugePn->isVisible());
        f->AnnulerBtnClick(nullptr);
        CheckText(c, text);
        QCOMPARE(script.unexpected(), 0);
    }

    void stripping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        // Start 3 and length 16 cover "<B>word</B> more": 3 + 4 + 4 + 5 characters. The P tags lie
        // outside the selection and must survive.
        QTest::newRow("a bold word and more text")
            << "<P><B>word</B> more</P>" << 3 << 16 << "<P>word more</P>";
        // The 19 characters run from "<A" to "</A>", with the line break inside the opening tag;
        // that break goes away with the tag.
        QTest::newRow("a link across lines") << "x <A\r\nHREF=y>link</A> z" << 2 << 19 << "x link z";
        // A comment counts as a tag and is removed whole. The 12 characters end after b, so the BR
        // behind them stays.
        QTest::newRow("a comment") << "a<!-- c -->b<BR>" << 0 << 12 << "ab<BR>";
    }

    void stripping()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        TMDIChild *c = Open(text);
        // The second argument is a length, not an end position.
        c->Memo1->SetSel(start, length);
        DialogScript script;
        Run("MnuSupprimerBaliseClick");
        // With tags in the selection the command acts at once, with neither a question nor a
        // closing message.
        QCOMPARE(script.asked().size(), 0);
        QFETCH(QString, result);
        CheckText(c, result);
        f->AnnulerBtnClick(nullptr);
        CheckText(c, text);
    }

    void strippingTheWholeDocument()
    {
        const QString text = QStringLiteral("<HTML>\r\n<B>bold</B> text\r\n</HTML>");
        TMDIChild *c = Open(text);
        c->Memo1->SetSel(int(text.indexOf(u' ')), 1); // a blank only counts as nothing selected
        DialogScript script;
        script.answer(IDNO);
        Run("MnuSupprimerBaliseClick");
        QCOMPARE(script.messages(),
                 QStringList{"Do you want to clear the tags in the whole document (otherwise, select the text)? "});
        QCOMPARE(c->Memo1->Text(), text);
        // A single answer is enough: whole-document stripping asks its question but reports
        // nothing afterwards.
        script.answer(IDYES);
        Run("MnuSupprimerBaliseClick");
        // Only the tags go; the two line breaks that stood next to them remain.
        CheckText(c, QStringLiteral("\r\nbold text\r\n"));
        f->AnnulerBtnClick(nullptr);
        CheckText(c, text);
        QCOMPARE(script.unexpected(), 0);
    }

    void nothingToStrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no tag") << "just text";
        QTest::newRow("a < with no >") << "a < b";
    }

    // With nothing to clear the command shows one message and leaves the text and the undo list
    // alone. A < that no > follows does not count as a tag.
    void nothingToStrip()
    {
        QFETCH(QString, text);
        TMDIChild *c = Open(text);
        c->Memo1->SetSel(0, int(text.size()));
        DialogScript script;
        script.answer(IDOK);
        Run("MnuSupprimerBaliseClick");
        QCOMPARE(script.messages(), QStringList{"There is no tag to clear."});
        QCOMPARE(c->Memo1->Text(), text);
        QVERIFY(!c->CanUndo());
    }
};

TAVRION_TEST_MAIN(TestConvert)
#include "tst_convert.moc"
