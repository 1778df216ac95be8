// Random pages through the placement of a frameset: a fixed design goes in
// once and whole, every character of the page stays in order around it,
// its lines start lines of their own, the closing lines follow the body that
// the opening ones precede, and nothing goes in inside a tag.
//
// The first two bytes give the caret; the third says whether the rest is
// read as UTF-8 or as raw UTF-16 (lone surrogates, lone CR and LF).

#include "dialogs/structure/FrameWriter.h"

#include <cstdint>
#include <cstdlib>

using namespace frames;

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

bool IsBreak(QChar C)
{
    return C == u'\r' || C == u'\n';
}

const TFrameDesign &Design()
{
    static TFrameDesign d = [] {
        TFrameDesign x;
        x.SetRootSize(640, 480);
        x.SplitFrame(TFrameDesign::RootPanel, sdColumns);
        x.SplitFrame(x.Node(TFrameDesign::RootPanel).Second, sdRows);
        char name = 'a';
        for (int leaf : x.Leaves()) {
            TFrameProperties r = x.GetFrameRecord(leaf);
            r.Name = QString(QLatin1Char(name));
            r.Src = QString(QLatin1Char(name)) + QStringLiteral(".htm");
            x.PutFrameRecord(leaf, r);
            ++name;
        }
        return x;
    }();
    return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 3)
        return 0;
    const int caretSeed = Data[0] | (Data[1] << 8);
    const char *rest = reinterpret_cast<const char *>(Data + 3);
    const qsizetype restSize = qsizetype(Size - 3);
    const QString text = (Data[2] & 1) ? QString(reinterpret_cast<const QChar *>(rest), restSize / 2)
                                       : QString::fromUtf8(rest, restSize);
    const int n = int(text.size());
    const int caret = caretSeed % (n + 1);

    const TFramePlacement p = PlaceFrameSet(text, caret);
    bool missing = false;
    const QStringList lines = WriteFrameSet(Design(), QStringLiteral(" onLoad=\"x()\""), p.HasBody, missing);
    Check(!missing);
    const TFrameSetInsertion i = FrameSetInsertion(p, lines);

    // Where the pieces go.
    Check(p.Start >= 0 && p.Start <= n);
    if (p.HasBody) {
        Check(p.End >= p.Start + 5 && p.End <= n);
        Check(text.mid(p.Start, 5).compare(QLatin1String("<BODY"), Qt::CaseInsensitive) == 0);
        // The end tag, white space allowed before its ">".
        Check(text.at(p.End - 1) == u'>');
        const QString closing = text.left(p.End - 1).trimmed();
        Check(closing.right(6).compare(QLatin1String("</BODY"), Qt::CaseInsensitive) == 0);
        Check(lines.last() == QLatin1String("<NOFRAMES>"));
        Check(i.End.startsWith(FrameSetClosing()));
    } else {
        Check(i.End.isEmpty());
        Check(lines.last() == QLatin1String("</FRAMESET>"));
        // Not inside a tag: a "<" with no ">" after it before Start means
        // the tag never ends.
        int q = p.Start - 1;
        while (q >= 0 && text.at(q) != u'<' && text.at(q) != u'>')
            --q;
        if (q >= 0 && text.at(q) == u'<')
            Check(text.indexOf(u'>', p.Start) < 0);
        // Not between the halves of a CR LF.
        Check(!(p.Start > 0 && p.Start < n && text.at(p.Start - 1) == u'\r' && text.at(p.Start) == u'\n'));
    }

    // The page as it reads afterwards.
    QString result = text.left(p.Start) + i.Begin;
    const int linesAt = int(result.size()) - int(JoinLines(lines).size());
    if (p.HasBody)
        result += text.mid(p.Start, p.End - p.Start) + i.End + text.mid(p.End);
    else
        result += text.mid(p.Start);
    Check(result == InsertFrameSet(text, caret, Design(), QStringLiteral(" onLoad=\"x()\""), missing));

    // The old text whole and in order: what was inserted taken out again.
    QString back = result;
    if (p.HasBody)
        back.remove(int(p.Start + i.Begin.size() + (p.End - p.Start)), int(i.End.size()));
    back.remove(p.Start, int(i.Begin.size()));
    Check(back == text);

    // The frameset's lines start lines of their own, in order.
    Check(linesAt == 0 || IsBreak(result.at(linesAt - 1)));
    Check(result.mid(linesAt).startsWith(JoinLines(lines)));
    Check(i.Begin == (p.BreakBeforeStart ? QStringLiteral("\r\n") : QString()) + JoinLines(lines));
    if (p.HasBody) {
        const int after = int(p.Start + i.Begin.size() + (p.End - p.Start) + FrameSetClosing().size());
        Check(after == int(result.size()) || IsBreak(result.at(after)));
    }
    return 0;
}
