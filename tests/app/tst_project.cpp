// The project commands on real files: what a project file loads and what a
// save writes, the questions asked before a project goes, the documents of
// the project (and only those) saved, closed, opened, replaced in and
// converted.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "files/Gestion.h"
#include "files/ProjectFile.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using namespace platform;
using files::TProjectFile;

// Drives the main form's project commands on real files and compares three views of the outcome:
// the form's own project fields, the manager window's list and the bytes on disk. Most tests write
// pages with File(), load a project through OpenProject() or make a new one, then open pages with
// Open(). Answers are queued in a DialogScript before the command that asks for them, as the
// command puts its questions while it runs; the script is then read back for what was asked. The
// tests share the form f, the global GestionFrm and the folder m_dir, which init() sets and
// cleanup() expects to find without a manager.
class TestProject : public testsupport::MainWindowTest
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so a row does not
    // inherit the form's project from the row before.
    void init();
    void cleanup();
    void loading_data();
    void loading();
    void unreadableFileLeavesTheProject();
    void randomEditsAgainstAList();
    void querySave_data();
    void querySave();
    void saveAsProposesAndAsks();
    void failedWriteKeepsTheProjectModified();
    void saveWritesModifiedDocumentsAndTheMainFile();
    void closeAsksThenClosesEachDocument();
    void recentProjectOpensItsPath();
    void openAll();
    void addAndRemoveTheActiveDocument();
    void replaceAndConvertInTheProjectOnly();
    void managerShownHiddenAndStoredAtShutDown();
    void openingIsNoChange_data();
    void openingIsNoChange();
    void projectMadeHereAsksNothingOnceSaved();
    void managerFirstShowsByTheMainWindow_data();
    void managerFirstShowsByTheMainWindow();
    void duplicatesAndGarbageToldOnce();

private:
    // A file of the fixture folder (created with Bytes), its full path.
    QString File(const QString &Name, const QByteArray &Bytes = "<p>x</p>");
    // A project file listing Paths with main file Index, its full path.
    QString ProjectOf(const QString &Name, const QStringList &Paths, int Index);
    // A new, named, unmodified project listing Paths (main file Index).
    void OpenProject(const QStringList &Paths, int Index = -1);
    // Null when the document could not be opened, so callers test the result before they use it.
    TMDIChild *Open(const QString &Path);
    QString m_dir;
};

void TestProject::init()
{
    testsupport::MainWindowTest::init();
    // Tests build expected paths from m_dir by joining strings, so it has to be set before the
    // first File() or ProjectOf().
    m_dir = testsupport::NewFolder(QStringLiteral("project"));
}

void TestProject::cleanup()
{
    // The manager goes with its window; nothing else may hold it.
    testsupport::MainWindowTest::cleanup();
    // The pointer is global: a manager left here would be taken by the next test for its own. The
    // check has a meaning only after the base has taken its window down.
    QCOMPARE(GestionFrm, nullptr);
}

// Writes a file and returns the path in the very spelling that the tests later compare with the
// manager's list. Name may hold a subfolder, which is created. An existing file is replaced, which
// some tests use to bring back a page they removed.
QString TestProject::File(const QString &Name, const QByteArray &Bytes)
{
    const QString path = m_dir + u'/' + Name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY cannot be used in a function that returns a value, so a failed open shows as an
    // empty path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(Bytes);
    // The QFile closes as the function ends, so the bytes are on the disk before the caller hands
    // the path to a command.
    return path;
}

// Uses the application's own writer, so tests built on it would not notice a format that changed
// in writer and reader alike; loading() has literal bytes for that.
QString TestProject::ProjectOf(const QString &Name, const QStringList &Paths, int Index)
{
    return File(Name, TProjectFile::Write(Paths, Index));
}

// The name is the same at each call: a second call in one test overwrites site.proj and loads it
// over the project already open.
void TestProject::OpenProject(const QStringList &Paths, int Index)
{
    f->LoadProject(ProjectOf(QStringLiteral("site.proj"), Paths, Index));
}

TMDIChild *TestProject::Open(const QString &Path)
{
    // Relies on a successful OpenDocument() leaving the document in front, whether it was newly
    // opened or was open before.
    return f->OpenDocument(Path) ? f->ActiveMDIChild() : nullptr;
}

// ----- Loading -------------------------------------------------------------------------------

