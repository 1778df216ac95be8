/*
 * Checks how a document's bytes become the editor's text and go back, and how they reach the disk.
 * DecodeDocument makes each line break CR LF and notes in a TextFormat what is needed to restore
 * the bytes; EncodeDocument turns text and format back into bytes, and DocumentBytes makes the
 * same bytes a slice at a time. WriteFileSafely writes either kind, with or without a backup, and
 * calls a hook at named steps, through which the tests stop or kill a save. That hook is shared by
 * the whole process and must be taken out after use. ReadDocument is tested on ordinary, binary
 * and special files.
 */
#include "TestSupport.h"

#include "platform/DocumentFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

class TestDocumentFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsByteForByte_data();
    void roundTripsByteForByte();
    void editedTextKeepsTheFormat();
    void mixedLineEnds_data();
    void mixedLineEnds();
    void separatorsAndNoncharacters_data();
    void separatorsAndNoncharacters();
    void loneSurrogates();
    void textReadInParts();
    void charactersBeyondWindows1252();
    void writesWithBackup();
    void writesBytesAsTheyAreMade_data();
    void writesBytesAsTheyAreMade();
    void interruptedWriteChangesNothing_data();
    void interruptedWriteChangesNothing();
    void killedWriteLeavesTheFilesWhole_data();
    void killedWriteLeavesTheFilesWhole();
    void writeBeyondTheFileSizeLimit();
    void reading_data();
    void reading();
    void readInSlicesAsDecodedWhole_data();
    void readInSlicesAsDecodedWhole();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void keepsPermissions();
    void unwritableTarget();
};

void TestDocumentFile::roundTripsByteForByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The enum values travel as int, in this column and the next, and are compared as int in the
    // test.
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("lineEnd");
    QTest::addColumn<int>("lines");
    // The line count is the number of breaks plus one, so two breaks give three lines, the last of
    // them empty.
    QTest::newRow("utf8 crlf") << QByteArray("<P>caf\xC3\xA9</P>\r\n<BR>\r\n") << int(TextFormat::Utf8) << int(TextFormat::CrLf) << 3;
    QTest::newRow("utf8 bom lf") << QByteArray("\xEF\xBB\xBF<P>\xE2\x82\xAC</P>\n\n") << int(TextFormat::Utf8Bom) << int(TextFormat::Lf) << 3;
    // The byte E9 followed by a space is not valid UTF-8, so the whole file is taken as
    // Windows-1252.
    QTest::newRow("cp1252 crlf") << QByteArray("caf\xE9 \x80\r\nx") << int(TextFormat::Windows1252) << int(TextFormat::CrLf) << 2;
    // Plain ASCII is valid UTF-8 and is reported as such.
    QTest::newRow("ascii cr") << QByteArray("a\rb\r") << int(TextFormat::Utf8) << int(TextFormat::Cr) << 3;
    // Takes in the byte values that Windows-1252 leaves undefined; these must survive the way
    // there and back too. CR and LF are left out of the loop, so the single LF at the end is the
    // one break.
    QTest::newRow("cp1252 lf, every byte") << [] {
        QByteArray b;
        for (int i = 1; i < 256; ++i)
            if (i != '\r' && i != '\n')
                b.append(char(i));
        return b + "\n";
    }() << int(TextFormat::Windows1252) << int(TextFormat::Lf) << 2;
    // With no break to go by, the format falls back to CR LF; the empty file below does the same.
    QTest::newRow("no line break") << QByteArray("<HTML>") << int(TextFormat::Utf8) << int(TextFormat::CrLf) << 1;
    QTest::newRow("empty") << QByteArray() << int(TextFormat::Utf8) << int(TextFormat::CrLf) << 1;
    QTest::newRow("UTF-8 cut short at the end") << QByteArray("caf\xC3") << int(TextFormat::Windows1252)
                                                << int(TextFormat::CrLf) << 1;
    // The invalid bytes outweigh the mark. The three bytes of the mark then count as characters of
    // the text, and so come back when it is encoded.
    QTest::newRow("mark of UTF-8, then invalid bytes") << QByteArray("\xEF\xBB\xBF<P>\xFF\xFE\r\n")
                                                       << int(TextFormat::Windows1252) << int(TextFormat::CrLf) << 2;
    QTest::newRow("two marks: the second is a character") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[")
                                                          << int(TextFormat::Utf8Bom) << int(TextFormat::CrLf) << 1;
    // Both sequences have the bit pattern of UTF-8 but are forbidden by it, so a decoder that
    // accepts them would lose the original bytes.
    QTest::newRow("overlong and surrogate forms") << QByteArray("\xC0\xAF \xED\xA0\x80\n")
                                                  << int(TextFormat::Windows1252) << int(TextFormat::Lf) << 2;
}

