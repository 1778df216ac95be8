#pragma once

// Shared set-up of the tests: every test runs with its settings, INI file and
// runtime files in a scratch folder of its own, the program folder of the
// build tree, and no browser engine nor web browser unless it asks for one.

#include <QString>
#include <QTemporaryDir>
#include <QtTest/QtTest>

namespace testsupport {

// Called once before the tests of an executable run.
void InitTestEnvironment();

// Stores settings that keep the about box and the tip of the day from
// showing when a main window is first shown. The test environment starts
// with them; a test that empties the settings store and shows a main window
// calls it again (or scripts the two forms).
void QuietStart();

// The scratch folder of this test executable (removed at exit).
QString ScratchFolder();

// A fresh sub-folder of the scratch folder.
QString NewFolder(const QString &Name);

// Writes Bytes to a file of the scratch folder and returns its path.
QString WriteFile(const QString &RelativePath, const QByteArray &Bytes);
QByteArray ReadFile(const QString &Path);

// Turns the mouse wheel over the middle of W, as the user does: Angle in
// eighths of a degree (120 a step), Pixels from a fine wheel or a touchpad.
void SendWheel(QWidget *W, QPoint Angle, QPoint Pixels = QPoint(),
               Qt::KeyboardModifiers Modifiers = Qt::NoModifier);

// The tests of one folder are linked into one executable; each tst_<unit>.cpp
// registers its test class under <unit>, and the executable runs the class
// named by its first argument, with QtTest's own arguments after it (CTest
// runs a few test functions at a time as "<unit> <function>...").
// "--list" as the first argument prints each unit's test functions, one
// "<unit> <function>" a line (followed by a number of groups for a function
// whose rows run in groups), without starting the application.
using TestFactory = QObject *(*)();
bool RegisterTest(const char *SourceFile, TestFactory Factory, const QMetaObject *Class);
int RunRegisteredTest(int argc, char *argv[]);

// The test functions QtTest runs for Class, in its order.
QList<QByteArray> TestFunctions(const QMetaObject &Class);

// A data-driven function whose rows take long even run alone: its rows run
// as Groups CTest entries, <folder>_<unit>_<function>_<k>of<Groups>, the
// k-th with every Groups-th row from the k-th on (by their tags, as the
// executable lists them when it is linked).
bool RegisterRowGroups(const char *SourceFile, const char *Function, int Groups);

// Work that would hang or eat the machine's memory if the code under test
// were wrong (reading a pipe, a device) runs in a process of its own: the
// test executable started again on a routine registered by name, with the
// test environment, a bound on its memory, and a time-out after which it is
// killed. What the routine prints on its standard output comes back.
using ChildRoutine = int (*)(const QStringList &Args);
bool RegisterChildRoutine(const char *Name, ChildRoutine Routine);

struct ChildResult
{
    bool finished = false; // ended by itself before the time-out
    bool crashed = false;  // ended by a signal (memory bound, abort)
    int exitCode = -1;
    QString output;
};
ChildResult RunChildRoutine(const char *Name, const QStringList &Args, int TimeoutMs = 60000);

} // namespace testsupport

// Runs the rows of Function (a test function of this file) in Groups
// CTest entries.
#define TAVRION_TEST_ROW_GROUPS(Function, Groups) TAVRION_TEST_ROW_GROUPS_AT(Function, Groups, __LINE__)
#define TAVRION_TEST_ROW_GROUPS_AT(Function, Groups, Line) TAVRION_TEST_ROW_GROUPS_NAMED(Function, Groups, Line)
#define TAVRION_TEST_ROW_GROUPS_NAMED(Function, Groups, Line)                                \
    namespace {                                                                              \
    [[maybe_unused]] const bool tavrion_row_groups_##Line =                                  \
        testsupport::RegisterRowGroups(__FILE__, #Function, Groups);                         \
    }

// Registers the test class of this file.
#define TAVRION_TEST_MAIN(TestObject)                                                        \
    namespace {                                                                              \
    [[maybe_unused]] const bool tavrion_test_registered = testsupport::RegisterTest(         \
        __FILE__, []() -> QObject * { return new TestObject; }, &TestObject::staticMetaObject); \
    }
