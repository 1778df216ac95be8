// The page reader's three token readers and the colour reader on arbitrary
// bytes: every read ends, consumes its input, keeps its token texts within
// their limits, and an unclosed comment is the only error.
//
// The first byte picks the reader (ordinary content, text area, script, or
// all three in turn); the rest is the page, decoded as a file would be. The
// page is read again from a source read in small pieces: the tokens are
// the same.

#include "renderer/HtmlParser.h"

#include "platform/TextCodec.h"

#include <cstdint>
#include <cstdlib>

using namespace renderer;

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // Longer inputs only repeat what this much already holds.
    if (Size > 16 * 1024)
        return 0;
    if (Size == 0)
        return 0;
    const int mode = Data[0] % 4;
    const QString text = platform::DecodeText(QByteArray(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1)));
    THtmlTokenizer t;
    t.SetTextSource(text);
    t.StripComments = (Data[0] & 4) == 0;
    t.Preformatted = (Data[0] & 8) != 0;
    THtmlTokenizer::ChunkLength = 1 + (Data[0] >> 4);
    THtmlTokenizer pieces;
    pieces.SetChunkedSource(TextSourceOf(text));
    pieces.StripComments = t.StripComments;
    pieces.Preformatted = t.Preformatted;
    const auto next = [](THtmlTokenizer &T, int Reader) {
        if (Reader == 0)
            T.NextToken();
        else if (Reader == 1)
            T.NextTextAreaToken();
        else
            T.NextScriptToken();
    };
    bool piecesFailed = false;
    try {
        try {
            pieces.Start();
        } catch (const EParseError &) {
            piecesFailed = true;
        }
        t.Start();
        Check(!piecesFailed);
        // every token consumes at least one character
        const qsizetype limit = text.size() + 4;
        qsizetype n = 0;
        for (;; ++n) {
            Check(n <= limit);
            const int reader = mode == 3 ? int(n % 3) : mode;
            if (!piecesFailed) {
                try {
                    next(pieces, reader);
                } catch (const EParseError &) {
                    piecesFailed = true;
                }
            }
            next(t, reader);
            Check(!piecesFailed && pieces.Sy == t.Sy && pieces.LexToken == t.LexToken);
            if (t.Sy == EofSy)
                break;
            Check(t.Sy == TextSy || t.LexToken.size() <= THtmlTokenizer::MaxTokenText + 2);
            if (t.Sy == TextSy && reader == 0 && t.LexToken.size() > 7)
                Check(t.LexToken.size() <= THtmlTokenizer::MaxTextRun + 1 || t.LexToken.startsWith(u'&'));
            if (t.Sy < TagCount)
                for (const TAttribute &a : t.Attributes)
                    Check(a.Symbol <= UnknownAttr);
            QColor c;
            ReadColor(&t.LexToken, c);
            ReadCellAlign(t.Attributes);
            ReadCellVAlign(t.Attributes, 1);
            t.ReadParagraphAlign(1);
        }
    } catch (const EParseError &e) {
        Check(!e.Message().isEmpty());
        // The same error from the pieces, at the same token.
        Check(piecesFailed);
    }
    return 0;
}
