/*
 * Compares two HTML texts by meaning rather than by character, and sorts what differs into real
 * differences and those an Allowance permits. Each text goes through Tokenize: RawTokens cuts it
 * into tags, comments and text, then optional end tags are dropped and blanks evened out. Compare
 * aligns the two token lists on their longest common subsequence, walks them together and checks
 * the attributes of each matched start tag. Element names are kept in upper case and attribute
 * names in lower case throughout, and the comparisons rely on that.
 */
#include "MarkupCompare.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace markup {

namespace {

// The no-break space is not among these, so Collapse keeps it as content.
bool IsSpace(QChar C)
{
    return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f';
}

bool IsAsciiLetter(QChar C)
{
    return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

// Changes ASCII letters only, which keeps the length of the string and leaves accented letters
// alone.
QString Upper(QString S)
{
    for (QChar &c : S)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return S;
}

QString Lower(QString S)
{
    for (QChar &c : S)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return S;
}

// Names are looked up with their case as written, so "&AMP;" is not found and stays as text.
const QHash<QString, char32_t> &Entities()
{
    static const QHash<QString, char32_t> table = {
        {QStringLiteral("amp"), 0x26},     {QStringLiteral("lt"), 0x3C},      {QStringLiteral("gt"), 0x3E},
        {QStringLiteral("quot"), 0x22},    {QStringLiteral("apos"), 0x27},    {QStringLiteral("nbsp"), 0xA0},
        {QStringLiteral("copy"), 0xA9},    {QStringLiteral("reg"), 0xAE},     {QStringLiteral("trade"), 0x2122},
        {QStringLiteral("hellip"), 0x2026}, {QStringLiteral("mdash"), 0x2014}, {QStringLiteral("ndash"), 0x2013},
        {QStringLiteral("lsquo"), 0x2018}, {QStringLiteral("rsquo"), 0x2019}, {QStringLiteral("ldquo"), 0x201C},
        {QStringLiteral("rdquo"), 0x201D}, {QStringLiteral("laquo"), 0xAB},   {QStringLiteral("raquo"), 0xBB},
        {QStringLiteral("middot"), 0xB7},  {QStringLiteral("bull"), 0x2022},  {QStringLiteral("times"), 0xD7},
        {QStringLiteral("para"), 0xB6},    {QStringLiteral("sect"), 0xA7},    {QStringLiteral("deg"), 0xB0},
        {QStringLiteral("eacute"), 0xE9},  {QStringLiteral("egrave"), 0xE8},  {QStringLiteral("agrave"), 0xE0},
        {QStringLiteral("ccedil"), 0xE7},  {QStringLiteral("uuml"), 0xFC},    {QStringLiteral("ouml"), 0xF6},
        {QStringLiteral("auml"), 0xE4},    {QStringLiteral("szlig"), 0xDF},   {QStringLiteral("rarr"), 0x2192},
        {QStringLiteral("larr"), 0x2190},  {QStringLiteral("uarr"), 0x2191},  {QStringLiteral("darr"), 0x2193},
        {QStringLiteral("pi"), 0x3C0},     {QStringLiteral("shy"), 0xAD},     {QStringLiteral("zwj"), 0x200D},
    };
    return table;
}

// The elements whose text keeps its layout.
bool KeepsLayout(const QString &Name)
{
    // This set differs from RawText: PRE and LISTING keep their layout but may hold tags, while
    // SCRIPT, STYLE and TITLE are raw text whose blanks are still collapsed.
    return Name == QLatin1String("PRE") || Name == QLatin1String("XMP") || Name == QLatin1String("LISTING")
           || Name == QLatin1String("PLAINTEXT") || Name == QLatin1String("TEXTAREA");
}

// The elements whose content is read as text up to their end tag.
bool RawText(const QString &Name)
{
    return Name == QLatin1String("SCRIPT") || Name == QLatin1String("STYLE") || Name == QLatin1String("XMP")
           || Name == QLatin1String("TEXTAREA") || Name == QLatin1String("TITLE") || Name == QLatin1String("PLAINTEXT");
}

// Tokenize drops these end tags from both texts, so a list written with or without "</li>"
// compares equal.
bool OptionalEnd(const QString &Name)
{
    static const QStringList names = {QStringLiteral("LI"), QStringLiteral("DT"),     QStringLiteral("DD"),
                                      QStringLiteral("P"),  QStringLiteral("OPTION"), QStringLiteral("TR"),
                                      QStringLiteral("TD"), QStringLiteral("TH")};
    return names.contains(Name);
}

QString Collapse(const QString &S)
{
    QString r;
    r.reserve(S.size());
    bool space = false;
    for (const QChar c : S) {
        if (IsSpace(c)) {
            space = true;
            continue;
        }
        // A blank is written only when a character follows it and something precedes it, which
        // drops the blanks at both ends: "  a \n b " becomes "a b".
        if (space && !r.isEmpty())
            r += u' ';
        space = false;
        r += c;
    }
    return r;
}

// The raw tokens, before the layout rules.
QList<Token> RawTokens(const QString &H)
{
    // One pass with i as the read position. Characters gather in text until a tag or comment
    // begins, and flushText then emits them as a single decoded token, so an entity is never
    // split. Unclosed constructs run to the end of the input, so the loop always finishes.
    QList<Token> out;
    const qsizetype n = H.size();
    qsizetype i = 0;
    QString text;
    auto flushText = [&]() {
        if (!text.isEmpty()) {
            Token t;
            t.kind = Token::Text;
            t.text = DecodeEntities(text);
            out << t;
            text.clear();
        }
    };
    while (i < n) {
        const QChar c = H.at(i);
        if (c != u'<') {
            text += c;
            ++i;
            continue;
        }
        if (H.mid(i, 4) == QLatin1String("<!--")) {
            flushText();
            qsizetype e = H.indexOf(QLatin1String("-->"), i + 4);
            Token t;
            t.kind = Token::Comment;
            // For "<!--x-->" at i = 0, e is 5, the text is the 5 - 0 - 4 = 1 character "x", and
            // reading goes on at 8.
            t.text = H.mid(i + 4, (e < 0 ? n : e) - i - 4);
            out << t;
            i = e < 0 ? n : e + 3;
            continue;
        }
        // Declarations and processing instructions become comments without their opening:
        // "<!DOCTYPE html>" gives "DOCTYPE html". They are therefore compared exactly, case
        // included.
        if (i + 1 < n && (H.at(i + 1) == u'!' || H.at(i + 1) == u'?')) {
            flushText();
            const qsizetype e = H.indexOf(u'>', i);
            Token t;
            t.kind = Token::Comment;
            t.text = H.mid(i + 2, (e < 0 ? n : e) - i - 2);
            out << t;
            i = e < 0 ? n : e + 1;
            continue;
        }
        const bool end = i + 1 < n && H.at(i + 1) == u'/';
        const qsizetype nameAt = end ? i + 2 : i + 1;
        // A "<" with no letter after it, as in "a < b", is ordinary text.
        if (nameAt >= n || !IsAsciiLetter(H.at(nameAt))) {
            text += c;
            ++i;
            continue;
        }
        flushText();
        Token t;
        t.kind = end ? Token::EndTag : Token::StartTag;
        qsizetype p = nameAt;
        while (p < n && !IsSpace(H.at(p)) && H.at(p) != u'/' && H.at(p) != u'>')
            ++p;
        t.name = Upper(H.mid(nameAt, p - nameAt));
        // Attributes (an end tag's are read and dropped).
        while (p < n) {
            // A slash between attributes is skipped like a blank, so "<br/>" and "<br>" give the
            // same token.
            while (p < n && (IsSpace(H.at(p)) || H.at(p) == u'/'))
                ++p;
            if (p >= n || H.at(p) == u'>')
                break;
            const qsizetype a = p;
            ++p; // a first "=" belongs to the name
            while (p < n && !IsSpace(H.at(p)) && H.at(p) != u'/' && H.at(p) != u'>' && H.at(p) != u'=')
                ++p;
            const QString name = Lower(H.mid(a, p - a));
            while (p < n && IsSpace(H.at(p)))
                ++p;
            // Stays empty when there is no "=", so "checked" and checked="" compare equal.
            QString value;
            if (p < n && H.at(p) == u'=') {
                ++p;
                while (p < n && IsSpace(H.at(p)))
                    ++p;
                if (p < n && (H.at(p) == u'"' || H.at(p) == u'\'')) {
                    const QChar q = H.at(p);
                    const qsizetype e = H.indexOf(q, p + 1);
                    value = H.mid(p + 1, (e < 0 ? n : e) - p - 1);
                    p = e < 0 ? n : e + 1;
                } else {
                    const qsizetype v = p;
                    // A slash does not end an unquoted value, so href=a/b is read whole.
                    while (p < n && !IsSpace(H.at(p)) && H.at(p) != u'>')
                        ++p;
                    value = H.mid(v, p - v);
                }
            }
            // When a name is repeated in a tag the first one counts, as in browsers.
            bool seen = false;
            for (const auto &x : std::as_const(t.attributes))
                seen = seen || x.first == name;
            if (!seen)
                t.attributes.append({name, DecodeEntities(value)});
        }
        i = p < n ? p + 1 : n;
        if (end)
            t.attributes.clear();
        out << t;
        if (!end && RawText(t.name)) {
            // The content up to the element's own end tag is text.
            const QString close = QLatin1String("</") + t.name;
            qsizetype e = i;
            // The name must end where the match ends: "</scripty>" does not close a SCRIPT, so the
            // search moves on by one character. A match at the very end of the input is accepted.
            while (true) {
                e = H.indexOf(close, e, Qt::CaseInsensitive);
                if (e < 0 || e + close.size() >= n || IsSpace(H.at(e + close.size())) || H.at(e + close.size()) == u'>'
                    || H.at(e + close.size()) == u'/')
                    break;
                ++e;
            }
            // PLAINTEXT has no end tag; everything after it is text.
            if (t.name == QLatin1String("PLAINTEXT"))
                e = -1;
            const QString raw = H.mid(i, (e < 0 ? n : e) - i);
            if (!raw.isEmpty()) {
                Token r;
                r.kind = Token::Text;
                // Entities count in TEXTAREA and TITLE only; "&lt;" in a script stays those four
                // characters.
                const bool decode = t.name == QLatin1String("TEXTAREA") || t.name == QLatin1String("TITLE");
                r.text = decode ? DecodeEntities(raw) : raw;
                out << r;
            }
            // Reading resumes at the end tag itself, which the main loop then turns into its own
            // token.
            i = e < 0 ? n : e;
        }
    }
    flushText();
    return out;
}

// A rule "ELEMENT NAME", "ELEMENT NAME=value" or "NAME" for Element's
// attribute Name with value Value.
bool RuleMatches(const QString &Rule, const QString &Element, const QString &Name, const QString &Value, bool CheckValue)
{
    // "img border=0" splits into element "IMG", name "border" and value "0"; without a blank the
    // element stays "*" and fits any. The first blank always parts off the element, so a rule
    // whose value contains a blank must name an element or "*".
    QString element = QStringLiteral("*");
    QString rest = Rule.trimmed();
    const qsizetype blank = rest.indexOf(u' ');
    if (blank >= 0) {
        element = Upper(rest.left(blank));
        rest = rest.mid(blank + 1).trimmed();
    }
    QString name = rest;
    QString value;
    bool hasValue = false;
    const qsizetype eq = rest.indexOf(u'=');
    if (eq >= 0) {
        name = rest.left(eq);
        value = rest.mid(eq + 1);
        hasValue = true;
    }
    if (element != QLatin1String("*") && element != Element)
        return false;
    if (Lower(name) != Name)
        return false;
    // A rule without "=" accepts any value. The value is compared without regard to case.
    return !CheckValue || !hasValue || Value.compare(value, Qt::CaseInsensitive) == 0;
}

bool SameToken(const Token &A, const Token &B)
{
    if (A.kind != B.kind)
        return false;
    // Attributes are left out on purpose: a tag with one altered attribute still matches, and
    // CompareAttributes then reports that attribute instead of a whole tag lost and another
    // inserted.
    if (A.kind == Token::StartTag || A.kind == Token::EndTag)
        return A.name == B.name;
    return A.text == B.text;
}

void CompareAttributes(const Token &O, const Token &W, const Allowance &Allowed, Comparison &C)
{
    // The pointer returned leads into the token's own attribute list and is good only while that
    // token lives.
    auto find = [](const Token &T, const QString &Name) -> const QString * {
        for (const auto &a : T.attributes)
            if (a.first == Name)
                return &a.second;
        return nullptr;
    };
    for (const auto &a : O.attributes) {
        const QString *w = find(W, a.first);
        Difference d;
        d.element = O.name;
        d.attribute = a.first;
        d.before = a.second;
        if (!w) {
            d.kind = Difference::AttributeLost;
            C.differences << d;
            continue;
        }
        // Only the attribute's name is checked against these rules; they say that the case of its
        // value does not matter.
        bool anyCase = false;
        for (const QString &r : Allowed.caseFree)
            anyCase = anyCase || RuleMatches(r, O.name, a.first, QString(), false);
        if (a.second.compare(*w, anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive) != 0) {
            d.kind = Difference::AttributeChanged;
            d.after = *w;
            C.differences << d;
        }
    }
    // The first loop covered what the original has, so only attributes new in the written text are
    // left. Here a rule's value counts: "img border=0" permits an added border of 0 but not of 1.
    for (const auto &a : W.attributes) {
        if (find(O, a.first))
            continue;
        Difference d;
        d.element = W.name;
        d.attribute = a.first;
        d.after = a.second;
        bool designed = false;
        for (const QString &r : Allowed.added)
            designed = designed || RuleMatches(r, W.name, a.first, a.second, true);
        d.kind = designed ? Difference::Designed : Difference::AttributeAdded;
        (designed ? C.designed : C.differences) << d;
    }
}

} // namespace

QString DecodeEntities(const QString &Text)
{
    if (!Text.contains(u'&'))
        return Text;
    QString r;
    r.reserve(Text.size());
    const qsizetype n = Text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Text.at(i);
        if (c != u'&') {
            r += c;
            continue;
        }
        qsizetype e = i + 1;
        // The bound limits the body to 11 characters, so a stray "&" cannot swallow a long word.
        while (e < n && e - i < 12 && (Text.at(e).isLetterOrNumber() || Text.at(e) == u'#'))
            ++e;
        const QString body = Text.mid(i + 1, e - i - 1);
        const bool semicolon = e < n && Text.at(e) == u';';
        char32_t code = 0;
        bool ok = false;
        // A number is decoded with or without its semicolon, a name only with it. That keeps a
        // query such as "?a=1&copy=2" as it is.
        if (body.startsWith(u'#') && body.size() > 1) {
            if (body.at(1) == u'x' || body.at(1) == u'X')
                code = body.mid(2).toUInt(&ok, 16);
            else
                code = body.mid(1).toUInt(&ok, 10);
            // Zero and values beyond the last Unicode code point are refused, as are digits that
            // do not parse.
            ok = ok && code > 0 && code <= 0x10FFFF;
        } else if (semicolon) {
            const auto it = Entities().constFind(body);
            ok = it != Entities().constEnd();
            if (ok)
                code = it.value();
        }
        if (!ok) {
            // Only the "&" is written; the characters after it are read again as plain text.
            r += c;
            continue;
        }
        r += QString::fromUcs4(&code, 1);
        // Leaves i on the last character used, as the loop adds one. In "&amp;x" e is 4, so
        // reading goes on at 5 with the "x"; without a semicolon the character at e is still
        // unread.
        i = semicolon ? e : e - 1;
    }
    return r;
}