void TestProject::loading_data()
{
    QTest::addColumn<QByteArray>("bytes");         // "@" stands for the fixture folder
    QTest::addColumn<QStringList>("names");       // the files loaded, in order
    // Counted from 0 in the loaded list; -1 means that no file is marked.
    QTest::addColumn<int>("main");
    QTest::addColumn<QList<int>>("messages");     // strings shown, in order
    // One path a line and the main file's index as the last line. Index 1 counts from 0, so it
    // marks b.htm.
    QTest::newRow("three, second main") << QByteArray("@/a.htm\r\n@/b.htm\r\n@/c.css\r\n1")
                                        << QStringList{"a.htm", "b.htm", "c.css"} << 1 << QList<int>{};
    QTest::newRow("index followed by CR LF") << QByteArray("@/a.htm\r\n@/b.htm\r\n0\r\n")
                                             << QStringList{"a.htm", "b.htm"} << 0 << QList<int>{};
    QTest::newRow("empty file") << QByteArray() << QStringList() << -1 << QList<int>{};
    // Index 2 meant c.css, which stands at 1 once gone.htm is skipped. The mark is dropped rather
    // than moved, so -1 is expected and not 1.
    QTest::newRow("missing second, index on third")
        << QByteArray("@/a.htm\r\n@/gone.htm\r\n@/c.css\r\n2") << QStringList{"a.htm", "c.css"} << -1 << QList<int>{86};
    // The last line is no number, so it is read as one more path: b.htm stays in the list and
    // nothing is marked.
    QTest::newRow("no number at the end") << QByteArray("@/a.htm\r\n@/b.htm")
                                          << QStringList{"a.htm", "b.htm"} << -1 << QList<int>{};
    // Two files allow 0 and 1; 2 is one past the end and the mark is dropped without a message.
    QTest::newRow("index outside the list") << QByteArray("@/a.htm\r\n@/b.htm\r\n2")
                                            << QStringList{"a.htm", "b.htm"} << -1 << QList<int>{};
    QTest::newRow("index below -1") << QByteArray("@/a.htm\r\n-5") << QStringList{"a.htm"} << -1 << QList<int>{};
    // Two lines are refused for the same reason, yet the message comes once. Index 0 pointed at
    // the first refused line, so a.htm does not inherit the mark.
    QTest::newRow("other system's paths, message once")
        << QByteArray("C:\\site\\a.htm\r\n@/a.htm\r\nD:\\b.htm\r\n0") << QStringList{"a.htm"} << -1 << QList<int>{86};
    // The empty line is passed over in silence; the single message belongs to the junk line.
    QTest::newRow("empty lines and junk") << QByteArray("\r\n@/a.htm\r\n\x01\xff\r\n0")
                                          << QStringList{"a.htm"} << -1 << QList<int>{86};
    // loading() does create a.htm beside the project file, so this shows that a bare name is
    // refused and not looked up in the project's folder.
    QTest::newRow("relative path") << QByteArray("a.htm\r\n@/b.htm\r\n0") << QStringList{"b.htm"} << -1 << QList<int>{86};
    // A refused line shifts the ones after it: the mark would land on the
    // wrong file.
    QTest::newRow("duplicate refused, no main file") << QByteArray("@/a.htm\r\n@/a.htm\r\n@/b.htm\r\n2")
                                                     << QStringList{"a.htm", "b.htm"} << -1 << QList<int>{54};
    // a.htm stands before both refused lines and index 0 would still fit it, yet the mark goes: a
    // refusal after the marked line clears it too.
    QTest::newRow("other types refused, told once")
        << QByteArray("@/a.htm\r\n@/w.doc\r\n@/p.gif\r\n0") << QStringList{"a.htm"} << -1 << QList<int>{53};
    QTest::newRow("capital extension accepted") << QByteArray("@/T.TXT\r\n0") << QStringList{"T.TXT"} << 0 << QList<int>{};
    // Needs a file system that tells case apart; otherwise the two names would be one file on the
    // disk.
    QTest::newRow("names differing by case are two files")
        << QByteArray("@/a.htm\r\n@/A.htm\r\n1") << QStringList{"a.htm", "A.htm"} << 1 << QList<int>{};
    // The folder checked in loading() is m_dir itself, so the path has to be stored without its
    // "sub/.." part.
    QTest::newRow("cleaned path") << QByteArray("@/sub/../a.htm\r\n0") << QStringList{"a.htm"} << 0 << QList<int>{};
}

void TestProject::loading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(int, main);
    QFETCH(QList<int>, messages);
    // w.doc and p.gif exist on the disk, so their refusal is for the type and not for a missing
    // file. gone.htm is left out on purpose of the rows that name it.
    for (const char *name : {"a.htm", "b.htm", "c.css", "A.htm", "w.doc", "p.gif", "T.TXT"})
        File(QLatin1String(name));
    // The path with "sub/.." in it can be followed only if the folder is there.
    QDir().mkpath(m_dir + QStringLiteral("/sub"));
    const QString project = File(QStringLiteral("load.proj"), bytes.replace('@', m_dir.toUtf8()));
    DialogScript script;
    // One answer for each expected message; the number asked is compared with the same list below,
    // so a message too many or too few fails the row.
    for (int i = 0; i < messages.size(); ++i)
        script.answer(IDOK);
    f->LoadProject(project);
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(script.asked().size(), messages.size());
    // Only the end is compared, because some messages begin with a name in brackets, such as
    // "[a.htm]".
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(script.asked().at(i).text.endsWith(LoadStr(messages.at(i))), qPrintable(script.asked().at(i).text));
    QVERIFY(GestionFrm);
    QStringList loaded;
    for (int i = 0; i < GestionFrm->Count(); ++i) {
        loaded << GestionFrm->ItemName(i);
        QCOMPARE(GestionFrm->ItemFolder(i), m_dir + u'/');
        // File() writes "<p>x</p>" by default: 3 + 1 + 4 = 8 bytes.
        QCOMPARE(GestionFrm->ItemSizeText(i), QStringLiteral("8"));
        QVERIFY(!GestionFrm->ItemDate(i).isEmpty());
    }
    QCOMPARE(loaded, names);
    QCOMPARE(f->ProjectMainFileIndex, main);
    // The index is kept by the form and reported by the manager too; the two must agree after a
    // load.
    QCOMPARE(GestionFrm->MainFileIndex(), main);
    QVERIFY(f->ProjectOpen);
    // Skipped lines and a dropped mark do not make the project modified, although a save would now
    // write other bytes than those loaded.
    QVERIFY(!f->ProjectModified);
    QCOMPARE(f->ProjectFileName, project);
    QCOMPARE(f->LastFolder, m_dir);
    QVERIFY(GestionFrm->isVisible());
    QCOMPARE(GestionFrm->StatusText(), project + QStringLiteral(", ") + QString::number(names.size()) + LoadStr(499));
    QVERIFY(f->Item(QStringLiteral("P1"))->text().endsWith(project));
}

