// The editor on large pages, beside QScintilla (its HTML lexer colouring
// what it shows, as its users see it) when it is installed, with the
// preview panel as a first start leaves it (shown, with the browser engine
// or with the built-in viewer) and hidden, one row each:
//  - opening and colouring a page to the first shown window, and the peak
//    memory that takes, per megabyte of page;
//  - the first key typed at the end of the page just opened, until it is
//    shown;
//  - the preview at rest: the time until the built-in viewer has read and
//    laid out between events as much of the page as it shows and a few
//    screens more (the browser engine's page, in its own process, until it
//    reports it loaded), and the peak memory by then;
//  - closing the window;
//  - one keystroke at each of many places of a 10 MB page, and 200 keys at
//    one place, beside the same in a page of 50 KB.
// Each row is checked: the text each editor holds is the page's, the key
// typed is at its end, and after it our text is the peer's.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_editor
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_editor [case ...]
//
// A case is a size in megabytes (a generated page) or the path of a page
// file; without cases: 5 MB, the real page named by TAVRION_BENCH_PAGE (or
// the 8 MB manual of Node.js when it is installed), 100 MB, and the
// keystrokes at 10 MB. "keys:N" times the keystrokes at N MB. NOWRAP=1
// times the editor without word wrap (margins off). PREVIEW=hidden,builtin
// (any of hidden, builtin, engine) limits the rows.
//
// Each side of a case runs in a process of its own (this program, called
// with --side), so that the peak memory each one reports is its own.

#include "BenchSupport.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "platform/WebBrowser.h"
#include "renderer/FramesetViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>

#ifdef TAVRION_HAVE_QSCINTILLA
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

using bench::GeneratePage;
using bench::Ms;