QList<Token> Tokenize(const QString &Html)
{
    const QList<Token> raw = RawTokens(Html);
    // Optional end tags go; the texts they parted become one.
    QList<Token> tokens;
    // The joining must come before blanks are collapsed: "a </p> b" becomes the one text "a b",
    // where two separate tokens would not match a text written without the end tag.
    for (const Token &t : raw) {
        if (t.kind == Token::EndTag && OptionalEnd(t.name))
            continue;
        if (t.kind == Token::Text && !tokens.isEmpty() && tokens.last().kind == Token::Text) {
            tokens.last().text += t.text;
            continue;
        }
        tokens << t;
    }
    // Layout: inside the elements that keep it, line breaks are the only
    // thing made even; elsewhere runs of blanks are one, and blanks at the
    // ends do not count.
    QList<Token> out;
    // A depth rather than a flag, so that leaving an inner element does not end the layout of the
    // outer one. A stray end tag cannot take it below zero.
    int keep = 0;
    bool afterPre = false;
    for (Token t : tokens) {
        if (t.kind == Token::StartTag && KeepsLayout(t.name)) {
            ++keep;
            out << t;
            afterPre = true;
            continue;
        }
        if (t.kind == Token::EndTag && KeepsLayout(t.name) && keep > 0)
            --keep;
        if (t.kind == Token::Text) {
            if (keep > 0) {
                // The pairs go first; otherwise each "\r\n" would become two line breaks.
                t.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                t.text.replace(u'\r', u'\n');
                // A line break right after the start tag is not content.
                if (afterPre && t.text.startsWith(u'\n'))
                    t.text.remove(0, 1);
            } else {
                // Blanks beside a tag vanish here, so "a <b>" and "a<b>" are not told apart.
                t.text = Collapse(t.text);
            }
            // Text that was only blanks leaves no token, so indentation between tags makes no
            // difference.
            if (t.text.isEmpty()) {
                afterPre = false;
                continue;
            }
        }
        afterPre = false;
        out << t;
    }
    return out;
}

