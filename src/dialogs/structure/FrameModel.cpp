/*
 * Keeps the frameset as a tree of panels in one growing vector, with the properties of those
 * panels in a second list reached through each node's Tag. Splits, deletions and drags change the
 * tree and the stored extents of first children; Layout then turns extents into rectangles from
 * the changed panel downwards. The size checks and captions read those rectangles, so SetRootSize
 * has to give the root a real size before their answers mean anything. The split counters are
 * shared too: splitting and removing keep them current, and the smallest allowed extent depends on
 * them.
 */
#include "dialogs/structure/FrameModel.h"

#include "platform/MulDiv.h"

#include <algorithm>

using platform::MulDiv;

const TFrameProperties DefaultFrameProperties{};

bool TFrameProperties::operator==(const TFrameProperties &O) const
{
    // No colour is one value, whatever black it would stand for.
    const bool sameColour = BorderColor.isValid() == O.BorderColor.isValid()
                            && (!BorderColor.isValid() || BorderColor.rgb() == O.BorderColor.rgb());
    // A field added to the record must be added here too, or records differing only in it compare
    // equal.
    return FrameBorder == O.FrameBorder && sameColour && MarginWidth == O.MarginWidth
           && MarginHeight == O.MarginHeight && Name == O.Name && NoResize == O.NoResize
           && Scrolling == O.Scrolling && Src == O.Src && FrameSpacing == O.FrameSpacing && Border == O.Border
           && Width == O.Width && WidthPercent == O.WidthPercent && FixedHeight == O.FixedHeight
           && Height == O.Height && HeightPercent == O.HeightPercent && HSpace == O.HSpace
           && FixedWidth == O.FixedWidth && VSpace == O.VSpace && Align == O.Align;
}

namespace frames {

// The bar belongs to neither child, so it is taken off first: 100 of 203 pixels gives 100 * 100 /
// 200 = 50.
int SharePercent(int Part, int Whole)
{
    const int divisor = Whole - SplitterSize;
    return divisor == 0 ? 0 : MulDiv(100, Part, divisor);
}

// The root must be the first node made, since RootPanel is the fixed index 0.
TFrameDesign::TFrameDesign()
{
    NewNode(-1);
    AddFrameRecord(RootPanel, nullptr);
}

// Nodes are appended and never erased, so an index stays valid for the design's life, but a
// reference to a node may dangle after this call. The new Tag of 0 is the root's entry until
// AddFrameRecord replaces it.
int TFrameDesign::NewNode(int Parent)
{
    TFrameNode n;
    n.Parent = Parent;
    m_nodes.push_back(n);
    return int(m_nodes.size()) - 1;
}

bool TFrameDesign::IsAlive(int Panel) const
{
    // The range is tested first because Node throws on an index outside the vector.
    return Panel >= 0 && Panel < NodeCount() && Node(Panel).Alive;
}

bool TFrameDesign::IsLeaf(int Panel) const
{
    return IsAlive(Panel) && Node(Panel).Split == sdNone;
}

TPanelAlign TFrameDesign::Align(int Panel) const
{
    const TFrameNode &n = Node(Panel);
    // The root has to be caught before its parent, -1, is looked up.
    if (n.Parent < 0 || Node(n.Parent).First != Panel)
        return alClient;
    return Node(n.Parent).Split == sdRows ? alTop : alLeft;
}

int TFrameDesign::ParentOf(int Panel) const
{
    const int p = Node(Panel).Parent;
    return p < 0 ? RootPanel : p;
}

QRect TFrameDesign::SplitterBounds(int Panel) const
{
    const TFrameNode &n = Node(Panel);
    if (n.Split == sdNone)
        return QRect();
    const int e = Node(n.First).Extent;
    if (n.Split == sdRows)
        return QRect(0, e, n.Bounds.width(), SplitterSize);
    return QRect(e, 0, SplitterSize, n.Bounds.height());
}

std::vector<int> TFrameDesign::Leaves(int Panel) const
{
    std::vector<int> out;
    std::vector<int> stack{Panel};
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        const TFrameNode &n = Node(p);
        if (n.Split == sdNone) {
            out.push_back(p);
        } else {
            // The second child is pushed first so that the first is popped first: with the root
            // split into A and B, and A into A1 and A2, the result is A1, A2, B.
            stack.push_back(n.Second);
            stack.push_back(n.First);
        }
    }
    return out;
}

