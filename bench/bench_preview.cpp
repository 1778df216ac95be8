// The preview panel's built-in viewer on large pages, in the program as
// shipped (the panel shown, a page opened in the editor):
//  - the refresh's first screen: from its start (the command returns at
//    once) until the part shown is laid out and painted, replacing the page
//    shown (also after a key typed above the part shown, and near the
//    top) and into an empty viewer (aim: 200 ms for a 100 MB page);
//  - the time until the viewer rests (it reads a page only a few screens
//    below the part shown, the rest when it is scrolled to), and until the
//    whole page is read and laid out when asked for;
//  - the memory the preview's page takes at rest and read whole, against
//    the page's size (aim: at most the page's size), and what is left of it
//    once it is replaced by another page (aim: nothing);
//  - a refresh replacing one still under way, and a key typed while the
//    preview reads: the time until the key is handled and painted.
// Each row is checked: the page shown ends with the page's last words.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_preview
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_preview [case ...]
//
// A case is a size in megabytes (a generated page), the path of a page
// file, or "repeat:N:path" (that page repeated to N megabytes); without
// cases: 10 MB, 100 MB and the real page named by
// TAVRION_BENCH_PAGE (or the 8 MB manual of Node.js when it is installed).
// Each case runs in a process of its own.

#include "BenchSupport.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "renderer/FramesetViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QThread>
#include <QToolButton>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <map>

using bench::Ms;

namespace {

// The bytes in use on the heap (small blocks and mapped large ones).
double HeapMegabytes()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / 1048576.0;
}

void Report(const std::map<std::string, double> &Values)
{
    std::printf("RESULT");
    for (const auto &[k, v] : Values)
        std::printf(" %s=%.3f", k.c_str(), v);
    std::printf("\n");
    std::fflush(stdout);
}

