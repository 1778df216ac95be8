// The editor's rich text, both ways: any bytes read as rich text must not
// crash the reader; any text converted to rich text must read back whole
// (carriage returns dropped, line feeds kept as paragraph marks); and the
// same text coloured straight for the editor must give what the rich text
// reads back, character by character and format by format.

#include "app/ColouredRtf.h"
#include "platform/FormattedText.h"
#include "platform/RtfReader.h"
#include "platform/TextCodec.h"

#include "FuzzFlags.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

constexpr size_t MaxInput = 2048;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // A page of rich text holds every group, control word and state.
    Size = std::min(Size, MaxInput);
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));

    // 1. The bytes as rich text.
    platform::TRtfText read;
    platform::ReadRtf(bytes, read);
    qsizetype covered = 0;
    for (const platform::TRtfRun &r : read.Runs) {
        if (r.Length < 0 || r.Format < 0 || size_t(r.Format) >= read.Formats.size())
            abort();
        covered += r.Length;
    }
    if (covered != read.Text.size())
        abort();

    // 2. The bytes as a page (UTF-8 or Windows-1252, as files are read),
    // converted from the state the first byte names, and read back.
    if (Size == 0)
        return 0;
    const quint8 state = quint8(Data[0] % 3);
    const QString text = platform::DecodeText(bytes.mid(1));
    app::TRtfColouring colouring;
    colouring.MarkupStyle = quint8(Data[0] >> 2 & 3);
    colouring.CommentStyle = quint8(Data[0] >> 4 & 3);
    const app::TColouredRtfWriter writer(colouring);
    QByteArray rtf = writer.Header();
    const quint8 end = writer.Convert(text, state, rtf);
    if (end > 2 || end != app::TColouredRtfWriter::StateAfter(text, state))
        abort();
    platform::TRtfText back;
    if (!platform::ReadRtf(rtf, back))
        abort();
    QString expected = text;
    expected.remove(QChar(u'\r'));
    if (back.Text != expected)
        abort();

    // 3. Coloured straight: the text with CR LF breaks, each character (both
    // halves of a break) in the format the reader gave it.
    platform::TFormattedText straight;
    if (writer.Colour(text, state, straight) != end)
        abort();
    QString held = expected;
    held.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    if (straight.Text != held || straight.Runs.Length() != held.size())
        abort();
    std::vector<platform::TCharAttributes> formats(size_t(back.Text.size()));
    qsizetype at = 0;
    for (const platform::TRtfRun &r : back.Runs)
        for (int k = 0; k < r.Length; ++k)
            formats[size_t(at++)] = back.Formats[size_t(r.Format)];
    qsizetype i = 0; // in the text read back
    straight.Runs.ForEachRun(0, straight.Runs.Length(), [&](int Start, int Length, quint32 Format) {
        if (Format >= straight.Formats.size())
            abort();
        for (int p = Start; p < Start + Length; ++p) {
            if (straight.Text.at(p) == u'\r')
                continue; // the first half of a break, as its second
            if (i >= qsizetype(formats.size()) || formats[size_t(i)] != straight.Formats[Format])
                abort();
            ++i;
        }
    });
    if (i != back.Text.size())
        abort();
    return 0;
}
