// The project manager window: marking the main file, removing and adding
// files (dialog, Insert and Delete keys, files dropped from other programs),
// sorting by column with the mark followed, the pop-up's states, where the
// window shows again, and the drag of its rows to the main window.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "ShellTestSupport.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "files/FileMan.h"
#include "files/Gestion.h"
#include "files/shell/ShellList.h"
#include "platform/Dialogs.h"
#include "platform/StringTable.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QDrag>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

using namespace platform;

namespace {

// A main window with its manager, the manager filled with Rows (name,
// folder, size, date).
struct Fixture
{
    struct Row
    {
        QString name;
        QString folder;
        qint64 size;
        QString date;
    };

    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
    TGestionFrm *manager = nullptr;

    explicit Fixture(const QList<Row> &Rows = {})
    {
        GestionFrm = manager = new TGestionFrm(form.get());
        for (const Row &r : Rows)
            manager->AddFile(r.name, r.folder, r.size, r.date);
        form->ProjectOpen = true;
        form->ProjectModified = false;
    }
    ~Fixture()
    {
        delete manager;
        GestionFrm = nullptr;
    }

    void select(std::initializer_list<int> Rows)
    {
        manager->ClearSelection();
        for (int r : Rows)
            manager->SetSelected(r, true);
    }
};

QList<Fixture::Row> ThreeFiles()
{
    return {{QStringLiteral("b.htm"), QStringLiteral("/site/"), 1200, QStringLiteral("02/01/2024 10:00:00")},
            {QStringLiteral("a.htm"), QStringLiteral("/site/"), 900, QStringLiteral("10/01/2023 09:00:00")},
            {QStringLiteral("C.htm"), QStringLiteral("/other/"), 50, QStringLiteral("01/12/2025 08:00:00")}};
}

void pressKey(TGestionFrm *Manager, int Key)
{
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier);
    QApplication::sendEvent(Manager->TreeView1->View(), &press);
}

} // namespace

