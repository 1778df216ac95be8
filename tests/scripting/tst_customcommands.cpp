// The custom buttons' commands: a button's texts around or in place of the
// selection, from either menu or the icon bar, and the menus kept in line
// with the buttons.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "scripting/CustomCommands.h"

#include <QAction>
#include <QTabBar>

using namespace testsupport;

namespace {

// Builds a complete button for the tests. The glyph is derived from Icon so the two agree: 2 gives
// BMP_CUSTOM3, 1 gives BMP_CUSTOM2, and any other value, 0 included, gives BMP_CUSTOM1.
RButton Button(const QString &Title, int Icon, const QString &Content, const QString &ContentEnd = QString(),
               const QString &Shortcut = QString())
{
    RButton b;
    b.Title = Title;
    b.Icon = Icon;
    b.Glyph = Icon == 2 ? QStringLiteral("BMP_CUSTOM3") : Icon == 1 ? QStringLiteral("BMP_CUSTOM2")
                                                                    : QStringLiteral("BMP_CUSTOM1");
    b.Content = Content;
    b.ContentEnd = ContentEnd;
    b.ShortcutText = Shortcut;
    return b;
}

// "|" at the caret, or on both sides of the selection.
} // namespace

// Each test fills f->CustomButtons directly and then calls UpdateCustomMenus, so that the menu
// items match the buttons before one is triggered or inspected. Positions in CustomButtons count
// from 0, while the numbers in menu item names and on the icon bar count from 1.
class TestCustomCommands : public MainWindowTest
{
    Q_OBJECT

