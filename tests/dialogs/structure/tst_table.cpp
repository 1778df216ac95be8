// The table editor in the running program: a selected table opened through
// its command, merged, grown by a row and a cell edited, replaced in one
// undo step; Cancel changing nothing; tables of real pages re-edited
// unchanged and with one field changed; a table it cannot hold refused,
// nothing written; typed row and column counts and a drag across cells; the
// panel's rules and the pop-up menu; the cell dialog's memo and its font
// call; the extensions dialog; and the shadowed box.

#include "TestSupport.h"

#include "DesktopKeys.h"
#include "EditorSupport.h"
#include "FontSupport.h"
#include "MarkupCompare.h"
#include "ReEditSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "controls/FlatButton.h"
#include "dialogs/page/Font.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/Lienint.h"
#include "dialogs/page/map.h"
#include "dialogs/structure/Cellule.h"
#include "dialogs/structure/Table.h"
#include "dialogs/structure/table3d.h"
#include "dialogs/structure/tie.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"

#include <QFileInfo>
#include <QFontInfo>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace platform;
using namespace testsupport;

namespace {

// A two by two table with CRLF line ends. The tests put "|" around it to mark the selection, so
// its own text must not contain that character.
const QString OldTable = QStringLiteral("<TABLE BORDER=1>\r\n<TR><TD>a</TD><TD>b</TD></TR>\r\n<TR><TD>c</TD><TD>d</TD></TR>\r\n</TABLE>");

} // namespace