QString Token::describe() const
{
    switch (kind) {
    case StartTag: {
        QString s = u'<' + name;
        for (const auto &a : attributes)
            s += u' ' + a.first + QLatin1String("=\"") + a.second + u'"';
        return s + u'>';
    }
    case EndTag:
        return QLatin1String("</") + name + u'>';
    case Comment:
        return QLatin1String("<!--") + text + QLatin1String("-->");
    case Text:
        break;
    }
    // Text of up to 60 characters is shown whole; 61 or more is cut to 57 plus three dots, again
    // 60.
    return u'"' + (text.size() > 60 ? text.left(57) + QLatin1String("...") : text) + u'"';
}

QString Difference::describe() const
{
    // Which fields are filled depends on the kind: before for what the original had, after for
    // what was written, and both only for a changed attribute.
    switch (kind) {
    case Lost:
        return QLatin1String("lost ") + before;
    case Inserted:
        return QLatin1String("inserted ") + after;
    case AttributeLost:
        return element + u' ' + attribute + QLatin1String("=\"") + before + QLatin1String("\" lost");
    case AttributeAdded:
        return element + u' ' + attribute + QLatin1String("=\"") + after + QLatin1String("\" added");
    case AttributeChanged:
        return element + u' ' + attribute + QLatin1String(": \"") + before + QLatin1String("\" became \"") + after
               + u'"';
    case Designed:
        // Designed comes in two shapes: an added empty element, which has no attribute name, and
        // an added attribute.
        if (attribute.isEmpty())
            return QLatin1String("empty ") + element + QLatin1String(" added by design");
        return element + u' ' + attribute + QLatin1String("=\"") + after + QLatin1String("\" added by design");
    }
    return QString();
}