class TestGestion : public QObject
{
    Q_OBJECT

private slots:
    void layoutAndTexts()
    {
        Fixture f;
        TGestionFrm *m = f.manager;
        QCOMPARE(m->objectName(), QStringLiteral("GestionFrm"));
        QCOMPARE(m->windowTitle(), LoadStr(500));
        // A tool window over the main window, not over every window: the
        // program's dialogs show above it.
        QCOMPARE(m->windowType(), Qt::Tool);
        QCOMPARE(m->parentWidget(), f.form.get());
        QVERIFY(!(m->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(m->size(), QSize(418, 176));
        // A long project path does not widen the window.
        m->SetStatusText(QStringLiteral("/a/very/long/folder/name").repeated(20) + QStringLiteral(", 0") + LoadStr(499));
        QVERIFY(m->minimumSizeHint().width() < 418);
        QStandardItemModel *items = m->TreeView1->Items();
        QCOMPARE(items->columnCount(), 4);
        const QStringList titles{QStringLiteral("Name"), QStringLiteral("Path"), QStringLiteral("Date"),
                                 QStringLiteral("Size")};
        const int widths[] = {120, 150, 58, 60};
        QTreeView *report = m->TreeView1->ReportView();
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(items->headerData(c, Qt::Horizontal).toString(), titles[c]);
            if (c != 2)
                QCOMPARE(report->columnWidth(c), widths[c]);
        }
        // The date column is never narrower than usual, and shows a file's
        // whole date and time.
        QVERIFY(report->columnWidth(2) >= widths[2]);
        QVERIFY(report->columnWidth(2) >
                report->fontMetrics().horizontalAdvance(ProjectFileDateText(QFileInfo(QCoreApplication::applicationFilePath()))));
        QCOMPARE(m->ViewStyle(), vsReport);
        QVERIFY(m->DetailsBtn->isChecked());
        QCOMPARE(m->SpeedButton5->toolTip(), QStringLiteral("Open All Project Files"));
        QCOMPARE(m->LargeImages()->Count(), 2);
        QCOMPARE(m->SmallImages()->Count(), 2);
        QCOMPARE(m->LargeImages()->Width(), 20);
        QCOMPARE(m->LargeImages()->Height(), 24);
        const QStringList popup{LoadStr(7587), LoadStr(7589), LoadStr(7590), QString(), LoadStr(7591), QString(),
                                LoadStr(7588), QString(), LoadStr(7592), LoadStr(7593)};
        QStringList shown;
        for (QAction *a : m->PopupMenu1->actions())
            shown << (a->isSeparator() ? QString() : a->text());
        QCOMPARE(shown, popup);
    }

    // The view buttons: the one pressed stays down, the three others are
    // released, the list takes its style.
    void viewButtons()
    {
        Fixture f(ThreeFiles());
        TGestionFrm *m = f.manager;
        const QList<QPair<QToolButton *, TViewStyle>> looks{
            {m->LargeBtn, vsIcon}, {m->ListBtn, vsList}, {m->SmallBtn, vsSmallIcon}, {m->DetailsBtn, vsReport}};
        for (const auto &look : looks) {
            look.first->click();
            QCOMPARE(m->ViewStyle(), look.second);
            for (const auto &other : looks)
                QCOMPARE(other.first->isChecked(), other.first == look.first);
        }
    }

    void markingTheMainFile_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<QList<int>>("marks");     // selections marked in turn, one list a click
        QTest::addColumn<QStringList>("messages"); // the message of each click, empty for none
        QTest::addColumn<int>("mainIndex");
        QTest::addColumn<bool>("modified");
        QTest::newRow("empty list") << 0 << QList<int>{0} << QStringList{LoadStr(74)} << -1 << false;
        QTest::newRow("nothing selected") << 3 << QList<int>{-1} << QStringList{LoadStr(74)} << -1 << false;
        QTest::newRow("two selected") << 3 << QList<int>{12} << QStringList{LoadStr(81)} << -1 << false;
        QTest::newRow("mark the second") << 3 << QList<int>{1} << QStringList{QString()} << 1 << true;
        QTest::newRow("mark, then another") << 3 << QList<int>{1, 2} << QStringList{QString(), QString()} << 2 << true;
        QTest::newRow("mark twice unmarks") << 3 << QList<int>{1, 1} << QStringList{QString(), QString()} << -1 << true;
        QTest::newRow("two selected keeps the mark")
            << 3 << QList<int>{0, 12} << QStringList{QString(), LoadStr(81)} << 0 << true;
    }
    void markingTheMainFile()
    {
        QFETCH(int, files);
        QFETCH(QList<int>, marks);
        QFETCH(QStringList, messages);
        QFETCH(int, mainIndex);
        QFETCH(bool, modified);
        Fixture f(ThreeFiles().mid(0, files));
        for (int i = 0; i < marks.size(); ++i) {
            // -1 selects nothing, 12 the first two rows, else that row.
            if (marks[i] == -1)
                f.select({});
            else if (marks[i] == 12)
                f.select({0, 1});
            else
                f.select({marks[i]});
            DialogScript script;
            if (!messages[i].isEmpty())
                script.answer(IDOK);
            f.manager->SpeedButton1->click();
            QCOMPARE(script.messages(), messages[i].isEmpty() ? QStringList() : QStringList{messages[i]});
            if (!messages[i].isEmpty()) {
                QCOMPARE(script.asked().first().caption, QStringLiteral("Tavrion"));
                QCOMPARE(script.asked().first().flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
            }
        }
        QCOMPARE(f.form->ProjectMainFileIndex, mainIndex);
        QCOMPARE(f.manager->MainFileIndex(), mainIndex);
        QCOMPARE(f.form->ProjectModified, modified);
        int marked = 0;
        for (int i = 0; i < f.manager->Count(); ++i)
            marked += f.manager->ItemImageIndex(i) == 1;
        QCOMPARE(marked, mainIndex < 0 ? 0 : 1);
    }

    // Sizes sort as numbers, the other columns as text ignoring case (dates
    // too); a second click sorts the same way; the mark is followed.
    void sorting_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("name") << 0 << QStringList{"a.htm", "b.htm", "C.htm"};
        QTest::newRow("path") << 1 << QStringList{"C.htm", "b.htm", "a.htm"};
        QTest::newRow("date as text") << 2 << QStringList{"C.htm", "b.htm", "a.htm"};
        QTest::newRow("size as number") << 3 << QStringList{"C.htm", "a.htm", "b.htm"};
    }
    void sorting()
    {
        QFETCH(int, column);
        QFETCH(QStringList, names);
        Fixture f(ThreeFiles());
        TGestionFrm *m = f.manager;
        f.select({0}); // b.htm
        m->BitBtn3Click(m->SpeedButton1);
        f.select({1}); // a.htm stays selected through the sort
        for (int click = 0; click < 2; ++click) {
            Q_EMIT m->TreeView1->ReportView()->header()->sectionClicked(column);
            QStringList shown;
            for (int i = 0; i < m->Count(); ++i)
                shown << m->ItemName(i);
            QCOMPARE(shown, names);
            QCOMPARE(m->MainFileIndex(), int(names.indexOf(QStringLiteral("b.htm"))));
            QCOMPARE(f.form->ProjectMainFileIndex, m->MainFileIndex());
            QCOMPARE(m->SelectedIndexes(), QList<int>{int(names.indexOf(QStringLiteral("a.htm")))});
            // Each row still holds its own folder, date and size.
            const int b = int(names.indexOf(QStringLiteral("b.htm")));
            QCOMPARE(m->ItemPath(b), QStringLiteral("/site/b.htm"));
            QCOMPARE(m->ItemSizeText(b), QStringLiteral("1200"));
            QCOMPARE(m->ItemDate(b), QStringLiteral("02/01/2024 10:00:00"));
        }
    }

