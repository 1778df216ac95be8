/*
 * Makes one installed font appear under two foundries. Load walks the font files, patches the
 * vendor in two in-memory copies of each candidate and registers both, until the font database
 * lists the family once per foundry. The files on disk are only read, and the answer is worked out
 * once per process.
 */
#include "FontSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QStandardPaths>

#include <algorithm>

namespace testsupport {

namespace {

// Reads big-endian, as font files store numbers; a position outside the data gives 0.
quint32 Read32(const QByteArray &B, qsizetype At)
{
    if (At < 0 || At + 4 > B.size())
        return 0;
    const auto *d = reinterpret_cast<const uchar *>(B.constData()) + At;
    return (quint32(d[0]) << 24) | (quint32(d[1]) << 16) | (quint32(d[2]) << 8) | quint32(d[3]);
}

// Font File with the vendor of its OS/2 table (4 characters at offset 58)
// set to Vendor; empty when the file has no such table.
QByteArray WithVendor(const QByteArray &Font, const char *Vendor)
{
    if (Font.size() < 12)
        return QByteArray();
    // The 12-byte header holds the table count at offset 4, and 16-byte table records follow it.
    // The second record, for example, starts at 12 + 16 = 28, with its table's offset at 36.
    const int tables = (uchar(Font.at(4)) << 8) | uchar(Font.at(5));
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = 12 + 16 * qsizetype(i);
        if (record + 16 > Font.size())
            return QByteArray();
        if (Font.mid(record, 4) != "OS/2")
            continue;
        const qsizetype offset = Read32(Font, record + 8);
        // The vendor ends at 58 + 4 = 62, so a shorter table is turned down before the patch.
        if (offset + 62 > Font.size())
            return QByteArray();
        QByteArray patched = Font;
        patched.replace(offset + 58, 4, Vendor, 4);
        return patched;
    }
    return QByteArray();
}

QStringList FontFiles()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    QStringList files;
    for (const QString &folder : folders)
        for (QDirIterator it(folder, {QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            files << it.next();
    // Sorting makes the choice of font independent of the order in which folders are read; the
    // stable partition below keeps that order for the rest.
    files.sort();
    files.removeDuplicates();
    // A plain sans family first, where there is one.
    std::stable_partition(files.begin(), files.end(),
                          [](const QString &F) { return F.endsWith(QLatin1String("/DejaVuSans.ttf")); });
    return files;
}

QString Load()
{
    for (const QString &path : FontFiles()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > 8 * 1024 * 1024)
            continue;
        const QByteArray font = file.readAll();
        const QByteArray a = WithVendor(font, TestFoundries[0]);
        const QByteArray b = WithVendor(font, TestFoundries[1]);
        // Checking one copy is enough: whether a patch succeeds depends on the font, not on the
        // vendor name.
        if (a.isEmpty())
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFontFromData(a));
        if (families.isEmpty())
            continue;
        QFontDatabase::addApplicationFontFromData(b);
        const QString family = families.first();
        const QStringList listed = QFontDatabase::families();
        if (listed.contains(family + QLatin1String(" [") + QLatin1String(TestFoundries[0]) + u']')
            && listed.contains(family + QLatin1String(" [") + QLatin1String(TestFoundries[1]) + u']'))
            return family;
    }
    return QString();
}

} // namespace

QString FamilyFromTwoFoundries()
{
    // An empty result is remembered too, so a machine without a usable font is searched once.
    static const QString family = Load();
    return family;
}

} // namespace testsupport