// Most tests work the same way: a page is set up with "|" marking the caret or the selection,
// handlers for the coming dialogs are queued in a DialogScript, and then a command of the main
// form is run. The queue has to be filled first, because the command returns when its modal dialog
// is closed. A handler returns mrNone if the dialog is not the one it expects, otherwise the
// dialog's result. The remaining tests build the dialogs directly and call their handlers.
class TestTable : public MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    // Goes from 2x2 cells to a merged first row and an added third row, whose first cell becomes a
    // header with the text "new". Cell positions are given as column, then row.
    void editSelectedTable()
    {
        const QString page = "x\r\n|" + OldTable + "|\r\ny";
        TMDIChild *c = Document(page);
        DialogScript script;
        QString seen;
        script.modal([&seen](QDialog *D) {
            auto *t = qobject_cast<TTableFrm *>(D);
            if (!t || t != TableFrm || t->CallerMode != 1)
                return int(mrNone);
            // The grid is recorded before any change and compared once the dialog is closed, where
            // a failed QCOMPARE can leave the test function directly.
            seen = t->Grid.Dump();
            // Merge the first row, add a row, give its first cell a text.
            t->SelectionCellule(0, 0);
            // A second call adds to the selection, so both cells of the first row are selected for
            // the merge.
            t->SelectionCellule(1, 0);
            t->FusionBtnClick(nullptr);
            t->AjouterRangee1Click(nullptr);
            // Position (0, 2) is the first cell of the new third row. Position (1, 0) is now
            // covered by the merged cell and must have no shape of its own.
            if (!t->CellShape(0, 2) || t->CellShape(1, 0))
                return int(mrNone);
            // The merged cell stays selected: a click on it clears the
            // selection.
            t->SelectionCellule(0, 0);
            t->SelectionCellule(0, 2);
            // This opens the cell dialog from inside the first handler; the second handler runs
            // before the call returns.
            t->SpeedButton2Click(nullptr);
            t->Button1->click();
            return t->result();
        });
        script.modal([](QDialog *D) {
            auto *cell = qobject_cast<TCelluleFrm *>(D);
            if (!cell || cell->IsRowPage())
                return int(mrNone);
            // With nothing selected and an empty end part, the wrapping simply inserts "new" at
            // the caret.
            cell->WrapSelection(QStringLiteral("new"), QString());
            // Item 0 makes the cell a header, which is why TH is expected for it below.
            cell->RadioGroup3->SetItemIndex(0);
            cell->Button1->click();
            return cell->result();
        });
        f->Item(QStringLiteral("Tableaux2"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // In the dump b stands at (1,0) and c at (0,1): the column comes first.
        QCOMPARE(seen, QStringLiteral("2x2\n(0,0) TD {a}\n(1,0) TD {b}\n(0,1) TD {c}\n(1,1) TD {d}\n"));
        // Both globals have to be null again once the dialogs are closed, since the handlers
        // compare them with the dialog that is open.
        QCOMPARE(TableFrm, nullptr);
        QCOMPARE(CelluleFrm, nullptr);
        // The merged cell holds the texts of both its cells, a and then b, and the new row's
        // second cell is written empty on one line.
        const QString table = QStringLiteral(
            "<TABLE BORDER=1>\r\n"
            "  <TR>\r\n    <TD COLSPAN=2>\r\na\r\nb\r\n    </TD>\r\n  </TR>\r\n"
            "  <TR>\r\n    <TD>\r\nc\r\n    </TD>\r\n    <TD>\r\nd\r\n    </TD>\r\n  </TR>\r\n"
            "  <TR>\r\n    <TH>\r\nnew\r\n    </TH>\r\n    <TD></TD>\r\n  </TR>\r\n"
            "</TABLE>");
        // The line break after it was the page's: OK adds none.
        QCOMPARE(Marked(c), "x\r\n" + table + "|\r\ny");
        QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
        // One undo step restores the page.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
    }

    void editThroughThePopupCommand()
    {
        // The caret stands inside the tag name and nothing is selected. The empty second table
        // shows that just the table around the caret is replaced.
        TMDIChild *c = Document(QStringLiteral("<P>x</P>\r\n<tab|le border=1><tr><td>a</td></tr></table>\r\n<TABLE></TABLE>"));
        // Opening the menu finds the tag at the caret and enables the edit command, so it has to
        // come before Commande1Click.
        f->PopupMenu1Popup(nullptr);
        QCOMPARE(f->ContextTagName, QStringLiteral("TABLE"));
        QVERIFY(f->Item(QStringLiteral("Commande1"))->isEnabled());
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *t = qobject_cast<TTableFrm *>(D);
            if (!t || t->CallerMode != 1 || t->Grid.Dump() != QLatin1String("1x1\n(0,0) TD {a}\n"))
                return int(mrNone);
            t->Button1->click();
            return t->result();
        });
        f->Commande1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(Marked(c), QStringLiteral("<P>x</P>\r\n<TABLE BORDER=1>\r\n  <TR>\r\n    <TD>\r\na\r\n    </TD>\r\n  </TR>\r\n</TABLE>|\r\n<TABLE></TABLE>"));
    }

    void cancelChangesNothing()
    {
        const QString page = "x\r\n|" + OldTable + "|\r\ny";
        TMDIChild *c = Document(page);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *t = static_cast<TTableFrm *>(D);
            // A column is really added before Cancel, so that an editor writing its grid on Cancel
            // would change the page.
            t->AjouterColonne1Click(nullptr);
            t->Button2->click();
            return t->result();
        });
        f->TableClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        // The text alone could be equal after a replacement by the same text; the undo state shows
        // that no edit was made at all.
        QVERIFY(!f->CanUndo());
    }

    void reeditUnchanged_data()
    {
        QTest::addColumn<QString>("element");
        const QList<FixtureCase> cases = ReadFixture(QStringLiteral("reedit-table.html"));
        // A fixture that yields no cases would leave nothing to test, so it counts as a failure
        // here.
        QVERIFY(!cases.isEmpty());
        // The row is named by the part of the note after its last ". ": a note "One. Two" gives
        // "Two", and a note without that separator is used whole.
        for (const FixtureCase &c : cases)
            QTest::newRow(qPrintable(c.note.section(QStringLiteral(". "), -1))) << c.markup;
    }

    void reeditUnchanged()
    {
        // Tables other tools and people wrote, opened by the pop-up's edit
        // command with the caret in the tag, OK pressed unchanged: they come
        // back as they were but for the empty cells that fill a short row.
        QFETCH(QString, element);
        const ReEditResult r = ReEdit(f, element);
        QVERIFY(r.offered);
        QCOMPARE(r.dialog, QStringLiteral("TTableFrm"));
        // No message may appear, so a table the editor has to correct while reading would fail
        // this test.
        QCOMPARE(r.messages, QStringList());
        // The page around the table is checked apart from the table itself, which the comparison
        // below covers.
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        const markup::Comparison c = markup::Compare(element, r.written, markup::Allowance().addEmpty(QStringLiteral("TD")));
        QVERIFY2(c.kept(), qPrintable(c.report() + QStringLiteral("\n-- written:\n") + r.written));
    }

    void reeditOneFieldChanged_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("change");
        // The table mixes quoting styles, an empty border, an entity, a THEAD and attributes on
        // every level, so that a change to one value shows whether its neighbours are rewritten.
        const QString table = QStringLiteral("<table border=\"\" width=\"100%\" cellpadding='4' summary=\"Prices &amp; terms\" "
                                             "class=prices>\r\n<caption class=note>Prices</caption>\r\n<thead>\r\n"
                                             "<tr bgcolor=\"white\" class=head><th abbr=Item>Item</th><th>Price</th></tr>\r\n</thead>\r\n"
                                             "<tr id=r1 valign=top><td bgcolor=\"#FFFFCC\" nowrap=\"nowrap\">Tea</td><td align=\"char\">4.50</td></tr>\r\n"
                                             "</table>");
        QTest::newRow("width") << table << "TABLE" << "width" << 0;
        QTest::newRow("border") << table << "TABLE" << "border" << 1;
        // The table has no BGCOLOR of its own, so this row adds an attribute, while the cell and
        // row colours replace existing ones.
        QTest::newRow("table colour") << table << "TABLE" << "bgcolor" << 2;
        QTest::newRow("cell colour") << table << "TD" << "bgcolor" << 3;
        // The number picks the case in the edit function of reeditOneFieldChanged(), so the two
        // have to be kept in step.
        QTest::newRow("row colour") << table << "TR" << "bgcolor" << 4;
    }

    void reeditOneFieldChanged()
    {
        // One field changed in the editor, its panel or the dialogs it opens:
        // that attribute alone changes.
        QFETCH(QString, element);
        QFETCH(QString, tag);
        QFETCH(QString, attribute);
        QFETCH(int, change);
        // The change happens in the open editor, before ReEdit finishes the dialog and hands back
        // what was written.
        const auto edit = [change](QDialog *D) {
            auto *t = static_cast<TTableFrm *>(D);
            switch (change) {
            case 0:
                t->Edit3->SetText(QStringLiteral("75"));
                break;
            case 1:
                t->Edit6->SetText(QStringLiteral("2"));
                break;
            case 2: {
                // The extensions dialog's background colour.
                TTieFrm tie(t);
                // The global points at a dialog on the stack here, so it is cleared before the
                // block ends and the dialog is gone.
                TieFrm = &tie;
                tie.show();
                tie.ColorButton2->SetColor(QColor(0xEE, 0xEE, 0xEE));
                tie.Button1->click();
                TieFrm = nullptr;
                // The extensions dialog changes the editor's values and not the page, so the cells
                // are brought up to date by hand, as the test opened the dialog itself.
                t->RefreshCells();
                break;
            }
            case 3:
            case 4: {
                // The cell dialog on the first data cell, or on the header row.
                TCelluleFrm cell(t);
                if (change == 3) {
                    // Column 0, row 1 is the first TD, since row 0 is the header row. The
                    // reference points into the grid, so GetCellValues changes the editor's own
                    // cell without OK being pressed.
                    TableCell &c = t->Grid.Cell(0, 1);
                    cell.SetCellValues(c);
                    cell.show();
                    cell.ColorButton1->SetColor(QColor(0xFF, 0xCC, 0xCC));
                    cell.GetCellValues(c);
                } else {
                    TableRow &r = t->Grid.Row(0);
                    // The same dialog serves for a whole row; it is switched to that page before
                    // it is filled and shown.
                    cell.UseRowPage();
                    cell.SetRowColors(r.BgColor, r.BorderColor);
                    cell.show();
                    cell.ColorButton3->SetColor(QColor(0xCC, 0xCC, 0xFF));
                    // Both colours are read back together. The border colour was loaded above, so
                    // it returns unchanged and adds no attribute.
                    cell.GetRowColors(r.BgColor, r.BorderColor);
                }
                break;
            }
            }
        };
        const ReEditResult r = ReEdit(f, element, edit);
        QVERIFY(r.offered);
        QVERIFY2(r.outsideKept, qPrintable(r.document));
        // No allowance is given here: the rows of this table are full, so not even an empty cell
        // may be added.
        const markup::Comparison c = markup::Compare(element, r.written);
        QVERIFY2(c.onlyAttributeChanged(tag, attribute), qPrintable(c.report() + QStringLiteral("\n-- written:\n") + r.written));
    }

    void longTextsThroughTheTitleAndCellDialogs()
    {
        // A caption, wallpapers and a cell's text longer than a line edit
        // holds by default go through the title, extensions and cell
        // dialogs, each closed with OK unchanged, and come back whole.
        QString huge;
        // The words are numbered, so a piece that is lost or repeated shows up in the comparison.
        // The text passes 40000 characters, more than the 32767 a QLineEdit takes by default.
        for (int i = 0; huge.size() < 40000; ++i)
            huge += QStringLiteral("w%1 ").arg(i);
        // The long text stands as the table's wallpaper, in the caption with a line break after
        // it, as a cell's wallpaper and as that cell's content, so each of the three dialogs
        // carries it at least once.
        const QString element = "<table border=1 background=\"" + huge + "\">\r\n<caption>" + huge + "\r\nend</caption>\r\n"
                                + "<tr><td background=\"" + huge + "\">" + huge + "</td><td>b</td></tr>\r\n</table>";
        const ReEditResult r = ReEdit(f, element, [](QDialog *D) {
            auto *t = static_cast<TTableFrm *>(D);
            // The first pass shows the title page and the second the extensions page of the same
            // dialog class.
            for (bool title : {true, false}) {
                TTieFrm tie(t);
                TieFrm = &tie;
                if (title)
                    tie.UseTitlePage();
                tie.show();
                tie.Button1->click();
                TieFrm = nullptr;
            }
            t->RefreshCells();
            TCelluleFrm cell(t);
            TableCell &c = t->Grid.Cell(0, 0);
            cell.SetCellValues(c);
            cell.show();
            // Reading the values back into the same cell without a change is what OK does for the
            // cell.
            cell.GetCellValues(c);
        });
        QVERIFY(r.offered);
        // The messages are cut because the texts are tens of thousands of characters long.
        QVERIFY2(r.outsideKept, qPrintable(r.document.left(2000)));
        const markup::Comparison c = markup::Compare(element, r.written);
        QVERIFY2(c.kept(), qPrintable(c.report().left(4000)));
    }

    void unreadableTableRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        // Thirteen cells are one more than the twelve columns the editor allows, and the 41 rows
        // below are one more than its limit of forty. Both limits are reached in
        // panelRulesAndMenu().
        QString wide = QStringLiteral("<TABLE><TR>");
        for (int i = 0; i < 13; ++i)
            wide += QStringLiteral("<TD>x</TD>");
        wide += QStringLiteral("</TR></TABLE>");
        QString tall = QStringLiteral("<table>");
        for (int i = 0; i < 41; ++i)
            tall += QStringLiteral("<tr><td>r</td></tr>\r\n");
        tall += QStringLiteral("</table>");
        // The third column may be declared this late because no row has been added yet; all
        // columns have to exist before the first newRow.
        QTest::addColumn<bool>("opened");
        QTest::newRow("13 columns") << wide << "This image contains too many columns to be displayed on the screen." << true;
        QTest::newRow("41 rows") << tall << "This image contains too many rows to be displayed on the screen." << true;
        // The first row has one cell and the second has two. The grid does not widen for a later
        // row but refuses the table.
        QTest::newRow("a later row wider") << "<TABLE><TR><TD>a</TD></TR><TR><TD>b</TD><TD>c</TD></TR></TABLE>"
                                           << "Warning, the HTML code of this image is invalid. Tavrion cannot use a code that contains errors."
                                           << true;
        // Refused by the command before the editor opens.
        QTest::newRow("a table inside") << "<TABLE><TR><TD><TABLE><TR><TD>in</TD></TR></TABLE></TD></TR></TABLE>"
                                        << "Tavrion cannot use overlapping images." << false;
    }

    void unreadableTableRefused()
    {
        // A table the grid cannot hold is refused with its message: the
        // editor does not stay open, and nothing is written (OK, were it
        // pressed, writes nothing either).
        QFETCH(QString, table);
        QFETCH(QString, message);
        QFETCH(bool, opened);
        const QString page = "x |" + table + "| y";
        TMDIChild *c = Document(page);
        DialogScript script;
        bool refused = false;
        // A handler is queued just for the rows in which the editor opens. For the nested table it
        // would remain unused and fail the check for pending entries.
        if (opened) {
            script.modal([&refused](QDialog *D) {
                auto *t = static_cast<TTableFrm *>(D);
                // The flag is copied out here because the dialog no longer exists when the test
                // compares it.
                refused = t->Refused;
                t->Button1->click();
                return t->result();
            });
        }
        script.answer(IDOK);
        f->TableClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(script.messages(), QStringList{message});
        // For the nested table the handler does not run, so refused stays false, just as opened
        // is.
        QCOMPARE(refused, opened);
        QCOMPARE(c->Memo1->Text(), Unmarked(page));
        QVERIFY(!f->CanUndo());
        QCOMPARE(TableFrm, nullptr);
    }