    void removing()
    {
        Fixture f(ThreeFiles());
        TGestionFrm *m = f.manager;
        f.form->ProjectFileName = QStringLiteral("/site/my.proj");
        f.select({2});
        m->BitBtn3Click(m->SpeedButton1); // C.htm is the main file
        f.form->ProjectModified = false;
        // Delete removes every selected row; the mark follows.
        f.select({0, 1});
        {
            DialogScript script;
            pressKey(m, Qt::Key_Delete);
            QCOMPARE(script.asked().size(), 0);
        }
        QCOMPARE(m->ItemPaths(), QStringList{QStringLiteral("/other/C.htm")});
        QCOMPARE(m->MainFileIndex(), 0);
        QCOMPARE(f.form->ProjectMainFileIndex, 0);
        QVERIFY(f.form->ProjectModified);
        QCOMPARE(m->StatusText(), QStringLiteral("/site/my.proj, 1  File(s)"));
        // Nothing selected, or nothing left: "Select a file."
        for (int round = 0; round < 2; ++round) {
            f.select({});
            DialogScript script;
            script.answer(IDOK);
            m->SpeedButton3->click();
            QCOMPARE(script.messages(), QStringList{LoadStr(74)});
            QCOMPARE(m->Count(), 1);
        }
        f.select({0});
        m->Enlever1->trigger();
        QCOMPARE(m->Count(), 0);
        QCOMPARE(f.form->ProjectMainFileIndex, -1);
        DialogScript script;
        script.answer(IDOK);
        m->BitBtn2Click(m->SpeedButton3);
        QCOMPARE(script.messages(), QStringList{LoadStr(74)});
    }