void TestProject::unreadableFileLeavesTheProject()
{
    const QString a = File(QStringLiteral("a.htm"));
    OpenProject({a}, 0);
    const QString name = f->ProjectFileName;
    DialogScript script;
    script.answer(IDOK);
    // Two ways to fail: a path where nothing stands, and a folder, which exists but cannot be read
    // as a file.
    for (const QString &bad : {m_dir + QStringLiteral("/none.proj"), m_dir})
        f->LoadProject(bad);
    QCOMPARE(script.messages().size(), 2);
    QCOMPARE(script.messages().first(), u'[' + m_dir + QStringLiteral("/none.proj]") + LoadStr(11));
    // The name, the list and the mark all survive, so a load must find out that it cannot read
    // before it clears what is open.
    QCOMPARE(f->ProjectFileName, name);
    QCOMPARE(GestionFrm->ItemPaths(), QStringList{a});
    QCOMPARE(f->ProjectMainFileIndex, 0);
}

// Random adds, removals, marks, sorts, saves and loads, each checked against
// a plain list: the bytes written are always the list's, and the index
// follows the marked file through a sort.
void TestProject::randomEditsAgainstAList()
{
    QStringList pool;
    // Names run Q0, p1, Q2 and so on: with case ignored the p names come first, with case they
    // would come last. Sizes are 100, 285, 137 and so on; 5 and 9 share no factor, so the nine
    // values differ. Without ties the list and the manager can reach only one sorted order.
    for (int i = 0; i < 9; ++i) // unique names and sizes, sorts ignoring case
        pool << File(QStringLiteral("%1%2.htm").arg(QChar(i % 2 ? u'p' : u'Q')).arg(i), QByteArray(100 + 37 * ((i * 5) % 9), 'x'));
    const QString project = m_dir + QStringLiteral("/model.proj");
    f->NouveauProjet1Click(nullptr);
    {
        // The project gets its name here, so the saves inside the loop need no file dialog.
        DialogScript script;
        script.files({project});
        f->SauvegarderProjet1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
    }
    QCOMPARE(f->ProjectFileName, project);
    QStringList list;
    // The marked file is held by its path and not by its index, so removals and sorts need no
    // correction in the model. The expected index is looked up when it is compared.
    QString mark;
    // A fixed seed gives the same steps at each run, so a failing step can be met again.
    QRandomGenerator random(2025);
    for (int step = 0; step < 400; ++step) {
        DialogScript script;
        const int op = random.bounded(6);
        // An empty list forces an addition, so the branches below can pick an entry without a
        // check of their own.
        if (op == 0 || list.isEmpty()) {
            const QString path = pool.at(random.bounded(int(pool.size())));
            const bool duplicate = list.contains(path);
            if (duplicate)
                script.answer(IDOK);
            // A negative result means refused; the answer to the duplicate's message had to be
            // queued before this call.
            const int added = GestionFrm->AddFile(files::ProjectNameOf(path), files::ProjectFolderOf(path),
                                                  f->GetFileSize(path), ProjectFileDateText(path));
            QCOMPARE(added < 0, duplicate);
            if (!duplicate)
                list << path;
            else
                QVERIFY(script.messages().value(0).endsWith(LoadStr(54)));
        } else if (op == 1) {
            const int i = random.bounded(int(list.size()));
            GestionFrm->RemoveFile(i);
            // Removing the marked file clears the mark. Removing one before it moves the index
            // only: with the mark at 2, taking out entry 0 leaves it at 1.
            if (list.takeAt(i) == mark)
                mark.clear();
        } else if (op == 2) {
            const int i = random.bounded(int(list.size()));
            // The selection is emptied first so that the button acts on entry i alone.
            GestionFrm->ClearSelection();
            GestionFrm->SetSelected(i, true);
            GestionFrm->BitBtn3Click(nullptr);
            // The button is a toggle: on the marked file it takes the mark away, on another it
            // moves the mark there.
            mark = mark == list.at(i) ? QString() : list.at(i);
            QVERIFY(f->ProjectModified);
        } else if (op == 3) {
            // Column 0 sorts by name with case ignored, column 3 by size as a number.
            const int column = random.bounded(2) ? 0 : 3;
            GestionFrm->SortByColumn(column);
            std::sort(list.begin(), list.end(), [column](const QString &a, const QString &b) {
                if (column == 3)
                    return QFileInfo(a).size() < QFileInfo(b).size();
                return files::ProjectNameOf(a).compare(files::ProjectNameOf(b), Qt::CaseInsensitive) < 0;
            });
        } else {
            f->SauvegarderProjet1Click(nullptr);
            QVERIFY(!f->ProjectModified);
            // An empty mark is not in the list, so indexOf() gives -1, the value that stands for
            // no main file.
            QCOMPARE(testsupport::ReadFile(project), TProjectFile::Write(list, int(list.indexOf(mark))));
            if (op == 5) {
                // Operation 4 saves only, 5 also loads the file again; the comparisons after the
                // branches then check the loaded list against the model.
                f->LoadProject(project);
                QVERIFY(!f->ProjectModified);
            }
        }
        QCOMPARE(script.unexpected(), 0);
        // Run after each step, whatever it did, so a mistake shows at the step that made it and
        // not at the next save.
        QCOMPARE(GestionFrm->ItemPaths(), list);
        QCOMPARE(f->ProjectMainFileIndex, int(list.indexOf(mark)));
        QCOMPARE(f->ProjectMainFile(), mark);
    }
}