void TestDocumentFile::roundTripsByteForByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(int, lineEnd);
    QFETCH(int, lines);
    TextFormat f;
    const QString text = DecodeDocument(bytes, f);
    QCOMPARE(int(f.encoding), encoding);
    QCOMPARE(int(f.lineEnd), lineEnd);
    QCOMPARE(text.count(QLatin1String("\r\n")) + 1, lines);
    // Looks for a CR without a following LF or an LF without a preceding CR. The editor's text may
    // hold neither, whatever breaks the file had.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\r(?!\n)|(?<!\r)\n"))));
    bool lossless = false;
    // The flag starts as false, so the check after this shows that the encoder set it.
    QCOMPARE(EncodeDocument(text, f, &lossless), bytes);
    QVERIFY(lossless);

    // Through the disk as well.
    const QString path = testsupport::NewFolder(QStringLiteral("rt")) + QStringLiteral("/page.html");
    QVERIFY(WriteFileSafely(path, EncodeDocument(text, f), false).ok());
    QCOMPARE(testsupport::ReadFile(path), bytes);
}

void TestDocumentFile::editedTextKeepsTheFormat()
{
    TextFormat f;
    QString text = DecodeDocument("one\ntwo\n", f);
    // The new text brings a CR LF of the editor's kind, which has to be written as LF because the
    // file used that throughout.
    text.replace(QLatin1String("two"), QStringLiteral("deux\r\ntrois"));
    QCOMPARE(EncodeDocument(text, f), QByteArray("one\ndeux\ntrois\n"));
    // Mixed breaks: the style used most is the document's own (CR LF on a
    // tie), which new lines get.
    QCOMPARE(int(TextFormat().lineEnd), int(TextFormat::CrLf));
    TextFormat m;
    // Two CR LF against two LF is a tie, which goes to CR LF. In the next text two LF stand
    // against one CR LF and one CR, so LF wins.
    DecodeDocument("a\r\nb\nc\nd\r\n", m);
    QCOMPARE(int(m.lineEnd), int(TextFormat::CrLf));
    DecodeDocument("a\r\nb\nc\nd\r", m);
    QCOMPARE(int(m.lineEnd), int(TextFormat::Lf));
    // The length is given because a QByteArray made from a literal alone would end at the NUL.
    QVERIFY(HoldsNul(QByteArray("a\0b", 3)));
    QVERIFY(!HoldsNul("ab"));
}

namespace {

// An edit of the editor's text, line by line: "" none, "=K text" line K
// becomes text, "+K text" text inserted as line K, "-K" line K removed.
QString Edited(const QString &Text, const QString &Edit)
{
    if (Edit.isEmpty())
        return Text;
    QStringList lines = Text.split(QStringLiteral("\r\n"));
    // The first space ends the line number, so the new text may hold spaces itself. "=1 B" gives k
    // = 1 and the line "B"; "-2" has no space, and all that follows the sign is the number. Lines
    // count from 0.
    const qsizetype space = Edit.indexOf(u' ');
    const int k = Edit.mid(1, space < 0 ? -1 : space - 1).toInt();
    const QString line = space < 0 ? QString() : Edit.mid(space + 1);
    switch (Edit.at(0).unicode()) {
    case '=':
        lines[k] = line;
        break;
    case '+':
        // An index equal to the number of lines appends: "+3 d" on three lines makes a fourth.
        lines.insert(k, line);
        break;
    default:
        lines.removeAt(k);
        break;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// A page of many alike lines whose ends change from line to line.
QByteArray MixedPage(int Lines, const QByteArray &Changed = QByteArray(), int At = -1)
{
    // Half of the ends are CR LF, which makes that the main style of the page.
    static const char *const ends[] = {"\r\n", "\n", "\r\n", "\r"};
    QByteArray b;
    for (int i = 0; i < Lines; ++i)
        b += (i == At ? Changed : QByteArray(i % 5 ? "<BR>" : "<P>x</P>")) + ends[i % 4];
    return b;
}

} // namespace

void TestDocumentFile::mixedLineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("saved");
    const QByteArray abcd("a\r\nb\nc\rd\r\n");
    QTest::newRow("unedited") << abcd << "" << abcd;
    QTest::newRow("a line edited in place keeps its end") << abcd << "=1 B" << QByteArray("a\r\nB\nc\rd\r\n");
    // CR LF occurs twice here and the other two breaks once, so the new line gets CR LF, while "b"
    // keeps its LF.
    QTest::newRow("a new line gets the main style") << abcd << "+1 new" << QByteArray("a\r\nnew\r\nb\nc\rd\r\n");
    QTest::newRow("a line removed takes its end along") << abcd << "-2" << QByteArray("a\r\nb\nd\r\n");
    // The text ends with a break, so its last line, number 4, is empty. The insertion goes before
    // it, and "new" gets LF, the style used three times out of four.
    QTest::newRow("a line typed after the last") << QByteArray("a\nb\nc\r\nd\n") << "+4 new"
                                                 << QByteArray("a\nb\nc\r\nd\nnew\n");
    QTest::newRow("no break at the end") << QByteArray("a\r\nb\nc") << "=2 c!" << QByteArray("a\r\nb\nc!");
    // The line "c" had no end to keep. CR and CR LF occur once each, the tie goes to CR LF, and
    // that is what "c" gets; "d" is now the last line and stays without a break.
    QTest::newRow("a break typed after a last line that had none")
        << QByteArray("a\rb\r\nc") << "+3 d" << QByteArray("a\rb\r\nc\r\nd");
    QTest::newRow("alike lines, one edited") << MixedPage(400) << "=201 <HR>" << MixedPage(400, "<HR>", 201);
    QTest::newRow("one of several lines removed")
        << QByteArray("1\r\n2\n3\r\n4\n5\r\n6\n") << "-1" << QByteArray("1\r\n3\r\n4\n5\r\n6\n");
    // The byte E9 makes the file Windows-1252. A mark that is not at the start is three ordinary
    // characters and must not be dropped or make the file UTF-8.
    QTest::newRow("Windows-1252 with a mark of UTF-8 later")
        << QByteArray("caf\xE9\r\n\xEF\xBB\xBF\n") << QString::fromUtf8("=0 th\xC3\xA9")
        << QByteArray("th\xE9\r\n\xEF\xBB\xBF\n");
}

void TestDocumentFile::mixedLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, edit);
    QFETCH(QByteArray, saved);
    TextFormat f;
    const QString text = DecodeDocument(bytes, f);
    TextFormat written;
    // The format f still describes the file as it was read. The fourth argument receives the
    // format of the bytes just made, with the line ends after the edit, and a later save has to
    // start from that one.
    QCOMPARE(EncodeDocument(Edited(text, edit), f, nullptr, &written), saved);
    // The next save starts from what was written: unedited, it gives the
    // same bytes again; read back, the same text.
    QCOMPARE(EncodeDocument(Edited(text, edit), written), saved);
    TextFormat again;
    // Reads the saved bytes afresh: the format found in them must serve as well as the one that
    // was handed on.
    QCOMPARE(DecodeDocument(saved, again), Edited(text, edit));
    QCOMPARE(EncodeDocument(Edited(text, edit), again), saved);
}

