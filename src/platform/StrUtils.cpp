/*
 * Trims the ends of a text by character code and reads whole numbers strictly, from left to right,
 * with no state kept between calls. TrimBlanks builds on the view that BlankTrimmed returns, while
 * StrToIntDef skips its leading spaces itself. A text that is not a number throughout gives the
 * caller's default.
 */
#include "platform/StrUtils.h"

#include <limits>

namespace platform {

QStringView BlankTrimmed(QStringView S)
{
    qsizetype a = 0;
    qsizetype b = S.size();
    while (a < b && S.at(a).unicode() <= 32)
        ++a;
    while (b > a && S.at(b - 1).unicode() <= 32)
        --b;
    return S.sliced(a, b - a);
}

QString TrimBlanks(const QString &S)
{
    const QStringView t = BlankTrimmed(S);
    return t.size() == S.size() ? S : t.toString();
}

int StrToIntDef(const QString &S, int Default)
{
    qsizetype i = 0;
    while (i < S.size() && S.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < S.size() && (S.at(i) == u'+' || S.at(i) == u'-')) {
        negative = S.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < S.size() && S.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < S.size() && S.at(i) == u'0' && (S.at(i + 1) == u'x' || S.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the sign or prefix, as in "-", "$" or "0x".
    if (i >= S.size())
        return Default;
    qint64 value = 0;
    for (; i < S.size(); ++i) {
        const char16_t c = S.at(i).unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        // A trailing blank ends here too, so "12 " gives Default.
        if (d < 0)
            return Default;
        value = value * base + d;
        // One above the largest int may pass, because -2147483648 is valid; the check after the
        // sign refuses +2147483648. Stopping here also keeps long input from overflowing value.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return Default;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return Default;
    return int(value);
}

} // namespace platform