// ----- Questions and saving -------------------------------------------------------------------

void TestProject::querySave_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("nameGiven"); // the save dialog of an unnamed project
    // True means that the caller may go on, not that something was saved: "No" gives true with the
    // file left as it was.
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("saved");
    QTest::newRow("named, yes") << true << int(IDYES) << false << true << true;
    QTest::newRow("named, no") << true << int(IDNO) << false << true << false;
    QTest::newRow("named, cancel") << true << int(IDCANCEL) << false << false << false;
    QTest::newRow("unnamed, yes, named") << false << int(IDYES) << true << true << true;
    // Giving up in the file dialog counts as a cancel, so the caller stops and the new project is
    // not lost.
    QTest::newRow("unnamed, yes, dialog cancelled") << false << int(IDYES) << false << false << false;
    QTest::newRow("unnamed, no") << false << int(IDNO) << false << true << false;
}

void TestProject::querySave()
{
    QFETCH(bool, named);
    QFETCH(int, answer);
    QFETCH(bool, nameGiven);
    QFETCH(bool, result);
    QFETCH(bool, saved);
    const QString a = File(QStringLiteral("a.htm"));
    const QString target = m_dir + QStringLiteral("/chosen.proj");
    // Both branches start from an empty list; the file added next is what makes the named project
    // modified.
    if (named)
        OpenProject({});
    else
        f->NouveauProjet1Click(nullptr);
    GestionFrm->AddFile(QStringLiteral("a.htm"), m_dir + u'/', 8, ProjectFileDateText(a));
    QVERIFY(f->ProjectModified);
    DialogScript script;
    script.answer(answer);
    // The file dialog is scripted for one case only: an unnamed project answered with Yes.
    if (!named && answer == IDYES) {
        if (nameGiven)
            script.files({target});
        else
            script.cancel();
    }
    QCOMPARE(f->QuerySaveProject(nullptr), result);
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(script.messages().first(),
             LoadStr(7) + (named ? QStringLiteral("[site.proj]?") : QStringLiteral("[sans nom]?")));
    // "No" does not clear the modified state, even though the answer lets the caller go on.
    QCOMPARE(f->ProjectModified, !saved);
    const QString file = named ? m_dir + QStringLiteral("/site.proj") : target;
    // Without a save, site.proj still holds the empty list that OpenProject() wrote, so it differs
    // from the expected bytes.
    QCOMPARE(testsupport::ReadFile(file) == TProjectFile::Write({a}, -1), saved);
}

void TestProject::saveAsProposesAndAsks()
{
    const QString taken = File(QStringLiteral("taken.proj"), "old");
    f->NouveauProjet1Click(nullptr);
    {
        // Choosing an existing file asks; No keeps the project unnamed.
        DialogScript script;
        // The chosen file comes first and the answer second, in the order in which the save asks.
        script.files({taken}).answer(IDNO);
        f->SauvegarderProjet1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.asked().first().kind, DialogRequest::File);
        // The question names the file without its folder.
        QCOMPARE(script.messages(), QStringList{LoadStr(2) + QStringLiteral("[taken.proj]?")});
        QVERIFY(f->ProjectFileName.isEmpty());
        QVERIFY(f->ProjectModified);
        QCOMPARE(testsupport::ReadFile(taken), QByteArray("old"));
    }
    {
        DialogScript script;
        script.files({taken}).answer(IDYES);
        f->SauvegarderProjetcomme1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(f->ProjectFileName, taken);
        QVERIFY(!f->ProjectModified);
        // A project with no files and no main file is written as zero bytes, the same content that
        // the "empty file" row loads.
        QCOMPARE(testsupport::ReadFile(taken), QByteArray());
        QCOMPARE(GestionFrm->StatusText(), taken + QStringLiteral(", 0") + LoadStr(499));
    }
}

void TestProject::failedWriteKeepsTheProjectModified()
{
    const QString a = File(QStringLiteral("a.htm"), "<p>a</p>");
    OpenProject({a}, 0);
    TMDIChild *doc = Open(a);
    QVERIFY(doc);
    testsupport::Type(doc, QStringLiteral("changed"));
    // Typing in one of the project's documents marks the project too, which is why the question
    // below comes up at all.
    QVERIFY(f->ProjectModified);
    // A file stands where the project's folder should be.
    File(QStringLiteral("blocker"));
    f->ProjectFileName = m_dir + QStringLiteral("/blocker/site.proj");
    DialogScript script;
    // Yes to the question about saving, OK to the message that the write failed.
    script.answer(IDYES).answer(IDOK);
    // False after a failed write, so a caller about to close does not go on and lose the changes.
    QVERIFY(!f->QuerySaveProject(nullptr));
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(script.messages().size(), 2);
    QVERIFY(f->ProjectModified);
    // The page is untouched as well: the failure stops the save before the modified document is
    // written.
    QVERIFY(doc->Memo1->Modified());
    QCOMPARE(testsupport::ReadFile(a), QByteArray("<p>a</p>"));
}