private:
    // Runs Checks on the table editor opened for a new table, then cancels
    // it; the failed checks' texts.
    using TableChecks = std::function<void(TTableFrm *, const std::function<void(bool, const QString &)> &)>;
    QStringList InNewTable(const TableChecks &Checks)
    {
        DialogScript script;
        return InNewTable(script, Checks);
    }
    // The same with the caller's script, for checks that answer dialogs of
    // their own.
    QStringList InNewTable(DialogScript &Script, const TableChecks &Checks)
    {
        // An empty page with the caret in it makes the command open the editor for a new table.
        Document(QStringLiteral("|"));
        QStringList failed;
        Script.modal([&](QDialog *D) -> int {
            auto *t = static_cast<TTableFrm *>(D);
            // Failures are collected instead of using QVERIFY or QCOMPARE, whose plain return does
            // not fit a function with a result and would leave before the dialog is closed.
            const auto check = [&failed](bool Ok, const QString &What) {
                if (!Ok)
                    failed << What;
            };
            // Focus changes and typed keys need the editor to be the active window, so this comes
            // before the checks.
            t->activateWindow();
            check(QTest::qWaitForWindowActive(t), QStringLiteral("active"));
            Checks(t, check);
            // Cancel is pressed whatever the checks found, so the command can return and the page
            // stays as it was.
            t->Button2->click();
            return t->result();
        });
        f->TableClick(nullptr);
        // The caller looks at one list, so a dialog that nobody expected is reported there as
        // well.
        if (Script.unexpected() != 0)
            failed << QStringLiteral("unexpected dialogs");
        return failed;
    }

