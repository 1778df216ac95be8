// Random bytes as a project file: reading never crashes, and a project read
// from them, written and read again, gives the same paths, index, bytes and
// verdict on whether they are a project file at all.

#include "files/ProjectFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const files::TProjectContent first = files::TProjectFile::Read(bytes);
    for (const QString &path : first.Paths)
        (void)files::CleanProjectPath(path);
    const int index = first.HasIndex ? first.MainIndex : -1;
    const QByteArray written = files::TProjectFile::Write(first.Paths, index);
    if (first.Paths.isEmpty()) {
        if (!written.isEmpty())
            abort();
        return 0;
    }
    const files::TProjectContent second = files::TProjectFile::Read(written);
    if (second.Paths != first.Paths || !second.HasIndex || second.MainIndex != index)
        abort();
    // What the program writes of a project is a project file as much as
    // what it read.
    if (second.NotAProject != first.NotAProject)
        abort();
    if (files::TProjectFile::Write(second.Paths, second.MainIndex) != written)
        abort();
    // Bytes the program wrote itself read back as they were.
    if (first.HasIndex && first.MainIndex == index && written == bytes && second != first)
        abort();
    return 0;
}