void TestDocumentFile::separatorsAndNoncharacters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The literal is split before the "b", which would otherwise be read as a further digit of the
    // hexadecimal escape.
    QTest::newRow("paragraph separator") << QByteArray("<P>a\xE2\x80\xA9" "b</P>\r\n");
    QTest::newRow("line separator and two noncharacters") << QByteArray("\xE2\x80\xA8\xEF\xB7\x90x\xEF\xB7\x91\n");
    QTest::newRow("with a mark of UTF-8") << QByteArray("\xEF\xBB\xBF\xE2\x80\xA9\xEF\xB7\x90\xEF\xB7\x91");
    QTest::newRow("more noncharacters")
        << QByteArray("\xEF\xB7\x92\xE2\x80\xA9\xEF\xB7\x93\xEF\xB7\x90\xEF\xB7\x94\xEF\xB7\x91\xEF\xBF\xBE\r\n");
}

void TestDocumentFile::separatorsAndNoncharacters()
{
    QFETCH(QByteArray, bytes);
    TextFormat f;
    const QString text = DecodeDocument(bytes, f);
    // They are characters of the text like any other: none is a line break
    // or is taken away.
    const QByteArray body = f.encoding == TextFormat::Utf8Bom ? bytes.mid(3) : bytes;
    // Builds the expected text in two steps. CR LF is first reduced to LF, so that turning each LF
    // into CR LF does not produce CR CR LF.
    QCOMPARE(text, QString::fromUtf8(body).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\n', QLatin1String("\r\n")));
    QCOMPARE(EncodeDocument(text, f), bytes);
    // A line typed before them leaves them as they are.
    QCOMPARE(EncodeDocument(QStringLiteral("new\r\n") + text, f),
             (f.encoding == TextFormat::Utf8Bom ? QByteArray("\xEF\xBB\xBFnew\r\n") + bytes.mid(3)
                                                : QByteArray("new") + (f.lineEnd == TextFormat::Lf ? "\n" : "\r\n") + bytes));
}

void TestDocumentFile::loneSurrogates()
{
    // A surrogate without its pair (typed, or pasted from another program)
    // is written as "?", wherever it stands: before a line break, at the
    // end of a long line, beside a pair.
    QString text = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("\r\n") + QChar(0xDC00) + QStringLiteral("b\r\n");
    // After 300000 plain characters come a whole pair and then a first half with nothing behind
    // it. The pair becomes four bytes and the lone half one "?".
    text += QString(300000, u'x') + QChar(0xD83D) + QChar(0xDE00) + QChar(0xD83D);
    TextFormat f;
    f.lineEnd = TextFormat::Lf;
    QByteArray expected = QByteArray("a?\n?b\n") + QByteArray(300000, 'x') + "\xF0\x9F\x98\x80?";
    QCOMPARE(EncodeDocument(text, f), expected);
    // A pair that a slice of the bytes would part stays whole.
    for (const qsizetype at : {qsizetype(256 * 1024 - 1), qsizetype(256 * 1024), qsizetype(256 * 1024 + 1)}) {
        // With at = 262143 the pair sits at places 262143 and 262144, one half on each side of the
        // 256 K boundary.
        QString pairs = QString(at, u'y') + QChar(0xD83D) + QChar(0xDE00) + QStringLiteral("z");
        QCOMPARE(EncodeDocument(pairs, f), QByteArray(at, 'y') + "\xF0\x9F\x98\x80z");
    }
}

namespace {
// A text that is not held whole: read a part at a time.
class PartSource : public TextSource
{
public:
    // Keeps a reference and no copy, so the string passed in has to outlive the source. The tests
    // hold it in a named variable for that reason.
    explicit PartSource(const QString &Text) : m_text(Text) {}
    qsizetype Length() const override { return m_text.size(); }
    // To is exclusive, and Out must have room for To - From characters.
    void Read(qsizetype From, qsizetype To, QChar *Out) const override
    {
        std::copy(m_text.constData() + From, m_text.constData() + To, Out);
    }

private:
    const QString &m_text;
};

// Takes slices until an empty one marks the end. Each slice is a view that owns no bytes, so it is
// appended before the next one is asked for.
QByteArray Made(DocumentBytes &Bytes)
{
    QByteArray made;
    for (QByteArrayView slice = Bytes.Next(); !slice.isEmpty(); slice = Bytes.Next())
        made += slice;
    return made;
}
} // namespace

void TestDocumentFile::textReadInParts()
{
    // A CR LF or a pair of surrogates across the place where one part of the
    // text ends and the next begins stays whole, in every format.
    const qsizetype part = 256 * 1024;
    // At part - 1 the first character of the sequence is the last of one part and the second
    // begins the next. The other places put the boundary just before, just after or inside the
    // longer sequence.
    for (const qsizetype at : {part - 2, part - 1, part, part + 1}) {
        for (const QString &across : {QStringLiteral("\r\n"), QString(QChar(0xD83D)) + QChar(0xDE00), QStringLiteral("\r\r\n")}) {
            // The letter after the sequence takes two bytes in UTF-8 and one in Windows-1252, so
            // the sizes differ between the encodings.
            const QString text = QString(at, u'a') + across + QStringLiteral("\u00E9\r\n") + QString(part, u'b');
            const PartSource parts(text);
            for (const auto encoding : {TextFormat::Utf8, TextFormat::Utf8Bom, TextFormat::Windows1252}) {
                for (const auto end : {TextFormat::CrLf, TextFormat::Lf}) {
                    TextFormat f;
                    f.encoding = encoding;
                    f.lineEnd = end;
                    bool lossless = false;
                    // The encoding of the whole string is the yardstick. For Windows-1252 the
                    // surrogate pair cannot be written, so lossless is false there, and the reader
                    // in parts has to report the same.
                    const QByteArray expected = EncodeDocument(text, f, &lossless);
                    DocumentBytes read(parts, f);
                    // Asked before the first slice is taken: the answers about loss and size must
                    // be right without the bytes having been fetched.
                    QCOMPARE(read.Lossless(), lossless);
                    QCOMPARE(read.Size(), expected.size());
                    QCOMPARE(Made(read), expected);
                }
            }
        }
    }
    // With lines of their own ends, edited: read whole for the match.
    TextFormat f;
    // One break of each kind: the tie gives CR LF as the main style, which the inserted line
    // "zero" then gets, while the old lines keep theirs.
    const QString text = DecodeDocument("one\ntwo\r\nthree\rfour", f);
    const QString edited = QStringLiteral("zero\r\n") + text;
    const PartSource parts(edited);
    DocumentBytes read(parts, f);
    QCOMPARE(Made(read), QByteArray("zero\r\none\ntwo\r\nthree\rfour"));
    // Written() describes the bytes just made, so encoding the same text with it must give them
    // again.
    QCOMPARE(EncodeDocument(edited, read.Written()), QByteArray("zero\r\none\ntwo\r\nthree\rfour"));
}

void TestDocumentFile::charactersBeyondWindows1252()
{
    TextFormat f;
    f.encoding = TextFormat::Windows1252;
    // Starts as true, so the check below shows that the encoder cleared it.
    bool lossless = true;
    QCOMPARE(EncodeDocument(QStringLiteral("a日"), f, &lossless), QByteArray("a?"));
    QVERIFY(!lossless);
}

void TestDocumentFile::writesWithBackup()
{
    const QString dir = testsupport::NewFolder(QStringLiteral("bak"));
    const QString path = dir + QStringLiteral("/index.backup.html");
    const QString bak = dir + QStringLiteral("/index.backup.bak");
    // Only the last extension is replaced, and a name without one gets ".bak" added.
    QCOMPARE(BackupFileName(path), bak);
    QCOMPARE(BackupFileName(dir + QStringLiteral("/noext")), dir + QStringLiteral("/noext.bak"));

    QVERIFY(WriteFileSafely(path, "v1", true).ok());
    QVERIFY(!QFile::exists(bak)); // nothing to back up yet
    QVERIFY(WriteFileSafely(path, "v2", true).ok());
    QCOMPARE(testsupport::ReadFile(path), QByteArray("v2"));
    // The backup is the version just before the save, so it moves on with each save that asks for
    // one. The save of "v4" does not ask, and the backup stays at "v2".
    QCOMPARE(testsupport::ReadFile(bak), QByteArray("v1"));
    QVERIFY(WriteFileSafely(path, "v3", true).ok());
    QCOMPARE(testsupport::ReadFile(bak), QByteArray("v2"));
    QVERIFY(WriteFileSafely(path, "v4", false).ok());
    QCOMPARE(testsupport::ReadFile(bak), QByteArray("v2"));
    // Hidden files are listed too, so a temporary file with a leading dot would be counted.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2); // no stray files
}

void TestDocumentFile::writesBytesAsTheyAreMade_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("ends");
    QTest::newRow("UTF-8, CR LF") << QByteArray("<P>l\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80</P>") << QByteArray("\r\n");
    QTest::newRow("UTF-8 with a mark, LF and CR LF mixed")
        << QByteArray("\xEF\xBB\xBF<P>\xE2\x82\xAC</P>") << QByteArray("\n|\r\n|\n|\r");
    // The text in the column "ends" is split at "|" by the test, so a row can give one break or a
    // cycle of several.
    QTest::newRow("Windows-1252, CR") << QByteArray("<P>\xE9t\xE9 \x80</P>") << QByteArray("\r");
}

