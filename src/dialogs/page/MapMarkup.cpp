#include "dialogs/page/MapMarkup.h"

#include "app/ElementSelection.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar MapDq = u'"';

// The leading integer of S (after blanks), 0 when there is none; kept
// within the range of an int.
int MapLeadingInt(QStringView S)
{
    qsizetype i = 0;
    while (i < S.size() && S.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < S.size() && (S.at(i) == u'-' || S.at(i) == u'+')) {
        negative = S.at(i) == u'-';
        ++i;
    }
    qint64 v = 0;
    while (i < S.size() && S.at(i).isDigit() && S.at(i).unicode() < 128) {
        v = std::min<qint64>(v * 10 + (S.at(i).unicode() - '0'), 1000000000);
        ++i;
    }
    return int(negative ? -v : v);
}

QString MapValue(const QString &Tag, const char *Name)
{
    // Any case; blanks end an unquoted value, a quoted one runs to its quote.
    const qsizetype p = Tag.indexOf(QLatin1String(Name), 0, Qt::CaseInsensitive);
    if (p < 0)
        return QString();
    qsizetype s = p + qsizetype(qstrlen(Name));
    if (s < Tag.size() && Tag.at(s) == MapDq) {
        const qsizetype e = Tag.indexOf(MapDq, s + 1);
        if (e >= 0)
            return Tag.mid(s + 1, e - s - 1);
        ++s;
    }
    qsizetype e = s;
    while (e < Tag.size() && Tag.at(e) != u' ' && Tag.at(e) != u'>' && Tag.at(e) != MapDq && Tag.at(e) != u'\r' &&
           Tag.at(e) != u'\n')
        ++e;
    return Tag.mid(s, e - s);
}

// A name written so that it reads back as it is: in double quotes, in
// single ones when it holds a double quote, bare when it holds both (as a
// name read bare can). A name that reads back in none of these ways (one
// read from quoted values joined by commas, a blank in it) goes in double
// quotes that hold it as a browser reads it: each of its double quotes as
// "&quot;".
QString MapQuoted(const QString &Value)
{
    const auto readsBack = [&Value](const QString &Written) {
        const TStartTag tag = ReadStartTag(QLatin1String("<MAP NAME=") + Written + u'>');
        const TTagAttribute *name = tag.Find(QStringLiteral("NAME"));
        return name && name->Value == Value;
    };
    const QString doubleQuoted = MapDq + Value + MapDq;
    const QString singleQuoted = u'\'' + Value + u'\'';
    const QString usual = !Value.contains(MapDq) ? doubleQuoted : !Value.contains(u'\'') ? singleQuoted : Value;
    for (const QString &written : {usual, doubleQuoted, singleQuoted, Value})
        if (readsBack(written))
            return written;
    return QuoteValue(Value);
}

} // namespace

QString RemoveUseMap(const QString &Tag)
{
    const qsizetype p = Tag.indexOf(QLatin1String(" USEMAP="), 0, Qt::CaseInsensitive);
    if (p < 0)
        return Tag;
    qsizetype e = p + 8;
    if (e < Tag.size() && Tag.at(e) == MapDq) {
        const qsizetype q = Tag.indexOf(MapDq, e + 1);
        e = q < 0 ? Tag.size() - (Tag.endsWith(u'>') ? 1 : 0) : q + 1;
    } else {
        while (e < Tag.size() && Tag.at(e) != u' ' && Tag.at(e) != u'>')
            ++e;
    }
    QString r = Tag;
    r.remove(p, e - p);
    return r;
}

