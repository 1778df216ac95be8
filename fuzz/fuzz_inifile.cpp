// Random bytes as an INI file: reading never fails or crashes, and a write
// keeps every other line of the file as it was. The file is held in memory:
// the reader and writer are the same as on disk.

#include "platform/IniFile.h"

#include "FuzzFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

constexpr size_t MaxInput = 2048;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Every read goes through all the lines: a file of a few dozen lines
    // makes the point.
    Size = std::min(Size, MaxInput);
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    TIniFile ini = TIniFile::InMemory(bytes);
    // Every read parses the whole file: a few dozen of them make the point.
    const QStringList sections = ini.ReadSections();
    int reads = 0;
    for (const QString &s : sections.mid(0, 8)) {
        for (const QString &k : ini.ReadSection(s)) {
            (void)ini.ReadString(s, k, QString());
            (void)ini.ReadInteger(s, k, 0);
            if (++reads == 24)
                break;
        }
    }
    bool utf8 = true;
    const QStringList before = TIniFile::SplitLines(bytes, &utf8);
    const QString section = sections.isEmpty() ? QStringLiteral("Fuzz") : sections.first();
    if (!ini.WriteString(section, QStringLiteral("FuzzKey"), QStringLiteral("value, \"quoted\"")))
        abort();
    if (ini.ReadString(section, QStringLiteral("FuzzKey"), QString()) != QStringLiteral("value, \"quoted\"")) {
        // The first section of that name may already hold the key under
        // other spelling; the value read back must still be ours.
        abort();
    }
    // The file is the old one with exactly the written key changed, added
    // to its section, or appended in a new section.
    const QStringList after = TIniFile::SplitLines(ini.Bytes(), &utf8);
    const auto isOurs = [](const QString &line) {
        return line.section(u'=', 0, 0).trimmed().compare(QLatin1String("FuzzKey"), Qt::CaseInsensitive) == 0;
    };
    if (after.size() == before.size()) {
        int changed = 0;
        for (qsizetype i = 0; i < before.size(); ++i)
            if (before.at(i) != after.at(i)) {
                if (!isOurs(before.at(i)) || !isOurs(after.at(i)))
                    abort();
                ++changed;
            }
        if (changed > 1)
            abort();
    } else if (after.size() == before.size() + 1) {
        qsizetype i = 0;
        while (i < before.size() && before.at(i) == after.at(i))
            ++i;
        if (!isOurs(after.at(i)) || after.mid(i + 1) != before.mid(i))
            abort();
    } else if (after.size() == before.size() + 2) {
        if (after.mid(0, before.size()) != before || !isOurs(after.last()))
            abort();
    } else {
        abort();
    }
    return 0;
}
