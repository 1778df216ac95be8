// Random bytes as the program's INI file: the custom buttons read from it
// are written back over it and read again equal, and never crash.

#include "app/CustomButtons.h"
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

bool Same(const RButton &A, const RButton &B)
{
    return A.Title == B.Title && A.ShortcutText == B.ShortcutText && A.Icon == B.Icon && A.Glyph == B.Glyph
           && A.Content == B.Content && A.ContentEnd == B.ContentEnd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(Data), qint64(Size));
    }
    TIniFile ini(path);
    std::array<RButton, 10> first;
    ReadCustomButtonsFrom(ini, first);
    if (!WriteCustomButtons(ini, first))
        return 0;
    std::array<RButton, 10> again;
    ReadCustomButtonsFrom(TIniFile(path), again);
    for (size_t i = 0; i < 10; ++i)
        if (!Same(first[i], again[i]))
            abort();
    return 0;
}
