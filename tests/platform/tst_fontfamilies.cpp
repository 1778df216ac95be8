// The installed font families as the font lists show them: each family
// once, by the name pages give it (without the foundry the toolkit adds
// when several foundries offer it), sorted.

#include "TestSupport.h"

#include "FontSupport.h"
#include "platform/FontFamilies.h"

#include <QFontDatabase>

using namespace testsupport;

// Tests the clean-up of family names on fixed lists first, then on the fonts really installed,
// where the toolkit itself adds the foundry.
class TestFontFamilies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plainNames_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("listed");
        // Cutting the bracketed foundry leaves C059 twice, and the two become one entry.
        QTest::newRow("one family from two foundries")
            << QStringList{"C059 [urw]", "Arial", "C059 [UKWN]"} << QStringList{"Arial", "C059"};
        QTest::newRow("a foundry ending in a blank") << QStringList{"D050000L [URW ]", "D050000L [urw]"}
                                                     << QStringList{"D050000L"};
        // A plain comparison would put the capitals first, as A, D, b, c. The foundry is cut from
        // "c [x]" as well.
        QTest::newRow("sorted without regard to case") << QStringList{"b", "A", "c [x]", "D"}
                                                       << QStringList{"A", "b", "c", "D"};
        // A foundry needs a name before it and both brackets at the end. "[x]" lacks the name and
        // the other two lack a bracket, so all three stay whole.
        QTest::newRow("brackets that are no foundry") << QStringList{"[x]", "Sans [Bold", "Mono]"}
                                                      << QStringList{"[x]", "Mono]", "Sans [Bold"};
        QTest::newRow("the last bracket is the foundry") << QStringList{"Odd [1] Sans [urw]"}
                                                         << QStringList{"Odd [1] Sans"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }

    void plainNames()
    {
        QFETCH(QStringList, families);
        QFETCH(QStringList, listed);
        QCOMPARE(platform::PlainFamilyNames(families), listed);
    }

    void installedFamilyFromTwoFoundries()
    {
        // An empty name means no font could be loaded under two foundries, and the test is then
        // skipped rather than failed.
        const QString family = FamilyFromTwoFoundries();
        if (family.isEmpty())
            QSKIP("no font file of this system could be loaded twice");
        // The toolkit names it with each foundry.
        const QString withFoundry = family + QLatin1String(" [") + QLatin1String(TestFoundries[0]) + u']';
        // This has to hold first: if the toolkit did not add the foundry here, the checks below
        // would pass without testing its removal.
        QVERIFY(QFontDatabase::families().contains(withFoundry));
        // The list names it once, plainly.
        const QStringList installed = platform::InstalledFontFamilies();
        QCOMPARE(installed.count(family), 1);
        for (const QString &f : installed)
            QVERIFY2(!f.startsWith(family + QLatin1String(" [")), qPrintable(f));
        // The list is compared with a copy of itself sorted without regard to case, so the check
        // works whatever fonts the system has.
        QStringList sorted = installed;
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(installed, sorted);
        QVERIFY(platform::IsInstalledFontFamily(family));
        // The lookup accepts the name with its foundry too, although the list shows it without.
        // Upper case is matched when the caller asks for a case-insensitive comparison.
        QVERIFY(platform::IsInstalledFontFamily(withFoundry));
        QVERIFY(platform::IsInstalledFontFamily(family.toUpper(), Qt::CaseInsensitive));
        QVERIFY(!platform::IsInstalledFontFamily(QStringLiteral("No Such Family 123")));
    }
};

TAVRION_TEST_MAIN(TestFontFamilies)
#include "tst_fontfamilies.moc"