void TestProject::saveWritesModifiedDocumentsAndTheMainFile()
{
    const QString a = File(QStringLiteral("a.htm"), "<p>a</p>");
    const QString b = File(QStringLiteral("b.htm"), "<p>b</p>");
    const QString c = File(QStringLiteral("c.htm"), "<p>c</p>");
    const QString outside = File(QStringLiteral("A.htm"), "<p>A</p>");
    OpenProject({a, b, c}, 1);
    TMDIChild *docA = Open(a);
    // Both are open and unmodified, b.htm being the main file and c.htm an ordinary one; that is
    // the only difference between them below.
    QVERIFY(Open(b) && Open(c));
    TMDIChild *docOutside = Open(outside);
    QVERIFY(docA && docOutside);
    f->SelectDocument(docA);
    testsupport::Type(docA, QStringLiteral("1"));
    f->SelectDocument(docOutside);
    testsupport::Type(docOutside, QStringLiteral("2"));
    QVERIFY(f->ProjectModified);
    // What is saved shows: b and c are gone from the disk meanwhile.
    QFile::remove(b);
    QFile::remove(c);
    DialogScript script;
    f->SauvegarderProjet1Click(nullptr);
    QCOMPARE(script.unexpected(), 0);
    QVERIFY(!f->ProjectModified);
    QVERIFY(!docA->Memo1->Modified());
    QVERIFY(testsupport::ReadFile(a).contains("1"));
    QVERIFY(QFile::exists(b)); // the main file, saved though unmodified
    // Open in the project but neither modified nor the main file, so the save does not write it
    // back.
    QVERIFY(!QFile::exists(c));
    QVERIFY(docOutside->Memo1->Modified()); // not the project's: a name differing by case
    QCOMPARE(testsupport::ReadFile(outside), QByteArray("<p>A</p>"));
    QCOMPARE(testsupport::ReadFile(m_dir + QStringLiteral("/site.proj")), TProjectFile::Write({a, b, c}, 1));
    QVERIFY(!f->Item(QStringLiteral("SpeedButton61"))->isEnabled());
}

void TestProject::closeAsksThenClosesEachDocument()
{
    const QString a = File(QStringLiteral("a.htm"));
    const QString b = File(QStringLiteral("b.htm"));
    const QString outside = File(QStringLiteral("B.htm"));
    OpenProject({a, b});
    TMDIChild *docA = Open(a);
    TMDIChild *docB = Open(b);
    QVERIFY(docA && docB && Open(outside));
    f->SelectDocument(docB);
    testsupport::Type(docB, QStringLiteral("1"));
    // Typing marked the project modified; cleared here, or the question about saving the project
    // would come up among those scripted.
    f->ProjectModified = false;
    const QString close = LoadStr(84) + QStringLiteral(" [site.proj]?");
    {
        // Cancel on a document's own question keeps it, and the project.
        DialogScript script;
        // Yes to closing the project's documents, then Cancel when b.htm asks whether to save its
        // change.
        script.answer(IDYES).answer(IDCANCEL);
        f->FermerProjet1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages().first(), close);
        // Three documents were open. a.htm had closed before b.htm asked, and the cancel does not
        // bring it back: b.htm and the outside one remain.
        QCOMPARE(f->MDIChildCount(), 2);
        QVERIFY(f->ProjectOpen && GestionFrm);
    }
    {
        // No keeps the documents open while the project goes.
        DialogScript script;
        script.answer(IDNO);
        f->FermerProjet1Click(nullptr);
        QCOMPARE(script.messages(), QStringList{close});
        // The same two as before: b.htm keeps its unsaved change without a question about it.
        QCOMPARE(f->MDIChildCount(), 2);
        QVERIFY(!f->ProjectOpen);
        QCOMPARE(GestionFrm, nullptr);
    }
    OpenProject({a, b});
    f->ProjectModified = false; // the modified document in front marks it
    {
        // Yes, then No to saving the modified one: both close, the outside
        // one stays.
        DialogScript script;
        script.answer(IDYES).answer(IDNO);
        f->FermerProjet1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages().size(), 2);
        QCOMPARE(f->MDIChildCount(), 1);
        // The caption is the full path, which tells B.htm from b.htm.
        QCOMPARE(f->ActiveMDIChild()->Caption(), outside);
        QVERIFY(!f->ProjectOpen);
        QVERIFY(!f->Item(QStringLiteral("FermerProjet1"))->isEnabled());
    }
}

void TestProject::recentProjectOpensItsPath()
{
    const QString a = File(QStringLiteral("a.htm"));
    const QString one = ProjectOf(QStringLiteral("one.proj"), {a}, 0);
    const QString two = ProjectOf(QStringLiteral("two.proj"), {}, -1);
    f->LoadProject(one);
    f->LoadProject(two);
    QAction *p2 = f->Item(QStringLiteral("P2"));
    // The latest project takes the first place and moves the one before it to the second.
    QCOMPARE(p2->text(), QStringLiteral("&2 ") + one);
    DialogScript script;
    // The same handler is run with P2 as its sender, and it must go by the sender: the project
    // opened is the one P2 shows.
    f->RunHandler(QStringLiteral("P4Click"), p2);
    QCOMPARE(script.unexpected(), 0);
    QCOMPARE(f->ProjectFileName, one);
    QCOMPARE(GestionFrm->ItemPaths(), QStringList{a});
    // Opening a project from the list puts it first again.
    QCOMPARE(f->Item(QStringLiteral("P1"))->text(), QStringLiteral("&1 ") + one);
}

