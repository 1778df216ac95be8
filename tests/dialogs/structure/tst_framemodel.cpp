// The frameset designer's rules on its design, without a window: the sizes
// a split gives, the leaves' captions, when the split buttons are on,
// deleting a frame collapsing its whole split into the parent with the
// parent's old record, and splitter drags shortened pixel by pixel so that
// no leaf ends under its minimum.

#include "TestSupport.h"

#include "dialogs/structure/FrameModel.h"

using namespace frames;

class TestFrameModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshDesign();
    void splitSizes_data();
    void splitSizes();
    void captionsFollowTheSizes();
    void splitButtonThreshold();
    void deleteCollapsesTheEnclosingSplit();
    void deleteFrameSetLeavesTheRoot();
    void dragShortened_data();
    void dragShortened();
    void resizingTheAreaKeepsFirstChildren();
};

void TestFrameModel::freshDesign()
{
    TFrameDesign d;
    d.SetRootSize(400, 300);
    QVERIFY(d.IsLeaf(TFrameDesign::RootPanel));
    QCOMPARE(d.CurrentPanel, TFrameDesign::RootPanel);
    QCOMPARE(d.Caption(TFrameDesign::RootPanel), QStringLiteral("*"));
    QVERIFY(d.CanSplitCurrent(sdColumns));
    QVERIFY(d.CanSplitCurrent(sdRows));
    QCOMPARE(int(d.FrameList.size()), 1);
    QVERIFY(d.GetFrameRecord(TFrameDesign::RootPanel) == DefaultFrameProperties);
    // The defaults, field by field.
    const TFrameProperties &r = DefaultFrameProperties;
    QCOMPARE(r.FrameBorder, quint8(1));
    QVERIFY(!r.BorderColor.isValid());
    QCOMPARE(r.MarginWidth, 10);
    QCOMPARE(r.MarginHeight, 16);
    QCOMPARE(r.FrameSpacing, 2);
    QCOMPARE(r.Border, 8);
    QCOMPARE(r.WidthPercent, true);
    QCOMPARE(r.HeightPercent, true);
    QCOMPARE(r.Align, qint8(-1));
}

void TestFrameModel::splitSizes_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("400 wide into columns") << int(sdColumns) << 400 << 198 << 199;
    QTest::newRow("400 high into rows") << int(sdRows) << 400 << 198 << 199;
    QTest::newRow("odd extent") << int(sdColumns) << 401 << 199 << 199;
    QTest::newRow("4 pixels") << int(sdRows) << 4 << 0 << 1;
    QTest::newRow("below the splitter") << int(sdColumns) << 2 << 0 << 0;
}

void TestFrameModel::splitSizes()
{
    QFETCH(int, direction);
    QFETCH(int, extent);
    QFETCH(int, first);
    QFETCH(int, second);
    TFrameDesign d;
    d.SetRootSize(extent, extent);
    const int c1 = d.SplitFrame(TFrameDesign::RootPanel, TSplitDirection(direction));
    QVERIFY(c1 > 0);
    const TAxis axis = direction == sdRows ? axHeight : axWidth;
    const TFrameNode &root = d.Node(TFrameDesign::RootPanel);
    QCOMPARE(root.First, c1);
    QCOMPARE(d.Extent(root.First, axis), first);
    QCOMPARE(d.Extent(root.Second, axis), second);
    // Across the other axis both fill the root.
    const TAxis other = axis == axWidth ? axHeight : axWidth;
    QCOMPARE(d.Extent(root.First, other), extent);
    QCOMPARE(d.Extent(root.Second, other), extent);
    // The splitter lies between them.
    const QRect bar = d.SplitterBounds(TFrameDesign::RootPanel);
    QCOMPARE(axis == axWidth ? bar.x() : bar.y(), first);
    QCOMPARE(axis == axWidth ? bar.width() : bar.height(), 3);
    QCOMPARE(d.CurrentPanel, c1);
    QCOMPARE(d.Align(c1), direction == sdRows ? alTop : alLeft);
    QCOMPARE(d.Align(root.Second), alClient);
    QCOMPARE(d.RowSplits, direction == sdRows ? 1 : 0);
    QCOMPARE(d.ColumnSplits, direction == sdColumns ? 1 : 0);
    // Each child has a default record of its own; the root keeps its own.
    QCOMPARE(int(d.FrameList.size()), 3);
    QVERIFY(d.Node(c1).Tag != d.Node(root.Second).Tag);
    QCOMPARE(d.Node(TFrameDesign::RootPanel).Tag, 0);
    // Only leaves split.
    QCOMPARE(d.SplitFrame(TFrameDesign::RootPanel, sdRows), -1);
}

