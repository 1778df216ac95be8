// Random maps through the map reader and the zone reader: the reading ends,
// every AREA read is a piece of the input from "<AREA" to a ">", a map
// written back unchanged reads the same, and each
// zone's figure and AREA text can be made again, with its link kept.

#include "dialogs/page/MapMarkup.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Longer inputs only repeat what this much already holds.
    if (Size > 8 * 1024)
        return 0;
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const TMapText m = ReadMapText(input);
    for (const QString &a : m.Areas) {
        Check(a.startsWith(QLatin1String("<AREA"), Qt::CaseInsensitive) && a.size() > 5 && a.endsWith(u'>'));
        Check(a.at(5).isSpace() || a.at(5) == u'/' || a.at(5) == u'>');
        Check(input.contains(a));
        const TZone z = ReadZone(a);
        if (z.Shape == zsPolygon && !z.Points.isEmpty())
            Check(z.Points.first() == z.Points.last());
        const QString area = AreaText(z.Shape, z.Frame.x(), z.Frame.y(), z.Frame.width(), z.Frame.height(), z.Points);
        const QString again = ZoneWithPreviousData(area, a);
        Check(again.startsWith(area) && again.endsWith(u'>'));
        ZoneWithEvents(a, QStringLiteral(" onClick=\"x()\""));
    }
    Check(!m.ImageTag.contains(QLatin1String(" USEMAP="), Qt::CaseInsensitive) ||
          input.count(QLatin1String(" USEMAP="), Qt::CaseInsensitive) > 1);
    BuildMapMarkup(m.Name, m.Areas, m.ImageTag);
    // Written back unchanged, the map reads the same.
    if (!m.MapTag.isEmpty()) {
        const TMapText again = ReadMapText(BuildEditedMapMarkup(m, m.Name, m.Areas, m.ImageTag));
        Check(again.Name == m.Name && again.Areas == m.Areas);
    }
    return 0;
}
