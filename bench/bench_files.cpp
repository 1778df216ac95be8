// The file commands on a large page: open a page from disk (read, decode,
// colour), save it back with a backup (encode, write beside it, replace),
// and check that the bytes came back unchanged; then a line edited in the
// middle of the page and saved again, the other lines unchanged. Side by
// side with a plain copy of the file, the least any save can cost. With
// "mixed", every third line ends in LF and the others in CR LF: each line's
// end is carried over through a match of the page's lines. The copy and the
// saves are timed in five rounds, taken in turn, and the best and the median
// of each printed: the disk is shared with whatever else the machine does.
//
// The whole runs three times, each in a process of its own: with the
// preview panel shown as a first start leaves it, with the browser engine
// and with the built-in viewer, then with the panel hidden. The commands
// return before the preview has its page; the time until it has it (the
// built-in viewer reading and laying out between events what it shows),
// the memory in use then and the peak are printed beside them, and a key
// typed at once after a save is timed beside a key alone. PREVIEW=hidden,
// builtin (any of hidden, builtin, engine) limits the runs. A path instead
// of the size times that page (a copy of it).
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_files
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_files [megabytes|page] [lf|cp1252|mixed]

#include "BenchSupport.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "platform/DocumentFile.h"
#include "platform/TimeTrace.h"
#include "platform/WebBrowser.h"
#include "renderer/FramesetViewer.h"

#include <QFile>
#include <QKeyEvent>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using bench::Ms;

namespace {

double PeakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// The memory in use now (VmRSS).
double RssMegabytes()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Times the first paint of the editor (or a part of it) after it starts:
// the moment the key typed reaches the screen, whatever else the events
// that follow do.
class TPaintWatch : public QObject
{
public:
    TPaintWatch(QWidget *Editor, QElapsedTimer &Timer) : m_editor(Editor), m_timer(Timer)
    {
        qApp->installEventFilter(this);
    }
    ~TPaintWatch() override { qApp->removeEventFilter(this); }
    double Painted = -1;

    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Painted >= 0 || Event->type() != QEvent::Paint || !Watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(Watched);
        if (w != m_editor && !m_editor->isAncestorOf(w))
            return false;
        // painted here, then timed
        w->removeEventFilter(this);
        qApp->removeEventFilter(this);
        const bool handled = Watched->event(Event);
        Painted = Ms(m_timer);
        return handled;
    }

private:
    QWidget *m_editor;
    QElapsedTimer &m_timer;
};

// One key typed at the caret of Child, until it is handled and painted.
double KeyToScreen(TMDIChild *Child)
{
    QElapsedTimer t;
    t.start();
    TPaintWatch watch(Child->Memo1, t);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Child->Memo1, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(Child->Memo1, &release);
    QApplication::processEvents();
    QApplication::processEvents();
    return watch.Painted >= 0 ? watch.Painted : Ms(t);
}

// A generated page with accented letters, so that the encoding matters, in
// the line-end style asked.
QByteArray EncodedPage(qsizetype Characters, const char *Break, bool Windows1252, bool Mixed)
{
    QString s = bench::GeneratePage(Characters, bench::PageText::French, QString::fromLatin1(Break));
    if (Mixed) {
        QStringList lines = s.split(QStringLiteral("\r\n"));
        s.clear();
        for (qsizetype i = 0; i < lines.size(); ++i)
            s += lines.at(i) + (i + 1 == lines.size() ? "" : i % 3 == 2 ? "\n" : "\r\n");
    }
    // The page's letters are all in Latin-1, where Windows-1252 has them too.
    return Windows1252 ? s.toLatin1() : s.toUtf8();
}

constexpr int kRounds = 5;

