// Random bytes as the program's INI file: the custom buttons read from it
// are written back over it and read again equal, and never crash. The file
// is held in memory: the reader and writer are the same as on disk.

#include "app/CustomButtons.h"
#include "platform/IniFile.h"

#include "FuzzFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool Same(const RButton &A, const RButton &B)
{
    return A.Title == B.Title && A.ShortcutText == B.ShortcutText && A.Icon == B.Icon && A.Glyph == B.Glyph
           && A.Content == B.Content && A.ContentEnd == B.ContentEnd;
}

} // namespace

constexpr size_t MaxInput = 2048;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Ten buttons' sections fit; every read and write goes through all the
    // lines of the file.
    Size = std::min(Size, MaxInput);
    TIniFile ini = TIniFile::InMemory(QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    std::array<RButton, 10> first;
    ReadCustomButtonsFrom(ini, first);
    if (!WriteCustomButtons(ini, first))
        abort();
    std::array<RButton, 10> again;
    ReadCustomButtonsFrom(TIniFile::InMemory(ini.Bytes()), again);
    for (size_t i = 0; i < 10; ++i)
        if (!Same(first[i], again[i]))
            abort();
    return 0;
}