bool WaitWhileReading(TMainForm *Form)
{
    QElapsedTimer t;
    t.start();
    while (Form->HTML1->Processing()) {
        if (t.elapsed() > 1200000)
            return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Lets the events run until the heap stops shrinking: a page replaced may
// be freed a slice at a time after the preview rests.
void WaitWhileFreeing()
{
    double last = HeapMegabytes();
    for (int still = 0; still < 20;) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
        const double now = HeapMegabytes();
        still = now < last - 0.01 ? 0 : still + 1;
        last = now;
    }
}

// The rest of a page that the viewer reads only as far as it is shown,
// read now (a viewer that reads the whole page has it already).
template <class Viewer>
void ReadWhole(Viewer *V)
{
    if constexpr (requires { V->ReadWhole(); })
        V->ReadWhole();
}

// Runs a refresh that waits for the events to come (one that runs at once
// has run).
template <class Frameset>
void RunPendingLoad(Frameset *F)
{
    if constexpr (requires { F->RunPendingLoad(); })
        QApplication::processEvents();
}

// Lets the slices run until the part shown is laid out (it may take a few,
// events handled between them; a viewer that lays it out in its first
// slice has it already).
template <class Viewer>
void UntilShown(Viewer *V)
{
    if constexpr (requires { V->ShownPartLaidOut(); })
        while (!V->ShownPartLaidOut())
            QApplication::processEvents();
}

bool WaitWhileReading(TMainForm *Form);

// Scrolls the viewer to Y and waits until it is shown there (a part let go
// of is read again).
template <class Viewer>
void ShowAt(TMainForm *Form, Viewer *V, int Y)
{
    V->ScrollTo(Y);
    QApplication::processEvents();
    WaitWhileReading(Form);
    V->PaintPanel->repaint();
}

// The last words of the page's text, as the viewer finds them: the page
// read whole and shown at its end.
bool EndShown(TMainForm *Form, const QString &Words)
{
    renderer::TPageViewer *v = Form->HTML1->ActiveViewer();
    if (!v)
        return false;
    ReadWhole(v);
    ShowAt(Form, v, v->DocHeight);
    return !Words.isEmpty() && v->Document().SearchText(0, Words, true) >= 0;
}

// The first screen of a refresh: from its start until the part shown is
// laid out and painted.
double FirstScreen(TMainForm *Form, double &Returned)
{
    QElapsedTimer t;
    t.start();
    Form->SpeedButton1Click(Form->RefreshBtn);
    Returned = Ms(t);
    RunPendingLoad(Form->HTML1);
    if (renderer::TPageViewer *v = Form->HTML1->ActiveViewer()) {
        UntilShown(v);
        v->PaintPanel->repaint();
    }
    return Ms(t);
}

int PreviewSide(const QString &Path, const QString &LastWords)
{
    auto *form = new TMainForm;
    form->resize(1000, 750);
    form->show();
    QApplication::processEvents();
    if (!form->OpenDocument(Path))
        return 2;
    if (!WaitWhileReading(form))
        return 3;
    QApplication::processEvents();
    // The memory of the page as the viewer holds it once at rest, then read
    // whole, and without it.
    const double atRest = HeapMegabytes();
    // A refresh replacing the page shown as it is then: its first screen.
    double restReturned = 0;
    const double replacingRest = FirstScreen(form, restReturned);
    if (!WaitWhileReading(form))
        return 3;
    const bool firstOk = EndShown(form, LastWords);
    WaitWhileFreeing();
    const double withPage = HeapMegabytes();
    // From the end back to the middle of the page.
    QElapsedTimer m;
    m.start();
    if (renderer::TPageViewer *v = form->HTML1->ActiveViewer())
        ShowAt(form, v, v->DocHeight / 2);
    const double middle = Ms(m);

    // The same replacing the page read whole.
    double replacingReturned = 0;
    const double replacing = FirstScreen(form, replacingReturned);
    if (!WaitWhileReading(form))
        return 3;
    // The same after a key typed in the editor: about 100 K characters of
    // the text above the part shown (as far down the text as the part shown
    // is down the page), and near the page's top.
    const auto typedAt = [form](double Fraction, qsizetype Less, double &Returned) {
        TMDIChild *child = form->ActiveMDIChild();
        const int length = child->Memo1->TextLength();
        child->Memo1->SetSelStart(int(std::clamp<qsizetype>(qsizetype(length * Fraction) - Less, 0, length)));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(child->Memo1, &press);
        QApplication::processEvents();
        const double first = FirstScreen(form, Returned);
        return WaitWhileReading(form) ? first : -1.0;
    };
    double fraction = 0.5;
    if (renderer::TPageViewer *v = form->HTML1->ActiveViewer(); v && v->DocHeight > 0)
        fraction = double(v->VScrollPosition()) / v->DocHeight;
    double aboveReturned = 0, topReturned = 0;
    const double above = typedAt(fraction, 100 * 1000, aboveReturned);
    const double top = typedAt(0, -2000, topReturned);
    if (above < 0 || top < 0)
        return 3;
    form->HTML1->ActiveViewer()->Clear();
    WaitWhileFreeing();
    const double without = HeapMegabytes();

    // A refresh into an empty viewer: the part shown, then painted, then
    // the whole.
    QElapsedTimer t;
    double shown = 0;
    t.start();
    const double painted = FirstScreen(form, shown);
    const bool reading = form->HTML1->Processing();
    if (!WaitWhileReading(form))
        return 3;
    const double rest = Ms(t);
    WaitWhileFreeing();
    const double again = HeapMegabytes();
    QElapsedTimer w;
    w.start();
    ReadWhole(form->HTML1->ActiveViewer());
    const double whole = rest + Ms(w);

    // A refresh while one reads: the first one's page is dropped.
    form->SpeedButton1Click(form->RefreshBtn);
    QApplication::processEvents();
    t.start();
    form->SpeedButton1Click(form->RefreshBtn);
    const double replaced = Ms(t);
    // A key typed meanwhile: handled and painted between two slices.
    TMDIChild *child = form->ActiveMDIChild();
    child->Memo1->SetSelStart(0);
    QApplication::processEvents();
    t.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::postEvent(child->Memo1, press.clone());
    QApplication::processEvents();
    child->Memo1->repaint();
    const double key = Ms(t);
    if (!WaitWhileReading(form))
        return 3;
    // (What is left once the preview rests, before the check reads the
    // page whole.)
    WaitWhileFreeing();
    const double afterReplace = HeapMegabytes();
    const bool lastOk = EndShown(form, LastWords);

    Report({{"shown", shown},
            {"painted", painted},
            {"replacing", replacing},
            {"replacing_rest", replacingRest},
            {"replacing_returned", replacingReturned},
            {"above", above},
            {"above_returned", aboveReturned},
            {"top", top},
            {"top_returned", topReturned},
            {"rest", rest},
            {"rest_mb", atRest - without},
            {"reading", reading ? 1 : 0},
            {"whole", whole},
            {"middle", middle},
            {"page_mb", withPage - without},
            {"again_mb", again - without},
            {"replaced_mb", afterReplace - without},
            {"replace", replaced},
            {"key", key},
            {"checked", firstOk && lastOk ? 1 : 0}});
    std::_Exit(0);
}

std::map<std::string, double> RunSide(const QString &Path, const QString &LastWords)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QApplication::applicationFilePath(), {QStringLiteral("--side"), Path, LastWords});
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
        std::printf("  (ended with code %d and no figures)\n", p.exitCode());
    return values;
}

