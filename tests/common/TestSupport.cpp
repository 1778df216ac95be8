#include "TestSupport.h"

#include "app/main.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

namespace testsupport {

namespace {
QTemporaryDir *g_scratch = nullptr;
int g_folders = 0;
} // namespace

void InitTestEnvironment()
{
    g_scratch = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/tavrion-test-XXXXXX"));
    QStandardPaths::setTestModeEnabled(true);
    const QString root = g_scratch->path();
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/runtime"));
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/runtime")).toLocal8Bit());
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TRegIniFile::SetStorageRoot(root + QStringLiteral("/config"));
    platform::SetProgramFolder(QStringLiteral(TAVRION_TEST_PROGRAM_FOLDER));
    platform::SetProgramIniFile(root + QStringLiteral("/tavrion.ini"));
    platform::SetWebBrowserEnabled(false);
    QuietStart();
    qAddPostRoutine([] { delete g_scratch; g_scratch = nullptr; });
}

void QuietStart()
{
    TRegIniFile reg(TMainForm::RegistryKey);
    reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("About"), false);
    reg.WriteBool(QStringLiteral("Tavrion"), QStringLiteral("Tips"), false);
    reg.Flush();
}

QString ScratchFolder() { return g_scratch ? g_scratch->path() : QDir::tempPath(); }

QString NewFolder(const QString &Name)
{
    const QString path = ScratchFolder() + QStringLiteral("/%1-%2").arg(Name).arg(++g_folders);
    QDir().mkpath(path);
    return path;
}

QString WriteFile(const QString &RelativePath, const QByteArray &Bytes)
{
    const QString path = QDir(ScratchFolder()).filePath(RelativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(Bytes);
    return path;
}

QByteArray ReadFile(const QString &Path)
{
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace testsupport

namespace testsupport {

namespace {
struct Registered
{
    QByteArray unit;
    QByteArray sourceFile;
    TestFactory factory;
};

QList<Registered> &Registry()
{
    static QList<Registered> list;
    return list;
}
} // namespace

bool RegisterTest(const char *SourceFile, TestFactory Factory)
{
    QByteArray unit = QFileInfo(QString::fromLocal8Bit(SourceFile)).completeBaseName().toLocal8Bit();
    if (unit.startsWith("tst_"))
        unit = unit.mid(4);
    Registry().append({unit, SourceFile, Factory});
    return true;
}

int RunRegisteredTest(int argc, char *argv[])
{
    const QByteArray wanted = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    for (const Registered &r : Registry()) {
        if (r.unit != wanted)
            continue;
        QApplication app(argc, argv);
        InitTestEnvironment();
        QTest::setMainSourcePath(r.sourceFile.constData());
        std::unique_ptr<QObject> test(r.factory());
        // The unit name is ours; QtTest sees the rest of the arguments.
        QList<char *> args{argv[0]};
        for (int i = 2; i < argc; ++i)
            args << argv[i];
        return QTest::qExec(test.get(), int(args.size()), args.data());
    }
    fprintf(stderr, "usage: %s UNIT [QtTest options]\nunits:", argv[0]);
    for (const Registered &r : Registry())
        fprintf(stderr, " %s", r.unit.constData());
    fprintf(stderr, "\n");
    return 2;
}

} // namespace testsupport
