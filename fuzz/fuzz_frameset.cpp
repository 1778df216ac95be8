// Frameset pages on arbitrary bytes: read into a tree of sets and frames,
// built as panels in a sized frame set (the frames' documents are not
// loaded) and laid out at a few sizes. Whatever the bytes, a set holds at
// most 20 cells, one entry a cell, the tree at most 256 frames with a
// source, and every cell lies within its set.

#include "platform/TextCodec.h"
#include "renderer/FramesetViewer.h"
#include "renderer/HtmlParser.h"

#include "FuzzFlags.h"

#include <QApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace renderer;

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

constexpr size_t MaxInput = 4096;

int CheckTree(const TFrameNode &Set)
{
    Check(Set.Children.size() <= size_t(TFrameNode::MaxEntries));
    Check(Set.SizeEntries.size() == Set.Children.size());
    int frames = 0;
    for (const TFrameNode &c : Set.Children)
        frames += c.IsSet ? CheckTree(c) : (c.Source.isEmpty() ? 0 : 1);
    return frames;
}

void CheckPlaced(const TSubFrameSet &Set)
{
    for (const TFrameBase *f : Set.Frames) {
        Check(f->x() >= 0 && f->y() >= 0);
        Check(f->x() + f->width() <= Set.width() && f->y() + f->height() <= Set.height());
        if (const auto *s = dynamic_cast<const TSubFrameSet *>(f))
            CheckPlaced(*s);
    }
}

} // namespace

extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libQt6Gui.so\n"; }

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv)
{
    // Inputs capped; and the plain schedule rather than the entropic one,
    // whose counts of rare features cost as much as the run of a page of
    // frames (measured: 1,000 against 1,700 inputs a second of processor
    // time). The target runs alone over its own corpus folder.
    static const std::string cap = "-max_len=" + std::to_string(MaxInput);
    DefaultFuzzFlags(Argc, Argv, {cap.c_str(), "-entropic=0", "-reload=0"});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_frameset";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // A frameset page's head and sets; longer inputs only repeat what this
    // much already holds.
    Size = std::min(Size, MaxInput);
    // Decoded once, as a buffer source decodes it, for both readings.
    const QString text =
        Size > 0 ? platform::DecodeText(QByteArray::fromRawData(reinterpret_cast<const char *>(Data), qsizetype(Size))) : QString();
    {
        THtmlTokenizer t;
        t.SetTextSource(text);
        try {
            (void)TestFramesetDocument(t);
        } catch (const EParseError &) {
            // an unclosed comment: reported, nothing more
        }
    }
    THtmlTokenizer t;
    t.SetTextSource(text);
    TFrameNode tree;
    ParseFramesetDocument(tree, t, QStringLiteral("/fuzz/page.htm"));
    Check(CheckTree(tree) <= TFrameNode::MaxFrames);

    TFramesetViewer master;
    TSubFrameSet set(&master, nullptr, &master);
    set.Build(tree);
    for (const QSize s : {QSize(800, 600), QSize(0, 0), QSize(7, 3000)}) {
        set.resize(s);
        set.PlaceChildren();
        CheckPlaced(set);
        for (int entry : set.SizeEntries)
            Check(entry != 0 && entry >= -1000 && entry <= 5000);
    }
    return 0;
}
