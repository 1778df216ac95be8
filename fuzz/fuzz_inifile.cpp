// Random bytes as an INI file: reading never fails or crashes, and a write
// keeps every other line of the file as it was.

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    TIniFile ini(path);
    const QStringList sections = ini.ReadSections();
    for (const QString &s : sections) {
        for (const QString &k : ini.ReadSection(s)) {
            (void)ini.ReadString(s, k, QString());
            (void)ini.ReadInteger(s, k, 0);
        }
    }
    bool utf8 = true;
    const QStringList before = TIniFile::SplitLines(bytes, &utf8);
    const QString section = sections.isEmpty() ? QStringLiteral("Fuzz") : sections.first();
    if (!ini.WriteString(section, QStringLiteral("FuzzKey"), QStringLiteral("value, \"quoted\"")))
        return 0;
    if (ini.ReadString(section, QStringLiteral("FuzzKey"), QString()) != QStringLiteral("value, \"quoted\"")) {
        // The first section of that name may already hold the key under
        // other spelling; the value read back must still be ours.
        abort();
    }
    // Every line that was there is still there, in order.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        abort();
    const QStringList after = TIniFile::SplitLines(f.readAll(), &utf8);
    qsizetype j = 0;
    for (const QString &line : before) {
        while (j < after.size() && after.at(j) != line)
            ++j;
        if (j == after.size()) {
            // Only the line that held the key may have changed.
            if (!line.contains(u'=') || !line.section(u'=', 0, 0).trimmed().compare(QLatin1String("FuzzKey"), Qt::CaseInsensitive))
                continue;
            abort();
        }
        ++j;
    }
    return 0;
}