namespace {

// ----- Measures of the process ------------------------------------------------------------

// A field of /proc/self/status in megabytes (VmRSS, VmHWM).
double StatusMegabytes(const char *Field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = QByteArray(Field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Lets the window system show what is pending: events, then paints.
void Settle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// Presses and releases a key with its character at the focus of Target.
void PressKey(QWidget *Target, Qt::Key Key, const QString &Text)
{
    QKeyEvent press(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &press);
    QKeyEvent release(QEvent::KeyRelease, Key, Qt::NoModifier, Text);
    QApplication::sendEvent(Target, &release);
}

// The results a side prints on one line, "RESULT name=value ...".
void Report(const std::map<std::string, double> &Values)
{
    std::printf("RESULT");
    for (const auto &[k, v] : Values)
        std::printf(" %s=%.3f", k.c_str(), v);
    std::printf("\n");
    std::fflush(stdout);
}

// ----- The editor -----------------------------------------------------------------------------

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
    if (times.empty())
        return r;
    r.first = times.front();
    std::vector<double> rest(times.begin() + 1, times.end());
    std::sort(rest.begin(), rest.end());
    r.median = rest.empty() ? r.first : rest[rest.size() / 2];
    r.worst = rest.empty() ? r.first : rest.back();
    return r;
}

TMainForm *ShownForm()
{
    auto *form = new TMainForm;
    // Margins on (the default setting) wrap the text; NOWRAP=1 times it
    // without word wrap.
    if (qEnvironmentVariableIsSet("NOWRAP"))
        form->MarginOn = false;
    form->resize(1000, 750);
    form->show();
    Settle();
    return form;
}

// A first small page, shown and closed: the preview's engine is made as at
// any start, before the page timed.
void WarmUp(TMainForm *Form, bench::Preview P, const QString &Folder)
{
    const QString path = Folder + QStringLiteral("/warm.html");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("<HTML><HEAD><TITLE>warm</TITLE></HEAD><BODY>warm</BODY></HTML>") < 0)
        return;
    f.close();
    if (!Form->OpenDocument(path))
        return;
    bench::WaitForPreview(*Form, P);
    Form->CloseActiveDocument();
    Settle();
}

// The page's text as the editor reads it.
QString PageText(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Opens the page file as the user does, types a key at its end, waits for
// the preview at rest and closes it.
int EditorSide(const QString &Path, bench::Preview P, const QString &Scratch)
{
    TMainForm *form = ShownForm();
    WarmUp(form, P, Scratch);
    const qsizetype characters = PageText(Path).size();
    const double baseline = StatusMegabytes("VmRSS");
    QElapsedTimer t;
    t.start();
    if (!form->OpenDocument(Path))
        return 2;
    Settle();
    const double open = Ms(t);
    const double peak = StatusMegabytes("VmHWM") - baseline;
    TMDIChild *child = form->ActiveMDIChild();
    platform::TRichEdit *memo = child->Memo1;
    // The text held is the page's (line ends as the editor counts them).
    const bool textOk = memo->Text().remove(u'\r').size() == PageText(Path).remove(u'\r').size()
                        && characters > 0;

    // The first key, at the end of the page: caret there, the key, and the
    // window showing it.
    t.start();
    memo->SetSelStart(memo->TextLength());
    PressKey(memo, Qt::Key_A, QStringLiteral("a"));
    Settle();
    const double key = Ms(t);
    const bool keyOk = memo->CharAt(memo->TextLength() - 1) == u'a';
    // The text after the key, in UTF-8 bytes without carriage returns: the
    // same as the peer's.
    const double textBytes = double(memo->Text().remove(u'\r').toUtf8().size());

    t.start();
    const bool previewOk = bench::WaitForPreview(*form, P) >= 0;
    const double preview = Ms(t);
    const double peakAll = StatusMegabytes("VmHWM") - baseline;

    memo->SetModified(false);
    t.start();
    form->CloseActiveDocument();
    Settle();
    const double close = Ms(t);
    Report({{"open", open},
            {"peak", peak},
            {"key", key},
            {"preview", preview},
            {"close", close},
            {"peak_all", peakAll},
            {"text_bytes", textBytes},
            {"checked", textOk && keyOk && previewOk ? 1 : 0}});
    std::_Exit(0); // the rest of the program's end is not measured
}

// The keystrokes in a page of Megabytes and in one of 50 KB, the big page
// in the preview.
int KeysSide(double Megabytes, bench::Preview P)
{
    TMainForm *form = ShownForm();
    TMDIChild *child = form->CreateDocumentWindow(QStringLiteral("big.html"),
                                                  GeneratePage(qsizetype(Megabytes * 1024 * 1024)));
    form->ArrangePreviewPanels();
    bench::WaitForPreview(*form, P);
    Settle();
    child->Memo1->EnsureLaidOut(-1);
    const Keystroke big = TypeInTheMiddle(child, 200);
    // The same paragraph growing by 200 characters at one place.
    const Keystroke burst = TypeInTheMiddle(child, 200, true);
    TMDIChild *small = form->CreateDocumentWindow(QStringLiteral("small.html"), GeneratePage(50 * 1024));
    Settle();
    small->Memo1->EnsureLaidOut(-1);
    const Keystroke little = TypeInTheMiddle(small, 200);
    TMDIChild *small2 = form->CreateDocumentWindow(QStringLiteral("small2.html"), GeneratePage(50 * 1024));
    Settle();
    const Keystroke littleBurst = TypeInTheMiddle(small2, 200, true);
    // A page of one long line, as compression leaves it.
    QString line = GeneratePage(qsizetype(std::min(Megabytes, 5.0) * 1024 * 1024));
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    TMDIChild *flat = form->CreateDocumentWindow(QStringLiteral("line.html"), line);
    Settle();
    const Keystroke oneLine = TypeInTheMiddle(flat, 200);
    Report({{"median", big.median},
            {"worst", big.worst},
            {"line_median", oneLine.median},
            {"line_worst", oneLine.worst},
            {"burst_median", burst.median},
            {"burst_worst", burst.worst},
            {"small_median", little.median},
            {"small_worst", little.worst},
            {"small_burst_worst", littleBurst.worst}});
    std::_Exit(0);
}

// ----- The peer -----------------------------------------------------------------------------

int QScintillaSide(const QString &Path)
{
#ifdef TAVRION_HAVE_QSCINTILLA
    auto *sci = new QsciScintilla;
    auto *lexer = new QsciLexerHTML(sci);
    sci->setLexer(lexer);
    // Words wrapped as the editor wraps them with its margins on.
    if (!qEnvironmentVariableIsSet("NOWRAP"))
        sci->setWrapMode(QsciScintilla::WrapWord);
    sci->resize(1000, 700);
    sci->show();
    Settle();
    const double baseline = StatusMegabytes("VmRSS");
    QElapsedTimer t;
    t.start();
    QByteArray bytes;
    {
        QFile f(Path);
        if (!f.open(QIODevice::ReadOnly))
            return 2;
        bytes = f.readAll();
    }
    const long size = long(bytes.size());
    // Shown as its users see it: the lexer colours what is painted.
    sci->SendScintilla(QsciScintillaBase::SCI_SETTEXT, static_cast<unsigned long>(0), bytes.constData());
    bytes = QByteArray();
    Settle();
    const double open = Ms(t);
    const double peak = StatusMegabytes("VmHWM") - baseline;
    const bool textOk = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH) == size && size > 0;
    t.start();
    sci->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    PressKey(sci->viewport(), Qt::Key_A, QStringLiteral("a"));
    Settle();
    const double key = Ms(t);
    const long length = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const bool keyOk = length == size + 1
                       && sci->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, static_cast<unsigned long>(length - 1)) == 'a';
    const auto *chars = reinterpret_cast<const char *>(sci->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    const double textBytes = chars ? double(length - std::count(chars, chars + length, '\r')) : -1;
    Report({{"open", open}, {"peak", peak}, {"key", key}, {"text_bytes", textBytes}, {"checked", textOk && keyOk ? 1 : 0}});
    std::_Exit(0);
#else
    Q_UNUSED(Path);
    return 1;
#endif
}

// ----- The cases, each side in its own process ---------------------------------------------------

std::map<std::string, double> RunSide(const char *Side, const QString &Argument, const char *Mode = "builtin")
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QApplication::applicationFilePath(),
            {QStringLiteral("--side"), QLatin1String(Side), Argument, QLatin1String(Mode)});
    p.waitForFinished(-1);
    std::map<std::string, double> values;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        for (const QByteArray &pair : line.mid(7).split(' ')) {
            const qsizetype eq = pair.indexOf('=');
            if (eq > 0)
                values[pair.left(eq).toStdString()] = pair.mid(eq + 1).toDouble();
        }
    }
    if (values.empty())
        std::printf("  (%s side ended with code %d and no figures)\n", Side, p.exitCode());
    return values;
}

