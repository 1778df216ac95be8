// The HTML-to-RTF conversion, byte for byte, and the way back through the
// reader.

#include "TestSupport.h"

#include "app/ColouredRtf.h"
#include "platform/RichEdit.h"
#include "platform/RtfReader.h"

#include <QRandomGenerator>

using namespace app;

namespace {

// The font size is written in half-points, so fs18 matches the FontSize of 9 that body() sets;
// change one and the other must follow. The space at the end closes the last control word and is
// not part of the text.
const QByteArray T = "\\plain\\f2\\fs18\\cf0 ";   // text run, 9 points
// Colour 2 with bold is what default colouring gives a tag, so the rows of body_data() depend on
// those defaults.
const QByteArray M = "\\plain\\f2\\fs18\\cf2\\b "; // tag run, bold
const QByteArray C = "\\plain\\f2\\fs18\\cf1 ";   // comment run

// Text as the reader gives it: CR dropped, LF a paragraph mark.
QString Loaded(const QString &S)
{
    // A lone CR disappears without leaving a break: "c\rd" becomes "cd", while "a\r\nb" keeps its
    // LF.
    QString r = S;
    r.remove(u'\r');
    return r;
}

// Text as the editor holds it after a load: each line break CR LF.
QString Held(const QString &S) { return Loaded(S).replace(u'\n', QLatin1String("\r\n")); }

// Length is a minimum, counted in UTF-16 units: whole pieces are added until it is reached, so the
// result can run a few units over. A Length of 0 gives an empty string.
QString RandomHtml(QRandomGenerator &Rng, int Length)
{
    // Whole and broken delimiters are mixed so that chance joins them into odd openers and
    // closers, next to characters that need RTF escapes, one Windows-1252 byte or a surrogate
    // pair.
    static const QStringList pieces = {
        "<", ">", "<!--", "-->", "-", "!", "<b>", "</b>", "<a href=\"x\">", "text ", "\r\n", "\n", "\r",
        "{", "}", "\\", "é", "€", "Ж", "😀", "\t", " ", "\"", "<!-->", "--->", "&amp;", "\u00a0",
    };
    QString s;
    while (s.size() < Length)
        s += pieces.at(Rng.bounded(pieces.size()));
    return s;
}

} // namespace

// Fixed cases pin the exact bytes first; the random tests then compare the written RTF with what
// the reader and the editor make of it, and the direct colouring with both.
class TestColouredRtf : public QObject
{
    Q_OBJECT

private slots:
    void styleCodesAndColourEntries()
    {
        // Bit 1 is bold and bit 2 italic. Even with no style the space remains, since it ends the
        // control word before the run's text.
        QCOMPARE(RtfStyleCodes(0), QByteArray(" "));
        QCOMPARE(RtfStyleCodes(1), QByteArray("\\b "));
        QCOMPARE(RtfStyleCodes(2), QByteArray("\\i "));
        QCOMPARE(RtfStyleCodes(3), QByteArray("\\b \\i "));
        QCOMPARE(RtfColourEntry(QColor(0x12, 0x80, 0xFF)), QByteArray("\\red18\\green128\\blue255;"));
    }

