#include "platform/StandIns.h"

namespace platform {

namespace {

constexpr char16_t kHeld[3] = {0x2029, 0xFDD0, 0xFDD1};

// The noncharacters that may stand in, in the order they are taken.
constexpr char16_t kFirstPooled = 0xFDD2;
constexpr char16_t kLastPooled = 0xFDEF;

bool Pooled(char16_t U) { return (U >= kFirstPooled && U <= kLastPooled) || U == 0xFFFE || U == 0xFFFF; }

} // namespace

bool NeedsStandIn(QChar C)
{
    const char16_t u = C.unicode();
    return u == kHeld[0] || u == kHeld[1] || u == kHeld[2];
}

StandIns ChooseStandIns(QStringView Text)
{
    bool used[0x30] = {}; // U+FDD0..U+FDEF, then U+FFFE and U+FFFF at 0x20 and 0x21
    bool any = false;
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (!Pooled(u))
            continue;
        used[u >= 0xFFFE ? 0x20 + (u - 0xFFFE) : u - 0xFDD0] = true;
        any = true;
    }
    StandIns s;
    if (!any)
        return s;
    int k = 0;
    const auto take = [&](char16_t U) {
        const int slot = U >= 0xFFFE ? 0x20 + (U - 0xFFFE) : U - 0xFDD0;
        if (k < 3 && !used[slot])
            s.of[k++] = U;
    };
    for (char16_t u = kFirstPooled; u <= kLastPooled; ++u)
        take(u);
    take(0xFFFE);
    take(0xFFFF);
    // A text using all of them keeps the usual ones for those left over.
    return s;
}

QString ToEditor(QString Text, const StandIns &S)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t u = Text.at(i).unicode();
        for (int k = 0; k < 3; ++k)
            if (u == kHeld[k])
                Text[i] = QChar(S.of[k]);
    }
    return Text;
}

QString FromEditor(QString Text, const StandIns &S)
{
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t u = Text.at(i).unicode();
        if (!Pooled(u))
            continue;
        for (int k = 0; k < 3; ++k)
            if (u == S.of[k])
                Text[i] = QChar(kHeld[k]);
    }
    return Text;
}

} // namespace platform