namespace {

bool MapBlank(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

// Where the start tag "<" + Name stands in Text from From on (any case,
// the name followed by a blank, "/" or ">"); -1 when absent.
qsizetype MapFindTag(const QString &Text, QLatin1String Name, qsizetype From = 0)
{
    const QString key = u'<' + Name;
    for (qsizetype p = Text.indexOf(key, From, Qt::CaseInsensitive); p >= 0;
         p = Text.indexOf(key, p + 1, Qt::CaseInsensitive)) {
        const qsizetype after = p + key.size();
        if (after >= Text.size() || MapBlank(Text.at(after)) || Text.at(after) == u'>' || Text.at(after) == u'/')
            return p;
    }
    return -1;
}

// The end of the tag at B, past its ">" (one in a quoted value does not
// end it); -1 when it never ends.
qsizetype MapTagEnd(const QString &Text, qsizetype B)
{
    const qsizetype e = app::TagEnd(Text, B);
    return e < 0 ? -1 : e + 1;
}

// Where the image tag's own ">" stands: one in a quoted value (an event's
// code comparing two numbers) does not end it; a quote left open, its last
// ">". -1 without any.
qsizetype ImageTagClose(const QString &Tag)
{
    const qsizetype e = Tag.startsWith(u'<') ? app::TagEnd(Tag, 0) : -1;
    return e >= 0 ? e : Tag.lastIndexOf(u'>');
}

} // namespace

TMapText ReadMapText(const QString &Text)
{
    TMapText m;
    // 1. The map's start tag, and its name.
    const qsizetype b = MapFindTag(Text, QLatin1String("MAP"));
    qsizetype after = 0;
    if (b >= 0) {
        const qsizetype e = MapTagEnd(Text, b);
        m.MapTag = e < 0 ? Text.mid(b) : Text.mid(b, e - b);
        after = e < 0 ? Text.size() : e;
        const TStartTag tag = ReadStartTag(m.MapTag);
        if (const TTagAttribute *name = tag.Find(QStringLiteral("NAME")))
            m.Name = name->Value;
    } else {
        m.Name = MapValue(Text, "NAME=");
        const qsizetype gt = Text.indexOf(u'>');
        after = gt < 0 ? Text.size() : gt + 1;
    }
    if (m.Name.isEmpty())
        return m;
    // 4. Its content, to its end tag, with the AREA tags in it.
    const qsizetype close = Text.indexOf(QLatin1String("</MAP"), after, Qt::CaseInsensitive);
    const QString text = Text.mid(after, (close < 0 ? Text.size() : close) - after);
    if (close >= 0)
        m.Inner = text;
    for (qsizetype a = MapFindTag(text, QLatin1String("AREA")); a >= 0; a = MapFindTag(text, QLatin1String("AREA"), a + 1)) {
        const qsizetype e = MapTagEnd(text, a);
        if (e < 0)
            break;
        m.Areas << text.mid(a, e - a).trimmed();
        a = e - 1;
    }
    // 2. The image after the map (after its start tag when it is never
    // closed).
    qsizetype from = after;
    if (close >= 0) {
        const qsizetype gt = Text.indexOf(u'>', close);
        from = gt < 0 ? Text.size() : gt + 1;
    }
    const qsizetype img = MapFindTag(Text, QLatin1String("IMG"), from);
    if (img >= 0) {
        const qsizetype e = MapTagEnd(Text, img);
        m.ImageOriginal = e < 0 ? Text.mid(img) : Text.mid(img, e - img);
        m.ImageTag = RemoveUseMap(e < 0 ? Text.mid(img) + u'>' : m.ImageOriginal);
    }
    return m;
}

QString BuildEditedMapMarkup(const TMapText &Read, const QString &Name, const QStringList &Areas, const QString &ImageTag)
{
    if (Read.MapTag.isEmpty())
        return BuildMapMarkup(Name, Areas, ImageTag);
    // The map's tag as written while its name is the one read; else with
    // its other attributes kept, and whatever the tag as read held past the
    // end its attributes give (a quote left open there made it run on). A
    // tag that never ended is closed.
    const bool ended = MapTagEnd(Read.MapTag, 0) == Read.MapTag.size();
    QString r;
    if (Name == Read.Name && ended) {
        r = Read.MapTag;
    } else {
        const auto mapTag = [](const QString &N) { return QLatin1String("<MAP NAME=") + MapQuoted(N) + u'>'; };
        r = KeepUntouched(mapTag(Name), mapTag(Read.Name), Read.MapTag, {QStringLiteral("NAME")});
        QList<TTagAttribute> attributes;
        const qsizetype gt = ParseTagAttributes(Read.MapTag, 4, attributes);
        if (ended && gt < Read.MapTag.size())
            r += Read.MapTag.mid(Read.MapTag.at(gt) == u'>' ? gt + 1 : gt);
    }
    // Its content as written while the zones are those read.
    if (Areas == Read.Areas && !Read.Inner.isNull()) {
        r += Read.Inner;
    } else {
        r += QLatin1String("\r\n");
        for (const QString &a : Areas)
            r += QLatin1String("  ") + a + QLatin1String("\r\n");
    }
    r += QLatin1String("</MAP>");
    const qsizetype gt = ImageTagClose(ImageTag);
    if (gt < 0)
        return r;
    r += QLatin1String("\r\n");
    // The image as written while neither it nor the name changed.
    if (ImageTag == Read.ImageTag && Name == Read.Name && !Read.ImageOriginal.isEmpty())
        return r + Read.ImageOriginal;
    return r + ImageTag.left(gt) + QLatin1String(" USEMAP=") + MapQuoted(u'#' + Name) + u'>';
}

TZone ReadZone(const QString &Text)
{
    TZone z;
    // Each attribute once, in double quotes, blanks around "=" gone.
    const QString Area = NormalTag(ReadStartTag(Text));
    const QString shape = MapValue(Area, "SHAPE=").toUpper();
    QVector<int> n;
    const QString coords = MapValue(Area, "COORDS=");
    if (!coords.isEmpty())
        for (const QStringView item : QStringView(coords).split(u','))
            n << MapLeadingInt(item);
    if (shape == QLatin1String("RECT") || shape == QLatin1String("RECTANGLE")) {
        z.Shape = zsRectangle;
        while (n.size() < 4)
            n << 0;
        z.Frame = QRect(n[0], n[1], n[2] - n[0], n[3] - n[1]);
    } else if (shape == QLatin1String("CIRCLE") || shape == QLatin1String("CIRC")) {
        z.Shape = zsCircle;
        while (n.size() < 3)
            n << 0;
        z.Radius = n[2];
        z.Frame = QRect(n[0] - n[2], n[1] - n[2], 2 * n[2], 2 * n[2]);
    } else if (shape == QLatin1String("POLY") || shape == QLatin1String("POLYGON")) {
        z.Shape = zsPolygon;
        for (qsizetype i = 0; i + 1 < n.size(); i += 2)
            z.Points << QPoint(n[i], n[i + 1]);
        if (!z.Points.isEmpty())
            z.Points << z.Points.first();
    }
    return z;
}

QString AreaText(TZoneShape Shape, int X, int Y, int W, int H, const QVector<QPoint> &Points)
{
    QStringList c;
    QString shape;
    switch (Shape) {
    case zsRectangle:
        shape = QStringLiteral("RECT");
        c << QString::number(X) << QString::number(Y) << QString::number(X + W) << QString::number(Y + H);
        break;
    case zsCircle:
        shape = QStringLiteral("CIRCLE");
        c << QString::number(X + W) << QString::number(Y + W) << QString::number(W);
        break;
    default:
        shape = QStringLiteral("POLY");
        for (const QPoint &p : Points)
            c << QString::number(p.x()) << QString::number(p.y());
        break;
    }
    return QLatin1String("<AREA SHAPE=\"") + shape + QLatin1String("\" COORDS=\"") + c.join(u',') + MapDq;
}

QString ZoneTag(const QString &Area, const QString &Text1, const QString &Text2, int Kind)
{
    QString t = Area;
    if (Kind == 0) {
        if (!Text1.isEmpty())
            t += QLatin1String(" TARGET=") + QuoteValue(Text1);
        if (Text2.isEmpty())
            return QString();
        t += QLatin1String(" HREF=") + QuoteValue(Text2);
    } else if (Kind == 1) {
        if (Text1.isEmpty())
            return QString();
        t += QLatin1String(" HREF=") + QuoteValue(Text1);
    } else {
        t += QLatin1String(" NOHREF");
    }
    return t + u'>';
}

QString ZoneWithPreviousData(const QString &Area, const QString &Kept)
{
    // The rest of the kept zone starts at the first blank after its COORDS
    // value; a quoted value may hold blanks of its own.
    qsizetype p = Kept.indexOf(QLatin1String("COORDS="), 0, Qt::CaseInsensitive);
    if (p < 0)
        p = 0;
    else if ((p += 7) < Kept.size() && Kept.at(p) == MapDq) {
        const qsizetype q = Kept.indexOf(MapDq, p + 1);
        p = q < 0 ? Kept.size() : q + 1;
    }
    qsizetype s = p;
    while (s < Kept.size() && Kept.at(s) != u' ' && Kept.at(s) != u'>')
        ++s;
    QString rest = Kept.mid(s);
    while (!rest.isEmpty() && rest.back().isSpace())
        rest.chop(1);
    if (!rest.endsWith(u'>'))
        rest += u'>';
    return Area + rest;
}

QString ZoneWithoutEvents(const QString &Zone)
{
    QString t = Zone;
    static const char *const events[] = {"ONMOUSEOVER", "ONCLICK",     "ONDBLCLICK", "ONHELP",
                                         "ONMOUSEDOWN", "ONMOUSEMOVE", "ONMOUSEUP",  "ONMOUSEOUT"};
    for (const char *e : events) {
        const qsizetype p = t.indexOf(QLatin1String(e) + QLatin1String("=\""), 0, Qt::CaseInsensitive);
        if (p > 2) {
            t.truncate(p);
            while (t.endsWith(u' '))
                t.chop(1);
            t += u'>';
        }
    }
    return t;
}

QString ZoneWithEvents(const QString &Zone, const QString &Attributes)
{
    QString t = ZoneWithoutEvents(Zone);
    if (Attributes.isEmpty())
        return t;
    if (t.endsWith(u'>'))
        t.chop(1);
    return t + u' ' + Attributes + u'>';
}

QString BuildMapMarkup(const QString &Name, const QStringList &Areas, const QString &ImageTag)
{
    QString r = QLatin1String("<MAP NAME=") + MapQuoted(Name) + QLatin1String(">\r\n");
    for (const QString &a : Areas)
        r += QLatin1String("  ") + a + QLatin1String("\r\n");
    r += QLatin1String("</MAP>\r\n");
    const qsizetype gt = ImageTagClose(ImageTag);
    if (gt >= 0)
        r += ImageTag.left(gt) + QLatin1String(" USEMAP=") + MapQuoted(u'#' + Name) + u'>';
    return r;
}

bool CheckPolygonClosure(QVector<QPoint> &Points, int N)
{
    if (N < 3 || N >= Points.size())
        return false;
    const QPointF a = Points[N - 1];
    const QPointF b = Points[N];
    for (int j = N - 1; j >= 2; --j) {
        const QPointF s1 = Points[j - 2];
        const QPointF s2 = Points[j - 1];
        const bool abVertical = a.x() == b.x();
        const bool sVertical = s1.x() == s2.x();
        double x = 0, y = 0;
        const double mAb = abVertical ? 0 : (b.y() - a.y()) / (b.x() - a.x());
        const double bAb = b.y() - mAb * b.x();
        const double mS = sVertical ? 0 : (s2.y() - s1.y()) / (s2.x() - s1.x());
        const double bS = s2.y() - mS * s2.x();
        if (abVertical && sVertical) {
            x = a.x();
            y = s1.y();
        } else if (abVertical) {
            x = a.x();
            y = mS * x + bS;
        } else if (sVertical) {
            x = s1.x();
            y = mAb * x + bAb;
        } else {
            if (mAb == mS)
                continue;
            x = (bS - bAb) / (mAb - mS);
            y = mS * x + bS;
        }
        const auto within = [](double v, double p, double q) { return v >= std::min(p, q) && v <= std::max(p, q); };
        if (!(within(x, a.x(), b.x()) && within(y, a.y(), b.y()) && within(x, s1.x(), s2.x()) && within(y, s1.y(), s2.y())))
            continue;
        const QPoint c(int(std::round(x * 100) / 100), int(std::round(y * 100) / 100));
        Points[N] = c;
        Points[j - 2] = c;
        Points.resize(N + 1);
        if (j > 2)
            Points.remove(0, j - 2);
        return true;
    }
    return false;
}