void TestDocumentFile::writesBytesAsTheyAreMade()
{
    // A page of many slices, some of its lines far longer than a slice.
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, ends);
    // The mark belongs to the file and not to the line: it is written once at the start and cut
    // from the body that is repeated.
    const bool mark = line.startsWith("\xEF\xBB\xBF");
    QByteArray bytes = mark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    const QByteArray body = mark ? line.mid(3) : line;
    const QList<QByteArray> breaks = ends.split('|');
    for (int i = 0; i < 40000; ++i) {
        // Four lines (5, 10004, 20003 and 30002) are made 30000 times as long. The 18 bytes of the
        // first row become 540000 in one line, so a slice can end in the middle of a line or of a
        // character.
        bytes += i % 9999 == 5 ? body.repeated(30000) : body;
        bytes += breaks.at(i % breaks.size());
    }
    TextFormat f;
    QString text = DecodeDocument(bytes, f);
    const QString dir = testsupport::NewFolder(QStringLiteral("slices"));
    const QString path = dir + QStringLiteral("/big.html");
    // The unedited pass has to come first. It puts the original bytes on the disk, and the second
    // save then turns them into the backup that is compared at the end.
    for (const bool edited : {false, true}) {
        if (edited)
            text.insert(text.size() / 2, QStringLiteral("\r\nnew line\r\n"));
        const QByteArray expected = EncodeDocument(text, f);
        if (!edited)
            QCOMPARE(expected, bytes);
        DocumentBytes made(text, f);
        QVERIFY(made.Lossless());
        QCOMPARE(made.Size(), expected.size());
        // MaxSize is an upper bound, so it may exceed the exact size but must not fall below it.
        QVERIFY(made.MaxSize() >= expected.size());
        QVERIFY(WriteFileSafely(path, made, true).ok());
        QCOMPARE(testsupport::ReadFile(path), expected);
    }
    QCOMPARE(testsupport::ReadFile(BackupFileName(path)), bytes);
}

