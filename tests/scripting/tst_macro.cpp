// The custom-button editor: the list and property dialogs over the main
// window's buttons, what OK writes to the INI file and the menus, and what
// Cancel leaves alone.

#include "TestSupport.h"

#include "DesktopKeys.h"
#include "EditorSupport.h"
#include "app/CustomButtons.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "scripting/macro.h"
#include "scripting/macro2.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace platform;
using namespace testsupport;

namespace {

// The glyph follows the icon: 2 gives BMP_CUSTOM3, 1 gives BMP_CUSTOM2 and anything else
// BMP_CUSTOM1. The shortcut is taken from the last character of the title, so "Three3" gets
// CTRL+3, and a test title should end in the digit it wants.
RButton Button(const QString &Title, int Icon, const QString &Content, const QString &End = QString())
{
    RButton b;
    b.Title = Title;
    b.Icon = Icon;
    b.Glyph = Icon == 2 ? QStringLiteral("BMP_CUSTOM3") : Icon == 1 ? QStringLiteral("BMP_CUSTOM2") : QStringLiteral("BMP_CUSTOM1");
    b.Content = Content;
    b.ContentEnd = End;
    b.ShortcutText = QStringLiteral("CTRL+") + Title.right(1);
    return b;
}

// Queues Handler for the list dialog of the configure command.
void ListDialog(DialogScript &Script, std::function<int(TMacroFrm *)> Handler)
{
    // The handler is copied into the lambda because it runs long after this function has returned.
    // The cast is not checked at run time, so handlers must be queued in the order in which the
    // dialogs open.
    Script.modal([Handler](QDialog *D) { return Handler(static_cast<TMacroFrm *>(D)); });
}

} // namespace

// Most tests set up f->CustomButtons, queue one handler for the list dialog and one for each
// property dialog it will open, and then trigger the command. The list handler's click on Add or
// Properties blocks until the property handler has finished. Afterwards the tests compare the
// button array, the INI file and the menu items. The remaining tests drive a TMacroPropFrm or
// TMacroFrm directly, without the command.
class TestMacro : public MainWindowTest
{
    Q_OBJECT

private:
    QString m_ini;
    // Fills the first Count slots with B1, B2 and so on, their icons alternating between 0 and 1.
    // The other slots are reset to an empty RButton, as an empty title is what marks a free slot.
    void UseButtons(int Count)
    {
        for (int i = 0; i < 10; ++i)
            f->CustomButtons[size_t(i)] = i < Count ? Button(QStringLiteral("B%1").arg(i + 1), i % 2, QStringLiteral("x"))
                                                    : RButton();
    }

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row. The rows of one test share
    // a file name, so the file left by the row before has to be removed. The INI path is set
    // before the base class's init(), so that set-up already works with this file, and the base
    // version is called by name because this one hides it.
    void init()
    {
        m_ini = testsupport::ScratchFolder() + QStringLiteral("/macro-%1.ini").arg(QTest::currentTestFunction());
        QFile::remove(m_ini);
        SetProgramIniFile(m_ini);
        MainWindowTest::init();
    }

    // The proposal is the next number after the buttons defined, with the tenth button using the
    // digit 0.
    void addProposesTheNextNumber_data()
    {
        QTest::addColumn<int>("defined");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << 0 << "CTRL+1";
        QTest::newRow("three") << 3 << "CTRL+4";
        QTest::newRow("nine") << 9 << "CTRL+0";
    }