void TestProject::openAll()
{
    const QString a = File(QStringLiteral("a.htm"));
    const QString b = File(QStringLiteral("b.htm"));
    const QString c = File(QStringLiteral("c.htm"));
    f->NouveauProjet1Click(nullptr);
    {
        DialogScript script;
        // A project with no files has nothing to open and says so.
        script.answer(IDOK);
        f->Ou1Click(nullptr);
        QCOMPARE(script.messages(), QStringList{LoadStr(107)});
    }
    OpenProject({a, b, c});
    TMDIChild *docB = Open(b);
    QVERIFY(docB && Open(QDir(m_dir).filePath(QStringLiteral("c.htm"))));
    QFile::remove(a); // missing: skipped without a word
    f->ProjectModified = true;
    // A folder that no file here lies in, so any change of LastFolder made while opening the files
    // would show.
    const QString folder = f->LastFolder = QStringLiteral("/elsewhere");
    DialogScript script;
    f->Ou1Click(nullptr);
    QCOMPARE(script.asked().size(), 0);
    // b and c were open: their tabs came to the front; nothing twice.
    QCOMPARE(f->MDIChildCount(), 2);
    // Raised while the files are opened, it must be down again at the end of the command.
    QVERIFY(!f->OpeningProjectFiles);
    // Modified before, modified after: opening neither sets the state nor clears it. The opposite
    // case, with false, follows.
    QVERIFY(f->ProjectModified);
    QCOMPARE(f->LastFolder, folder);
    // Opening a project file keeps the project's state.
    File(QStringLiteral("a.htm"));
    f->ProjectModified = false;
    QVERIFY(f->OpenProjectDocument(a));
    QCOMPARE(f->MDIChildCount(), 3);
    QVERIFY(!f->ProjectModified);
    // An open document is brought to the front instead of being opened a second time, so the count
    // stays at 3.
    QVERIFY(f->OpenProjectDocument(b));
    QCOMPARE(f->ActiveMDIChild(), docB);
    QCOMPARE(f->MDIChildCount(), 3);
}

void TestProject::addAndRemoveTheActiveDocument()
{
    const QString a = File(QStringLiteral("a.htm"));
    const QString doc = File(QStringLiteral("notes.doc"));
    f->NouveauProjet1Click(nullptr);
    QVERIFY(Open(a));
    QVERIFY(f->Item(QStringLiteral("Ajouterauprojet1"))->isEnabled());
    DialogScript script;
    // One OK for each message to come: the duplicate, the file that is not in the list, and the
    // refused type.
    script.answer(IDOK).answer(IDOK).answer(IDOK);
    f->Ajouterauprojet1Click(nullptr);
    QCOMPARE(GestionFrm->ItemPaths(), QStringList{a});
    // An unnamed project shows string 498 where a named one shows its path.
    QCOMPARE(GestionFrm->StatusText(), LoadStr(498) + QStringLiteral(", 1") + LoadStr(499));
    f->Ajouterauprojet1Click(nullptr);
    QCOMPARE(script.messages().value(0), QStringLiteral("[a.htm]") + LoadStr(54));
    f->Enleverduprojet1Click(nullptr);
    QCOMPARE(GestionFrm->Count(), 0);
    f->Enleverduprojet1Click(nullptr);
    // Removal names the file by its full path, while the duplicate's message above has the name
    // alone.
    QCOMPARE(script.messages().value(1), u'[' + a + u']' + LoadStr(66));
    // A document of another type is refused before the list is asked.
    f->ActiveMDIChild()->SetCaption(doc);
    f->Ajouterauprojet1Click(nullptr);
    QCOMPARE(script.messages().value(2), LoadStr(53));
    QCOMPARE(GestionFrm->Count(), 0);
    QCOMPARE(script.unexpected(), 0);
}

void TestProject::replaceAndConvertInTheProjectOnly()
{
    const QString a = File(QStringLiteral("a.htm"), "<p>word é</p>");
    const QString b = File(QStringLiteral("b.htm"), "<p>word é</p>");
    // Holds the same text as the two project pages, so a command that reached it would leave a
    // visible change.
    const QString outside = File(QStringLiteral("A.htm"), "<p>word é</p>");
    OpenProject({a, b});
    TMDIChild *docA = Open(a);
    TMDIChild *docB = Open(b);
    TMDIChild *docOutside = Open(outside);
    QVERIFY(docA && docB && docOutside);
    QVERIFY(f->ProjectContainsFile(a) && !f->ProjectContainsFile(outside));
    DialogScript script;
    script.answer(IDOK);
    f->ReplaceAll(QStringLiteral("word"), QStringLiteral("term"), 2, false, true, true);
    QCOMPARE(docA->Memo1->Text(), QStringLiteral("<p>term é</p>"));
    QCOMPARE(docB->Memo1->Text(), QStringLiteral("<p>term é</p>"));
    QCOMPARE(docOutside->Memo1->Text(), QStringLiteral("<p>word é</p>"));
    // One "word" in each of the two project pages makes 2; with the outside page it would be 3.
    QCOMPARE(script.messages().value(0), LoadStr(33) + QStringLiteral(" 2") + LoadStr(35));

    // Both entity conversions, over the project's documents.
    script.answer(IDYES).answer(IDYES).answer(IDOK);
    f->RunHandler(QStringLiteral("Conversioncaractres1Click"), f);
    QCOMPARE(docA->Memo1->Text(), QStringLiteral("<p>term &eacute;</p>"));
    QCOMPARE(docB->Memo1->Text(), QStringLiteral("<p>term &eacute;</p>"));
    QCOMPARE(docOutside->Memo1->Text(), QStringLiteral("<p>word é</p>"));
    script.answer(IDYES).answer(IDYES).answer(IDOK);
    // Takes the entities back to characters, so the project pages end as they were after the
    // replacement.
    f->RunHandler(QStringLiteral("Retourverscaractres1Click"), f);
    QCOMPARE(docA->Memo1->Text(), QStringLiteral("<p>term é</p>"));
    QCOMPARE(docB->Memo1->Text(), QStringLiteral("<p>term é</p>"));
    QCOMPARE(script.unexpected(), 0);
}

