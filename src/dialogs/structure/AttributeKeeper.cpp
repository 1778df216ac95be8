#include "dialogs/structure/AttributeKeeper.h"

namespace {

bool KeeperIsBlank(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

// A character of a tag's name.
bool KeeperNameChar(QChar C)
{
    return !KeeperIsBlank(C) && C != u'>' && C != u'/' && C != u'<';
}

// Whether a "<" at I starts a tag (a letter, "/" or "!" follows).
bool KeeperStartsTag(const QString &Text, qsizetype I)
{
    if (I + 1 >= Text.size())
        return false;
    const QChar n = Text.at(I + 1);
    return (n >= u'a' && n <= u'z') || (n >= u'A' && n <= u'Z') || n == u'/' || n == u'!';
}

// The quote Q that closes a value whose opening quote stands before From;
// -1 when the quote was never closed. The next Q closes it, whatever stands
// between (a handler's "document.write('<b>')" holds a tag), unless a ">"
// and then a tag's "<" come first: the tag ended at that ">" and the next
// one started (<a href="x.htm>text</a> <a href="y.htm">).
qsizetype KeeperClosingQuote(const QString &Text, qsizetype From, QChar Q)
{
    bool ended = false;
    for (qsizetype i = std::max<qsizetype>(0, From); i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == Q)
            return i;
        if (c == u'>') {
            ended = true;
        } else if (c == u'<' && KeeperStartsTag(Text, i)) {
            if (ended)
                return -1;
            // A tag inside the value: only its quote closes it now.
            return Text.indexOf(Q, i + 1);
        }
    }
    return -1;
}

QString KeeperUpperAscii(QString S)
{
    for (QChar &c : S)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return S;
}

} // namespace

QString TTagAttribute::Normal() const
{
    if (!HasValue)
        return Name;
    if (Quoted && !Value.contains(u'"'))
        return Name + QStringLiteral("=\"") + Value + u'"';
    return Name + u'=' + Value;
}

namespace {

// The one rule by which a start tag is split into its attributes and by
// which it ends (ParseTagAttributes, StartTagEnd): Attributes, when given,
// receives the attributes.
qsizetype KeeperScan(const QString &Text, qsizetype From, QList<TTagAttribute> *Attributes)
{
    const qsizetype n = Text.size();
    qsizetype i = std::max<qsizetype>(0, From);
    while (i < n) {
        const QChar c = Text.at(i);
        if (c == u'>')
            return i;
        if (KeeperIsBlank(c) || c == u'/') {
            ++i;
            continue;
        }
        if (c == u'<' && KeeperStartsTag(Text, i))
            return i; // the tag never ended: the next one starts here
        TTagAttribute a;
        const qsizetype start = i;
        while (i < n && !KeeperIsBlank(Text.at(i)) && Text.at(i) != u'=' && Text.at(i) != u'>'
               && !(Text.at(i) == u'<' && KeeperStartsTag(Text, i)))
            ++i;
        if (i == start) {
            // A lone "=" or "<": skipped.
            ++i;
            continue;
        }
        if (Attributes)
            a.Name = KeeperUpperAscii(Text.mid(start, i - start));
        qsizetype j = i;
        while (j < n && KeeperIsBlank(Text.at(j)))
            ++j;
        if (j < n && Text.at(j) == u'=') {
            ++j;
            while (j < n && KeeperIsBlank(Text.at(j)))
                ++j;
            a.HasValue = true;
            if (j < n && (Text.at(j) == u'"' || Text.at(j) == u'\'')) {
                const QChar q = Text.at(j);
                qsizetype e = KeeperClosingQuote(Text, j + 1, q);
                // A run of quoted values joined by commas (the faces of a
                // FONT tag: "Arial","Verdana") is one value.
                while (e >= 0 && e + 2 < n && Text.at(e + 1) == u',' && Text.at(e + 2) == q) {
                    const qsizetype next = KeeperClosingQuote(Text, e + 3, q);
                    if (next < 0)
                        break;
                    e = next;
                }
                if (e >= 0) {
                    if (Attributes)
                        a.Value = Text.mid(j + 1, e - j - 1);
                    a.Quoted = true;
                    i = e + 1;
                } else {
                    // Never closed: the value runs to the tag's first ">".
                    qsizetype g = j + 1;
                    while (g < n && Text.at(g) != u'>' && !(Text.at(g) == u'<' && KeeperStartsTag(Text, g)))
                        ++g;
                    if (Attributes)
                        a.Value = Text.mid(j + 1, g - j - 1);
                    i = g;
                }
            } else {
                qsizetype g = j;
                while (g < n && !KeeperIsBlank(Text.at(g)) && Text.at(g) != u'>'
                       && !(Text.at(g) == u'<' && KeeperStartsTag(Text, g)))
                    ++g;
                if (Attributes)
                    a.Value = Text.mid(j, g - j);
                i = g;
            }
        }
        if (Attributes) {
            a.Raw = Text.mid(start, i - start);
            Attributes->append(a);
        }
    }
    return n;
}

} // namespace

