/*
 * Checks the message boxes, choosers, input box and modal forms, both with prepared answers and
 * with real Qt windows. A DialogScript on the stack takes the questions: it hands out its queued
 * answers in order and records what was asked. The tests for real boxes create no script; they
 * start a timer first, because the call that opens the box blocks until something closes it.
 */
#include "TestSupport.h"

#include "platform/Dialogs.h"

#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace platform;

class TestDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scriptedAnswersInOrder();
    void unexpectedQuestionGetsTheSafeAnswer_data();
    void unexpectedQuestionGetsTheSafeAnswer();
    void scriptedChoosersAndForms();
    void realMessageBoxMapsButtons();
    void realInputBoxKeepsALongValue();
};

void TestDialogs::scriptedAnswersInOrder()
{
    DialogScript s;
    // The answers form a queue. The first box takes IDYES and the second IDCANCEL, whatever their
    // texts are.
    s.answer(IDYES).answer(IDCANCEL);
    QCOMPARE(MessageBox(QStringLiteral("Save?"), QStringLiteral("Tavrion"), MB_YESNOCANCEL | MB_ICONQUESTION), int(IDYES));
    QCOMPARE(MessageBox(QStringLiteral("Again?"), QStringLiteral("Tavrion"), MB_YESNOCANCEL), int(IDCANCEL));
    QCOMPARE(s.messages(), (QStringList{QStringLiteral("Save?"), QStringLiteral("Again?")}));
    // The flags are recorded whole, with the icon bits as well as the buttons.
    QCOMPARE(s.asked().first().flags, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    QCOMPARE(s.asked().first().caption, QStringLiteral("Tavrion"));
    QCOMPARE(s.unexpected(), 0);
    // No answer is left over, so exactly as many boxes were opened as the script expected.
    QCOMPARE(s.pending(), 0);
}

void TestDialogs::unexpectedQuestionGetsTheSafeAnswer_data()
{
    QTest::addColumn<unsigned>("flags");
    QTest::addColumn<int>("answer");
    // With a single button there is no choice to make. The other rows expect the answer that does
    // not go ahead: No where there is no Cancel, otherwise Cancel.
    QTest::newRow("ok") << unsigned(MB_OK) << int(IDOK);
    QTest::newRow("yes/no") << unsigned(MB_YESNO) << int(IDNO);
    QTest::newRow("yes/no/cancel") << unsigned(MB_YESNOCANCEL) << int(IDCANCEL);
    QTest::newRow("ok/cancel") << unsigned(MB_OKCANCEL) << int(IDCANCEL);
}

void TestDialogs::unexpectedQuestionGetsTheSafeAnswer()
{
    QFETCH(unsigned, flags);
    QFETCH(int, answer);
    DialogScript s;
    // Has to be set before the box is asked for. It also makes the warning compulsory: Qt Test
    // fails the test if the announced message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unexpected message box")));
    QCOMPARE(MessageBox(QStringLiteral("?"), QString(), flags), answer);
    QCOMPARE(s.unexpected(), 1);
}

void TestDialogs::scriptedChoosersAndForms()
{
    DialogScript s;
    // Three entries for three calls: the first ChooseColor takes the colour, the second the
    // cancel, and ChooseFont the font.
    s.color(Qt::red).cancel().font(QFont(QStringLiteral("Courier"), 12));
    QColor c(Qt::blue);
    QVERIFY(ChooseColor(c));
    QCOMPARE(c, QColor(Qt::red));
    // A cancelled chooser returns false and leaves the variable as it was, here the red of the
    // call before.
    QVERIFY(!ChooseColor(c));
    QCOMPARE(c, QColor(Qt::red));
    QFont f;
    QVERIFY(ChooseFont(f));
    QCOMPARE(f.pointSize(), 12);

    // A modal form is shown, filled and closed by the test.
    QDialog d;
    auto *edit = new QLineEdit(&d);
    bool shownWhenFilled = false;
    // The callback runs inside ShowModal, while the form is visible. It must close the form
    // itself; done() sets the result and hides the form, and the returned result is what ShowModal
    // gives back.
    s.modal([&](QDialog *dlg) {
        shownWhenFilled = dlg->isVisible();
        edit->setText(QStringLiteral("typed"));
        dlg->done(mrOk);
        return dlg->result();
    });
    QCOMPARE(ShowModal(&d), int(mrOk));
    QVERIFY(shownWhenFilled);
    QCOMPARE(edit->text(), QStringLiteral("typed"));
    QVERIFY(!d.isVisible());
    QCOMPARE(s.asked().last().kind, DialogRequest::Modal);
}

void TestDialogs::realMessageBoxMapsButtons()
{
    // Without a script the box is a real one: press "No" on it.
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Tavrion"));
        QCOMPARE(box->icon(), QMessageBox::Question);
        // A tag named in the text is shown as it stands.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), QStringLiteral("Replace the <BODY>?"));
        // The click ends the box's own event loop, and only then does the MessageBox call below
        // return.
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(MessageBox(QStringLiteral("Replace the <BODY>?"), QStringLiteral("Tavrion"),
                        MB_YESNOCANCEL | MB_ICONQUESTION),
             int(IDNO));
    // Closing the window without pressing a button counts as No when the box has no Cancel.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    QCOMPARE(MessageBox(QStringLiteral("Closed"), QStringLiteral("Tavrion"), MB_YESNO), int(IDNO));
}

void TestDialogs::realInputBoxKeepsALongValue()
{
    // A value longer than a line edit holds by default comes back whole
    // when the box is closed with OK unchanged.
    QString value;
    // Joins "v0,", "v1," and so on until there are at least 50000 characters, beyond the 32767
    // that a QLineEdit takes by default.
    for (int i = 0; value.size() < 50000; ++i)
        value += QStringLiteral("v%1,").arg(i);
    const QString given = value;
    QTimer::singleShot(0, [&given] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Edit value"));
        QCOMPARE(box->labelText(), QStringLiteral("Enter a value for: a"));
        // Checked while the box is open: a value cut short on its way in would already show here.
        QCOMPARE(box->textValue().size(), given.size());
        box->accept();
    });
    QVERIFY(InputQuery(QStringLiteral("Edit value"), QStringLiteral("Enter a value for: a"), value));
    QCOMPARE(value, given);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // This time the box is closed without OK, so the call gives false and value must stay
    // untouched.
    QVERIFY(!InputQuery(QStringLiteral("Edit value"), QStringLiteral("Enter a value for: a"), value));
    QCOMPARE(value, given);
}

TAVRION_TEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
