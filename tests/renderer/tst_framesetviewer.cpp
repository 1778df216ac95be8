#include "TestSupport.h"

#include "platform/StringTable.h"
#include "renderer/FramesetViewer.h"

using namespace renderer;
using namespace testsupport;

class TestFramesetViewer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void missingFileIsNamed();
    void loadStartsAtTopOrAnchor();
    void processingRefusesLoads();
};

namespace {

QString LongPage(const QString &Name, const QString &Title)
{
    QByteArray text = "<HTML><HEAD><TITLE>" + Title.toUtf8() + "</TITLE></HEAD><BODY>\n";
    for (int i = 0; i < 150; ++i)
        text += "<P>line " + QByteArray::number(i) + "</P>\n";
    text += "<A NAME=\"end\">end</A></BODY></HTML>";
    return WriteFile(QStringLiteral("frames/") + Name, text);
}

} // namespace

void TestFramesetViewer::missingFileIsNamed()
{
    TFramesetViewer v;
    const QString missing = WriteFile(QStringLiteral("frames/there.htm"), "<P>x</P>") + QStringLiteral("-not");
    try {
        v.LoadFromFile(missing + QStringLiteral("#anchor"));
        QFAIL("no error");
    } catch (const EInOutError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Can't locate file: ") + missing);
    }
    QVERIFY(!v.ActiveViewer());
}

void TestFramesetViewer::loadStartsAtTopOrAnchor()
{
    TFramesetViewer v;
    v.resize(300, 200);
    v.show();
    const QString page = LongPage(QStringLiteral("long.htm"), QStringLiteral("long"));
    v.LoadFromFile(page);
    TPageViewer *active = v.ActiveViewer();
    QVERIFY(active);
    QCOMPARE(active->PageTitle, QStringLiteral("long"));
    active->ScrollTo(active->DocHeight / 2);
    QVERIFY(active->Position() != 0);
    // The same page again starts at the top.
    v.LoadFromFile(page);
    QCOMPARE(v.ActiveViewer()->VScrollPosition(), 0);
    // An anchor is where it starts.
    v.LoadFromFile(page + QStringLiteral("#end"));
    QVERIFY(v.ActiveViewer()->VScrollPosition() > 0);
}

void TestFramesetViewer::processingRefusesLoads()
{
    TFramesetViewer v;
    const QString one = LongPage(QStringLiteral("one.htm"), QStringLiteral("one"));
    const QString two = LongPage(QStringLiteral("two.htm"), QStringLiteral("two"));
    v.LoadFromFile(one);
    v.PageViewer()->OnProcessing(v.PageViewer(), true);
    QVERIFY(v.Processing());
    v.LoadFromFile(two);
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("one"));
    v.PageViewer()->OnProcessing(v.PageViewer(), false);
    QVERIFY(!v.Processing());
    v.PageViewer()->OnProcessing(v.PageViewer(), true);
    v.ClearProcessingList();
    v.LoadFromFile(two);
    QCOMPARE(v.ActiveViewer()->PageTitle, QStringLiteral("two"));
}

TAVRION_TEST_MAIN(TestFramesetViewer)
#include "tst_framesetviewer.moc"
