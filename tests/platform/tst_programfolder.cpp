/*
 * Checks where the program finds its folder of resources and where it keeps its ini file. Both can
 * be set by hand, and the folder also through an environment variable. Each test first clears what
 * was set, to reach the lookup itself, and ends by setting a test location again.
 */
#include "TestSupport.h"

#include "platform/ProgramFolder.h"

#include <QStandardPaths>

using namespace platform;

class TestProgramFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void foundBesideTheBuiltProgram();
    void iniFileBesideProgramWhenWritable();
};

void TestProgramFolder::foundBesideTheBuiltProgram()
{
    SetProgramFolder(QString());
    qputenv("TAVRION_PROGRAM_FOLDER", "");
    // Tests run from tests/bin/, which holds no program files: the lookup
    // goes on to the source tree's resources.
    const QString found = ProgramFolder();
    QVERIFY(found.endsWith(u'/'));
    QVERIFY2(QDir(found).exists(QStringLiteral("help")), qPrintable(found));
    // The variable counts at each call, even after an earlier lookup has succeeded, and the result
    // gains the closing slash.
    qputenv("TAVRION_PROGRAM_FOLDER", TAVRION_TEST_BIN_DIR);
    QCOMPARE(ProgramFolder(), QStringLiteral(TAVRION_TEST_BIN_DIR "/"));
    QVERIFY(QDir(ProgramFolder()).exists(QStringLiteral("ref")));
    QVERIFY(QDir(ProgramFolder()).exists(QStringLiteral("EScripts")));
    // Both settings outlast this function, so they are put back for the test that follows.
    qunsetenv("TAVRION_PROGRAM_FOLDER");
    SetProgramFolder(QStringLiteral(TAVRION_TEST_PROGRAM_FOLDER));
}

void TestProgramFolder::iniFileBesideProgramWhenWritable()
{
    SetProgramIniFile(QString());
    const QString ini = ProgramIniFile();
    QCOMPARE(QFileInfo(ini).fileName(), ProgramBaseName() + QStringLiteral(".ini"));
    // Holds only while the folder of the test program can be written to.
    QCOMPARE(QFileInfo(ini).absolutePath(), QCoreApplication::applicationDirPath());
    // A program folder that cannot take the file: the user's configuration
    // folder does, and is made when missing.
    const QString elsewhere = ProgramIniFileFor(testsupport::ScratchFolder() + QStringLiteral("/no/such/folder"));
    QCOMPARE(QFileInfo(elsewhere).fileName(), ProgramBaseName() + QStringLiteral(".ini"));
    QCOMPARE(QFileInfo(elsewhere).absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Kestrova Media"));
    QVERIFY(QFileInfo(QFileInfo(elsewhere).absolutePath()).isDir());
    // From here on the ini file lies in the scratch folder, not beside the program.
    SetProgramIniFile(testsupport::ScratchFolder() + QStringLiteral("/tavrion.ini"));
}

TAVRION_TEST_MAIN(TestProgramFolder)
#include "tst_programfolder.moc"