    void addProposesTheNextNumber()
    {
        QFETCH(int, defined);
        QFETCH(QString, proposed);
        UseButtons(defined);
        DialogScript script;
        QString seen;
        // It starts as true, so in the row with nine buttons only a real reading of the disabled
        // button can satisfy the final check.
        bool addAfter = true;
        script.modal([&](QDialog *D) {
            auto *m = static_cast<TMacroFrm *>(D);
            // MacroFrm points at the list dialog while it is open and must be null again after it
            // closes. Returning mrNone here leaves the property handler unused and the new button
            // missing.
            if (MacroFrm != m || m->TreeView->topLevelItemCount() != defined || !m->BtnAjouter->isEnabled())
                return int(mrNone);
            // This click opens the property dialog, which the second queued handler fills in and
            // accepts before click() returns.
            m->BtnAjouter->click();
            // With nine buttons defined, the one just added is the tenth and last, so Add must now
            // be off.
            addAfter = m->BtnAjouter->isEnabled();
            m->Button1->click();
            return m->result();
        });
        script.modal([&](QDialog *D) {
            auto *p = static_cast<TMacroPropFrm *>(D);
            // The proposed shortcut is read as it stands and left alone, so it is also the one
            // stored.
            seen = p->CmbShortCut->text();
            p->EditTitle->setText(QStringLiteral("New"));
            p->RTFContenu->setPlainText(QStringLiteral("<P>\nx"));
            p->Button1->click();
            return p->result();
        });
        f->Item(QStringLiteral("CustomProp1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(MacroFrm, nullptr);
        QCOMPARE(seen, proposed);
        QCOMPARE(addAfter, defined < 9);
        const RButton &b = f->CustomButtons[size_t(defined)];
        QCOMPARE(b.Title, QStringLiteral("New"));
        // The editor's single "\n" is stored as "\r\n".
        QCOMPARE(b.Content, QStringLiteral("<P>\r\nx"));
        QCOMPARE(b.Glyph, QStringLiteral("BMP_CUSTOM1"));
        // The item's name is "Custom2" followed by the button's number from 1, so the fourth
        // button is Custom24 and the tenth Custom210.
        QVERIFY(f->Item(QStringLiteral("Custom2%1").arg(defined + 1))->isVisible());
        std::array<RButton, 10> read;
        // Reading the file back into a separate array shows that OK saved the button, and did not
        // just change it in memory.
        ReadCustomButtonsFrom(TIniFile(m_ini), read);
        QCOMPARE(read[size_t(defined)].Content, QStringLiteral("<P>\r\nx"));
        QCOMPARE(read[size_t(defined)].ShortcutText, proposed);
    }

    // A shortcut needs Ctrl or Shift together with a letter or a digit of the main keyboard.
    // Function keys, keypad digits, a bare letter and a modifier by itself all give an empty
    // field.
    void shortcutField_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("ctrl shift K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::ShiftModifier) << "CTRL+SHIFT+K";
        QTest::newRow("K alone") << int(Qt::Key_K) << 0 << "";
        QTest::newRow("ctrl 5") << int(Qt::Key_5) << int(Qt::ControlModifier) << "CTRL+5";
        QTest::newRow("shift Z") << int(Qt::Key_Z) << int(Qt::ShiftModifier) << "SHIFT+Z";
        QTest::newRow("ctrl F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << "";
        QTest::newRow("ctrl keypad 1") << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::KeypadModifier) << "";
        QTest::newRow("ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "";
    }

    void shortcutField()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        TMacroPropFrm p;
        // The field starts with a valid shortcut, so an empty result shows that a refused key
        // clears it and is not merely ignored.
        p.CmbShortCut->setText(QStringLiteral("CTRL+A"));
        QTest::keyClick(p.CmbShortCut, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(p.CmbShortCut->text(), text);
    }

    void shortcutFieldDigitsWithShift_data()
    {
        // Typed as on a Linux desktop with a US keyboard, where Shift makes a
        // digit key type "!", "@", ... "(", ")": the field records the key.
        QTest::addColumn<char>("digit");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        // Ten digits with three sets of modifiers make 30 rows.
        for (char d = '0'; d <= '9'; ++d) {
            QTest::addRow("ctrl shift %c", d) << d << int(Qt::ControlModifier | Qt::ShiftModifier)
                                              << QStringLiteral("CTRL+SHIFT+") + QLatin1Char(d);
            QTest::addRow("shift %c", d) << d << int(Qt::ShiftModifier) << QStringLiteral("SHIFT+") + QLatin1Char(d);
            QTest::addRow("ctrl %c", d) << d << int(Qt::ControlModifier) << QStringLiteral("CTRL+") + QLatin1Char(d);
        }
    }
    void shortcutFieldDigitsWithShift()
    {
        QFETCH(char, digit);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        TMacroPropFrm p(f);
        p.show();
        p.activateWindow();
        // The key is to arrive as it would from a keyboard, so the window has to be active and the
        // field focused first.
        QVERIFY(QTest::qWaitForWindowActive(&p));
        p.CmbShortCut->setFocus();
        // TypeKey is used in place of QTest::keyClick so that a shifted digit carries the
        // character the keyboard would type, such as "!" for Shift+1.
        TypeKey(p.CmbShortCut, digit, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(p.CmbShortCut->text(), text);
    }

    void contentUndoTakesItselfBack_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("Ctrl+Z") << false;
        QTest::newRow("menu item") << true;
    }
    // The content box has a single level of undo, and undoing again works as a redo.
    void contentUndoTakesItselfBack()
    {
        // Type, undo, undo again: the typed text is back; a third undo takes
        // it away again, and an earlier change stays.
        QFETCH(bool, menu);
        TMacroPropFrm p(f);
        // This starting text is not typed, so it is not something the undo may take away.
        p.SetContentText(QStringLiteral("x"));
        p.show();
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        p.RTFContenu->setFocus();
        p.RTFContenu->moveCursor(QTextCursor::End);
        QTest::keyClicks(p.RTFContenu, QStringLiteral(" abc"));
        // Moving the cursor separates the two runs of typing, so that "Go" is undone without
        // touching " abc".
        p.RTFContenu->moveCursor(QTextCursor::Start);
        QTest::keyClicks(p.RTFContenu, QStringLiteral("Go"));
        // A failing QVERIFY in here leaves only the lambda, not the test. The text comparison
        // after each call then shows that nothing was undone.
        const auto undo = [&] {
            if (menu) {
                // The popup handler brings the menu items' enabled states up to date, so it has to
                // run before the item is checked and triggered.
                p.PopupMenu3Popup(p.PopupMenu3);
                QVERIFY(p.AnnulerRefaire1->isEnabled());
                p.AnnulerRefaire1->trigger();
            } else {
                TypeKey(p.RTFContenu, 'Z', Qt::ControlModifier);
            }
        };
        undo();
        QCOMPARE(p.RTFContenu->toPlainText(), QStringLiteral("x abc"));
        undo();
        // The second undo brings "Go" back and does not go on to remove " abc".
        QCOMPARE(p.RTFContenu->toPlainText(), QStringLiteral("Gox abc"));
        undo();
        QCOMPARE(p.RTFContenu->toPlainText(), QStringLiteral("x abc"));
    }

    // With icon 2 the begin and end texts are both needed and the content is ignored. With the
    // other icons it is the reverse: the row "no content" is refused although begin and end are
    // filled.
    void propertiesRequireTheirTexts_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("icon 2 without end") << 2 << "T" << "CTRL+1" << "" << "<B>" << "" << false;
        QTest::newRow("icon 2 complete") << 2 << "T" << "CTRL+1" << "" << "<B>" << "</B>" << true;
        QTest::newRow("no title") << 0 << "" << "CTRL+1" << "x" << "" << "" << false;
        QTest::newRow("no shortcut") << 1 << "T" << "" << "x" << "" << "" << false;
        QTest::newRow("no content") << 0 << "T" << "CTRL+1" << "" << "a" << "b" << false;
        QTest::newRow("content") << 1 << "T" << "CTRL+1" << "x" << "" << "" << true;
    }

    void propertiesRequireTheirTexts()
    {
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, shortcut);
        QFETCH(QString, content);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        QFETCH(bool, accepted);
        TMacroPropFrm p;
        p.IconCombo->setCurrentIndex(icon);
        // The dialog is never shown here, so isVisible() would be false for every control.
        // isHidden() tells whether a control was hidden on purpose.
        QCOMPARE(p.RTFContenu->isHidden(), icon == 2);
        QCOMPARE(p.Edit2->isHidden(), icon != 2);
        p.EditTitle->setText(title);
        p.CmbShortCut->setText(shortcut);
        p.RTFContenu->setPlainText(content);
        p.Edit1->setText(begin);
        p.Edit2->setText(end);
        DialogScript script;
        // An answer is queued only when a message is expected.
        if (!accepted)
            script.answer(IDOK);
        p.Button1->click();
        // A refused OK leaves the result at mrNone, so the dialog would stay open.
        QCOMPARE(p.result(), accepted ? int(mrOk) : int(mrNone));
        QCOMPARE(script.messages(), accepted ? QStringList() : QStringList{QStringLiteral("You must enter a title, a shortcut and a content for this button.")});
    }

    // The middle of three buttons is erased and the one after it edited, to check that the array,
    // the file and the menus all use the new numbering.
    void eraseAndEditThenOk()
    {
        f->CustomButtons[0] = Button(QStringLiteral("One1"), 0, QStringLiteral("a\r\nb c"));
        f->CustomButtons[1] = Button(QStringLiteral("Two2"), 1, QStringLiteral("two"));
        f->CustomButtons[2] = Button(QStringLiteral("Three3"), 2, QStringLiteral("<B>"), QStringLiteral("</B>"));
        DialogScript script;
        ListDialog(script, [](TMacroFrm *m) {
            m->TreeView->setCurrentItem(m->TreeView->topLevelItem(1));
            // Erasing row 1 moves the third button up, so the same index selects "Three3" next.
            m->BtnEnlever->click();
            m->TreeView->setCurrentItem(m->TreeView->topLevelItem(1));
            m->BtnProp->click(); // the third button, now second
            m->Button1->click();
            return m->result();
        });
        script.modal([](QDialog *D) {
            auto *p = static_cast<TMacroPropFrm *>(D);
            // Checks that the dialog was filled from the moved button and not from the erased one.
            // Returning mrNone would leave the end text unchanged and fail the comparison below.
            if (p->IconCombo->currentIndex() != 2 || p->Edit1->text() != QLatin1String("<B>")
                || p->Edit2->text() != QLatin1String("</B>") || p->EditTitle->text() != QLatin1String("Three3"))
                return int(mrNone);
            p->Edit2->setText(QStringLiteral("</B><!-- end -->"));
            p->Button1->click();
            return p->result();
        });
        f->Item(QStringLiteral("Configure1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(f->CustomButtons[0].Content, QStringLiteral("a\r\nb c"));
        QCOMPARE(f->CustomButtons[1].Title, QStringLiteral("Three3"));
        QCOMPARE(f->CustomButtons[1].ContentEnd, QStringLiteral("</B><!-- end -->"));
        // With two buttons left, the old third slot must be emptied, or "Three3" would appear
        // twice.
        QVERIFY(f->CustomButtons[2].Title.isEmpty());
        const QByteArray bytes = testsupport::ReadFile(m_ini);
        // The content's lines are joined with commas, and a line with a space is put in quotes:
        // "a\r\nb c" becomes a,"b c". The end text is quoted for its spaces while <B> needs no
        // quotes. The moved button keeps its shortcut CTRL+3 although it is now in section 2. The
        // emptied third slot is still written, with blank values.
        QVERIFY(bytes.startsWith("[Button1]\r\nName=BMP_CUSTOM1\r\nHint=One1\r\nShortcut=CTRL+1\r\nIcon=0\r\n"
                                 "Content=a,\"b c\"\r\nContentEnd=\r\n[Button2]\r\nName=BMP_CUSTOM3\r\nHint=Three3\r\n"
                                 "Shortcut=CTRL+3\r\nIcon=2\r\nContent=<B>\r\nContentEnd=\"</B><!-- end -->\"\r\n"
                                 "[Button3]\r\nName=\r\nHint=\r\n"));
        QVERIFY(bytes.contains("[Button10]"));
        // The third button's item goes away with its slot, and the second item takes over the
        // moved title.
        QVERIFY(!f->Item(QStringLiteral("Custom3"))->isVisible());
        QCOMPARE(f->Item(QStringLiteral("Custom22"))->text(), QStringLiteral("Three3"));
    }

    void propertiesShowTheWholeForm()
    {
        // The property dialog lives as long as the list: opened for a button
        // that wraps the selection (no content box), then for ones with a
        // content, it shows its whole form each time, the content box at
        // its full height inside its group; also once switched to a content
        // picture while open.
        f->CustomButtons[0] = Button(QStringLiteral("Wrap1"), 2, QStringLiteral("<B>"), QStringLiteral("</B>"));
        f->CustomButtons[1] = Button(QStringLiteral("Text2"), 0, QStringLiteral("text"));
        DialogScript script;
        ListDialog(script, [](TMacroFrm *m) {
            // Five openings alternate between the two buttons, and Add makes a sixth, one for each
            // handler queued below.
            for (int node : {0, 1, 0, 1, 0}) {
                m->TreeView->setCurrentItem(m->TreeView->topLevelItem(node));
                m->BtnProp->click();
            }
            m->BtnAjouter->click();
            m->Button2->click();
            return m->result();
        });
        // It returns a sentence and not a bool, so that a failed comparison names the part that is
        // cut off and gives the sizes.
        const auto whole = [](TMacroPropFrm *p) {
            // Pending layout work has to be done before the sizes mean anything.
            QCoreApplication::processEvents();
            const bool content = p->IconCombo->currentIndex() != 2;
            const int need = p->layout()->totalMinimumHeightForWidth(p->width());
            if (p->height() < need)
                return QStringLiteral("the form is %1 high, its controls need %2").arg(p->height()).arg(need);
            // The group is translated into the form's coordinates. It must lie inside the form and
            // end above the OK button.
            const QRect group(p->GroupBox3->mapTo(p, QPoint()), p->GroupBox3->size());
            if (!p->rect().contains(group) || group.bottom() >= p->Button1->mapTo(p, QPoint()).y())
                return QStringLiteral("its group is cut off");
            // The lowest control is the content box for icons 0 and 1 and the end text for icon 2.
            // The cast gives both branches of the conditional one type.
            QWidget *last = content ? static_cast<QWidget *>(p->RTFContenu) : p->Edit2;
            if (!p->GroupBox3->contentsRect().contains(QRect(last->mapTo(p->GroupBox3, QPoint()), last->size())))
                return QStringLiteral("its last box is cut off");
            if (content && p->RTFContenu->height() < p->RTFContenu->minimumHeight())
                return QStringLiteral("the content box is %1 high").arg(p->RTFContenu->height());
            return QStringLiteral("whole");
        };
        QStringList seen;
        for (int i = 0; i < 6; ++i) {
            // The index is captured by value because the handlers run after the loop has ended.
            // The list and the check outlive them, so references are enough there.
            script.modal([&seen, &whole, i](QDialog *D) {
                auto *p = static_cast<TMacroPropFrm *>(D);
                seen << whole(p);
                // The fifth opening shows the wrapping button. Switching it to icon 0 brings in
                // the content box, and the form is measured again, which makes seven readings from
                // six openings.
                if (i == 4) {
                    p->IconCombo->setCurrentIndex(0);
                    seen << whole(p);
                }
                p->Button2->click();
                return p->result();
            });
        }
        f->Item(QStringLiteral("Configure1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(seen, QStringList(7, QStringLiteral("whole")));
    }

    // The file and the buttons in memory deliberately differ: the file says "Kept" and the array
    // B1 and B2. Each must come through with its own contents.
    void cancelLeavesEverything()
    {
        const QByteArray before = "[Button1]\r\nHint=Kept\r\nShortcut=CTRL+1\r\nIcon=0\r\nContent=x\r\n";
        testsupport::WriteFile(QFileInfo(m_ini).fileName(), before);
        UseButtons(2);
        DialogScript script;
        ListDialog(script, [](TMacroFrm *m) {
            m->BtnEnlever->click();
            m->BtnAjouter->click();
            // Both changes were accepted inside the list dialog, one of them through the property
            // dialog's OK. Cancelling the list must still drop them.
            m->Button2->click();
            return m->result();
        });
        script.modal([](QDialog *D) {
            auto *p = static_cast<TMacroPropFrm *>(D);
            p->EditTitle->setText(QStringLiteral("Added"));
            p->RTFContenu->setPlainText(QStringLiteral("y"));
            p->Button1->click();
            return p->result();
        });
        f->Item(QStringLiteral("Configure1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // The comparison is byte for byte, so even rewriting the same values in another form would
        // fail.
        QCOMPARE(testsupport::ReadFile(m_ini), before);
        QCOMPARE(f->CustomButtons[0].Title, QStringLiteral("B1"));
        QCOMPARE(f->CustomButtons[1].Title, QStringLiteral("B2"));
        QVERIFY(f->CustomButtons[2].Title.isEmpty());
    }

    void unwritableFileIsReportedAndButtonsApply()
    {
        // A regular file stands where the path needs a folder, so the INI file cannot be created.
        const QString blocked = testsupport::WriteFile(QStringLiteral("macro-blocker"), "x") + QStringLiteral("/t.ini");
        // This replaces the path set in init(), which has already run for this test.
        SetProgramIniFile(blocked);
        DialogScript script;
        ListDialog(script, [](TMacroFrm *m) {
            m->BtnAjouter->click();
            m->Button1->click();
            return m->result();
        });
        script.modal([](QDialog *D) {
            auto *p = static_cast<TMacroPropFrm *>(D);
            p->EditTitle->setText(QStringLiteral("Session"));
            p->RTFContenu->setPlainText(QStringLiteral("y"));
            p->Button1->click();
            return p->result();
        });
        // Answers the message about the failed write, which must begin with the path of the file.
        script.answer(IDOK);
        f->Item(QStringLiteral("Configure1"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.messages().size(), 1);
        QVERIFY(script.messages().first().startsWith(blocked));
        // A failed save does not undo the edit: the button and its menu item are there for the
        // rest of the session.
        QCOMPARE(f->CustomButtons[0].Title, QStringLiteral("Session"));
        QVERIFY(f->Item(QStringLiteral("Custom21"))->isVisible());
    }

    void importLoadsAFileOrKeepsTheContent()
    {
        const QString good = testsupport::WriteFile(QStringLiteral("import.html"), "<P>one</P>\r\n<P>two</P>");
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end.
        const QString bad = testsupport::WriteFile(QStringLiteral("import.bin"), QByteArray("a\0b", 3));
        TMacroPropFrm p;
        p.RTFContenu->setPlainText(QStringLiteral("kept"));
        DialogScript script;
        script.files({bad});
        script.answer(IDOK);
        p.BtnImport->click();
        QCOMPARE(script.messages().size(), 1);
        // A file that cannot be taken as text is reported with one message, and the content
        // already there stays.
        QCOMPARE(p.ContentText(), QStringLiteral("kept"));
        script.files({good});
        p.BtnImport->click();
        QCOMPARE(p.ContentText(), QStringLiteral("<P>one</P>\r\n<P>two</P>"));
        // Importing leaves the main window's file dialog mode at 1.
        QCOMPARE(f->FileDialogMode, quint8(1));
        QCOMPARE(script.unexpected(), 0);
    }

    void contentMenu()
    {
        TMacroPropFrm p;
        p.PopupMenu3Popup(p.PopupMenu3);
        // With no selection and nothing typed, Cut, Copy and Undo are all off.
        QVERIFY(!p.Couper1->isEnabled() && !p.Copier1->isEnabled() && !p.AnnulerRefaire1->isEnabled());
        p.RTFContenu->setFocus();
        QTest::keyClicks(p.RTFContenu, QStringLiteral("abc"));
        p.RTFContenu->selectAll();
        // The states do not follow the editor by themselves, so the popup handler is called again
        // after the selection changes.
        p.PopupMenu3Popup(p.PopupMenu3);
        QVERIFY(p.Couper1->isEnabled() && p.Copier1->isEnabled() && p.AnnulerRefaire1->isEnabled());
        p.Couper1->trigger();
        QCOMPARE(p.ContentText(), QString());
        p.AnnulerRefaire1->trigger(); // undoes the cut
        QCOMPARE(p.ContentText(), QStringLiteral("abc"));
    }

    // The list dialog has its own help topic, opened without the main window's command.
    void helpTopic()
    {
        TMacroFrm m;
        m.BtnHelp->click();
        QVERIFY(MoravelTopicShown(349));
    }
};

// As the class uses Q_OBJECT in a source file, the generated .moc file must be included below its
// definition.
TAVRION_TEST_MAIN(TestMacro)
#include "tst_macro.moc"
