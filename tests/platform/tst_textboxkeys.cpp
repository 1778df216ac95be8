// The keys of the text boxes whose forms give Ctrl keys commands: the key a
// key event stands for, the guard that keeps a form's keys from its boxes,
// and the memos' Undo/Redo.

#include "TestSupport.h"

#include "platform/TextBoxKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace platform;

class TestTextBoxKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyOf_data()
    {
        // Events as X11 delivers them: the key Qt reports, the key code of
        // the key on the keyboard and the modifiers.
        QTest::addColumn<int>("key");
        QTest::addColumn<uint>("scanCode");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("keyOf");
        const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("ctrl shift 1 (!)") << int(Qt::Key_Exclam) << 10u << ctrlShift << int(Qt::Key_1);
        QTest::newRow("ctrl shift 2 (@)") << int(Qt::Key_At) << 11u << ctrlShift << int(Qt::Key_2);
        QTest::newRow("shift 5 (%)") << int(Qt::Key_Percent) << 14u << int(Qt::ShiftModifier) << int(Qt::Key_5);
        QTest::newRow("ctrl shift 8 (*)") << int(Qt::Key_Asterisk) << 17u << ctrlShift << int(Qt::Key_8);
        QTest::newRow("ctrl shift 0 ())") << int(Qt::Key_ParenRight) << 19u << ctrlShift << int(Qt::Key_0);
        QTest::newRow("ctrl 1 on an AZERTY keyboard (&)")
            << int(Qt::Key_Ampersand) << 10u << int(Qt::ControlModifier) << int(Qt::Key_1);
        QTest::newRow("ctrl 3") << int(Qt::Key_3) << 12u << int(Qt::ControlModifier) << int(Qt::Key_3);
        QTest::newRow("ctrl D") << int(Qt::Key_D) << 40u << int(Qt::ControlModifier) << int(Qt::Key_D);
        QTest::newRow("minus beside the digits") << int(Qt::Key_Minus) << 20u << 0 << int(Qt::Key_Minus);
        QTest::newRow("keypad 1") << int(Qt::Key_1) << 87u << int(Qt::KeypadModifier) << int(Qt::Key_1);
        QTest::newRow("keypad End") << int(Qt::Key_End) << 87u << int(Qt::KeypadModifier) << int(Qt::Key_End);
        QTest::newRow("no native code") << int(Qt::Key_At) << 0u << ctrlShift << int(Qt::Key_At);
    }
    void keyOf()
    {
        QFETCH(int, key);
        QFETCH(uint, scanCode);
        QFETCH(int, modifiers);
        QFETCH(int, keyOf);
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), scanCode, 0, 0);
        QCOMPARE(KeyOf(&event), keyOf);
    }

    void guardedBox()
    {
        // A command key typed in the box: the box never sees it, no shortcut
        // of the window takes it, the form's key-down handler sees it first;
        // other keys are the box's.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *box = new QLineEdit(&window);
        layout->addWidget(box);
        auto *action = new QAction(&window);
        action->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::Key_Q)});
        window.addAction(action);
        int shortcuts = 0;
        connect(action, &QAction::triggered, &window, [&shortcuts] { ++shortcuts; });
        QList<int> seen;
        new TCommandKeys(
            box,
            [](int Key, Qt::KeyboardModifiers M) {
                return M == Qt::ControlModifier && (Key == Qt::Key_D || Key == Qt::Key_A);
            },
            [&seen](QKeyEvent *E) {
                if (E->key() != Qt::Key_Control)
                    seen << E->key();
                return E->key() == Qt::Key_X; // the form takes Ctrl+X itself
            });
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        box->setText(QStringLiteral("abc"));
        box->setSelection(1, 1);
        QTest::keyClick(box, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("abc"));
        QCOMPARE(box->selectedText(), QStringLiteral("b"));
        QCOMPARE(shortcuts, 0);
        QCOMPARE(seen, (QList<int>{Qt::Key_D, Qt::Key_A, Qt::Key_X}));
        // Not the form's: the window's shortcut, the box's own keys.
        QTest::keyClick(box, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(shortcuts, 1);
        QTest::keyClick(box, Qt::Key_Z);
        QCOMPARE(box->text(), QStringLiteral("azc"));
    }
};

TAVRION_TEST_MAIN(TestTextBoxKeys)
#include "tst_textboxkeys.moc"
