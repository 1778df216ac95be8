#include "TestSupport.h"

#include "PicturePage.h"
#include "platform/InstanceChannel.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>

#include <csignal>

#include <sys/stat.h>

// Two real processes of the program: the first keeps running, later starts
// hand their files over and end without a window.
class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void secondStartHandsOverAndEnds();
    void secondStartWithoutFilesOnlyActivates();
    void crashedInstanceDoesNotBlockStartUp();
    void handedFileIsOpened();
    void twoFirstStartsMakeOneInstance();
    void unansweringInstanceDoesNotHoldALaterStart();
    void brokenLockDoesNotHoldStartUp();
    void pipeOnTheCommandLineDoesNotHoldStartUp();
    void anotherDisplayHasAnInstanceOfItsOwn();
    void startsOnAPageOfPictures();

private:
    QProcessEnvironment Environment(const QString &Display = QString()) const;
    QString Socket(const QString &Display = QString()) const;
    // Mode MergedChannels keeps what the program prints, to be read.
    QProcess *StartFirst(const QStringList &Args = {}, const QString &Display = QString(),
                         QProcess::ProcessChannelMode Mode = QProcess::ForwardedErrorChannel);
    int RunSecond(const QStringList &Args, const QString &WorkDir = QString(), const QString &Display = QString());
    QStringList Log() const;
    bool WaitForLog(const QString &Line);

    QString m_program;
    QString m_home;
    QString m_log;
    QList<QProcess *> m_running;
};

void TestStartup::initTestCase()
{
    m_program = QStringLiteral(TAVRION_TEST_BIN_DIR "/tavrion");
    QVERIFY2(QFileInfo::exists(m_program), "the program is built beside the tests");
    m_home = testsupport::NewFolder(QStringLiteral("home"));
    QDir().mkpath(m_home + QStringLiteral("/run"));
    QFile::setPermissions(m_home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_log = m_home + QStringLiteral("/handover.log");
}

QProcessEnvironment TestStartup::Environment(const QString &Display) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // One display, named or none, for every start of a test.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    if (!Display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), Display);
    env.insert(QStringLiteral("HOME"), m_home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home + QStringLiteral("/run"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home + QStringLiteral("/config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("TAVRION_HANDOVER_LOG"), m_log);
    return env;
}

QString TestStartup::Socket(const QString &Display) const
{
    return QDir(m_home + QStringLiteral("/run"))
        .filePath(platform::InstanceServer::SocketName(QStringLiteral("tavrion"), QStringLiteral("BigServer"),
                                                       platform::InstanceServer::SessionOf(Environment(Display))));
}

QProcess *TestStartup::StartFirst(const QStringList &Args, const QString &Display, QProcess::ProcessChannelMode Mode)
{
    auto *p = new QProcess(this);
    p->setProcessEnvironment(Environment(Display));
    p->setProcessChannelMode(Mode);
    p->start(m_program, Args);
    m_running << p;
    // Ready once its socket answers.
    const QString socket = Socket(Display);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000) {
        QLocalSocket s;
        s.connectToServer(socket);
        if (s.waitForConnected(200))
            return p;
        QTest::qWait(100);
    }
    return nullptr;
}

int TestStartup::RunSecond(const QStringList &Args, const QString &WorkDir, const QString &Display)
{
    QProcess p;
    p.setProcessEnvironment(Environment(Display));
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!WorkDir.isEmpty())
        p.setWorkingDirectory(WorkDir);
    p.start(m_program, Args);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

QStringList TestStartup::Log() const
{
    return QString::fromUtf8(testsupport::ReadFile(m_log)).split(u'\n', Qt::SkipEmptyParts);
}

bool TestStartup::WaitForLog(const QString &Line)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000) {
        if (Log().contains(Line))
            return true;
        QTest::qWait(50);
    }
    return false;
}

void TestStartup::cleanup()
{
    for (QProcess *p : m_running) {
        p->kill();
        p->waitForFinished(5000);
        delete p;
    }
    m_running.clear();
    QFile::remove(m_log);
    // What a test left of the channel: locks and sockets of killed starts.
    const QDir run(m_home + QStringLiteral("/run"));
    for (const QString &name : run.entryList(QDir::Files | QDir::System | QDir::Hidden))
        QFile::remove(run.filePath(name));
}

