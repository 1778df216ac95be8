// Random pages through the search for markup keys ("<TITLE>", "</HEAD>",
// "<META NAME="Author"") that the header commands and the editor helpers
// use: whatever the text, a match lies inside it, reads as the key once
// case and white space are set aside, and is the first one from where the
// search began; an element found runs from its start tag through its end
// tag in that order.
//
// The first byte picks the key (one the program uses, an odd one, or the
// input's own first line); the rest is the page, read as UTF-8.

#include "app/MarkupKeys.h"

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

bool IsWhite(QChar C) { return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n' || C == u'\f'; }

// Upper case (ASCII letters), every run of white space one blank, and no
// blank before a ">".
QString Normal(const QString &S)
{
    QString r;
    for (const QChar c : S) {
        if (IsWhite(c)) {
            if (!r.endsWith(u' '))
                r += u' ';
            continue;
        }
        if (c == u'>' && r.endsWith(u' '))
            r.chop(1);
        r += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    }
    return r;
}

} // namespace

constexpr size_t MaxInput = 4 * 1024;

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv) { return CapInputs(Argc, Argv, MaxInput); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // A page's head or a few of its tags; longer inputs only repeat what
    // this much already holds.
    Size = std::min(Size, MaxInput);
    if (Size == 0)
        return 0;
    static const QStringList Keys{
        QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>"), QStringLiteral("<HEAD>"), QStringLiteral("</HEAD>"),
        QStringLiteral("<HEAD"), QStringLiteral("<BODY"), QStringLiteral("<FORM"), QStringLiteral("</FORM>"),
        QStringLiteral("<META NAME=\"Author\""), QStringLiteral("<META NAME=\"Description\" CONTENT=\""),
        QStringLiteral("<A "), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("<  >"),
        QStringLiteral("<\"a b\" >"), QStringLiteral("</"), QString()};
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    QString key;
    QString text = all;
    const int pick = Data[0] % (Keys.size() + 1);
    if (pick < Keys.size()) {
        key = Keys.at(pick);
    } else {
        const qsizetype line = all.indexOf(u'\n');
        key = line < 0 ? all : all.left(line);
        text = line < 0 ? QString() : all.mid(line + 1);
    }
    const qsizetype from = Size > 2 ? Data[1] % 8 : 0;

    const app::MarkupMatch m = app::FindMarkupKey(text, key, from);
    if (m.found()) {
        Check(m.at >= from && m.length > 0 && m.end() <= text.size());
        const app::MarkupMatch again = app::MarkupKeyAt(text, key, m.at);
        Check(again.at == m.at && again.length == m.length);
        const QString taken = text.mid(m.at, m.length);
        if (app::IsMarkupKey(key))
            Check(Normal(taken) == Normal(key));
        else
            Check(taken.compare(key, Qt::CaseInsensitive) == 0);
        // The first one from where the search began.
        for (qsizetype p = from; p < m.at; ++p)
            Check(!app::MarkupKeyAt(text, key, p).found());
    } else {
        Check(m.at == -1);
    }
    const QList<qsizetype> starts = app::MarkupKeyStarts(text, key);
    Check(std::is_sorted(starts.begin(), starts.end()));
    Check(starts.isEmpty() == !app::FindMarkupKey(text, key).found());

    for (const char *name : {"TITLE", "HEAD", "A"}) {
        const app::ElementSpan s = app::FindElementSpan(text, QLatin1String(name));
        if (!s.found())
            continue;
        Check(s.begin >= 0 && s.begin < s.contentBegin && s.contentBegin <= s.contentEnd && s.contentEnd < s.end
              && s.end <= text.size());
        Check(text.at(s.begin) == u'<' && text.at(s.contentBegin - 1) == u'>' && text.at(s.end - 1) == u'>');
        Check(text.at(s.contentEnd) == u'<' && text.at(s.contentEnd + 1) == u'/');
        const qsizetype tagEnd = app::StartTagEndOf(text, QLatin1String(name));
        Check(tagEnd == s.contentBegin);
    }
    return 0;
}
