// The shell list on a large folder: a full fill sorted by name, a sort by
// each column, and the refresh after one new file; side by side, in the
// same run, with `ls -l` on that folder (output to /dev/null) and with Qt's
// own QFileSystemModel up to its directoryLoaded with every row fetched.
// Each is timed in three rounds and the best kept; the results are given as
// ratios. Then the file dialog itself, shown, on that folder: how long its
// window leaves a key waiting while the list fills (the longest gap between
// the ticks of a 10 ms timer), and how soon Esc stops the fill.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_shelllist
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_shelllist [files]

#include "BenchSupport.h"

#include "files/FileMan.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using bench::Best;
using bench::Ms;

namespace {
void MakeFiles(const QString &Folder, int Count)
{
    const QByteArray folder = QFile::encodeName(Folder);
    // Names of many types, as a site's folder holds them.
    static const char *const types[] = {".html", ".txt", ".css", ".png", ".gif", ".jpg", ".js", ".htm", ".pdf", ""};
    for (int i = 0; i < Count; ++i) {
        const QByteArray name = folder + "/file" + QByteArray::number(i) + types[i % 10];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            const QByteArray body(i % 97, 'x');
            if (::write(fd, body.constData(), size_t(body.size())) < 0)
                std::perror("write");
            ::close(fd);
        }
    }
}
// What the window does while Busy holds: the longest gap between the ticks
// of a 10 ms timer (a key typed meanwhile waits that long), and the time
// until Busy ends.
struct Responsiveness
{
    double longestGap = 0;
    double total = 0;
};

Responsiveness WhileBusy(const std::function<bool()> &Busy)
{
    Responsiveness r;
    QElapsedTimer clock;
    clock.start();
    double last = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = Ms(clock);
        r.longestGap = std::max(r.longestGap, now - last);
        last = now;
    });
    tick.start(10);
    while (Busy()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        r.longestGap = std::max(r.longestGap, Ms(clock) - last);
    }
    r.total = Ms(clock);
    return r;
}
} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    const int files = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const QString folder = program.FilePath(QStringLiteral("big"));
    QDir().mkpath(folder);
    std::printf("making %d files...\n", files);
    MakeFiles(folder, files);

    // ls -l, its output thrown away.
    const double ls = Best(3, [&] {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("ls"), {QStringLiteral("-l"), folder});
        p.waitForFinished(-1);
        return Ms(t);
    });

    // QFileSystemModel up to directoryLoaded, every row fetched.
    const double qfsm = Best(3, [&] {
        QElapsedTimer t;
        t.start();
        QFileSystemModel model;
        QEventLoop loop;
        QObject::connect(&model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
        const QModelIndex root = model.setRootPath(folder);
        loop.exec();
        while (model.canFetchMore(root))
            model.fetchMore(root);
        volatile int rows = model.rowCount(root);
        (void)rows;
        return Ms(t);
    });

    TShellList list;
    list.SetOptions(list.Options() & ~ShellListOptionBit(ptsloDynamicRefresh));
    list.resize(600, 400);
    const double fill = Best(3, [&] {
        QElapsedTimer t;
        t.start();
        list.Folder()->SetPath(folder);
        list.FillList();
        list.FinishFill();
        return Ms(t);
    });
    const int rows = list.ShellModel()->Count();
    // Each column in turn, from the list sorted by name.
    const auto sortBy = [&](int Column) {
        return Best(3, [&] {
            QElapsedTimer t;
            t.start();
            list.SetSortColumn(Column);
            const double ms = Ms(t);
            list.SetSortColumn(1);
            return ms;
        });
    };
    const double byNameDown = sortBy(-1);
    const double bySize = sortBy(2);
    const double byModified = sortBy(4);
    // By type: the first sort after a fill asks each item's type.
    const double byType = Best(3, [&] {
        list.FillList();
        list.FinishFill();
        QElapsedTimer t;
        t.start();
        list.SetSortColumn(3);
        const double ms = Ms(t);
        list.SetSortColumn(1);
        return ms;
    });
    const double byTypeAgain = Best(3, [&] {
        QElapsedTimer t;
        t.start();
        list.SetSortColumn(3);
        const double ms = Ms(t);
        list.SetSortColumn(1);
        return ms;
    });
    int made = 0;
    const double resync = Best(3, [&] {
        QFile f(folder + QStringLiteral("/new") + QString::number(made++));
        f.open(QIODevice::WriteOnly);
        f.close();
        QElapsedTimer t;
        t.start();
        list.ResyncList();
        return Ms(t);
    });

    // The file dialog, shown, moving to the folder: its window answers
    // while the list fills; then Esc half way through.
    TFileManFrm form(nullptr, 12, program.Folder(), program.Folder());
    form.show();
    QCoreApplication::processEvents();
    Responsiveness dialogFill;
    int dialogRows = 0;
    {
        form.FolderCombo->Folder()->SetPath(program.Folder());
        form.FilesListView->FinishFill();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        form.FolderCombo->Folder()->SetPath(folder);
        const double first = Ms(t);
        dialogFill = WhileBusy([&] { return form.FilesListView->Filling(); });
        dialogFill.longestGap = std::max(dialogFill.longestGap, first);
        dialogFill.total += first;
        dialogRows = form.FilesListView->ShellModel()->Count();
    }
    double escape = -1;
    int stoppedRows = 0;
    {
        form.FolderCombo->Folder()->SetPath(program.Folder());
        form.FilesListView->FinishFill();
        form.FolderCombo->Folder()->SetPath(folder);
        QElapsedTimer t;
        t.start();
        while (form.FilesListView->Filling() && Ms(t) < 100)
            QCoreApplication::processEvents();
        QKeyEvent *esc = new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        t.restart();
        QCoreApplication::postEvent(form.FilesListView->View(), esc);
        WhileBusy([&] { return form.FilesListView->Filling(); });
        escape = Ms(t);
        stoppedRows = form.FilesListView->ShellModel()->Count();
    }

    std::printf("files in the folder          %d (listed %d)\n", files, rows);
    std::printf("ls -l                        %9.1f ms\n", ls);
    std::printf("QFileSystemModel, all rows   %9.1f ms\n", qfsm);
    std::printf("FillList, sorted by name     %9.1f ms   %.2fx ls -l, %.2fx QFileSystemModel\n", fill, fill / ls,
                fill / qfsm);
    std::printf("sort by name, descending     %9.1f ms   %.2fx the fill\n", byNameDown, byNameDown / fill);
    std::printf("sort by size                 %9.1f ms   %.2fx the fill\n", bySize, bySize / fill);
    std::printf("sort by modified             %9.1f ms   %.2fx the fill\n", byModified, byModified / fill);
    std::printf("sort by type, first          %9.1f ms   %.2fx the fill\n", byType, byType / fill);
    std::printf("sort by type, again          %9.1f ms   %.2fx the fill\n", byTypeAgain, byTypeAgain / fill);
    std::printf("ResyncList after one file    %9.1f ms   %.2fx the fill\n", resync, resync / fill);
    std::printf("dialog fill, shown (%d rows) %9.1f ms   %.2fx QFileSystemModel\n", dialogRows, dialogFill.total,
                dialogFill.total / qfsm);
    std::printf("  longest wait for a key     %9.1f ms\n", dialogFill.longestGap);
    std::printf("Esc during the fill          %9.1f ms   (%d rows kept)\n", escape, stoppedRows);
    return 0;
}
