// The tag commands that need no element dialog: their markup around a
// selection and at the caret, from menu items, drop-down items and icon-bar
// buttons; colours; the quick image and link; the title and META headers;
// anchors at lines.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/TagCommands.h"
#include "app/main.h"
#include "dialogs/page/Etiquet.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

// Runs the commands on documents written as one string in which a bar marks the caret and two bars
// a selection. Document strips the bars with Unmarked and sets the selection with Place; after the
// command, Marked writes text and selection back into the same form, so one comparison checks
// both. Many tests then undo and expect the text they began with. Choosers and the title dialog
// are answered by a DialogScript, which has to hold its answers before the command runs. The last
// tests call the helper functions of app directly, without a document.
class TestTagCommands : public MainWindowTest
{
    Q_OBJECT

    TMDIChild *Document(const QString &Marked, const QString &Caption = QStringLiteral("NoName.html"))
    {
        // The default caption has no folder. Tests that expect relative paths pass a full path
        // instead, and the page itself need not exist on disk.
        TMDIChild *c = f->CreateDocumentWindow(Caption, Unmarked(Marked));
        Place(c, Marked);
        return c;
    }

private Q_SLOTS:
    void fixedMarkup_data()
    {
        // Sender: a menu or drop-down item by name, "hint:" and a button's
        // hint, or empty for no sender. An empty result: nothing inserted.
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        // A wrap keeps the selection on the same text, now between the tags, so a second command
        // would nest inside the first.
        QTest::newRow("bold around a word") << "BoldClick" << "Gras1" << "a |word| b" << "a <B>|word|</B> b";
        QTest::newRow("bold at the caret") << "BoldClick" << "Gras1" << "ab|cd" << "ab<B>|</B>cd";
        // With no sender the handler is called with a null object; bold needs none, while the
        // commands that choose among several tags insert nothing then.
        QTest::newRow("bold from its button") << "BoldClick" << "" << "|x|" << "<B>|x|</B>";
        QTest::newRow("italic") << "ItaliqueClick" << "Italique1" << "|x|" << "<I>|x|</I>";
        QTest::newRow("underline") << "SouligneClick" << "Souligner1" << "|x|" << "<U>|x|</U>";
        QTest::newRow("center") << "AlignLeftClick" << "Centre1" << "|x|" << "<CENTER>|x|</CENTER>";
        QTest::newRow("align left") << "AlignLeftClick" << "AlignLeft1" << "|x|" << "<DIV ALIGN=left>|x|</DIV>";
        QTest::newRow("align right") << "AlignLeftClick" << "AlignRight1" << "|x|" << "<DIV ALIGN=right>|x|</DIV>";
        QTest::newRow("center button") << "AlignLeftClick" << "hint:Center" << "|x|" << "<CENTER>|x|</CENTER>";
        QTest::newRow("align left button") << "AlignLeftClick" << "hint:Align Left" << "a|"
                                           << "a<DIV ALIGN=left>|</DIV>";
        QTest::newRow("align right button") << "AlignLeftClick" << "hint:Aligner Right" << "|x|"
                                            << "<DIV ALIGN=right>|x|</DIV>";
        // The button is told by its hint, and one that names no alignment must leave the text
        // alone.
        QTest::newRow("alignment of another button") << "AlignLeftClick" << "hint:Bold" << "|x|" << "";
        QTest::newRow("alignment without sender") << "AlignLeftClick" << "" << "|x|" << "";
        QTest::newRow("justify") << "JustifierClick" << "mnuJustifier" << "|x|"
                                 << "<DIV STYLE=\"text-align:justify;\">|x|</DIV>";
        QTest::newRow("block quotation") << "QuoteClick" << "Citation1" << "|x|" << "<BLOCKQUOTE>|x|</BLOCKQUOTE>";
        QTest::newRow("preformatted button") << "PreClick" << "" << "|x|" << "<PRE>|x|</PRE>";
        // This command inserts rather than wraps: the selected x is replaced and the caret ends up
        // after the tag.
        QTest::newRow("paragraph button replaces") << "PClick" << "" << "a |x| b" << "a <P>| b";
        QTest::newRow("break button") << "BrClick" << "" << "a|b" << "a<BR>|b";
        QTest::newRow("comment") << "CommentClick" << "Commentaire1" << "a |b| c" << "a <!-- |b| --> c";
        QTest::newRow("comment at the caret") << "CommentClick" << "Commentaire1" << "a|" << "a<!-- | -->";
        QTest::newRow("heading 1") << "H1Click" << "H11" << "|x|" << "<H1>|x|</H1>";
        QTest::newRow("heading 4") << "H1Click" << "H41" << "|x|" << "<H4>|x|</H4>";
        QTest::newRow("heading 6") << "H1Click" << "H61" << "|x|" << "<H6>|x|</H6>";
        // The name pp3 stands for the third entry of whichever list the handler serves: heading 3
        // here, WIDTH=132, CLEAR=left and SIZE=-5 further down.
        QTest::newRow("heading 3 from the list") << "H1Click" << "pp3" << "|x|" << "<H3>|x|</H3>";
        // There are six headings, so a seventh entry matches none and nothing may be inserted.
        QTest::newRow("heading of no item") << "H1Click" << "pp7" << "|x|" << "";
        QTest::newRow("heading without sender") << "H1Click" << "" << "|x|" << "";
        // The item for 80 writes a plain PRE, the two other widths are written out.
        QTest::newRow("pre 80") << "PRE1Click" << "PRE11" << "|x|" << "<PRE>|x|</PRE>";
        QTest::newRow("pre 40") << "PRE1Click" << "PRE21" << "|x|" << "<PRE WIDTH=40>|x|</PRE>";
        QTest::newRow("pre 132 from the list") << "PRE1Click" << "pp3" << "|x|" << "<PRE WIDTH=132>|x|</PRE>";
        QTest::newRow("pre of another button") << "PRE1Click" << "hint:Preformatted" << "|x|" << "";
        QTest::newRow("break") << "BR1Click" << "BR11" << "a|b" << "a<BR>|b";
        QTest::newRow("break right") << "BR1Click" << "BR21" << "a|b" << "a<BR CLEAR=right>|b";
        QTest::newRow("break left from the list") << "BR1Click" << "pp3" << "a|b" << "a<BR CLEAR=left>|b";
        QTest::newRow("break all") << "BR1Click" << "BR41" << "a|b" << "a<BR CLEAR=all>|b";
        // The one entry of this handler that wraps the selection; the breaks insert a single tag.
        QTest::newRow("no break") << "BR1Click" << "NOBR51" << "|x|" << "<NOBR>|x|</NOBR>";
        QTest::newRow("break without sender") << "BR1Click" << "" << "a|b" << "";
        // The plain paragraph puts in one tag with the caret after it, while the aligned ones
        // below wrap and close with </P>.
        QTest::newRow("paragraph") << "PMenu1Click" << "Pmenu11" << "a|" << "a<P>|";
        QTest::newRow("paragraph left") << "PMenu1Click" << "Pmenu21" << "|x|" << "<P ALIGN=left>|x|</P>";
        QTest::newRow("paragraph center") << "PMenu1Click" << "Pmenu31" << "|x|" << "<P ALIGN=center>|x|</P>";
        QTest::newRow("paragraph right from the list") << "PMenu1Click" << "pp4" << "|x|" << "<P ALIGN=right>|x|</P>";
        QTest::newRow("paragraph justified") << "PMenu1Click" << "PMenu51" << "|x|"
                                             << "<P STYLE=\"text-align:justify;\">|x|</P>";
        // In these item names the first of the two digits is the size and the second only tells
        // items apart: 72 gives -7 and 73 gives +7, 13 gives -1 and 14 gives +1.
        QTest::newRow("font size -7") << "Police71Click" << "Tailledepolice72" << "|x|" << "<FONT SIZE=-7>|x|</FONT>";
        QTest::newRow("font size -1") << "Police71Click" << "Tailledepolice13" << "|x|" << "<FONT SIZE=-1>|x|</FONT>";
        QTest::newRow("font size +1") << "Police71Click" << "Tailledepolice14" << "|x|" << "<FONT SIZE=+1>|x|</FONT>";
        QTest::newRow("font size +3") << "Police71Click" << "Tailledepolice34" << "|x|" << "<FONT SIZE=+3>|x|</FONT>";
        QTest::newRow("font size +7") << "Police71Click" << "Tailledepolice73" << "|x|" << "<FONT SIZE=+7>|x|</FONT>";
        // Both list rows fit a list from -7 to +7 that leaves out 0: entry 3 is 3 - 8 = -5, and
        // entry 13 is 13 - 7 = +6.
        QTest::newRow("font size -5 from the list") << "Police71Click" << "pp3" << "|x|" << "<FONT SIZE=-5>|x|</FONT>";
        QTest::newRow("font size +6 from the list") << "Police71Click" << "pp13" << "a|"
                                                    << "a<FONT SIZE=+6>|</FONT>";
        QTest::newRow("font size without sender") << "Police71Click" << "" << "|x|" << "";
    }

