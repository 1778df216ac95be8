// Makes the program's pictures (resources/images/*.png).
//
// The everyday pictures (files, clipboard, folders, printing, help...) are cut
// from the Tango icon theme, which is in the public domain (Debian package
// tango-icon-theme). The pictures of HTML elements, form controls, scripts and
// the small marks and cursors are drawn by tools/icons/, in the Tango palette, so
// that the whole set can be made again:
//
//     apt-get install tango-icon-theme
//     cmake -S . -B build -DTAVRION_BUILD_ICON_TOOL=ON && cmake --build build --target make_icons
//     build/bin/make_icons resources/images [/usr/share/icons/Tango]
//
// It also writes resources/images.qrc, the list of the pictures.
//
// The letters on some drawn pictures come from the DejaVu faces
// (fonts-dejavu-core); the short tag names use the pixel font below.
//
// Every picture has an alpha channel; cursors carry their hot spot in the PNG
// text fields "HotSpotX" and "HotSpotY".

#include "ToolStart.h"
#include "icons/Kit.h"
#include "icons/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

using namespace icons;

int main(int argc, char *argv[])
{
    DrawWithoutDisplay();
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (!HasArguments(args, 2, "make_icons OUTDIR [TANGO_DIR]"))
        return 2;
    const QString out = args.at(1);
    TangoDir = args.size() > 2 ? args.at(2) : QStringLiteral("/usr/share/icons/Tango");
    if (!QFileInfo::exists(TangoDir + QStringLiteral("/22x22/actions/document-new.png"))) {
        QTextStream(stderr) << "the Tango icon theme is not in " << TangoDir
                            << " (apt-get install tango-icon-theme)\n";
        return 1;
    }
    QDir().mkpath(out);
    const QDir parent(QFileInfo(out).absoluteDir());
    QStringList drawnNames, themedNames, qrcLines;
    for (const Entry &e : Catalogue()) {
        const QImage img = e.Make().convertToFormat(QImage::Format_ARGB32);
        const QString path = out + u'/' + e.Name + QStringLiteral(".png");
        if (!img.save(path, "PNG")) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
        (e.Drawn ? drawnNames : themedNames) << e.Name;
        qrcLines << QStringLiteral("    <file alias=\"%1\">%2</file>")
                        .arg(e.Name, parent.relativeFilePath(QFileInfo(path).absoluteFilePath()));
    }
    // the resource list beside the folder: every picture under its lower-case name
    qrcLines.sort();
    QFile qrc(parent.filePath(QStringLiteral("images.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream(stderr) << "cannot write " << qrc.fileName() << "\n";
        return 1;
    }
    QTextStream(&qrc) << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/images\">\n"
                      << qrcLines.join(u'\n') << "\n  </qresource>\n</RCC>\n";
    QTextStream(stdout) << "drawn: " << drawnNames.join(u' ') << "\n\nfrom the theme: "
                        << themedNames.join(u' ') << "\n";
    return 0;
}