// Names the step at which the hook reports failure; null lets each step pass.
static const char *g_failAt = nullptr;
// Returning false makes the save stop as if that step had failed. The comparison is exact, so the
// names in the rows must match those the save announces.
static bool FailAt(const char *Step) { return !g_failAt || qstrcmp(Step, g_failAt) != 0; }

void TestDocumentFile::interruptedWriteChangesNothing_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::newRow("after the temporary file") << QByteArray("temp-written");
    QTest::newRow("after the backup") << QByteArray("backup-made");
    QTest::newRow("after the replacement") << QByteArray("replaced");
}

void TestDocumentFile::interruptedWriteChangesNothing()
{
    QFETCH(QByteArray, step);
    const QString dir = testsupport::NewFolder(QStringLiteral("fail"));
    const QString path = dir + QStringLiteral("/a.htm");
    // Two saves are needed to have both a document ("second") and a backup ("first") that the
    // failed one could damage.
    QVERIFY(WriteFileSafely(path, "first", true).ok());
    QVERIFY(WriteFileSafely(path, "second", true).ok());
    g_failAt = step.constData();
    SetWriteStepHook(FailAt);
    const WriteResult r = WriteFileSafely(path, "third", true);
    // The hook is removed before the checks. A failing QCOMPARE leaves the function at once, and
    // the hook would then go on failing the saves of later tests.
    SetWriteStepHook(nullptr);
    g_failAt = nullptr;
    QCOMPARE(int(r.status), int(WriteResult::Failed));
    // In the row "replaced" the new text already stood under the document's name when the step
    // failed, so the save has to put the old text back.
    QCOMPARE(testsupport::ReadFile(path), QByteArray("second"));
    QCOMPARE(testsupport::ReadFile(dir + QStringLiteral("/a.bak")), QByteArray("first"));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestDocumentFile::keepsPermissions()
{
    const QString path = testsupport::NewFolder(QStringLiteral("perm")) + QStringLiteral("/p.html");
    QVERIFY(WriteFileSafely(path, "x", false).ok());
    // Mode 0640 in Unix terms. ReadUser and WriteUser are the rights of the running user, which Qt
    // reports next to the owner's, so they are part of the expected value.
    const auto perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(QFile::setPermissions(path, perms));
    QVERIFY(WriteFileSafely(path, "y", true).ok());
    // ReadOther is masked out of the result, so this check says nothing about that bit; the others
    // must match exactly.
    QCOMPARE(QFile::permissions(path) & ~QFile::Permissions(QFile::ReadOther), perms);
}

void TestDocumentFile::unwritableTarget()
{
    const QString dir = testsupport::NewFolder(QStringLiteral("nowrite"));
    // A folder stands where the file should go, and a path whose folder is missing.
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/taken.html")));
    // The reason for the refusal must be given, and the folder that holds the name must still be
    // there.
    WriteResult r = WriteFileSafely(dir + QStringLiteral("/taken.html"), "x", true);
    QCOMPARE(int(r.status), int(WriteResult::Failed));
    QVERIFY(!r.error.isEmpty());
    QVERIFY(QFileInfo(dir + QStringLiteral("/taken.html")).isDir());
    // A missing folder is not created on the way; the save fails.
    r = WriteFileSafely(dir + QStringLiteral("/missing/x.html"), "x", false);
    QCOMPARE(int(r.status), int(WriteResult::Failed));
}

// Set only in the child process, before the hook is installed there.
static const char *g_killAt = nullptr;
static bool KillAt(const char *Step)
{
    // SIGKILL cannot be caught, so no cleaning up runs in the process, much as when the system
    // ends it from outside.
    if (qstrcmp(Step, g_killAt) == 0)
        ::raise(SIGKILL);
    return true;
}

void TestDocumentFile::killedWriteLeavesTheFilesWhole_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<QByteArray>("document"); // what the document's name holds after
    QTest::newRow("killed with the new text beside it") << QByteArray("temp-written") << QByteArray("second");
    QTest::newRow("killed with the old version linked") << QByteArray("backup-made") << QByteArray("second");
    // At this step the document already holds the new text while the backup still holds "first".
    // The version between them, "second", then has neither name.
    QTest::newRow("killed before the backup is replaced") << QByteArray("replaced") << QByteArray("third");
}

