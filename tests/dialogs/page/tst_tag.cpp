// The tag reference: the nodes, icons and status a reference file gives,
// the description shown, the insertion rules, the letter search (buttons and
// typed letters), and files that are missing or break the two-line rhythm.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "dialogs/page/Tag.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>

using namespace platform;
using namespace testsupport;

namespace {

// A small reference: a comment, an entity, tags of A, B and D.
const char kFixture[] = "0<!-- -->\r\n"
                        " A comment.\r\n"
                        "1<A HREF=\"\"></A>\r\n"
                        " Anchor.\r\n"
                        "1<B></B>\r\n"
                        " Bold.\r\n"
                        "2<BASE HREF=\"\">\r\n"
                        " Base address.\r\n"
                        "2<BR>\r\n"
                        " Line break.\r\n"
                        "9<DIV></DIV>\r\n"
                        " Division.\r\n"
                        "1<DL></DL>\r\n"
                        " Definition list.\r\n";

// The tests change the reference file, so the program folder is one of
// this process's own (the functions of a test run side by side, each in a
// process): a copy of the reference file, and links to the rest of the
// build tree's program folder.
void OwnProgramFolder()
{
    // Read before SetProgramFolder() below changes the answer, so both loops list the shared
    // folder.
    const QDir shared(ProgramFolder());
    const QString own = NewFolder(QStringLiteral("program"));
    for (const QString &name : shared.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // The ref folder is not linked as a whole: a file written through such a link would land
        // in the shared build tree.
        if (name != QLatin1String("ref"))
            QFile::link(shared.filePath(name), own + u'/' + name);
    }
    QDir(own).mkpath(QStringLiteral("ref"));
    const QDir ref(shared.filePath(QStringLiteral("ref")));
    for (const QString &name : ref.entryList(QDir::Files | QDir::Hidden)) {
        // Only htmltags.ref is a real copy, since RefFile opens it for writing and truncates it;
        // through a link that would empty the shared file for the other test processes.
        const QString to = own + QStringLiteral("/ref/") + name;
        if (name == QLatin1String("htmltags.ref"))
            QFile::copy(ref.filePath(name), to);
        else
            QFile::link(ref.filePath(name), to);
    }
    SetProgramFolder(own + u'/');
}

// Replaces the program folder's reference file for the length of a scope.
class RefFile
{
public:
    // Keeps the old bytes before writing the new ones. m_had tells a file that was missing from
    // one that was there but empty, which m_old alone could not.
    explicit RefFile(const QByteArray &Bytes) : m_path(TTagFrm::RefFile())
    {
        QFile old(m_path);
        m_had = old.open(QIODevice::ReadOnly);
        if (m_had)
            m_old = old.readAll();
        old.close();
        Write(Bytes);
    }
    // Runs at the end of the scope even when a failed QVERIFY or QCOMPARE returns early, so the
    // next test finds the file as it was. If there was none to begin with, it is removed again.
    ~RefFile()
    {
        if (m_had)
            Write(m_old);
        else
            QFile::remove(m_path);
    }
    // Truncation matters when the new content is shorter than the old, as no tail of the earlier
    // reference may stay behind.
    void Write(const QByteArray &Bytes)
    {
        QFile f(m_path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(Bytes);
    }
    // Leaves m_old and m_had alone, so the destructor still puts the original back after a test
    // has deleted the file.
    void Remove() { QFile::remove(m_path); }

private:
    QString m_path;
    QByteArray m_old;
    bool m_had = false;
};

// Lets a test compare all node texts, count and order included, in one QCOMPARE.
QStringList Texts(const QList<TTagRefNode> &Nodes)
{
    QStringList t;
    for (const TTagRefNode &n : Nodes)
        t.append(n.Text);
    return t;
}

} // namespace

// Tests the window together with the functions behind it: SplitRefLines() and ReadTagNodes() turn
// the file's bytes into nodes, LetterTarget() picks a node for a letter, and SplitTagText() cuts a
// tag for insertion. The window reads the reference while it opens, so a RefFile has to exist
// before Open() is called.
class TestTag : public MainWindowTest
{
    Q_OBJECT

