// The frameset writer: the exact lines of the designs a user makes, the
// floating frame, random designs read back whole by a small reader of the
// written format, and where the frameset goes in pages of any shape, every
// character of the old text kept in order.

#include "TestSupport.h"

#include "dialogs/structure/FrameWriter.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <functional>

using namespace frames;

using Build = std::function<void(TFrameDesign &)>;
// A QTest table can hold a std::function column only if its type is known to the meta-type system;
// the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Build)

namespace {

// Names and sources for every leaf: the leaves in order get a, b, c...
void NameLeaves(TFrameDesign &D)
{
    // Names go out in the order Leaves() gives, so call this after the last split: a split hands
    // its two children default records, without these names.
    char name = 'a';
    for (int leaf : D.Leaves()) {
        TFrameProperties r = D.GetFrameRecord(leaf);
        r.Name = QString(QLatin1Char(name));
        r.Src = QString(QLatin1Char(name)) + QStringLiteral(".htm");
        D.PutFrameRecord(leaf, r);
        ++name;
    }
}

// Changes a copy of the panel's record and stores it back; without PutFrameRecord the design would
// keep the old values.
template <typename F>
void Edit(TFrameDesign &D, int Panel, F Change)
{
    TFrameProperties r = D.GetFrameRecord(Panel);
    Change(r);
    D.PutFrameRecord(Panel, r);
}

// The tests pass 0 for the root panel, so Second(D, 0) is the right column or the bottom row.
int Second(const TFrameDesign &D, int Panel) { return D.Node(Panel).Second; }

// ----- A reader of the written format --------------------------------------------------------

struct ReadNode
{
    QString tag;                 // FRAMESET or FRAME
    int indent = 0;
    QMap<QString, QString> attributes; // name -> value (quotes removed); flags map to ""
    // Held by value; ReadFrameSet keeps pointers into these lists while it reads.
    QList<ReadNode> children;
};

// Reads the lines of a frameset back into its tree; fails the test on any
// line it does not expect.
bool ReadFrameSet(const QStringList &Lines, ReadNode &Root, bool NoFrames)
{
    // A line must be one whole tag with nothing after it. Attribute text may not contain ">", so
    // such a value would make the reader refuse the line.
    static const QRegularExpression line(QStringLiteral("^( *)<(/?)(FRAMESET|FRAME|NOFRAMES)((?: [^>]*)?)>$"));
    // Takes quoted values, bare values and flags: SRC="a.htm", MARGINWIDTH=0 and NORESIZE. A
    // quoted value is consumed whole, so the x=1 inside an event handler is not taken for an
    // attribute.
    static const QRegularExpression attribute(QStringLiteral(" ([A-Za-z]+)(?:=(\"[^\"]*\"|[^ \"]*))?"));
    // The framesets not yet closed, outermost first. A children list grows only while its owner is
    // the last entry here, and then no pointer into that list is on the stack, so growing it
    // cannot leave one dangling.
    QList<ReadNode *> open;
    bool done = false;
    for (int i = 0; i < Lines.size(); ++i) {
        const QRegularExpressionMatch m = line.match(Lines.at(i));
        // Once the outermost frameset has ended, or NOFRAMES has been read, a further line is an
        // error.
        if (!m.hasMatch() || done)
            return false;
        const int indent = int(m.captured(1).size());
        const bool closing = !m.captured(2).isEmpty();
        const QString tag = m.captured(3);
        // With NoFrames the text stops at the NOFRAMES line, because the old body is to follow it.
        // So it must be the last line, unindented, with only the outermost frameset still open.
        if (tag == QLatin1String("NOFRAMES")) {
            if (!NoFrames || open.size() != 1 || indent != 0 || i != Lines.size() - 1)
                return false;
            done = true;
            continue;
        }
        // A closing tag must stand at the indent of the innermost open frameset, which must have
        // exactly two children, as a split makes two.
        if (closing) {
            if (tag != QLatin1String("FRAMESET") || open.isEmpty() || open.last()->indent != indent
                || open.last()->children.size() != 2)
                return false;
            open.removeLast();
            if (open.isEmpty())
                done = true;
            continue;
        }
        ReadNode n;
        n.tag = tag;
        n.indent = indent;
        auto it = attribute.globalMatch(m.captured(4));
        while (it.hasNext()) {
            const QRegularExpressionMatch a = it.next();
            QString v = a.captured(2);
            if (v.startsWith(u'"'))
                v = v.mid(1, v.size() - 2);
            // QMap::insert would silently replace the first value, so an attribute written twice
            // has to be caught here.
            if (n.attributes.contains(a.captured(1)))
                return false;
            n.attributes.insert(a.captured(1), v);
        }
        ReadNode *placed = nullptr;
        // With nothing open this can only be the first line: an unindented FRAMESET, which becomes
        // the root of the tree.
        if (open.isEmpty()) {
            if (i != 0 || tag != QLatin1String("FRAMESET") || indent != 0)
                return false;
            Root = n;
            placed = &Root;
        } else {
            // A child is indented two spaces more than its frameset, and a third child is refused.
            if (indent != open.last()->indent + 2 || open.last()->children.size() >= 2)
                return false;
            open.last()->children.append(n);
            // Must point at the copy in the list, taken after the append; n is gone at the end of
            // this round.
            placed = &open.last()->children.last();
        }
        // A FRAME has no closing tag, so it never goes on the stack.
        if (tag == QLatin1String("FRAMESET"))
            open.append(placed);
    }
    // With NoFrames the outermost frameset is still open at the end; without it the stack must be
    // empty.
    return done && (NoFrames ? open.size() == 1 : open.isEmpty());
}

// What the record of a frame or frameset must give, attribute by attribute.
QMap<QString, QString> ExpectedAttributes(const TFrameProperties &R, bool FrameSet)
{
    // Only values that differ from the defaults are expected. The defaults are written out as
    // numbers here, not read from the model. A map has no order of writing; the order of the
    // attributes is checked by exactText.
    QMap<QString, QString> a;
    if (FrameSet) {
        if (R.FrameSpacing != 2)
            a.insert(QStringLiteral("FRAMESPACING"), QString::number(R.FrameSpacing));
        if (R.Border != 8)
            a.insert(QStringLiteral("BORDER"), QString::number(R.Border));
    } else {
        a.insert(QStringLiteral("NAME"), R.Name);
        a.insert(QStringLiteral("SRC"), R.Src);
        // 0 writes nothing, 1 gives Yes and 2 gives No.
        if (R.Scrolling != 0)
            a.insert(QStringLiteral("SCROLLING"), R.Scrolling == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
        if (R.MarginWidth != 10)
            a.insert(QStringLiteral("MARGINWIDTH"), QString::number(R.MarginWidth));
        if (R.MarginHeight != 16)
            a.insert(QStringLiteral("MARGINHEIGHT"), QString::number(R.MarginHeight));
        // The empty value matches what the reader stores for a flag without "=".
        if (R.NoResize)
            a.insert(QStringLiteral("NORESIZE"), QString());
    }
    if (R.FrameBorder != 1)
        a.insert(QStringLiteral("FRAMEBORDER"), QStringLiteral("No"));
    // QColor::name() gives lower-case digits, the writer upper-case ones: "#12ab0c" becomes
    // "#12AB0C".
    if (R.BorderColor.isValid())
        a.insert(QStringLiteral("BORDERCOLOR"), QStringLiteral("#") + R.BorderColor.name().mid(1).toUpper());
    return a;
}

// Compares the tree read back with the design below Panel.
void Compare(const TFrameDesign &D, int Panel, const ReadNode &N, const QMap<QString, QString> &Events)
{
    // Walks design and tree together. A failing QCOMPARE returns from this call only, so the
    // callers carry on, and randomDesignsReadBack asks afterwards whether anything failed.
    if (D.IsLeaf(Panel)) {
        QCOMPARE(N.tag, QStringLiteral("FRAME"));
        QCOMPARE(N.attributes, ExpectedAttributes(D.GetFrameRecord(Panel), false));
        return;
    }
    QCOMPARE(N.tag, QStringLiteral("FRAMESET"));
    const TFrameNode &node = D.Node(Panel);
    const TFrameProperties r1 = D.GetFrameRecord(node.First);
    const TFrameProperties r2 = D.GetFrameRecord(node.Second);
    const bool rows = node.Split == sdRows;
    // Fixed sizes come from the two children, and only along the split: heights for rows, widths
    // for columns. A FixedWidth on a child of a row split has no effect.
    const int fixed1 = rows ? r1.FixedHeight : r1.FixedWidth;
    const int fixed2 = rows ? r2.FixedHeight : r2.FixedWidth;
    // The first child's fixed size wins over the second's, and the share is used only when neither
    // has one. With 120 and 80 the result is "120,*". The rounding of the share is not checked
    // here, as SharePercent supplies it; the "50%,*" rows of exactText pin a number.
    const QString size = fixed1 ? QStringLiteral("%1,*").arg(fixed1)
                         : fixed2 ? QStringLiteral("*,%1").arg(fixed2)
                                  : QStringLiteral("%1%,*").arg(rows ? SharePercent(D.Height(node.First), D.Height(Panel))
                                                                   : SharePercent(D.Width(node.First), D.Width(Panel)));
    QMap<QString, QString> expected = ExpectedAttributes(D.GetFrameRecord(Panel), true);
    expected.insert(rows ? QStringLiteral("ROWS") : QStringLiteral("COLS"), size);
    // Events are handed down the recursion but belong to the outermost frameset alone; on an inner
    // one they would be extra attributes and fail the comparison.
    if (Panel == TFrameDesign::RootPanel)
        expected.insert(Events);
    QCOMPARE(N.attributes, expected);
    // Stops here when a child is missing, before at(0) and at(1) could go out of range.
    QCOMPARE(N.children.size(), 2);
    Compare(D, node.First, N.children.at(0), Events);
    Compare(D, node.Second, N.children.at(1), Events);
}

// A random record: each field its default or some other value.
TFrameProperties RandomRecord(QRandomGenerator &G)
{
    TFrameProperties r;
    // True about one time in three, so that most fields keep their default and combinations of
    // both kinds turn up. The order of the draws decides what a seed yields: a draw added in the
    // middle changes the designs of all seeds.
    auto chance = [&G] { return G.bounded(3) == 0; };
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789_";
    const int nameLength = G.bounded(1, 9);
    // sizeof counts the closing zero byte, so 1 comes off: 38 - 1 = 37, and bounded(37) gives
    // indexes 0 to 36. The length is 1 to 8, so the name is never empty and missing must stay
    // false.
    for (int i = 0; i < nameLength; ++i)
        r.Name += QLatin1Char(letters[G.bounded(int(sizeof letters) - 1)]);
    r.Src = QStringLiteral("pages/") + r.Name + QStringLiteral(".htm");
    if (chance())
        r.FrameBorder = 0;
    if (chance())
        r.BorderColor = QColor::fromRgb(G.bounded(0x1000000));
    if (chance())
        r.MarginWidth = G.bounded(0, 32768);
    if (chance())
        r.MarginHeight = G.bounded(0, 32768);
    r.NoResize = chance();
    r.Scrolling = quint8(G.bounded(3));
    if (chance())
        r.FrameSpacing = G.bounded(0, 32768);
    if (chance())
        r.Border = G.bounded(0, 32768);
    // Starts at 1 because 0 means no fixed size.
    if (chance())
        r.FixedWidth = G.bounded(1, 10000);
    if (chance())
        r.FixedHeight = G.bounded(1, 10000);
    return r;
}

// Counts the steps up to the root, whose Parent is negative: 0 for the root, 1 for its children.
int Depth(const TFrameDesign &D, int Panel)
{
    int depth = 0;
    for (int p = Panel; D.Node(p).Parent >= 0; p = D.Node(p).Parent)
        ++depth;
    return depth;
}

} // namespace

// The fixed texts pin spelling, order and line ends; the random designs cover combinations of
// splits and records; placement tests only where the text goes, with a marker for the frameset. Qt
// Test pairs a slot with its table by the _data ending, so rename the two together.
class TestFrameWriter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void exactText_data();
    void exactText();
    void floatingFrame_data();
    void floatingFrame();
    void randomDesignsReadBack();
    void missingNameOrSource();
    void placement_data();
    void placement();
};

