// The document headers form: what its opener writes stays, OK is the only way
// to a result of 1, and the keyboard's Enter and Escape act as OK and Cancel.

#include "TestSupport.h"

#include "dialogs/page/Etiquet.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Checks the document headers form in two ways: shown without a modal loop, to see that texts set
// beforehand survive, and run through ShowModal once per data row, to tie each way of closing to
// its result. In the modal runs a DialogScript handler plays the user and reports the code that
// the finished signal carried. Each run builds its own form, so no row depends on another.
class TestEtiquet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showKeepsWhatTheOpenerWrote();
    void results_data();
    void results();
};

void TestEtiquet::showKeepsWhatTheOpenerWrote()
{
    TEtiquetteFrm form;
    form.Edit1->setText(QStringLiteral("My page"));
    form.Edit3->setText(QString());
    form.Edit4->setText(QStringLiteral("html, editor"));
    form.show();
    // The texts are read once the window is up, so a reset done while showing would be noticed.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Edit1->text(), QStringLiteral("My page"));
    QCOMPARE(form.Edit3->text(), QString());
    QCOMPARE(form.Edit4->text(), QStringLiteral("html, editor"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Document Headers Properties"));
    QCOMPARE(form.Label1->text(), QStringLiteral("Title:"));
    QCOMPARE(form.Label2->text(), QStringLiteral("Description:"));
    QCOMPARE(form.Label3->text(), QStringLiteral("Author:"));
    QCOMPARE(form.Label4->text(), QStringLiteral("Keywords:"));
    QCOMPARE(form.Button1->text(), QStringLiteral("OK"));
    QCOMPARE(form.Button2->text(), QStringLiteral("Cancel"));
    QCOMPARE(form.Edit1->maxLength(), 256);
    QCOMPARE(form.Edit2->maxLength(), 512);
    QCOMPARE(form.Edit3->maxLength(), 256);
    QCOMPARE(form.Edit4->maxLength(), 512);
    // A longer text from the opener is kept whole.
    const QString longTitle(300, u't');
    // Edit1 allows 256 characters and QLineEdit's setText would cut these 300 to fit, so the
    // opener's text has to go in through FillField.
    TEtiquetteFrm::FillField(form.Edit1, longTitle);
    QCOMPARE(form.Edit1->text(), longTitle);
}

void TestEtiquet::results_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("OK button") << "ok" << 1;
    QTest::newRow("Enter in a field") << "enter" << 1;
    QTest::newRow("Cancel button") << "cancel" << 2;
    // Escape ends with 0, QDialog's Rejected code, while the Cancel button gives 2. Code that asks
    // for acceptance must therefore test for 1, not for a result other than 0.
    QTest::newRow("Escape") << "escape" << 0;
}

void TestEtiquet::results()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    TEtiquetteFrm form;
    form.Edit2->setText(QStringLiteral("About"));
    platform::DialogScript script;
    script.modal([&](QDialog *d) {
        auto *f = static_cast<TEtiquetteFrm *>(d);
        // No row expects -1, so a button or key that fails to close the form makes its row fail.
        int r = -1;
        QObject::connect(f, &QDialog::finished, f, [&r](int code) { r = code; });
        if (action == QLatin1String("ok"))
            f->Button1->click();
        else if (action == QLatin1String("cancel"))
            f->Button2->click();
        else if (action == QLatin1String("enter"))
            QTest::keyClick(f->Edit2, Qt::Key_Return);
        else
            QTest::keyClick(f->Edit2, Qt::Key_Escape);
        return r;
    });
    QCOMPARE(platform::ShowModal(&form), result);
    // The field is still readable after the form has closed, whichever way it was closed.
    QCOMPARE(form.Edit2->text(), QStringLiteral("About"));
}

TAVRION_TEST_MAIN(TestEtiquet)
#include "tst_etiquet.moc"
