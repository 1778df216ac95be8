// The cell dialog's keys as a person types them on a Linux desktop: every
// Ctrl key of the form wraps the memo's selection, from the memo and from
// the other boxes of the cell pages, and the box it is typed in keeps every
// character; Shift with a digit is the digit's key; the memo's Ctrl+Z takes
// its own undo back.

#include "TestSupport.h"

#include "DesktopKeys.h"
#include "EditorSupport.h"
#include "app/main.h"
#include "dialogs/page/Font.h"
#include "dialogs/page/Lien.h"
#include "dialogs/structure/Cellule.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace platform;
using namespace testsupport;

namespace {

// "two" takes positions 4 to 7, which formKeys() selects by number, so a change to this text means
// changing those positions and the expected results.
const QString Memo = QStringLiteral("one two three\nfour");

// The memo's text with its selection marked by "[" and "]".
QString Marked(const QPlainTextEdit *Edit)
{
    const QTextCursor c = Edit->textCursor();
    QString text = Edit->toPlainText();
    // The end mark goes in first, because inserting at the start would shift the end by one. With
    // 4 to 7 selected, "]" goes in at 7 and "[" at 4, giving "one [two] three".
    text.insert(c.selectionEnd(), u']');
    text.insert(c.selectionStart(), u'[');
    return text;
}

} // namespace