void TestProject::managerShownHiddenAndStoredAtShutDown()
{
    f->NouveauProjet1Click(nullptr);
    QVERIFY(GestionFrm && GestionFrm->isVisible());
    f->Gestionnairedeprojet1Click(nullptr);
    QVERIFY(!GestionFrm->isVisible());
    f->Gestionnairedeprojet1Click(nullptr);
    QVERIFY(GestionFrm->isVisible());
    // A size set by hand, so that the bounds stored at the end can be told from any default.
    GestionFrm->resize(503, 211);
    // The shut-down asks about the unnamed project, then hides the manager,
    // whose bounds go to the settings.
    DialogScript script;
    script.answer(IDNO);
    // Starts at a value other than the expected one, so caFree below can only come from
    // FormClose().
    TMainForm::TCloseAction action = TMainForm::caNone;
    f->FormClose(f, action);
    QCOMPARE(action, TMainForm::caFree);
    QCOMPARE(script.messages(), QStringList{LoadStr(7) + QStringLiteral("[sans nom]?")});
    // Hidden and not destroyed, so GestionFrm may still be read here.
    QVERIFY(!GestionFrm->isVisible());
    QCOMPARE(f->ManagerBounds.Width, 503);
    QCOMPARE(f->ManagerBounds.Height, 211);
}

// Opening a project and its files changes nothing: leaving asks nothing.
void TestProject::openingIsNoChange_data()
{
    // Holds the name of the handler or control that the test branches on, so a new row needs a
    // branch there too.
    QTest::addColumn<QString>("how"); // how the files are opened
    QTest::newRow("open all, menu") << "Ou1Click";
    QTest::newRow("open all, manager's button") << "SpeedButton5";
    QTest::newRow("the manager's selected files") << "TreeView1DblClick";
}

void TestProject::openingIsNoChange()
{
    QFETCH(QString, how);
    // Pages as other programs write them: LF line ends, a Windows-1252 page,
    // a page with a header stamp of another day, CR LF.
    const QString lf = File(QStringLiteral("lf.html"), "<html>\n<head><title>LF</title></head>\n<body>\n<p>one</p>\n</body>\n</html>\n");
    // The bytes e9 and e8 are not valid UTF-8 in these places; reading them as another encoding
    // must not count as an edit.
    const QString cp = File(QStringLiteral("cp.htm"), "<p>caf\xe9 cr\xe8me</p>\r\n");
    const QString stamped =
        File(QStringLiteral("stamped.htm"), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<!-- *****\r\n"
                                            "        TAVRION EDITOR\r\n        CREATION DATE: 01/02/99\r\n"
                                            "        LAST MODIFIED: 01/02/99\r\n***** -->\r\n<HTML>\r\n</HTML>\r\n");
    const QString css = File(QStringLiteral("site.css"), "p { margin: 0 }\r\n");
    OpenProject({lf, cp, stamped, css}, 0);
    QVERIFY(!f->ProjectModified);
    DialogScript script;
    // The manager opens what is selected, so each entry is selected first; the handler is then
    // called directly.
    if (how == u"TreeView1DblClick") {
        for (int i = 0; i < GestionFrm->Count(); ++i)
            GestionFrm->SetSelected(i, true);
        GestionFrm->TreeView1DblClick(GestionFrm->SpeedButton4);
    } else if (how == u"SpeedButton5") {
        GestionFrm->SpeedButton5->click();
    } else {
        f->RunHandler(how, f->Item(QStringLiteral("Ou1")));
    }
    QCOMPARE(f->MDIChildCount(), 4);
    QTest::qWait(50); // whatever the documents do once shown
    // Checked after the wait, so a change made by a late event is caught as well.
    QVERIFY(!f->ProjectModified);
    QVERIFY(!f->Item(QStringLiteral("SpeedButton61"))->isEnabled());
    // Converted line ends, a converted encoding or a renewed date stamp would each show here as a
    // modified document.
    for (int i = 0; i < f->MDIChildCount(); ++i)
        QVERIFY2(!f->MDIChildren(i)->Memo1->Modified(), qPrintable(f->MDIChildren(i)->Caption()));
    // Leaving asks neither about the project nor about a document.
    TMainForm::TCloseAction action = TMainForm::caNone;
    f->FormClose(f, action);
    QCOMPARE(action, TMainForm::caFree);
    QCOMPARE(script.asked().size(), 0);
}

// A page saved, made a project of, the project saved and its files opened
// again: nothing is left to save, nothing is asked at exit.
void TestProject::projectMadeHereAsksNothingOnceSaved()
{
    const QString page = File(QStringLiteral("index.html"), "<HTML>\r\n<BODY>\r\n</BODY>\r\n</HTML>\r\n");
    TMDIChild *doc = Open(page);
    QVERIFY(doc);
    testsupport::Type(doc, QStringLiteral("<P>text</P>"));
    DialogScript script;
    // The typed text is saved before the project exists, so the page has nothing left to ask about
    // later.
    QVERIFY(f->SaveActiveDocument(false, page));
    f->NouveauProjet1Click(nullptr);
    f->Ajouterauprojet1Click(nullptr);
    // The project is new and has no name, so its first save opens the file dialog.
    script.files({m_dir + QStringLiteral("/mysite.proj")});
    f->SauvegarderProjet1Click(nullptr);
    QVERIFY(!f->ProjectModified);
    f->Ou1Click(nullptr);
    f->SelectDocument(doc);
    QTest::qWait(50);
    QVERIFY(!f->ProjectModified);
    TMainForm::TCloseAction action = TMainForm::caNone;
    f->FormClose(f, action);
    QCOMPARE(action, TMainForm::caFree);
    QCOMPARE(script.unexpected(), 0);
    // The file dialog of the save is not counted in messages(); a question or a notice would be.
    QCOMPARE(script.messages(), QStringList());
}