void TestFrameWriter::exactText_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected");
    // Later rows capture this by value: the builds run after this function has returned, when a
    // reference to it would dangle.
    const Build twoColumns = [](TFrameDesign &D) {
        D.SetRootSize(400, 300);
        D.SplitFrame(TFrameDesign::RootPanel, sdColumns);
        NameLeaves(D);
    };
    // The 400 pixels split into 198 + 3 + 199, and the first part is written as 50%.
    QTest::newRow("50%,* for a 400-pixel root")
        << twoColumns << QString() << QString()
        << QStringLiteral("<FRAMESET COLS=\"50%,*\">\r\n"
                          "  <FRAME NAME=\"a\" SRC=\"a.htm\">\r\n"
                          "  <FRAME NAME=\"b\" SRC=\"b.htm\">\r\n"
                          "</FRAMESET>\r\n");
    QTest::newRow("*,120") << Build([twoColumns](TFrameDesign &D) {
        twoColumns(D);
        Edit(D, Second(D, 0), [](TFrameProperties &r) { r.FixedWidth = 120; });
    }) << QString() << QString()
                           << QStringLiteral("<FRAMESET COLS=\"*,120\">\r\n"
                                             "  <FRAME NAME=\"a\" SRC=\"a.htm\">\r\n"
                                             "  <FRAME NAME=\"b\" SRC=\"b.htm\">\r\n"
                                             "</FRAMESET>\r\n");
    // Both children are fixed, so the first one's 120 is used and the 80 is dropped. The
    // FixedWidth of 7 must not appear, as the split is into rows.
    QTest::newRow("120,* before *,80 in rows") << Build([](TFrameDesign &D) {
        D.SetRootSize(400, 300);
        const int top = D.SplitFrame(TFrameDesign::RootPanel, sdRows);
        NameLeaves(D);
        Edit(D, top, [](TFrameProperties &r) { r.FixedHeight = 120; r.FixedWidth = 7; });
        Edit(D, Second(D, 0), [](TFrameProperties &r) { r.FixedHeight = 80; });
    }) << QString() << QString()
                                               << QStringLiteral("<FRAMESET ROWS=\"120,*\">\r\n"
                                                                 "  <FRAME NAME=\"a\" SRC=\"a.htm\">\r\n"
                                                                 "  <FRAME NAME=\"b\" SRC=\"b.htm\">\r\n"
                                                                 "</FRAMESET>\r\n");
    QTest::newRow("nested, events on the outermost only") << Build([](TFrameDesign &D) {
        D.SetRootSize(400, 300);
        D.SplitFrame(TFrameDesign::RootPanel, sdColumns);
        // Splits the right column, so the leaves in order are the left column, then top and bottom
        // of the right one: a, b, c.
        D.SplitFrame(Second(D, 0), sdRows);
        NameLeaves(D);
    }) << QStringLiteral(" onLoad=\"go()\"") << QString()
                                                          << QStringLiteral("<FRAMESET COLS=\"50%,*\" onLoad=\"go()\">\r\n"
                                                                            "  <FRAME NAME=\"a\" SRC=\"a.htm\">\r\n"
                                                                            "  <FRAMESET ROWS=\"50%,*\">\r\n"
                                                                            "    <FRAME NAME=\"b\" SRC=\"b.htm\">\r\n"
                                                                            "    <FRAME NAME=\"c\" SRC=\"c.htm\">\r\n"
                                                                            "  </FRAMESET>\r\n"
                                                                            "</FRAMESET>\r\n");
    // A margin of 0 is written, since it differs from the default of 10; numbers stand without
    // quotes and NORESIZE without a value.
    QTest::newRow("every frame attribute") << Build([twoColumns](TFrameDesign &D) {
        twoColumns(D);
        Edit(D, D.Node(0).First, [](TFrameProperties &r) {
            r.Scrolling = 2;
            r.MarginWidth = 0;
            r.MarginHeight = 4;
            r.NoResize = true;
            r.FrameBorder = 0;
            r.BorderColor = QColor(0xFF, 0, 0);
        });
        Edit(D, Second(D, 0), [](TFrameProperties &r) { r.Scrolling = 1; });
    }) << QString() << QString()
                                           << QStringLiteral("<FRAMESET COLS=\"50%,*\">\r\n"
                                                             "  <FRAME NAME=\"a\" SRC=\"a.htm\" SCROLLING=\"No\" MARGINWIDTH=0 MARGINHEIGHT=4 NORESIZE FRAMEBORDER=\"No\" BORDERCOLOR=\"#FF0000\">\r\n"
                                                             "  <FRAME NAME=\"b\" SRC=\"b.htm\" SCROLLING=\"Yes\">\r\n"
                                                             "</FRAMESET>\r\n");
    // Panel 0 is a frameset here, so the Name in its record must not be written.
    QTest::newRow("frameset attributes") << Build([twoColumns](TFrameDesign &D) {
        twoColumns(D);
        Edit(D, 0, [](TFrameProperties &r) {
            r.FrameSpacing = 0;
            r.Border = 3;
            r.FrameBorder = 0;
            r.BorderColor = QColor(0x12, 0xAB, 0x0C);
            r.Name = QStringLiteral("ignored");
        });
    }) << QString() << QString()
                                         << QStringLiteral("<FRAMESET COLS=\"50%,*\" FRAMESPACING=0 BORDER=3 FRAMEBORDER=\"No\" BORDERCOLOR=\"#12AB0C\">\r\n"
                                                           "  <FRAME NAME=\"a\" SRC=\"a.htm\">\r\n"
                                                           "  <FRAME NAME=\"b\" SRC=\"b.htm\">\r\n"
                                                           "</FRAMESET>\r\n");
    // The old body goes between the NOFRAMES tags, and the frameset is closed only after them.
    QTest::newRow("NOFRAMES around an old body")
        << twoColumns << QStringLiteral(" onUnload=\"bye()\"")
        << QStringLiteral("<HTML>\r\n<HEAD><TITLE>t</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\nText\r\n</BODY>\r\n</HTML>\r\n")
        << QStringLiteral("<HTML>\r\n<HEAD><TITLE>t</TITLE></HEAD>\r\n"
                          "<FRAMESET COLS=\"50%,*\" onUnload=\"bye()\">\r\n"
                          "  <FRAME NAME=\"a\" SRC=\"a.htm\">\r\n"
                          "  <FRAME NAME=\"b\" SRC=\"b.htm\">\r\n"
                          "<NOFRAMES>\r\n"
                          "<BODY BGCOLOR=\"#FFFFFF\">\r\nText\r\n</BODY>\r\n"
                          "</NOFRAMES>\r\n</FRAMESET>\r\n</HTML>\r\n");
}

