/*
 * Sets up an isolated environment for a test executable and runs what its first argument asks for:
 * a list of test functions, one registered unit, or a child routine. Test classes, row groups and
 * child routines are entered in three tables by calls that the macros place in static
 * initialisers, so the tables are filled before main reads them. Both running paths create the
 * QApplication first, then call InitTestEnvironment, then run the test or routine. RunChildRoutine
 * closes the circle by starting the same executable again with the child option and collecting its
 * output.
 */
#include "TestSupport.h"

#include "app/main.h"
#include "platform/HelpMode.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/ShellLaunch.h"
#include "platform/WebBrowser.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMetaMethod>
#include <QSet>
#include <QProcess>
#include <QStandardPaths>
#include <QWheelEvent>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace testsupport {

namespace {
// Null before InitTestEnvironment and again after the post routine has deleted it; ScratchFolder
// then falls back to the system's temporary folder.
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
    // Qt expects the runtime folder to be accessible to its owner alone and warns about other
    // permissions.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The storage root must be set before QuietStart below writes its settings, or they would not
    // go to the scratch folder.
    TRegIniFile::SetStorageRoot(root + QStringLiteral("/config"));
    platform::SetProgramFolder(QStringLiteral(TAVRION_TEST_PROGRAM_FOLDER));
    platform::SetProgramIniFile(root + QStringLiteral("/tavrion.ini"));
    platform::SetWebBrowserEnabled(false);
    // Web addresses reach no real browser; a test that wants one clears this.
    platform::SetWebAddressHook([](const QString &, const std::function<void(const QString &)> &) {});
    QuietStart();
    platform::HelpMode::Install();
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
    // The counter is shared by all names, so asking for "home" twice in a row gives home-1 and
    // home-2.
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

void SendWheel(QWidget *W, QPoint Angle, QPoint Pixels, Qt::KeyboardModifiers Modifiers)
{
    const QPointF at(W->width() / 2.0, W->height() / 2.0);
    // QWheelEvent takes the pixel delta before the angle delta, the reverse of this function's
    // parameters. sendEvent delivers at once, so the event can live on the stack.
    QWheelEvent e(at, W->mapToGlobal(at), Pixels, Angle, Qt::NoButton, Modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(W, &e);
}

} // namespace testsupport

namespace testsupport {

namespace {
// The meta-object lets a unit's functions be listed without calling the factory, so listing
// creates no test object.
struct Registered
{
    QByteArray unit;
    QByteArray sourceFile;
    TestFactory factory;
    const QMetaObject *testClass;
};

// A static inside the function is built at first use. Registrations come from static initialisers
// of several source files, whose order is not fixed, and a plain global might not exist yet. The
// two tables below follow the same pattern.
QList<Registered> &Registry()
{
    static QList<Registered> list;
    return list;
}

// The path tests/controls/tst_captionbutton.cpp gives the unit captionbutton.
QByteArray UnitOf(const char *SourceFile)
{
    QByteArray unit = QFileInfo(QString::fromLocal8Bit(SourceFile)).completeBaseName().toLocal8Bit();
    if (unit.startsWith("tst_"))
        unit = unit.mid(4);
    return unit;
}

// The functions whose rows run in groups, by unit and function.
QHash<QByteArray, int> &RowGroups()
{
    static QHash<QByteArray, int> groups;
    return groups;
}

QHash<QByteArray, ChildRoutine> &ChildRoutines()
{
    static QHash<QByteArray, ChildRoutine> routines;
    return routines;
}

const char kChildOption[] = "--child";
const char kListOption[] = "--list";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The child's address space: what it has mapped now and two gigabytes more.
// (The sanitizer build maps a vast shadow; there the sanitizer's own bound on
// the resident memory is asked for instead, when the child is started.)
void BoundChildMemory()
{
    if (kSanitized)
        return;
    QFile status(QStringLiteral("/proc/self/status"));
    // A line "VmSize: 250000 kB" gives 250000, and the bound becomes 250000 * 1024 + 2147483648 =
    // 2403483648 bytes. If the line cannot be read, the value stays 0 and no limit is set.
    qint64 mappedKb = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                mappedKb = line.mid(7).trimmed().split(' ').value(0).toLongLong();
    rlimit bound{};
    bound.rlim_cur = bound.rlim_max = rlim_t(mappedKb * 1024 + (qint64(2) << 30));
    if (mappedKb > 0)
        ::setrlimit(RLIMIT_AS, &bound);
}

int RunChild(int argc, char *argv[])
{
    const QByteArray name = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    const ChildRoutine routine = ChildRoutines().value(name);
    if (!routine) {
        fprintf(stderr, "no child routine %s\n", name.constData());
        return 2;
    }
    QApplication app(argc, argv);
    InitTestEnvironment();
    QStringList args;
    for (int i = 3; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Bounded only now, so that what the application and the environment have already mapped
    // counts as the base, not against the two gigabytes.
    BoundChildMemory();
    const int code = routine(args);
    // Flushed before the application is torn down, so the output reaches the pipe even if the
    // teardown fails.
    fflush(stdout);
    return code;
}
} // namespace

bool RegisterChildRoutine(const char *Name, ChildRoutine Routine)
{
    ChildRoutines().insert(QByteArray(Name), Routine);
    return true;
}

ChildResult RunChildRoutine(const char *Name, const QStringList &Args, int TimeoutMs)
{
    ChildResult r;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    // Added after the options already set: "a=1" becomes "a=1:hard_rss_limit_mb=3072".
    asan += QStringLiteral("%1hard_rss_limit_mb=3072").arg(asan.isEmpty() ? QString() : QStringLiteral(":"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), asan);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            QStringList{QLatin1String(kChildOption), QLatin1String(Name)} + Args);
    // Without a start the result keeps its defaults, finished false and exit code -1.
    if (!p.waitForStarted(TimeoutMs))
        return r;
    // The time-out applies to the start and to the run separately. After a kill, what was printed
    // so far is still returned, with finished left false.
    if (!p.waitForFinished(TimeoutMs)) {
        p.kill();
        p.waitForFinished(10000);
        r.output = QString::fromLocal8Bit(p.readAllStandardOutput());
        return r;
    }
    r.finished = true;
    // A crash also counts as finished, so a caller must look at crashed before trusting the exit
    // code.
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    r.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    return r;
}

bool RegisterTest(const char *SourceFile, TestFactory Factory, const QMetaObject *Class)
{
    // The constant true result of the registering functions only gives the macros a value to
    // initialise a variable with.
    Registry().append({UnitOf(SourceFile), SourceFile, Factory, Class});
    return true;
}

bool RegisterRowGroups(const char *SourceFile, const char *Function, int Groups)
{
    RowGroups().insert(UnitOf(SourceFile) + ' ' + Function, Groups);
    return true;
}

QList<QByteArray> TestFunctions(const QMetaObject &Class)
{
    // QtTest's own choice: the private slots without arguments or result,
    // but the data tables and the set-up and clean-up around the tests.
    static const QList<QByteArray> around = {"initTestCase", "cleanupTestCase", "init", "cleanup"};
    QList<QByteArray> functions;
    // Counting from 0 takes in the inherited methods too; the checks below have to drop the slots
    // of QObject.
    for (int i = 0; i < Class.methodCount(); ++i) {
        const QMetaMethod m = Class.method(i);
        if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Private || m.parameterCount() != 0
            || m.returnMetaType() != QMetaType::fromType<void>())
            continue;
        const QByteArray name = m.name();
        if (name.isEmpty() || name.endsWith("_data") || around.contains(name))
            continue;
        functions << name;
    }
    return functions;
}

int RunRegisteredTest(int argc, char *argv[])
{
    const QByteArray wanted = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (wanted == kChildOption)
        return RunChild(argc, argv);
    if (wanted == kListOption) {
        QSet<QByteArray> listed;
        for (const Registered &r : Registry())
            for (const QByteArray &function : TestFunctions(*r.testClass))
                listed.insert(r.unit + ' ' + function);
        // Checked before anything is printed, so a misspelt function name fails the listing with
        // no partial output.
        for (auto it = RowGroups().cbegin(); it != RowGroups().cend(); ++it) {
            if (!listed.contains(it.key())) {
                fprintf(stderr, "rows in groups for %s, which is not a test function\n", it.key().constData());
                return 1;
            }
        }
        for (const Registered &r : Registry()) {
            for (const QByteArray &function : TestFunctions(*r.testClass)) {
                const QByteArray line = r.unit + ' ' + function;
                const int groups = RowGroups().value(line, 1);
                if (groups > 1)
                    printf("%s %d\n", line.constData(), groups);
                else
                    printf("%s\n", line.constData());
            }
        }
        // A failed flush gives a non-zero exit, so a truncated list is not taken for a complete
        // one.
        return fflush(stdout) == 0 ? 0 : 1;
    }
    for (const Registered &r : Registry()) {
        if (r.unit != wanted)
            continue;
        QApplication app(argc, argv);
        InitTestEnvironment();
        QTest::setMainSourcePath(r.sourceFile.constData());
        // Declared after the application, so the test object is destroyed before it.
        std::unique_ptr<QObject> test(r.factory());
        // The unit name is ours; QtTest sees the rest of the arguments.
        QList<char *> args{argv[0]};
        // For "captionbutton pressAndRelease" QtTest sees the program name and pressAndRelease.
        for (int i = 2; i < argc; ++i)
            args << argv[i];
        return QTest::qExec(test.get(), int(args.size()), args.data());
    }
    // Reached when no registered unit has the wanted name, also when no argument was given.
    fprintf(stderr, "usage: %s UNIT [QtTest options]\nunits:", argv[0]);
    for (const Registered &r : Registry())
        fprintf(stderr, " %s", r.unit.constData());
    fprintf(stderr, "\n");
    return 2;
}

} // namespace testsupport