void TestFrameModel::captionsFollowTheSizes()
{
    TFrameDesign d;
    d.SetRootSize(400, 300);
    const int left = d.SplitFrame(TFrameDesign::RootPanel, sdColumns);
    const int right = d.Node(TFrameDesign::RootPanel).Second;
    QCOMPARE(d.Caption(left), QStringLiteral("50% H"));
    QCOMPARE(d.Caption(right), QStringLiteral("*"));
    const int top = d.SplitFrame(right, sdRows);
    QCOMPARE(d.Caption(top), QStringLiteral("50% V")); // 148 of 297
    QCOMPARE(d.Caption(d.Node(right).Second), QStringLiteral("*"));
    d.DragSplitter(TFrameDesign::RootPanel, -98);
    QCOMPARE(d.Width(left), 100);
    QCOMPARE(d.Caption(left), QStringLiteral("25% H")); // 100 of 397
    // A parent of the splitter's own width gives 0.
    TFrameDesign tiny;
    tiny.SetRootSize(3, 3);
    QCOMPARE(tiny.Caption(tiny.SplitFrame(TFrameDesign::RootPanel, sdRows)), QStringLiteral("0% V"));
}

void TestFrameModel::splitButtonThreshold()
{
    TFrameDesign d;
    d.SetRootSize(600, 400);
    const int c1 = d.SplitFrame(TFrameDesign::RootPanel, sdColumns);
    QCOMPARE(d.DragSplitter(TFrameDesign::RootPanel, -248), -248);
    QCOMPARE(d.Width(c1), 50);
    // 2 x 24 + 3 = 51 pixels at least.
    QVERIFY(!d.CanSplitCurrent(sdColumns));
    QVERIFY(d.CanSplitCurrent(sdRows));
    QCOMPARE(d.DragSplitter(TFrameDesign::RootPanel, 1), 1);
    QVERIFY(d.CanSplitCurrent(sdColumns));
    // The pop-up splits what the button would not.
    d.DragSplitter(TFrameDesign::RootPanel, -1);
    QVERIFY(!d.CanSplitCurrent(sdColumns));
    QVERIFY(d.SplitFrame(c1, sdColumns) > 0);
    QCOMPARE(d.ColumnSplits, 2);
}

void TestFrameModel::deleteCollapsesTheEnclosingSplit()
{
    TFrameDesign d;
    d.SetRootSize(800, 600);
    const int left = d.SplitFrame(TFrameDesign::RootPanel, sdColumns);
    const int right = d.Node(TFrameDesign::RootPanel).Second;
    TFrameProperties own = d.GetFrameRecord(right);
    own.Name = QStringLiteral("right");
    own.Src = QStringLiteral("right.htm");
    d.PutFrameRecord(right, own);
    const int top = d.SplitFrame(right, sdRows);
    const int bottom = d.Node(right).Second;
    const int deep = d.SplitFrame(bottom, sdColumns);
    const int deepTag = d.Node(deep).Tag;
    const int bottomTag = d.Node(bottom).Tag;
    QCOMPARE(d.RowSplits, 1);
    QCOMPARE(d.ColumnSplits, 2);

    // Deleting a deep leaf takes its whole split away, up to the panel that
    // was split into rows: the right column is a leaf again.
    d.DeleteFrame(deep);
    QCOMPARE(d.CurrentPanel, bottom);
    QVERIFY(d.IsLeaf(bottom));
    QCOMPARE(d.ColumnSplits, 1);
    QVERIFY(!d.FrameList[std::size_t(deepTag)]);
    d.DeleteFrame(top);
    QCOMPARE(d.CurrentPanel, right);
    QVERIFY(d.IsLeaf(right));
    QVERIFY(!d.IsAlive(top) && !d.IsAlive(bottom));
    QCOMPARE(d.RowSplits, 0);
    QCOMPARE(d.ColumnSplits, 1);
    QCOMPARE(d.GetFrameRecord(right).Name, QStringLiteral("right"));
    // The records of removed leaves are gone, their places kept.
    QVERIFY(!d.FrameList[std::size_t(bottomTag)]);
    QCOMPARE(d.Leaves(), (std::vector<int>{left, right}));
    // Splitting again gives new records at new indexes.
    const std::size_t before = d.FrameList.size();
    d.SplitFrame(right, sdRows);
    QCOMPARE(d.FrameList.size(), before + 2);
}

