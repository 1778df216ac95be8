// The image map editor: zones drawn with the mouse on the picture, the
// polygon's point limits, zones erased from the picture, and maps read
// back and written again through the launcher in one undo step.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "FileDialogSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/GifAnimation.h"
#include "controls/PictureBox.h"
#include "dialogs/page/map.h"
#include "files/FileMan.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

using namespace platform;
using namespace testsupport;

class TestMap : public MainWindowTest
{
    Q_OBJECT

    static void Prepare(TMapFrm &M)
    {
        M.show();
        M.ImageTag = QStringLiteral("<IMG SRC=\"p.gif\">");
        QImage white(200, 150, QImage::Format_RGB32);
        white.fill(Qt::white);
        M.SetPicture(white);
    }

private Q_SLOTS:
    void drawWithTheMouse()
    {
        Document(QStringLiteral("x"));
        TMapFrm m;
        Prepare(m);
        QTest::mousePress(m.Image1, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseMove(m.Image1, QPoint(40, 60));
        QTest::mouseRelease(m.Image1, Qt::LeftButton, {}, QPoint(40, 60));
        QVERIFY(m.FrameShown());
        QCOMPARE(m.BuildAreaText(), QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\""));
        const QImage before = m.Picture();
        m.NoLinkClick(nullptr);
        QCOMPARE(m.ListBox1->item(0)->text(), QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\" NOHREF>"));
        QVERIFY(m.Picture() != before);
        // Erasing the zone gives the picture its bytes back.
        m.ListBox1->setCurrentRow(0);
        m.Button5Click(nullptr);
        QCOMPARE(m.ListBox1->count(), 0);
        QCOMPARE(m.Picture(), before);

        m.Cercle->trigger();
        QTest::mousePress(m.Image1, Qt::LeftButton, {}, QPoint(10, 20));
        QTest::mouseMove(m.Image1, QPoint(20, 35));
        QTest::mouseRelease(m.Image1, Qt::LeftButton, {}, QPoint(20, 35));
        QCOMPARE(m.BuildAreaText(), QStringLiteral("<AREA SHAPE=\"CIRCLE\" COORDS=\"15,25,5\""));

