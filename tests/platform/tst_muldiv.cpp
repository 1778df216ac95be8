/*
 * Checks MulDiv, which multiplies two ints and divides by a third, against a table of operands and
 * expected results. The rows cover rounding, signs and the cases answered with -1.
 */
#include "TestSupport.h"

#include "platform/MulDiv.h"

#include <climits>

using platform::MulDiv;

class TestMulDiv : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rounds_data();
    void rounds();
};

void TestMulDiv::rounds_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("result");
    QTest::newRow("exact") << 12 << 96 << 72 << 16;
    QTest::newRow("points to pixels") << 10 << 96 << 72 << 13;        // 13.33
    QTest::newRow("half up") << 3 << 1 << 2 << 2;                       // 1.5
    QTest::newRow("half away from zero") << -3 << 1 << 2 << -2;         // -1.5
    // The quotient's sign decides the direction: -1.5 goes to -2.
    QTest::newRow("negative divisor") << 3 << 1 << -2 << -2;
    QTest::newRow("both negative") << -3 << 1 << -2 << 2;
    QTest::newRow("below half") << 14 << 7 << 12 << 8;                  // 8.17
    // A zero divisor gives -1, as does a result that does not fit an int.
    QTest::newRow("zero divisor") << 5 << 5 << 0 << -1;
    // The product exceeds 32 bits but the quotient fits, so this is no overflow.
    QTest::newRow("64-bit product") << INT_MAX << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("overflow") << INT_MAX << 2 << 1 << -1;
    QTest::newRow("lowest") << INT_MIN << 1 << 1 << INT_MIN;
    // 2147483648 is one more than INT_MAX.
    QTest::newRow("lowest negated overflows") << INT_MIN << -1 << 1 << -1;
    QTest::newRow("zero") << 0 << 7 << 3 << 0;
}

void TestMulDiv::rounds()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, result);
    QCOMPARE(MulDiv(number, numerator, denominator), result);
}

TAVRION_TEST_MAIN(TestMulDiv)
#include "tst_muldiv.moc"
