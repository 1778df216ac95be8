// The value editors of the form-element dialog: check boxes and radio
// buttons in their scroll box (the 40-element limit, the check zone and the
// selection with its colours, erasing with the later elements moving up
// without a gap, in-place editing with Enter and Escape, moving up and down)
// and the list box of values edited in place.

#include "TestSupport.h"

#include "dialogs/structure/ValueLists.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLineEdit>

using namespace structure;

namespace {

// Drives the element box and the value list through their members and through simulated mouse and
// key events, then compares the outcome with literal captions, positions and colours. Fill builds
// a shown box, Press clicks at a given x inside one element, and Captions reads the whole box back
// as strings in which "*" means checked. Each test makes its own box or list, so nothing carries
// over from one to the next. Within a test the steps build on each other: a press selects, and the
// edit, erase and move calls then work on that selection.
const QColor Navy(0x00, 0x00, 0x80);

// Order, text and check state end up in one string list, so a single comparison covers all three.
// The "*" is the mark that Fill reads, so a box filled with "a", "b*" reads back as the same list.
QStringList Captions(const TElementBox &Box)
{
    QStringList r;
    for (const TFormValue &v : Box.Values())
        r << v.Caption + (v.Checked ? QStringLiteral("*") : QString());
    return r;
}

// Runs a pending layout at once instead of at the next pass of the event loop. Positions and
// heights read straight after adding or erasing would otherwise be the old ones.
void Layout(TElementBox &Box)
{
    Box.widget()->layout()->activate();
}

// Looks the colour up under the widget's own background role, so the result holds whichever role
// the control uses.
QColor Back(QAbstractButton *E) { return E->palette().color(E->backgroundRole()); }

// A box of the elements given, shown; "*" after a caption checks it.
void Fill(TElementBox &Box, const QStringList &Elements)
{
    // The width leaves room for the presses at x = 40, which have to land on an element, right of
    // its check zone.
    Box.resize(240, 200);
    Box.show();
    // A copy, because chop changes it: "b*" turns into the caption "b" with checked true.
    for (QString e : Elements) {
        const bool checked = e.endsWith(u'*');
        if (checked)
            e.chop(1);
        // A failure here returns from Fill only. The test is marked as failed, but its caller runs
        // on with the elements added so far.
        QVERIFY(Box.AddElement(e, checked));
    }
    Layout(Box);
}

// Index counts from 1, as Elements does. X is measured from the element's own left edge and
// decides what the press does: at CheckZone - 1 it still toggles the mark, at 40 it selects or
// deselects.
void Press(TElementBox &Box, int Index, int X)
{
    QTest::mouseClick(Box.Elements[Index], Qt::LeftButton, {}, QPoint(X, 5));
}

// Whether a control's caption shows Written as it stands: no letter of it
// taken as an access key, and as wide as the text itself.
bool ShowsAsWritten(const QAbstractButton *Control, const QString &Written)
{
    const QFontMetrics fm(Control->font());
    // Both conditions are needed. "&Save" put into a control unescaped would give the access key S
    // and fail the first. "R&&D" unescaped has no access key, but it would be drawn as "R&D" and
    // come out narrower than the text written, which only the size comparison notices.
    return QKeySequence::mnemonic(Control->text()).isEmpty()
           && fm.size(Qt::TextShowMnemonic, Control->text()) == fm.size(0, Written);
}

} // namespace

class TestValueLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limitOfForty()
    {
        TElementBox box(TElementBox::CheckBoxes);
        QStringList forty;
        for (int i = 1; i <= 40; ++i)
            forty << QString::number(i);
        Fill(box, forty);
        // Kept to show that the refused element does not move the place where the next one would
        // go.
        const int top = box.NextTop;
        QVERIFY(!box.AddElement(QStringLiteral("41"), true));
        QCOMPARE(box.Count(), 40);
        QCOMPARE(box.NextTop, top);
        QCOMPARE(Captions(box), forty);
        // Index 0 is not an element, so 40 is the last one, and its Tag property holds its own
        // index.
        QCOMPARE(box.Elements[40]->property("Tag").toInt(), 40);
    }

    void elementsStackWithoutGaps()
    {
        TElementBox box(TElementBox::CheckBoxes);
        Fill(box, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        int top = 0;
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(box.Elements[i]->y(), top);
            QCOMPARE(box.Elements[i]->width(), box.viewport()->width() - 1);
            // Each expected top is the sum of the heights above it, so a gap or an overlap at any
            // element fails. After the third, the sum is where NextTop has to stand.
            top += box.Elements[i]->height();
        }
        QCOMPARE(box.NextTop, top);
    }

    void pressChecksOrSelects()
    {
        TElementBox box(TElementBox::CheckBoxes);
        Fill(box, {QStringLiteral("a"), QStringLiteral("b*")});
        // The element added last is current without being selected. The two are separate states,
        // and the Can... queries follow the selection.
        QCOMPARE(box.CurrentElement, 2);
        QVERIFY(!box.HasSelection());

        // The box's zone checks and unchecks, without selecting.
        Press(box, 1, 4);
        QCOMPARE(Captions(box), (QStringList{"a*", "b*"}));
        Press(box, 2, TElementBox::CheckZone - 1);
        QCOMPARE(Captions(box), (QStringList{"a*", "b"}));
        QVERIFY(!box.HasSelection());

        // Further right selects, another press there deselects.
        Press(box, 1, 40);
        QVERIFY(box.HasSelection());
        QCOMPARE(box.CurrentElement, 1);
        QCOMPARE(Back(box.Elements[1]), Navy);
        QCOMPARE(box.Elements[1]->palette().color(QPalette::WindowText), QColor(Qt::white));
        // The first of two elements can only go down. The second, selected below, can only go up.
        QVERIFY(box.CanEdit() && box.CanErase() && !box.CanMoveUp() && box.CanMoveDown());
        Press(box, 2, 40);
        QCOMPARE(box.CurrentElement, 2);
        QCOMPARE(Back(box.Elements[1]), QColor(Qt::white));
        QVERIFY(box.CanMoveUp() && !box.CanMoveDown());
        // Deselecting restores the white background and turns all four queries false, but
        // CurrentElement stays at 2.
        Press(box, 2, 40);
        QVERIFY(!box.HasSelection());
        QCOMPARE(box.CurrentElement, 2);
        QCOMPARE(Back(box.Elements[2]), QColor(Qt::white));
        QVERIFY(!box.CanEdit() && !box.CanErase() && !box.CanMoveUp() && !box.CanMoveDown());
        QCOMPARE(Captions(box), (QStringList{"a*", "b"}));
    }

    void radioButtonsCheckOneAtATime()
    {
        TElementBox box(TElementBox::RadioButtons);
        // Two elements arrive checked, and the later one takes the mark from the earlier.
        Fill(box, {QStringLiteral("a*"), QStringLiteral("b*"), QStringLiteral("c")});
        QCOMPARE(Captions(box), (QStringList{"a", "b*", "c"}));
        Press(box, 3, 4);
        QCOMPARE(Captions(box), (QStringList{"a", "b", "c*"}));
        // A checked one unchecks: no choice at all is a choice too.
        Press(box, 3, 4);
        QCOMPARE(Captions(box), (QStringList{"a", "b", "c"}));
    }

    void eraseSecondOfThree()
    {
        TElementBox box(TElementBox::CheckBoxes);
        Fill(box, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c*")});
        // The pointer is kept to show that the element itself moves down one index and is not
        // built anew.
        QAbstractButton *third = box.Elements[3];
        const int secondTop = box.Elements[2]->y();
        const int thirdTop = third->y();
        const int next = box.NextTop;
        Press(box, 2, 40);
        box.EraseElement();
        // Needed before y() is read below, as erasing changes the positions.
        Layout(box);
        QCOMPARE(box.Count(), 2);
        QCOMPARE(box.Elements[2], third);
        // The slot freed at the end is set to null, so it does not keep a second pointer to the
        // element now at index 2.
        QCOMPARE(box.Elements[3], nullptr);
        QCOMPARE(third->property("Tag").toInt(), 2);
        QCOMPARE(third->y(), secondTop);
        // The step from the second top to the third is the height of the erased element, and
        // NextTop goes back by just that much.
        QCOMPARE(box.NextTop, next - (thirdTop - secondTop));
        // The index stays 2 but now means the former third element, which is not selected.
        QCOMPARE(box.CurrentElement, 2);
        QVERIFY(!box.HasSelection());
        QCOMPARE(Captions(box), (QStringList{"a", "c*"}));
        // A new element goes right under the last.
        QVERIFY(box.AddElement(QStringLiteral("d"), false));
        Layout(box);
        QCOMPARE(box.Elements[3]->y(), third->y() + third->height());
        QCOMPARE(box.Elements[3]->property("Tag").toInt(), 3);
    }

    void editInPlace()
    {
        TElementBox box(TElementBox::CheckBoxes);
        Fill(box, {QStringLiteral("a"), QStringLiteral("b*")});
        Press(box, 2, 40);
        box.EditElement();
        QVERIFY(box.Editing());
        QCOMPARE(box.Editor->text(), QStringLiteral("b"));
        QCOMPARE(box.Editor->y(), box.Elements[2]->y());
        // The element narrows to its box to make room for the editor on the same line, and it
        // gives up the selection colour until editing ends.
        QCOMPARE(box.Elements[2]->maximumWidth(), TElementBox::BoxWidth);
        QCOMPARE(Back(box.Elements[2]), QColor(Qt::white));
        QVERIFY(!box.CanEdit() && !box.CanErase() && !box.CanMoveUp());

        box.Editor->setText(QStringLiteral("changed"));
        // Escape throws "changed" away. Caption, check mark, full width and selection colour all
        // come back, so EditElement can be called again without another press.
        QTest::keyClick(box.Editor, Qt::Key_Escape);
        QVERIFY(!box.Editing());
        QCOMPARE(Captions(box), (QStringList{"a", "b*"}));
        QCOMPARE(Back(box.Elements[2]), Navy);
        // The exact limit does not matter, only that the narrow one set for editing is gone.
        QVERIFY(box.Elements[2]->maximumWidth() > 1000);
        QVERIFY(box.CanEdit() && box.CanMoveUp());

        box.EditElement();
        box.Editor->setText(QStringLiteral("B2"));
        // Return stores the text and leaves the check mark alone: "b*" becomes "B2*".
        QTest::keyClick(box.Editor, Qt::Key_Return);
        QVERIFY(!box.Editing());
        QCOMPARE(Captions(box), (QStringList{"a", "B2*"}));

        // A press elsewhere commits the editor first.
        box.EditElement();
        box.Editor->setText(QStringLiteral("kept"));
        // The text has to be stored while element 2 is still current. Were element 1 made current
        // first, "kept" would land on the wrong caption.
        Press(box, 1, 40);
        QCOMPARE(Captions(box), (QStringList{"a", "kept*"}));
        QCOMPARE(box.CurrentElement, 1);
    }

    // The kind travels as an int and is cast back to the enum in the test, which runs once for
    // each row.
    void captionsShowAsWritten_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("check boxes") << int(TElementBox::CheckBoxes);
        QTest::newRow("radio buttons") << int(TElementBox::RadioButtons);
    }

    void captionsShowAsWritten()
    {
        // An "&" of the user's is no access-key mark: the element shows it,
        // and the value read back, edited and moved is the one typed.
        QFETCH(int, kind);
        TElementBox box(TElementBox::TElementKind(kind), nullptr);
        // A lone "&" between spaces, a doubled one that must stay doubled, and a leading one that
        // would otherwise make S an access key.
        const QStringList values{QStringLiteral("Books & more"), QStringLiteral("R&&D"), QStringLiteral("&Save")};
        Fill(box, values);
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(ShowsAsWritten(box.Elements[i], values[i - 1]), qPrintable(box.Elements[i]->text()));
        QCOMPARE(Captions(box), values);
        Press(box, 2, 40);
        box.EditElement();
        QCOMPARE(box.Editor->text(), QStringLiteral("R&&D"));
        box.Editor->setText(QStringLiteral("A & B"));
        QTest::keyClick(box.Editor, Qt::Key_Return);
        QVERIFY(ShowsAsWritten(box.Elements[2], QStringLiteral("A & B")));
        box.MoveUp();
        QCOMPARE(Captions(box), (QStringList{"A & B", "Books & more", "&Save"}));
        for (int i = 1; i <= 3; ++i)
            QVERIFY2(ShowsAsWritten(box.Elements[i], Captions(box)[i - 1]), qPrintable(box.Elements[i]->text()));
    }

    void moveUpAndDown()
    {
        TElementBox box(TElementBox::CheckBoxes);
        Fill(box, {QStringLiteral("a"), QStringLiteral("b*"), QStringLiteral("c")});
        Press(box, 2, 40);
        // The selection goes with the element: b takes the current index and the colour along to
        // 1, and a, now at 2, is white.
        box.MoveUp();
        QCOMPARE(Captions(box), (QStringList{"b*", "a", "c"}));
        QCOMPARE(box.CurrentElement, 1);
        QCOMPARE(Back(box.Elements[1]), Navy);
        QCOMPARE(Back(box.Elements[2]), QColor(Qt::white));
        QVERIFY(!box.CanMoveUp() && box.CanMoveDown());
        box.MoveUp(); // first: nothing
        QCOMPARE(Captions(box), (QStringList{"b*", "a", "c"}));
        // From index 1 to 2 and on to 3: b passes a, then c.
        box.MoveDown();
        box.MoveDown();
        QCOMPARE(Captions(box), (QStringList{"a", "c", "b*"}));
        QCOMPARE(box.CurrentElement, 3);
        QVERIFY(box.CanMoveUp() && !box.CanMoveDown());
    }

    void listEditInPlace()
    {
        TValueListBox list;
        list.resize(200, 150);
        list.show();
        for (const char *v : {"red", "green", "blue"})
            list.AddValue(QLatin1String(v));
        // Rows count from 0 here, unlike the box's elements. -1 means no selected row and, in
        // EditIndex, no open editor.
        QCOMPARE(list.SelectedRow(), -1);
        QVERIFY(!list.CanEdit());

        list.item(1)->setSelected(true);
        QVERIFY(list.CanEdit() && list.CanMoveUp() && list.CanMoveDown());
        list.EditValue();
        QCOMPARE(list.EditIndex, 1);
        QCOMPARE(list.Editor->text(), QStringLiteral("green"));
        // The row's text is blank while the editor holds it, so Escape has to put "green" back.
        QCOMPARE(list.item(1)->text(), QString());
        QCOMPARE(list.Editor->geometry().top(), list.visualItemRect(list.item(1)).top());
        QVERIFY(!list.CanEdit() && !list.CanErase());
        list.Editor->setText(QStringLiteral("lime"));
        QTest::keyClick(list.Editor, Qt::Key_Escape);
        QCOMPARE(list.Values(), (QStringList{"red", "green", "blue"}));
        QCOMPARE(list.SelectedRow(), 1);
        QCOMPARE(list.EditIndex, -1);

        list.EditValue();
        list.Editor->setText(QStringLiteral("lime"));
        // The numeric pad's Enter is a different key code from Key_Return, and it has to store the
        // text as well.
        QTest::keyClick(list.Editor, Qt::Key_Enter);
        QCOMPARE(list.Values(), (QStringList{"red", "lime", "blue"}));
        QCOMPARE(list.SelectedRow(), 1);

        list.MoveDown();
        QCOMPARE(list.Values(), (QStringList{"red", "blue", "lime"}));
        QCOMPARE(list.SelectedRow(), 2);
        QVERIFY(!list.CanMoveDown());
        // Two steps take lime from row 2 to row 0, past blue and then red.
        list.MoveUp();
        list.MoveUp();
        QCOMPARE(list.Values(), (QStringList{"lime", "red", "blue"}));
        QCOMPARE(list.SelectedRow(), 0);

        // Unlike a move, erasing leaves no row selected, so the next edit has to select one first.
        list.EraseValue();
        QCOMPARE(list.Values(), (QStringList{"red", "blue"}));
        QCOMPARE(list.SelectedRow(), -1);
        QCOMPARE(list.EditIndex, -1);

        // Adding commits a visible editor.
        list.item(0)->setSelected(true);
        list.EditValue();
        list.Editor->setText(QStringLiteral("rose"));
        // "white" goes to the end, and the selection is dropped along with the editor.
        list.AddValue(QStringLiteral("white"));
        QCOMPARE(list.Values(), (QStringList{"rose", "blue", "white"}));
        QCOMPARE(list.SelectedRow(), -1);
    }
};

TAVRION_TEST_MAIN(TestValueLists)
#include "tst_valuelists.moc"
