// Random text through the image tag reader: it never fails or reads past the
// text, and what the image dialog builds from the fields it reads reads back
// to the same tag. Where a value read holds "=" or "<" (an attribute name or
// a tag inside a value, which the readers, taking a name's first place, may
// take for the real one), one more pass must bring the tag to rest.
//
// The first byte tells whether the rest is read as UTF-8 or as raw UTF-16,
// so that lone surrogates reach the reader too; its low bit starts the
// reader in form-image mode.

#include "dialogs/page/Imgsrc.h"
#include "scripting/EventAttributes.h"

#include "FuzzFlags.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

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

bool Quirky(const TImgFields &F)
{
    for (const QString *s : {&F.Source, &F.LowSource, &F.Alt, &F.Name, &F.Border, &F.Width, &F.Height, &F.VSpace,
                             &F.HSpace, &F.Video.Source})
        if (Quirky(*s))
            return true;
    return Quirky(F.Events);
}

QString Build(const TImgFields &F) { return BuildImgTag(F, scripting::EventAttributes(F.Events)); }

} // namespace

constexpr size_t MaxInput = 2048;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // An image tag with all its handlers; longer inputs only repeat what
    // this much already holds.
    Size = std::min(Size, MaxInput);
    if (Size == 0)
        return 0;
    const uint8_t selector = Data[0];
    const char *rest = reinterpret_cast<const char *>(Data + 1);
    const qsizetype restSize = qsizetype(Size - 1);
    const QString text = (selector & 0x80) ? QString(reinterpret_cast<const QChar *>(rest), restSize / 2)
                                           : QString::fromUtf8(rest, restSize);
    TImgFields start;
    start.FormImage = selector & 1;
    bool found = false;
    const TImgFields f1 = ReadImgTag(text, start, &found);
    Check(found || f1 == start || f1.Align == start.Align);
    Check(f1.Align >= 0 && f1.Align < ImgAlignCount);
    const QString t1 = Build(f1);
    Check(t1.startsWith(start.FormImage ? QLatin1String("<INPUT TYPE=\"image\"") : QLatin1String("<IMG"))
          && t1.endsWith(u'>'));
    bool again = false;
    const TImgFields f2 = ReadImgTag(t1, start, &again);
    Check(again);
    const QString t2 = Build(f2);
    if (!Quirky(f1))
        Check(t2 == t1);
    // The event reader takes a handler's name wherever it first stands, in
    // another handler's code too: such codes are not brought to rest.
    const TImgFields f3 = ReadImgTag(t2, start);
    if (!Quirky(f2.Events))
        Check(Build(f3) == t2);
    // The edit rules keep what they are given or give a number.
    const QString size = ImgSizeText(f1.Width, 7);
    Check(size.isEmpty() || size == f1.Width || size == QLatin1String("7") || size == QLatin1String("9999"));
    Check(ImgBorderText(f1.Border).size() <= std::max<qsizetype>(3, f1.Border.size()));
    return 0;
}