private Q_SLOTS:
    void typedCounts()
    {
        const QStringList failed = InNewTable([](TTableFrm *t, const std::function<void(bool, const QString &)> &check) {
            // Typing "12" into the row box gives 12 rows once Enter is
            // pressed (not 1 row and then 12), and Enter does not press OK.
            auto *rows = t->Edit2->findChild<QLineEdit *>();
            // The count box is built around a line edit; focus and keys go to that inner edit, as
            // they would for a person typing.
            rows->setFocus();
            // With the old count selected, the typed digits replace it; otherwise they would be
            // added to the 2 already there.
            rows->selectAll();
            QTest::keyClicks(rows, QStringLiteral("12"));
            // A new table starts with two rows, and that number has to stand while the typing is
            // unfinished. The "1" of "12" would otherwise cut the grid to one row.
            check(t->Grid.RowCount == 2, QStringLiteral("rows while typing: %1").arg(t->Grid.RowCount));
            QTest::keyClick(rows, Qt::Key_Return);
            // The dialog still being visible is the proof that Enter was used up by the box and
            // did not reach OK.
            check(t->Grid.RowCount == 12 && t->isVisible(), QStringLiteral("rows typed: %1").arg(t->Grid.RowCount));
            // A count typed out of range is brought into it when the box is left.
            auto *cols = t->Edit1->findChild<QLineEdit *>();
            cols->setFocus();
            cols->selectAll();
            QTest::keyClicks(cols, QStringLiteral("15"));
            // Moving the focus ends the typing. The 15 is then brought down to the limit of 12, in
            // the grid and in the box.
            t->Edit3->setFocus();
            QCoreApplication::processEvents();
            check(t->Grid.ColCount == 12 && t->Edit1->Text() == QLatin1String("12"),
                  QStringLiteral("columns typed: %1").arg(t->Grid.ColCount));
            check(t->Grid.CheckInvariants().isEmpty(), QStringLiteral("invariants"));
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
    }

    void dragSelectsCells()
    {
        const QStringList failed = InNewTable([](TTableFrm *t, const std::function<void(bool, const QString &)> &check) {
            // Two columns and one row added to the starting 2x2 grid give four columns by three
            // rows, enough for a rectangle that leaves cells outside it.
            t->AjouterColonne1Click(nullptr);
            t->AjouterColonne1Click(nullptr);
            t->AjouterRangee1Click(nullptr);
            t->resize(900, 700);
            // The cells need their final places before their positions are mapped to each other,
            // so the layout is forced and waiting events are handled first.
            t->layout()->activate();
            QCoreApplication::processEvents();
            // A drag from one cell over another selects the rectangle between,
            // which merges without Shift.
            TCellShape *from = t->CellShape(1, 1);
            TCellShape *to = t->CellShape(3, 2);
            if (!from || !to) {
                // The check is recorded and the function left, because the drag below would use a
                // null cell.
                check(false, QStringLiteral("no cells to drag over"));
                return;
            }
            // The press goes to the first cell, and so do the move and the release: Qt delivers
            // them to the widget in which the button went down.
            QTest::mousePress(from, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
            // The target's position is expressed in the first cell's coordinates, so it lies
            // outside that cell.
            const QPoint over = from->mapFromGlobal(to->mapToGlobal(QPoint(3, 3)));
            // A move event names no button as its cause but reports the left one as held, which is
            // what makes it a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(over), from->mapToGlobal(QPointF(over)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(from, &move);
            QTest::mouseRelease(from, Qt::LeftButton, Qt::NoModifier, over);
            // From column 1 to 3 and from row 1 to 2 makes 3 x 2 = 6 cells.
            check(t->Grid.SelectedCount() == 6, QStringLiteral("dragged: %1 selected").arg(t->Grid.SelectedCount()));
            t->FusionBtnClick(nullptr);
            // The merged cell is kept at the top left corner of the rectangle and spans all of it.
            check(t->Grid.Cell(1, 1).ColSpan == 3 && t->Grid.Cell(1, 1).RowSpan == 2, QStringLiteral("merged"));
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
    }

    void correctedTableTellsOnce()
    {
        // Both spans reach too far: ROWSPAN=9 starts in the last of two rows, and COLSPAN=5 goes
        // past the two columns the first row gives.
        TMDIChild *c = Document(QStringLiteral("|<TABLE><TR><TD>a</TD><TD>b</TD></TR><TR><TD ROWSPAN=9>c</TD><TD COLSPAN=5>d</TD></TR></TABLE>|"));
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *t = static_cast<TTableFrm *>(D);
            t->Button2->click();
            return t->result();
        });
        script.answer(IDOK);
        f->TableClick(nullptr);
        // Two spans are wrong, but the list holds one message: the correction is announced once
        // for the table and not once per cell.
        QCOMPARE(script.messages(), QStringList{QStringLiteral("There is an error in the HTML code of your image. However, Tavrion recovered and corrected the code.")});
        Q_UNUSED(c);
    }

    void panelRulesAndMenu()
    {
        Document(QStringLiteral("|"));
        DialogScript script;
        QStringList failed;
        script.modal([&failed](QDialog *D) -> int {
            auto *t = static_cast<TTableFrm *>(D);
            const auto check = [&failed](bool Ok, const char *What) {
                if (!Ok)
                    failed << QLatin1String(What);
            };
            // The menu items get their state when the menu opens, so this is called again after
            // every change of the selection that is to be checked.
            t->PopupMenu1Popup(nullptr);
            check(t->SupprimerRangee1->isEnabled() && t->SupprimerColonne1->isEnabled(), "delete items");
            // With no cell selected there is nothing to merge and no cell whose properties could
            // be shown.
            check(!t->Fusion1->isEnabled() && !t->Proprietes1->isEnabled(), "merge and properties");
            // The two cells of row 0 make up the whole row, so merging and the second properties
            // item become available, while the first properties item stays off.
            t->SelectionCellule(0, 0);
            t->SelectionCellule(1, 0);
            t->PopupMenu1Popup(nullptr);
            check(t->Fusion1->isEnabled() && t->Proprietes2->isEnabled() && !t->Proprietes1->isEnabled(), "a whole row");
            // The box refuses a value outside its range by going back to its earlier one; 250 and
            // -1 both leave the 0 there.
            t->Edit6->SetText(QStringLiteral("250"));
            check(t->Edit6->Text() == QLatin1String("0"), "border 250");
            t->Edit6->SetText(QStringLiteral("-1"));
            check(t->Edit6->Text() == QLatin1String("0"), "border -1");
            t->Edit6->SetText(QStringLiteral("100"));
            // The bevel is drawn one wider than the border value: 100 gives 101.
            check(t->Panel5->lineWidth() == 101, "bevel");
            t->Edit7->SetText(QStringLiteral("5"));
            // The gap on screen is half the spacing, rounded down: 5 gives 2. The next check shows
            // that the 5 itself is what gets written.
            check(t->CellGap == 2, "gap");
            check(WriteTable(t->Grid, t->PanelFields()).first().contains(QLatin1String("CELLSPACING=5")), "spacing");
            t->LargeurCheck2->setChecked(false);
            // setChecked does not send a click, so the handler is called by hand after it.
            t->LargeurCheck2Click(nullptr);
            t->Edit4->SetText(QStringLiteral("300"));
            t->LargeurCheck2->setChecked(true);
            t->LargeurCheck2Click(nullptr);
            // While the box counted pixels, 300 was accepted. As a percentage it exceeds the range
            // and is brought down to 100.
            check(t->Edit4->Text() == QLatin1String("100"), "height percent");
            // The row and column boxes step by one.
            t->Edit2->stepBy(1);
            // Stepping works at once, without Enter, unlike a typed count.
            t->Edit1->stepBy(1);
            check(t->Grid.RowCount == 3 && t->Grid.ColCount == 3, "stepping");
            t->Edit2->stepBy(-1);
            check(t->Grid.RowCount == 2 && t->Grid.CheckInvariants().isEmpty(), "stepping down");
            // Ctrl+R adds a row wherever the focus is.
            QTest::keyClick(t->Edit3, Qt::Key_R, Qt::ControlModifier);
            check(t->Grid.RowCount == 3, "Ctrl+R");
            // In a text box Ctrl+A would select everything; here it has to remove a row, from
            // three to two.
            QTest::keyClick(t->Edit3, Qt::Key_A, Qt::ControlModifier);
            check(t->Grid.RowCount == 2, "Ctrl+A");
            // Forty rows at most, twelve columns at most.
            for (int i = 0; i < 45; ++i)
                t->AjouterRangee1Click(nullptr);
            // Both loops run well past the limits, so the additional calls must do nothing,
            // neither growing the grid nor leaving it inconsistent.
            for (int i = 0; i < 15; ++i)
                t->AjouterColonne1Click(nullptr);
            check(t->Grid.RowCount == 40 && t->Grid.ColCount == 12, "limits");
            check(t->Grid.CheckInvariants().isEmpty(), "invariants");
            t->Button2->click();
            return t->result();
        });
        f->TableClick(nullptr);
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
        QCOMPARE(script.unexpected(), 0);
    }

    void gridKeysInTheBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<char>("key");
        // Five boxes and six keys give thirty rows, each named like "Edit3 ctrl A".
        for (const char *box : {"Edit3", "Edit4", "Edit5", "Edit6", "Edit7"})
            for (char key : {'A', 'C', 'F', 'O', 'P', 'R'})
                QTest::addRow("%s ctrl %c", box, key) << QString::fromLatin1(box) << key;
    }
    void gridKeysInTheBoxes()
    {
        // The grid commands typed in a box of the panel, as a person types
        // them on a Linux desktop: the command and nothing else; the box keeps
        // its text and selection, the clipboard what it held.
        QFETCH(QString, box);
        QFETCH(char, key);
        // A known text on the clipboard shows whether Ctrl+C copied the box's selection besides
        // adding its column.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        DialogScript script;
        const QStringList failed = InNewTable(script, [&](TTableFrm *t, const std::function<void(bool, const QString &)> &check) {
            LinuxTextKeys linuxKeys(t);
            // One selected cell is what the delete and properties commands work on; merging needs
            // a second, which is added for F below.
            t->SelectionCellule(0, 0);
            if (key == 'F')
                t->SelectionCellule(1, 0);
            // The row names the box by its object name, so the names set on the panel's boxes are
            // part of what this test relies on.
            auto *w = t->findChild<TUpDownEdit *>(box);
            auto *line = w ? w->findChild<QLineEdit *>() : nullptr;
            if (!line) {
                check(false, QStringLiteral("no box"));
                return;
            }
            w->setFocus();
            line->setText(QStringLiteral("12"));
            // Selecting just the "2" of "12" makes side effects visible: select all would widen
            // the selection, and a cut or typed letter would change the text.
            line->setSelection(1, 1);
            // Ctrl+P opens a dialog from inside this one, so its handler has to be queued before
            // the key is sent. That it was used up is the check for P further down.
            if (key == 'P')
                script.modal([](QDialog *Cell) { return qobject_cast<TCelluleFrm *>(Cell) ? int(mrCancel) : int(mrNone); });
            // The key goes to the widget that really has the focus, which may be the line edit
            // inside the box and not the box itself.
            TypeKey(QApplication::focusWidget(), key, Qt::ControlModifier);
            const TTableGrid &g = t->Grid;
            // The counts are measured against the two by two grid of a new table; A and R change
            // the rows, O and C the columns.
            switch (key) {
            case 'A': check(g.RowCount == 1 && g.ColCount == 2, QStringLiteral("row deleted")); break;
            case 'C': check(g.RowCount == 2 && g.ColCount == 3, QStringLiteral("column added")); break;
            case 'F': check(g.Cell(0, 0).ColSpan == 2, QStringLiteral("merged")); break;
            case 'O': check(g.RowCount == 2 && g.ColCount == 1, QStringLiteral("column deleted")); break;
            case 'P': check(script.pending() == 0, QStringLiteral("cell dialog")); break;
            case 'R': check(g.RowCount == 3 && g.ColCount == 2, QStringLiteral("row added")); break;
            default: break;
            }
            check(line->text() == QLatin1String("12") && line->selectedText() == QLatin1String("2"),
                  "box: " + line->text() + " [" + line->selectedText() + "]");
            check(QApplication::clipboard()->text() == QLatin1String("kept"), QStringLiteral("clipboard"));
        });
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; "))));
        QCOMPARE(script.pending(), 0);
    }

    void cellMemo()
    {
        // The dialog is built and shown without a parent or a modal loop, so the steps below can
        // look at it between calls.
        TCelluleFrm cell;
        TableCell header;
        // Kind 1 is a header cell, which the memo shows in bold; the check at the end finds kind 2
        // for a data cell.
        header.Kind = 1;
        header.Align = 2;
        cell.SetCellValues(header);
        // The blank lines do not reach the memo: after this call position 3 is already the end of
        // its text, as the next steps rely on.
        cell.SetLines({QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("  ")});
        cell.show();
        QVERIFY(cell.Memo1->font().bold());
        QCOMPARE(cell.RadioGroup1->ItemIndex(), 2);
        QCOMPARE(cell.Lines(), QStringList{QStringLiteral("abc")});
        // Bold with nothing selected: the caret between the tags.
        QTextCursor c = cell.Memo1->textCursor();
        c.setPosition(3);
        cell.Memo1->setTextCursor(c);
        cell.WrapSelection(QStringLiteral("<B>"), QStringLiteral("</B>"));
        QCOMPARE(cell.Memo1->toPlainText(), QStringLiteral("abc<B></B>"));
        // The caret was at 3 and the start tag has three characters, so it ends at 6, between the
        // two tags.
        QCOMPARE(cell.Memo1->textCursor().position(), 6);
        // With abc selected, abc stays selected inside.
        c.setPosition(0);
        // Moving with KeepAnchor from position 0 selects the first three characters, which are
        // "abc".
        c.setPosition(3, QTextCursor::KeepAnchor);
        cell.Memo1->setTextCursor(c);
        cell.WrapSelection(QStringLiteral("<I>"), QStringLiteral("</I>"));
        QCOMPARE(cell.Memo1->toPlainText(), QStringLiteral("<I>abc</I><B></B>"));
        QCOMPARE(cell.Memo1->textCursor().selectedText(), QStringLiteral("abc"));
        // A TAB is 16 blanks; Ctrl+J leaves nothing.
        cell.Memo1->moveCursor(QTextCursor::End);
        // The memo takes the Tab key as text instead of passing the focus on.
        QTest::keyClick(cell.Memo1, Qt::Key_Tab);
        QTest::keyClick(cell.Memo1, Qt::Key_J, Qt::ControlModifier);
        // Ctrl+J justifies through the form's keys; the key itself leaves nothing.
        QCOMPARE(cell.Memo1->toPlainText(), "<I>abc</I><B></B>" + QString(16, u' ') + "<DIV STYLE=\"text-align:justify;\"></DIV>");
        // Ctrl+G makes bold through the form's keys, from the memo.
        QTest::keyClick(cell.Memo1, Qt::Key_G, Qt::ControlModifier);
        // The bold tags have to land inside the DIV, which shows that the caret stayed between the
        // tags of the previous command.
        QVERIFY2(cell.Memo1->toPlainText().endsWith(QLatin1String("<DIV STYLE=\"text-align:justify;\"><B></B></DIV>")),
                 qPrintable(cell.Memo1->toPlainText()));
        // A data cell: left alignment, not bold.
        cell.RadioGroup3->SetItemIndex(1);
        // Changing the kind brings its usual alignment and typeface with it: the 2 loaded from the
        // header cell is replaced by 0.
        QCOMPARE(cell.RadioGroup1->ItemIndex(), 0);
        QVERIFY(!cell.Memo1->font().bold());
        // Typing 0 in the height box empties it; the cell keeps its height.
        cell.Edit2->SetText(QStringLiteral("0"));
        QCOMPARE(cell.Edit2->Text(), QString());
        TableCell back;
        // The cell gets a height before the values are read. An empty box means no change, so the
        // 33 has to survive.
        back.Height = 33;
        cell.GetCellValues(back);
        QCOMPARE(back.Height, 33);
        // The kind is one more than the chosen item: item 1 gives kind 2.
        QCOMPARE(back.Kind, quint8(2));
        // Every item of the insert menu is live.
        for (QAction *item : {cell.Image1, cell.Lienexterne1, cell.Lieninterne1, cell.Imageencoordonnes1})
            QVERIFY2(item->isEnabled(), qPrintable(item->objectName()));
    }

    void cellLinkCalls_data()
    {
        QTest::addColumn<bool>("internal");
        QTest::addColumn<QString>("linkText");
        QTest::addColumn<QString>("memo");
        QTest::newRow("external") << false << "<A HREF=\"a.htm\">" << "x<A HREF=\"a.htm\">word</A>";
        QTest::newRow("internal") << true << "<A HREF=\"#top\">" << "x<A HREF=\"#top\">word</A>";
        // A cancelled dialog leaves an empty tag, and the memo's text must then stay exactly as it
        // was.
        QTest::newRow("external cancelled") << false << "" << "xword";
        QTest::newRow("internal cancelled") << true << "" << "xword";
    }
    void cellLinkCalls()
    {
        // The link dialogs open in the mode that only leaves their start tag;
        // a tag left wraps the memo's selection with it and "</A>".
        QFETCH(bool, internal);
        QFETCH(QString, linkText);
        QFETCH(QString, memo);
        TCelluleFrm cell;
        cell.SetLines({QStringLiteral("xword")});
        QTextCursor c = cell.Memo1->textCursor();
        // The selection runs from position 1 to the end, so "word" is selected and the x before it
        // has to stay outside the link.
        c.setPosition(1);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cell.Memo1->setTextCursor(c);
        DialogScript script;
        script.modal([&](QDialog *D) {
            // The two dialogs are different classes with their own globals, so each is checked
            // separately before its tag is filled in.
            if (internal) {
                auto *link = qobject_cast<TLienIntFrm *>(D);
                if (!link || link != LienIntFrm || link->CallerMode != 1)
                    return int(mrNone);
                // The tag is set directly, as if the dialog had built it; this test is about what
                // the cell dialog does with it.
                link->LinkText = linkText;
            } else {
                auto *link = qobject_cast<TlienFrm *>(D);
                if (!link || link != lienFrm || link->CallerMode != 1)
                    return int(mrNone);
                link->LinkText = linkText;
            }
            // The result goes with the tag: Cancel for an empty one, OK otherwise.
            return linkText.isEmpty() ? int(mrCancel) : int(mrOk);
        });
        if (internal)
            cell.Lieninterne1->trigger();
        else
            cell.Lienexterne1->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(script.pending(), 0);
        QCOMPARE(lienFrm, nullptr);
        QCOMPARE(LienIntFrm, nullptr);
        QCOMPARE(cell.Memo1->toPlainText(), memo);
    }

    void cellMapCall()
    {
        // The map dialog's name, zones and picture become the map and the
        // picture that uses it, at the caret; no name, nothing.
        TCelluleFrm cell;
        cell.SetLines({QStringLiteral("x")});
        QTextCursor c = cell.Memo1->textCursor();
        c.movePosition(QTextCursor::End);
        cell.Memo1->setTextCursor(c);
        DialogScript script;
        // Makes a handler for one answer. The name and picture are captured by copy, because the
        // handler runs after this function has returned.
        const auto answer = [](const QString &Name, const QString &Image) {
            return [Name, Image](QDialog *D) {
                auto *map = qobject_cast<TMapFrm *>(D);
                if (!map || map != MapFrm || map->CallerMode != 0)
                    return int(mrNone);
                // An empty name here stands for a map that was not named, the case tried at the
                // end of the test.
                map->Edit5->setText(Name);
                map->ListBox1->clear();
                map->ListBox1->addItem(QStringLiteral("<AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\" HREF=\"a.htm\">"));
                map->ListBox1->addItem(QStringLiteral("<AREA SHAPE=\"CIRCLE\" COORDS=\"15,25,5\" HREF=\"b.htm\">"));
                map->ImageTag = Image;
                return int(mrOk);
            };
        };
        script.modal(answer(QStringLiteral("zones"), QStringLiteral("<IMG SRC=\"p.gif\" WIDTH=50>")));
        cell.Imageencoordonnes1->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(MapFrm, nullptr);
        // The areas are indented under the map, and the picture's tag gets a USEMAP with "#" and
        // the map's name before its ">". The memo gives its lines back with a single line feed.
        QCOMPARE(cell.Memo1->toPlainText(),
                 QStringLiteral("x<MAP NAME=\"zones\">\n"
                                "  <AREA SHAPE=\"RECT\" COORDS=\"10,20,40,60\" HREF=\"a.htm\">\n"
                                "  <AREA SHAPE=\"CIRCLE\" COORDS=\"15,25,5\" HREF=\"b.htm\">\n"
                                "</MAP>\n"
                                "<IMG SRC=\"p.gif\" WIDTH=50 USEMAP=\"#zones\">"));
        const QString before = cell.Memo1->toPlainText();
        // There is a picture but no map name, and then not even the picture may be inserted.
        script.modal(answer(QString(), QStringLiteral("<IMG SRC=\"p.gif\">")));
        cell.Imageencoordonnes1->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(cell.Memo1->toPlainText(), before);
    }

    void cellFontCall()
    {
        TCelluleFrm cell;
        cell.SetLines({QStringLiteral("word")});
        QTextCursor c = cell.Memo1->textCursor();
        c.select(QTextCursor::Document);
        cell.Memo1->setTextCursor(c);
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *font = qobject_cast<TFontFrm *>(D);
            if (!font || font->CallerMode != 0 || FontFrm != font)
                return int(mrNone);
            // Check box 0 belongs to style 0, so the expected tag is taken from the same entry of
            // the style table below.
            font->CheckBoxes[0]->setChecked(true);
            font->Button1->click();
            return font->result();
        });
        cell.LettrageGlobale1Click(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(FontFrm, nullptr);
        const QString tag = QLatin1String(FontStyleInfo(0).Tag);
        // The whole text was selected, so the style's tags go around it.
        QCOMPARE(cell.Memo1->toPlainText(), "<" + tag + ">word</" + tag + ">");
    }

    void cellImageCall()
    {
        TCelluleFrm cell;
        cell.SetLines({QStringLiteral("x")});
        QTextCursor c = cell.Memo1->textCursor();
        c.movePosition(QTextCursor::End);
        cell.Memo1->setTextCursor(c);
        DialogScript script;
        QString tag;
        script.modal([&tag](QDialog *D) {
            auto *img = qobject_cast<TImgSrcFrm *>(D);
            if (!img || img != ImgSrcFrm || img->CallerMode != 0 || img->FormImage != 0 || img->EditExisting != 0)
                return int(mrNone);
            img->TagText = QStringLiteral("<IMG SRC=\"a.gif\">");
            // The tag is copied out because the dialog is gone when the memo is compared.
            tag = img->TagText;
            // The dialog is rejected on purpose although it has left a tag: the caller goes by the
            // tag and not by the result.
            img->reject();
            return img->result();
        });
        cell.ImgBtnClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(ImgSrcFrm, nullptr);
        // Whatever the result, a tag left is put in at the caret.
        QCOMPARE(cell.Memo1->toPlainText(), "x" + tag);
    }

    void extensionsAndTitle()
    {
        Document(QStringLiteral("|"));
        DialogScript script;
        QString written;
        // This handler opens the two other dialogs itself, so theirs run inside it, in the order
        // of the two calls.
        script.modal([&written](QDialog *D) {
            auto *t = static_cast<TTableFrm *>(D);
            t->BitBtn1Click(nullptr);
            t->Button3Click(nullptr);
            // The text is written from the grid and fields while the editor is still open. The
            // first entry is the table's start tag and the second the caption, which is why Cancel
            // afterwards loses nothing the test needs.
            written = WriteTable(t->Grid, t->PanelFields()).first() + WriteTable(t->Grid, t->PanelFields()).at(1);
            t->Button2->click();
            return t->result();
        });
        script.modal([](QDialog *D) {
            auto *x = qobject_cast<TTieFrm *>(D);
            // The extensions and title dialogs are one class with two pages; this makes sure the
            // first button opened the extensions page.
            if (!x || x->IsTitlePage())
                return int(mrNone);
            x->RadioGroup2->SetItemIndex(5);
            x->RadioGroup3->SetItemIndex(4);
            x->ColorButton2->SetColor(QColor(0, 255, 0));
            x->Button1->click();
            return x->result();
        });
        script.modal([](QDialog *D) {
            auto *x = qobject_cast<TTieFrm *>(D);
            // The second group of choices has to be hidden until the second radio button is set.
            // isVisibleTo asks about its state within the dialog.
            if (!x || !x->IsTitlePage() || x->RadioGroup5->isVisibleTo(x) || x->RadioGroup4->ItemIndex() != 0)
                return int(mrNone);
            x->TitreEdit->setText(QStringLiteral("Prices"));
            x->RadioButton2->setChecked(true);
            if (!x->RadioGroup5->isVisibleTo(x))
                return int(mrNone);
            x->RadioGroup5->SetItemIndex(2);
            x->RadioGroup4->SetItemIndex(1);
            x->Button1->click();
            return x->result();
        });
        f->TableClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        // Item 5 of the frame list gives lhs and item 4 of the rules list gives cols; the title's
        // choices come out as attributes of CAPTION.
        QCOMPARE(written, QStringLiteral("<TABLE BORDER=0 FRAME=lhs RULES=cols BGCOLOR=\"#00FF00\">\r\n"
                                         "  <CAPTION VALIGN=bottom ALIGN=right>Prices</CAPTION>\r\n"));
    }

    void helpTopics()
    {
        // The forms need not be shown for this: each help handler is called directly and has to
        // open the topic of its own dialog.
        TTableFrm t;
        t.Button5Click(nullptr);
        QVERIFY(MoravelTopicShown(105));
        TTieFrm x;
        x.BitBtn1Click(nullptr);
        QVERIFY(MoravelTopicShown(110));
        TCelluleFrm cell;
        cell.BitBtn2Click(nullptr);
        QVERIFY(MoravelTopicShown(107));
        TTable3dFrm box;
        box.BitBtn1Click(nullptr);
        QVERIFY(MoravelTopicShown(175));
    }

    void titleBarHelp()
    {
        TTableFrm t;
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // Switches the form into the mode in which the next press asks for help instead of acting.
        t.CaptionBtnHelpClick(nullptr);
        // The next press on the form shows the pop-up of the control under it.
        const QPoint at = t.SpeedButton1->mapTo(&t, t.SpeedButton1->rect().center());
        // The press is sent to the form, at the middle of a button and in the form's coordinates,
        // so the form has to find the control there itself.
        QTest::mousePress(&t, Qt::LeftButton, {}, at);
        QCOMPARE(Help::Instance().LastShown(), QStringLiteral("popup:845"));
        QCOMPARE(QFileInfo(Help::Instance().HelpFile()).fileName(), QStringLiteral("Moravel.hlp"));
        // Then cells are selected again.
        QTest::mousePress(t.CellShape(0, 0), Qt::LeftButton);
        // The help mode lasts for one press; the following one selects a cell as usual.
        QCOMPARE(t.Grid.SelectedCount(), 1);
        t.reject();
    }

    void freedWhileACountIsTyped()
    {
        // A window freed while a count box still holds typing it has not
        // taken: the box's end of typing, reported as it is destroyed,
        // reaches no part of the form already gone.
        for (TUpDownEdit *TTableFrm::*box : {&TTableFrm::Edit1, &TTableFrm::Edit2}) {
            // The loop goes over pointers to members, so the same steps run for the column box and
            // the row box. Each round needs a new form, because it is deleted at the end.
            auto *t = new TTableFrm;
            t->show();
            t->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(t));
            auto *line = (t->*box)->findChild<QLineEdit *>();
            QVERIFY(line);
            line->setFocus();
            line->selectAll();
            // Enter is not pressed, so the 7 is still unfinished typing when the form is deleted.
            QTest::keyClicks(line, QStringLiteral("7"));
            // The box has the focus at this moment, and its destruction can still report the end
            // of typing. Nothing is compared afterwards; the test passes if the deletion runs
            // through.
            delete t;
        }
    }

    void missingWallpaper()
    {
        Document(QStringLiteral("|"));
        TTableFrm t;
        // The extensions dialog is given no parent, so this global is how it reaches the editor
        // whose fields it fills.
        TableFrm = &t;
        TTieFrm x;
        x.ComboBox3->setEditText(QStringLiteral("nowhere.gif"));
        DialogScript script;
        // No is answered to the first question and Yes to the second, in the order in which OK is
        // pressed below.
        script.answer(IDNO).answer(IDYES);
        x.Button1Click(nullptr);
        // After No the editor's field is still empty; the name is stored when the question is
        // answered with Yes.
        QCOMPARE(t.Fields.TableBackground, QString());
        x.Button1Click(nullptr);
        QCOMPARE(x.result(), int(mrOk));
        QCOMPARE(t.Fields.TableBackground, QStringLiteral("nowhere.gif"));
        QCOMPARE(script.messages(), QStringList(2, QStringLiteral("Note that the specified source file does not exist. Do you want to continue anyway?")));
        // The editor is a local object, so the global must not go on pointing to it after the
        // test.
        TableFrm = nullptr;
    }

    void shadowedBox()
    {
        TMDIChild *c = Document(QStringLiteral("a |b| c"));
        DialogScript script;
        QString face;
        script.modal([&face](QDialog *D) {
            auto *box = qobject_cast<TTable3dFrm *>(D);
            if (!box || box->FontSize->currentText() != QLatin1String("3") || box->FontName->currentText().isEmpty())
                return int(mrNone);
            // The chosen font depends on the system, so the name is recorded here and used to
            // build the expected text.
            face = box->FontName->currentText();
            box->RichEdit1->setPlainText(QStringLiteral("one long line that wraps in the preview again and again and again\ntwo"));
            box->Button1->click();
            return box->result();
        });
        f->Item(QStringLiteral("Table3d"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        // Times New Roman, or the family that stands in for it here.
        QString times = QFontInfo(QFont(QStringLiteral("Times New Roman"))).family();
        // A family offered by several foundries may carry the foundry in brackets: "Name
        // [Foundry]" is cut to "Name", and a name without brackets keeps its full length.
        times.truncate(times.indexOf(QLatin1String(" [")) > 0 ? times.indexOf(QLatin1String(" [")) : times.size());
        QCOMPARE(face, times);
        const QString b = QStringLiteral("\"#0000FF\"");
        const QString s = QStringLiteral("\"#808080\"");
        // The long first line is expected unbroken: the preview wraps it, but just the real line
        // break ends a line in the page, and each line gets its <BR>.
        const QString box = "<TABLE CELLPADDING=0 CELLSPACING=0>\r\n<TR>\r\n  <TD COLSPAN=3 HEIGHT=12 BGCOLOR=" + b
                            + "></TD>\r\n  <TD HEIGHT=12></TD>\r\n</TR>\r\n<TR>\r\n  <TD ROWSPAN=5 WIDTH=12 BGCOLOR=" + b
                            + "></TD>\r\n  <TD ROWSPAN=4 HEIGHT=80 BGCOLOR=" + b + ">\r\n<FONT SIZE=3 FACE=\"" + face
                            + "\" COLOR=\"#FFFFFF\">\r\none long line that wraps in the preview again and again and again<BR>\r\ntwo<BR>\r\n"
                              "</FONT>\r\n  </TD>\r\n  <TD ROWSPAN=4 WIDTH=12 BGCOLOR=" + b
                            + "></TD>\r\n  <TD ROWSPAN=5 WIDTH=16 BGCOLOR=" + s
                            + "></TD>\r\n</TR>\r\n<TR>\r\n</TR>\r\n<TR>\r\n</TR>\r\n<TR>\r\n</TR>\r\n<TR>\r\n  <TD COLSPAN=2 HEIGHT=12 BGCOLOR="
                            + b + "></TD>\r\n</TR>\r\n<TR>\r\n  <TD WIDTH=12></TD>\r\n  <TD COLSPAN=3 HEIGHT=16 BGCOLOR=" + s
                            + "></TD>\r\n</TR>\r\n</TABLE>\r\n";
        // The selection collapsed: the box goes in before b.
        QCOMPARE(Marked(c), "a " + box + "|b c");
        // The insertion has to be a single undo step that restores the text completely.
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a b c"));
        // An empty text writes no line inside the FONT element.
        const QStringList lines = ShadowBoxLines(Qt::blue, Qt::white, Qt::gray, QStringLiteral("3"), QStringLiteral("F"), {});
        // Entry 8 opens the FONT element. With no text lines, entry 9 has to close it straight
        // away, without a lone <BR> between them.
        QCOMPARE(lines.at(8), QStringLiteral("<FONT SIZE=3 FACE=\"F\" COLOR=\"#FFFFFF\">"));
        QCOMPARE(lines.at(9), QStringLiteral("</FONT>"));
        QCOMPARE(ShadowBoxPointSize(QStringLiteral("9")), 10);
        QCOMPARE(ShadowBoxPointSize(QStringLiteral("7")), 18);
    }

    void shadowedBoxFamilyFromTwoFoundries()
    {
        // A family that two foundries offer is listed once by its plain
        // name, and the box names it so.
        const QString family = FamilyFromTwoFoundries();
        // The test needs one font file loaded under two foundries, and a system where that does
        // not work cannot show the case.
        if (family.isEmpty())
            QSKIP("no font file of this system could be loaded twice");
        TMDIChild *c = Document(QStringLiteral("a |b| c"));
        DialogScript script;
        QStringList listed;
        script.modal([&](QDialog *D) {
            auto *box = qobject_cast<TTable3dFrm *>(D);
            if (!box)
                return int(mrNone);
            for (int i = 0; i < box->FontName->count(); ++i) {
                const QString item = box->FontName->itemText(i);
                // Both spellings are gathered, the plain name and the one with a foundry in
                // brackets, so a double entry of either kind would make the list longer than one.
                if (item == family || item.startsWith(family + QLatin1String(" [")))
                    listed << item;
            }
            box->FontName->setCurrentIndex(box->FontName->findText(family));
            box->Button1->click();
            return box->result();
        });
        f->Item(QStringLiteral("Table3d"))->trigger();
        QCOMPARE(script.unexpected(), 0);
        QCOMPARE(listed, QStringList{family});
        // The plain name also has to reach the page, since a bracketed name would not match a font
        // in a browser.
        QVERIFY2(c->Memo1->Text().contains(QLatin1String("<FONT SIZE=3 FACE=\"") + family + QLatin1String("\" COLOR=")),
                 qPrintable(c->Memo1->Text()));
    }

    void table3dOnAWholeTableEditsIt()
    {
        // The selection covers exactly one complete table, and for that the shadowed box command
        // opens the table editor in edit mode instead of its own dialog.
        TMDIChild *c = Document("|" + OldTable + "|");
        DialogScript script;
        script.modal([](QDialog *D) {
            auto *t = qobject_cast<TTableFrm *>(D);
            if (!t || t->CallerMode != 1)
                return int(mrNone);
            t->Button2->click();
            return t->result();
        });
        f->Table3dClick(nullptr);
        QCOMPARE(script.unexpected(), 0);
        // The editor was cancelled, so the table stays as it was and no box is put in its place.
        QCOMPARE(c->Memo1->Text(), OldTable);
    }
};

TAVRION_TEST_MAIN(TestTable)
#include "tst_table.moc"