    // The sender of a command: "popup" or "main" and the button's number for
    // its menu item, "bar" and its number for its icon-bar button, "hint:"
    // and a text for any other sender with that hint.
    QObject *Sender(const QString &Which)
    {
        // The digits after the prefix become part of the item's name: "popup2" gives "Custom2",
        // the second button in that menu.
        if (Which.startsWith(QLatin1String("popup")))
            return f->Item(QStringLiteral("Custom") + Which.mid(5));
        // "main2" gives "Custom22". The 2 in the prefix belongs to the menu, so "Custom21" is
        // button 1 here while "Custom2" is button 2 of the other menu.
        if (Which.startsWith(QLatin1String("main")))
            return f->Item(QStringLiteral("Custom2") + Which.mid(4));
        if (Which.startsWith(QLatin1String("bar"))) {
            // The custom page must be current first, because ExplorerButtons is shared by the icon
            // bar's pages.
            f->Tabs->setCurrentIndex(7);
            return f->ExplorerButtons[size_t(Which.mid(3).toInt())];
        }
        // Owned by the main window, so the object outlives the command and is deleted with the
        // window.
        auto *other = new QObject(f);
        // "hint:" is five characters long, so "hint:Second" sets the property to "Second".
        other->setProperty("Hint", Which.mid(5));
        return other;
    }

private Q_SLOTS:
    void insertion_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("wrapping button around the selection")
            << 2 << "main2" << "a |word| b" << "a <B>|word|</B> b";
        // With nothing selected the caret ends between the two texts, ready for typing.
        QTest::newRow("wrapping button at the caret") << 2 << "popup2" << "ab|cd" << "ab<B>|</B>cd";
        // Icon 0 ignores ContentEnd: the selected word goes, only "<B>" is written, and the caret
        // follows it.
        QTest::newRow("inserting button replaces the selection") << 0 << "popup2" << "a |word| b" << "a <B>| b";
        QTest::newRow("second picture inserts too") << 1 << "bar2" << "x|" << "x<B>|";
        QTest::newRow("known by its hint") << 2 << "hint:Second" << "|w|" << "<B>|w|</B>";
        // An unknown hint must leave both text and selection alone. As before equals after, the
        // checks on undo and repeating are skipped for this row.
        QTest::newRow("no button with that hint") << 2 << "hint:Other" << "|w|" << "|w|";
    }

    void insertion()
    {
        QFETCH(int, icon);
        QFETCH(QString, sender);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The first button has a different text, so picking the wrong button shows up in the
        // result.
        f->CustomButtons[0] = Button(QStringLiteral("First"), 0, QStringLiteral("[first]"));
        f->CustomButtons[1] = Button(QStringLiteral("Second"), icon, QStringLiteral("<B>"), QStringLiteral("</B>"));
        f->UpdateCustomMenus();
        // remove() changes the string it is called on, so it works on a copy; the bars in before
        // are still needed to place the caret.
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QString(before).remove(u'|'));
        Place(c, before);
        f->Custom1Click(Sender(sender));
        QCOMPARE(Marked(c), after);
        // A single undo has to take back both the opening and the closing text, and with them any
        // replaced selection.
        if (before != after) {
            // One step to undo, remembered for repeating.
            QCOMPARE(f->LastBeginTags.join(QString()), QStringLiteral("<B>"));
            f->AnnulerBtnClick(nullptr);
            QCOMPARE(c->Memo1->Text(), QString(before).remove(u'|'));
        }
    }

    // A lookup by title alone would find the first button each time. The text grows "two",
    // "twoone", "twoonetwo", which also shows that the caret stays behind what was inserted.
    void buttonsOfTheSameTitleEachInsertTheirOwn()
    {
        f->CustomButtons[0] = Button(QStringLiteral("Same"), 0, QStringLiteral("one"));
        f->CustomButtons[1] = Button(QStringLiteral("Same"), 0, QStringLiteral("two"));
        f->UpdateCustomMenus();
        f->Tabs->setCurrentIndex(7);
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), QString());
        f->ExplorerButtons[2]->Click();
        QCOMPARE(c->Memo1->Text(), QStringLiteral("two"));
        // Button 1 from one menu, then button 2 from the other; the two names differ by just one
        // digit.
        f->Item(QStringLiteral("Custom21"))->trigger();
        QCOMPARE(c->Memo1->Text(), QStringLiteral("twoone"));
        f->Item(QStringLiteral("Custom2"))->trigger();
        QCOMPARE(c->Memo1->Text(), QStringLiteral("twoonetwo"));
    }

    void findingTheButton_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("index");
        // Numbers count from 1 and the result from 0, so 3 gives index 2; 0 stands for no number.
        QTest::newRow("by number") << 3 << "" << 2;
        QTest::newRow("by title") << 0 << "B" << 1;
        QTest::newRow("first of two titles") << 0 << "A" << 0;
        // Number 4 on its own would mean index 3, which is titled "A" as well, but the expected
        // result is the first button with that title.
        QTest::newRow("number before a later title") << 4 << "A" << 0;
        QTest::newRow("none") << 0 << "Z" << -1;
        // Buttons 4 to 9 keep empty titles here, so comparing an empty hint with them would
        // wrongly return 4 instead of -1.
        QTest::newRow("an empty hint matches no empty title") << 0 << "" << -1;
    }

    void findingTheButton()
    {
        QFETCH(int, number);
        QFETCH(QString, hint);
        QFETCH(int, index);
        std::array<RButton, 10> buttons;
        buttons[0].Title = QStringLiteral("A");
        buttons[1].Title = QStringLiteral("B");
        buttons[2].Title = QStringLiteral("C");
        buttons[3].Title = QStringLiteral("A");
        QCOMPARE(scripting::FindCustomButton(buttons, number, hint), index);
    }

    void menusFollowTheButtons()
    {
        f->CustomButtons[0] = Button(QStringLiteral("One"), 0, QStringLiteral("1"), QString(), QStringLiteral("CTRL+1"));
        f->CustomButtons[1] = Button(QStringLiteral("Two"), 0, QStringLiteral("2"));
        f->UpdateCustomMenus();
        // The same button must show up in both menus with its title and its shortcut, the text
        // "CTRL+1" having become a real key sequence.
        for (const char *name : {"Custom1", "Custom21"}) {
            QAction *a = f->Item(QLatin1String(name));
            QVERIFY(a->isVisible());
            QCOMPARE(a->text(), QStringLiteral("One"));
            QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
        }
        QVERIFY(f->Item(QStringLiteral("Custom22"))->isVisible());
        QVERIFY(f->Item(QStringLiteral("N38"))->isVisible() && f->Item(QStringLiteral("N39"))->isVisible());

        // All erased but the first.
        f->CustomButtons[1] = RButton();
        // Assigning an empty RButton erases a button; the items are checked after the menus are
        // brought in line again.
        f->UpdateCustomMenus();
        QVERIFY(f->Item(QStringLiteral("Custom21"))->isVisible());
        QVERIFY(!f->Item(QStringLiteral("Custom2"))->isVisible());
        QVERIFY(!f->Item(QStringLiteral("Custom22"))->isVisible());

        // All erased: no button item shows (the separators stay).
        f->CustomButtons[0] = RButton();
        f->UpdateCustomMenus();
        for (int k = 1; k <= 10; ++k) {
            // The two patterns never meet: k = 2 gives "Custom2" and "Custom22", k = 10 gives
            // "Custom10" and "Custom210".
            QVERIFY(!f->Item(QStringLiteral("Custom%1").arg(k))->isVisible());
            QVERIFY(!f->Item(QStringLiteral("Custom2%1").arg(k))->isVisible());
        }
        QVERIFY(f->Item(QStringLiteral("N39"))->isVisible());
        // The icon bar's custom page follows once it is rebuilt.
        f->Tabs->setCurrentIndex(7);
        // Called directly because QTabBar signals a change only when the index really changes, and
        // page 7 may already be current.
        f->TabsChange(f->Tabs);
        // isHidden looks at the button's own state; isVisible would also be false when just a
        // parent is not shown.
        QVERIFY(f->ExplorerButtons[1]->isHidden());
    }

    void nothingWithoutADocument()
    {
        f->CustomButtons[0] = Button(QStringLiteral("One"), 0, QStringLiteral("1"));
        f->UpdateCustomMenus();
        // The command must return without creating a document and without remembering a tag to
        // repeat.
        f->Custom1Click(f->Item(QStringLiteral("Custom1")));
        QCOMPARE(f->MDIChildCount(), 0);
        QVERIFY(f->LastBeginTags.isEmpty());
    }
};

TAVRION_TEST_MAIN(TestCustomCommands)
#include "tst_customcommands.moc"
