#include "TestSupport.h"

#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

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
    qAddPostRoutine([] { delete g_scratch; g_scratch = nullptr; });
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