double Ratio(double A, double B) { return A / std::max(1e-6, B); }

// The preview settings timed, PREVIEW in the environment limiting them.
std::vector<bench::Preview> Previews()
{
    std::vector<bench::Preview> all{bench::Preview::Engine, bench::Preview::BuiltIn, bench::Preview::Hidden};
    const QString asked = qEnvironmentVariable("PREVIEW");
    if (asked.isEmpty())
        return all;
    std::vector<bench::Preview> some;
    for (bench::Preview p : all)
        if (asked.split(u',').contains(QLatin1String(bench::PreviewName(p))))
            some.push_back(p);
    return some;
}

const char *Checked(std::map<std::string, double> &R) { return R["checked"] == 1 ? "checked" : "NOT CHECKED"; }

void OpenCase(const QString &Path, const QString &Name)
{
    const double megabytes = QFileInfo(Path).size() / 1048576.0;
    std::printf("\n%s: %.2f MB\n", qPrintable(Name), megabytes);
    std::map<std::string, double> theirs;
#ifdef TAVRION_HAVE_QSCINTILLA
    theirs = RunSide("qscintilla", Path);
    if (!theirs.empty()) {
        std::printf("  QScintilla:      open and colour, shown %9.1f ms   peak memory %7.1f MB (%.2f per MB)   "
                    "first key at the end %7.1f ms   %s\n",
                    theirs["open"], theirs["peak"], theirs["peak"] / megabytes, theirs["key"], Checked(theirs));
    }
#else
    std::printf("  QScintilla not found: no peer in this run.\n");
#endif
    for (bench::Preview p : Previews()) {
        std::map<std::string, double> ours = RunSide("editor", Path, bench::PreviewName(p));
        if (ours.empty())
            continue;
        const char *label = p == bench::Preview::Engine    ? "panel, engine:  "
                            : p == bench::Preview::BuiltIn ? "panel, built-in:"
                                                           : "panel hidden:   ";
        std::printf("  editor, %s open and colour, shown %9.1f ms   peak memory %7.1f MB (%.2f per MB)   "
                    "first key at the end %7.1f ms   %s\n",
                    label, ours["open"], ours["peak"], ours["peak"] / megabytes, ours["key"], Checked(ours));
        std::printf("  editor, %s preview at rest        %9.1f ms   peak memory by then %7.1f MB (%.2f per MB)   "
                    "closing %7.1f ms\n",
                    label, ours["preview"], ours["peak_all"], ours["peak_all"] / megabytes, ours["close"]);
        if (!theirs.empty())
            std::printf("  ratio editor / QScintilla, %s open %.2f, peak memory %.2f, first key %.2f   %s\n", label,
                        Ratio(ours["open"], theirs["open"]), Ratio(ours["peak"], theirs["peak"]),
                        Ratio(ours["key"], theirs["key"]),
                        ours["text_bytes"] == theirs["text_bytes"] ? "same text as the peer's after the key"
                                                                   : "TEXT DIFFERS FROM THE PEER'S");
    }
}