void TestDocumentFile::killedWriteLeavesTheFilesWhole()
{
    QFETCH(QByteArray, step);
    QFETCH(QByteArray, document);
    const QString dir = testsupport::NewFolder(QStringLiteral("killed"));
    const QString path = dir + QStringLiteral("/a.htm");
    QVERIFY(WriteFileSafely(path, "first", true).ok());
    QVERIFY(WriteFileSafely(path, "second", true).ok());
    // The save runs in a process of its own, which is killed at the step.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        g_killAt = step.constData();
        SetWriteStepHook(KillAt);
        // Should the step never come, the call returns and _exit ends the child without running
        // the rest of the tests a second time. The parent then sees a normal exit, and its check
        // for the signal fails.
        WriteFileSafely(path, "third", true);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Each name holds a whole version; what the kill left behind are
    // temporary files only.
    QCOMPARE(testsupport::ReadFile(path), document);
    QCOMPARE(testsupport::ReadFile(dir + QStringLiteral("/a.bak")), QByteArray("first"));
    const QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(files.contains(QStringLiteral("a.htm")) && files.contains(QStringLiteral("a.bak")));
    // The next save puts everything right, and takes away what its own
    // stopped save left; files of other names stay.
    const QStringList others{"a.bak.tmp-notours", "a.htm.orig", "b.bak.tmp-0123abcd"};
    // These names resemble leftovers: one begins like the backup with an ending of its own, one is
    // a plain neighbour, and one belongs to another document. WriteFile takes a path relative to
    // the scratch folder, hence the conversion.
    for (const QString &other : others)
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(dir + u'/' + other), "other");
    QVERIFY(WriteFileSafely(path, "fourth", true).ok());
    QCOMPARE(testsupport::ReadFile(path), QByteArray("fourth"));
    // The backup is whatever the killed save had left under the document's name: "second" in the
    // first two rows, "third" in the last.
    QCOMPARE(testsupport::ReadFile(dir + QStringLiteral("/a.bak")), document);
    QStringList expected = others + QStringList{"a.bak", "a.htm"};
    // Brings the list into the order by name in which QDir returns the files.
    expected.sort();
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void TestDocumentFile::writeBeyondTheFileSizeLimit()
{
    // What "ulimit -f" does: the system refuses the bytes past the limit
    // (and would end the process with a signal, were it not ignored).
    const QString dir = testsupport::NewFolder(QStringLiteral("limit"));
    const QString path = dir + QStringLiteral("/big.html");
    QVERIFY(WriteFileSafely(path, "small", false).ok());
    QVERIFY(WriteFileSafely(path, "small 2", true).ok());
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A hard limit this low may leave no room for the test's own soft limit, so the test is
    // skipped.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 8192)
        QSKIP("the file-size limit is already below the test's");
    rlimit low = saved;
    // Only the soft limit is lowered. Raising it again up to the hard limit needs no privileges,
    // so the old value can be restored.
    low.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &low), 0);
    // The 100000 bytes cannot fit below 4096. The limit is restored right after the call and
    // before the checks, because a failed check would leave the function with the limit still in
    // force.
    const WriteResult r = WriteFileSafely(path, QByteArray(100000, 'x'), true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(int(r.status), int(WriteResult::Failed));
    QCOMPARE(r.error, QString::fromLocal8Bit(std::strerror(EFBIG))); // "File too large"
    QCOMPARE(testsupport::ReadFile(path), QByteArray("small 2"));
    QCOMPARE(testsupport::ReadFile(dir + QStringLiteral("/big.bak")), QByteArray("small"));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestDocumentFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("a page") << QByteArray("<P>caf\xC3\xA9\n") << int(ReadStatus::Read) << QString::fromUtf8("<P>caf\xC3\xA9\r\n");
    QTest::newRow("invalid UTF-8") << QByteArray("<P>caf\xE9") << int(ReadStatus::Read) << QString::fromUtf8("<P>caf\xC3\xA9");
    // The length is passed along because the array would otherwise end at the first NUL.
    QTest::newRow("a NUL byte in the middle") << QByteArray("<P>a\0b</P>", 11) << int(ReadStatus::Binary) << "kept";
    QTest::newRow("a NUL byte at the end") << QByteArray("<P>\0", 4) << int(ReadStatus::Binary) << "kept";
    // Plain letters in UTF-16 carry a NUL byte each, so such a file is refused as binary and not
    // decoded.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0P\0>\0", 8) << int(ReadStatus::Binary) << "kept";
    QTest::newRow("missing") << QByteArray() << int(ReadStatus::Unreadable) << "kept";
}

void TestDocumentFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, text);
    const QString dir = testsupport::NewFolder(QStringLiteral("read"));
    const QString path = dir + QStringLiteral("/in.html");
    if (!bytes.isEmpty())
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(path), bytes);
    // A refused read must leave the caller's text alone, which the rows with "kept" check.
    QString read = QStringLiteral("kept");
    TextFormat format;
    QString error;
    QCOMPARE(int(ReadDocument(path, read, format, &error)), status);
    QCOMPARE(read, text);
    QCOMPARE(error.isEmpty(), status == int(ReadStatus::Read)); // the reason of a refusal
}

void TestDocumentFile::readInSlicesAsDecodedWhole_data()
{
    // A file is read a slice at a time: what lies across the end of a slice
    // reads as it does when the bytes are decoded whole.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    const qsizetype s = kReadSlice;
    const auto as = [](qsizetype Count, char C = 'a') { return QByteArray(Count, C); };
    // The slice is filled up to its last byte, which is the first of the two-byte character; the
    // second byte arrives with the next slice.
    QTest::newRow("two bytes across a slice's end") << as(s - 1) + "\xC3\xA9\n" << int(TextFormat::Utf8);
    QTest::newRow("four bytes, one before the end") << as(s - 1) + "\xF0\x9F\x98\x80x" << int(TextFormat::Utf8);
    QTest::newRow("four bytes, three before the end") << as(s - 3) + "\xF0\x9F\x98\x80" << int(TextFormat::Utf8);
    // The mark takes 3 bytes and the filling s - 4, so the first byte of the three-byte character
    // is the last of the slice.
    QTest::newRow("the mark, then three bytes across")
        << "\xEF\xBB\xBF" + as(s - 4) + "\xE2\x82\xAC\r\n" << int(TextFormat::Utf8Bom);
    // One item has 19 bytes, so s / 5 of them make nearly four slices, and the slice ends fall at
    // different places within the item.
    QTest::newRow("many slices of UTF-8") << QByteArray("<TD>\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80</TD>\n").repeated(s / 5)
                                          << int(TextFormat::Utf8);
    // Two slices have been read as UTF-8 before the first invalid byte. The result still has to be
    // that of decoding the whole file as Windows-1252.
    QTest::newRow("not UTF-8 in the third slice") << as(2 * s + 5) + "caf\xE9\r\n" << int(TextFormat::Windows1252);
    QTest::newRow("the mark, then not UTF-8 in the second slice")
        << "\xEF\xBB\xBF" + as(s, 'b') + "\xFF" << int(TextFormat::Windows1252);
    // Valid up to the last byte, so the decoder can only tell at the end of the file that the
    // character is incomplete.
    QTest::newRow("cut short at the very end") << as(s) + "\xE2\x82" << int(TextFormat::Windows1252);
    QTest::newRow("a following byte alone at a slice's end") << as(s - 1) + "\x80" "a" << int(TextFormat::Windows1252);
    QTest::newRow("CR ending a slice, LF beginning the next") << as(s - 1) + "\r\nb\n" << int(TextFormat::Utf8);
    QTest::newRow("exactly one slice") << as(s) << int(TextFormat::Utf8);
    QTest::newRow("every kind of break, side by side")
        << "\n\r\r\n\n\r" + as(s) + "\r\r\n\n\r\n\rz\n\n\r" << int(TextFormat::Utf8);
    // (the breaks are made CR LF from the end, 64 K characters at a time)
    QTest::newRow("CR LF 64 K characters before the end") << as(s) + "\r\n" + as(65534, 'b') + "\n" << int(TextFormat::Utf8);
    QTest::newRow("LF only, in many slices") << QByteArray("<LI>\xC3\xA9\n").repeated(s / 2) << int(TextFormat::Utf8);
    QTest::newRow("CR only, in Windows-1252") << QByteArray("<LI>\xE9\r").repeated(s / 2) << int(TextFormat::Windows1252);
    // An encoding of -1 stands for a file that must be refused as binary.
    QTest::newRow("a NUL byte in the second slice") << as(s + 10) + QByteArray(1, '\0') << -1;
}