// First children keep their extents when the area changes, so the second children absorb the
// difference.
void TFrameDesign::SetRootSize(int Width, int Height)
{
    m_nodes[RootPanel].Bounds = QRect(0, 0, std::max(0, Width), std::max(0, Height));
    Layout(RootPanel);
}

void TFrameDesign::Layout(int Panel)
{
    const TFrameNode &n = m_nodes[std::size_t(Panel)];
    if (n.Split == sdNone)
        return;
    const int w = n.Bounds.width();
    const int h = n.Bounds.height();
    const int first = n.First;
    const int second = n.Second;
    const int e = m_nodes[std::size_t(first)].Extent;
    // The first child keeps its extent across the split (even beyond the
    // parent, as an aligned control does); the second fills what is left.
    if (n.Split == sdRows) {
        m_nodes[std::size_t(first)].Bounds = QRect(0, 0, w, e);
        m_nodes[std::size_t(second)].Bounds = QRect(0, e + SplitterSize, w, std::max(0, h - e - SplitterSize));
    } else {
        m_nodes[std::size_t(first)].Bounds = QRect(0, 0, e, h);
        m_nodes[std::size_t(second)].Bounds = QRect(e + SplitterSize, 0, std::max(0, w - e - SplitterSize), h);
    }
    Layout(first);
    Layout(second);
}

// ----- Records -----------------------------------------------------------------------------------

void TFrameDesign::AddFrameRecord(int Panel, const TFrameProperties *Source)
{
    FrameList.push_back(std::make_unique<TFrameProperties>(Source ? *Source : DefaultFrameProperties));
    m_nodes[std::size_t(Panel)].Tag = int(FrameList.size()) - 1;
}

// An emptied entry also yields null. The list keeps ownership, so the pointer lasts only until the
// panel's entry is reset.
const TFrameProperties *TFrameDesign::Record(int Panel) const
{
    if (!IsAlive(Panel))
        return nullptr;
    const int tag = Node(Panel).Tag;
    if (tag < 0 || tag >= int(FrameList.size()))
        return nullptr;
    return FrameList[std::size_t(tag)].get();
}

TFrameProperties TFrameDesign::GetFrameRecord(int Panel) const
{
    const TFrameProperties *r = Record(Panel);
    return r ? *r : DefaultFrameProperties;
}

void TFrameDesign::PutFrameRecord(int Panel, const TFrameProperties &Value)
{
    if (!IsAlive(Panel))
        return;
    const int tag = Node(Panel).Tag;
    if (tag >= 0 && tag < int(FrameList.size()) && FrameList[std::size_t(tag)])
        *FrameList[std::size_t(tag)] = Value;
}

// ----- Split and delete ----------------------------------------------------------------------------

int TFrameDesign::SplitFrame(int Panel, TSplitDirection Direction)
{
    if (!IsLeaf(Panel) || (Direction != sdRows && Direction != sdColumns))
        return -1;
    const bool rows = Direction == sdRows;
    const int across = rows ? Height(Panel) : Width(Panel);
    const int first = NewNode(Panel);
    // With 203 pixels the first child gets 100 and Layout leaves 100 for the second; the clamp
    // covers panels thinner than the bar.
    m_nodes[std::size_t(first)].Extent = std::max(0, (across - SplitterSize) / 2);
    AddFrameRecord(first, nullptr);
    if (rows)
        ++RowSplits;
    else
        ++ColumnSplits;
    const int second = NewNode(Panel);
    AddFrameRecord(second, nullptr);
    // The reference is taken only after both NewNode calls, which may move the vector's storage.
    TFrameNode &n = m_nodes[std::size_t(Panel)];
    n.Split = Direction;
    n.First = first;
    n.Second = second;
    Layout(Panel);
    CurrentPanel = first;
    return first;
}

void TFrameDesign::DeleteFrame(int Panel)
{
    if (!IsAlive(Panel))
        return;
    const int target = Node(Panel).Parent < 0 ? RootPanel : Node(Panel).Parent;
    CurrentPanel = target;
    RemoveChildren(target, false);
}