    void headerAndRuns()
    {
        // Only the text colour is set here, so the red and dark blue entries of the expected table
        // are the defaults for comments and tags.
        TRtfColouring c;
        c.FontName = QStringLiteral("Courier New");
        c.FontSize = 10;
        c.MarkupStyle = 3;
        c.CommentStyle = 2;
        c.TextColor = QColor(1, 2, 3);
        const TColouredRtfWriter w(c);
        // The header leaves its outer group open; the brace that Convert() writes at the end
        // closes it.
        QCOMPARE(w.Header(), QByteArray("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                                        "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fmodern Courier New;}"
                                        "{\\f3\\fswiss\\fcharset1 Arial;}}{\\colortbl\\red1\\green2\\blue3;"
                                        "\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\\pard"));
        QCOMPARE(w.TagRun(), QByteArray("\\plain\\f2\\fs20\\cf2\\b \\i "));
        QCOMPARE(w.CommentRun(), QByteArray("\\plain\\f2\\fs20\\cf1\\i "));
        QCOMPARE(w.TextRun(), QByteArray("\\plain\\f2\\fs20\\cf0 "));
    }

    void body_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("rtf");
        // State 0 is plain text, 1 inside a tag, 2 inside a comment; a conversion can start in one
        // and stop in another.
        QTest::addColumn<int>("endState");

        QTest::newRow("no markup") << "plain" << 0 << T + "plain" + T + "}" << 0;
        // The output opens with the run that suits the first characters, and the tag opener then
        // writes its own, hence M twice. Likewise the last T comes from the closing step, after
        // the T that follows the tag's end.
        QTest::newRow("bold word") << "<b>x</b>" << 0 << M + M + "<b>" + T + "x" + M + "</b>" + T + T + "}" << 0;
        QTest::newRow("short tag start") << "<b>" << 0 << M + M + "<b>" + T + T + "}" << 0;
        QTest::newRow("comment") << "<!--a>b<c-->d" << 0 << C + C + "<!--a>b<c-->" + T + "d" + T + "}" << 0;
        // The end of the comment leads to plain text, not back into the tag around it, so the end
        // state is 0.
        QTest::newRow("comment inside a tag") << "<a <!--x-->" << 0 << M + M + "<a " + C + "<!--x-->" + T + T + "}" << 0;
        QTest::newRow("second < stays in the tag") << "<a<b>" << 0 << M + M + "<a<b>" + T + T + "}" << 0;
        // The closing run is T even though the comment is still open; only the returned state, 2,
        // carries that on.
        QTest::newRow("unterminated comment") << "a<!--b" << 0 << T + "a" + C + "<!--b" + T + "}" << 2;
        QTest::newRow("continues a tag") << "b>c" << 1 << M + "b>" + T + "c" + T + "}" << 0;
        QTest::newRow("continues a comment") << "x-->y" << 2 << C + "x-->" + T + "y" + T + "}" << 0;
        QTest::newRow("escapes") << "{a\\b}" << 0 << T + "\\{a\\\\b\\}" + T + "}" << 0;
        QTest::newRow("line breaks") << "a\r\nb\nc\rd" << 0 << T + "a\\par b\\par cd" + T + "}" << 0;
        QTest::newRow("escapes in a tag") << "<a{\r\n}>" << 0 << M + M + "<a\\{\\par \\}>" + T + T + "}" << 0;
        QTest::newRow("windows-1252") << QString::fromUtf8("é€") << 0 << T + "\xe9\x80" + T + "}" << 0;
        // RTF takes signed 16-bit numbers, one per UTF-16 unit, each followed by a "?" fallback.
        // The emoji is the pair D83D DE00: 55357 - 65536 = -10179 and 56832 - 65536 = -8704.
        QTest::newRow("beyond one byte") << QString::fromUtf8("Ж😀") << 0 << T + "\\u1046?\\u-10179?\\u-8704?" + T + "}"
                                         << 0;
        // Without its second dash the opener counts as a tag, so the text ends in state 1.
        QTest::newRow("opener split over the end") << "<!-" << 0 << M + M + "<!-" + T + "}" << 1;
    }

    void body()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        TRtfColouring c;
        c.FontSize = 9;
        const TColouredRtfWriter w(c);
        QByteArray out;
        const quint8 end = w.Convert(text, quint8(state), out);
        QTEST(out, "rtf");
        QTEST(int(end), "endState");
        // StateAfter() must reach the same state as a full conversion without producing output.
        QCOMPARE(int(TColouredRtfWriter::StateAfter(text, quint8(state))), int(end));
    }

    void progressCanStopTheConversion()
    {
        const TColouredRtfWriter w{TRtfColouring()};
        QByteArray out;
        QList<int> seen;
        w.Convert(QString(5000, u'a'), 0, out, [&seen](int P) {
            seen << P;
            return seen.size() < 3;
        });
        // Progress is reported each 1024 characters as a truncated percentage: 1024, 2048 and 3072
        // of 5000 give 20, 40 and 61. The third call returns false and ends the work.
        QCOMPARE(seen, (QList<int>{20, 40, 61}));
        // A stopped conversion skips the closing brace, so its output is not a complete RTF
        // document.
        QVERIFY(!out.endsWith('}'));
    }

    void readsBackWhatItWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("page") << "<html>\r\n<!-- c { } \\ -->\r\n<b>x</b> text\r\n";
        QTest::newRow("braces in comments and tags") << "<a title=\"{x}\"><!-- } { \\ --></a>";
        QTest::newRow("unicode") << QString::fromUtf8("<p>Ж 😀 é € \u00a0</p>");
        QTest::newRow("empty lines") << "\r\n\r\n<p>\r\n\r\n";
        // The literal is split because a hex escape would otherwise take the following "c" as
        // another digit.
        QTest::newRow("tabs and control characters") << QString::fromUtf8("a\tb\x01" "c\x1f");
        QTest::newRow("ends in a comment") << "x<!-- never closed";
    }

    void readsBackWhatItWrites()
    {
        QFETCH(QString, text);
        const TColouredRtfWriter w{TRtfColouring()};
        // Convert() appends to the buffer, so the header has to be in it first.
        QByteArray rtf = w.Header();
        w.Convert(text, 0, rtf);
        platform::TRtfText read;
        QVERIFY(platform::ReadRtf(rtf, read));
        QCOMPARE(read.Text, Loaded(text));
        platform::TRichEdit editor;
        QVERIFY(editor.LoadRtf(rtf));
        QCOMPARE(editor.Text(), Held(text));
    }

    void randomHtmlReadsBack()
    {
        // The fixed seed makes each run repeat the same texts, so a failure can be reproduced.
        QRandomGenerator rng(515);
        for (int i = 0; i < 300; ++i) {
            const QString text = RandomHtml(rng, 1 + rng.bounded(400));
            TRtfColouring c;
            c.MarkupStyle = quint8(rng.bounded(4));
            c.CommentStyle = quint8(rng.bounded(4));
            const TColouredRtfWriter w(c);
            QByteArray rtf = w.Header();
            // The starting state changes only the colouring, so the text read back must match
            // whichever one is drawn.
            const quint8 end = w.Convert(text, quint8(rng.bounded(3)), rtf);
            QVERIFY(end <= 2);
            platform::TRtfText read;
            QVERIFY(platform::ReadRtf(rtf, read));
            QCOMPARE(read.Text, Loaded(text));
            int covered = 0;
            for (const auto &r : read.Runs)
                covered += r.Length;
            // The run lengths must add up to the text length, or some characters would have no
            // format or be counted twice.
            QCOMPARE(covered, int(read.Text.size()));
            // Loaded into the editor and streamed over a selection in it.
            platform::TRichEdit editor;
            QVERIFY(editor.LoadRtf(rtf));
            QCOMPARE(editor.Text(), Held(text));
            editor.SetSel(1, 2);
            const QString kept = editor.Text();
            // The selection is read back rather than taken as 1 to 2, because the loaded text can
            // be shorter than that: a lone CR loads as nothing.
            const int from = editor.SelStart();
            const int to = from + editor.SelLength();
            QVERIFY(editor.StreamInSelection(rtf));
            QCOMPARE(editor.Text(), kept.left(from) + Held(text) + kept.mid(to));
        }
    }

    // The colouring that goes straight to the editor gives what a load of
    // the rich text gives: the same text, the same format for every
    // character, the same state at the end; whole or over a selection.
    void colouringStraightToTheEditorIsTheRichTextReadBack()
    {
        QRandomGenerator rng(2207);
        // Lists each format run as start+length:colour/style/font/size, so two editors compare as
        // string lists. The mask leaves only the red, green and blue bits of the colour.
        const auto formats = [](const platform::TRichEdit &E) {
            QStringList f;
            E.ForEachFormat(0, E.TextLength(), [&f](int S, int L, const platform::TCharAttributes &A) {
                f << QStringLiteral("%1+%2:%3/%4/%5/%6").arg(S).arg(L).arg(A.Color & 0xFFFFFF, 0, 16)
                         .arg(A.Style()).arg(A.FontName).arg(A.SizeHalfPoints);
            });
            return f;
        };
        for (int i = 0; i < 300; ++i) {
            // Lengths start at 0 here, so empty text is covered too.
            QString text = RandomHtml(rng, rng.bounded(300));
            if (i % 3 == 0) // breaks all CR LF: the text goes as it is
                text = Held(text);
            TRtfColouring c;
            // Every other round uses a font name with a Cyrillic letter, which must come through
            // the RTF font table unchanged.
            c.FontName = i % 2 ? QStringLiteral("Courier New") : QString::fromUtf8("Ж Font");
            c.FontSize = 8 + rng.bounded(6);
            c.MarkupStyle = quint8(rng.bounded(4));
            c.CommentStyle = quint8(rng.bounded(4));
            c.CommentColor = QColor::fromRgb(rng.generate() & 0xFFFFFF);
            const TColouredRtfWriter w(c);
            const quint8 state = quint8(rng.bounded(3));
            QByteArray rtf = w.Header();
            const quint8 end = w.Convert(text, state, rtf);
            platform::TFormattedText straight;
            QCOMPARE(int(w.Colour(text, state, straight)), int(end));
            // Runs and text are filled side by side and must stay equal in length, one format for
            // each character.
            QCOMPARE(straight.Runs.Length(), int(straight.Text.size()));
            platform::TRichEdit read;
            platform::TRichEdit coloured;
            QVERIFY(read.LoadRtf(rtf));
            coloured.LoadFormatted(straight);
            QCOMPARE(coloured.Text(), Held(text));
            QCOMPARE(coloured.Text(), read.Text());
            QCOMPARE(formats(coloured), formats(read));
            // Over a selection.
            read.SetSel(1, 2);
            // Both editors need the same selection before the insert, since the texts, carets and
            // formats are compared again afterwards.
            coloured.SetSel(1, 2);
            QVERIFY(read.StreamInSelection(rtf));
            coloured.InsertFormatted(straight);
            QCOMPARE(coloured.Text(), read.Text());
            QCOMPARE(coloured.SelStart(), read.SelStart());
            QCOMPARE(formats(coloured), formats(read));
        }
        // Stopped half way, it holds what it converted.
        const TColouredRtfWriter w{TRtfColouring()};
        platform::TFormattedText part;
        int calls = 0;
        w.Colour(QString(5000, u'a'), 0, part, [&calls](int) { return ++calls < 2; });
        // The second progress call returns false, after 2 x 1024 characters; text and runs both
        // stop there, so the partial result is still consistent.
        QCOMPARE(part.Text.size(), 2048);
        QCOMPARE(part.Runs.Length(), 2048);
    }
};

TAVRION_TEST_MAIN(TestColouredRtf)
#include "tst_colouredrtf.moc"