class TestCellule : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void formKeys_data()
    {
        // Box: where the key is typed; the memo's "two" is selected.
        QTest::addColumn<QString>("box");
        QTest::addColumn<char>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("memo");
        struct Row
        {
            char key;
            bool shift;
            const char *memo;
        };
        // The tag is taken from style 0 of the font table because the script in formKeys() ticks
        // CheckBoxes[0]; the two indexes have to stay the same.
        const QString font = QLatin1String(FontStyleInfo(0).Tag);
        const QString fontWrapped = "one <" + font + ">[two]</" + font + "> three\nfour";
        // A null memo stands for the text wrapped in the font tag, which is only known at run
        // time. In each row "two" stays selected after the key. BR and P go in front of it without
        // a closing tag, and Ctrl+Shift with 7, 8, 9 or 0 must leave the text alone, as headings
        // end at H6.
        const Row rows[] = {
            {'B', false, "one <BR>[two] three\nfour"},
            {'D', false, nullptr}, // the font dialog's tags
            {'E', false, "one <CENTER>[two]</CENTER> three\nfour"},
            {'G', false, "one <B>[two]</B> three\nfour"},
            {'J', false, "one <DIV STYLE=\"text-align:justify;\">[two]</DIV> three\nfour"},
            {'K', false, "one <A HREF=\"a.htm\">[two]</A> three\nfour"},
            {'P', false, "one <P>[two] three\nfour"},
            {'U', false, "one <U>[two]</U> three\nfour"},
            {'L', true, "one <DIV ALIGN=\"LEFT\">[two]</DIV> three\nfour"},
            {'R', true, "one <DIV ALIGN=\"RIGHT\">[two]</DIV> three\nfour"},
            {'M', true, "one <!-- [two] ---> three\nfour"},
            {'1', true, "one <H1>[two]</H1> three\nfour"},
            {'2', true, "one <H2>[two]</H2> three\nfour"},
            {'3', true, "one <H3>[two]</H3> three\nfour"},
            {'4', true, "one <H4>[two]</H4> three\nfour"},
            {'5', true, "one <H5>[two]</H5> three\nfour"},
            {'6', true, "one <H6>[two]</H6> three\nfour"},
            {'7', true, "one [two] three\nfour"},
            {'8', true, "one [two] three\nfour"},
            {'9', true, "one [two] three\nfour"},
            {'0', true, "one [two] three\nfour"},
        };
        // Each of the 21 keys is tried in each of the 4 boxes, which makes 84 rows. The expected
        // text is always the memo's, even when the key is typed in another box.
        for (const char *box : {"Memo1", "Edit1", "Edit2", "ComboBox3"})
            for (const Row &r : rows)
                QTest::addRow("%s ctrl %s%c", box, r.shift ? "shift " : "", r.key)
                    << QString::fromLatin1(box) << r.key << r.shift
                    << (r.memo ? QString::fromLatin1(r.memo) : fontWrapped);
        // Only in the memo: Ctrl+I, on the key's press.
        QTest::addRow("Memo1 ctrl I") << QStringLiteral("Memo1") << 'I' << false
                                      << QStringLiteral("one <I>[two]</I> three\nfour");
    }
    void formKeys()
    {
        QFETCH(QString, box);
        QFETCH(char, key);
        QFETCH(bool, shift);
        QFETCH(QString, memo);
        TCelluleFrm cell(f);
        LinuxTextKeys linuxKeys(&cell);
        cell.SetLines(Memo.split(u'\n'));
        QTextCursor c = cell.Memo1->textCursor();
        c.setPosition(4);
        c.setPosition(7, QTextCursor::KeepAnchor);
        cell.Memo1->setTextCursor(c);
        cell.show();
        cell.activateWindow();
        // QApplication::focusWidget() is null unless a window of the program is active, so the
        // focus check further down depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&cell));
        QLineEdit *line = nullptr;
        if (box == QLatin1String("Memo1")) {
            cell.Memo1->setFocus();
        } else {
            // The boxes other than the memo are on this page, and it has to be in front before one
            // of them can take the focus.
            cell.PageControl1->SetActivePage(cell.TabSheet2);
            QWidget *w = cell.findChild<QWidget *>(box);
            QVERIFY(w);
            line = w->findChild<QLineEdit *>();
            QVERIFY(line);
            line->setText(QStringLiteral("40"));
            // With the cursor between the 4 and the 0, a key that the box handled itself would
            // leave a trace: deleting to the end of the line, for instance, would leave "4".
            line->setCursorPosition(1);
            w->setFocus();
        }
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && focus->window() == &cell);
        // The dialogs the font and link keys open.
        DialogScript script;
        if (key == 'D')
            script.modal([](QDialog *D) {
                // The handler acts only on the expected dialog with the expected CallerMode. For
                // anything else it returns mrNone, so the tags are not chosen and the comparison
                // of the memo fails.
                auto *font = qobject_cast<TFontFrm *>(D);
                if (!font || font->CallerMode != 0)
                    return int(mrNone);
                font->CheckBoxes[0]->setChecked(true);
                font->Button1->click();
                return font->result();
            });
        if (key == 'K')
            script.modal([](QDialog *D) {
                auto *link = qobject_cast<TlienFrm *>(D);
                if (!link || link->CallerMode != 1)
                    return int(mrNone);
                // The link text is set directly and the dialog accepted without filling in its
                // controls: the test is about what the cell dialog does with the result.
                link->LinkText = QStringLiteral("<A HREF=\"a.htm\">");
                return int(mrOk);
            });
        TypeKey(focus, key, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        QCOMPARE(script.unexpected(), 0);
        // Together these two checks say that the font and link keys opened their dialog and that
        // no other key opened one.
        QCOMPARE(script.pending(), 0);
        QCOMPARE(Marked(cell.Memo1), memo);
        if (line) {
            QCOMPARE(line->text(), QStringLiteral("40"));
            QCOMPARE(line->cursorPosition(), 1);
            QVERIFY(!line->hasSelectedText());
        }
    }

    void undoTakesItselfBack_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("Ctrl+Z") << false;
        QTest::newRow("menu item") << true;
    }
    void undoTakesItselfBack()
    {
        // Type, undo, undo again: the typed text is back, and a third undo
        // takes it away again; an earlier change stays.
        QFETCH(bool, menu);
        TCelluleFrm cell(f);
        cell.SetLines({QStringLiteral("x")});
        cell.show();
        cell.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&cell));
        cell.Memo1->setFocus();
        cell.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(cell.Memo1, QStringLiteral(" abc"));
        // Moving the cursor between the two pieces of typing makes them separate undo steps, so
        // undoing "Go" must leave " abc" in place.
        cell.Memo1->moveCursor(QTextCursor::Start);
        QTest::keyClicks(cell.Memo1, QStringLiteral("Go"));
        QCOMPARE(cell.Memo1->toPlainText(), QStringLiteral("Gox abc"));
        const auto undo = [&] {
            if (menu) {
                // The menu is not really opened, so its popup handler is called by hand before the
                // item's state is read.
                cell.PopupMenu3Popup(cell.PopupMenu3);
                QVERIFY(cell.AnnulerRefaire1->isEnabled());
                cell.AnnulerRefaire1->trigger();
            } else {
                TypeKey(cell.Memo1, 'Z', Qt::ControlModifier);
            }
        };
        // Undo works as a switch on the last change: "Gox abc" becomes "x abc", then "Gox abc",
        // then "x abc" again. It never goes further back to "x".
        undo();
        QCOMPARE(cell.Memo1->toPlainText(), QStringLiteral("x abc"));
        undo();
        QCOMPARE(cell.Memo1->toPlainText(), QStringLiteral("Gox abc"));
        undo();
        QCOMPARE(cell.Memo1->toPlainText(), QStringLiteral("x abc"));
        // A change after the undo is the one undone next.
        QTest::keyClicks(cell.Memo1, QStringLiteral("!"));
        undo();
        QCOMPARE(cell.Memo1->toPlainText(), QStringLiteral("x abc"));
        // The second undo brings back the "!" and not the "Go", so the new change has replaced the
        // old one as what the switch acts on.
        undo();
        QCOMPARE(cell.Memo1->toPlainText(), QStringLiteral("!x abc"));
    }
};

TAVRION_TEST_MAIN(TestCellule)
#include "tst_cellule.moc"