    void fixedMarkup()
    {
        QFETCH(QString, handler);
        QFETCH(QString, sender);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // A button that lies in no window: its tooltip is all that the rows with a hint need.
        QToolButton button;
        QObject *s = nullptr;
        if (sender.startsWith(QLatin1String("hint:"))) {
            // Skips the five characters of "hint:".
            button.setToolTip(sender.mid(5));
            s = &button;
        } else if (!sender.isEmpty()) {
            // A misspelt item name fails here, instead of passing as a command without sender.
            s = f->Item(sender);
            QVERIFY(s);
        }
        // The row as given and, when it has a selection, the same command at
        // a caret where the selected text was: a wrap leaves the caret
        // between its tags, an insertion after its tag.
        QList<QPair<QString, QString>> cases{{before, after}};
        // For "a |x| b" open is 2 and close is 4. A row with a single bar gives -1 for close and
        // so gets no second case.
        const qsizetype open = before.indexOf(u'|');
        const qsizetype close = before.indexOf(u'|', open + 1);
        // Needs at least one character between the bars and a command that inserts something.
        if (close > open + 1 && !after.isEmpty()) {
            const QString selected = before.mid(open, close - open + 1);
            // "a |word| b" becomes "a | b", and "a <B>|word|</B> b" becomes "a <B>|</B> b". Where
            // the result no longer holds the selected text, as in "a <P>| b", it is the same for
            // both cases and is used unchanged.
            cases.append({QString(before).replace(selected, QStringLiteral("|")),
                          after.contains(selected) ? QString(after).replace(selected, QStringLiteral("|")) : after});
        }
        for (const auto &[from, to] : cases) {
            TMDIChild *c = Document(from);
            // The pp entries are not triggered, because their names recur with several handlers
            // and would not say which command is meant. They go to RunHandler with the handler's
            // name, as do the button and the empty sender.
            if (s && s != &button && !sender.startsWith(QLatin1String("pp"))) {
                // The menu item is live and runs the handler.
                auto *action = static_cast<QAction *>(s);
                QVERIFY(action->isEnabled());
                action->trigger();
            } else {
                QVERIFY(f->RunHandler(handler, s));
            }
            // Compares two truths: the text changed exactly when the row expects a result.
            QCOMPARE(c->Memo1->Text() != Unmarked(from), !to.isEmpty());
            if (to.isEmpty()) {
                // A refused command must leave the selection as it was, too, and add no undo step.
                // Such rows have only one case, so the test can end here.
                QCOMPARE(Marked(c), from);
                QVERIFY(!f->CanUndo());
                return;
            }
            QCOMPARE(Marked(c), to);
            // The command itself must bring the window's states up to date; they are compared with
            // those worked out afresh for the same text, and again after the undo.
            QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
            // The command is the one that repeats, and one undo takes it back.
            QCOMPARE(f->LastBeginTags.size(), 1);
            QVERIFY(to.contains(f->LastBeginTags.at(0)));
            f->AnnulerBtnClick(nullptr);
            QCOMPARE(c->Memo1->Text(), Unmarked(from));
            QVERIFY(!f->CanUndo());
            QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
            // The next case needs a document with no undo steps of its own, or the CanUndo checks
            // would see those of this one.
            CloseDocuments(f);
        }
    }