void TestStartup::secondStartHandsOverAndEnds()
{
    QVERIFY(StartFirst());
    const QString work = testsupport::NewFolder(QStringLiteral("work"));
    // A folder goes over whatever its name (the running instance offers its
    // open dialog in it).
    QVERIFY(QDir(work).mkdir(QStringLiteral("site.v2")));
    QElapsedTimer t;
    t.start();
    QCOMPARE(RunSecond({QStringLiteral("a.html"), QStringLiteral("/x/b.doc"), QString(), QStringLiteral("/x/C.HTML"),
                        QStringLiteral("/x/noext"), QStringLiteral("sub/d.css"), QStringLiteral("site.v2")},
                       work),
             0);
    const QStringList expected{QStringLiteral("ACTIVATE"),
                               QStringLiteral("EXECUTE ") + work + QStringLiteral("/a.html"),
                               QStringLiteral("EXECUTE /x/C.HTML"),
                               QStringLiteral("EXECUTE /x/noext"),
                               QStringLiteral("EXECUTE ") + work + QStringLiteral("/sub/d.css"),
                               QStringLiteral("EXECUTE ") + work + QStringLiteral("/site.v2")};
    // Each request was acknowledged before the next: all are in, in order,
    // when the second process has ended.
    QCOMPARE(Log(), expected);
    QVERIFY(m_running.first()->state() == QProcess::Running);
}

void TestStartup::secondStartWithoutFilesOnlyActivates()
{
    QVERIFY(StartFirst());
    QCOMPARE(RunSecond({}), 0);
    QCOMPARE(Log(), QStringList{QStringLiteral("ACTIVATE")});
}

void TestStartup::crashedInstanceDoesNotBlockStartUp()
{
    QProcess *first = StartFirst();
    QVERIFY(first);
    ::kill(pid_t(first->processId()), SIGKILL);
    QVERIFY(first->waitForFinished(5000));
    // The lock and the socket file are left behind; the next start becomes
    // the running instance and takes requests.
    QVERIFY(StartFirst());
    QCOMPARE(RunSecond({QStringLiteral("/y/e.htm")}), 0);
    QCOMPARE(Log(), (QStringList{QStringLiteral("ACTIVATE"), QStringLiteral("EXECUTE /y/e.htm")}));
}

void TestStartup::handedFileIsOpened()
{
    // Settings of a later run: no first-run question, no about box or tip.
    const QString conf = m_home + QStringLiteral("/config/Kestrova Media/Tavrion.conf");
    QDir().mkpath(QFileInfo(conf).path());
    QFile settings(conf);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Editor]\nLeftMargin=22\n[Tavrion]\nAbout=0\nTips=0\n");
    settings.close();
    QVERIFY(StartFirst());
    const QString work = testsupport::NewFolder(QStringLiteral("handed"));
    QFile page(work + QStringLiteral("/page.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<HTML>\r\n");
    page.close();
    QCOMPARE(RunSecond({QStringLiteral("page.html"), QStringLiteral("notes.doc")}, work), 0);
    QVERIFY(WaitForLog(QStringLiteral("OPENED ") + work + QStringLiteral("/page.html")));
    QCOMPARE(Log(), (QStringList{QStringLiteral("ACTIVATE"), QStringLiteral("EXECUTE ") + work + QStringLiteral("/page.html"),
                                 QStringLiteral("OPENED ") + work + QStringLiteral("/page.html")}));
    QFile::remove(conf);
}

void TestStartup::twoFirstStartsMakeOneInstance()
{
    // Two starts at the same moment with no instance running: the lock lets
    // one of them become the running instance; the other hands over to it
    // and ends.
    QList<QProcess *> starts;
    for (int i = 0; i < 2; ++i) {
        auto *p = new QProcess(this);
        p->setProcessEnvironment(Environment());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_running << p;
        starts << p;
    }
    for (QProcess *p : starts)
        p->start(m_program, {});
    QTRY_VERIFY_WITH_TIMEOUT(starts[0]->state() == QProcess::NotRunning || starts[1]->state() == QProcess::NotRunning,
                             30000);
    QTest::qWait(300);
    QProcess *ended = starts[0]->state() == QProcess::NotRunning ? starts[0] : starts[1];
    QProcess *running = ended == starts[0] ? starts[1] : starts[0];
    QCOMPARE(running->state(), QProcess::Running);
    QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended->exitCode(), 0);
    QCOMPARE(Log(), QStringList{QStringLiteral("ACTIVATE")});
}