QString Comparison::report() const
{
    QStringList lines;
    for (const Difference &d : differences)
        lines << d.describe();
    return lines.join(u'\n');
}

bool Comparison::onlyAttributeChanged(const QString &Element, const QString &Attribute) const
{
    // No differences at all gives false, so a test that expects a change fails when nothing
    // changed.
    if (differences.isEmpty())
        return false;
    for (const Difference &d : differences) {
        if (d.kind != Difference::AttributeLost && d.kind != Difference::AttributeAdded
            && d.kind != Difference::AttributeChanged)
            return false;
        if (d.element != Upper(Element) || d.attribute != Lower(Attribute))
            return false;
    }
    return true;
}

Comparison Compare(const QString &Original, const QString &Written, const Allowance &Allowed)
{
    const QList<Token> a = Tokenize(Original);
    const QList<Token> b = Tokenize(Written);
    // The longest common run of tokens (start tags matched by name).
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    // l[i][j] is the length of the longest common subsequence of a from i on and b from j on. The
    // extra row and column of zeros stand for the ends of the lists. Filling from the back lets
    // the walk below run forwards. Memory and time grow with n * m.
    std::vector<std::vector<int>> l(size_t(n + 1), std::vector<int>(size_t(m + 1), 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            l[size_t(i)][size_t(j)] = SameToken(a.at(i), b.at(j))
                                          ? l[size_t(i + 1)][size_t(j + 1)] + 1
                                          : std::max(l[size_t(i + 1)][size_t(j)], l[size_t(i)][size_t(j + 1)]);
    Comparison c;
    qsizetype i = 0;
    qsizetype j = 0;
    // Each step uses up a token of a, of b, or of both. On a tie the original's token goes first,
    // so "<b>x</b>" written as "<i>x</i>" reports <B> lost, <I> inserted, </B> lost, </I>
    // inserted, with "x" matched between.
    while (i < n || j < m) {
        if (i < n && j < m && SameToken(a.at(i), b.at(j))) {
            if (a.at(i).kind == Token::StartTag)
                CompareAttributes(a.at(i), b.at(j), Allowed, c);
            ++i;
            ++j;
        } else if (j >= m || (i < n && l[size_t(i + 1)][size_t(j)] >= l[size_t(i)][size_t(j + 1)])) {
            Difference d;
            d.kind = Difference::Lost;
            d.element = a.at(i).name;
            d.before = a.at(i).describe();
            c.differences << d;
            ++i;
        } else {
            Difference d;
            d.kind = Difference::Inserted;
            d.element = b.at(j).name;
            d.after = b.at(j).describe();
            // An empty element the dialog adds on purpose: no attributes,
            // no text in it.
            const Token &t = b.at(j);
            // The names in emptyAdded must be in upper case to match. If a text token follows
            // directly, the element is not empty and counts as a real difference.
            if (t.kind == Token::StartTag && t.attributes.isEmpty() && Allowed.emptyAdded.contains(t.name)
                && (j + 1 >= m || b.at(j + 1).kind != Token::Text)) {
                d.kind = Difference::Designed;
                c.designed << d;
            } else {
                c.differences << d;
            }
            ++j;
        }
    }
    return c;
}

} // namespace markup