    void colour_data()
    {
        // Chosen: the colour the user picks, or empty for Cancel. Offered:
        // the colour the chooser starts from (empty: not checked).
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("after");

        // Six hex digits count as a colour value and are replaced as they stood, without a hash,
        // although the chooser gives #0000FF.
        QTest::newRow("six digits replaced") << "<BODY BGCOLOR=|FF0000|>" << "#0000FF" << "#FF0000"
                                             << "<BODY BGCOLOR=0000FF|>";
        QTest::newRow("six lower-case digits") << "x |00ff00| y" << "#123456" << "#00FF00" << "x 123456| y";
        // With a hash in the selection the new value is written with one, and no FONT tag is
        // added.
        QTest::newRow("hash and digits") << "<FONT COLOR=\"|#FF0000|\">" << "#00FF00" << "#FF0000"
                                         << "<FONT COLOR=\"#00FF00|\">";
        // Only "#FF" is selected, but the hash and the six digits after it form one value, so all
        // seven characters are offered and replaced.
        QTest::newRow("hash reaches past the selection") << "<TD BGCOLOR=|#FF|CC00>" << "#000080" << "#FFCC00"
                                                         << "<TD BGCOLOR=#000080|>";
        // G is no hex digit, so this is ordinary text and gets a FONT element around it.
        QTest::newRow("hash and other characters") << "a |#GG0000| b" << "#0000FF" << ""
                                                   << "a <FONT COLOR=\"#0000FF\">|#GG0000|</FONT> b";
        // The text ends before six digits can follow the hash; the command must not read past the
        // end, and wraps instead.
        QTest::newRow("hash near the end") << "a |#FF|" << "#0000FF" << ""
                                           << "a <FONT COLOR=\"#0000FF\">|#FF|</FONT>";
        // One digit short of a value, so it is treated as a word.
        QTest::newRow("five digits") << "|12345|" << "#0000FF" << "" << "<FONT COLOR=\"#0000FF\">|12345|</FONT>";
        QTest::newRow("a word") << "a |red| b" << "#FF0000" << "" << "a <FONT COLOR=\"#FF0000\">|red|</FONT> b";
        QTest::newRow("at the caret") << "a|b" << "#008000" << "" << "a<FONT COLOR=\"#008000\">|</FONT>b";
        // A cancelled chooser was still offered the selected value, which is checked although
        // nothing changes.
        QTest::newRow("value cancelled") << "|FF0000|" << "" << "#FF0000" << "|FF0000|";
        QTest::newRow("font colour cancelled") << "a |b| c" << "" << "" << "a |b| c";
    }

