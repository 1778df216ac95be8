// The JavaScript reference window: the member lists of the shipped files,
// the dotted names it inserts, its command and missing files.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "scripting/script.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace platform;
using namespace testsupport;

namespace {

// Descends one level per name in Path: while item is null the search runs over the top-level
// items, afterwards over item's children. The first entry whose column 0 equals the name wins, and
// case counts. A name not found at its level ends the walk with null; an empty Path gives null
// too.
QTreeWidgetItem *Node(QTreeWidget *Tree, const QStringList &Path)
{
    QTreeWidgetItem *item = nullptr;
    for (const QString &name : Path) {
        QTreeWidgetItem *found = nullptr;
        const int n = item ? item->childCount() : Tree->topLevelItemCount();
        for (int i = 0; i < n && !found; ++i) {
            QTreeWidgetItem *c = item ? item->child(i) : Tree->topLevelItem(i);
            if (c->text(0) == name)
                found = c;
        }
        if (!found)
            return nullptr;
        item = found;
    }
    return item;
}

// Gives the index of the first item with exactly this text, or -1. Callers test for >= 0, because
// row 0 is a valid hit.
int Row(QListWidget *List, const QString &Text)
{
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->text() == Text)
            return i;
    return -1;
}

} // namespace

// Qt Test runs a slot once for every row of the _data slot that shares its name. shippedFiles and
// missingFilesAreToldOnce build a TScriptFrm of their own; the insertion and command tests go
// through the main window f and the global ScriptFrm.
class TestScript : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void members_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QStringList>("members");
        // An object name starts in the first column and its members follow with a leading blank,
        // up to the next unindented line. Just one blank is taken off, so a member line with two
        // keeps the second.
        const QString f = QStringLiteral("document\r\n write\r\n  two blanks\r\nform\r\n submit\r\n");
        QTest::newRow("first object") << f << "document" << QStringList{"write", " two blanks"};
        QTest::newRow("last object") << f << "form" << QStringList{"submit"};
        QTest::newRow("no entry") << f << "window" << QStringList{};
        QTest::newRow("case counts") << f << "Document" << QStringList{};
        // This text equals a whole line of the file, yet it must find nothing, since the leading
        // blank marks a member.
        QTest::newRow("a member line is no object") << f << " write" << QStringList{};
        QTest::newRow("no last line end") << "a\n b" << "a" << QStringList{"b"};
    }

    void members()
    {
        QFETCH(QString, file);
        QFETCH(QString, object);
        QFETCH(QStringList, members);
        QCOMPARE(ReferenceMembers(file, object), members);
    }

    void shippedFiles_data()
    {
        QTest::addColumn<int>("version");
        // The number is an index into CmboJavaScript, so these rows follow the order of its
        // entries.
        QTest::newRow("1.0") << 0;
        QTest::newRow("1.1") << 1;
        QTest::newRow("1.2") << 2;
    }

    void shippedFiles()
    {
        QFETCH(int, version);
        // Every version lists document with write, and form under document
        // with submit and onSubmit.
        TScriptFrm w;
        // Chosen before show() and compared after it, so showing the window must not put the
        // choice back.
        w.CmboJavaScript->setCurrentIndex(version);
        w.show();
        QCOMPARE(w.CmboJavaScript->currentIndex(), version);
        QTreeWidgetItem *doc = Node(w.TreeView1, {QStringLiteral("document")});
        QVERIFY(doc);
        w.TreeView1->setCurrentItem(doc);
        QVERIFY(Row(w.ListBox1, QStringLiteral("write")) >= 0);
        // Panel 0 reads count, blank, string 787 while methods are listed. After the click on
        // Events, string 788 takes its place.
        QCOMPARE(w.StatusBar1->PanelText(0), QString::number(w.ListBox1->count()) + u' ' + LoadStr(787));
        QTreeWidgetItem *form = Node(w.TreeView1, {QStringLiteral("document"), QStringLiteral("form")});
        QVERIFY(form);
        w.TreeView1->setCurrentItem(form);
        QVERIFY(Row(w.ListBox1, QStringLiteral("submit")) >= 0);
        // The click must refill the list for the node that is already current, as no new selection
        // follows.
        w.Events->click();
        QVERIFY(Row(w.ListBox1, QStringLiteral("onSubmit")) >= 0);
        QVERIFY(w.Events->font().underline());
        QVERIFY(!w.Methods->font().underline());
        QCOMPARE(w.StatusBar1->PanelText(0), QString::number(w.ListBox1->count()) + u' ' + LoadStr(788));
        QTreeWidgetItem *math = Node(w.TreeView1, {QStringLiteral("Math")});
        QVERIFY(math);
        // The events view stays on when the node changes. Math has none, so the list is empty and
        // the panel shows a zero count.
        w.TreeView1->setCurrentItem(math);
        QCOMPARE(w.ListBox1->count(), 0);
        QCOMPARE(w.StatusBar1->PanelText(0), QStringLiteral("0 ") + LoadStr(788));
    }

    void insert_data()
    {
        QTest::addColumn<QStringList>("node");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("result");
        // One bar marks the caret and a pair of bars the selection, in the document as in the
        // expected result.
        QTest::newRow("member") << QStringList{"document"} << "write" << "a|b" << "adocument.write|b";
        QTest::newRow("no member") << QStringList{"document"} << "" << "a|b" << "adocument|b";
        QTest::newRow("nested") << QStringList{"document", "form"} << "submit" << "|" << "document.form.submit|";
        QTest::newRow("a selected word stays selected")
            << QStringList{"document"} << "write" << "x |word| y" << "x document.write|word| y";
    }

    void insert()
    {
        QFETCH(QStringList, node);
        QFETCH(QString, member);
        QFETCH(QString, document);
        QFETCH(QString, result);
        TMDIChild *c = Document(document);
        f->ScriptbrefClick(nullptr);
        QVERIFY(ScriptFrm);
        // The node comes first: making it current fills ListBox1, where Row then looks for the
        // member. Without a member, just the node's path goes in, here "document".
        ScriptFrm->TreeView1->setCurrentItem(Node(ScriptFrm->TreeView1, node));
        if (!member.isEmpty())
            ScriptFrm->ListBox1->setCurrentRow(Row(ScriptFrm->ListBox1, member));
        ScriptFrm->Button1->click();
        QCOMPARE(Marked(c), result);
        // One step.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(document));
    }

    void insertWithoutNodeDoesNothing()
    {
        TMDIChild *c = Document(QStringLiteral("a|b"));
        f->ScriptbrefClick(nullptr);
        ScriptFrm->TreeView1->setCurrentItem(nullptr);
        ScriptFrm->Button1->click();
        QCOMPARE(Marked(c), QStringLiteral("a|b"));
        // Equal text would not reveal a step that changed nothing, so the undo state is checked as
        // well.
        QVERIFY(!f->CanUndo());
    }

    void commandTogglesAndLastDocumentFrees()
    {
        QAction *item = f->Item(QStringLiteral("ScriptBref"));
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F9));
        Document(QStringLiteral("|"));
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(ScriptFrm);
        QVERIFY(ScriptFrm->isVisible());
        QCOMPARE(ScriptFrm->objectName(), QStringLiteral("ScriptFrm"));
        QVERIFY(ScriptFrm->windowFlags() & Qt::WindowStaysOnTopHint);
        // The command is a toggle: triggered on an open window, it closes it and ScriptFrm is null
        // as soon as trigger() returns.
        item->trigger();
        QVERIFY(!ScriptFrm);
        item->trigger();
        QVERIFY(ScriptFrm);
        // The outside browser's start closes it.
        f->CloseToolWindows();
        // Polled, because this way of closing may need the event loop to run before ScriptFrm
        // becomes null. The checks after trigger() and UpdateCommandStates() do not wait.
        QTRY_VERIFY(!ScriptFrm);
        item->trigger();
        QVERIFY(ScriptFrm);
        CloseDocuments(f);
        f->UpdateCommandStates();
        QVERIFY(!ScriptFrm);
    }

    void missingFilesAreToldOnce()
    {
        f->ProgramFolder = NewFolder(QStringLiteral("noref")) + u'/';
        // Stands before the window is built, so that a message raised while it is built or shown
        // already finds its answer.
        DialogScript script;
        script.answer(IDOK);
        TScriptFrm w;
        w.show();
        QCOMPARE(w.TreeView1->topLevelItemCount(), 0);
        QCOMPARE(w.ListBox1->count(), 0);
        w.RadioButton1Click(nullptr);
        // RadioButton1Click goes through the window once more after show(), and still there is one
        // message in total.
        QCOMPARE(script.messages().size(), 1);
        QVERIFY(script.messages().at(0).contains(QLatin1String("obj10e.ref")));
    }
};

TAVRION_TEST_MAIN(TestScript)
#include "tst_script.moc"
