#include "TestSupport.h"

#include <QProcess>

// The set-up command of the README, run at every start of the editor: it
// calls apt-get (which needs root and the network) only when a package is
// really missing.
class TestSetupScripts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installsOnlyWhatIsMissing();
};

namespace {

// Whether an installed package is Name or provides it.
bool Present(const QString &Name)
{
    QProcess q;
    q.start(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("-f=${Status}|${Package}|${Provides}\\n")});
    if (!q.waitForFinished(60000))
        return false;
    const QStringList rows = QString::fromLocal8Bit(q.readAllStandardOutput()).split(u'\n');
    for (const QString &row : rows) {
        const QStringList f = row.split(u'|');
        if (f.size() < 3 || !f.at(0).contains(QLatin1String("install ok installed")))
            continue;
        if (f.at(1) == Name)
            return true;
        for (const QString &provided : f.at(2).split(u','))
            if (provided.trimmed().section(u' ', 0, 0) == Name)
                return true;
    }
    return false;
}

} // namespace

void TestSetupScripts::installsOnlyWhatIsMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-query")).isEmpty())
        QSKIP("not a Debian system");
    // apt-get stands in by a script that writes down what it was asked.
    const QString bin = testsupport::NewFolder(QStringLiteral("bin"));
    const QString asked = bin + QStringLiteral("/asked");
    QFile fake(bin + QStringLiteral("/apt-get"));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\necho \"$@\" >> \"" + QFile::encodeName(asked) + "\"\nexit 0\n");
    fake.close();
    QVERIFY(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcess script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin + u':' + env.value(QStringLiteral("PATH")));
    script.setProcessEnvironment(env);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral("/bin/sh"), {QStringLiteral(TAVRION_TEST_SOURCE_DIR "/../scripts/deps.sh")});
    QVERIFY(script.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(script.readAll());
    const QString installing = output.section(QStringLiteral("Installing:"), 1, 1).section(u'\n', 0, 0);
    if (installing.isEmpty()) {
        QCOMPARE(script.exitCode(), 0);
        QVERIFY2(!QFile::exists(asked), "apt-get was called with nothing to install");
        return;
    }
    // Something was to be installed: each of it must be really missing here.
    const QStringList names = installing.split(u' ', Qt::SkipEmptyParts);
    for (const QString &name : names)
        QVERIFY2(!Present(name), qPrintable(name + QStringLiteral(" is there, yet it was to be installed")));
    QSKIP(qPrintable(QStringLiteral("really missing on this machine:") + installing));
}

TAVRION_TEST_MAIN(TestSetupScripts)
#include "tst_setupscripts.moc"
