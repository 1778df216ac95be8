/*
 * Works out the folder of the program's data and the path of its .ini file afresh on each call. A
 * value held in g_folder or g_ini wins; otherwise the answer comes from the environment, the place
 * of the executable or the user's configuration folder. ProgramIniFile hands over to
 * ProgramIniFileFor, which names the file after ProgramBaseName.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString g_folder;
QString g_ini;

bool HoldsProgramFiles(const QDir &d)
{
    return d.exists(QStringLiteral("help")) || d.exists(QStringLiteral("ref"));
}

QString WithSlash(QString s)
{
    // cleanPath drops a trailing slash except on a root, so "/opt/x/" loses its slash and gets it
    // back, while "/" stays "/".
    s = QDir::cleanPath(s);
    if (!s.endsWith(u'/'))
        s += u'/';
    return s;
}
} // namespace

void SetProgramFolder(const QString &Folder) { g_folder = Folder.isEmpty() ? QString() : WithSlash(Folder); }
void SetProgramIniFile(const QString &File) { g_ini = File; }

QString ProgramFilePath()
{
    QString p = QCoreApplication::applicationFilePath();
    if (p.isEmpty() && QCoreApplication::instance() == nullptr)
        p = QStringLiteral("tavrion");
    return p;
}

QString ProgramBaseName()
{
    // completeBaseName cuts the last suffix alone: "prog-2.1.exe" gives "prog-2.1".
    const QString name = QFileInfo(ProgramFilePath()).completeBaseName();
    return name.isEmpty() ? QStringLiteral("tavrion") : name;
}

QString ProgramFolder()
{
    if (!g_folder.isEmpty())
        return g_folder;
    const QString env = qEnvironmentVariable("TAVRION_PROGRAM_FOLDER");
    // This folder is taken as given, without the HoldsProgramFiles check that the candidates below
    // must pass.
    if (!env.isEmpty())
        return WithSlash(env);
    const QDir exeDir(QCoreApplication::applicationDirPath());
    if (HoldsProgramFiles(exeDir))
        return WithSlash(exeDir.absolutePath());
    const QDir shared(exeDir.absoluteFilePath(QStringLiteral("../share/tavrion")));
    if (HoldsProgramFiles(shared))
        return WithSlash(shared.absolutePath());
#ifdef TAVRION_SOURCE_PROGRAM_DIR
    const QDir source(QStringLiteral(TAVRION_SOURCE_PROGRAM_DIR));
    if (HoldsProgramFiles(source))
        return WithSlash(source.absolutePath());
#endif
    // Nothing matched: the program's own folder is returned although it holds neither help nor
    // ref.
    return WithSlash(exeDir.absolutePath());
}

QString ProgramIniFile()
{
    if (!g_ini.isEmpty())
        return g_ini;
    return ProgramIniFileFor(QCoreApplication::applicationDirPath());
}

QString ProgramIniFileFor(const QString &ProgramDir)
{
    const QString name = ProgramBaseName() + QStringLiteral(".ini");
    const QFileInfo dir(ProgramDir);
    if (!ProgramDir.isEmpty() && dir.isDir() && dir.isWritable())
        return QDir(ProgramDir).filePath(name);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Kestrova Media");
    QDir().mkpath(config);
    return QDir(config).filePath(name);
}

} // namespace platform