void TestFrameWriter::exactText()
{
    QFETCH(Build, build);
    QFETCH(QString, events);
    QFETCH(QString, document);
    QFETCH(QString, expected);
    TFrameDesign d;
    build(d);
    bool missing = false;
    // An empty document checks the writer's lines alone; otherwise the whole page is checked. The
    // caret of 0 must not matter there, as the page has a body.
    if (document.isEmpty()) {
        QCOMPARE(JoinLines(WriteFrameSet(d, events, false, missing)), expected);
    } else {
        QCOMPARE(InsertFrameSet(document, 0, d, events, missing), expected);
    }
    QVERIFY(!missing);
}

void TestFrameWriter::floatingFrame_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("expected");
    // WidthPercent is true by default, so a Width of 50 comes out as 50%.
    QTest::newRow("width 50 in percent") << Build([](TFrameDesign &D) {
        Edit(D, 0, [](TFrameProperties &r) {
            r.Name = QStringLiteral("f");
            r.Src = QStringLiteral("x.htm");
            r.Width = 50;
        });
    }) << QStringLiteral("<IFRAME SRC=\"x.htm\" NAME=\"f\" WIDTH=50%>");
    // Fixed size, NoResize and border colour are set here but have no place in the IFRAME tag.
    QTest::newRow("defaults write nothing more") << Build([](TFrameDesign &D) {
        Edit(D, 0, [](TFrameProperties &r) {
            r.Name = QStringLiteral("f");
            r.Src = QStringLiteral("x.htm");
            r.FixedWidth = 10;
            r.NoResize = true;
            r.BorderColor = Qt::red;
        });
    }) << QStringLiteral("<IFRAME SRC=\"x.htm\" NAME=\"f\">");
    // The width is in pixels because WidthPercent is off, while the height keeps its default and
    // becomes 40%. Align 4 is written as right.
    QTest::newRow("everything") << Build([](TFrameDesign &D) {
        Edit(D, 0, [](TFrameProperties &r) {
            r.Name = QStringLiteral("f");
            r.Src = QStringLiteral("sub/x.htm");
            r.Scrolling = 1;
            r.MarginWidth = 3;
            r.MarginHeight = 0;
            r.FrameBorder = 0;
            r.Align = 4;
            r.Width = 300;
            r.WidthPercent = false;
            r.Height = 40;
            r.VSpace = 5;
            r.HSpace = 6;
        });
    }) << QStringLiteral("<IFRAME SRC=\"sub/x.htm\" NAME=\"f\" SCROLLING=\"Yes\" MARGINWIDTH=3 MARGINHEIGHT=0 "
                         "FRAMEBORDER=\"No\" ALIGN=right WIDTH=300 HEIGHT=40% VSPACE=5 HSPACE=6>");
    // Align 0 is a real value, top; the default that writes nothing is -1.
    QTest::newRow("aligned to the top, no scrolling") << Build([](TFrameDesign &D) {
        Edit(D, 0, [](TFrameProperties &r) {
            r.Name = QStringLiteral("f");
            r.Src = QStringLiteral("x.htm");
            r.Scrolling = 2;
            r.Align = 0;
        });
    }) << QStringLiteral("<IFRAME SRC=\"x.htm\" NAME=\"f\" SCROLLING=\"No\" ALIGN=top>");
}