void TestStartup::unansweringInstanceDoesNotHoldALaterStart()
{
    // An instance that holds the lock and takes connections but answers
    // nothing (stopped, or stuck in a call that never returns).
    QDir().mkpath(QFileInfo(Socket()).path());
    QLockFile lock(Socket() + QStringLiteral(".lock"));
    QVERIFY(lock.tryLock(0));
    QLocalServer silent;
    QLocalServer::removeServer(Socket());
    QVERIFY(silent.listen(Socket()));
    // The later start gives up on it and ends, saying why; it does not wait
    // for ever (RunSecond stops it after 30 seconds).
    const int code = RunSecond({QStringLiteral("/z/page.html")});
    QVERIFY2(code >= 0, "the later start was still waiting");
    QCOMPARE(code, 1);
}

void TestStartup::brokenLockDoesNotHoldStartUp()
{
    // A lock file left empty by a start that was killed while writing it:
    // no instance is behind it, and the next start becomes the running one.
    QDir().mkpath(QFileInfo(Socket()).path());
    QFile lock(Socket() + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();
    QVERIFY2(StartFirst(), "the start never became the running instance");
    QCOMPARE(RunSecond({QStringLiteral("/y/f.htm")}), 0);
    QCOMPARE(Log(), (QStringList{QStringLiteral("ACTIVATE"), QStringLiteral("EXECUTE /y/f.htm")}));
}

void TestStartup::pipeOnTheCommandLineDoesNotHoldStartUp()
{
    // Settings of a later run, and a named pipe with a page's name on the
    // command line: the start refuses it and goes on, so that a later start
    // is answered.
    const QString conf = m_home + QStringLiteral("/config/Kestrova Media/Tavrion.conf");
    QDir().mkpath(QFileInfo(conf).path());
    QFile settings(conf);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Editor]\nLeftMargin=22\n[Tavrion]\nAbout=0\nTips=0\n");
    settings.close();
    const QString pipe = testsupport::NewFolder(QStringLiteral("pipe")) + QStringLiteral("/page.html");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(StartFirst({pipe}));
    QCOMPARE(RunSecond({}), 0);
    QCOMPARE(Log(), QStringList{QStringLiteral("ACTIVATE")});
    QFile::remove(conf);
}

void TestStartup::anotherDisplayHasAnInstanceOfItsOwn()
{
    // The program on another display (another session of the same user) is
    // not the running instance of this one.
    const QString here = QStringLiteral(":91");
    const QString there = QStringLiteral(":92.0");
    QVERIFY(StartFirst({}, here));
    QVERIFY(Socket(here) != Socket(there));
    QVERIFY(StartFirst({}, there));
    QCOMPARE(m_running.at(0)->state(), QProcess::Running);
    QCOMPARE(m_running.at(1)->state(), QProcess::Running);
    QVERIFY(Log().isEmpty());
    // A later start on the first display hands over to the first only.
    QCOMPARE(RunSecond({}, QString(), QStringLiteral(":91.0")), 0);
    QCOMPARE(Log(), QStringList{QStringLiteral("ACTIVATE")});
}

void TestStartup::startsOnAPageOfPictures()
{
    // The built-in viewer previews the page named on the command line, with
    // its tiled background and a picture of every kind (one missing), and a
    // second such page handed over while the first is read.
    const QString conf = m_home + QStringLiteral("/config/Kestrova Media/Tavrion.conf");
    QDir().mkpath(QFileInfo(conf).path());
    QFile settings(conf);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[Editor]\nLeftMargin=22\nInternalViewer=1\n[Tavrion]\nAbout=0\nTips=0\n"
                   "[Navigator]\nTypeViewer=1\n");
    settings.close();
    const QString page = testsupport::WritePicturePage(testsupport::NewFolder(QStringLiteral("pictures")));
    const QString other = testsupport::WritePicturePage(testsupport::NewFolder(QStringLiteral("pictures")));
    QVERIFY(!page.isEmpty() && !other.isEmpty());
    QProcess *first = StartFirst({page}, QString(), QProcess::MergedChannels);
    QVERIFY(first);
    QCOMPARE(RunSecond({other}), 0);
    QVERIFY(WaitForLog(QStringLiteral("OPENED ") + other));
    // Both pages are read (small, at once) while the program goes on.
    QTest::qWait(1500);
    QCOMPARE(first->state(), QProcess::Running);
    const QString printed = QString::fromLocal8Bit(first->readAll());
    QVERIFY2(!printed.contains(QLatin1String("active painter")), qPrintable(printed));
    QFile::remove(conf);
}

TAVRION_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
