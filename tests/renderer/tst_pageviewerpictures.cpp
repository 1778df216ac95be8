// The page viewer's pictures: a page with a tiled background and pictures
// of every kind the viewer reads (one of them missing) is shown whichever
// way it is loaded, its pictures read with the page and never by a paint,
// and no paint of the viewer ever starts while another is under way.

#include "TestSupport.h"

#include "GifEncoder.h"

#include "renderer/PageViewer.h"

#include <QApplication>
#include <QFile>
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

const QRgb TileA = qRgb(255, 0, 0);
const QRgb TileB = qRgb(255, 255, 0);

// The page, its pictures named from Base ("" beside the page).
QString Html(const QString &Base)
{
    return QStringLiteral("<html><body background=\"%1dot.gif\">\n<p>bg + img</p>\n"
                          "<img src=\"%1pic.png\"> <img src=\"%1pic.jpg\"> <img src=\"%1pic.bmp\">\n"
                          "<img src=\"%1pic.gif\"> <img src=\"%1missing.png\" alt=\"gone\">\n</body></html>\n")
        .arg(Base);
}

// The page and its pictures in a folder of their own: a 60 x 60 GIF tile,
// a PNG, a JPEG, a BMP and a GIF picture, and a picture that is not there.
QString WritePage(const QString &Name)
{
    const QString folder = NewFolder(Name);
    std::vector<quint8> pixels(60 * 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            pixels[size_t(y * 60 + x)] = quint8((x / 10 + y / 10) % 2);
    gifenc::Builder tile;
    tile.Header(60, 60, {TileA, TileB}).Image(0, 0, 60, 60, pixels).Trailer();
    QFile gif(folder + QStringLiteral("/dot.gif"));
    if (!gif.open(QIODevice::WriteOnly) || gif.write(tile.Bytes) != tile.Bytes.size())
        return QString();
    gif.close();
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0, 90, 200));
    if (!picture.save(folder + QStringLiteral("/pic.png")) || !picture.save(folder + QStringLiteral("/pic.jpg"))
        || !picture.save(folder + QStringLiteral("/pic.bmp")))
        return QString();
    QFile::copy(folder + QStringLiteral("/dot.gif"), folder + QStringLiteral("/pic.gif"));
    const QString page = folder + QStringLiteral("/page.html");
    QFile html(page);
    if (!html.open(QIODevice::WriteOnly))
        return QString();
    html.write(Html(QString()).toUtf8());
    return page;
}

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
    const QString page = WritePage(QStringLiteral("pictures"));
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
        view.LoadStrings(Html(QFileInfo(page).path() + u'/').split(u'\n'));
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
    QVERIFY2(corner == (TileA & 0xFFFFFF) || corner == (TileB & 0xFFFFFF), qPrintable(QString::number(corner, 16)));

    // Painted many times, never one paint inside another.
    QTRY_VERIFY(watch.Paints > 2);
    QCOMPARE(watch.Nested, 0);
}

TAVRION_TEST_MAIN(TestPageViewerPictures)
#include "tst_pageviewerpictures.moc"
