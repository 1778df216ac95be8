// Random documents through the BODY tag merge: the tag taken is the text
// from the first "<BODY" (any case) through the first ">" after it, as the
// selection takes it; the merged tag replaces it and nothing else in the
// document changes. The calls merged come from the input too.

#include "scripting/ScriptGenerator.h"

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
    // The last two lines are the start and the stop calls.
    QStringList parts = input.split(u'\n');
    const QString stop = parts.size() > 2 ? parts.takeLast() : QStringLiteral("e();");
    const QString start = parts.size() > 2 ? parts.takeLast() : QStringLiteral("s();");
    const QString document = parts.join(u'\n');
    const qsizetype b = document.indexOf(QLatin1String("<BODY"), 0, Qt::CaseInsensitive);
    if (b < 0)
        return 0;
    const qsizetype e = document.indexOf(u'>', b);
    if (e < 0)
        return 0;
    const QString tag = document.mid(b, e + 1 - b);
    const QString startAttribute = QStringLiteral(" onLoad=\"") + start + u'"';
    const QString stopAttribute = QStringLiteral(" onUnload=\"") + stop + u'"';
    const QString merged = scripting::MergeBodyEvents(tag, start, startAttribute, stop, stopAttribute);
    const QString result = document.left(b) + merged + document.mid(e + 1);
    Check(result.startsWith(document.left(b)));
    Check(result.endsWith(document.mid(e + 1)));
    Check(merged.endsWith(u'>'));
    Check(merged.size() == tag.size() + (tag.contains(QLatin1String("ONLOAD=\""), Qt::CaseInsensitive) ? start.size() : startAttribute.size())
                              + (tag.contains(QLatin1String("ONUNLOAD=\""), Qt::CaseInsensitive) ? stop.size() : stopAttribute.size()));
    // The tag's own text stays in order around what is added.
    qsizetype at = 0;
    for (QChar c : tag) {
        at = merged.indexOf(c, at);
        Check(at >= 0);
        ++at;
    }
    return 0;
}
