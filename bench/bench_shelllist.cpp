// The shell list on a large folder: a full fill sorted by name, a sort by
// size, and the refresh after one new file; side by side, in the same run,
// with `ls -l` on that folder (output to /dev/null) and with Qt's own
// QFileSystemModel up to its directoryLoaded with every row fetched. Each is
// timed in three rounds and the best kept; the results are given as ratios.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_shelllist
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_shelllist [files]

#include "BenchSupport.h"

#include "files/shell/ShellList.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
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
    for (int i = 0; i < Count; ++i) {
        const QByteArray name = folder + "/file" + QByteArray::number(i) + (i % 3 == 0 ? ".html" : ".txt");
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            const QByteArray body(i % 97, 'x');
            if (::write(fd, body.constData(), size_t(body.size())) < 0)
                std::perror("write");
            ::close(fd);
        }
    }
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
        return Ms(t);
    });
    const int rows = list.ShellModel()->Count();
    const double bySize = Best(3, [&] {
        QElapsedTimer t;
        t.start();
        list.SetSortColumn(2);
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

    std::printf("files in the folder          %d (listed %d)\n", files, rows);
    std::printf("ls -l                        %9.1f ms\n", ls);
    std::printf("QFileSystemModel, all rows   %9.1f ms\n", qfsm);
    std::printf("FillList, sorted by name     %9.1f ms   %.2fx ls -l, %.2fx QFileSystemModel\n", fill, fill / ls,
                fill / qfsm);
    std::printf("sort by size                 %9.1f ms   %.2fx the fill\n", bySize, bySize / fill);
    std::printf("ResyncList after one file    %9.1f ms   %.2fx the fill\n", resync, resync / fill);
    return 0;
}