qsizetype ParseTagAttributes(const QString &Text, qsizetype From, QList<TTagAttribute> &Attributes)
{
    return KeeperScan(Text, From, &Attributes);
}

qsizetype StartTagEnd(const QString &Text, qsizetype Lt)
{
    if (Lt < 0 || Lt >= Text.size())
        return -1;
    qsizetype i = Lt + 1;
    while (i < Text.size() && KeeperNameChar(Text.at(i)))
        ++i;
    const qsizetype gt = KeeperScan(Text, i, nullptr);
    return gt < Text.size() && Text.at(gt) == u'>' ? gt : -1;
}

TAttributeKeeper::TAttributeKeeper(QStringList Modelled) : m_modelled(std::move(Modelled)) {}

void TAttributeKeeper::Split(const QList<TTagAttribute> &Attributes)
{
    m_ownList.clear();
    m_ownPlaces.clear();
    m_keptList.clear();
    for (qsizetype i = 0; i < Attributes.size(); ++i) {
        const TTagAttribute &a = Attributes.at(i);
        if (!m_modelled.contains(a.Name)) {
            m_keptList.append({i, a.Raw});
        } else if (!Has(a.Name)) {
            m_ownList.append(a);
            m_ownPlaces.append(i);
        }
        // A modelled name given again is dropped: only its first value
        // counts in a tag.
    }
    Join();
}

void TAttributeKeeper::Keep(const TTagAttribute &Attribute)
{
    for (qsizetype i = 0; i < m_ownList.size(); ++i) {
        if (m_ownList.at(i).Name != Attribute.Name)
            continue;
        const qsizetype place = m_ownPlaces.at(i);
        m_ownList.removeAt(i);
        m_ownPlaces.removeAt(i);
        qsizetype k = 0;
        while (k < m_keptList.size() && m_keptList.at(k).first < place)
            ++k;
        m_keptList.insert(k, {place, Attribute.Raw});
        break;
    }
    Join();
}

void TAttributeKeeper::Join()
{
    m_own.clear();
    for (const TTagAttribute &a : std::as_const(m_ownList))
        m_own += u' ' + a.Normal();
    m_kept.clear();
    for (const auto &k : std::as_const(m_keptList))
        m_kept += u' ' + k.second;
}

bool TAttributeKeeper::Has(const QString &Name) const
{
    return Find(Name) != nullptr;
}

const TTagAttribute *TAttributeKeeper::Find(const QString &Name) const
{
    for (const TTagAttribute &a : m_ownList)
        if (a.Name == Name)
            return &a;
    return nullptr;
}

// Whether an attribute's quote was never closed: its value then ran on to
// the tag's end, and written where it stood it would take in what follows.
bool QuoteLeftOpen(const TTagAttribute &A)
{
    if (!A.HasValue || A.Quoted)
        return false;
    qsizetype i = A.Raw.indexOf(u'=');
    if (i < 0)
        return false;
    ++i;
    while (i < A.Raw.size() && KeeperIsBlank(A.Raw.at(i)))
        ++i;
    return i < A.Raw.size() && (A.Raw.at(i) == u'"' || A.Raw.at(i) == u'\'');
}


// ----- Writing back a tag the user re-edited ----------------------------------------------

