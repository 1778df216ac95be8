// Scaling by a ratio: the product never overflows, halves round away from
// zero whatever the signs, and a zero divisor or a result beyond 32 bits
// gives -1.

#include "TestSupport.h"

#include "platform/MulDiv.h"

#include <limits>

class TestMulDiv : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scales_data();
    void scales();
};

void TestMulDiv::scales_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("result");
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    QTest::newRow("exact") << 400 << 85 << 100 << 340;
    QTest::newRow("rounded down") << 597 << 4 << 100 << 24;
    QTest::newRow("rounded up") << 100 << 198 << 397 << 50;
    QTest::newRow("half up") << 5 << 1 << 2 << 3;
    QTest::newRow("half of a negative product") << -5 << 1 << 2 << -3;
    QTest::newRow("half over a negative divisor") << 5 << 1 << -2 << -3;
    QTest::newRow("both negative") << -5 << 1 << -2 << 3;
    QTest::newRow("just under a half") << 149 << 1 << 100 << 1;
    QTest::newRow("zero") << 0 << 100 << 7 << 0;
    QTest::newRow("product beyond 32 bits") << max << max << max << max;
    QTest::newRow("large negative product") << min << 2 << 4 << min / 2;
    QTest::newRow("zero divisor") << 100 << 5 << 0 << -1;
    QTest::newRow("result beyond 32 bits") << max << 2 << 1 << -1;
    QTest::newRow("result below 32 bits") << min << 2 << 1 << -1;
}

void TestMulDiv::scales()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, result);
    QCOMPARE(platform::MulDiv(number, numerator, denominator), result);
}

TAVRION_TEST_MAIN(TestMulDiv)
#include "tst_muldiv.moc"
