#include "dialogs/structure/AttributeKeeper.h"

namespace {

bool KeeperIsBlank(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

// Whether a "<" at I starts a tag (a letter, "/" or "!" follows).
bool KeeperStartsTag(const QString &Text, qsizetype I)
{
    if (I + 1 >= Text.size())
        return false;
    const QChar n = Text.at(I + 1);
    return (n >= u'a' && n <= u'z') || (n >= u'A' && n <= u'Z') || n == u'/' || n == u'!';
}

// The closing quote Q after From, unless a tag starts first: -1 then.
qsizetype KeeperClosingQuote(const QString &Text, qsizetype From, QChar Q)
{
    for (qsizetype i = From; i < Text.size(); ++i) {
        const QChar c = Text.at(i);
        if (c == Q)
            return i;
        if (c == u'<' && KeeperStartsTag(Text, i))
            return -1;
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

qsizetype ParseTagAttributes(const QString &Text, qsizetype From, QList<TTagAttribute> &Attributes)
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
                const qsizetype e = KeeperClosingQuote(Text, j + 1, q);
                if (e >= 0) {
                    a.Value = Text.mid(j + 1, e - j - 1);
                    a.Quoted = true;
                    i = e + 1;
                } else {
                    // Never closed: the value runs to the tag's first ">".
                    qsizetype g = j + 1;
                    while (g < n && Text.at(g) != u'>' && !(Text.at(g) == u'<' && KeeperStartsTag(Text, g)))
                        ++g;
                    a.Value = Text.mid(j + 1, g - j - 1);
                    i = g;
                }
            } else {
                qsizetype g = j;
                while (g < n && !KeeperIsBlank(Text.at(g)) && Text.at(g) != u'>'
                       && !(Text.at(g) == u'<' && KeeperStartsTag(Text, g)))
                    ++g;
                a.Value = Text.mid(j, g - j);
                i = g;
            }
        }
        a.Raw = Text.mid(start, i - start);
        Attributes.append(a);
    }
    return n;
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