// The manager's first showing: on the screen, beside the main window or in
// its document area, never over its menus, bars and tabs; afterwards where
// it was left.
void TestProject::managerFirstShowsByTheMainWindow_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<QRect>("main"); // when not maximised
    // On a screen 800 wide the next rows leave 500 free on the right, then 480 on the left, then
    // only 40 and 60 at the sides.
    QTest::newRow("maximised") << true << QRect();
    QTest::newRow("room on the right") << false << QRect(0, 0, 300, 300);
    QTest::newRow("room on the left") << false << QRect(480, 0, 300, 300);
    QTest::newRow("no room beside") << false << QRect(40, 10, 700, 500);
}

void TestProject::managerFirstShowsByTheMainWindow()
{
    QFETCH(bool, maximised);
    QFETCH(QRect, main);
    // Clears Placed, without which the manager would return to stored bounds instead of working
    // out a first place.
    f->ManagerBounds = TManagerBounds(); // as on a new machine
    const QRect screen = f->screen()->availableGeometry();
    if (maximised) {
        f->showMaximized();
    } else {
        f->showNormal();
        f->setGeometry(main);
    }
    // Lets the window system apply the new state before the manager takes its place from it.
    QTest::qWait(20);
    f->NouveauProjet1Click(nullptr);
    QVERIFY(GestionFrm && GestionFrm->isVisible());
    // The frame counts too: a title bar outside the screen would leave the window hard to move.
    const QRect bounds = GestionFrm->frameGeometry();
    QVERIFY2(screen.contains(bounds), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())));
    const QRect documents(f->MDIClient->mapToGlobal(QPoint(0, 0)), f->MDIClient->size());
    // Either wholly clear of the main window or wholly inside the document area; lying partly over
    // the edge of that area fails.
    QVERIFY(!bounds.intersects(f->frameGeometry()) || documents.contains(bounds));
    QVERIFY(!(GestionFrm->windowFlags() & Qt::WindowStaysOnTopHint));
    // Moved and hidden, it shows again where it was left.
    GestionFrm->move(screen.topLeft() + QPoint(30, 40));
    f->Gestionnairedeprojet1Click(nullptr);
    // Hiding is what stores the place, so the flag is read between the two clicks.
    QVERIFY(f->ManagerBounds.Placed);
    f->Gestionnairedeprojet1Click(nullptr);
    // A place worked out afresh would depend on the main window; this is the one set by the move.
    QCOMPARE(GestionFrm->pos(), screen.topLeft() + QPoint(30, 40));
}

// A project file listing files again and again, or files of other types,
// tells each refusal once; bytes that are no project file say so and leave
// the open project as it was.
void TestProject::duplicatesAndGarbageToldOnce()
{
    const QString a = File(QStringLiteral("a.htm"));
    const QString b = File(QStringLiteral("b.htm"));
    const QString doc = File(QStringLiteral("w.doc"));
    QStringList lines{a, b};
    // Adds 4000 lines, each to be refused. At i = 0 the file is b.htm, followed by w.doc, so the
    // first duplicate told is b.htm and the type comes second.
    for (int i = 0; i < 2000; ++i)
        lines << (i % 2 ? a : b) << doc;
    // Placed last, so the message about a missing file comes third.
    lines << m_dir + QStringLiteral("/gone.htm");
    const QString many = ProjectOf(QStringLiteral("many.proj"), lines, 0);
    {
        DialogScript script;
        script.answer(IDOK).answer(IDOK).answer(IDOK);
        f->LoadProject(many);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), (QStringList{QStringLiteral("[b.htm]") + LoadStr(54), LoadStr(53), LoadStr(86)}));
        QCOMPARE(GestionFrm->ItemPaths(), (QStringList{a, b}));
        // Index 0 meant a.htm, which is loaded first, but the refusals drop the mark.
        QCOMPARE(f->ProjectMainFileIndex, -1);
    }
    // Garbage: the open project stays.
    QByteArray bytes(4096, '\0');
    QRandomGenerator random(37);
    for (char &c : bytes)
        c = char(random.bounded(256));
    // Makes sure of a zero byte whatever the random numbers gave. The HTML sample has none and
    // must be refused all the same.
    bytes[100] = '\0';
    for (const QByteArray &garbage : {bytes, QByteArray("<html><body>a page</body></html>\r\n"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR")}) {
        const QString name = File(QStringLiteral("garbage.proj"), garbage);
        DialogScript script;
        script.answer(IDOK);
        f->LoadProject(name);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages(), QStringList{u'[' + name + u']' + LoadStr(8020)});
        // The project stays as the first block left it, with many.proj and its two files, through
        // all the refused loads.
        QCOMPARE(f->ProjectFileName, many);
        QCOMPARE(GestionFrm->ItemPaths(), (QStringList{a, b}));
    }
}

TAVRION_TEST_MAIN(TestProject)
#include "tst_project.moc"
