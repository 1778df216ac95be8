// The editor helpers shared with the dialogs.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/Dialogs.h"

#include <QComboBox>

using namespace platform;
using namespace testsupport;

// Runs the main form's editing helpers on small inputs and compares exact results. The conversions
// that need no window are called on TMainForm itself; the others run on f, the main window from
// the base class, and mostly on the document opened last, so a test creates its document before it
// calls them. A test with a _data partner runs once for each row of that table. Where a helper may
// ask the user something, a DialogScript takes the replies beforehand and collects the messages,
// so it has to exist before the call.
class TestHelpers : public MainWindowTest
{
    Q_OBJECT

private slots:
    // The digits stand for red, green and blue in that order, with "#", "$" or no sign before
    // them. Text that cannot be read as digits gives black instead of an error.
    void colours_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QColor>("color");
        QTest::newRow("hash") << "#FF0000" << QColor(255, 0, 0);
        QTest::newRow("dollar") << "$000080" << QColor(0, 0, 128);
        QTest::newRow("six digits") << "00FF00" << QColor(0, 255, 0);
        QTest::newRow("lower case") << "#a0b0c0" << QColor(0xA0, 0xB0, 0xC0);
        QTest::newRow("a name") << "blue" << QColor(0, 0, 0);
        QTest::newRow("empty") << "" << QColor(0, 0, 0);
        QTest::newRow("not hexadecimal") << "#GG0000" << QColor(0, 0, 0);
        // Digits are taken in pairs and absent ones count as zero: "ab" is 0xAB, the lone "c" is
        // 0x0C, and nothing is left for blue, so it is 0.
        QTest::newRow("short") << "abc" << QColor(0xAB, 0x0C, 0);
    }

    void colours()
    {
        QFETCH(QString, html);
        QFETCH(QColor, color);
        QCOMPARE(TMainForm::HtmlToColor(html), color);
        // The opposite direction is independent of the row: capital digits after "#", with 0x0F
        // written as "0F" so that each part keeps its two places.
        QCOMPARE(TMainForm::ColorToHtml(QColor(0x12, 0xAB, 0x0F)), QStringLiteral("#12AB0F"));
    }

    void plainNames_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("accents and punctuation") << QString::fromUtf8("Été 2000!") << "Ete2000";
        QTest::newRow("keeps underscores") << "a_b-c d" << "a_bcd";
        // Each accented letter becomes exactly one plain letter, so the length is kept: twelve
        // letters in, twelve out. That is why "Þ" ends as "D" and "ß" as "b" rather than as two
        // letters.
        QTest::newRow("table letters") << QString::fromUtf8("ÀÇÐÑØÝÞßæðþÿ") << "ACDNOYDbaeby";
        // These signs lie in the same Latin-1 range as the accented letters, yet have no letter to
        // turn into, so they vanish.
        QTest::newRow("signs are dropped") << QString::fromUtf8("a×b÷c²") << "abc";
        QTest::newRow("letters beyond Latin-1") << QString::fromUtf8("Жx1") << QString::fromUtf8("Жx1");
    }

    void plainNames()
    {
        QFETCH(QString, in);
        // QTEST compares with the "out" column of the current row by itself, which is why only
        // "in" is fetched.
        QTEST(TMainForm::MakePlainName(in), "out");
    }

    void blanksOutsideQuotes()
    {
        // The blanks around "=" go and so does the one after the closing quote, while the one
        // between "b" and "c" stays because the quote is still open there.
        QCOMPARE(TMainForm::RemoveBlanksOutsideQuotes(QStringLiteral("a = \"b c\" d")), QStringLiteral("a=\"b c\"d"));
        QCOMPARE(TMainForm::RemoveBlanksOutsideQuotes(QString()), QString());
    }

    // The history keeps the newest entry first, holds no entry twice and does not grow past the
    // eight entries it starts with here.
    void comboHistory()
    {
        QComboBox combo;
        // setEditText has an effect only on an editable combo box, and the helper takes its new
        // entry from that text.
        combo.setEditable(true);
        for (int i = 1; i <= 8; ++i)
            combo.addItem(QString::number(i));
        combo.setEditText(QStringLiteral("new"));
        f->AddToComboHistory(&combo);
        // With "new" put in front, the list would have nine entries; the oldest, "8", drops off
        // the end and "7" becomes the last.
        QCOMPARE(combo.count(), 8);
        QCOMPARE(combo.itemText(0), QStringLiteral("new"));
        QCOMPARE(combo.itemText(7), QStringLiteral("7"));
        combo.setEditText(QStringLiteral("2"));
        f->AddToComboHistory(&combo);
        // "2" was in the list already, so it moves to the front instead of being added: new, 1, 2,
        // 3 becomes 2, new, 1, 3, and the count stays at eight.
        QCOMPARE(combo.count(), 8);
        QCOMPARE(combo.itemText(0), QStringLiteral("2"));
        QCOMPARE(combo.itemText(1), QStringLiteral("new"));
        // Changing the items of a combo box can change its edit text, so the typed text has to
        // survive the move.
        QCOMPARE(combo.currentText(), QStringLiteral("2"));
        // An empty text must leave the history alone, or a blank line would take the first place.
        combo.setEditText(QString());
        f->AddToComboHistory(&combo);
        QCOMPARE(combo.itemText(0), QStringLiteral("2"));
    }

    void searches()
    {
        // Offsets used below: the first "<title>" starts at 6, "<body" at 26 and the second
        // "<title>" at 46, with each line break counting as two characters.
        TMDIChild *c = f->CreateDocumentWindow(
            QStringLiteral("/site/a.html"),
            QStringLiteral("<html><title>One</title>\r\n<body bgcolor=red>\r\n<title>x\r\ny\r\nz</title>\r\n</BODY>"));
        QVERIFY(f->DocumentContains(QStringLiteral("<BODY")));
        QVERIFY(!f->DocumentContains(QStringLiteral("<table")));
        // The search ignores case, but the result is cut from the document, so it carries the
        // document's small letters. Both marks are part of it.
        QCOMPARE(f->GetTextBetween(QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>")),
                 QStringLiteral("<title>One</title>"));
        // Over lines: the first line's rest, a blank, the lines between, the
        // end line's part.
        c->Memo1->SetSelStart(0);
        // The pieces are "<title>x", one blank, "y" and "z</title>". Only the first line break
        // turns into a blank; "y" and "z" are joined directly.
        QCOMPARE(f->GetTextBetween(QStringLiteral("<title>x"), QStringLiteral("</title>")),
                 QStringLiteral("<title>x yz</title>"));
        // A start without its end gives an empty text, not the rest of the document.
        QCOMPARE(f->GetTextBetween(QStringLiteral("<body"), QStringLiteral("</html>")), QString());
        // Caret on line 1: before and after it.
        c->Memo1->SetSelStart(30);
        // Positions found are counted from 1, so offset 6 is reported as 7 and offset 46 as 47.
        // This leaves 0 free to mean that nothing was found on that side of the caret.
        QCOMPARE(f->FindTextBefore(QStringLiteral("<title")), 7);
        QCOMPARE(f->FindTextAfter(QStringLiteral("<TITLE")), 47);
        QCOMPARE(f->FindTextBefore(QStringLiteral("</body")), 0);
        c->Memo1->SetSelStart(1);
        // "<html" starts before the caret at 1 but ends after it. A match cut by the caret does
        // not count as lying before it.
        QCOMPARE(f->FindTextBefore(QStringLiteral("<html")), 0);
        // With false the caret lands behind the text found: "<BODY" starts at 26 and is 5 long, so
        // 31. With true it lands in front of it.
        f->MoveCaretToText(QStringLiteral("<BODY"), false);
        QCOMPARE(c->Memo1->SelStart(), 31);
        f->MoveCaretToText(QStringLiteral("</BODY>"), true);
        QCOMPARE(c->Memo1->SelText(), QString());
        QCOMPARE(c->Memo1->TextRange(c->Memo1->SelStart(), c->Memo1->SelStart() + 7), QStringLiteral("</BODY>"));
        // The last argument decides whether the two marks belong to the selection. Without them
        // the blank after "<body" is still selected, since it lies between the marks.
        QVERIFY(f->SelectBetween(QStringLiteral("<body"), QStringLiteral(">"), true));
        QCOMPARE(f->GetEditorSelText(), QStringLiteral("<body bgcolor=red>"));
        QVERIFY(f->SelectBetween(QStringLiteral("<body"), QStringLiteral(">"), false));
        QCOMPARE(f->GetEditorSelText(), QStringLiteral(" bgcolor=red"));
        QVERIFY(!f->SelectBetween(QStringLiteral("<table"), QStringLiteral(">"), true));
        QCOMPARE(f->GetDocumentFileName(), QStringLiteral("/site/a.html"));
    }

    void searchesInTagsOverLines()
    {
        // Tags broken before their ">", as DocBook pages write them, with a
        // tab here and there: the keys of markup find them.
        const QString page = QStringLiteral("<HTML\r\n><HEAD\r\n><TITLE\r\n>Tools</TITLE\r\n><META\r\nNAME=\"Author\"\t>"
                                            "</HEAD\r\n><BODY\r\n><FORM\r\n>x</FORM\t>\r\n</BODY\r\n>");
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("/site/b.html"), page);
        // Expected offsets are looked up in the editor's own text, because the helpers report
        // positions in that text.
        const QString text = c->Memo1->Text();
        QVERIFY(f->DocumentContains(QStringLiteral("</HEAD>")));
        QVERIFY(f->DocumentContains(QStringLiteral("<TITLE>")));
        // Two looser matches in one key: the blank after META matches a line break, and ">"
        // matches although a tab stands before it.
        QVERIFY(f->DocumentContains(QStringLiteral("<META NAME=\"Author\">")));
        f->MoveCaretToText(QStringLiteral("</HEAD>"), true);
        QCOMPARE(c->Memo1->SelStart(), int(text.indexOf(QLatin1String("</HEAD"))));
        // Moving behind "</TITLE>" has to skip the line break and the ">" on the next line as
        // well, which puts the caret exactly at "<META".
        f->MoveCaretToText(QStringLiteral("</TITLE>"), false);
        QCOMPARE(c->Memo1->SelStart(), int(text.indexOf(QLatin1String("<META"))));
        QVERIFY(f->SelectBetween(QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>"), true));
        // The selection covers the tags as they are written, broken lines included, and so is
        // longer than the keys that were searched for.
        QCOMPARE(f->GetEditorSelText(), QStringLiteral("<TITLE\r\n>Tools</TITLE\r\n>"));
        QVERIFY(f->SelectBetween(QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>"), false));
        QCOMPARE(f->GetEditorSelText(), QStringLiteral("Tools"));
        // Inside the form: its start before the caret, its end after it.
        c->Memo1->SetSelStart(int(text.indexOf(u'x')));
        QCOMPARE(f->FindTextBefore(QStringLiteral("<FORM")), int(text.indexOf(QLatin1String("<FORM"))) + 1);
        QCOMPARE(f->FindTextAfter(QStringLiteral("</FORM>")), int(text.indexOf(QLatin1String("</FORM"))) + 1);
        // Only "</FORM" follows the caret, and the slash keeps it from matching "<FORM".
        QCOMPARE(f->FindTextAfter(QStringLiteral("<FORM")), 0);
        // A longer name is another tag.
        f->CreateDocumentWindow(QStringLiteral("/site/c.html"), QStringLiteral("<HEADER>x</HEADER>"));
        // The new document is now the one searched; the page before it does contain "<HEAD".
        QVERIFY(!f->DocumentContains(QStringLiteral("<HEAD")));
    }

    // RemoveFromSelectedText works on the SelectedText field alone, so the first part needs no
    // document. SaveSelectedText fills that same field from the editor.
    void selectedTextEditing()
    {
        f->SelectedText = QStringLiteral("<A HREF=\"x\">text</A>");
        // Unlike the document searches, this one respects case: "<a" is not found in "<A HREF",
        // and the text stays whole for the next call.
        QVERIFY(!f->RemoveFromSelectedText(QStringLiteral("<a"), QStringLiteral(">"), true));
        QVERIFY(f->RemoveFromSelectedText(QStringLiteral("<A"), QStringLiteral(">"), true));
        QVERIFY(f->RemoveFromSelectedText(QStringLiteral("</A"), QStringLiteral(">"), true));
        QCOMPARE(f->SelectedText, QStringLiteral("text"));
        f->SelectedText = QStringLiteral("<B>x</B>");
        // With false the marks stay and only what lies between them goes; with true, as above, the
        // marks go too.
        QVERIFY(f->RemoveFromSelectedText(QStringLiteral("<B>"), QStringLiteral("</B>"), false));
        QCOMPARE(f->SelectedText, QStringLiteral("<B></B>"));
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("/site/a.html"), QStringLiteral("a <HR> b"));
        // SetSel takes a start and a length: 4 characters from offset 2 are "<HR>".
        c->Memo1->SetSel(2, 4);
        f->SaveSelectedText();
        QCOMPARE(f->SelectedText, QStringLiteral("<HR>"));
        f->ReplaceSelection(QStringLiteral("<HR SIZE=2>"));
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a <HR SIZE=2> b"));
        // The replacement also has to leave its own record as the current undo step.
        QCOMPARE(c->UndoCurrent->Kind, quint8(12));
        f->ReplaceSelection(QStringLiteral("ignored")); // nothing selected
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a <HR SIZE=2> b"));
    }

    // A refused row expects an empty result and one message; an empty result alone, as for the
    // bare name, is no refusal.
    void relativePaths_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same folder") << "/site/pages/a.html" << "/site/pages/img.gif" << "img.gif" << false;
        QTest::newRow("subfolder") << "/site/a.html" << "/site/img/x.gif" << "img/x.gif" << false;
        QTest::newRow("parent folder") << "/site/pages/a.html" << "/site/x.gif" << "../x.gif" << false;
        // Only "/site" is shared, so the path climbs out of "pages" once and then goes down into
        // "img".
        QTest::newRow("cousin folder") << "/site/pages/a.html" << "/site/img/x.gif" << "../img/x.gif" << false;
        // Folders are compared from the root on. The "b" inside "/a" is not the document's "/b",
        // though the names are equal.
        QTest::newRow("a folder of the same name deeper") << "/b/a.html" << "/a/b/c.gif" << "../a/b/c.gif" << false;
        QTest::newRow("the root") << "/site/a.html" << "/x.gif" << "../x.gif" << false;
        QTest::newRow("drive letters") << "C:/site/pages/a.html" << "C:/site/img/x.gif" << "../img/x.gif" << false;
        QTest::newRow("another drive") << "C:/site/a.html" << "D:/img/x.gif" << "" << true;
        QTest::newRow("a drive against the tree") << "/site/a.html" << "D:/img/x.gif" << "" << true;
        // A path starting with "//" comes back unchanged and without a message.
        QTest::newRow("network path") << "/site/a.html" << "//server/share/x.gif" << "//server/share/x.gif" << false;
        // Only "/" separates folders: a backslash is part of a name.
        QTest::newRow("a backslash in a name") << "/site/a.html" << "/site/img/back\\slash.gif"
                                               << "img/back\\slash.gif" << false;
        QTest::newRow("a backslash in a folder") << "/si\\te/pages/a.html" << "/si\\te/x.gif" << "../x.gif" << false;
        QTest::newRow("bare name") << "/site/a.html" << "x.gif" << "" << false;
    }

    void relativePaths()
    {
        QFETCH(QString, document);
        QFETCH(QString, path);
        QFETCH(bool, refused);
        f->CreateDocumentWindow(document, QString());
        // The script has to exist before the call, or a refusal would wait for a click that no one
        // makes.
        DialogScript script;
        QTEST(f->MakeRelativePath(path), "result");
        // These documents' folders do not exist here: entering one is refused
        // with a message of its own.
        QStringList messages = script.messages();
        messages.removeAll(QStringLiteral("This index does not exist or was erased."));
        QCOMPARE(messages.size(), refused ? 1 : 0);
        if (refused)
            QVERIFY(messages.first().contains(QLatin1String("located on another disk")));
    }

    // A document called "NoName.html" counts as not saved yet, so it has no folder to relate a
    // path to. Each case keeps its script in a block of its own, so that replies and messages do
    // not mix.
    void untitledDocuments()
    {
        f->CreateDocumentWindow(QStringLiteral("NoName.html"), QString());
        {
            // No: nothing more is asked, nothing given.
            DialogScript script;
            script.answer(IDNO);
            QCOMPARE(f->MakeRelativePath(QStringLiteral("/site/x.gif")), QString());
            QCOMPARE(script.messages(),
                     QStringList{QStringLiteral("You must save your HTML file the first time. Do you want to save now?")});
        }
        {
            // Yes, then the file chooser is cancelled: still untitled.
            DialogScript script;
            script.answer(IDYES).cancel();
            QCOMPARE(f->MakeRelativePath(QStringLiteral("/site/x.gif")), QString());
            // Both dialogs were expected ones, so no further question came after the cancel.
            QCOMPARE(script.unexpected(), 0);
        }
        {
            DialogScript script;
            // Copying is stricter than making a path: after No, a second message follows, which
            // needs its own reply.
            script.answer(IDNO).answer(IDOK);
            QCOMPARE(f->CopyFileToDocumentFolder(QStringLiteral("/site/x.gif")), QString());
            QCOMPARE(script.messages().size(), 2);
            QCOMPARE(script.messages().last(), QStringLiteral("You must save your HTML file the first time."));
        }
    }

    void copiesIntoTheDocumentFolder()
    {
        const QString site = NewFolder(QStringLiteral("site"));
        const QString other = NewFolder(QStringLiteral("other"));
        // WriteFile gets the folder's last part and the file name, while the later checks read by
        // full path. The two files of one name differ in content, so a copy can be told from no
        // copy.
        WriteFile(QFileInfo(other).fileName() + QStringLiteral("/pic.gif"), "GIF89a new");
        WriteFile(QFileInfo(site).fileName() + QStringLiteral("/pic.gif"), "old");
        f->CreateDocumentWindow(site + QStringLiteral("/page.html"), QString());
        DialogScript script;
        // The existing file is replaced without a question: the only message counted at the end is
        // the one for the failed copy.
        QCOMPARE(f->CopyFileToDocumentFolder(other + QStringLiteral("/pic.gif")), QStringLiteral("pic.gif"));
        QCOMPARE(ReadFile(site + QStringLiteral("/pic.gif")), QByteArray("GIF89a new"));
        // Already there: nothing copied.
        QCOMPARE(f->CopyFileToDocumentFolder(site + QStringLiteral("/pic.gif")), QStringLiteral("pic.gif"));
        // A source that cannot be read: the message, nothing given, the
        // file of that name left as it was.
        script.answer(IDOK);
        QCOMPARE(f->CopyFileToDocumentFolder(other + QStringLiteral("/missing.gif")), QString());
        QCOMPARE(script.messages().size(), 1);
        QVERIFY(script.messages().first().startsWith(QLatin1String("Error when copying to the current file directory [")));
        QCOMPARE(ReadFile(site + QStringLiteral("/pic.gif")), QByteArray("GIF89a new"));
    }

    // Words come back in capitals, whatever their case in the document.
    void wordAtTheCaret()
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"),
                                               QStringLiteral("<table border=1>\r\n<font size=2>x</font> plain"));
        c->Memo1->SetSelStart(3);
        QCOMPARE(f->GetWordAtCaret(true), QStringLiteral("TABLE"));
        // Offset 9 is inside "border". Asked with true, the helper gives the tag name after "<"
        // but nothing for an attribute.
        c->Memo1->SetSelStart(9);
        QCOMPARE(f->GetWordAtCaret(false), QStringLiteral("BORDER"));
        QCOMPARE(f->GetWordAtCaret(true), QString());
        // Offset 6 is just behind the last letter of "table", and the word still counts as being
        // at the caret.
        c->Memo1->SetSelStart(6);
        QCOMPARE(f->GetWordAtCaret(true), QStringLiteral("TABLE"));
        c->Memo1->SetSelStart(c->Memo1->TextLength() - 2);
        QCOMPARE(f->GetWordAtCaret(false), QStringLiteral("PLAIN"));
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code has to be
// included here, after the class.
TAVRION_TEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
