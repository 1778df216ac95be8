// Random text through the body, font, rule and event readers: no reader
// fails or reads past the text; what the dialogs build from what they read
// reads back the same. Where a value read holds "=" or "<" (an attribute
// name or a tag inside a value, which the readers, taking a name's first
// place, may take for the real one), one more pass must bring the fields to
// rest.
//
// The first byte tells whether the rest is read as UTF-8 or as raw UTF-16,
// so that lone surrogates reach the readers too.

#include "app/ElementSelection.h"
#include "dialogs/page/Body.h"
#include "dialogs/page/Font.h"
#include "dialogs/page/Hr.h"
#include "scripting/EventAttributes.h"

#include "FuzzFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

bool Quirky(const QString &S) { return S.contains(u'=') || S.contains(u'<'); }

bool Quirky(const TEventCodes &Codes)
{
    for (const QString &c : Codes)
        if (Quirky(c))
            return true;
    return false;
}

void CheckEvents(const QString &Tag, int One)
{
    static const std::vector<TEventId> all = [] {
        std::vector<TEventId> r;
        for (int i = 0; i < EventCount; ++i)
            r.push_back(TEventId(i));
        return r;
    }();
    TEventCodes codes;
    scripting::ReadEventCodes(Tag, all, codes);
    for (const QString &code : codes) {
        Check(!code.contains(u'"'));
        Check(code.isEmpty() || Tag.contains(code));
    }
    // One event alone reads as among all.
    Check(scripting::ReadEventCode(Tag, TEventId(One % EventCount)) == codes[size_t(One % EventCount)]);
}

void CheckTagEnd(const QString &Text)
{
    const qsizetype b = Text.indexOf(u'<');
    const qsizetype e = app::TagEnd(Text, b);
    Check(e == -1 || (e > b && e < Text.size() && Text.at(e) == u'>'));
}

void CheckBody(const QString &Tag)
{
    const TBodyFields f1 = ReadBodyTag(Tag);
    const QString t1 = BuildBodyTag(f1, scripting::EventAttributes(f1.Events));
    Check(t1.startsWith(QLatin1String("<BODY")) && t1.endsWith(u'>'));
    const TBodyFields f2 = ReadBodyTag(t1);
    if (!Quirky(f1.Background) && !Quirky(f1.Events))
        Check(f2 == f1);
    const TBodyFields f3 = ReadBodyTag(BuildBodyTag(f2, scripting::EventAttributes(f2.Events)));
    Check(f3 == f2);
}

void CheckHr(const QString &Tag)
{
    const THrFields f1 = ReadHrTag(Tag);
    const QString t1 = BuildHrTag(f1, scripting::EventAttributes(f1.Events));
    const THrFields f2 = ReadHrTag(t1);
    const QString t2 = BuildHrTag(f2, scripting::EventAttributes(f2.Events));
    // The width and size read are what the dialog would show; the tag they
    // make is what counts.
    if (!Quirky(f1.Events))
        Check(t2 == t1);
    const THrFields f3 = ReadHrTag(t2);
    Check(BuildHrTag(f3, scripting::EventAttributes(f3.Events)) == t2);
}

void CheckFont(const QString &Span)
{
    const TFontFields f1 = ReadFontSpan(Span);
    QString begin, end;
    BuildFontText(f1, scripting::EventAttributes(f1.Events), begin, end);
    const TFontFields f2 = ReadFontSpan(begin + QLatin1String("x") + end);
    bool quirky = Quirky(f1.Events);
    for (const QString &face : f1.Faces)
        quirky = quirky || Quirky(face);
    if (!quirky)
        Check(f2 == f1);
    BuildFontText(f2, scripting::EventAttributes(f2.Events), begin, end);
    Check(ReadFontSpan(begin + QLatin1String("x") + end) == f2);
    // The re-edit keeps the span's text: it only takes tags out.
    const QString rest = RebuildFontSpan(Span, QString(), QString());
    Check(rest.size() <= Span.size());
}

} // namespace

constexpr size_t MaxInput = 2048;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // A tag with all its handlers; longer inputs only repeat what this much
    // already holds.
    Size = std::min(Size, MaxInput);
    if (Size == 0)
        return 0;
    const uint8_t selector = Data[0];
    const char *rest = reinterpret_cast<const char *>(Data + 1);
    const qsizetype restSize = qsizetype(Size - 1);
    const QString text = (selector & 0x80) ? QString(reinterpret_cast<const QChar *>(rest), restSize / 2)
                                           : QString::fromUtf8(rest, restSize);
    CheckTagEnd(text);
    CheckEvents(text, selector);
    CheckBody(text);
    CheckHr(text);
    CheckFont(text);
    // The function generator declares a name with plain parameters, or
    // nothing when there is no name to declare.
    const QString header = scripting::FunctionHeader(text);
    if (!header.isEmpty()) {
        const qsizetype open = header.indexOf(u'(');
        Check(open > 0 && header.endsWith(u')'));
        Check(scripting::IsScriptIdentifier(header.left(open)));
        const QString params = header.mid(open + 1, header.size() - open - 2);
        if (!params.isEmpty())
            for (const QString &p : params.split(u','))
                Check(scripting::IsScriptIdentifier(p));
    }
    return 0;
}
