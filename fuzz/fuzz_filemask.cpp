// Random bytes as a filter text, a typed mask and a file name: splitting the
// filter and matching never crash and never hang, and a mask of stars alone
// matches every name.

#include "files/FileMan.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const QList<QByteArray> parts = bytes.split('\n');
    const QString filter = QString::fromUtf8(parts.value(0));
    const QString name = QString::fromUtf8(parts.value(1)).toLower();
    QStringList descriptions, masks;
    TFileManFrm::SplitFilter(filter, descriptions, masks);
    if (descriptions.size() != masks.size())
        abort();
    for (const QString &typeMasks : masks)
        for (const QString &mask : typeMasks.split(u';', Qt::SkipEmptyParts))
            (void)MatchesMask(name, mask.toLower());
    const QString typed = QString::fromUtf8(parts.value(2)).toLower();
    (void)MatchesMask(name, typed);
    if (!typed.isEmpty() && typed.count(u'*') == typed.size() && !MatchesMask(name, typed))
        abort();
    return 0;
}
