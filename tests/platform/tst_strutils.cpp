// The number reading the forms' change rules share.

#include "TestSupport.h"

#include "platform/StrUtils.h"

class TestStrUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The test passes -1 as the default, so a row expecting -1 stands for text that is refused; no
    // row has -1 as a number read.
    void strToIntDef_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "42" << 42;
        QTest::newRow("blanks before") << "  7" << 7;
        QTest::newRow("blanks after") << "7 " << -1;
        QTest::newRow("signs") << "+3" << 3;
        QTest::newRow("minus") << "-12" << -12;
        // 1 * 16 + 15 = 31.
        QTest::newRow("hexadecimal") << "$1F" << 31;
        QTest::newRow("0x") << "0x10" << 16;
        QTest::newRow("a letter after") << "12a" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("sign alone") << "-" << -1;
        QTest::newRow("largest") << "2147483647" << 2147483647;
        // 2147483648 does not fit an int, so the smallest value is written as a subtraction.
        QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
        // One past the largest int gives the default; it does not wrap round to a negative number.
        QTest::newRow("too large") << "2147483648" << -1;
        QTest::newRow("far too large") << "99999999999999999999999" << -1;
        QTest::newRow("per cent") << "50%" << -1;
    }

    void strToIntDef()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(platform::StrToIntDef(text, -1), value);
    }
};

TAVRION_TEST_MAIN(TestStrUtils)
#include "tst_strutils.moc"
