#pragma once

// The frameset designer's design, without a window: a tree of panels, each
// either a leaf (one frame) or split into two rows or two columns by a
// 3-pixel splitter bar, with the pixel extents the panels have on the screen
// and one frame record per panel.
//
// The root is the whole design area. Splitting a leaf makes it an inner
// node holding its first child (top or left, of a fixed extent across the
// split), the splitter and its second child (the rest). An inner node keeps
// its own record, which serves as the properties of the FRAMESET it becomes.
// Records are kept in FrameList by index; a removed leaf's entry is emptied
// and never reused, so that the indexes stay stable.

#include "dialogs/page/Reprise.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

using TColor = QColor;

// One frame's properties.
struct TFrameProperties
{
    quint8 FrameBorder = 1;     // 1 border shown, 0 not
    TColor BorderColor = clNone;
    qint32 MarginWidth = 10;
    qint32 MarginHeight = 16;
    QString Name;
    bool NoResize = false;
    quint8 Scrolling = 0;       // 0 automatic, 1 yes, 2 no
    QString Src;
    qint32 FrameSpacing = 2;    // of a frameset
    qint32 Border = 8;          // of a frameset
    qint32 Width = 0;           // of a floating frame; 0 not written
    bool WidthPercent = true;
    qint32 FixedHeight = 0;     // of a frame in rows; 0 proportional
    qint32 Height = 0;          // of a floating frame; 0 not written
    bool HeightPercent = true;
    qint32 HSpace = 0;
    qint32 FixedWidth = 0;      // of a frame in columns; 0 proportional
    qint32 VSpace = 0;
    qint8 Align = -1;           // 0 top, 1 middle, 2 bottom, 3 left, 4 right, -1 none

    bool operator==(const TFrameProperties &Other) const;
    bool operator!=(const TFrameProperties &Other) const { return !(*this == Other); }
};

// The record every new panel starts from.
extern const TFrameProperties DefaultFrameProperties;

namespace frames {

// How an inner panel is split: 1 into columns, 2 into rows (as the split
// commands number them); a leaf is not split.
enum TSplitDirection : quint8 { sdNone = 0, sdColumns = 1, sdRows = 2 };

// The axis of an extent: 1 widths, 2 heights.
enum TAxis : quint8 { axWidth = 1, axHeight = 2 };

// The width of a splitter bar.
inline constexpr int SplitterSize = 3;

// Where a panel stands inside its parent: the first child of a rows split
// is aligned to the top, that of a columns split to the left; the second
// child and the root fill what is left.
enum TPanelAlign : quint8 { alClient, alTop, alLeft };

struct TFrameNode
{
    bool Alive = true;
    int Parent = -1;            // -1 for the root
    TSplitDirection Split = sdNone;
    int First = -1;             // children of an inner panel
    int Second = -1;
    int Tag = 0;                // index of the panel's record in FrameList
    int Extent = 0;             // a first child's extent across its parent's split
    QRect Bounds;               // in its parent's coordinates
};

class TFrameDesign
{
public:
    TFrameDesign();

    // ----- Panels -------------------------------------------------------------------------
    static constexpr int RootPanel = 0;
    int CurrentPanel = RootPanel;
    int RowSplits = 0;
    int ColumnSplits = 0;

    bool IsAlive(int Panel) const;
    bool IsLeaf(int Panel) const;
    const TFrameNode &Node(int Panel) const { return m_nodes.at(std::size_t(Panel)); }
    int NodeCount() const { return int(m_nodes.size()); }
    TPanelAlign Align(int Panel) const;
    // The panel's parent; the root's parent is taken as the root itself.
    int ParentOf(int Panel) const;
    int Width(int Panel) const { return Node(Panel).Bounds.width(); }
    int Height(int Panel) const { return Node(Panel).Bounds.height(); }
    int Extent(int Panel, TAxis Axis) const { return Axis == axWidth ? Width(Panel) : Height(Panel); }
    // The splitter bar of an inner panel, in the panel's coordinates.
    QRect SplitterBounds(int Panel) const;
    // The leaves below Panel (itself when it is one), first children first.
    std::vector<int> Leaves(int Panel = RootPanel) const;

    // The design area takes this size; every panel follows by alignment.
    void SetRootSize(int Width, int Height);

    // ----- Records -------------------------------------------------------------------------
    // Every record by index; removed leaves leave an empty entry.
    std::vector<std::unique_ptr<TFrameProperties>> FrameList;

    // Gives Panel a new record, a copy of Source (of the defaults when
    // null), appended to FrameList.
    void AddFrameRecord(int Panel, const TFrameProperties *Source);
    // A copy of Panel's record (the defaults when it has none), and the
    // record replaced by Record.
    TFrameProperties GetFrameRecord(int Panel) const;
    void PutFrameRecord(int Panel, const TFrameProperties &Record);
    // The record itself; null when the panel has none.
    const TFrameProperties *Record(int Panel) const;

    // ----- Operations ------------------------------------------------------------------------
    // Splits leaf Panel into two columns (sdColumns) or two rows (sdRows):
    // the first child takes (extent - 3) div 2 pixels across the split,
    // the splitter 3, the second child the rest; the first child becomes
    // current. Returns it; -1, and nothing done, when Panel is no leaf.
    int SplitFrame(int Panel, TSplitDirection Direction);
    // Undoes the split that holds Panel (the root's own when Panel is the
    // root): the parent loses both children and everything below them and
    // becomes the current leaf with the record it had.
    void DeleteFrame(int Panel);
    // Removes the panels below Panel; with FreePanel, Panel goes too.
    void RemoveChildren(int Panel, bool FreePanel);

    // Whether Panel may take NewExtent on Axis: no leaf at or below it may
    // end under 4% of the root's extent (less 3 pixels for each split on
    // that axis).
    bool CanResize(int Panel, int NewExtent, TAxis Axis) const;
    // A drag of inner panel Panel's splitter by Delta pixels (down or
    // right when positive), shortened pixel by pixel until both children
    // can take it. Returns the distance the splitter moved.
    int DragSplitter(int Panel, int Delta);

    // Whether the split button for Direction is enabled for the current
    // panel: always for the root, else when the current panel is at least
    // twice the smallest extent plus a splitter.
    bool CanSplitCurrent(TSplitDirection Direction) const;
    // A leaf's caption: "50% V" for a first child in rows, "50% H" for one
    // in columns (its share of its parent less the splitter), else "*".
    QString Caption(int Panel) const;

private:
    int NewNode(int Parent);
    void Layout(int Panel);
    bool Check(int Panel, int Delta, bool First, TAxis Axis) const;
    int MinimumExtent(TAxis Axis) const;

    std::vector<TFrameNode> m_nodes;
};

// Panel's share of Whole in percent, as the captions and the frameset's
// sizes give it: MulDiv(100, Part, Whole - 3), 0 when Whole is 3.
int SharePercent(int Part, int Whole);

} // namespace frames
