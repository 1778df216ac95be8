// Random lists through the list dialog's reader and writer: the reader
// ends on any text, gives at least one item, and a list it read, written,
// read again and written again is the same text.
//
// The input is the selected text, read as UTF-8.

#include "dialogs/page/liste.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Stops the run, naming the line of the check that failed.
void Check(bool Condition, int Line = __builtin_LINE())
{
    if (!Condition) {
        fprintf(stderr, "check on line %d failed\n", Line);
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Longer inputs only repeat what this much already holds.
    if (Size > 8 * 1024)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const TListFields first = ReadList(text);
    Check(first.Count >= 1);
    Check(first.Page >= TListFields::BulletPage && first.Page <= TListFields::DefinitionPage);
    if (first.Page == TListFields::DefinitionPage)
        Check(first.Definitions.size() == first.Items.size());
    for (const QString &item : first.Items)
        Check(!item.contains(u'\r') && !item.contains(u'\n') && !item.endsWith(u' '));
    // The handlers' own reading is checked elsewhere: the lists are written
    // without them here.
    const QString written = BuildList(first, QString()).All();
    const TListFields second = ReadList(written);
    Check(second.Page == first.Page);
    Check(second.Count == first.Count);
    Check(BuildList(second, QString()).All() == written);
    return 0;
}