void TestDocumentFile::readInSlicesAsDecodedWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    const QString path = testsupport::WriteFile(QStringLiteral("slices/in.html"), bytes);
    QString read;
    TextFormat format;
    const ReadStatus status = ReadDocument(path, read, format);
    if (encoding < 0) {
        QCOMPARE(int(status), int(ReadStatus::Binary));
        return;
    }
    QCOMPARE(int(status), int(ReadStatus::Read));
    TextFormat whole;
    const QString expected = DecodeDocument(bytes, whole);
    QCOMPARE(int(format.encoding), encoding);
    QCOMPARE(int(whole.encoding), encoding);
    QCOMPARE(int(format.lineEnd), int(whole.lineEnd));
    // Either both formats carry the line-by-line record or neither does.
    QCOMPARE(bool(format.lines), bool(whole.lines));
    QVERIFY(read == expected);
    // The format found by the sliced reading must be good enough to give the file's bytes back.
    QVERIFY(EncodeDocument(read, format) == bytes);
}

namespace {

// Reads the document named by the first argument and prints what came of
// it: the status, and the length of the text read.
int ReadInChild(const QStringList &Args)
{
    QString text;
    TextFormat format;
    QString error;
    const ReadStatus status = ReadDocument(Args.value(0), text, format, &error);
    std::printf("%d %lld %s\n", int(status), qlonglong(text.size()), qPrintable(error));
    return 0;
}
// Runs during static initialisation, before main, so the routine is known by its name when the
// child process looks for it. The variable exists for that effect and is not read.
[[maybe_unused]] const bool readInChildRegistered = testsupport::RegisterChildRoutine("readDocument", ReadInChild);

} // namespace

void TestDocumentFile::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");
    QTest::newRow("a named pipe") << "fifo" << int(ReadStatus::NotAFile);
    QTest::newRow("a link to /dev/zero") << "zero" << int(ReadStatus::NotAFile);
    QTest::newRow("a folder") << "folder" << int(ReadStatus::Unreadable);
    QTest::newRow("larger than a document can be") << "huge" << int(ReadStatus::TooLarge);
    QTest::newRow("a link to a page") << "link" << int(ReadStatus::Read);
}

void TestDocumentFile::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    const QString dir = testsupport::NewFolder(QStringLiteral("special"));
    const QString path = dir + QStringLiteral("/page.html");
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("fifo")) {
        // Nothing ever writes to this pipe, and an ordinary open for reading would wait for a
        // writer without end.
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("huge")) {
        // Sparse: it takes no room on the disk.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The cast comes first because 3 << 30 is 3221225472, too large for an int.
        if (!f.resize(qint64(3) << 30))
            QSKIP("the scratch folder's file system has no room for a sparse file of 3 GB");
    } else {
        testsupport::WriteFile(QDir(testsupport::ScratchFolder()).relativeFilePath(dir + QStringLiteral("/real.htm")),
                               "<P>\r\n");
        QVERIFY(QFile::link(dir + QStringLiteral("/real.htm"), path));
    }
    // In a process of its own: were the reader to wait on the pipe or read
    // the device without end, that process would be stopped, not the tests.
    const testsupport::ChildResult r = testsupport::RunChildRoutine("readDocument", {path});
    // Whether the reader came back at all is checked before its output, which means nothing if it
    // was stopped.
    QVERIFY2(r.finished, "the reader did not come back");
    QVERIFY(!r.crashed);
    // Trimming removes the line end and, when the error is empty, the space before it. A
    // successful read so leaves two fields and a refusal at least three.
    const QStringList answer = r.output.trimmed().split(u' ');
    QCOMPARE(answer.value(0).toInt(), status);
    // The page "<P>" with CR LF has 5 characters. In the child the text starts empty, and a
    // refusal has to leave it at 0.
    QCOMPARE(answer.value(1).toInt(), status == int(ReadStatus::Read) ? 5 : 0);
    if (status != int(ReadStatus::Read))
        QVERIFY2(answer.size() > 2, "a reason is given");
}

TAVRION_TEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
