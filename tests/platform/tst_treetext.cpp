// The tree-text reader of the reference files: levels, jumps, blank lines,
// line ends, and the reading of a file's bytes.

#include "TestSupport.h"

#include "platform/TreeText.h"

using namespace platform;
using namespace testsupport;

namespace {

// Nodes written as "text/parent/level" joined by "|".
QString Shape(const QList<TTreeTextNode> &Nodes)
{
    QStringList parts;
    // The text is put in first, so the text of a row must not hold a % followed by a digit, or the
    // later arg calls would fill it in.
    for (const TTreeTextNode &n : Nodes)
        parts << QStringLiteral("%1/%2/%3").arg(n.Text).arg(n.Parent).arg(n.Level);
    return parts.join(u'|');
}

} // namespace

class TestTreeText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows show one rule: a line's level is its count of blanks or tabs, but at most one more
    // than the level of the line before, and the first line has level 0. A parent of -1 marks a
    // node at the top.
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shape");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("flat") << "a\r\nb\r\n" << "a/-1/0|b/-1/0";
        QTest::newRow("nested by blanks") << "a\r\n b\r\n  c\r\n d\r\ne" << "a/-1/0|b/0/1|c/1/2|d/0/1|e/-1/0";
        QTest::newRow("tabs") << "a\n\tb\n\t\tc" << "a/-1/0|b/0/1|c/1/2";
        // b has four blanks but follows level 0, so it gets 1; c has two and follows level 1, so
        // it gets 2 and hangs below b although it is indented less.
        QTest::newRow("a jump hangs one below") << "a\n    b\n  c\n d" << "a/-1/0|b/0/1|c/1/2|d/0/1";
        QTest::newRow("first line indented") << "   a\nb" << "a/-1/0|b/-1/0";
        // A blank line does not count as the line before, so b still hangs below a.
        QTest::newRow("blank lines skipped") << "a\n\n   \n b\n\t\n" << "a/-1/0|b/0/1";
        QTest::newRow("CR only, no last end") << "a\r b\rc" << "a/-1/0|b/0/1|c/-1/0";
        QTest::newRow("text keeps inner blanks") << "a b \n  c d" << "a b /-1/0|c d/0/1";
    }

    void read()
    {
        QFETCH(QString, text);
        QFETCH(QString, shape);
        QCOMPARE(Shape(ReadTreeText(text)), shape);
    }

    void deepJumpsStayShallow()
    {
        // Each line one level deeper than the line before, however far it jumps.
        QString text;
        // Line i has 3 * i blanks, so the last has 5997 and still gets level 1999, with the node
        // before it as its parent.
        for (int i = 0; i < 2000; ++i)
            text += QString(i * 3, u' ') + QStringLiteral("n\n");
        const QList<TTreeTextNode> nodes = ReadTreeText(text);
        QCOMPARE(nodes.size(), 2000);
        QCOMPARE(nodes.last().Level, 1999);
        QCOMPARE(nodes.last().Parent, 1998);
    }

    void readFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9");
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80") << QStringLiteral("caf\u00e9 \u20ac");
    }

    void readFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = WriteFile(QStringLiteral("tree.ref"), bytes);
        QString read;
        QVERIFY(ReadReferenceFile(path, read));
        QCOMPARE(read, text);
        // Both rows are longer than the limit of 2, so the file is refused.
        QVERIFY(!ReadReferenceFile(path, read, 2));
        // A refusal also clears the text left from the successful read before.
        QVERIFY(read.isEmpty());
        QVERIFY(!ReadReferenceFile(ScratchFolder() + QStringLiteral("/missing.ref"), read));
        QVERIFY(!ReadReferenceFile(ScratchFolder(), read));
    }
};

TAVRION_TEST_MAIN(TestTreeText)
#include "tst_treetext.moc"
