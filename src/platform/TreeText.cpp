/*
 * Turns indented text into a flat node list in one forward pass, and loads such text from disk
 * under a size limit. Parents are found through a path of node indexes, one per depth, cut back as
 * the indentation shrinks.
 */
#include "platform/TreeText.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

QList<TTreeTextNode> ReadTreeText(const QString &Text)
{
    QList<TTreeTextNode> nodes;
    // path[d]: the last node read at depth d.
    QList<int> path;
    int previous = -1; // depth of the node before
    qsizetype start = 0;
    const qsizetype n = Text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && Text.at(end) != u'\r' && Text.at(end) != u'\n')
            ++end;
        qsizetype next = end;
        if (next < n && Text.at(next) == u'\r')
            ++next;
        if (next < n && Text.at(next) == u'\n')
            ++next;
        qsizetype i = start;
        while (i < end && (Text.at(i) == u' ' || Text.at(i) == u'\t'))
            ++i;
        if (i < end) {
            const int indent = int(i - start);
            // At most one level deeper than the last node, so path always holds the parent's
            // entry. Indents 0, 3, 1 give depths 0, 1, 1: both later nodes hang under the first.
            const int depth = indent > previous ? previous + 1 : indent;
            TTreeTextNode node;
            node.Text = Text.mid(i, end - i);
            node.Level = depth;
            node.Parent = depth > 0 ? path.at(depth - 1) : -1;
            path.resize(depth);
            path.append(int(nodes.size()));
            nodes.append(node);
            previous = depth;
        }
        start = next;
    }
    return nodes;
}

bool ReadReferenceFile(const QString &FileName, QString &Text, qint64 MaxBytes)
{
    Text.clear();
    const QFileInfo info(FileName);
    if (!info.isFile())
        return false;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxBytes)
        return false;
    // One byte past the limit is asked for, so a file that yields more than its reported size is
    // still refused.
    const QByteArray bytes = file.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes)
        return false;
    Text = DecodeText(bytes);
    return true;
}

} // namespace platform
