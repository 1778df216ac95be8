// Random pages through the destination scan: it ends, and every name it
// lists stands in the page between double quotes.

#include "dialogs/page/Lien.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    for (bool tight : {false, true})
        for (const QString &name : ScanDestinations(input, tight))
            if (!input.contains(u'"' + name + u'"'))
                abort();
    return 0;
}