void TestFrameWriter::floatingFrame()
{
    QFETCH(Build, build);
    QFETCH(QString, expected);
    TFrameDesign d;
    d.SetRootSize(400, 300);
    build(d);
    bool missing = false;
    QCOMPARE(FloatingFrameTag(d.GetFrameRecord(0), missing), expected);
    QVERIFY(!missing);
    QCOMPARE(QLatin1String(FloatingFrameEnd), QLatin1String("</IFRAME>"));
}

void TestFrameWriter::randomDesignsReadBack()
{
    // Each round has a generator of its own, so a failing seed can be run again by itself.
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator g(seed);
        TFrameDesign d;
        d.SetRootSize(g.bounded(200, 1200), g.bounded(150, 900));
        const int splits = g.bounded(1, 9);
        for (int i = 0; i < splits; ++i) {
            const std::vector<int> leaves = d.Leaves();
            const int leaf = leaves[std::size_t(g.bounded(int(leaves.size())))];
            // Keeps the nesting to four levels; a skipped try still uses up one of the splits. The
            // first try always splits, as the root has depth 0, so the text starts with the
            // FRAMESET the reader needs.
            if (Depth(d, leaf) >= 4)
                continue;
            d.SplitFrame(leaf, g.bounded(2) ? sdRows : sdColumns);
            // The panel just split keeps its index, so leaf now names the owner of the new
            // splitter. Moving it gives shares other than one half.
            if (g.bounded(2))
                d.DragSplitter(leaf, g.bounded(-300, 300));
        }
        // Inner panels get records too: their names and sources must not be written, but their
        // fixed sizes count in the frameset around them.
        for (int p = 0; p < d.NodeCount(); ++p)
            if (d.IsAlive(p))
                d.PutFrameRecord(p, RandomRecord(g));
        QMap<QString, QString> events;
        QString eventText;
        if (g.bounded(2)) {
            // The map is for Compare and the text for the writer; the two must say the same.
            events.insert(QStringLiteral("onLoad"), QStringLiteral("init()"));
            events.insert(QStringLiteral("onMouseOut"), QStringLiteral("x=1"));
            eventText = QStringLiteral(" onLoad=\"init()\" onMouseOut=\"x=1\"");
        }
        const bool noFrames = g.bounded(2);
        bool missing = false;
        const QStringList lines = WriteFrameSet(d, eventText, noFrames, missing);
        QVERIFY2(!missing, qPrintable(QString::number(seed)));
        ReadNode root;
        QVERIFY2(ReadFrameSet(lines, root, noFrames), qPrintable(QString::number(seed) + u'\n' + lines.join(u'\n')));
        Compare(d, TFrameDesign::RootPanel, root, events);
        // Compare cannot end this function by itself; without this check the loop would go on
        // through the other seeds and bury the first failure.
        if (QTest::currentTestFailed()) {
            qWarning("seed %u:\n%s", seed, qPrintable(lines.join(u'\n')));
            return;
        }
    }
}

