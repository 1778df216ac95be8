/*
 * Builds a small HTML page and writes it to a folder with its pictures. One encoded GIF serves as
 * both background and picture, and one plain image is saved in three formats. The page itself is
 * written last, and the first failed write ends the chain with an empty path, leaving the files
 * already written in place.
 */
#include "PicturePage.h"

#include "GifEncoder.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace testsupport {

namespace {

bool WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size();
}

} // namespace

QString PicturePageHtml(const QString &Base)
{
    // Base goes directly before each file name, so a folder needs its closing slash: "pics/" gives
    // "pics/dot.gif".
    return QStringLiteral("<html><body background=\"%1dot.gif\">\n<p>bg + img</p>\n"
                          "<img src=\"%1pic.png\"> <img src=\"%1pic.jpg\"> <img src=\"%1pic.bmp\">\n"
                          "<img src=\"%1pic.gif\"> <img src=\"%1missing.png\" alt=\"gone\">\n</body></html>\n")
        .arg(Base);
}

QString WritePicturePage(const QString &Folder)
{
    if (!QDir().mkpath(Folder))
        return QString();
    std::vector<quint8> squares(60 * 60);
    // Squares of 10 pixels alternate between the two palette entries: pixel (25, 10) gives 2 + 1 =
    // 3, odd, so entry 1, PicturePageTileB.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            squares[size_t(y * 60 + x)] = quint8((x / 10 + y / 10) % 2);
    gifenc::Builder tile;
    tile.Header(60, 60, {PicturePageTileA, PicturePageTileB}).Image(0, 0, 60, 60, squares).Trailer();
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0, 90, 200));
    const QString page = Folder + QStringLiteral("/page.html");
    if (!WriteBytes(Folder + QStringLiteral("/dot.gif"), tile.Bytes)
        || !WriteBytes(Folder + QStringLiteral("/pic.gif"), tile.Bytes)
        || !picture.save(Folder + QStringLiteral("/pic.png")) || !picture.save(Folder + QStringLiteral("/pic.jpg"))
        || !picture.save(Folder + QStringLiteral("/pic.bmp")) || !WriteBytes(page, PicturePageHtml().toUtf8()))
        return QString();
    return page;
}

} // namespace testsupport