void TestFrameModel::deleteFrameSetLeavesTheRoot()
{
    TFrameDesign d;
    d.SetRootSize(800, 600);
    const int c1 = d.SplitFrame(TFrameDesign::RootPanel, sdRows);
    d.SplitFrame(c1, sdColumns);
    d.SplitFrame(d.CurrentPanel, sdRows);
    const int tag = d.Node(c1).Tag;
    d.DeleteFrame(TFrameDesign::RootPanel);
    QVERIFY(d.IsLeaf(TFrameDesign::RootPanel));
    QCOMPARE(d.CurrentPanel, TFrameDesign::RootPanel);
    QCOMPARE(d.RowSplits, 0);
    QCOMPARE(d.ColumnSplits, 0);
    QCOMPARE(d.Leaves(), std::vector<int>{TFrameDesign::RootPanel});
    // The record of a removed inner panel stays until the design goes.
    QVERIFY(d.FrameList[std::size_t(tag)]);
}

void TestFrameModel::dragShortened_data()
{
    // A 400 x 300 area split into columns (198 + 3 + 199); the smallest
    // width is 4% of 400 less 3 per column split: 16.
    QTest::addColumn<bool>("nested");   // the right column split into columns too
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("atLimit");
    QTest::newRow("free move") << false << -50 << -50 << 148 << false;
    QTest::newRow("to the left limit") << false << -182 << -182 << 16 << true;
    QTest::newRow("past the left limit") << false << -190 << -182 << 16 << true;
    QTest::newRow("far past the right limit") << false << 1000 << 183 << 381 << true;
    QTest::newRow("no move") << false << 0 << 0 << 198 << false;
    // The right column's own left part keeps its 98 pixels; its right part
    // takes the change down to 16 (4% of 394).
    QTest::newRow("nested, past the right limit") << true << 400 << 82 << 280 << true;
    QTest::newRow("nested, past the left limit") << true << -400 << -182 << 16 << true;
}

void TestFrameModel::dragShortened()
{
    QFETCH(bool, nested);
    QFETCH(int, delta);
    QFETCH(int, moved);
    QFETCH(int, left);
    QFETCH(bool, atLimit);
    TFrameDesign d;
    d.SetRootSize(400, 300);
    const int c1 = d.SplitFrame(TFrameDesign::RootPanel, sdColumns);
    const int c2 = d.Node(TFrameDesign::RootPanel).Second;
    if (nested)
        d.SplitFrame(c2, sdColumns);
    QCOMPARE(d.DragSplitter(TFrameDesign::RootPanel, delta), moved);
    QCOMPARE(d.Width(c1), left);
    QCOMPARE(d.Width(c2), 400 - 3 - left);
    for (int leaf : d.Leaves())
        QVERIFY(d.Width(leaf) >= 16);
    // At a limit, a further pixel the same way does nothing.
    if (atLimit) {
        QCOMPARE(d.DragSplitter(TFrameDesign::RootPanel, delta < 0 ? -1 : 1), 0);
        QCOMPARE(d.Width(c1), left);
    }
}

void TestFrameModel::resizingTheAreaKeepsFirstChildren()
{
    TFrameDesign d;
    d.SetRootSize(400, 300);
    const int top = d.SplitFrame(TFrameDesign::RootPanel, sdRows);
    const int bottom = d.Node(TFrameDesign::RootPanel).Second;
    d.SetRootSize(500, 400);
    QCOMPARE(d.Height(top), 148);
    QCOMPARE(d.Height(bottom), 400 - 3 - 148);
    QCOMPARE(d.Width(top), 500);
    QCOMPARE(d.Width(bottom), 500);
    d.SetRootSize(500, 100);
    QCOMPARE(d.Height(bottom), 0);
}

TAVRION_TEST_MAIN(TestFrameModel)
#include "tst_framemodel.moc"
