// The editor on a large page: open and colour a generated page, then type
// one character in its middle (inside text followed by a tag), side by side
// with a plain copy of the same bytes and, when it is installed, QScintilla's
// HTML lexer colouring the same text.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_editor
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_editor [megabytes]

#include "BenchSupport.h"

#include "app/Childwin.h"
#include "app/ColouredRtf.h"
#include "app/main.h"
#include "platform/RtfReader.h"

#include <QTextBlock>

#ifdef TAVRION_HAVE_QSCINTILLA
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using bench::GeneratePage;
using bench::Ms;

namespace {

struct Keystroke
{
    double first = 0;
    double median = 0;
    double worst = 0;
};

// Types one character at each of Count places inside text followed by a
// tag, from the middle of the document on, and times each keystroke's
// handling. With Burst, the Count characters go in at one place instead,
// one after the other, making one long word there.
Keystroke TypeInTheMiddle(TMDIChild *Child, int Count, bool Burst = false)
{
    platform::TRichEdit *memo = Child->Memo1;
    int from = memo->TextLength() / 2;
    std::vector<double> times;
    for (int k = 0; k < Count; ++k) {
        // "... more text to read.</P>": the caret just before "read".
        if (!Burst || k == 0) {
            const int at = memo->FindText(QStringLiteral("to read.</P>"), from, -1, platform::stMatchCase);
            if (at < 0)
                break;
            memo->SetSelStart(at + 3);
            from = at + 12;
        }
        QElapsedTimer t;
        t.start();
        memo->TypeKey(0xE061, 0, QChar(u'a' + k % 26));
        times.push_back(Ms(t));
    }
    Keystroke r;
    r.first = times.front();
    std::vector<double> rest(times.begin() + 1, times.end());
    std::sort(rest.begin(), rest.end());
    r.median = rest.empty() ? r.first : rest[rest.size() / 2];
    r.worst = rest.empty() ? r.first : rest.back();
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    const double megabytes = argc > 1 ? std::max(0.1, atof(argv[1])) : 5.0;

    const QString page = GeneratePage(qsizetype(megabytes * 1024 * 1024));
    const QByteArray bytes = page.toUtf8();
    std::printf("page: %.2f MB, %lld characters, %lld lines\n", bytes.size() / 1048576.0,
                static_cast<long long>(page.size()), static_cast<long long>(page.count(QLatin1String("\r\n"))));

    // A plain copy of the same bytes.
    QElapsedTimer t;
    t.start();
    std::vector<char> copy(size_t(bytes.size()));
    std::memcpy(copy.data(), bytes.constData(), copy.size());
    const double copyMs = Ms(t);
    std::printf("plain copy of the bytes:            %9.2f ms  (%d)\n", copyMs, int(copy[copy.size() / 2]));

    // The editor's pieces, then the whole opening.
    TMainForm form;
    // Margins on (the default setting) wrap the text; NOWRAP=1 times it
    // without word wrap.
    if (qEnvironmentVariableIsSet("NOWRAP"))
        form.MarginOn = false;
    form.resize(1000, 750);
    form.show();
    QApplication::processEvents();

    t.start();
    const app::TColouredRtfWriter writer{app::TRtfColouring()};
    QByteArray rtf = writer.Header();
    writer.Convert(page, 0, rtf);
    const double convertMs = Ms(t);
    t.start();
    platform::TRtfText read;
    platform::ReadRtf(rtf, read);
    const double readMs = Ms(t);
    std::printf("HTML-to-RTF conversion:             %9.2f ms  (%.2f MB of RTF)\n", convertMs, rtf.size() / 1048576.0);
    std::printf("RTF reader:                         %9.2f ms  (%lld runs)\n", readMs,
                static_cast<long long>(read.Runs.size()));

    t.start();
    TMDIChild *child = form.CreateDocumentWindow(QStringLiteral("big.html"), page);
    const double openMs = Ms(t);
    t.start();
    QApplication::processEvents();
    const double paintMs = Ms(t);
    const double ours = openMs + paintMs;
    std::printf("open and colour (editor, shown):    %9.2f ms  (document %.2f ms, first paint %.2f ms)\n", ours,
                openMs, paintMs);

    // The display lines of the wrapped text are laid out in the background;
    // time it to the end.
    t.start();
    child->Memo1->EnsureLaidOut(-1);
    const double layoutMs = Ms(t);
    std::printf("display lines, all (background):    %9.2f ms  (%d lines)\n", layoutMs, child->Memo1->LineCount());

    const Keystroke big = TypeInTheMiddle(child, 200);
    std::printf("keystroke in the middle, %4.1f MB:   first %6.3f ms, median %6.3f ms, worst %6.3f ms\n", megabytes,
                big.first, big.median, big.worst);
    // The same paragraph growing by 200 characters at one place: once it is
    // the widest of the page, the toolkit's layout looks over every line for
    // the widest again whenever it narrows.
    const Keystroke burst = TypeInTheMiddle(child, 200, true);
    std::printf("200 keys at one place, %4.1f MB:     first %6.3f ms, median %6.3f ms, worst %6.3f ms\n", megabytes,
                burst.first, burst.median, burst.worst);

    // The same keystroke in a small page, for the ratio.
    TMDIChild *small = form.CreateDocumentWindow(QStringLiteral("small.html"), GeneratePage(50 * 1024));
    small->Memo1->EnsureLaidOut(-1);
    const Keystroke little = TypeInTheMiddle(small, 200);
    std::printf("keystroke in the middle, 50 KB:     first %6.3f ms, median %6.3f ms, worst %6.3f ms\n", little.first,
                little.median, little.worst);
    std::printf("keystroke ratio %4.1f MB / 50 KB (median): %.2f\n", megabytes, big.median / std::max(1e-6, little.median));

#ifdef TAVRION_HAVE_QSCINTILLA
    {
        QsciScintilla sci;
        QsciLexerHTML lexer;
        sci.setLexer(&lexer);
        sci.resize(1000, 700);
        sci.show();
        QApplication::processEvents();
        t.start();
        sci.SendScintilla(QsciScintillaBase::SCI_SETTEXT, static_cast<unsigned long>(0), bytes.constData());
        const double setMs = Ms(t);
        t.start();
        sci.SendScintilla(QsciScintillaBase::SCI_COLOURISE, static_cast<unsigned long>(0), static_cast<long>(-1));
        const double lexMs = Ms(t);
        t.start();
        QApplication::processEvents();
        const double sciPaintMs = Ms(t);
        const double theirs = setMs + lexMs + sciPaintMs;
        std::printf("QScintilla HTML lexer, whole text:  %9.2f ms  (set text %.2f ms, colouring %.2f ms, paint %.2f ms)\n",
                    theirs, setMs, lexMs, sciPaintMs);
        std::printf("ratio editor / QScintilla:          %9.2f\n", ours / theirs);
        std::printf("ratio editor / plain copy:          %9.0f\n", ours / std::max(1e-6, copyMs));
    }
#else
    std::printf("QScintilla not found: no peer in this run.\n");
    std::printf("ratio editor / plain copy:          %9.0f\n", ours / std::max(1e-6, copyMs));
#endif
    for (TMDIChild *c : {child, small}) {
        c->AllowClose();
        delete c->parentWidget();
    }
    return 0;
}
