#include "TestSupport.h"

#include "renderer/ParseFiber.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

using namespace renderer;

// Work run a slice at a time: it goes on where it yielded, with its own
// stack and exceptions; a cancel unwinds it, freeing what it holds.
class TestParseFiber : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void slicesGoOnWhereTheyStopped();
    void cancelUnwindsTheWork_data();
    void cancelUnwindsTheWork();
    void failureIsKept();
    void noYieldInsideAHandler();
    void stackLeavesNothingBehind_data();
    void stackLeavesNothingBehind();
};

namespace {

// Counts the objects alive, to see that an unwinding frees them.
struct Held
{
    explicit Held(int &Alive) : alive(Alive) { ++alive; }
    ~Held() { --alive; }
    int &alive;
};

// Deep enough to need a stack of its own beyond a few frames.
int Nested(int Depth, std::vector<int> &Steps)
{
    volatile int room[128];
    room[0] = Depth;
    if (Depth == 0) {
        Steps.push_back(1);
        TParseFiber::Current()->Yield();
        Steps.push_back(2);
        return room[0];
    }
    return Nested(Depth - 1, Steps) + room[0];
}

} // namespace

void TestParseFiber::slicesGoOnWhereTheyStopped()
{
    std::vector<int> steps;
    int result = -1;
    TParseFiber fiber([&] {
        steps.push_back(0);
        result = Nested(200, steps);
        TParseFiber::Current()->Yield();
        steps.push_back(3);
    });
    QVERIFY(!fiber.Done());
    QVERIFY(!TParseFiber::Current());
    QVERIFY(!fiber.Resume());
    QCOMPARE(steps, (std::vector<int>{0, 1}));
    QVERIFY(!TParseFiber::Current());
    QVERIFY(!fiber.Resume());
    QCOMPARE(steps, (std::vector<int>{0, 1, 2}));
    QCOMPARE(result, 200 * 201 / 2);
    QVERIFY(fiber.Resume());
    QCOMPARE(steps, (std::vector<int>{0, 1, 2, 3}));
    QVERIFY(fiber.Done());
    QVERIFY(!fiber.Cancelled());
    QVERIFY(!fiber.Failure());
    // Nothing more runs.
    QVERIFY(fiber.Resume());
    QCOMPARE(steps.size(), size_t(4));
}

void TestParseFiber::cancelUnwindsTheWork_data()
{
    QTest::addColumn<int>("resumes");
    QTest::addColumn<bool>("destroyOnly");
    QTest::newRow("never started") << 0 << false;
    QTest::newRow("stopped inside") << 1 << false;
    QTest::newRow("stopped deeper") << 2 << false;
    QTest::newRow("dropped while stopped") << 2 << true;
}

void TestParseFiber::cancelUnwindsTheWork()
{
    QFETCH(int, resumes);
    QFETCH(bool, destroyOnly);
    int alive = 0;
    bool finished = false;
    bool caughtAsError = false;
    {
        auto fiber = std::make_unique<TParseFiber>([&] {
            Held outer(alive);
            try {
                TParseFiber::Current()->Yield();
                Held inner(alive);
                TParseFiber::Current()->Yield();
            } catch (const std::exception &) {
                caughtAsError = true; // a cancel is no error of the work
            }
            finished = true;
        });
        for (int i = 0; i < resumes; ++i)
            QVERIFY(!fiber->Resume());
        QCOMPARE(alive, resumes == 0 ? 0 : resumes);
        if (!destroyOnly) {
            fiber->Cancel();
            QVERIFY(fiber->Done());
            QVERIFY(fiber->Cancelled());
            QVERIFY(!fiber->Failure());
            QCOMPARE(alive, 0);
        }
    }
    QCOMPARE(alive, 0);
    QVERIFY(!finished);
    QVERIFY(!caughtAsError);
}

void TestParseFiber::failureIsKept()
{
    TParseFiber fiber([] {
        TParseFiber::Current()->Yield();
        throw std::runtime_error("unclosed comment");
    });
    QVERIFY(!fiber.Resume());
    QVERIFY(fiber.Resume());
    QVERIFY(fiber.Failure());
    try {
        std::rethrow_exception(fiber.Failure());
    } catch (const std::runtime_error &e) {
        QCOMPARE(QByteArray(e.what()), QByteArray("unclosed comment"));
    }
}

void TestParseFiber::noYieldInsideAHandler()
{
    // The thread's exception being handled is not the fiber's to take
    // along: inside a handler the work goes on.
    int steps = 0;
    TParseFiber fiber([&] {
        try {
            throw std::runtime_error("read on");
        } catch (const std::runtime_error &) {
            TParseFiber::Current()->Yield();
            ++steps;
        }
        TParseFiber::Current()->Yield();
        ++steps;
    });
    QVERIFY(!fiber.Resume());
    QCOMPARE(steps, 1);
    try {
        throw std::logic_error("the caller's own");
    } catch (const std::logic_error &) {
        QVERIFY(fiber.Resume());
    }
    QCOMPARE(steps, 2);
}

void TestParseFiber::stackLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("finished") << false;
    QTest::newRow("cancelled deep inside") << true;
}

void TestParseFiber::stackLeavesNothingBehind()
{
    // A fiber's first frame never returns (it ends by switching back), and
    // one cancelled deep in its work unwinds its frames by an exception.
    // Memory mapped later where its stack was must read as any other: in a
    // sanitizer build, marks the frames left there would be reported as an
    // overflow when, say, a font file is mapped at those addresses.
    std::uintptr_t inside = 0;
    {
        std::vector<int> steps;
        TParseFiber fiber([&] {
            volatile char here = 0;
            inside = std::uintptr_t(&here);
            Nested(100, steps);
        });
        QVERIFY(!fiber.Resume());
        QFETCH(bool, cancelled);
        if (cancelled)
            fiber.Cancel();
        else
            QVERIFY(fiber.Resume());
        QCOMPARE(fiber.Cancelled(), cancelled);
    }
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const size_t size = 64 * page;
    const std::uintptr_t top = (inside & ~(page - 1)) + page;
    void *want = reinterpret_cast<void *>(top - size);
    void *got = mmap(want, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (got == MAP_FAILED || got != want) {
        if (got != MAP_FAILED)
            munmap(got, size);
        QSKIP("the fiber's former stack addresses are taken again");
    }
    std::vector<char> copy(size, 1);
    std::memcpy(copy.data(), got, copy.size());
    munmap(got, size);
    QCOMPARE(copy.front(), char(0));
    QCOMPARE(copy.back(), char(0));
}

TAVRION_TEST_MAIN(TestParseFiber)
#include "tst_parsefiber.moc"
