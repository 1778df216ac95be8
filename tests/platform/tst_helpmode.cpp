// The pop-up help mode of every window: Shift+F1 and a help button enter it,
// the next click shows the clicked control's topic (its own or the nearest
// one around it) or, without one, its window's page, and acts on nothing;
// Escape or Shift+F1 again leave it.

#include "TestSupport.h"

#include "controls/CaptionButton.h"
#include "platform/Help.h"
#include "platform/HelpMode.h"
#include "platform/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWhatsThis>

using platform::Help;
using platform::HelpMode;

namespace {

// A dialog with controls carrying topics or none, and a Help button.
struct Form
{
    QDialog dialog;
    QLineEdit *own = new QLineEdit(&dialog);         // a topic of its own
    QGroupBox *group = new QGroupBox(&dialog);       // a topic for what it holds
    QLineEdit *inner = new QLineEdit(group);         // none: the group's
    QPushButton *disabled = new QPushButton(QStringLiteral("Go"), &dialog); // disabled, with a topic
    QCheckBox *plain = new QCheckBox(QStringLiteral("Plain"), &dialog);     // none anywhere
    QPushButton *help = new QPushButton(platform::LoadStr(2003), &dialog);
    int helpClicks = 0;
    int goClicks = 0;

    explicit Form(bool WithHelpButton = true)
    {
        own->setObjectName(QStringLiteral("own"));
        own->setProperty("helpContext", 866);
        group->setProperty("helpContext", 867);
        (new QVBoxLayout(group))->addWidget(inner);
        disabled->setProperty("helpContext", 873);
        disabled->setEnabled(false);
        auto *v = new QVBoxLayout(&dialog);
        for (QWidget *w : std::initializer_list<QWidget *>{own, group, disabled, plain, help})
            v->addWidget(w);
        help->setVisible(WithHelpButton);
        QObject::connect(help, &QPushButton::clicked, [this] { ++helpClicks; });
        QObject::connect(disabled, &QPushButton::clicked, [this] { ++goClicks; });
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
    }
};

bool Shown(const QString &What) { return Help::Instance().LastShown() == What; }

} // namespace

class TestHelpMode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        HelpMode::Leave();
        QWhatsThis::hideText();
        Help::Instance().Quit();
    }

    void theClickShowsTheControlsHelp_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("helpButton");
        QTest::addColumn<QString>("shown");    // the last help shown
        QTest::addColumn<int>("helpClicks");   // the window's Help button pressed
        QTest::newRow("a topic of its own") << "own" << true << "popup:866" << 0;
        QTest::newRow("the topic of its group") << "inner" << true << "popup:867" << 0;
        QTest::newRow("a disabled control") << "disabled" << true << "popup:873" << 0;
        QTest::newRow("none: the window's page") << "plain" << true << "" << 1;
        QTest::newRow("none, and no Help button") << "plain" << false << "" << 0;
    }

    void theClickShowsTheControlsHelp()
    {
        QFETCH(QString, control);
        QFETCH(bool, helpButton);
        QFETCH(QString, shown);
        QFETCH(int, helpClicks);
        Form form(helpButton);
        QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
        QWidget *target = control == QLatin1String("own")        ? static_cast<QWidget *>(form.own)
                          : control == QLatin1String("inner")    ? form.inner
                          : control == QLatin1String("disabled") ? static_cast<QWidget *>(form.disabled)
                                                                 : form.plain;
        for (const bool byKey : {true, false}) {
            Help::Instance().SetHelpFile(QString());
            Help::Instance().Quit();
            if (byKey) {
                form.own->setFocus();
                QTest::keyClick(form.own, Qt::Key_F1, Qt::ShiftModifier);
            } else {
                HelpMode::Enter();
            }
            QVERIFY(HelpMode::Active());
            QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
            QVERIFY(!HelpMode::Active());
            QCOMPARE(form.helpClicks, byKey ? helpClicks : 2 * helpClicks);
            if (!shown.isEmpty()) {
                QVERIFY2(Shown(shown), qPrintable(Help::Instance().LastShown()));
                // The main help is current again afterwards.
                QCOMPARE(Help::Instance().HelpFile(), platform::ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
            }
            // The click acted on nothing.
            QVERIFY(!form.plain->isChecked());
            QCOMPARE(form.goClicks, 0);
        }
    }

    void escapeAndShiftF1EndTheMode()
    {
        Form form;
        QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
        form.own->setFocus();
        QTest::keyClick(form.own, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(HelpMode::Active());
        QTest::keyClick(form.own, Qt::Key_Escape);
        QVERIFY(!HelpMode::Active());
        QVERIFY(form.dialog.isVisible()); // Escape ended the mode, not the dialog
        QTest::keyClick(form.own, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(HelpMode::Active());
        QTest::keyClick(form.own, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(!HelpMode::Active());
        // The keys typed nothing.
        QCOMPARE(form.own->text(), QString());
    }

    void theHelpButtonStaysDownWhileTheModeLasts()
    {
        Form form;
        TCaptionButton *button = TCaptionButton::HelpButton(&form.dialog);
        button->MakeRoom();
        button->show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
        QCOMPARE(button->objectName(), QStringLiteral("CaptionBtnHelp"));
        // Above the window's controls, inside it.
        QVERIFY(form.dialog.rect().contains(button->geometry()));
        QCOMPARE(form.dialog.childAt(button->geometry().center()), button);
        QVERIFY(button->geometry().bottom() < form.own->geometry().top());

        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(HelpMode::Active());
        QVERIFY(button->Down());
        // Pressed again, it comes up and the mode ends.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(!HelpMode::Active());
        QVERIFY(!button->Down());
        // However the mode is entered and left, the button shows it.
        QTest::keyClick(form.own, Qt::Key_F1, Qt::ShiftModifier);
        QVERIFY(button->Down());
        QTest::keyClick(form.own, Qt::Key_Escape);
        QVERIFY(!button->Down());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTest::mouseClick(form.own, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(Shown(QStringLiteral("popup:866")));
        QVERIFY(!button->Down());
    }

    void theHelpPageStaysUsableBesideAModalDialog()
    {
        // A window of its own is blocked while a modal dialog is open; the
        // help page shown from the dialog is the dialog's, above it.
        Form form;
        QVERIFY(QTest::qWaitForWindowExposed(&form.dialog));
        QCOMPARE(QApplication::activeModalWidget(), &form.dialog);
        HelpMode::Enter();
        QTest::mouseClick(form.plain, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(form.helpClicks, 1);
        Help::Instance().SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
        QVERIFY(Help::Instance().Context(84));
        platform::HelpWindow *window = Help::Instance().Window();
        QVERIFY(window->isVisible());
        // It takes the mouse: its Contents button leads to the contents.
        QPushButton *contents = nullptr;
        for (QPushButton *b : window->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("&Contents"))
                contents = b;
        QVERIFY(contents);
        // (through the window system, which holds back the mouse of a
        // window that a modal dialog blocks)
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, contents->mapTo(window, contents->rect().center()));
        QVERIFY2(window->CurrentPage().endsWith(QLatin1String("moravel/index.html")), qPrintable(window->CurrentPage()));
        QCOMPARE(window->parentWidget(), &form.dialog);
        // The dialog goes, the help stays.
        form.dialog.hide();
        QVERIFY(window->isVisible());
        QCOMPARE(window->parentWidget(), nullptr);
    }
};

TAVRION_TEST_MAIN(TestHelpMode)
#include "tst_helpmode.moc"
