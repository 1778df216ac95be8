// Random file bytes through the reading and writing of documents: the text
// handed to the editor has CR LF breaks only; written back in the format it
// was read with, it loses nothing, reads back as the same text in the same
// format, and, when the file used one line-end style throughout, gives the
// very bytes that were read.

#include "platform/DocumentFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

// Whether every line break of Bytes is written the same way (or there is
// none). CR and LF bytes stand for themselves in UTF-8 and Windows-1252.
bool OneLineEndStyle(const QByteArray &Bytes)
{
    int crlf = 0, cr = 0, lf = 0;
    for (qsizetype i = 0; i < Bytes.size(); ++i) {
        if (Bytes.at(i) == '\r') {
            if (i + 1 < Bytes.size() && Bytes.at(i + 1) == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (Bytes.at(i) == '\n') {
            ++lf;
        }
    }
    return (crlf > 0) + (cr > 0) + (lf > 0) <= 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    if (platform::HoldsNul(bytes))
        return 0; // refused whole by the reader

    platform::TextFormat format;
    const QString text = platform::DecodeDocument(bytes, format);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r')
            Check(i + 1 < text.size() && text.at(i + 1) == u'\n');
        if (text.at(i) == u'\n')
            Check(i > 0 && text.at(i - 1) == u'\r');
    }

    bool lossless = false;
    const QByteArray written = platform::EncodeDocument(text, format, &lossless);
    Check(lossless);
    if (OneLineEndStyle(bytes))
        Check(written == bytes);

    platform::TextFormat again;
    Check(platform::DecodeDocument(written, again) == text);
    Check(again == format);
    return 0;
}