        // A right click's menu swallows the next left click.
        m.Rectangle->trigger();
        m.Image1MouseDown(Qt::RightButton, QPoint(5, 5));
        m.PopupMenu3->hide();
        m.Image1MouseDown(Qt::LeftButton, QPoint(5, 5));
        QCOMPARE(m.Drawing, quint8(0));
        QCOMPARE(m.MenuJustShown, quint8(0));
        m.BitBtn3->click();
        QVERIFY(MoravelTopicShown(90));
    }

    void polygon()
    {
        Document(QStringLiteral("x"));
        TMapFrm m;
        Prepare(m);
        m.Polygone->trigger();
        for (QPoint p : {QPoint(10, 10), QPoint(50, 10), QPoint(50, 50), QPoint(30, 5)})
            m.Image1MouseDown(Qt::LeftButton, p);
        QCOMPARE(m.PolygonOpen, quint8(0));
        QCOMPARE(m.BuildAreaText(), QStringLiteral("<AREA SHAPE=\"POLY\" COORDS=\"32,10,50,10,50,50\""));
        // Points 60 to 62 warn; the 63rd discards the polygon.
        m.Polygone->trigger();
        m.PointCount = 0;
        m.Drawing = 0;
        DialogScript script;
        for (int i = 0; i < 3; ++i)
            script.answer(IDOK);
        for (int i = 0; i < 62; ++i)
            m.Image1MouseDown(Qt::LeftButton, QPoint(i * 3, i * i / 40));
        QCOMPARE(script.messages(), (QStringList{LoadStr(43), LoadStr(43), LoadStr(43)}));
        QCOMPARE(m.PointCount, 62);
        m.Image1MouseDown(Qt::LeftButton, QPoint(190, 100));
        QCOMPARE(m.PointCount, 0);
        QCOMPARE(m.Drawing, quint8(0));
    }

    void reeditThroughTheLauncher_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("back");
        const QString areas = QStringLiteral("<MAP NAME=\"m\">\r\n  <AREA SHAPE=\"RECT\" COORDS=\"1,2,3,4\" HREF=\"a.htm\">\r\n"
                                             "  <AREA SHAPE=\"STAR\" COORDS=\"x\"  onClick=\"c()\">\r\n</MAP>\r\n");
        QTest::newRow("quoted") << areas + "<IMG SRC=\"p.gif\" USEMAP=\"#m\">" << areas + "<IMG SRC=\"p.gif\" USEMAP=\"#m\">";
        QTest::newRow("unquoted") << areas + "<IMG SRC=\"p.gif\" USEMAP=#m>" << areas + "<IMG SRC=\"p.gif\" USEMAP=\"#m\">";
    }

    void reeditThroughTheLauncher()
    {
        QFETCH(QString, map);
        QFETCH(QString, back);
        const QString page = QLatin1String("<P>a</P>\r\n|") + map + QLatin1String("|\r\n<P>b</P>");
        TMDIChild *c = Document(page);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *m = static_cast<TMapFrm *>(D);
            if (m != MapFrm || m->CallerMode != 1 || m->ListBox1->count() != 2)
                return int(mrNone);
            m->Button1->click();
            return m->result();
        });
        f->Item(QStringLiteral("Imageencoordones1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(c->Memo1->Text(), Unmarked(QLatin1String("<P>a</P>\r\n") + back + QLatin1String("\r\n<P>b</P>")));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        QVERIFY(!f->CanUndo());
    }

    void quickImageTakesTheDialogsPicture()
    {
        const QString folder = NewFolder(QStringLiteral("quick"));
        QVERIFY(QFile::copy(QStringLiteral(TAVRION_TEST_SOURCE_DIR "/controls/data/plasma.gif"),
                            QDir(folder).filePath(QStringLiteral("plasma.gif"))));
        QImage still(30, 20, QImage::Format_RGB32);
        still.fill(Qt::red);
        QVERIFY(still.save(QDir(folder).filePath(QStringLiteral("still.png"))));
        OpenFile(f, QDir(folder).filePath(QStringLiteral("index.htm")), "x");
        TMapFrm m;
        m.show();
        DialogScript script;
        // A GIF: its first frame as the dialog decoded it.
        QImage first;
        script.modal(ChooseInFileDialog(folder, QStringLiteral("plasma.gif"), [&first](QDialog *D) {
            first = static_cast<TFileManFrm *>(D)->GIFImage->GetFirstFrameBitmap();
        }));
        m.Insereruneimagerapidement1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QVERIFY(!first.isNull());
        QCOMPARE(m.Picture().size(), QSize(97, 61));
        QCOMPARE(m.ImageTag, QStringLiteral("<IMG SRC=\"plasma.gif\" WIDTH=\"97\" HEIGHT=\"61\">"));
        // A still picture: the one the preview shows, not the file read again.
        QImage shown(13, 11, QImage::Format_RGB32);
        shown.fill(Qt::blue);
        script.modal(ChooseInFileDialog(folder, QStringLiteral("still.png"), [&shown](QDialog *D) {
            static_cast<TFileManFrm *>(D)->PictureView->SetPicture(shown);
        }));
        m.Insereruneimagerapidement1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(m.ImageTag, QStringLiteral("<IMG SRC=\"still.png\" WIDTH=\"13\" HEIGHT=\"11\">"));
        // Without the dialog's preview the file itself is read.
        script.files({QDir(folder).filePath(QStringLiteral("still.png"))});
        m.Insereruneimagerapidement1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(m.ImageTag, QStringLiteral("<IMG SRC=\"still.png\" WIDTH=\"30\" HEIGHT=\"20\">"));
    }

    void nameRequired()
    {
        Document(QStringLiteral("x|"));
        TMapFrm m;
        m.show();
        DialogScript script;
        script.answer(IDOK);
        m.Button1->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(42)});
        QVERIFY(m.isVisible());
        m.Edit5->setText(QStringLiteral("my map"));
        m.Button1->click();
        QCOMPARE(f->ActiveMDIChild()->Memo1->Text(), QStringLiteral("x<MAP NAME=\"mymap\">\r\n</MAP>\r\n"));
    }
};

TAVRION_TEST_MAIN(TestMap)
#include "tst_map.moc"
