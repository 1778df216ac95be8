/*
 * Checks how bytes become text and text becomes bytes again. DecodeText has to tell UTF-8 from
 * Windows-1252 by the bytes alone and report which it took and whether a mark stood in front; the
 * fixed rows pin down the borderline cases. Random bytes are then decoded and written back in the
 * encoding reported, and must come out the same but for the mark. The last test covers characters
 * Windows-1252 cannot hold.
 */
#include "TestSupport.h"

#include "platform/TextCodec.h"

#include <QRandomGenerator>

using namespace platform;

class TestTextCodec : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void detects_data();
    void detects();
    void everyByteSurvivesWindows1252();
    void unencodableCharacters();
};

void TestTextCodec::detects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("<p>a</p>") << true << false << QStringLiteral("<p>a</p>");
    QTest::newRow("utf8") << QByteArray("caf\xC3\xA9") << true << false << QStringLiteral("café");
    QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBFx") << true << true << QStringLiteral("x");
    // behind the file's mark, a second one is a character of the text
    QTest::newRow("bom then U+FEFF") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx") << true << true
                                     << QStringLiteral("\uFEFFx");
    QTest::newRow("U+FEFF without a mark")
        << QByteArray("x\xEF\xBB\xBF") << true << false << QStringLiteral("x\uFEFF");
    QTest::newRow("cp1252") << QByteArray("caf\xE9 \x80 \x93") << false << false << QStringLiteral("café € “");
    QTest::newRow("overlong is not utf8") << QByteArray("\xC0\xAF") << false << false << QStringLiteral("À¯");
    QTest::newRow("surrogate is not utf8") << QByteArray("\xED\xA0\x80") << false << false << QStringLiteral("í\u00A0€");
    QTest::newRow("truncated sequence") << QByteArray("a\xE2\x82") << false << false << QStringLiteral("aâ‚");
    // The lone E9 makes the whole invalid as UTF-8, so the three bytes of the mark are read as
    // letters too and no mark is reported.
    QTest::newRow("bom then cp1252") << QByteArray("\xEF\xBB\xBF\xE9") << false << false << QStringLiteral("ï»¿é");
    QTest::newRow("4-byte utf8") << QByteArray("\xF0\x9F\x98\x80") << true << false << QStringLiteral("😀");
    // The length is given because a plain literal would end at the NUL.
    QTest::newRow("nul kept") << QByteArray("a\0b", 3) << true << false << QString::fromUtf16(u"a\0b", 3);
}

void TestTextCodec::detects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(bool, bom);
    QFETCH(QString, text);
    // Both start as the opposite of what is expected, so a DecodeText that leaves them unset fails
    // the checks.
    bool isUtf8 = !utf8, hasBom = !bom;
    QCOMPARE(DecodeText(bytes, &isUtf8, &hasBom), text);
    QCOMPARE(isUtf8, utf8);
    QCOMPARE(hasBom, bom);
}

void TestTextCodec::everyByteSurvivesWindows1252()
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    bool lossless = false;
    // This includes the bytes Windows-1252 gives no character, such as 0x81; they too must come
    // back as they were.
    QCOMPARE(EncodeWindows1252(DecodeWindows1252(all), &lossless), all);
    QVERIFY(lossless);
    auto *rng = QRandomGenerator::global();
    for (int round = 0; round < 50; ++round) {
        QByteArray bytes(rng->bounded(1, 200), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(rng->bounded(256));
        bool utf8 = false;
        const QString text = DecodeText(bytes, &utf8);
        // DecodeText takes the mark off UTF-8 text, so the first three bytes are missing when it
        // is written back; in the Windows-1252 case they are letters and return with the rest.
        QCOMPARE(utf8 ? text.toUtf8() : EncodeWindows1252(text), bytes.startsWith("\xEF\xBB\xBF") && utf8 ? bytes.mid(3) : bytes);
    }
}

void TestTextCodec::unencodableCharacters()
{
    bool lossless = true;
    QCOMPARE(EncodeWindows1252(QStringLiteral("a日b"), &lossless), QByteArray("a?b"));
    QVERIFY(!lossless);
    QVERIFY(FitsWindows1252(QStringLiteral("œ€™")));
    QVERIFY(!FitsWindows1252(QStringLiteral("Ā")));
    // Anywhere in a run of letters that are their own bytes, a character
    // whose byte is elsewhere, and one that has none (U+0085: its byte
    // 0x85 is "…").
    const QString run = QStringLiteral("éàüÿ aZ~éàüÿ aZ~éàüÿ");
    const QByteArray bytes = EncodeWindows1252(run);
    QCOMPARE(bytes, run.toLatin1());
    // Trying each position catches a fault at the start, the end or a block boundary of a
    // conversion that takes several characters at once.
    for (qsizetype i = 0; i < run.size(); ++i) {
        QString s = run;
        s[i] = QChar(0x0152);
        QByteArray expected = bytes;
        // U+0152 is the letter Œ, whose Windows-1252 byte is 0x8C and not the low byte 0x52.
        expected[i] = char(0x8C);
        QCOMPARE(EncodeWindows1252(s, &lossless), expected);
        QVERIFY(lossless && FitsWindows1252(s));
        s[i] = QChar(0x0085);
        expected[i] = '?';
        QCOMPARE(EncodeWindows1252(s, &lossless), expected);
        QVERIFY(!lossless);
        QVERIFY(!FitsWindows1252(s));
    }
}

TAVRION_TEST_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
