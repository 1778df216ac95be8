#pragma once

// A page with a tiled background and a picture of every kind the built-in
// viewer reads (PNG, JPEG, BMP, GIF), and one that is missing, written with
// its pictures into a folder of the tests.

#include <QRgb>
#include <QString>

namespace testsupport {

// The two colours of the background tile (a 60 x 60 GIF of squares).
constexpr QRgb PicturePageTileA = 0xFFFF0000;
constexpr QRgb PicturePageTileB = 0xFFFFFF00;

// The page's text, its pictures named from Base ("" for beside the page).
QString PicturePageHtml(const QString &Base = QString());

// Writes "page.html" and its pictures into Folder (made when missing);
// returns the page's path, empty when a file could not be written.
QString WritePicturePage(const QString &Folder);

} // namespace testsupport