namespace {

// The "<" of the first start tag in Text, -1 when none.
qsizetype KeeperTagStart(const QString &Text)
{
    for (qsizetype i = 0; i + 1 < Text.size(); ++i) {
        const QChar n = Text.at(i + 1);
        if (Text.at(i) == u'<' && ((n >= u'a' && n <= u'z') || (n >= u'A' && n <= u'Z')))
            return i;
    }
    return -1;
}

struct KeeperParsed
{
    TStartTag Tag;
    qsizetype Begin = -1; // the "<"
    qsizetype End = -1;   // past the ">" (or where the tag stops)
};

KeeperParsed KeeperParse(const QString &Text)
{
    KeeperParsed p;
    p.Begin = KeeperTagStart(Text);
    if (p.Begin < 0)
        return p;
    qsizetype i = p.Begin + 1;
    while (i < Text.size() && KeeperNameChar(Text.at(i)))
        ++i;
    p.Tag.Name = KeeperUpperAscii(Text.mid(p.Begin + 1, i - p.Begin - 1));
    const qsizetype gt = ParseTagAttributes(Text, i, p.Tag.Attributes);
    if (gt < Text.size() && Text.at(gt) == u'>') {
        qsizetype k = gt - 1;
        while (k > i && KeeperIsBlank(Text.at(k)))
            --k;
        p.Tag.SelfClosed = k > i && Text.at(k) == u'/';
        p.End = gt + 1;
    } else {
        p.End = gt;
    }
    return p;
}

// Whether an attribute's value is empty and bare ("name=" before the next
// tag's "<" or the tag's end): written before another attribute, it would
// take that one for its value.
bool KeeperBareEmpty(const TTagAttribute &A)
{
    return A.HasValue && !A.Quoted && A.Value.isEmpty() && !QuoteLeftOpen(A);
}

// An attribute as written, made to stand wherever it goes: an empty bare
// value gets its quotes.
QString KeeperStandAlone(const TTagAttribute &A)
{
    return KeeperBareEmpty(A) ? A.Raw + QStringLiteral("\"\"") : A.Raw;
}

const TTagAttribute *KeeperFind(const QList<TTagAttribute> &List, const QString &Name)
{
    for (const TTagAttribute &a : List)
        if (a.Name == Name)
            return &a;
    return nullptr;
}

} // namespace

const TTagAttribute *TStartTag::Find(const QString &AttributeName) const
{
    return KeeperFind(Attributes, AttributeName);
}

TStartTag ReadStartTag(const QString &Tag)
{
    return KeeperParse(Tag).Tag;
}

QString NormalTag(const TStartTag &Tag, const QStringList &Only)
{
    QString t = u'<' + Tag.Name;
    QStringList seen;
    for (const TTagAttribute &a : Tag.Attributes) {
        if (seen.contains(a.Name) || (!Only.isEmpty() && !Only.contains(a.Name)))
            continue;
        seen << a.Name;
        t += u' ' + a.Name;
        if (a.HasValue)
            t += QStringLiteral("=\"") + QString(a.Value).replace(u'"', QLatin1String("&quot;")) + u'"';
    }
    return t + u'>';
}

QString NormalTag(const TStartTag &Tag)
{
    return NormalTag(Tag, QStringList());
}

QString KeepUntouched(const QString &Built, const QString &AsShown, const QString &Original, const QStringList &Modelled)
{
    const KeeperParsed built = KeeperParse(Built);
    const KeeperParsed original = KeeperParse(Original);
    if (built.Begin < 0 || original.Begin < 0)
        return Built;
    const TStartTag shown = ReadStartTag(AsShown);
    QString t = Built.left(built.Begin) + Built.mid(built.Begin, 1 + built.Tag.Name.size());
    QStringList written;
    for (const TTagAttribute &a : built.Tag.Attributes) {
        if (written.contains(a.Name))
            continue;
        written << a.Name;
        const TTagAttribute *s = KeeperFind(shown.Attributes, a.Name);
        const TTagAttribute *o = original.Tag.Find(a.Name);
        t += u' ' + ((s && o && s->Raw == a.Raw && !QuoteLeftOpen(*o)) ? KeeperStandAlone(*o) : a.Raw);
    }
    QStringList kept;
    for (const TTagAttribute &o : original.Tag.Attributes) {
        if (written.contains(o.Name))
            continue;
        if (Modelled.contains(o.Name)) {
            // A modelled attribute the dialog showed and no longer writes
            // was taken away by the user; a repeated one never counted.
            if (KeeperFind(shown.Attributes, o.Name) || kept.contains(o.Name))
                continue;
            kept << o.Name;
        }
        t += u' ' + KeeperStandAlone(o);
    }
    t += original.Tag.SelfClosed ? QStringLiteral(" />") : QStringLiteral(">");
    return t + Built.mid(built.End);
}

QStringList DialogAttributeNames(std::initializer_list<const char *> Names, std::span<const TEventId> Events)
{
    QStringList r;
    for (const char *n : Names)
        r << QString::fromLatin1(n);
    for (TEventId e : Events)
        r << KeeperUpperAscii(QString::fromLatin1(scripting::EventInfo(e).Attribute));
    return r;
}
