// The shared parts of the forms: the edit with its up-down, the radio group,
// the page control and the dialogs' help topic.

#include "TestSupport.h"

#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

using namespace platform;

// Drives each widget through its own setters, clicks and key presses, then compares the state it
// reports. Qt Test runs upDownPosition once per row of upDownPosition_data. Each slot builds its
// widgets on the stack, so no widget state passes from one slot to the next; only moravelTopic
// uses the process-wide Help instance, and it quits the help at the end. Signals are counted by
// spies or a lambda attached after the set-up that must not be counted.
class TestFormParts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void upDownPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("a number") << "42" << 42;
        QTest::newRow("blanks around it") << " 7 " << 7;
        QTest::newRow("above the range") << "150" << 100;
        QTest::newRow("below the range") << "-3" << 0;
        // The 30 expected here and in the next row is the position upDownPosition sets before the
        // text; the two have to change together.
        QTest::newRow("not a number keeps the last") << "abc" << 30;
        QTest::newRow("empty keeps the last") << "" << 30;
    }

    void upDownPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        TUpDownEdit e;
        e.SetRange(0, 100);
        e.SetPosition(30);
        QCOMPARE(e.Text(), QStringLiteral("30"));
        e.SetText(text);
        // SetText keeps the text as given even where the position is clamped: "150" stays in the
        // field while Position() answers 100.
        QCOMPARE(e.Text(), text);
        QCOMPARE(e.Position(), position);
    }

    void upDownSteps()
    {
        TUpDownEdit e;
        e.SetRange(1, 10);
        // Unlike SetText, SetPosition rewrites the text: 50 is clamped to 10 and the field shows
        // "10".
        e.SetPosition(50);
        QCOMPARE(e.Text(), QStringLiteral("10"));
        QSignalSpy changes(&e, &TUpDownEdit::Change);
        e.stepBy(1);
        QCOMPARE(e.Text(), QStringLiteral("10")); // at the top already
        e.stepBy(-3);
        QCOMPARE(e.Text(), QStringLiteral("7"));
        // Stepping starts from what is typed.
        e.SetText(QStringLiteral("3"));
        // Up gives 4 from the typed 3; a step from the earlier position, 7, would give 8.
        QTest::keyClick(&e, Qt::Key_Up);
        QCOMPARE(e.Text(), QStringLiteral("4"));
        QTest::keyClick(&e, Qt::Key_Down);
        QTest::keyClick(&e, Qt::Key_Down);
        QCOMPARE(e.Text(), QStringLiteral("2"));
        // The step by -3 and the three keys make four changes; the lower bound leaves open whether
        // other calls signal too.
        QVERIFY(changes.count() >= 4);
        // A smaller range brings the position in.
        e.SetText(QStringLiteral("x"));
        e.SetRange(0, 1);
        QCOMPARE(e.Position(), 1);
        // A minimum above the maximum pushes the maximum up with it, so 5 is the only position
        // left.
        e.SetMin(5);
        QCOMPARE(e.Max(), 5);
        QCOMPARE(e.Position(), 5);
    }

    void upDownTyping()
    {
        // The text is the user's; the form's rules act on each change.
        TUpDownEdit e;
        e.SetRange(0, 9999);
        e.SetMaxLength(4);
        // Starts from an empty field, as text already there would count towards the four
        // characters.
        e.SetText(QString());
        QStringList seen;
        connect(&e, &TUpDownEdit::Change, &e, [&] {
            seen << e.Text();
            if (e.Text() == QLatin1String("-"))
                e.SetText(QStringLiteral("0"));
        });
        e.show();
        QTest::keyClicks(e.findChild<QLineEdit *>(), QStringLiteral("12345"));
        QCOMPARE(e.Text(), QStringLiteral("1234"));
        // The fifth key is refused by the length limit and signals nothing, hence four entries and
        // not five.
        QCOMPARE(seen, (QStringList{"1", "12", "123", "1234"}));
        e.SetText(QString());
        QTest::keyClicks(e.findChild<QLineEdit *>(), QStringLiteral("-"));
        QCOMPARE(e.Text(), QStringLiteral("0"));
        // A longer text set by the program is not cut.
        e.SetText(QStringLiteral("123456"));
        QCOMPARE(e.Text(), QStringLiteral("123456"));
    }

    void radioGroup()
    {
        TRadioGroup g;
        g.setObjectName(QStringLiteral("RadioGroup1"));
        // Attached before SetItems, so the count of 1 further down also shows that filling the
        // list signals no click.
        QSignalSpy clicks(&g, &TRadioGroup::Click);
        g.SetItems({"To the left", "In the middle", "To the right"});
        QCOMPARE(g.ItemIndex(), -1);
        QCOMPARE(g.Items(), (QStringList{"To the left", "In the middle", "To the right"}));
        g.SetItemIndex(1);
        QCOMPARE(g.ItemIndex(), 1);
        QVERIFY(g.Button(1)->isChecked());
        QCOMPARE(clicks.count(), 1);
        g.SetItemIndex(1);
        QCOMPARE(clicks.count(), 1); // no change, no click
        g.Button(2)->click();       // the user's choice
        QCOMPARE(g.ItemIndex(), 2);
        QCOMPARE(clicks.count(), 2);
        g.SetItemIndex(-1);
        QCOMPARE(g.ItemIndex(), -1);
        // Qt does not simply uncheck the chosen button of an exclusive group, so the button is
        // checked as well as the index.
        QVERIFY(!g.Button(2)->isChecked());
        QCOMPARE(clicks.count(), 3);
        g.SetItemIndex(7);
        QCOMPARE(g.ItemIndex(), -1);
        QCOMPARE(g.Button(7), nullptr);
        // Fewer items: the choice goes with its item.
        g.SetItemIndex(2);
        g.SetItems({"a", "b"});
        QCOMPARE(g.ItemIndex(), -1);
        // This finds every radio button still parented under the group, so an old one whose
        // deletion was merely deferred would be counted.
        QCOMPARE(g.findChildren<QRadioButton *>().size(), 2);
        g.SetItemIndex(1);
        g.SetItems({"c", "d", "e", "f", "g"});
        // The choice is kept by index, not by text: item 1 was "b" and is now "d".
        QCOMPARE(g.ItemIndex(), 1);
        QCOMPARE(g.Button(1)->text(), QStringLiteral("d"));
    }

    void radioGroupColumns()
    {
        // Filled column by column.
        TRadioGroup g;
        g.SetItems({"a", "b", "c", "d", "e"});
        g.SetColumns(2);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Five items in two columns need three rows, so a, b, c fill the first column and d starts
        // the second.
        QCOMPARE(g.Button(1)->x(), g.Button(0)->x());
        QCOMPARE(g.Button(2)->x(), g.Button(0)->x());
        QVERIFY(g.Button(3)->x() > g.Button(0)->x());
        QCOMPARE(g.Button(3)->y(), g.Button(0)->y());
        g.SetColumns(3);
        // The new arrangement reaches the buttons' geometry only once the layout has run, so it is
        // forced before positions are read. Three columns need two rows, which puts c at the top
        // of the second.
        QTest::qWait(0);
        g.layout()->activate();
        QCOMPARE(g.Button(2)->y(), g.Button(0)->y());
        QVERIFY(g.Button(2)->x() > g.Button(1)->x());
    }

    void pageControl()
    {
        TPageControl p;
        QWidget *one = p.AddPage("TabSheet1", QStringLiteral("General"));
        QWidget *two = p.AddPage("TabSheet2");
        // Pages are looked up by their name, not by the caption on the tab.
        QCOMPARE(p.Page(QStringLiteral("TabSheet2")), two);
        QCOMPARE(p.Page(QStringLiteral("TabSheet3")), nullptr);
        QCOMPARE(p.ActivePage(), one);
        p.SetActivePage(two);
        QCOMPARE(p.ActivePage(), two);
        QWidget stranger;
        // A widget that is no page of this control leaves the active page as it was.
        p.SetActivePage(&stranger);
        QCOMPARE(p.ActivePage(), two);
        p.SetPageCaption(two, QStringLiteral("Attributes"));
        QCOMPARE(p.tabText(1), QStringLiteral("Attributes"));
        QCOMPARE(p.findChild<QWidget *>(QStringLiteral("TabSheet1")), one);
    }

    void moravelTopic()
    {
        Help &help = Help::Instance();
        // Another file is made current first, so that the check below can tell that
        // ShowMoravelTopic puts it back.
        help.SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
        ShowMoravelTopic(143);
        QVERIFY2(help.LastShown().endsWith(QLatin1String("help/moravel/143.html")), qPrintable(help.LastShown()));
        QCOMPARE(help.HelpFile(), ProgramFolder() + QStringLiteral("help/help95.hlp"));
        help.Quit();
    }
};

TAVRION_TEST_MAIN(TestFormParts)
#include "tst_formparts.moc"