void Case(const QString &Path, const QString &Name, const QString &LastWords)
{
    const double megabytes = QFileInfo(Path).size() / 1048576.0;
    std::printf("\n%s: %.2f MB\n", qPrintable(Name), megabytes);
    std::fflush(stdout);
    std::map<std::string, double> r = RunSide(Path, LastWords);
    if (r.empty())
        return;
    std::printf("  refresh replacing the page as opened, first screen %9.1f ms to painted\n", r["replacing_rest"]);
    std::printf("  refresh replacing the page read whole, first screen %8.1f ms to painted (the command returns in %.1f ms)\n",
                r["replacing"], r["replacing_returned"]);
    std::printf("  the same after a key typed 100 K characters above it %6.1f ms (returns in %.1f ms)\n", r["above"],
                r["above_returned"]);
    std::printf("  the same after a key typed near the page's top %11.1f ms (returns in %.1f ms)\n", r["top"],
                r["top_returned"]);
    std::printf("  refresh, empty viewer, first screen       %9.1f ms to painted (the command returns in %.1f ms)%s\n",
                r["painted"], r["shown"], r["reading"] == 1 ? ", the rest read between events" : "");
    std::printf("  until the preview rests                   %9.1f ms; the whole page read and laid out %.1f ms\n",
                r["rest"], r["whole"]);
    std::printf("  memory of the preview at rest             %9.1f MB (%.2f of the page's size; %.1f MB read again)\n",
                r["rest_mb"], r["rest_mb"] / megabytes, r["again_mb"]);
    std::printf("  memory of the page read whole, at its end %9.1f MB (%.2f of the page's size)\n", r["page_mb"],
                r["page_mb"] / megabytes);
    std::printf("  from the end back to the middle           %9.1f ms until shown there\n", r["middle"]);
    std::printf("  a refresh replacing one under way         %9.1f ms; memory after it %.1f MB (%.2f of the page's size)\n",
                r["replace"], r["replaced_mb"], r["replaced_mb"] / megabytes);
    std::printf("  a key typed while the preview reads       %9.1f ms to be handled and painted\n", r["key"]);
    std::printf("  %s\n", r["checked"] == 1 ? "checked: the page's last words shown" : "NOT CHECKED");
}