    TTagFrm *Open()
    {
        // The command is a switch: triggered while the window is up, it closes it and this would
        // return null. Call it only with the window closed.
        f->Item(QStringLiteral("CommandesHTMLMenu"))->trigger();
        return TagFrm;
    }

    static void Choose(TTagFrm *W, int Node)
    {
        // A row of the tree and an index into Nodes are the same number. Making the item current
        // is enough to fill the description.
        W->TreeView1->setCurrentItem(W->TreeView1->topLevelItem(Node));
    }

private Q_SLOTS:
    // Qt Test calls this once before the test functions, so no RefFile ever touches the shared
    // folder.
    void initTestCase() { OwnProgramFolder(); }

    void nodesIconsAndStatus()
    {
        RefFile ref(kFixture);
        Document(QStringLiteral("|"));
        TTagFrm *w = Open();
        QVERIFY(w && w->isVisible());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(w->windowTitle(), LoadStr(353));
        // The fixture has 14 lines, a tag line and a description for each node, which makes 7.
        QCOMPARE(w->TreeView1->topLevelItemCount(), 7);
        QCOMPARE(w->TreeView1->topLevelItem(0)->text(0), QStringLiteral("<!-- -->"));
        QCOMPARE(w->TreeView1->topLevelItem(3)->text(0), QStringLiteral("<BASE HREF=\"\">"));
        QCOMPARE(w->StatusBar1->currentMessage(), QStringLiteral("7") + LoadStr(7726));
        // Icons: none for 0, the two pictures for 1 and 2, the default for
        // any other code.
        QVERIFY(w->TreeView1->topLevelItem(0)->icon(0).isNull());
        QVERIFY(!w->TreeView1->topLevelItem(1)->icon(0).isNull());
        QVERIFY(!w->TreeView1->topLevelItem(3)->icon(0).isNull());
        QVERIFY(w->TreeView1->topLevelItem(5)->icon(0).isNull());
        // For codes 1 and 2 the picture index is the code less one; the 9 of the DIV line becomes
        // -2.
        QCOMPARE(w->Nodes.at(1).Image, 0);
        QCOMPARE(w->Nodes.at(3).Image, 1);
        QCOMPARE(w->Nodes.at(5).Image, -2);
        // The description of the chosen tag.
        Choose(w, 2);
        QCOMPARE(w->RichEdit1->toPlainText(), QStringLiteral("Bold."));
        QCOMPARE(w->Button1->text(), LoadStr(7738));
        // The buttons run from A at 0 to Z at 25.
        QCOMPARE(w->ExplorerButtons[25]->Caption(), QStringLiteral("Z"));
        // The command again closes it; it also goes with the last document.
        f->Item(QStringLiteral("CommandesHTMLMenu"))->trigger();
        QCOMPARE(TagFrm, nullptr);
        // QPointer turns null only when the object is destroyed, so the check after
        // UpdateCommandStates() proves that the window was deleted and not just hidden.
        QPointer<TTagFrm> alive(Open());
        CloseDocuments(f);
        f->UpdateCommandStates();
        QVERIFY(!alive);
        QCOMPARE(TagFrm, nullptr);
    }

    void insertion_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The node numbers are rows of kFixture: 0 the comment, 1 A, 2 B, 4 BR.
        QTest::newRow("pair around the selection") << 2 << "a |x| b" << "a <B>|x|</B> b";
        QTest::newRow("pair at the caret") << 2 << "a|b" << "a<B>|</B>b";
        QTest::newRow("single tag keeps the selection") << 4 << "a |x| b" << "a <BR>|x| b";
        QTest::newRow("comment") << 0 << "|x|" << "<!-- |x| -->";
        QTest::newRow("attributes before the second <") << 1 << "|x|" << "<A HREF=\"\">|x|</A>";
    }

    void insertion()
    {
        QFETCH(int, node);
        QFETCH(QString, before);
        QFETCH(QString, after);
        RefFile ref(kFixture);
        TMDIChild *c = Document(before);
        TTagFrm *w = Open();
        Choose(w, node);
        w->Button1->click();
        QCOMPARE(Marked(c), after);
        // A pair is two pieces of text, yet a single undo has to remove both.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
    }