    void colour()
    {
        QFETCH(QString, before);
        QFETCH(QString, chosen);
        QFETCH(QString, offered);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        DialogScript script;
        if (chosen.isEmpty())
            script.cancel();
        else
            script.color(QColor(chosen));
        f->Item(QStringLiteral("Couleurenhexadcimal1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // Together with the line above: the command opened the one chooser prepared for it, no
        // more and no fewer.
        QCOMPARE(script.pending(), 0);
        if (!offered.isEmpty())
            QCOMPARE(script.asked().at(0).value.value<QColor>(), QColor(offered));
        if (chosen.isEmpty()) {
            QCOMPARE(c->Memo1->Text(), Unmarked(before));
            QVERIFY(!f->CanUndo());
            return;
        }
        QCOMPARE(Marked(c), after);
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
    }

    void colourChooserKeepsItsColour()
    {
        TMDIChild *c = Document(QStringLiteral("a|"));
        DialogScript script;
        // Answers are used in the order they are queued: a colour for the first call, Cancel for
        // the second.
        script.color(QColor(0x12, 0x34, 0x56)).cancel();
        f->CouleurClick(nullptr);
        // At the start nothing is selected, so the second chooser can find no value in the text
        // and has to start from the colour picked before.
        c->Memo1->SetSelStart(0);
        f->CouleurClick(nullptr);
        QCOMPARE(script.asked().at(1).value.value<QColor>(), QColor(0x12, 0x34, 0x56));
    }

    void quickImage_data()
    {
        QTest::addColumn<QString>("file");      // relative to the document's folder
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        QTest::newRow("picture beside the page") << "pic.png" << "a|b"
                                                 << "a<IMG SRC=\"pic.png\" BORDER=0 WIDTH=120 HEIGHT=60>|b";
        QTest::newRow("picture in a subfolder replaces the selection")
            << "img/pic.png" << "a |old| b" << "a <IMG SRC=\"img/pic.png\" BORDER=0 WIDTH=120 HEIGHT=60>| b";
        // A file that cannot be read as a picture is still inserted, only without WIDTH and
        // HEIGHT.
        QTest::newRow("not a picture") << "x.gif" << "a|" << "a<IMG SRC=\"x.gif\" BORDER=0>|";
        QTest::newRow("cancelled") << "" << "a|" << "a|";
    }

    void quickImage()
    {
        QFETCH(QString, file);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString folder = NewFolder(QStringLiteral("quickimage"));
        QDir(folder).mkpath(QStringLiteral("img"));
        // The sides differ, so that swapped width and height would show in the tag.
        QImage picture(120, 60, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(folder + QLatin1String("/pic.png")));
        QVERIFY(picture.save(folder + QLatin1String("/img/pic.png")));
        QFile junk(folder + QLatin1String("/x.gif"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The name says GIF but the content does not, so the size cannot be found.
        junk.write("not a picture");
        junk.close();
        // SRC is expected relative to the folder of this path, which is why the caption carries
        // it.
        TMDIChild *c = Document(before, folder + QLatin1String("/page.html"));
        DialogScript script;
        if (file.isEmpty())
            script.cancel();
        else
            script.files({folder + u'/' + file});
        f->Item(QStringLiteral("ImageRapide1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.asked().at(0).text, QStringLiteral("5"));
        QCOMPARE(Marked(c), after);
    }

    void quickImageCopiesIntoTheDocumentFolder()
    {
        const QString folder = NewFolder(QStringLiteral("quickcopy"));
        const QString other = NewFolder(QStringLiteral("quickcopy-source"));
        QImage picture(7, 5, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(other + QLatin1String("/far.png")));
        TMDIChild *c = Document(QStringLiteral("|"), folder + QLatin1String("/page.html"));
        // With this set, a picture from another folder is not linked by a path: it is copied
        // beside the page, and SRC is its bare name. The file is looked for at the end.
        f->NoRelativePaths = true;
        DialogScript script;
        script.files({other + QLatin1String("/far.png")});
        f->ImageRapide1Click(nullptr);
        QCOMPARE(Marked(c), QStringLiteral("<IMG SRC=\"far.png\" BORDER=0 WIDTH=7 HEIGHT=5>|"));
        QVERIFY(QFile::exists(folder + QLatin1String("/far.png")));
    }

    void quickLink()
    {
        const QString folder = NewFolder(QStringLiteral("quicklink"));
        QDir(folder).mkpath(QStringLiteral("sub"));
        for (const char *name : {"/other.html", "/sub/next.html"}) {
            // Opening for writing is enough to create the file; the links need only its name, so
            // it stays empty.
            QFile page(folder + QLatin1String(name));
            QVERIFY(page.open(QIODevice::WriteOnly));
        }
        // The page lies in sub, so other.html, one folder up, must become "../other.html", and
        // next.html beside it just its name.
        TMDIChild *c = Document(QStringLiteral("see |this page| now"), folder + QLatin1String("/sub/page.html"));
        DialogScript script;
        script.files({folder + QLatin1String("/other.html")}).cancel();
        f->Item(QStringLiteral("Lienexternerapide1"))->trigger();
        QCOMPARE(script.asked().at(0).text, QStringLiteral("1"));
        QCOMPARE(Marked(c), QStringLiteral("see <A HREF=\"../other.html\">|this page|</A> now"));
        // Cancelled: nothing.
        f->Lienexternerapide1Click(nullptr);
        // Unchanged after the cancelled chooser, with the first link and the selection still in
        // place.
        QCOMPARE(Marked(c), QStringLiteral("see <A HREF=\"../other.html\">|this page|</A> now"));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("see this page now"));
        // At a caret the link's two tags go in side by side.
        c->Memo1->SetSelStart(4);
        // The two earlier answers are used up, so this one serves the next call.
        script.files({folder + QLatin1String("/sub/next.html")});
        f->Lienexternerapide1Click(nullptr);
        QCOMPARE(Marked(c), QStringLiteral("see <A HREF=\"next.html\">|</A>this page now"));
    }

    void titleInAPageWithoutHeaders()
    {
        const QString page = QStringLiteral("<HTML>\r\n<HEAD>\r\n</HEAD>\r\n<BODY>\r\n|Hello\r\n</BODY>\r\n</HTML>");
        TMDIChild *c = Document(page);
        DialogScript script;
        // The function runs while the dialog is open and plays the user; what it returns is the
        // dialog's result.
        script.modal([](QDialog *d) {
            auto *form = static_cast<TEtiquetteFrm *>(d);
            // The page has no headers, so the four fields must come up empty. QVERIFY cannot be
            // used in a function that returns a value, so a failed check cancels the dialog, and
            // the comparison of the page fails later.
            if (EtiquetteFrm != form || !form->Edit1->text().isEmpty() || !form->Edit2->text().isEmpty()
                || !form->Edit3->text().isEmpty() || !form->Edit4->text().isEmpty())
                return int(mrCancel);
            form->Edit1->setText(QStringLiteral("My page"));
            form->Edit2->setText(QStringLiteral("About it"));
            form->Edit3->setText(QStringLiteral("Me"));
            form->Edit4->setText(QStringLiteral("k1, k2"));
            return int(mrOk);
        });
        f->Item(QStringLiteral("Titredudocument1"))->trigger();
        // The global pointer may not outlive the dialog.
        QCOMPARE(EtiquetteFrm, nullptr);
        // The title comes first, then keywords, description and author, whatever the order of the
        // fields; the caret keeps its place before Hello although text was added above it.
        QCOMPARE(Marked(c), QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>My page</TITLE>\r\n"
                                           "<META NAME=\"Keywords\" CONTENT=\"k1, k2\">\r\n"
                                           "<META NAME=\"Description\" CONTENT=\"About it\">\r\n"
                                           "<META NAME=\"Author\" CONTENT=\"Me\">\r\n"
                                           "</HEAD>\r\n<BODY>\r\n|Hello\r\n</BODY>\r\n</HTML>"));
        // A command that left painting switched off would freeze the window.
        QVERIFY(f->updatesEnabled());
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        // Four steps, each undone on its own.
        for (int i = 0; i < 4; ++i) {
            // One step for the title and one for each of the three META elements.
            QVERIFY(f->CanUndo());
            f->AnnulerBtnClick(nullptr);
        }
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
    }

    void titleEditsTheHeadersInPlace_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("fields"); // title, description, author, keywords as read
        QTest::addColumn<QString>("after");

        // Headers already there are rewritten where they stand, in their old order, and found
        // whatever the case of their letters. The selection in the body stays on the y although
        // the text before it has grown.
        QTest::newRow("all four, caret in the body")
            << "<html><head>\r\n<title>Old</title>\r\n<meta name=\"Author\" content=\"Ann\">\r\n"
               "<META NAME=\"Description\" CONTENT=\"Old text\">\r\n<META NAME=\"Keywords\" CONTENT=\"a, b\">\r\n"
               "</head><body>x|y|z</body></html>"
            << "Old|Old text|Ann|a, b"
            << "<html><head>\r\n<TITLE>Old!</TITLE>\r\n<META NAME=\"Author\" CONTENT=\"Ann!\">\r\n"
               "<META NAME=\"Description\" CONTENT=\"Old text!\">\r\n<META NAME=\"Keywords\" CONTENT=\"a, b!\">\r\n"
               "</head><body>x|y|z</body></html>";
        // A caret at the very start must not be pushed along by changes after it. The three
        // missing META elements go in after the title.
        QTest::newRow("caret before the title stays")
            << "|<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY></BODY></HTML>" << "T|||"
            << "|<HTML><HEAD><TITLE>T!</TITLE>\r\n<META NAME=\"Keywords\" CONTENT=\"!\">\r\n"
               "<META NAME=\"Description\" CONTENT=\"!\">\r\n<META NAME=\"Author\" CONTENT=\"!\"></HEAD><BODY></BODY></HTML>";
        // The line break inside the title is kept, and the blank before the closing > does not
        // hide the description. The two new elements go between the title and the description
        // already there.
        QTest::newRow("title over lines, description closed apart")
            << "<HEAD><TITLE>Two\r\nlines</TITLE>\r\n<META NAME=\"Description\" CONTENT=\"d\" >\r\n</HEAD>"
               "<BODY><A HREF=\"x\">|x|</A></BODY>"
            << "Two\r\nlines|d||"
            << "<HEAD><TITLE>Two\r\nlines!</TITLE>\r\n<META NAME=\"Keywords\" CONTENT=\"!\">\r\n"
               "<META NAME=\"Author\" CONTENT=\"!\">\r\n<META NAME=\"Description\" CONTENT=\"d!\">\r\n</HEAD>"
               "<BODY><A HREF=\"x\">|x|</A></BODY>";
        // With no HEAD the headers go in at the selection, on a new line. The selected text is not
        // replaced: it follows the headers and is still selected.
        QTest::newRow("no head keeps the selected text")
            << "x |abc| y" << "|||"
            << "x \r\n<TITLE>!</TITLE>\r\n<META NAME=\"Keywords\" CONTENT=\"!\">\r\n"
               "<META NAME=\"Description\" CONTENT=\"!\">\r\n<META NAME=\"Author\" CONTENT=\"!\">|abc| y";
        // The content is read without quotes and written back with them.
        QTest::newRow("description content unquoted")
            << "<HEAD><TITLE>T</TITLE>\r\n<META NAME=\"Description\" CONTENT=plain>\r\n</HEAD>|" << "T|plain||"
            << "<HEAD><TITLE>T!</TITLE>\r\n<META NAME=\"Keywords\" CONTENT=\"!\">\r\n"
               "<META NAME=\"Author\" CONTENT=\"!\">\r\n<META NAME=\"Description\" CONTENT=\"plain!\">\r\n</HEAD>|";
        // An element without CONTENT reads as an empty field and is rewritten in its place, not
        // added a second time.
        QTest::newRow("meta without content")
            << "<HEAD><TITLE></TITLE><META NAME=\"Author\"></HEAD>|" << "|||"
            << "<HEAD><TITLE>!</TITLE>\r\n<META NAME=\"Keywords\" CONTENT=\"!\">\r\n"
               "<META NAME=\"Description\" CONTENT=\"!\"><META NAME=\"Author\" CONTENT=\"!\"></HEAD>|";
    }

    void titleEditsTheHeadersInPlace()
    {
        QFETCH(QString, before);
        QFETCH(QString, fields);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        QString read;
        DialogScript script;
        script.modal([&read](QDialog *d) {
            auto *form = static_cast<TEtiquetteFrm *>(d);
            // The fields joined in the order title, description, author, keywords; "T|||" is a
            // title alone.
            read = QStringList{form->Edit1->text(), form->Edit2->text(), form->Edit3->text(), form->Edit4->text()}
                       .join(u'|');
            // A mark at the end of each field makes all four count as changed, so each header is
            // written and four undos are needed.
            for (QLineEdit *e : {form->Edit1, form->Edit2, form->Edit3, form->Edit4})
                e->setText(e->text() + u'!');
            return int(mrOk);
        });
        f->TitleClick(nullptr);
        QCOMPARE(read, fields);
        QCOMPARE(Marked(c), after);
        for (int i = 0; i < 4; ++i)
            f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
    }

    void titleKeepsTheFieldsLeftAsTheyWere()
    {
        // A description over two lines and keywords longer than the field
        // takes when typed, and wider than the window (whose lines wrap):
        // left alone, both come back as they stand.
        const QString keywords = QString(600, u'k');
        const QString page = QStringLiteral("<HEAD><TITLE>T</TITLE>\r\n"
                                            "<META NAME=\"Description\" CONTENT=\"first line\r\nsecond line\">\r\n"
                                            "<META NAME=\"Keywords\" CONTENT=\"")
                             + keywords + QStringLiteral("\">\r\n</HEAD>|x|");
        TMDIChild *c = Document(page);
        DialogScript script;
        script.modal([&keywords](QDialog *d) {
            auto *form = static_cast<TEtiquetteFrm *>(d);
            // The field must hold all 600 characters, although a user could not type that many.
            if (form->Edit4->text() != keywords)
                return int(mrCancel);
            // Only the author is changed. The page has none, so one META is added after the title
            // and the rest must stay the same to the character.
            form->Edit3->setText(QStringLiteral("Ann"));
            return int(mrOk);
        });
        f->TitleClick(nullptr);
        // Shows that the dialog was really opened; a command that did nothing would leave the
        // answer waiting.
        QCOMPARE(script.pending(), 0);
        QCOMPARE(Marked(c), QStringLiteral("<HEAD><TITLE>T</TITLE>\r\n<META NAME=\"Author\" CONTENT=\"Ann\">\r\n"
                                           "<META NAME=\"Description\" CONTENT=\"first line\r\nsecond line\">\r\n"
                                           "<META NAME=\"Keywords\" CONTENT=\"")
                                + keywords + QStringLiteral("\">\r\n</HEAD>|x|"));
    }

    void titleCancelled()
    {
        const QString page = QStringLiteral("<HEAD><TITLE>T</TITLE></HEAD>|x|");
        TMDIChild *c = Document(page);
        DialogScript script;
        script.cancel();
        f->TitleClick(nullptr);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(Marked(c), page);
        QVERIFY(!f->CanUndo());
        // The pointer has to be cleared on Cancel as well as on OK.
        QCOMPARE(EtiquetteFrm, nullptr);
    }

    void anchors_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("after");

        QTest::newRow("selection after the line") << "one\r\ntwo\r\n|three|" << 1
                                                  << "one\r\n<A NAME=\"top\">two</A>\r\n|three|";
        QTest::newRow("selection before the line") << "|one|\r\ntwo" << 1 << "|one|\r\n<A NAME=\"top\">two</A>";
        // The selection keeps its two characters' distance from the line's text: it stays on the
        // w, past the opening tag.
        QTest::newRow("selection inside the line") << "one\r\nt|w|o" << 1 << "one\r\n<A NAME=\"top\">t|w|o</A>";
        // A selection that spans the line grows over both new tags; its ends stay at the same
        // characters.
        QTest::newRow("selection over the line") << "o|ne\r\ntwo\r\nth|ree" << 1
                                                 << "o|ne\r\n<A NAME=\"top\">two</A>\r\nth|ree";
        // Here only the opening tag falls inside the selection, which still ends after "tw".
        QTest::newRow("selection ending in the line") << "o|ne\r\ntw|o" << 1 << "o|ne\r\n<A NAME=\"top\">tw|o</A>";
        // At the line's start the caret stays before the opening tag, and at its end, in the next
        // row, before the closing one. In both cases it keeps to the line's text side least moved.
        QTest::newRow("caret at the line's start") << "one\r\n|two" << 1 << "one\r\n|<A NAME=\"top\">two</A>";
        QTest::newRow("caret at the line's end") << "one\r\ntwo|" << 1 << "one\r\n<A NAME=\"top\">two|</A>";
        // An empty line still takes an anchor, with nothing between the tags.
        QTest::newRow("empty line") << "one\r\n\r\n|x" << 1 << "one\r\n<A NAME=\"top\"></A>\r\n|x";
        QTest::newRow("first line") << "one|" << 0 << "<A NAME=\"top\">one|</A>";
        // A line before the first or past the last changes nothing, and the same string is
        // expected back.
        QTest::newRow("no line") << "one|" << -1 << "one|";
        QTest::newRow("past the last line") << "one|" << 3 << "one|";
    }

    void anchors()
    {
        QFETCH(QString, before);
        QFETCH(int, line);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        // Remembered because the command must leave the editor's wrapping as it found it, on or
        // off.
        const bool wrap = c->Memo1->WordWrap();
        f->AddAnchorAtLine(QStringLiteral("top"), line);
        QCOMPARE(Marked(c), after);
        QCOMPARE(c->Memo1->WordWrap(), wrap);
        // Nothing was inserted, so there is no step to undo.
        if (after == before)
            return;
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
    }

    void anchorsCountWholeLines()
    {
        // A long line that the editor wraps on screen is still one line.
        const QString longLine = QString(400, u'w');
        TMDIChild *c = Document(QStringLiteral("|") + longLine + QStringLiteral("\r\nnext"));
        // With wrapping on, 400 characters fill several rows on the screen; if those were counted,
        // the anchor would land inside the long line and not at "next".
        c->Memo1->SetWordWrap(true);
        f->AddAnchorAtLine(QStringLiteral("n"), 1);
        QCOMPARE(c->Memo1->Text(), longLine + QStringLiteral("\r\n<A NAME=\"n\">next</A>"));
        QVERIFY(c->Memo1->WordWrap());
    }

    void headerContent_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("content");

        QTest::newRow("quoted") << "<META NAME=\"Author\" CONTENT=\"Ann Lee\">" << "Ann Lee";
        QTest::newRow("lower case") << "<meta name=\"author\" content=\"Ann\">" << "Ann";
        // The content runs to the last quote, so quotes inside it are kept.
        QTest::newRow("quote inside") << "<META NAME=\"Description\" CONTENT=\"a \"b\" c\">" << "a \"b\" c";
        QTest::newRow("blank before >") << "<META NAME=\"Keywords\" CONTENT=\"a, b\" >" << "a, b";
        // Without a closing quote the content ends at the >.
        QTest::newRow("unclosed quote") << "<META NAME=\"Keywords\" CONTENT=\"a, b>" << "a, b";
        // Unquoted content is taken whole up to the >, blanks included, not cut after the first
        // word.
        QTest::newRow("unquoted") << "<META NAME=\"Author\" CONTENT=Ann Lee>" << "Ann Lee";
        QTest::newRow("no content") << "<META NAME=\"Author\">" << "";
        QTest::newRow("absent") << "" << "";
    }

    void headerContent()
    {
        QFETCH(QString, element);
        QFETCH(QString, content);
        QCOMPARE(app::MetaContentOf(element), content);
    }

    void quickImageTags()
    {
        // The size comes as width, x and height in one string: "120x60" gives WIDTH=120 and
        // HEIGHT=60.
        QCOMPARE(app::QuickImageTag(QStringLiteral("a.gif"), QStringLiteral("120x60")),
                 QStringLiteral("<IMG SRC=\"a.gif\" BORDER=0 WIDTH=120 HEIGHT=60>"));
        QCOMPARE(app::QuickImageTag(QStringLiteral("a.gif"), QString()), QStringLiteral("<IMG SRC=\"a.gif\" BORDER=0>"));
        // A half that is empty leaves out its attribute; "x60" gives the height alone.
        QCOMPARE(app::QuickImageTag(QStringLiteral("a.gif"), QStringLiteral("x60")),
                 QStringLiteral("<IMG SRC=\"a.gif\" BORDER=0 HEIGHT=60>"));
        // Without an x the string is no size at all, and neither attribute is written.
        QCOMPARE(app::QuickImageTag(QStringLiteral("a.gif"), QStringLiteral("120")),
                 QStringLiteral("<IMG SRC=\"a.gif\" BORDER=0>"));
        QCOMPARE(app::IsHexDigits(QStringLiteral("00ffAA"), 6), true);
        QCOMPARE(app::IsHexDigits(QStringLiteral("00ffAG"), 6), false);
        // The two full-width zeros are digits in Unicode but not in a colour value, so only plain
        // 0-9 and A-F may pass.
        QCOMPARE(app::IsHexDigits(QString::fromUtf16(u"\uFF10\uFF10FFAA"), 6), false);
        // Five characters where six are asked for: a string that is too short is refused.
        QCOMPARE(app::IsHexDigits(QStringLiteral("00ffA"), 6), false);
    }
};

TAVRION_TEST_MAIN(TestTagCommands)
#include "tst_tagcommands.moc"
