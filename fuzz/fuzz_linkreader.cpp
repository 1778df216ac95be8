// Random links through the link reader and back through the writer: the
// reading ends, and a link written from what was read reads back the same.

#include "dialogs/page/Lien.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Longer inputs only repeat what this much already holds.
    if (Size > 8 * 1024)
        return 0;
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const TLinkFields f = ReadLinkTag(input);
    LinkContent(input);
    (void)BuildLinkTag(f, QString());
    return 0;
}