    void splitRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::newRow("pair") << "<B></B>" << "<B>" << "</B>";
        QTest::newRow("single") << "<BR>" << "<BR>" << "";
        // The one space in the reference text is given to both halves, so joining them yields two
        // spaces and inserted text has one on either side.
        QTest::newRow("comment") << "<!-- -->" << "<!-- " << " -->";
        // A text that does not start with a tag goes whole into the second half, which is why an
        // entity lands after the caret.
        QTest::newRow("entity") << "&#160;" << "" << "&#160;";
        // The cut is at the second "<", whatever follows it: "<UL>" opens and "<LI></UL>" closes.
        QTest::newRow("three tags") << "<UL><LI></UL>" << "<UL>" << "<LI></UL>";
        QTest::newRow("text before a tag stays whole") << "&#160;<BR>" << "" << "&#160;<BR>";
    }

    void splitRules()
    {
        QFETCH(QString, text);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QString b;
        QString e;
        SplitTagText(text, b, e);
        QCOMPARE(b, begin);
        QCOMPARE(e, end);
    }

    void entityGoesInAfterTheCaret()
    {
        // A reference of its own, because this test needs an entity as node 0.
        RefFile ref("0&#160;\r\n Blank.\r\n1<B></B>\r\n Bold.\r\n");
        TMDIChild *c = Document(QStringLiteral("a|b"));
        TTagFrm *w = Open();
        Choose(w, 0);
        // visualItemRect() answers in viewport coordinates, so the mouse events below go to the
        // viewport and not to the tree widget itself.
        const QPoint at = w->TreeView1->visualItemRect(w->TreeView1->topLevelItem(0)).center();
        // The press and release before the double click give the tree the order of events a real
        // mouse would. The whole sequence may insert the entity only once.
        QTest::mousePress(w->TreeView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(w->TreeView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->TreeView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(w->TreeView1->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Marked(c), QStringLiteral("a|&#160;b"));
    }

    void letters_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<int>("chosen");
        // -1 stands for no selection. The B tags are nodes 2, 3 and 4, so the search gives 2; the
        // next rows step from 2 to 3 and 4, then back to 2.
        QTest::newRow("first tag of a letter") << -1 << QChar(u'B') << 2;
        QTest::newRow("same letter steps") << 2 << QChar(u'B') << 3;
        QTest::newRow("and steps again") << 3 << QChar(u'B') << 4;
        QTest::newRow("after the last of the letter it wraps") << 4 << QChar(u'B') << 2;
        // No tag starts with C, so the search settles on the first one beyond it, DIV at 5. For Z
        // nothing lies beyond, and the last node, 6, is taken.
        QTest::newRow("no tag of that letter: the next one") << 0 << QChar(u'C') << 5;
        QTest::newRow("after all: the last tag") << 1 << QChar(u'Z') << 6;
        // Stepping applies only when the selected tag already has the letter: from BASE at 3, A
        // goes to its first tag, 1, though that lies further up.
        QTest::newRow("another letter starts over") << 3 << QChar(u'A') << 1;
    }

    void letters()
    {
        QFETCH(int, selected);
        QFETCH(QChar, letter);
        QFETCH(int, chosen);
        // The search is checked first on bare nodes, then through the window on the same bytes, so
        // a failure tells which of the two is wrong.
        const QList<TTagRefNode> nodes = ReadTagNodes(SplitRefLines(kFixture));
        QCOMPARE(LetterTarget(nodes, selected, letter), chosen);
        // The window's buttons and typed letters do the same.
        RefFile ref(kFixture);
        Document(QStringLiteral("|"));
        TTagFrm *w = Open();
        if (selected >= 0)
            Choose(w, selected);
        else
            w->TreeView1->setCurrentItem(nullptr);
        // The letter's distance from A is the button's index; C gives 2.
        w->ExplorerButtons[size_t(letter.unicode() - u'A')]->Click();
        QCOMPARE(w->TreeView1->indexOfTopLevelItem(w->TreeView1->currentItem()), chosen);
        QCOMPARE(w->RichEdit1->toPlainText(), TagDescription(w->RefLines, w->Nodes.at(chosen).Text));
        // The click has moved the selection, so the starting point is set again before the same
        // letter is typed.
        if (selected >= 0)
            Choose(w, selected);
        else
            w->TreeView1->setCurrentItem(nullptr);
        // Sent in lower case, so typed letters must match without regard to case. The item texts
        // begin with "<", so the tree's built-in keyboard search would not find them by letter.
        QTest::keyClick(w->TreeView1, char(letter.toLower().unicode()));
        QCOMPARE(w->TreeView1->indexOfTopLevelItem(w->TreeView1->currentItem()), chosen);
    }

    // Each block closes the window with TagsClick() before its RefFile ends. Were it left open,
    // the next Open() would close it instead of reading the new file.
    void brokenFiles()
    {
        Document(QStringLiteral("|"));
        {
            // Missing: a clear message and an empty tree.
            RefFile ref("");
            // Deleted only after the RefFile has saved the original, so it comes back at the end
            // of the block.
            ref.Remove();
            DialogScript script;
            // Queued before Open(), since the message comes up while the window is opening.
            script.answer(IDOK);
            TTagFrm *w = Open();
            QVERIFY(w);
            QCOMPARE(script.asked().size(), 1);
            QVERIFY(script.messages().at(0).contains(QLatin1String("htmltags.ref")));
            QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONSTOP));
            QCOMPARE(w->TreeView1->topLevelItemCount(), 0);
            QCOMPARE(w->StatusBar1->currentMessage(), QStringLiteral("0") + LoadStr(7726));
            // With no nodes, neither the letter A nor the insert button may fail or change the
            // empty document.
            w->ExplorerButtons[0]->Click();
            w->Button1->click();
            QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), QString());
            f->TagsClick(nullptr);
        }
        {
            // One line only: no tree.
            RefFile ref("1<B></B>");
            TTagFrm *w = Open();
            QCOMPARE(w->TreeView1->topLevelItemCount(), 0);
            f->TagsClick(nullptr);
        }
        {
            // Out of step: a description missing, a blank line, CR-only
            // ends, a line not UTF-8. The search reads the nodes' own
            // lines.
            RefFile ref("1<A></A>\r\r1<B></B>\r Bold.\r\r2<C\xE9>\r Caf\xE9.\r1<D></D>\r");
            TTagFrm *w = Open();
            // The doubled CR leaves a blank line where a description would be, and reading goes on
            // at the next tag line. The lone byte E9 is not valid UTF-8 and has to come out as an
            // accented e. The last tag counts although the file ends without its description.
            QCOMPARE(Texts(w->Nodes), (QStringList{"<A></A>", "<B></B>", QString::fromUtf8("<C\xC3\xA9>"), "<D></D>"}));
            w->ExplorerButtons[3]->Click();
            QCOMPARE(w->TreeView1->currentItem()->text(0), QStringLiteral("<D></D>"));
            w->ExplorerButtons[2]->Click();
            QCOMPARE(w->TreeView1->currentItem()->text(0), QString::fromUtf8("<C\xC3\xA9>"));
            QCOMPARE(w->RichEdit1->toPlainText(), QString::fromUtf8("Caf\xC3\xA9."));
            // A has no description of its own; the box must be empty and not show Bold, the next
            // one in the file.
            Choose(w, 0);
            QCOMPARE(w->RichEdit1->toPlainText(), QString());
            f->TagsClick(nullptr);
        }
        {
            // A very long line.
            RefFile ref("1<" + QByteArray(100000, 'X') + ">\r\n " + QByteArray(100000, 'y') + "\r\n");
            TTagFrm *w = Open();
            QCOMPARE(w->TreeView1->topLevelItemCount(), 1);
            // Button 23 is X, the first letter of the long tag.
            w->ExplorerButtons[23]->Click();
            QCOMPARE(w->TreeView1->indexOfTopLevelItem(w->TreeView1->currentItem()), 0);
            // The description line is a space and 100000 letters; the leading space is dropped and
            // nothing is cut off.
            QCOMPARE(w->RichEdit1->toPlainText().size(), 99999 + 1);
            f->TagsClick(nullptr);
        }
    }

    void opensWithTheKeysInTheTree()
    {
        // F8 typed in the editor: the reference comes up with its tree taking
        // the keys, so a letter typed next chooses a tag and the document
        // stays as it was.
        RefFile ref(kFixture);
        TMDIChild *c = Document(QStringLiteral("a|b"));
        // The focus may sit on a widget inside the memo, so descendants count as well.
        const auto editorHasTheKeys = [c] {
            const QWidget *w = QApplication::focusWidget();
            return w && (w == c->Memo1 || c->Memo1->isAncestorOf(w));
        };
        f->activateWindow();
        c->Memo1->setFocus();
        // Activation is granted by the window system some time later, hence the QTRY form, which
        // keeps handling events until the condition holds.
        QTRY_VERIFY(f->isActiveWindow() && editorHasTheKeys());
        // A null widget sends the key to whatever has the focus, so the test follows the path of a
        // real key press instead of naming its receiver.
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_F8);
        QVERIFY(TagFrm && TagFrm->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(TagFrm));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(TagFrm->TreeView1));
        // A window manager may leave the focus with the editor as a tool
        // window comes up (openbox does): what the showing runs still hands
        // the keys to the tree.
        f->activateWindow();
        c->Memo1->setFocus();
        QTRY_VERIFY(f->isActiveWindow() && editorHasTheKeys());
        // Called directly to run the showing code again while the editor holds the keys.
        TagFrm->FormShow(TagFrm);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(TagFrm));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(TagFrm->TreeView1));
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_B);
        QCOMPARE(TagFrm->TreeView1->indexOfTopLevelItem(TagFrm->TreeView1->currentItem()), 2);
        QCOMPARE(TagFrm->RichEdit1->toPlainText(), QStringLiteral("Bold."));
        QCOMPARE(Marked(c), QStringLiteral("a|b"));
        // Unchanged text alone would not rule out a letter typed and taken back; the flag shows
        // the editor never changed.
        QVERIFY(!c->Memo1->Modified());
    }

    void theProgramsReference()
    {
        // The shipped file: tag lines and descriptions alternate, the tags
        // are sorted, and every letter finds a tag.
        QFile file(QStringLiteral(TAVRION_TEST_SOURCE_DIR "/../resources/ref/htmltags.ref"));
        // Read straight from the source tree, so the copy and the fixtures used elsewhere play no
        // part.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = SplitRefLines(file.readAll());
        const QList<TTagRefNode> nodes = ReadTagNodes(lines);
        QCOMPARE(nodes.size() * 2, lines.size());
        for (int i = 0; i < nodes.size(); ++i) {
            QCOMPARE(nodes.at(i).Line, 2 * i);
            // -2 is what an unknown code gives, so this allows only codes that the window knows.
            QVERIFY(nodes.at(i).Image >= -1);
            // A description is marked by its leading space and needs at least one character after
            // it.
            QVERIFY2(lines.at(2 * i + 1).startsWith(u' ') && lines.at(2 * i + 1).size() > 1, qPrintable(nodes.at(i).Text));
            // Strictly rising, so a tag listed twice fails too. The comparison goes by character
            // code, not by the rules of a language.
            if (i > 0)
                QVERIFY2(nodes.at(i - 1).Text < nodes.at(i).Text, qPrintable(nodes.at(i).Text));
        }
        for (char16_t c = u'A'; c <= u'Z'; ++c) {
            const int i = LetterTarget(nodes, -1, QChar(c));
            QVERIFY(i >= 0);
            // The character after "<" is the tag's letter. Where the target has the wanted letter,
            // the node before it must not, which makes it the first of its group. A letter without
            // tags of its own lands on another letter and passes.
            if (nodes.at(i).Text.at(1) == QChar(c))
                QVERIFY(i == 0 || nodes.at(i - 1).Text.at(1) != QChar(c));
        }
    }
};

TAVRION_TEST_MAIN(TestTag)
#include "tst_tag.moc"
