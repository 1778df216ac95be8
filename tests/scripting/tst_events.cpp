// The event dialog: switching events keeps their codes, Cancel keeps what
// was stored, the typing guard, the events a dialog enables and marks, the
// function generator in both layouts, and the scopes that make EventsFrm.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/page/Reprise.h"
#include "platform/Dialogs.h"
#include "platform/Help.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "scripting/events.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

// The tests drive real dialogs. Answers and modal steps are queued in a DialogScript before the
// action that opens a dialog, because that action does not return until the dialog closes.
// ScopedEventsFrm supplies the form that the global EventsFrm points to, and the codes live in
// that form's EventCode from one showing to the next.
class TestEvents : public MainWindowTest
{
    Q_OBJECT

    static void Type(TEventsFrm *Form, const QString &Text) { QTest::keyClicks(Form->Edit1, Text); }

private Q_SLOTS:
    void switchingAndCancelKeepTheCodes()
    {
        ScopedEventsFrm events;
        TEventsFrm *d = events.get();
        QCOMPARE(EventsFrm, d);
        d->EventCode[evLoad] = QStringLiteral("old()");
        d->EnableEvents({evClick, evLoad}, {evClick});
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *e = static_cast<TEventsFrm *>(D);
            e->EventButtons[evClick]->click();
            Type(e, QStringLiteral("alert('x')"));
            // Choosing another event stores the edit's text under the previous one and then loads
            // the code of the new one.
            e->EventButtons[evLoad]->click();
            // QCOMPARE cannot be used here, since it returns without a value. mrNone is returned
            // instead, which is not the result the test expects from ShowModal.
            if (e->Edit1->text() != QLatin1String("old()"))
                return int(mrNone);
            e->Edit1->clear();
            Type(e, QStringLiteral("new()"));
            e->Button2->click();
            return e->result();
        });
        QCOMPARE(ShowModal(d), int(mrCancel));
        // This code survives Cancel because it was stored by the switch to onLoad. The "new()" was
        // still only in the edit when Cancel was pressed, so onLoad keeps "old()".
        QCOMPARE(d->EventCode[evClick], QStringLiteral("alert('x')"));
        QCOMPARE(d->EventCode[evLoad], QStringLiteral("old()"));
        // Shown again: nothing chosen, the edit empty; OK stores the code.
        script.modal([](QDialog *D) {
            auto *e = static_cast<TEventsFrm *>(D);
            if (e->CurrentEvent != -1 || !e->Edit1->text().isEmpty() || e->EventButtons[evClick]->isChecked())
                return int(mrNone);
            e->EventButtons[evLoad]->click();
            e->Edit1->clear();
            Type(e, QStringLiteral("go(\"a\")"));
            e->Button1->click();
            return e->result();
        });
        QCOMPARE(ShowModal(d), int(mrOk));
        // OK stores the code of the current event, and the code for onClick is still there from
        // the first showing. The quotes are escaped only when the attributes are written.
        QCOMPARE(d->GetEventAttributes(), QStringLiteral(" onClick=\"alert('x')\" onLoad=\"go(&quot;a&quot;)\""));
        QCOMPARE(script.unexpected(), 0);
    }

    void theGuardSwallowsKeysUntilAnEventIsChosen()
    {
        ScopedEventsFrm events;
        TEventsFrm *d = events.get();
        d->EnableEvents({evClick}, {});
        d->show();
        DialogScript script;
        // Queued before the key press, which opens the message box and waits for its answer.
        script.answer(IDOK);
        QTest::keyClick(d->Edit1, Qt::Key_A);
        QCOMPARE(script.messages(), QStringList{LoadStr(67)});
        QCOMPARE(script.asked().at(0).caption, LoadStr(5000));
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONEXCLAMATION));
        QCOMPARE(d->Edit1->text(), QString());
        // Other keys go without a word; Enter still reaches the dialog.
        d->Edit1->setText(QStringLiteral("x"));
        QTest::keyClick(d->Edit1, Qt::Key_Backspace);
        QTest::keyClick(d->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d->Edit1->text(), QStringLiteral("x"));
        // Still the one message from the letter: Backspace and Ctrl+V were swallowed silently.
        QCOMPARE(script.asked().size(), 1);
        // Chosen: typing goes in, held to 255 characters.
        d->EventButtons[evClick]->click();
        QTest::keyClicks(d->Edit1, QString(300, u'a'));
        QCOMPARE(d->Edit1->text().size(), 255);
        QCOMPARE(script.unexpected(), 0);
        d->hide();
    }

    void longCodesStayWhole()
    {
        // Code read from a tag keeps its length through the dialog.
        ScopedEventsFrm events;
        TEventsFrm *d = events.get();
        // QLineEdit cuts text down to its maxLength, so 300 characters fit only if the form lifts
        // the limit while loading such a code.
        const QString code = QString(300, u'x');
        d->EventCode[evClick] = code;
        d->EnableEvents({evClick, evDblClick}, {});
        d->show();
        d->EventButtons[evClick]->click();
        QCOMPARE(d->Edit1->text(), code);
        d->EventButtons[evDblClick]->click();
        // Switching away writes the edit's text back, so a shortened text would damage the stored
        // code here. With the empty code of onDblClick loaded, the limit is 255 again.
        QCOMPARE(d->EventCode[evClick], code);
        QCOMPARE(d->Edit1->maxLength(), 255);
        d->hide();
    }

    void enableEventsAndMarks()
    {
        ScopedEventsFrm events;
        TEventsFrm *d = events.get();
        for (QRadioButton *r : d->EventButtons)
            QVERIFY(!r->isEnabled());
        // The first list enables buttons; the events in the second and third lists get a picture
        // beside theirs.
        d->EnableEvents({evLoad, evClick, evMove}, {evClick}, {evMove});
        for (int i = 0; i < EventCount; ++i) {
            const bool on = i == evLoad || i == evClick || i == evMove;
            QCOMPARE(d->EventButtons[size_t(i)]->isEnabled(), on);
            QCOMPARE(!d->EventImages[size_t(i)]->pixmap().isNull(), i == evClick || i == evMove);
        }
        QCOMPARE(d->EventButtons[evKeyup]->objectName(), QStringLiteral("onKeyUp"));
        QCOMPARE(d->EventImages[evKeyup]->objectName(), QStringLiteral("onKeyUpImg"));
        // The label may differ from the attribute: this button reads onCancel although its event
        // is written as onAbort.
        QCOMPARE(d->EventButtons[evAbort]->text(), QStringLiteral("onCancel"));
        QCOMPARE(d->EventButtons[evChange]->text(), QStringLiteral("onChange"));
        d->BitBtn1->click();
        QVERIFY(MoravelTopicShown(91));
        // A second call sets them anew.
        d->EnableEvents({evLoad}, {});
        QVERIFY(!d->EventButtons[evClick]->isEnabled());
        QVERIFY(d->EventImages[evClick]->pixmap().isNull());
    }

    void nestedScopes()
    {
        QCOMPARE(EventsFrm, nullptr);
        {
            // Scopes nest like a stack: the inner one puts a fresh form in EventsFrm and, on
            // leaving, puts the outer one back with its codes untouched. This matters when one
            // element dialog opens while another is in use.
            ScopedEventsFrm outer;
            outer->EventCode[evClick] = QStringLiteral("outer()");
            {
                ScopedEventsFrm inner;
                QCOMPARE(EventsFrm, inner.get());
                QVERIFY(inner->EventCode[evClick].isEmpty());
                EventsFrm->EventCode[evClick] = QStringLiteral("inner()");
            }
            QCOMPARE(EventsFrm, outer.get());
            QCOMPARE(EventsFrm->EventCode[evClick], QStringLiteral("outer()"));
        }
        QCOMPARE(EventsFrm, nullptr);
    }

    void scriptCommand_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("inHeader");
        QTest::addColumn<QString>("after"); // "" when nothing is written
        QTest::addColumn<int>("message");   // 0 for none

        // %1 takes the header and %2 the body; the "|" passed as body marks where the caret has to
        // end up.
        const QString skeleton = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!-- begin script\r\n"
                                                "function %1 {\r\n%2\r\n}\r\n//  End script -->\r\n</SCRIPT>\r\n");
        // The function goes in front of </HEAD> even though the caret was in the body, and the
        // caret moves into the new function.
        QTest::newRow("before the end of the head")
            << "<HTML><HEAD>\r\n</HEAD>\r\n<BODY>|x</BODY>" << "calc (a, b)" << true
            << "<HTML><HEAD>\r\n" + skeleton.arg("calc(a,b)", "|") + "</HEAD>\r\n<BODY>x</BODY>" << 0;
        QTest::newRow("end of the head in lower case")
            << "<head></head>|" << "init" << true << "<head>" + skeleton.arg("init()", "|") + "</head>" << 0;
        QTest::newRow("no head: at the caret") << "a|b" << "init" << true << "a" + skeleton.arg("init()", "|") + "b" << 0;
        // The function lands where the selection starts. The selected b is neither replaced nor
        // used as the body, and it is no longer selected afterwards.
        QTest::newRow("a selection without head stays out of it")
            << "a|b|c" << "init" << true << "a" + skeleton.arg("init()", "|") + "bc" << 0;
        // With the box for the header unchecked, the selected text is replaced by the whole
        // function and becomes its body, with the caret at the body's end.
        QTest::newRow("the selection as the body") << "<HEAD></HEAD>|x = 1;|" << "f" << false
                                                    << "<HEAD></HEAD>" + skeleton.arg("f()", "x = 1;|") << 0;
        QTest::newRow("already there") << "<SCRIPT>function init() {}</SCRIPT>\r\n</HEAD>|" << "init()" << true << ""
                                       << 99;
        // The comparison uses the header without blanks, so "calc (a, b)" finds the existing
        // "function calc(a,b)".
        QTest::newRow("already there, typed without parentheses")
            << "</HEAD>\r\nfunction calc(a,b) {|" << "calc (a, b)" << true << "" << 99;
        QTest::newRow("no name") << "</HEAD>|" << "" << true << "" << 79;
    }

    void scriptCommand()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(bool, inHeader);
        QFETCH(QString, after);
        QFETCH(int, message);
        TMDIChild *c = Document(before);
        DialogScript script;
        // Filled in by the modal step and checked afterwards; as it starts out false, it also
        // proves that the dialog was shown.
        bool layout = false;
        script.modal([&](QDialog *D) {
            auto *e = static_cast<TEventsFrm *>(D);
            // In this layout the events and the generator button are hidden, the check box is
            // shown, and the label lines up with the edit.
            layout = e == EventsFrm && e->EventsBox->isHidden() && e->SpeedButton1->isHidden()
                     && !e->CheckBox1->isHidden() && e->Label1->x() == e->Edit1->x();
            e->CheckBox1->setChecked(inHeader);
            e->Edit1->setText(typed);
            e->Button1->click();
            return e->result();
        });
        if (message)
            script.answer(IDOK);
        QAction *item = f->Item(QStringLiteral("Script1"));
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(layout);
        QCOMPARE(EventsFrm, nullptr);
        QCOMPARE(script.unexpected(), 0);
        if (message) {
            QCOMPARE(script.messages(), QStringList{LoadStr(message)});
            // A refusal must leave the text, the selection and the undo history as they were.
            QCOMPARE(Marked(c), before);
            QVERIFY(!f->CanUndo());
            return;
        }
        QCOMPARE(Marked(c), after);
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        // The status bar shows the caret in the new function's body.
        const QString upToCaret = c->Memo1->Text().left(c->Memo1->SelStart());
        const qsizetype lineStart = upToCaret.lastIndexOf(QLatin1String("\r\n"));
        // Retried for a while, since the panel need not be up to date as soon as the command
        // returns.
        QTRY_COMPARE(f->StatusBar1->PanelText(0),
                     TMainForm::FormatCaretPosition(int(upToCaret.count(QLatin1String("\r\n"))),
                                                    int(upToCaret.size() - (lineStart < 0 ? 0 : lineStart + 2))));
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(before));
        QVERIFY(!f->CanUndo());
    }

    void generatorInEventMode_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString skeleton = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">\r\n<!-- begin script\r\n"
                                                "function go() {\r\n\r\n}\r\n//  End script -->\r\n</SCRIPT>\r\n");
        // The function is put in ahead of the tag and pushes it along, so the selection has to
        // move by the same length.
        QTest::newRow("tag after the head") << "<HEAD></HEAD><BODY>|<HR>|</BODY>"
                                            << "<HEAD>" + skeleton + "</HEAD><BODY>|<HR>|</BODY>";
        // Here the function goes in behind the tag, whose position stays the same.
        QTest::newRow("tag in the head") << "<HEAD>|<LINK>|</HEAD>" << "<HEAD>|<LINK>|" + skeleton + "</HEAD>";
        // Without a head the function is written directly in front of the tag and must not replace
        // it, although the tag is selected.
        QTest::newRow("no head") << "a |<HR>| b" << "a " + skeleton + "|<HR>| b";
    }

    void generatorInEventMode()
    {
        // The element dialog's tag is selected again where the function
        // moved it, so that its OK still replaces it.
        QFETCH(QString, before);
        QFETCH(QString, after);
        TMDIChild *c = Document(before);
        ScopedEventsFrm events;
        events->EnableEvents({evClick}, {});
        events->show();
        events->EventButtons[evClick]->click();
        events->Edit1->setText(QStringLiteral("go"));
        events->SpeedButton1->click();
        QCOMPARE(Marked(c), after);
        // The generator also rewrites the edit, so the bare name turns into a call that the
        // handler can run.
        QCOMPARE(events->Edit1->text(), QStringLiteral("go()"));
        events->Button1->click();
        QCOMPARE(events->EventCode[evClick], QStringLiteral("go()"));
    }

    void generatorKeepsTheCall_data()
    {
        // What the user typed as the handler, the header the function is
        // declared with, and the handler written into the tag.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("call");
        QTest::newRow("bare name") << "init" << "init()" << "init()";
        QTest::newRow("names") << "calc (a, b)" << "calc(a,b)" << "calc (a, b)";
        QTest::newRow("this") << "checkName(this)" << "checkName(arg1)" << "checkName(this)";
        QTest::newRow("fields") << "calculation(formu1.subtotal, formu1.taxes)" << "calculation(arg1,arg2)"
                                << "calculation(formu1.subtotal, formu1.taxes)";
        QTest::newRow("a string and a number") << "f(\"x\", 3)" << "f(arg1,arg2)" << "f(\"x\", 3)";
    }

    void generatorKeepsTheCall()
    {
        QFETCH(QString, typed);
        QFETCH(QString, header);
        QFETCH(QString, call);
        TMDIChild *c = Document(QStringLiteral("<HEAD></HEAD><BODY>|<INPUT TYPE=\"text\">|</BODY>"));
        ScopedEventsFrm events;
        events->EnableEvents({evFocus}, {});
        events->show();
        events->EventButtons[evFocus]->click();
        events->Edit1->setText(typed);
        events->SpeedButton1->click();
        const QString text = c->Memo1->Text();
        // The line break in front and the brace behind make sure that the whole header is matched
        // and not just a part of a longer one.
        QVERIFY2(text.contains(QLatin1String("\r\nfunction ") + header + QLatin1String(" {\r\n")), qPrintable(text));
        QCOMPARE(events->Edit1->text(), call);
        events->Button1->click();
        QCOMPARE(events->EventCode[evFocus], call);
        // The attribute carries the call and not the header: for "checkName(this)" the function is
        // declared with arg1 while the tag still passes this.
        QCOMPARE(events->GetEventAttributes(), QLatin1String(" onFocus=") + QuoteValue(call));
        // The same header again is refused.
        DialogScript script;
        script.answer(IDOK);
        events->show();
        // Showing the form again clears the choice, so the event is chosen anew, which brings the
        // stored call back into the edit. That call yields the same header as before, and the
        // generator finds it in the text.
        events->EventButtons[evFocus]->click();
        events->SpeedButton1->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(99)});
        // A refused function must not be written a second time.
        QCOMPARE(c->Memo1->Text(), text);
    }
};

TAVRION_TEST_MAIN(TestEvents)
#include "tst_events.moc"
