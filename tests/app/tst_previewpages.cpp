// The preview's temporary pages and sizes: where a document's copy goes, that
// it reads as the document does, how wide the engine is for each size
// choice, and how a dragged panel height is held within its bounds.

#include "TestSupport.h"

#include "app/PreviewPages.h"
#include "platform/DocumentFile.h"

using namespace platform;

// Checks the app's preview helpers against tables of expected values, plus a few fixed cases for
// the engine's rectangle. Qt Test runs a slot once for each row that its partner with the _data
// suffix adds, and QFETCH picks the row's values by column name, so names and types must agree on
// both sides. No state is kept in the class, so the tests do not depend on their order. Only the
// encoding test writes to disk; the others compare returned values.
class TestPreviewPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void folder_data();
    void folder();
    void pageKeepsTheDocumentsEncoding_data();
    void pageKeepsTheDocumentsEncoding();
    void engineWidth_data();
    void engineWidth();
    void engineIsCentred();
    void clamp_data();
    void clamp();
};

void TestPreviewPages::folder_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("page");
    QTest::newRow("saved") << "/home/ann/site/index.html" << "/home/ann/site/" << "/home/ann/site/index.html";
    // Only "/" separates folders: a backslash is part of a name.
    QTest::newRow("a backslash in the name") << "/home/ann/back\\slash.htm" << "/home/ann/"
                                             << "/home/ann/back\\slash.htm";
    // With no "/" in the caption there is no folder to take, so the fallback folder is used and
    // the whole caption, drive letter and backslashes included, is appended as the file name.
    QTest::newRow("only backslashes") << "C:\\web\\index.htm" << "/opt/tavrion/"
                                      << "/opt/tavrion/C:\\web\\index.htm";
    QTest::newRow("untitled") << "NoName.html" << "/opt/tavrion/" << "/opt/tavrion/NoName.html";
    // The folder keeps its trailing slash, so a file in the root gives "/" and not an empty
    // string.
    QTest::newRow("root") << "/a.htm" << "/" << "/a.htm";
}

void TestPreviewPages::folder()
{
    QFETCH(QString, caption);
    QFETCH(QString, folder);
    QFETCH(QString, page);
    QCOMPARE(app::PreviewFolder(caption, QStringLiteral("/opt/tavrion/")), folder);
    // The built-in viewer's page stands for the document itself, in that folder.
    QCOMPARE(app::PreviewPageName(caption, QStringLiteral("/opt/tavrion/")), page);
}

void TestPreviewPages::pageKeepsTheDocumentsEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("lineEnd");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("windows-1252, LF") << QStringLiteral("<P>caf\u00e9</P>\r\n") << int(TextFormat::Windows1252)
                                      << int(TextFormat::Lf) << QByteArray("<P>caf\xe9</P>\n");
    QTest::newRow("utf-8, CR LF") << QStringLiteral("<P>caf\u00e9</P>\r\n") << int(TextFormat::Utf8)
                                  << int(TextFormat::CrLf) << QByteArray("<P>caf\xc3\xa9</P>\r\n");
    // A character the code page lacks: the copy is UTF-8 rather than "?".
    QTest::newRow("windows-1252 cannot hold it") << QStringLiteral("<P>\u0416</P>") << int(TextFormat::Windows1252)
                                                 << int(TextFormat::CrLf) << QByteArray("<P>\xd0\x96</P>");
}

void TestPreviewPages::pageKeepsTheDocumentsEncoding()
{
    QFETCH(QString, text);
    QFETCH(int, encoding);
    QFETCH(int, lineEnd);
    QFETCH(QByteArray, bytes);
    TextFormat format;
    // The table carries the enum values as int, which Qt's meta-type system already knows, so they
    // are cast back here.
    format.encoding = TextFormat::Encoding(encoding);
    format.lineEnd = TextFormat::LineEnd(lineEnd);
    const QString path = testsupport::NewFolder(QStringLiteral("page")) + QStringLiteral("/wexp0001.htm");
    // QVERIFY leaves the test on failure, so the bytes are read back only after a successful
    // write.
    QVERIFY(app::WritePreviewPage(path, text, format).ok());
    QCOMPARE(testsupport::ReadFile(path), bytes);
}

void TestPreviewPages::engineWidth_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("width");
    QTest::newRow("640 in 1000") << 0 << 1000 << 640;
    QTest::newRow("800 in 1000") << 1 << 1000 << 800;
    QTest::newRow("1024 in 1200") << 2 << 1200 << 1024;
    // The result is the smaller of the chosen width and the panel: 1024 against 900 gives 900.
    QTest::newRow("1024 in 900 is cut") << 2 << 900 << 900;
    QTest::newRow("640 in 500 is cut") << 0 << 500 << 500;
    QTest::newRow("maximum in 500") << 3 << 500 << 500;
    QTest::newRow("maximum in 1300") << 3 << 1300 << 1300;
    QTest::newRow("unknown choice is maximum") << 7 << 700 << 700;
    QTest::newRow("panel of no width") << 0 << 0 << 0;
}

void TestPreviewPages::engineWidth()
{
    QFETCH(int, resolution);
    QFETCH(int, panel);
    QFETCH(int, width);
    QCOMPARE(app::PreviewEngineWidth(resolution, panel), width);
}

void TestPreviewPages::engineIsCentred()
{
    // The left edge is half the spare width: (1000 - 640) / 2 = 180. The height is the panel's
    // own.
    QCOMPARE(app::PreviewEngineRect(0, QSize(1000, 150)), QRect(180, 0, 640, 150));
    // One spare pixel halves to 0 in whole numbers, so it stays on the right.
    QCOMPARE(app::PreviewEngineRect(1, QSize(801, 90)), QRect(0, 0, 800, 90));
    QCOMPARE(app::PreviewEngineRect(3, QSize(600, 120)), QRect(0, 0, 600, 120));
}

void TestPreviewPages::clamp_data()
{
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("taken");
    // Upper bound 400, lower bound 37.
    QTest::newRow("within") << 200 << 200 << true;
    // Taken is false whenever the height had to be changed, as with 650 held to 400. Both bounds
    // are inclusive: exactly 400 or 37 still counts as taken.
    QTest::newRow("above the upper bound") << 650 << 400 << false;
    QTest::newRow("at the upper bound") << 400 << 400 << true;
    QTest::newRow("at the lower bound") << 37 << 37 << true;
    QTest::newRow("below the lower bound") << 10 << 37 << false;
    QTest::newRow("negative") << -50 << 37 << false;
}

void TestPreviewPages::clamp()
{
    QFETCH(int, wanted);
    QFETCH(int, height);
    QFETCH(bool, taken);
    // The upper bound is passed before the lower one; the expected heights in the table rest on
    // these two numbers.
    const app::TPreviewHeight h = app::ClampPreviewHeight(wanted, 400, 37);
    QCOMPARE(h.Height, height);
    QCOMPARE(h.Taken, taken);
}

// The moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file.
TAVRION_TEST_MAIN(TestPreviewPages)
#include "tst_previewpages.moc"
