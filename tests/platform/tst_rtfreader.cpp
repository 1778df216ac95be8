// The reader of the rich text the editor is loaded with.

#include "TestSupport.h"

#include "platform/RtfReader.h"

using namespace platform;

namespace {

// The runs as "text|colour|style|font|half-points" pieces joined by " / ".
QString Describe(const TRtfText &R)
{
    // Runs hold lengths but no offsets, so each start is the sum of the lengths before it. Text
    // that no run covers would be missing from the result, which is how a wrong run length shows
    // up in a comparison.
    QStringList parts;
    int at = 0;
    for (const TRtfRun &run : R.Runs) {
        const TCharAttributes &a = R.Formats.at(size_t(run.Format));
        // A line end is written as a backslash and an n, so a paragraph break shows up in the
        // expected string as "c}\\nd".
        parts << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(R.Text.mid(at, run.Length).replace(u'\n', QLatin1String("\\n")))
                     .arg(QColor::fromRgb(a.Color).name())
                     .arg(a.Style())
                     .arg(a.FontName)
                     .arg(a.SizeHalfPoints);
        at += run.Length;
    }
    return parts.join(QLatin1String(" / "));
}

// The outer group stays open, so a row adds its own closing brace. The header ends directly after
// \pard, so a row has to begin with a control word or a group, or its letters would join that
// word. Colours count from 0: black, red, dark blue.
const QByteArray kHeader = "{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                           "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fmodern Courier New;}{\\f3\\fswiss\\fcharset1 Arial;}}"
                           "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\\pard";

} // namespace

class TestRtfReader : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("runs");

        // The second \plain sequence has no text after it and must not leave an empty run behind.
        QTest::newRow("text run") << kHeader + "\\plain\\f2\\fs18\\cf0 hello\\plain\\f2\\fs18\\cf0 }"
                                  << "hello|#000000|0|Courier New|18";
        QTest::newRow("tag run bold")
            << kHeader + "\\plain\\f2\\fs20\\cf2\\b <b>\\plain\\f2\\fs20\\cf0 x}"
            << "<b>|#000080|1|Courier New|20 / x|#000000|0|Courier New|20";
        // Style is a sum of bits: bold alone gives 1 in the row above, bold with italic gives 3
        // here. The space after \i ends the control word and is not text.
        QTest::newRow("bold and italic, then plain")
            << kHeader + "\\plain\\f2\\fs18\\cf1\\b \\i <!--\\plain\\f2\\fs18\\cf0 a}"
            << "<!--|#ff0000|3|Courier New|18 / a|#000000|0|Courier New|18";
        QTest::newRow("escapes and paragraphs")
            << kHeader + "\\plain\\f2\\fs18\\cf0 a\\\\b\\{c\\}\\par d}"
            << "a\\b{c}\\nd|#000000|0|Courier New|18";
        QTest::newRow("raw line ends are not text")
            << kHeader + "\\plain\\f2\\fs18\\cf0 a\r\nb\\par\r\nc}"
            << "ab\\nc|#000000|0|Courier New|18";
        // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this
        // row tells the two apart.
        QTest::newRow("windows-1252 bytes") << kHeader + "\\plain\\f2\\fs18\\cf0 caf\xe9 \x80}"
                                            << QString::fromUtf8("café €|#000000|0|Courier New|18");
        QTest::newRow("hexadecimal bytes") << kHeader + "\\plain\\f2\\fs18\\cf0 \\'e9\\'80}"
                                           << QString::fromUtf8("é€|#000000|0|Courier New|18");
        // The number is a signed 16-bit value: -10179 + 65536 is 0xD83D and -8704 + 65536 is
        // 0xDE00, the surrogate pair of one emoji. The question mark after each is the fallback
        // and is skipped.
        QTest::newRow("unicode with fallback") << kHeader + "\\plain\\f2\\fs18\\cf0 a\\u1046?b\\u-10179?\\u-8704?c}"
                                               << QString::fromUtf8("aЖb😀c|#000000|0|Courier New|18");
        QTest::newRow("uc0 has no fallback") << kHeader + "\\plain\\f2\\fs18\\cf0\\uc0 \\u1046 b}"
                                             << QString::fromUtf8("Жb|#000000|0|Courier New|18");
        QTest::newRow("groups restore the format")
            << kHeader + "\\plain\\f2\\fs18\\cf0 a{\\b b}c}"
            << "a|#000000|0|Courier New|18 / b|#000000|1|Courier New|18 / c|#000000|0|Courier New|18";
        QTest::newRow("ignorable destination") << kHeader + "{\\*\\generator Writer;}{\\info{\\title T}}\\plain\\f2 x}"
                                               << "x|#000000|0|Courier New|24";
        // The group is never closed here, yet reading succeeds and yields no runs.
        QTest::newRow("header only") << kHeader << "";
        // The table ends at index 2, so index 9 falls back to black. Without \plain or \f, the
        // font comes from \deff0.
        QTest::newRow("unknown colour index") << kHeader + "\\cf9 x}" << "x|#000000|0|MS Sans Serif|24";
        QTest::newRow("text after the document is ignored") << kHeader + "\\plain x}y" << "x|#000000|0|MS Sans Serif|24";
        QTest::newRow("symbols") << kHeader + "\\plain a\\~b\\emdash c\\tab d}"
                                 << QString::fromUtf8("a\u00a0b—c\td|#000000|0|MS Sans Serif|24");
    }

    void reads()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, runs);
        TRtfText out;
        QString error;
        QVERIFY2(ReadRtf(rtf, out, &error), qPrintable(error));
        QCOMPARE(Describe(out), runs);
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("plain text") << QByteArray("hello");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not rtf group") << QByteArray("{\\rtx1 a}");
        // An unclosed group alone is accepted, as the "header only" row shows, so the depth is
        // what has to be refused.
        QTest::newRow("nested too deep") << "{\\rtf1 " + QByteArray(5000, '{') + "x";
    }

    void refuses()
    {
        QFETCH(QByteArray, data);
        TRtfText out;
        QString error;
        QVERIFY(!ReadRtf(data, out, &error));
        QVERIFY(!error.isEmpty());
    }
};

TAVRION_TEST_MAIN(TestRtfReader)
#include "tst_rtfreader.moc"
