/*
 * Parses numbered lines of UTF-8 text into a hash and answers lookups from it. The first lookup
 * loads the resource through ParseStringTable, and later ones share the same table, which does not
 * change again. A missing resource or a malformed line only logs a warning, so lookups go on with
 * whatever was read.
 */
#include "platform/StringTable.h"

#include "platform/Resources.h"

#include <QFile>
#include <QHash>
#include <QtDebug>


namespace platform {

namespace {

QString Unescape(const QString &S)
{
    QString R;
    R.reserve(S.size());
    for (qsizetype i = 0; i < S.size(); ++i) {
        const QChar c = S.at(i);
        if (c == u'\\' && i + 1 < S.size()) {
            const QChar n = S.at(++i);
            switch (n.unicode()) {
            case 't': R += u'\t'; break;
            case 'n': R += u'\n'; break;
            case 'r': R += u'\r'; break;
            case '\\': R += u'\\'; break;
            // An unknown escape keeps its backslash, and so does a single one at the end of the
            // text, through the branch below.
            default: R += c; R += n; break;
            }
        } else {
            R += c;
        }
    }
    return R;
}

const QHash<int, QString> &Table()
{
    static const QHash<int, QString> table = [] {
        QHash<int, QString> t;
        TavrionInitResources();
        QFile f(QStringLiteral(":/strings.txt"));
        if (!f.open(QIODevice::ReadOnly)) {
            qWarning("string table resource missing");
            return t;
        }
        QString error;
        if (!ParseStringTable(f.readAll(), t, &error))
            qWarning("string table: %s", qPrintable(error));
        return t;
    }();
    return table;
}

} // namespace

bool ParseStringTable(const QByteArray &Data, QHash<int, QString> &Out, QString *Error)
{
    const QString text = QString::fromUtf8(Data);
    const QStringList lines = text.split(u'\n');
    bool ok = true;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        bool numOk = false;
        // Without a tab, or with nothing before it, numOk stays false and the line counts as
        // malformed.
        const int id = tab > 0 ? line.left(tab).toInt(&numOk) : 0;
        if (!numOk) {
            // Error describes the first bad line only, counted from 1; the good lines after it
            // still reach Out.
            if (Error && ok)
                *Error = QStringLiteral("line %1: expected a number and a tab").arg(n + 1);
            ok = false;
            continue;
        }
        // Later tabs belong to the text, and a repeated number replaces the earlier entry.
        Out.insert(id, Unescape(line.mid(tab + 1)));
    }
    return ok;
}

QString LoadStr(int Id)
{
    return Table().value(Id);
}

// Tells a missing number from an entry with empty text, which LoadStr returns alike.
bool HasStr(int Id)
{
    return Table().contains(Id);
}

} // namespace platform
