// The file dialog's text criterion over a folder of pages: each page read
// for a text (any case), first through the criterion alone, then through
// the dialog's whole list fill with the text set; side by side, in the same
// run, with `grep -ril` on that folder (output to /dev/null). One page in
// ten holds the text near its end. Each is timed in three rounds and the
// best kept; the results are given as ratios.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_filedialog
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_filedialog [pages] [characters]

#include "BenchSupport.h"

#include "files/FileMan.h"
#include "files/shell/ShellList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

using bench::Best;
using bench::Ms;

namespace {
double Grep(const QString &Text, const QString &Folder)
{
    return Best(3, [&] {
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("grep"), {QStringLiteral("-ril"), Text, Folder});
        p.waitForFinished(-1);
        return Ms(t);
    });
}
} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    const int pages = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    const qsizetype characters = argc > 2 ? std::max(100, std::atoi(argv[2])) : 20000;
    const QString folder = program.FilePath(QStringLiteral("pages"));
    QDir().mkpath(folder);
    std::printf("making %d pages of %lld characters...\n", pages, qlonglong(characters));
    const QByteArray page = bench::GeneratePage(characters).toUtf8();
    const QByteArray french = bench::GeneratePage(characters, bench::PageText::French).toUtf8();
    QStringList paths;
    for (int i = 0; i < pages; ++i) {
        const QString path = folder + QStringLiteral("/page") + QString::number(i) + QStringLiteral(".html");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray &body = i % 2 ? french : page;
        if (i % 10 == 0)
            f.write(body.left(body.size() - 200) + "<p>The Sought Word é</p>" + body.right(200));
        else
            f.write(body);
        paths << path;
    }

    const QString ascii = QStringLiteral("sought word");
    const QString accented = QStringLiteral("WORD É");
    int found = 0;
    const auto criterion = [&](const QString &Text) {
        return Best(3, [&] {
            QElapsedTimer t;
            t.start();
            found = 0;
            for (const QString &path : std::as_const(paths))
                found += TFileManFrm::FileContainsText(path, Text) ? 1 : 0;
            return Ms(t);
        });
    };
    const double grepAscii = Grep(ascii, folder);
    const double ownAscii = criterion(ascii);
    const int foundAscii = found;
    const double grepAccented = Grep(accented, folder);
    const double ownAccented = criterion(accented);
    const int foundAccented = found;

    TFileManFrm form(nullptr, 0, folder, folder);
    form.TextCombo->setEditText(ascii);
    int listed = 0;
    const double fill = Best(3, [&] {
        QElapsedTimer t;
        t.start();
        form.FilesListView->FillList();
        const double ms = Ms(t);
        listed = form.FilesListView->ShellModel()->Count();
        return ms;
    });

    std::printf("pages                                 %d\n", pages);
    std::printf("grep -ril \"%s\"                 %9.1f ms\n", qPrintable(ascii), grepAscii);
    std::printf("criterion, ASCII text (%4d found)    %9.1f ms   %.2fx grep\n", foundAscii, ownAscii,
                ownAscii / grepAscii);
    std::printf("grep -ril \"%s\"                      %9.1f ms\n", qPrintable(accented), grepAccented);
    std::printf("criterion, accented text (%4d found) %9.1f ms   %.2fx grep\n", foundAccented, ownAccented,
                ownAccented / grepAccented);
    std::printf("dialog list fill (%4d listed)        %9.1f ms   %.2fx grep\n", listed, fill, fill / grepAscii);
    return 0;
}