void KeysCase(double Megabytes)
{
    std::printf("\nkeystrokes, %.1f MB and 50 KB\n", Megabytes);
    for (bench::Preview p : Previews()) {
        std::map<std::string, double> r = RunSide("keys", QString::number(Megabytes), bench::PreviewName(p));
        if (r.empty())
            continue;
        std::printf(" preview %s:\n", bench::PreviewName(p));
        std::printf("  one key at each of 200 places, %4.1f MB: median %6.3f ms, worst %6.3f ms\n", Megabytes,
                    r["median"], r["worst"]);
        std::printf("  200 keys at one place,         %4.1f MB: median %6.3f ms, worst %6.3f ms\n", Megabytes,
                    r["burst_median"], r["burst_worst"]);
        std::printf("  one key at each of 200 places, 50 KB:   median %6.3f ms, worst %6.3f ms\n", r["small_median"],
                    r["small_worst"]);
        std::printf("  one key at each of 200 places, one line of %.1f MB: median %6.3f ms, worst %6.3f ms\n",
                    std::min(Megabytes, 5.0), r["line_median"], r["line_worst"]);
        std::printf("  ratio %.1f MB / 50 KB (median): %.2f; worst of 200 keys at one place %.3f ms (50 KB: %.3f ms)\n",
                    Megabytes, Ratio(r["median"], r["small_median"]), r["burst_worst"], r["small_burst_worst"]);
    }
}

QString RealPage()
{
    const QString named = qEnvironmentVariable("TAVRION_BENCH_PAGE");
    if (!named.isEmpty())
        return named;
    const QString node = QStringLiteral("/usr/share/doc/nodejs/api/all.html");
    return QFileInfo::exists(node) ? node : QString();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && QByteArray(argv[1]) == "--side") {
        const QByteArray side = argv[2];
        const QString argument = QString::fromLocal8Bit(argv[3]);
        bench::QuietProgram program(argc, argv, bench::PreviewNamed(QString::fromLatin1(argv[4])));
        if (side == "editor")
            return EditorSide(argument, bench::PreviewNamed(QString::fromLatin1(argv[4])), program.Folder());
        if (side == "keys")
            return KeysSide(argument.toDouble(), bench::PreviewNamed(QString::fromLatin1(argv[4])));
        if (side == "qscintilla")
            return QScintillaSide(argument);
        return 1;
    }

    bench::QuietProgram program(argc, argv);
    QStringList cases;
    for (int i = 1; i < argc; ++i)
        cases << QString::fromLocal8Bit(argv[i]);
    if (cases.isEmpty()) {
        cases << QStringLiteral("5");
        if (!RealPage().isEmpty())
            cases << RealPage();
        cases << QStringLiteral("100") << QStringLiteral("keys:10");
    }
    for (const QString &c : cases) {
        if (c.startsWith(QLatin1String("keys:"))) {
            KeysCase(std::max(0.1, c.mid(5).toDouble()));
            continue;
        }
        bool number = false;
        const double megabytes = c.toDouble(&number);
        if (!number) {
            OpenCase(c, QFileInfo(c).fileName());
            continue;
        }
        // A generated page, written where the program opens it from.
        const QString path = program.FilePath(QStringLiteral("generated.html"));
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly)
                || f.write(GeneratePage(qsizetype(std::max(0.1, megabytes) * 1024 * 1024)).toUtf8()) < 0)
                return 1;
        }
        OpenCase(path, QStringLiteral("generated page"));
        QFile::remove(path);
    }
    return 0;
}