    // Insert asks for files in the multi-select mode and adds those it may:
    // duplicates and files of other types are refused, each kind told once
    // after the batch; a name differing only in case is another file.
    void addingThroughTheDialog()
    {
        const QString a = testsupport::WriteFile(QStringLiteral("adding/a.htm"), "12345");
        const QString dir = QFileInfo(a).path();
        const QString upper = testsupport::WriteFile(QStringLiteral("adding/A.htm"), "1");
        const QString doc = testsupport::WriteFile(QStringLiteral("adding/letter.doc"), "x");
        const QString txt = testsupport::WriteFile(QStringLiteral("adding/notes.TXT"), "xyz");
        Fixture f;
        TGestionFrm *m = f.manager;
        m->AddPath(a);
        f.form->ProjectModified = false;
        {
            DialogScript script;
            script.files({a, upper, doc, txt, a, doc, txt}).answer(IDOK).answer(IDOK);
            pressKey(m, Qt::Key_Insert);
            QCOMPARE(script.asked().first().kind, DialogRequest::File);
            QCOMPARE(script.asked().first().text, QStringLiteral("0"));
            QCOMPARE(script.messages(), (QStringList{QStringLiteral("[a.htm]") + LoadStr(54), LoadStr(53)}));
            QCOMPARE(m->ItemPaths(), (QStringList{a, upper, txt}));
            QCOMPARE(m->ItemSizeText(2), QStringLiteral("3"));
            QCOMPARE(m->ItemDate(2), ProjectFileDateText(txt));
            QVERIFY(!m->ItemDate(2).isEmpty());
            QCOMPARE(m->ItemFolder(2), dir + QLatin1Char('/'));
            QVERIFY(f.form->ProjectModified);
            QCOMPARE(m->StatusText(), LoadStr(498) + QStringLiteral(", 3") + LoadStr(499));
            QCOMPARE(m->SelectedIndexes(), QList<int>{2});
        }
        // Cancelled: nothing changes.
        DialogScript cancelled;
        cancelled.cancel();
        m->Ajouter1->trigger();
        QCOMPARE(m->Count(), 3);
    }

    // The dialog opens in the folder of the document in front, whatever
    // folder a dialog used last; with no titled document, in the last one.
    void addingStartsBesideTheDocument()
    {
        const QString page = testsupport::WriteFile(QStringLiteral("beside/site/page.htm"), "x");
        const QString elsewhere = QFileInfo(testsupport::WriteFile(QStringLiteral("beside/other/x.htm"), "y")).path();
        Fixture f;
        QVERIFY(testsupport::OpenFile(f.form.get(), page, "<P>page</P>"));
        QStringList folders;
        const auto look = [&folders](QDialog *Dialog) {
            folders << static_cast<TFileManFrm *>(Dialog)->FilesListView->CurrentPath();
            return int(mrCancel);
        };
        DialogScript script;
        script.modal(look).modal(look);
        f.form->LastFolder = elsewhere;
        f.manager->BitBtn1Click(nullptr);
        f.form->CreateDocumentWindow(QStringLiteral("NoName.html"), QStringLiteral("x")); // untitled
        f.manager->BitBtn1Click(nullptr);
        QCOMPARE(folders, (QStringList{QFileInfo(page).path(), elsewhere}));
        QCOMPARE(f.manager->Count(), 0);
    }

    // Files dropped from other programs: the accepted types are added,
    // folders and other files skipped, without a message.
    void droppedFiles()
    {
        const QString dir = QFileInfo(testsupport::WriteFile(QStringLiteral("dropped/index.html"), "x")).path();
        QVERIFY(QDir(dir).mkdir(QStringLiteral("sub.htm")));
        const QStringList names{"index.html", "logo.gif", "style.css", "readme", "sub.htm", "x.ASP"};
        QList<QUrl> urls;
        for (const QString &n : names) {
            if (n != QLatin1String("sub.htm"))
                testsupport::WriteFile(QStringLiteral("dropped/") + n, "x");
            urls << QUrl::fromLocalFile(dir + QLatin1Char('/') + n);
        }
        urls << QUrl(QStringLiteral("https://example.org/page.htm"));
        Fixture f;
        DialogScript script;
        QMimeData data;
        data.setUrls(urls);
        QWidget *target = f.manager->TreeView1->View()->viewport();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        // "readme" has no extension: the program opens such names too.
        QCOMPARE(f.manager->ItemPaths(), (QStringList{dir + "/index.html", dir + "/style.css", dir + "/readme",
                                                       dir + "/x.ASP"}));
        QCOMPARE(script.asked().size(), 0);
        QCOMPARE(f.manager->SelectedIndexes(), QList<int>{3});
    }