void TestFrameWriter::missingNameOrSource()
{
    // Clears the source of the first and third leaf and the name of the second. The last two lie
    // in the inner frameset, so a gap found there must reach the caller as well.
    for (int which = 0; which < 3; ++which) {
        TFrameDesign d;
        d.SetRootSize(400, 300);
        d.SplitFrame(TFrameDesign::RootPanel, sdColumns);
        d.SplitFrame(Second(d, 0), sdRows);
        NameLeaves(d);
        const int leaf = d.Leaves()[std::size_t(which)];
        Edit(d, leaf, [which](TFrameProperties &r) {
            if (which == 1)
                r.Name.clear();
            else
                r.Src.clear();
        });
        bool missing = false;
        WriteFrameSet(d, QString(), false, missing);
        QVERIFY(missing);
    }
    bool missing = false;
    // A default record has no source, so a name alone is not enough.
    TFrameProperties r;
    r.Name = QStringLiteral("f");
    FloatingFrameTag(r, missing);
    QVERIFY(missing);
}

void TestFrameWriter::placement_data()
{
    // Documents with "|" at the caret; the frameset is "[F]" (one line), its
    // closing lines "[C]".
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected");
    QTest::newRow("head and body")
        << "<HTML><HEAD></HEAD>\r\n<BODY>|x</BODY>\r\n</HTML>" << "<HTML><HEAD></HEAD>\r\n[F]<BODY>x</BODY>[C]\r\n</HTML>";
    // The body tag is not at the start of a line, so a line break goes in before the frameset. The
    // caret at the end plays no part when there is a body.
    QTest::newRow("body tag within a line, text after it")
        << "<HTML><BODY>x</BODY></HTML>|" << "<HTML>\r\n[F]<BODY>x</BODY>[C]\r\n</HTML>";
    QTest::newRow("odd case") << "<html><Head></hEAD>\r\n<bOdY>x</Body>\r\n" << "<html><Head></hEAD>\r\n[F]<bOdY>x</Body>[C]\r\n";
    QTest::newRow("several bodies: the first pair")
        << "<BODY>a</BODY>\r\n<BODY>b</BODY>\r\n" << "[F]<BODY>a</BODY>[C]\r\n<BODY>b</BODY>\r\n";
    // A closing tag before the only opening one makes no pair, so the frameset goes after the head
    // and no closing lines are added.
    QTest::newRow("closing before opening: no pair")
        << "<HEAD>\r\n</HEAD>\r\n</BODY><BODY>x" << "<HEAD>\r\n</HEAD>\r\n[F]</BODY><BODY>x";
    QTest::newRow("closing before and after the opening")
        << "</BODY>\r\n<BODY>x\r\n</BODY>" << "</BODY>\r\n[F]<BODY>x\r\n</BODY>[C]";
    // The rest of the line, here a comment, stays before the frameset.
    QTest::newRow("no body: after the line of the head's end")
        << "<HTML><HEAD><TITLE>t</TITLE></HEAD><!-- c -->\r\nx|" << "<HTML><HEAD><TITLE>t</TITLE></HEAD><!-- c -->\r\n[F]x";
    QTest::newRow("head's end on the last line")
        << "<HEAD></HEAD>" << "<HEAD></HEAD>\r\n[F]";
    QTest::newRow("no head end: after the head tag")
        << "<HTML><HEAD LANG=\"fr\"><TITLE>t" << "<HTML><HEAD LANG=\"fr\">\r\n[F]<TITLE>t";
    // A bare search for "<HEAD" would match here; the name must end after HEAD.
    QTest::newRow("HEADER is no head") << "<HEADER>x|y</HEADER>" << "<HEADER>x\r\n[F]y</HEADER>";
    QTest::newRow("an unclosed head tag: at the caret")
        << "ab|c<HEAD" << "ab\r\n[F]c<HEAD";
    QTest::newRow("no head: at the caret") << "one\r\ntwo|\r\n" << "one\r\ntwo\r\n[F]\r\n";
    QTest::newRow("caret at the start") << "|text" << "[F]text";
    QTest::newRow("caret inside a tag goes after it") << "<P CLASS=|\"x\">t" << "<P CLASS=\"x\">\r\n[F]t";
    // There is no ">" to go after, so the frameset goes before the tag.
    QTest::newRow("caret inside a tag that never ends") << "ab<P CLASS=|x" << "ab\r\n[F]<P CLASS=x";
    // The end of the line falls inside the META tag, so the place moves on past its ">" to keep
    // the tag whole. The old line break then follows the frameset.
    QTest::newRow("line of the head's end ends inside a tag")
        << "</HEAD><META NAME=\"a\"\r\nCONTENT=\"b\">\r\nx" << "</HEAD><META NAME=\"a\"\r\nCONTENT=\"b\">\r\n[F]\r\nx";
    // The ">" of each tag stands on the next line, so a tag cannot be found by looking at single
    // lines.
    QTest::newRow("tags over lines (DocBook)")
        << "<HTML\r\n><HEAD\r\n><TITLE\r\n>t</TITLE\r\n></HEAD\r\n><BODY\r\nCLASS=\"BOOK\"\r\n>x|</BODY\r\n></HTML\r\n>"
        << "<HTML\r\n><HEAD\r\n><TITLE\r\n>t</TITLE\r\n></HEAD\r\n>\r\n[F]<BODY\r\nCLASS=\"BOOK\"\r\n>x</BODY\r\n>[C]\r\n</HTML\r\n>";
    QTest::newRow("no body, the head's end over lines")
        << "<HTML\r\n><HEAD\r\n></HEAD\r\n>x|" << "<HTML\r\n><HEAD\r\n></HEAD\r\n>x\r\n[F]";
    QTest::newRow("empty document") << "" << "[F]";
    QTest::newRow("lone line feeds") << "<HEAD></HEAD>\nx" << "<HEAD></HEAD>\n[F]x";
}

void TestFrameWriter::placement()
{
    QFETCH(QString, document);
    QFETCH(QString, expected);
    // A row without "|" gives -1, which becomes caret 0. The position is taken before the mark is
    // removed and stays right, as nothing before it changes.
    const int caret = std::max(0, int(document.indexOf(u'|')));
    document.remove(u'|');
    const TFramePlacement p = PlaceFrameSet(document, caret);
    const TFrameSetInsertion i = FrameSetInsertion(p, {QStringLiteral("[F]")});
    QString begin = i.Begin;
    // Drops only the line break that ends the frameset's own line. A break put in before it stays,
    // so the rows show where one is added.
    begin.replace(QStringLiteral("[F]\r\n"), QStringLiteral("[F]"));
    QString end = i.End;
    end.replace(FrameSetClosing(), QStringLiteral("[C]"));
    QString result = document;
    // The later position goes first: inserting at Start would push the text after it along and
    // leave End pointing to the wrong place.
    if (p.HasBody)
        result.insert(p.End, end);
    result.insert(p.Start, begin);
    QCOMPARE(result, expected);
}

// The .moc include after this is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
TAVRION_TEST_MAIN(TestFrameWriter)
#include "tst_framewriter.moc"