void TFrameDesign::RemoveChildren(int Panel, bool FreePanel)
{
    if (!IsAlive(Panel))
        return;
    TFrameNode &n = m_nodes[std::size_t(Panel)];
    if (n.Split != sdNone) {
        if (n.Split == sdRows)
            --RowSplits;
        else
            --ColumnSplits;
        const int first = n.First;
        const int second = n.Second;
        // The node becomes a leaf again before its children go; their indexes were copied above
        // because the links are cleared here.
        n.Split = sdNone;
        n.First = -1;
        n.Second = -1;
        RemoveChildren(second, true);
        RemoveChildren(first, true);
    } else if (FreePanel) {
        // The record of a removed leaf goes; that of a removed inner panel
        // stays in the list.
        const int tag = n.Tag;
        if (tag >= 0 && tag < int(FrameList.size()))
            FrameList[std::size_t(tag)].reset();
        // Index 0 is the root's record, so it is the Alive test in Record and PutFrameRecord that
        // keeps a removed panel away from it.
        m_nodes[std::size_t(Panel)].Tag = 0;
    }
    if (FreePanel)
        m_nodes[std::size_t(Panel)].Alive = false;
}

// ----- Sizes ----------------------------------------------------------------------------------------

int TFrameDesign::MinimumExtent(TAxis Axis) const
{
    const int splits = Axis == axWidth ? ColumnSplits : RowSplits;
    // A root 506 wide with two column splits gives (506 - 6) * 4 / 100 = 20 pixels.
    return MulDiv(Extent(RootPanel, Axis) - SplitterSize * splits, 4, 100);
}

bool TFrameDesign::Check(int Panel, int Delta, bool First, TAxis Axis) const
{
    const TFrameNode &n = Node(Panel);
    if (n.Split != sdNone)
        return Check(n.First, Delta, true, Axis) && Check(n.Second, Delta, false, Axis);
    const int min = MinimumExtent(Axis);
    const int extent = Extent(Panel, Axis);
    if (extent + Delta >= min)
        return true;
    // A first child keeps its extent when its parent is resized along the split, so being large
    // enough now suffices. With a minimum of 20 and a change of -15, a leaf of 30 passes as first
    // child but fails as second.
    return First && extent >= min;
}

bool TFrameDesign::CanResize(int Panel, int NewExtent, TAxis Axis) const
{
    if (!IsAlive(Panel))
        return false;
    return Check(Panel, NewExtent - Extent(Panel, Axis), false, Axis);
}

int TFrameDesign::DragSplitter(int Panel, int Delta)
{
    if (!IsAlive(Panel) || Node(Panel).Split == sdNone)
        return 0;
    const TFrameNode &n = Node(Panel);
    const TAxis axis = n.Split == sdRows ? axHeight : axWidth;
    const int c1 = n.First;
    const int c2 = n.Second;
    int delta = Delta;
    bool accepted = false;
    do {
        accepted = CanResize(c1, Extent(c1, axis) + delta, axis) && CanResize(c2, Extent(c2, axis) - delta, axis);
        // Steps towards zero until both sides fit: with leaves of 100 and 50 and a minimum of 20,
        // a drag of 40 is cut to 30.
        if (!accepted)
            delta += delta < 1 ? 1 : -1;
    } while (!accepted && delta != 0);
    if (!accepted || delta == 0)
        return 0;
    // Only the first child's extent is stored; Layout derives the second's.
    m_nodes[std::size_t(c1)].Extent = std::max(0, Extent(c1, axis) + delta);
    Layout(Panel);
    return delta;
}

// ----- Buttons and captions -------------------------------------------------------------------------

bool TFrameDesign::CanSplitCurrent(TSplitDirection Direction) const
{
    if (CurrentPanel == RootPanel || !IsAlive(CurrentPanel))
        return true;
    const TAxis axis = Direction == sdRows ? axHeight : axWidth;
    // For a root extent of 500 this needs 2 * 20 + 3 = 43 pixels, enough for two smallest halves
    // and the bar.
    return 2 * MulDiv(Extent(RootPanel, axis), 4, 100) + SplitterSize <= Extent(CurrentPanel, axis);
}

QString TFrameDesign::Caption(int Panel) const
{
    const int parent = ParentOf(Panel);
    switch (Align(Panel)) {
    case alTop:
        return QStringLiteral("%1% V").arg(SharePercent(Height(Panel), Height(parent)));
    case alLeft:
        return QStringLiteral("%1% H").arg(SharePercent(Width(Panel), Width(parent)));
    default:
        return QStringLiteral("*");
    }
}

} // namespace frames