struct Times
{
    std::vector<double> ms;
    double Best() const { return *std::min_element(ms.begin(), ms.end()); }
    double Median() const
    {
        std::vector<double> v = ms;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

void PrintRatio(const char *What, const Times &Ours, const Times &Peer)
{
    std::printf("%-36s best %7.2f ms against %7.2f ms: %4.1f; median %7.2f ms against %7.2f ms: %4.1f\n", What,
                Ours.Best(), Peer.Best(), Ours.Best() / std::max(1e-6, Peer.Best()), Ours.Median(), Peer.Median(),
                Ours.Median() / std::max(1e-6, Peer.Median()));
}

int RunFiles(int argc, char *argv[], bench::Preview Mode)
{
    bench::QuietProgram program(argc, argv, Mode);
    // A number: a generated page of that many megabytes; else the path of
    // a page file, copied into the scratch folder.
    bool generated = argc <= 1;
    const double megabytes = argc > 1 ? std::max(0.1, QByteArray(argv[1]).toDouble(&generated)) : 10.0;
    const QByteArray style = argc > 2 ? QByteArray(argv[2]) : QByteArray("crlf");
    const bool cp1252 = style == "cp1252";
    const bool mixed = style == "mixed";
    const char *br = style == "lf" ? "\n" : "\r\n";

    QByteArray bytes;
    if (generated) {
        bytes = EncodedPage(qsizetype(megabytes * 1024 * 1024), br, cp1252, mixed);
    } else {
        QFile real(QString::fromLocal8Bit(argv[1]));
        if (!real.open(QIODevice::ReadOnly))
            return 1;
        bytes = real.readAll();
    }
    const QString path = program.FilePath(QStringLiteral("big.html"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    std::printf("page: %.2f MB, %s, peak memory before opening %.0f MB\n", bytes.size() / 1048576.0,
                !generated ? argv[1]
                : cp1252   ? "Windows-1252, CR LF"
                : style == "lf" ? "UTF-8, LF"
                : mixed         ? "UTF-8, CR LF and LF mixed"
                                : "UTF-8, CR LF",
                PeakMegabytes());

    // The least a save costs: the bytes copied to a new file. A save with a
    // backup also lets go of the backup before it, as a copy over an older
    // copy lets go of that one: both are timed, one after the other.
    Times copies, copiesOver;
    QElapsedTimer t;
    const auto copy = [&] {
        const QString to = program.FilePath(QStringLiteral("copy.html"));
        QFile::remove(to);
        t.start();
        QFile::copy(path, to);
        copies.ms.push_back(Ms(t));
        const QString over = program.FilePath(QStringLiteral("copy-over.html"));
        t.start();
        QFile::remove(over);
        QFile::copy(path, over);
        copiesOver.ms.push_back(Ms(t));
    };
    copy();
    std::printf("plain copy of the file:             %9.2f ms\n", copies.ms.back());

    TMainForm form;
    form.resize(1000, 750);
    form.show();
    QApplication::processEvents();
    // After the settings are read as the window shows.
    form.MakeBackup = true;
    // A first small page: the preview's engine is made as at any start.
    {
        const QString warm = program.FilePath(QStringLiteral("warm.html"));
        QFile f(warm);
        if (f.open(QIODevice::WriteOnly) && f.write("<HTML><BODY>warm</BODY></HTML>") > 0) {
            f.close();
            if (form.OpenDocument(warm)) {
                bench::WaitForPreview(form, Mode);
                form.CloseActiveDocument();
                QApplication::processEvents();
            }
        }
    }

    platform::TraceTime("bench: open");
    // What the open costs its thread: the pages the system gave it, and the
    // processor's time in it and in the system for it.
    rusage before{};
    ::getrusage(RUSAGE_THREAD, &before);
    t.start();
    const bool opened = form.OpenDocument(path);
    const double openMs = Ms(t);
    if (!opened)
        return 2;
    TMDIChild *child = form.ActiveMDIChild();
    platform::TraceTime("bench: opened, first paint");
    t.start();
    QApplication::processEvents();
    const double paintMs = Ms(t);
    platform::TraceTime("bench: painted");
    rusage after{};
    ::getrusage(RUSAGE_THREAD, &after);
    const auto cpuMs = [](const timeval &Tv) { return Tv.tv_sec * 1e3 + Tv.tv_usec / 1e3; };
    std::printf("open (read, decode, colour, show):  %9.2f ms  (first paint %.2f ms), peak memory %.0f MB\n",
                openMs + paintMs, paintMs, PeakMegabytes());
    std::printf("  on its thread: %ld page faults; processor %.1f ms, %.1f ms of it in the system\n",
                after.ru_minflt - before.ru_minflt,
                cpuMs(after.ru_utime) - cpuMs(before.ru_utime) + cpuMs(after.ru_stime) - cpuMs(before.ru_stime),
                cpuMs(after.ru_stime) - cpuMs(before.ru_stime));
    {
        const double previewMs = bench::WaitForPreview(form, Mode);
        std::printf("  the preview at rest after it:      %9.2f ms, peak memory %.0f MB, in use %.0f MB\n", previewMs,
                    PeakMegabytes(), RssMegabytes());
    }

    // The steps of a save, one by one.
    {
        t.start();
        form.UpdateLastModified(child);
        const double stampMs = Ms(t);
        t.start();
        const QString text = child->Memo1->Text();
        const double textMs = Ms(t);
        // The bytes made a slice at a time and only counted: what a save
        // costs beside the writing.
        t.start();
        platform::DocumentBytes made(text, child->FileFormat);
        const qint64 size = made.Size();
        const double makeMs = Ms(t);
        const QByteArray encoded = platform::EncodeDocument(text, child->FileFormat);
        t.start();
        const platform::WriteResult w =
            platform::WriteFileSafely(program.FilePath(QStringLiteral("steps.html")), encoded, false);
        const double writeMs = Ms(t);
        std::printf("  stamp %.2f ms, text %.2f ms, bytes made %.2f ms, bytes held written %.2f ms (%s)\n", stampMs,
                    textMs, makeMs, writeMs, w.ok() && size == encoded.size() ? "written" : "failed");
    }
    Times saves;
    t.start();
    const bool saved = form.SaveActiveDocument(false, path);
    saves.ms.push_back(Ms(t));
    QFile back(path);
    back.open(QIODevice::ReadOnly);
    QFile backup(platform::BackupFileName(path));
    backup.open(QIODevice::ReadOnly);
    const bool same = back.readAll() == bytes && backup.readAll() == bytes;
    std::printf("save with backup (encode, write):   %9.2f ms  (%s, bytes and backup %s), peak memory %.0f MB\n",
                saves.ms.back(), saved ? "written" : "NOT WRITTEN", same ? "unchanged" : "CHANGED", PeakMegabytes());
    // The rounds run back to back, tens of milliseconds apart: each starts
    // once the preview's page of the one before is written (by the engine's
    // writing thread), as a user's next save finds it, so that it does not
    // time two saves at once.
    for (int round = 1; round < kRounds; ++round) {
        copy();
        form.WaitForPreviewPages();
        t.start();
        form.SaveActiveDocument(false, path);
        saves.ms.push_back(Ms(t));
    }
    PrintRatio("save with backup / plain copy:", saves, copies);
    PrintRatio("  / copy over the last copy:", saves, copiesOver);
    {
        const double previewMs = bench::WaitForPreview(form, Mode);
        std::printf("  the preview at rest after the last save: %9.2f ms, peak memory %.0f MB, in use %.0f MB\n",
                    previewMs, PeakMegabytes(), RssMegabytes());
    }

    // One line edited in the middle: that line changes, the others are
    // written as they came.
    const int middle = child->Memo1->LineIndex(child->Memo1->LineCount() / 2);
    child->Memo1->SetSelStart(middle);
    form.InsertTagAroundSelection(QStringLiteral("~~~"), QString(), 1, true, true);
    Times edits;
    t.start();
    const bool savedEdit = form.SaveActiveDocument(false, path);
    edits.ms.push_back(Ms(t));
    back.close();
    back.open(QIODevice::ReadOnly);
    const QByteArray edited = back.readAll();
    qsizetype at = 0;
    while (at < edited.size() && at < bytes.size() && edited.at(at) == bytes.at(at))
        ++at;
    const bool rest = edited.size() == bytes.size() + 3 && edited.mid(at, 3) == "~~~" && edited.mid(at + 3) == bytes.mid(at);
    std::printf("save after one edit:                %9.2f ms  (%s, other bytes %s), peak memory %.0f MB\n",
                edits.ms.back(), savedEdit ? "written" : "NOT WRITTEN", rest ? "unchanged" : "CHANGED", PeakMegabytes());
    // Each further round edits the line again before its save.
    for (int round = 1; round < kRounds; ++round) {
        child->Memo1->SetSelStart(middle);
        form.InsertTagAroundSelection(QStringLiteral("~"), QString(), 1, true, true);
        form.WaitForPreviewPages();
        t.start();
        form.SaveActiveDocument(false, path);
        edits.ms.push_back(Ms(t));
    }
    PrintRatio("save after an edit / plain copy:", edits, copies);
    PrintRatio("  / copy over the last copy:", edits, copiesOver);

    // Many lines edited all over the page (every seventh, as a replace-all
    // might): the lines' ends are matched anew, then the page encoded.
    {
        QStringList lines = child->Memo1->Text().split(QStringLiteral("\r\n"));
        for (qsizetype i = 0; i < lines.size(); i += 7)
            lines[i] += QStringLiteral(" ~");
        const QString many = lines.join(QStringLiteral("\r\n"));
        t.start();
        const QByteArray encoded = platform::EncodeDocument(many, child->FileFormat);
        const double manyMs = Ms(t);
        std::printf("encode with every 7th line edited:  %9.2f ms  (%lld lines, %lld bytes)\n", manyMs,
                    qlonglong(lines.size()), qlonglong(encoded.size()));
    }

    // A key typed at once after a save (the preview's refresh may run
    // before it), against a key typed with nothing before it; each until
    // it is painted.
    {
        Times keys, keysAfterSave;
        for (int round = 0; round < kRounds; ++round) {
            bench::WaitForPreview(form, Mode);
            keys.ms.push_back(KeyToScreen(child));
            bench::WaitForPreview(form, Mode);
            form.SaveActiveDocument(false, path);
            keysAfterSave.ms.push_back(KeyToScreen(child));
        }
        PrintRatio("key after a save / key alone:", keysAfterSave, keys);
        bench::WaitForPreview(form, Mode);
        std::printf("  after the keys: peak memory %.0f MB, in use %.0f MB\n", PeakMegabytes(), RssMegabytes());
    }

    child->AllowClose();
    delete child->parentWidget();
    return saved && same && savedEdit && rest ? 0 : 3;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--preview") {
        const bench::Preview mode = bench::PreviewNamed(QString::fromLatin1(argv[2]));
        // The run's own arguments follow.
        argv[2] = argv[0];
        int rest = argc - 2;
        return RunFiles(rest, argv + 2, mode);
    }
    const QStringList asked = qEnvironmentVariable("PREVIEW").split(u',', Qt::SkipEmptyParts);
    int failed = 0;
    for (const char *mode : {"engine", "builtin", "hidden"}) {
        if (!asked.isEmpty() && !asked.contains(QLatin1String(mode)))
            continue;
        std::printf("\n== preview %s ==\n", mode);
        std::fflush(stdout);
        QStringList args{QStringLiteral("--preview"), QLatin1String(mode)};
        for (int i = 1; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QString::fromLocal8Bit(argv[0]), args);
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            std::printf("  (ended with code %d: a check failed)\n", p.exitCode());
            ++failed;
        }
    }
    return failed ? 3 : 0;
}