QString RealPage()
{
    const QString named = qEnvironmentVariable("TAVRION_BENCH_PAGE");
    if (!named.isEmpty())
        return named;
    const QString node = QStringLiteral("/usr/share/doc/nodejs/api/all.html");
    return QFileInfo::exists(node) ? node : QString();
}

// The last words of a page's text outside its tags (what the viewer shows
// last), a few of them.
QString LastWords(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const qint64 size = f.size();
    f.seek(std::max<qint64>(0, size - 65536));
    const QString tail = QString::fromUtf8(f.readAll());
    // The text after the last tag that is followed by letters.
    qsizetype end = tail.size();
    while (end > 0) {
        const qsizetype close = tail.lastIndexOf(u'>', end - 1);
        const qsizetype open = tail.indexOf(u'<', close + 1);
        const QString run = tail.mid(close + 1, (open < 0 ? end : std::min(open, end)) - close - 1).simplified();
        if (run.size() >= 4 && !run.contains(u'&')) {
            const QStringList words = run.split(u' ');
            return words.mid(std::max<qsizetype>(0, words.size() - 2)).join(u' ');
        }
        end = close;
    }
    return QString();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 4 && QByteArray(argv[1]) == "--side") {
        bench::QuietProgram program(argc, argv, bench::Preview::BuiltIn);
        return PreviewSide(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]));
    }
    bench::QuietProgram program(argc, argv);
    QStringList cases;
    for (int i = 1; i < argc; ++i)
        cases << QString::fromLocal8Bit(argv[i]);
    if (cases.isEmpty()) {
        cases << QStringLiteral("10") << QStringLiteral("100");
        if (!RealPage().isEmpty())
            cases << RealPage();
    }
    for (const QString &c : cases) {
        // "repeat:N:path": the page repeated to N megabytes.
        if (c.startsWith(QLatin1String("repeat:"))) {
            const qsizetype colon = c.indexOf(u':', 7);
            const double mb = c.mid(7, colon - 7).toDouble();
            const QString source = c.mid(colon + 1);
            QFile in(source);
            if (colon < 0 || !in.open(QIODevice::ReadOnly))
                return 1;
            // The body's content again and again between the page's head
            // and its end.
            const QByteArray one = in.readAll();
            const QByteArray lower = one.toLower();
            const qsizetype open = lower.indexOf("<body");
            const qsizetype from = open < 0 ? 0 : lower.indexOf('>', open) + 1;
            const qsizetype to = std::max(from, lower.lastIndexOf("</body") < 0 ? one.size() : lower.lastIndexOf("</body"));
            const QByteArray body = one.mid(from, to - from);
            const QString path = program.FilePath(QStringLiteral("repeated.html"));
            QFile out(path);
            if (body.isEmpty() || !out.open(QIODevice::WriteOnly))
                return 1;
            out.write(one.left(to));
            for (qint64 written = to; written < qint64(mb * 1048576); written += body.size())
                out.write(body);
            out.write(one.mid(to));
            out.close();
            Case(path, QFileInfo(source).fileName() + QStringLiteral(" repeated"), LastWords(source));
            QFile::remove(path);
            continue;
        }
        bool number = false;
        const double megabytes = c.toDouble(&number);
        if (!number) {
            Case(c, QFileInfo(c).fileName(), LastWords(c));
            continue;
        }
        const QString path = program.FilePath(QStringLiteral("generated.html"));
        const QString last = QStringLiteral("The last words of the generated page");
        {
            QString page = bench::GeneratePage(qsizetype(std::max(0.1, megabytes) * 1024 * 1024));
            page.insert(page.lastIndexOf(QLatin1String("</BODY>")), QStringLiteral("<P>%1</P>\r\n").arg(last));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(page.toUtf8()) < 0)
                return 1;
        }
        Case(path, QStringLiteral("generated page"), last);
        QFile::remove(path);
    }
    return 0;
}