    void popupStates_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QList<bool>>("enabled"); // mark, remove, open, open all
        QTest::newRow("empty") << 0 << QList<int>{} << QList<bool>{false, false, false, false};
        QTest::newRow("none selected") << 3 << QList<int>{} << QList<bool>{false, false, false, true};
        QTest::newRow("one") << 3 << QList<int>{1} << QList<bool>{true, true, true, true};
        QTest::newRow("two") << 3 << QList<int>{0, 2} << QList<bool>{false, true, true, true};
    }
    void popupStates()
    {
        QFETCH(int, files);
        QFETCH(QList<int>, selected);
        QFETCH(QList<bool>, enabled);
        Fixture f(ThreeFiles().mid(0, files));
        TGestionFrm *m = f.manager;
        m->ClearSelection();
        for (int r : selected)
            m->SetSelected(r, true);
        for (QAction *a : {m->Maitre1, m->Enlever1, m->Ouvrir1, m->Ouvrirtouslesfichiers1, m->Ajouter1,
                           m->Sauverprojet1, m->Sauvegarderprojetcomme1})
            a->setEnabled(!a->isEnabled()); // whatever they were, the pop-up decides
        Q_EMIT m->PopupMenu1->aboutToShow();
        QCOMPARE((QList<bool>{m->Maitre1->isEnabled(), m->Enlever1->isEnabled(), m->Ouvrir1->isEnabled(),
                              m->Ouvrirtouslesfichiers1->isEnabled()}),
                 enabled);
        QVERIFY(m->Ajouter1->isEnabled());
        QVERIFY(m->Sauverprojet1->isEnabled());
        QVERIFY(m->Sauvegarderprojetcomme1->isEnabled());
    }

    // At least 4 pixels of the window stay on the screen.
    void restoredBounds_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("shown");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("on the screen") << QRect(100, 200, 418, 176) << screen << QPoint(100, 200);
        QTest::newRow("far below") << QRect(0, 5000, 418, 176) << screen << QPoint(0, 764);
        QTest::newRow("far right") << QRect(3000, 10, 418, 176) << screen << QPoint(1020, 10);
        QTest::newRow("above and left") << QRect(-900, -400, 418, 176) << screen << QPoint(-414, -172);
        QTest::newRow("edges kept") << QRect(-414, 764, 418, 176) << screen << QPoint(-414, 764);
        QTest::newRow("second screen") << QRect(0, 5000, 418, 176) << QRect(1024, 0, 800, 600) << QPoint(1028 - 418, 596);
    }
    void restoredBounds()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, screen);
        QFETCH(QPoint, shown);
        const QRect r = TGestionFrm::RestoredBounds(stored, screen);
        QCOMPARE(r.topLeft(), shown);
        QCOMPARE(r.size(), stored.size());
    }

    // The first showing: beside the main window where the screen has room,
    // else in the bottom-right corner of its document area.
    void firstBounds_data()
    {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("documents");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("shown");
        const QSize size(418, 176);
        QTest::newRow("on the right") << QRect(0, 0, 500, 700) << QRect(0, 80, 500, 600) << size << QRect(508, 0, 418, 176);
        QTest::newRow("on the left") << QRect(600, 100, 424, 600) << QRect(600, 180, 424, 500) << size
                                     << QRect(174, 100, 418, 176);
        QTest::newRow("maximised: inside, clear of the bars")
            << QRect(0, 0, 1024, 768) << QRect(0, 90, 1024, 650) << size << QRect(598, 556, 418, 176);
        QTest::newRow("low main window: kept on the screen")
            << QRect(0, 700, 500, 300) << QRect(0, 780, 500, 200) << size << QRect(508, 592, 418, 176);
        QTest::newRow("small document area: its top-left corner")
            << QRect(0, 0, 1024, 768) << QRect(0, 90, 200, 100) << size << QRect(0, 90, 418, 176);
        QTest::newRow("larger than the screen") << QRect(0, 0, 1024, 768) << QRect(0, 90, 1024, 650) << QSize(2000, 900)
                                                << QRect(0, 0, 1024, 768);
    }
    void firstBounds()
    {
        QFETCH(QRect, main);
        QFETCH(QRect, documents);
        QFETCH(QSize, size);
        QFETCH(QRect, shown);
        const QRect screen(0, 0, 1024, 768);
        const QRect r = TGestionFrm::FirstBounds(size, main, documents, screen);
        QCOMPARE(r, shown);
        QVERIFY(screen.contains(r));
    }

    // Every show restores the bounds (clearing the selection and arming the
    // drag); every hide stores them.
    void showAndHide()
    {
        Fixture f(ThreeFiles());
        TGestionFrm *m = f.manager;
        f.form->ManagerBounds = TManagerBounds{300, 200, 40, 5000, true};
        f.select({1});
        m->show();
        QVERIFY(QTest::qWaitForWindowExposed(m));
        const QRect screen = f.form->screen()->geometry();
        QCOMPARE(m->size(), QSize(300, 200));
        QCOMPARE(m->geometry().topLeft(), QPoint(40, screen.bottom() + 1 - 4));
        QVERIFY(m->SelectedIndexes().isEmpty());
        QVERIFY(m->DragArmed());
        m->move(60, 70);
        m->resize(350, 180);
        m->hide();
        QCOMPARE(f.form->ManagerBounds.Left, m->geometry().x());
        QCOMPARE(f.form->ManagerBounds.Top, m->geometry().y());
        QCOMPARE(f.form->ManagerBounds.Width, 350);
        QCOMPARE(f.form->ManagerBounds.Height, 180);
    }

    // A manager made again (the project closed and opened, or the program
    // started again) shows where the last one was: the bounds stored at the
    // hide are the rectangle shown, frame and client area not mixed.
    void madeAgainShowsInThePlace()
    {
        Fixture f;
        f.form->ManagerBounds = TManagerBounds{300, 200, 140, 150, true};
        QList<QRect> shown, framed;
        for (int round = 0; round < 3; ++round) {
            if (!f.manager)
                GestionFrm = f.manager = new TGestionFrm(f.form.get());
            TGestionFrm *m = f.manager;
            m->show();
            QVERIFY(QTest::qWaitForWindowExposed(m));
            QTRY_VERIFY(m->frameGeometry() != m->geometry()); // the frame is known
            shown << m->geometry();
            framed << m->frameGeometry();
            m->hide();
            const TManagerBounds &b = f.form->ManagerBounds;
            QCOMPARE(QRect(b.Left, b.Top, b.Width, b.Height), shown.last());
            delete m;
            GestionFrm = f.manager = nullptr;
        }
        QCOMPARE(shown.at(0), QRect(140, 150, 300, 200));
        QCOMPARE(shown.at(1), shown.at(0));
        QCOMPARE(shown.at(2), shown.at(0));
        QCOMPARE(framed.at(2), framed.at(0));
    }

    // Opening the selected files disarms the drag (the press that follows a
    // double click starts none); any press of another button arms it again.
    void dragArming()
    {
        const QString one = testsupport::WriteFile(QStringLiteral("arming/one.htm"), "<p>one</p>");
        Fixture f;
        f.manager->AddPath(one);
        f.manager->show();
        QVERIFY(f.manager->DragArmed());
        f.select({0});
        f.manager->SpeedButton4->click();
        QCOMPARE(f.form->MDIChildCount(), 1);
        QVERIFY(!f.manager->DragArmed());
        QCOMPARE(f.manager->TreeView1->Tag, 0);
        QWidget *viewport = f.manager->TreeView1->View()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!f.manager->DragArmed());
        QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(f.manager->DragArmed());
        // A file gone from the disk: "File does not exist or invalid access path".
        QVERIFY(QFile::remove(one));
        f.select({0});
        DialogScript script;
        script.answer(IDOK);
        f.manager->Ouvrir1->trigger();
        QCOMPARE(script.messages(), QStringList{LoadStr(55)});
    }

    // A press on a row and a move start a drag of the selected rows in
    // every view of the list, which takes files dropped on it in each.
    void dragsFromEveryView_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("large icons") << "LargeBtn";
        QTest::newRow("small icons") << "SmallBtn";
        QTest::newRow("list") << "ListBtn";
        QTest::newRow("details") << "DetailsBtn";
    }

    void dragsFromEveryView()
    {
        QFETCH(QString, button);
        const QString one = testsupport::WriteFile(QStringLiteral("views/one.htm"), "<p>one</p>");
        const QString two = testsupport::WriteFile(QStringLiteral("views/two.htm"), "<p>two</p>");
        Fixture f;
        f.manager->AddPath(one);
        f.manager->AddPath(two);
        f.manager->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.manager));
        f.manager->LargeBtnClick(f.manager->findChild<QToolButton *>(button));
        int ended = 0;
        f.manager->TreeView1->OnEndDrag = [&ended](bool) { ++ended; };
        QAbstractItemView *view = f.manager->TreeView1->View();
        shelltest::DragItemOut(*f.manager->TreeView1, f.manager->TreeView1->model()->index(1, 0));
        QCOMPARE(ended, 1);
        const QList<QDrag *> drags = view->findChildren<QDrag *>();
        QVERIFY(!drags.isEmpty());
        QCOMPARE(drags.last()->mimeData()->data(TGestionList::DragFormat), two.toUtf8());
        QVERIFY(view->viewport()->acceptDrops());
    }

    // The main window's drop of the list's rows opens them once the drag
    // has returned, while the manager is there; a manager closed meanwhile
    // opens nothing.
    void aDropOpensOnceTheDragHasReturned()
    {
        const QString one = testsupport::WriteFile(QStringLiteral("later/one.htm"), "<p>one</p>");
        Fixture f;
        f.manager->AddPath(one);
        f.select({0});
        f.form->PostDragDrop(f.manager->TreeView1, 10, 10);
        QCOMPARE(f.form->MDIChildCount(), 0);
        QTRY_COMPARE(f.form->MDIChildCount(), 1);
        QCOMPARE(f.form->ActiveMDIChild()->Caption(), one);
        f.form->PostDragDrop(f.manager->TreeView1, 10, 10);
        delete f.manager;
        f.manager = GestionFrm = nullptr;
        QCoreApplication::processEvents();
        QCOMPARE(f.form->MDIChildCount(), 1);
    }

    // A drag of the list's rows onto the main window opens each selected
    // file, in list order.
    void dragToTheMainWindow()
    {
        const QString one = testsupport::WriteFile(QStringLiteral("drag/one.htm"), "<p>one</p>");
        const QString two = testsupport::WriteFile(QStringLiteral("drag/two.htm"), "<p>two</p>");
        const QString three = testsupport::WriteFile(QStringLiteral("drag/three.htm"), "<p>three</p>");
        Fixture f;
        for (const QString &p : {one, two, three})
            f.manager->AddPath(p);
        f.select({0, 2});
        QCOMPARE(f.manager->TreeView1->SelectedPaths(), (QStringList{one, three}));
        f.form->FormDragDrop(f.manager->TreeView1);
        QStringList opened;
        for (int i = 0; i < f.form->MDIChildCount(); ++i)
            opened << f.form->MDIChildren(i)->windowTitle();
        opened.sort();
        QCOMPARE(opened, (QStringList{one, three}));
    }
};

TAVRION_TEST_MAIN(TestGestion)
#include "tst_gestion.moc"
