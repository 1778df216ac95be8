// The page viewer's pictures: a page with a tiled background and pictures
// of every kind the viewer reads (one of them missing) is shown whichever
// way it is loaded, its pictures read with the page and never by a paint,
// and no paint of the viewer ever starts while another is under way.

#include "TestSupport.h"

#include "PicturePage.h"

#include "renderer/PageViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

using namespace renderer;
using namespace testsupport;

namespace {

// Watches the paints of a widget. A paint that begins while one is under
// way (the widget has a painter open) is counted; and each paint asks for
// another one through an event posted as it begins, so that whatever lets
// events in while the widget is painted, or while a page is read, paints
// the widget there and then.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *Widget) : m_widget(Widget) { Widget->installEventFilter(this); }

    int Paints = 0;
    int Nested = 0;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == m_widget && Event->type() == QEvent::Paint) {
            ++Paints;
            if (m_widget->paintingActive())
                ++Nested;
            if (m_asked < 200) {
                ++m_asked;
                QCoreApplication::postEvent(this, new QEvent(QEvent::User));
            }
        }
        return false;
    }
    bool event(QEvent *Event) override
    {
        if (Event->type() != QEvent::User)
            return QObject::event(Event);
        if (m_widget && m_widget->isVisible())
            m_widget->repaint();
        return true;
    }

private:
    QPointer<QWidget> m_widget;
    int m_asked = 0;
};

} // namespace

class TestPageViewerPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_slice = TPageViewer::SliceMilliseconds; }
    void cleanup() { TPageViewer::SliceMilliseconds = m_slice; }
    void pageWithBackgroundAndPictures_data();
    void pageWithBackgroundAndPictures();

private:
    int m_slice = 0;
};

void TestPageViewerPictures::pageWithBackgroundAndPictures_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("read a slice at a time") << QStringLiteral("slices");
    QTest::newRow("read from its text at once") << QStringLiteral("text");
    QTest::newRow("read from its file") << QStringLiteral("file");
    QTest::newRow("read from memory") << QStringLiteral("memory");
    QTest::newRow("pictures switched on once shown") << QStringLiteral("later");
}

void TestPageViewerPictures::pageWithBackgroundAndPictures()
{
    QFETCH(QString, how);
    const QString page = WritePicturePage(NewFolder(QStringLiteral("pictures")));
    QVERIFY(!page.isEmpty());
    const QString html = QString::fromUtf8(ReadFile(page));
    TPageViewer::SliceMilliseconds = how == u"slices" ? 0 : -1;

    TPageViewer view;
    view.resize(500, 400);
    view.SetViewImages(how != u"later");
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintWatch watch(view.PaintPanel);
    if (how == u"slices" || how == u"text" || how == u"later")
        view.LoadFromText(html, page);
    else if (how == u"file")
        view.LoadFromFile(page);
    else // nothing tells where the page is: its pictures are named in full
        view.LoadStrings(PicturePageHtml(QFileInfo(page).path() + u'/').split(u'\n'));
    QTRY_VERIFY(!view.Loading());
    view.PaintPanel->repaint();
    QCoreApplication::processEvents();
    if (how == u"later") {
        view.SetViewImages(true);
        view.PaintPanel->repaint();
        QCoreApplication::processEvents();
    }

    // Every picture is there but the missing one, the background tiled
    // under the page.
    int pictures = 0, placeholders = 0;
    view.Document().ForEachTextSection([&](TSection &S) {
        for (int i = 0; i < S.ImageObjs.Count(); ++i)
            ++(S.ImageObjs.At(i)->IsPlaceholder ? placeholders : pictures);
    });
    QCOMPARE(pictures, 4);
    QCOMPARE(placeholders, 1);
    QCOMPARE(view.Document().BackgroundTile.size(), QSize(60, 60));
    const QImage shown = view.PaintPanel->grab().toImage();
    const QRgb corner = shown.pixel(shown.width() - 3, shown.height() - 3) & 0xFFFFFF;
    QVERIFY2(corner == (PicturePageTileA & 0xFFFFFF) || corner == (PicturePageTileB & 0xFFFFFF), qPrintable(QString::number(corner, 16)));

    // Painted many times, never one paint inside another.
    QTRY_VERIFY(watch.Paints > 2);
    QCOMPARE(watch.Nested, 0);
}

TAVRION_TEST_MAIN(TestPageViewerPictures)
#include "tst_pageviewerpictures.moc"
