// Any text as the selected table: reading never fails badly (a grid or one
// of the reader's messages), the grid keeps one real cell per position
// inside the table and nothing outside it, and a grid that was read writes
// markup that reads back as the same grid and writes the same text again.

#include "dialogs/structure/TableGrid.h"

#include "FuzzFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool Condition, const QString &What = QString())
{
    if (!Condition) {
        QString shown = What;
        shown.replace(QChar(0), QLatin1String("\\0"));
        fprintf(stderr, "%s\n", qPrintable(shown));
        abort();
    }
}

} // namespace

constexpr size_t MaxInput = 2048;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Longer inputs only repeat what this much already holds.
    Size = std::min(Size, MaxInput);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    // The grids are big (480 cells each): one of each serves every input,
    // as the editor's serves every table it reads, since reading starts the
    // grid afresh. Each is cleared once its input is done, so that a run
    // frees what it took (libFuzzer runs an input again to look for a leak
    // whenever it does not).
    static TTableGrid grid;
    static TTableGrid back;
    struct TClearAfter
    {
        ~TClearAfter()
        {
            grid.Clear();
            back.Clear();
        }
    } clearAfter;
    TTableFields fields;
    const TTableReadResult r = ReadTable(text, grid, fields);
    if (!r.Ok) {
        Check(r.Message == 58 || r.Message == 59 || r.Message == 90);
        return 0;
    }
    Check(r.Message == 0);
    Check(grid.ColCount >= 1 && grid.ColCount <= tablegrid::MaxCols);
    Check(grid.RowCount >= 1 && grid.RowCount <= tablegrid::MaxRows);
    Check(grid.CheckInvariants().isEmpty());
    const QString written = WriteTable(grid, fields).join(QString());
    TTableFields backFields;
    const TTableReadResult r2 = ReadTable(written, back, backFields);
    Check(r2.Ok, written);
    Check(back.Dump() == grid.Dump(), grid.Dump() + QStringLiteral("\n---\n") + back.Dump() + QStringLiteral("\n---\n") + written);
    const QString again = WriteTable(back, backFields).join(QString());
    Check(again == written, written + QStringLiteral("\n---\n") + again);
    return 0;
}
