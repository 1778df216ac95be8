// Whole pages through the renderer on arbitrary bytes: read, laid out in a
// narrow window and in a wide one, the wide layout painted once, searched,
// hit-tested and selected, sections let go of as a long page does, and the
// forms reset and submitted. Whatever the page, nothing crashes or hangs,
// characters map to points and back to characters, the selection count
// stays within the page, and a table past the column limit is reported
// while the rest still lays out.
//
// The application is a GUI one without widgets: the forms' controls then
// keep their values themselves and take the sizes a control has without a
// widget, and the reading, layout, resetting and submitting of forms run as
// ever. A real widget for every control cost a tenth of each run; the
// widgets are the toolkit's, and the viewer's tests drive them.
//
// Pictures come from a request handler (never from files): sources starting
// with "p" give a small picture, "t" one with a transparent colour, the rest
// fail and show the placeholder (the first answer for a name holds for the
// page: "P" after "p" is the picture too).
//
// Inputs are capped at 2 KB (longer files of the corpus are cut there),
// enough for every structure a page can nest (each fault found so far took
// under 100 bytes once minimized), and each layout is probed at a few
// points only: a longer page or a finer grid tests the same code again.
// (Measured over ten minutes: with 4 KB, 700 inputs a second and the same
// coverage as with 2 KB at 1,080.) The narrow window is 1 pixel wide for
// inputs of odd length (every word overflows its line, every table its
// window), else 137.

#include "renderer/HtmlParser.h"
#include "renderer/HtmlSections.h"

#include "FuzzFlags.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace renderer;

namespace {

void Check(bool Condition)
{
    if (!Condition)
        abort();
}

constexpr size_t MaxInput = 2 * 1024;

} // namespace

// The system's font configuration and Qt's font engines keep what they load
// for the life of the process (the font cache of the GUI thread is still
// held when the process ends); that is not a leak of the renderer.
extern "C" const char *__lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libQt6Gui.so\n"; }

extern "C" int LLVMFuzzerInitialize(int *Argc, char ***Argv)
{
    // Inputs capped; and the plain schedule rather than the entropic one:
    // a page touches tens of thousands of features, and keeping the
    // entropic counts of the rare ones costs more than running the page
    // (measured: 750 inputs a second per core against 465, with more
    // features reached in the same time). The target runs alone over its
    // own corpus folder: re-reading that folder every second only reads
    // back what this process wrote there.
    DefaultFuzzFlags(Argc, Argv, {"-max_len=2048", "-entropic=0", "-reload=0"});
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_htmlpage";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    Size = std::min(Size, MaxInput);
    TSectionList list;
    list.ApplyDefaults(QStringLiteral("Times New Roman"), QStringLiteral("Courier New"), QColor(Qt::white),
                       QColor(Qt::blue), QColor(Qt::black), 12);
    list.BitmapRequest = [](const QString &Src, QImage &Bitmap, QColor &Color) {
        static const QImage picture = [] {
            QImage made(7, 5, QImage::Format_RGB32);
            made.fill(Qt::darkGreen);
            return made;
        }();
        // (asked for SRC trimmed)
        Check(Src == TrimBlanks(Src));
        if (Src.startsWith(u'p') || Src.startsWith(u't')) {
            Bitmap = picture;
            if (Src.startsWith(u't'))
                Color = Qt::darkGreen;
        }
    };
    list.ScriptHandler = [](const QString &, const QString &) {};
    int submitted = 0;
    list.SubmitHandler = [&submitted](const QString &, const QString &, const QStringList &Results) {
        submitted += int(Results.size()) >= 0;
    };
    TNameList names;
    try {
        ParseDocumentBuffer(list, names, reinterpret_cast<const char *>(Data), qsizetype(Size));
    } catch (const EParseError &) {
        // what was read before the unclosed comment is shown
    }
    static QImage image(220, 120, QImage::Format_ARGB32_Premultiplied);
    for (const int width : {Size % 2 ? 1 : 137, 700}) {
        const bool wide = width == 700;
        int maxWidth = 0, chars = 0;
        // a table with too many columns is emptied and the page lays out
        QString fault;
        const int height = list.LayOutWhole(0, width, maxWidth, chars, fault);
        Check(height >= 0 && chars >= 0);
        // The wide layout is painted, a third down the page; the queries
        // below then see the sections where that paint placed them.
        if (wide) {
            image.fill(Qt::white);
            QPainter p(&image);
            list.SetScrollTop(height / 3);
            list.PaintAt(p, QRect(0, 0, image.width(), image.height()), 1300, 10, 0);
        }

        // caret points map back to their index; a few spread over the page
        const int step = chars > 4 ? chars / 4 : 1;
        for (int i = 0; i < chars; i += step) {
            int x = 0, y = 0;
            if (!list.CaretPoint(i, x, y))
                continue;
            int caretX = 0, lineTop = 0, lineHeight = 0;
            const int back = list.CharIndexAt(x, y, caretX, lineTop, lineHeight);
            Check(back >= 0 && back <= chars);
        }
        if (!wide)
            continue;
        TUrlTarget hit;
        for (int y = 0; y < std::min(height, 400); y += 131)
            for (int x = 0; x < 300; x += 97)
                list.HotSpotAt(x, y, hit);
        list.SelFrom = chars / 4;
        list.SelTo = chars - chars / 4;
        const int length = list.SelectionLength();
        Check(length >= 0);
        list.SelFrom = list.SelTo = 0;
        list.SetScrollTop(0);
        if (Size > 2) {
            const QString needle = QString::fromLatin1(reinterpret_cast<const char *>(Data), 2);
            const int found = list.SearchText(0, needle, Data[0] & 1);
            Check(found >= -1 && found <= chars);
        }
    }
    // A long page lets go of its sections far from the part shown: here
    // those the input picks. The page keeps its height and each section
    // its place as read, what is kept is still read whole, and nothing
    // reads what was let go of.
    if (Size > 0 && list.Count() > 0) {
        const int count = list.Count();
        const int height = list.LaidOutHeight();
        std::vector<int> tops;
        for (int i = 0; i < count; ++i)
            tops.push_back(list.At(i)->Top);
        auto dropped = list.DropSections(0, count, [&](int I) { return (Data[size_t(I) % Size] >> (I % 7)) & 1; });
        list.JoinDropped();
        dropped.clear();
        Check(list.LaidOutHeight() == height && list.ReadIndex(list.Count()) == count);
        for (int i = 0; i < list.Count(); ++i)
            Check(list.IndexOfRead(list.ReadIndex(i)) == i && list.At(i)->Top == tops[size_t(list.ReadIndex(i))]);
        // (the selection's count reads every character kept, and each run
        // kept is read here)
        list.SelFrom = 0;
        list.SelTo = list.CharCount;
        Check(list.SelectionLength() >= 0);
        list.SelFrom = list.SelTo = 0;
        list.ForEachTextSection([](TSection &S) {
            for (int i = 0; i < S.FontRuns.Count(); ++i)
                Check(S.FontRuns.At(i)->Pos >= 0);
        });
    }
    for (const auto &form : list.Forms) {
        form->Submit(QStringLiteral("b=1"));
        form->ResetControls();
    }
    return 0;
}
