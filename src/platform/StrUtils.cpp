#include "platform/StrUtils.h"

namespace platform {

QString TrimBlanks(const QString &S)
{
    qsizetype a = 0;
    qsizetype b = S.size();
    while (a < b && S.at(a).unicode() <= 32)
        ++a;
    while (b > a && S.at(b - 1).unicode() <= 32)
        --b;
    return S.mid(a, b - a);
}

} // namespace platform
