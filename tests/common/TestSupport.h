#pragma once

// Shared set-up of the tests: every test runs with its settings, INI file and
// runtime files in a scratch folder of its own, the program folder of the
// build tree, and no browser engine unless it asks for one.

#include <QString>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace testsupport {

// Called once before the tests of an executable run.
void InitTestEnvironment();

// The scratch folder of this test executable (removed at exit).
QString ScratchFolder();

// A fresh sub-folder of the scratch folder.
QString NewFolder(const QString &Name);

// Writes Bytes to a file of the scratch folder and returns its path.
QString WriteFile(const QString &RelativePath, const QByteArray &Bytes);
QByteArray ReadFile(const QString &Path);

} // namespace testsupport

// Like QTEST_MAIN, with the shared environment set up first.
#define TAVRION_TEST_MAIN(TestObject)                                    \
    int main(int argc, char *argv[])                                     \
    {                                                                    \
        QApplication app(argc, argv);                                    \
        testsupport::InitTestEnvironment();                              \
        TestObject tc;                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                       \
        return QTest::qExec(&tc, argc, argv);                            \
    }
