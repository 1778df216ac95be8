// Loading project files: a project of many distinct files, projects that
// list the same files again and again, and a file of random bytes. Each
// load is timed (the best of three rounds) side by side with the least any
// load can cost: the file read and split into lines, and each line's file
// looked up on the disk once. The messages each load asks are counted: a
// refusal is told once per load, however many lines it meets. Items -1: the
// file was refused whole, the open project kept.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTAVRION_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_project
//   QT_QPA_PLATFORM=offscreen build-bench/bench/bin/bench_project [files] [duplicate lines]

#include "BenchSupport.h"

#include "app/main.h"
#include "files/Gestion.h"
#include "files/ProjectFile.h"
#include "platform/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using bench::Ms;

namespace {

bool WriteBytes(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size();
}

// The floor: the file read, split into lines, each line's file looked up.
double Floor(const QString &Project, int &Found)
{
    QElapsedTimer t;
    t.start();
    QFile f(Project);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    Found = 0;
    for (const QByteArray &line : bytes.split('\n'))
        if (!line.contains('\0')) // no file's name
            Found += QFileInfo::exists(QString::fromUtf8(line.trimmed()));
    return Ms(t);
}

struct Load
{
    double ms = 0;
    int items = 0;
    int messages = 0;
};

Load LoadOnce(TMainForm &Form, const QString &Project)
{
    platform::DialogScript script;
    for (int i = 0; i < 8; ++i)
        script.answer(platform::IDOK);
    QElapsedTimer t;
    t.start();
    Form.LoadProject(Project);
    QApplication::processEvents();
    Load r;
    r.ms = Ms(t);
    r.items = GestionFrm && Form.ProjectFileName == Project ? GestionFrm->Count() : -1;
    r.messages = int(script.asked().size());
    return r;
}

void Row(TMainForm &Form, const char *What, const QString &Project)
{
    Load best;
    for (int round = 0; round < 3; ++round) {
        const Load r = LoadOnce(Form, Project);
        if (round == 0 || r.ms < best.ms)
            best = r;
    }
    double floorMs = 1e300;
    int found = 0;
    for (int round = 0; round < 3; ++round)
        floorMs = std::min(floorMs, Floor(Project, found));
    std::printf("%-34s %9.1f MB  load %9.2f ms  floor %8.2f ms  ratio %6.1f  items %6d  messages %d\n", What,
                QFileInfo(Project).size() / 1048576.0, best.ms, floorMs, best.ms / std::max(1e-3, floorMs), best.items,
                best.messages);
}

} // namespace

int main(int argc, char *argv[])
{
    bench::QuietProgram program(argc, argv);
    const int files = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int duplicates = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000000;

    const QString folder = program.FilePath(QStringLiteral("site"));
    QDir().mkpath(folder);
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        const QString path = folder + QStringLiteral("/page%1.htm").arg(i, 5, 10, QChar(u'0'));
        if (!WriteBytes(path, "<p>page</p>\r\n"))
            return 1;
        paths << path;
    }

    TMainForm form;
    form.resize(1000, 750);
    form.show();
    QApplication::processEvents();

    // Half the files, then a second and a third time each.
    const QString half = program.FilePath(QStringLiteral("half.proj"));
    std::printf("%d files in the folder\n", files);
    for (int n : {files / 4, files / 2, files}) {
        const QString project = program.FilePath(QStringLiteral("distinct%1.proj").arg(n));
        WriteBytes(project, files::TProjectFile::Write(paths.mid(0, n), 0));
        Row(form, qPrintable(QStringLiteral("%1 distinct files").arg(n)), project);
    }
    {
        QStringList twice = paths.mid(0, files / 2);
        twice += twice;
        twice += paths.mid(0, files / 2);
        WriteBytes(half, files::TProjectFile::Write(twice, 0));
        Row(form, qPrintable(QStringLiteral("%1 files, each three times").arg(files / 2)), half);
    }
    {
        // One file again and again: a file of the size the fault was seen at.
        QByteArray bytes;
        const QByteArray line = paths.first().toUtf8() + "\r\n";
        bytes.reserve(line.size() * duplicates + 4);
        for (int i = 0; i < duplicates; ++i)
            bytes += line;
        bytes += "0";
        const QString project = program.FilePath(QStringLiteral("same.proj"));
        WriteBytes(project, bytes);
        Row(form, qPrintable(QStringLiteral("one file %1 times").arg(duplicates)), project);
    }
    {
        QByteArray garbage(1 << 20, '\0');
        QRandomGenerator random(35);
        for (char &c : garbage)
            c = char(random.bounded(256));
        const QString project = program.FilePath(QStringLiteral("garbage.proj"));
        WriteBytes(project, garbage);
        Row(form, "1 MB of random bytes", project);
    }
    return 0;
}
