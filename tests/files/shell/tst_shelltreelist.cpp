// The tree and list view bases: the list's four styles over one model and
// one selection, pictures from image lists, custom drawing, context
// requests from the mouse and the keyboard, colours and drags.

#include "TestSupport.h"

#include "controls/ImageList.h"
#include "files/shell/ShellTreeList.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QStandardItemModel>

namespace {
// A new pixmap has undefined contents, so it is filled completely, also when the colour is
// transparent and the picture is meant to be blank.
QPixmap Solid(int Size, const QColor &Color)
{
    QPixmap p(Size, Size);
    p.fill(Color);
    return p;
}

// Whether Image has a pixel of Color, give or take what the style's drawing
// of pictures changes (a few per cent of its shades).
bool HasColour(const QImage &Image, const QColor &Color)
{
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            // Each channel may differ by up to 39. For pure blue (0, 0, 255) a pixel of (30, 30,
            // 230) counts, while (40, 0, 255) does not. Alpha is left out of the comparison.
            if (qAbs(c.red() - Color.red()) < 40 && qAbs(c.green() - Color.green()) < 40
                && qAbs(c.blue() - Color.blue()) < 40)
                return true;
        }
    }
    return false;
}

// Gives the list's tests rows that can be told apart: row 3 reads "item 3" with "3" in the second
// column. The columns are set first, so an empty model would have its headers too.
void Fill(QStandardItemModel *Model, int Rows)
{
    Model->setColumnCount(4);
    Model->setHorizontalHeaderLabels({"Name", "Size", "Type", "Modified"});
    for (int r = 0; r < Rows; ++r) {
        QList<QStandardItem *> row;
        row << new QStandardItem(QStringLiteral("item %1").arg(r)) << new QStandardItem(QString::number(r))
            << new QStandardItem(QStringLiteral("type")) << new QStandardItem(QStringLiteral("today"));
        // The model takes ownership of the four items, which is why they are created with new and
        // not deleted here.
        Model->appendRow(row);
    }
}

// Notes what the tree asks its hooks, in the order of the calls. The hooks get the menu by
// reference: left alone, the proposed menu is shown; set to null through TakeMenu, none is, and a
// right click on a node moves on to the context hook.
class RecordingTree : public TShCustomTreeView
{
public:
    QList<QPoint> ContextPoints;
    QList<QModelIndex> RightClicked;
    bool TakeMenu = false;
    QList<int> HookStages;

protected:
    void ContextHook(const QPoint &Point, QMenu *&Menu) override
    {
        ContextPoints << Point;
        if (TakeMenu)
            Menu = nullptr;
    }
    void RightClickHook(const QModelIndex &Node, QMenu *&Menu) override
    {
        RightClicked << Node;
        if (TakeMenu)
            Menu = nullptr;
    }
    void CustomDrawHook(TShCustomDraw *CD, const QModelIndex &Node) override
    {
        // The stage is noted first and the base hook still runs, so that recording does not take
        // the place of its work.
        HookStages << CD->DrawInfo->DrawStage;
        TShCustomTreeView::CustomDrawHook(CD, Node);
    }
};

// Records requests without their usual effects. The menu is always refused, so no popup stays open
// between the steps, and a drag is noted but not carried out.
class RecordingList : public TShCustomListView
{
public:
    QList<QPoint> ContextPoints;
    QList<int> Keys;
    bool DragWasActive = false;
    Qt::MouseButton Button = Qt::NoButton;
    int Drags = 0;

protected:
    void ContextHook(const QPoint &Point, QMenu *&Menu) override
    {
        ContextPoints << Point;
        Menu = nullptr;
    }
    bool KeyDownHook(QKeyEvent *Event) override
    {
        Keys << Event->key();
        // F5 alone is answered with true. The Menu key gets false here and must still lead to the
        // context request the tests count.
        return Event->key() == Qt::Key_F5;
    }
    void BeginDrag(Qt::MouseButton B, Qt::DropActions, const std::function<void(Qt::DropActions)> &) override
    {
        // Whether a drag is active has to be read inside this call, as the flag is down again once
        // it returns. Neither the base method nor the function passed in is called, so no real
        // drag loop starts and waits for a drop.
        DragWasActive = DragActive();
        Button = B;
        ++Drags;
    }
};

// Performs press, moves and release by hand, in the viewport's co-ordinates. From must lie on an
// item, or there is nothing to drag.
void DragWith(QAbstractItemView *View, Qt::MouseButton Button, const QPoint &From)
{
    QWidget *vp = View->viewport();
    QTest::mousePress(vp, Button, Qt::NoModifier, From);
    // Three times the distance at which Qt takes a press for a drag. With a distance of 10 this is
    // 30 pixels to the right, sideways so that the pointer stays in the row.
    const QPoint to = From + QPoint(QApplication::startDragDistance() * 3, 0);
    for (int i = 0; i < 2; ++i) { // the first move arms the drag, the second starts it
        // A move has no button of its own, hence NoButton; the button held down is passed in the
        // set of pressed buttons after it.
        QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Button, Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
    }
    QTest::mouseRelease(vp, Button, Qt::NoModifier, to);
}
} // namespace

// The tests drive the view bases with small in-memory models and no folders. Where geometry or
// painting matters the window is shown and waited for, since item rectangles and grabbed pictures
// need a finished layout. Input is sent as made-up events to the view or its viewport, and the
// answers are read from the recording classes, the event handlers or the pixels. The draw state
// objects and the colours are checked without a window.
class TestShellTreeList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fourStylesOverOneModel()
    {
        TShCustomListView list;
        Fill(list.Items(), 30);
        list.resize(400, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Taken once, before a style is set, so the loop can tell whether a switch of style
        // replaced it.
        QItemSelectionModel *selection = list.selectionModel();
        const QModelIndex three = list.model()->index(3, 0);
        const QModelIndex five = list.model()->index(5, 0);
        selection->select(three, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Select adds row 5 and keeps row 3, and row 5 becomes current. Two selected rows with the
        // focus on the second let the loop check both facts separately.
        selection->setCurrentIndex(five, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // vsIcon stands at both ends, so the way back from the report view is tried as well.
        for (TViewStyle style : {vsIcon, vsSmallIcon, vsList, vsReport, vsIcon}) {
            list.SetViewStyle(style);
            QCOMPARE(list.ViewStyle(), style);
            QCOMPARE(list.View()->isVisible(), true);
            // Two views share the work: the report view shows vsReport, the icon view the other
            // three styles.
            QCOMPARE(list.View() == list.ReportView(), style == vsReport);
            QCOMPARE(list.View()->selectionModel(), selection);
            // Whole rows of four columns are selected, yet the answer has one index for a row,
            // that of its first column.
            QCOMPARE(list.SelectedItems(), (QModelIndexList{three, five}));
            QCOMPARE(list.ItemFocused(), five);
            QVERIFY(list.ItemRect(five).isValid());
            // Takes the centre of an item's rectangle back to the item. This holds only while both
            // methods use the same co-ordinates, whichever view is shown.
            QCOMPARE(list.ItemAt(list.ItemRect(five).center()), five);
        }
        list.SetViewStyle(vsList);
        // The icon view tells its styles apart by two settings. The list fills columns from the
        // top and small icons fill rows from the left, both in ListMode, while large icons use
        // IconMode.
        QCOMPARE(list.IconView()->flow(), QListView::TopToBottom);
        list.SetViewStyle(vsSmallIcon);
        QCOMPARE(list.IconView()->flow(), QListView::LeftToRight);
        QCOMPARE(list.IconView()->viewMode(), QListView::ListMode);
        list.SetViewStyle(vsIcon);
        QCOMPARE(list.IconView()->viewMode(), QListView::IconMode);
        QCOMPARE(list.IconView()->iconSize(), QSize(32, 32));
        list.SetViewStyle(vsReport);
        QCOMPARE(list.Header()->count(), 4);
        // One selection or several.
        list.SetMultiSelect(false);
        QCOMPARE(list.View()->selectionMode(), QAbstractItemView::SingleSelection);
        // Going over to single selection is not expected to move to the focused row: of the
        // selected rows 3 and 5 the first is returned.
        QCOMPARE(list.Selected(), three);
        // Another model takes over the styles and the selection.
        QStandardItemModel other;
        Fill(&other, 2);
        list.setModel(&other);
        // Items() stands for the list's own model and is null while a foreign one is set, so
        // callers have to check it.
        QCOMPARE(list.Items(), nullptr);
        QCOMPARE(list.IconView()->model(), &other);
        // Qt gives a view a new selection model whenever its model is set. The list has to join
        // the two views again, or a selection would be lost at the next change of style.
        QCOMPARE(list.ReportView()->selectionModel(), list.selectionModel());
        QVERIFY(list.SelectedItems().isEmpty());
    }

    void picturesFromImageLists()
    {
        // Pictures 0 blank, 1 an overlay (a blue corner), 2 red.
        TImageList small(16, 16);
        small.Add(Solid(16, Qt::transparent));
        QPixmap mark(16, 16);
        mark.fill(Qt::transparent);
        QPainter p(&mark);
        p.fillRect(0, 12, 4, 4, QColor(0, 0, 255));
        // The painter has to finish before the pixmap is used as a picture.
        p.end();
        // Add returns the picture's position, 1 after the blank one, and that picture is
        // registered as overlay 1. Row 1 below asks for it through OverlayIndexRole.
        small.SetOverlayImage(small.Add(mark), 1);
        small.Add(Solid(16, QColor(255, 0, 0)));
        TShCustomListView list;
        Fill(list.Items(), 3);
        list.SetSmallImages(&small);
        list.SetViewStyle(vsReport);
        // All three rows use the red picture at position 2. They differ in one point each: row 0
        // is plain, row 1 carries the overlay and row 2 is marked as cut.
        list.Items()->item(0, 0)->setData(2, ImageIndexRole);
        list.Items()->item(1, 0)->setData(2, ImageIndexRole);
        list.Items()->item(1, 0)->setData(1, OverlayIndexRole);
        list.Items()->item(2, 0)->setData(2, ImageIndexRole);
        list.Items()->item(2, 0)->setData(true, CutRole);
        list.resize(400, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        auto rowImage = [&list](int Row) {
            // ItemRect answers in the list's co-ordinates, so the list is grabbed and not its
            // inner view.
            const QRect r = list.ItemRect(list.model()->index(Row, 0));
            return list.grab(r).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        QVERIFY(HasColour(rowImage(0), QColor(255, 0, 0)));
        QVERIFY(!HasColour(rowImage(0), QColor(0, 0, 255)));
        // The mark covers 4 by 4 pixels in the lower left corner, and nothing else in these rows
        // is blue. Row 0 above shows that it does not appear unasked.
        QVERIFY(HasColour(rowImage(1), QColor(0, 0, 255))); // the overlay
        // Dimming blends the red with what lies behind it. Blended half and half with white it
        // would be about (255, 128, 128), far outside the tolerance of 40.
        QVERIFY(!HasColour(rowImage(2), QColor(255, 0, 0))); // dimmed
    }

    void treeCustomDrawing()
    {
        RecordingTree tree;
        QStandardItemModel model;
        // Wide letters leave pixels of nearly the full text colour, which thin smoothed strokes
        // might not.
        for (int i = 0; i < 3; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("MMMMMMMM %1").arg(i)));
        tree.setModel(&model);
        tree.resize(300, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        // Without events the items are not asked.
        tree.HookStages.clear();
        // Showing the window has painted already, so the stages were cleared and now come from
        // this grab.
        tree.grab();
        QVERIFY(tree.HookStages.contains(CDDS_PREPAINT));
        QVERIFY(tree.HookStages.contains(CDDS_POSTPAINT));
        QVERIFY(!tree.HookStages.contains(CDDS_ITEMPREPAINT));

        QList<int> stages;
        tree.OnCustomDraw = [&stages](TShCustomTreeView *, TShCustomDraw *CD, const QModelIndex &) {
            stages << CD->DrawInfo->DrawStage;
        };
        tree.OnCustomDrawItem = [](TShCustomTreeView *, TShCustomDraw *CD, const QModelIndex &Node) {
            // The handler is also called after an item is painted, when new colours or fonts would
            // come too late.
            if (CD->DrawInfo->DrawStage != CDDS_ITEMPREPAINT)
                return;
            if (Node.row() == 1) {
                // The current font is fetched, altered and set again, which keeps its family and
                // size.
                QFont f = CD->Font();
                f.setBold(true);
                CD->SetFont(f);
                CD->SetFontColor(QColor(0, 0, 255));
                CD->SetBrush(QColor(255, 255, 0));
            }
            if (Node.row() == 2) {
                // Keeps the default drawing away, so what the handler paints on the canvas is all
                // that the row shows.
                CD->SkipDefault = true;
                CD->DrawInfo->Canvas->fillRect(CD->DrawInfo->Rect, QColor(0, 200, 0));
            }
        };
        // The viewport is grabbed because visualRect counts from its corner; a picture of the
        // whole tree would be shifted by the frame and header.
        const QImage shot = tree.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(stages.first(), int(CDDS_PREPAINT));
        QCOMPARE(stages.last(), int(CDDS_POSTPAINT));
        // One pass over three rows: the stages of the whole control enclose three calls before and
        // three after the items.
        QCOMPARE(stages.count(CDDS_ITEMPREPAINT), 3);
        QCOMPARE(stages.count(CDDS_ITEMPOSTPAINT), 3);
        auto row = [&](int R) { return shot.copy(tree.visualRect(model.index(R, 0))); };
        QVERIFY(HasColour(row(1), QColor(0, 0, 255)));   // the event's text colour
        QVERIFY(HasColour(row(1), QColor(255, 255, 0))); // and background
        QVERIFY(!HasColour(row(0), QColor(0, 0, 255)));
        QVERIFY(HasColour(row(2), QColor(0, 200, 0)));   // drawn by the event alone
        QVERIFY(!HasColour(row(2), QColor(0, 0, 0)));    // no text of the default drawing
    }

    void drawStateResults()
    {
        // No painting takes place. The state objects are given a draw info, a style option and a
        // result, and what Apply leaves in them is compared.
        QTreeView view;
        TShCustomDrawInfo info;
        QStyleOptionViewItem option;
        option.font = QFont();
        info.Option = &option;
        info.TextColor = QColor(1, 2, 3);
        int result = CDRF_NOTIFYPOSTPAINT;
        // The tree keeps the result when asked, the list never does.
        TShTvCustomDraw tv(&view);
        info.DrawStage = CDDS_PREPAINT;
        // Init receives the address of result and Apply writes there, so the variable must live on
        // until then.
        tv.Init(&info, &result);
        tv.WantItemDraw = true;
        tv.Apply();
        // The preset value is replaced and not combined: CDRF_NOTIFYPOSTPAINT is gone from the
        // result.
        QCOMPARE(result, int(CDRF_NOTIFYITEMDRAW));
        result = CDRF_NOTIFYPOSTPAINT;
        tv.Init(&info, &result);
        // Set after Init and before Apply. The item request that follows is the same as before, so
        // this flag alone makes the difference.
        tv.KeepResult = true;
        tv.WantItemDraw = true;
        tv.Apply();
        QCOMPARE(result, int(CDRF_NOTIFYPOSTPAINT));
        TShLvCustomDraw lv(&view);
        result = CDRF_NOTIFYPOSTPAINT;
        info.DrawStage = CDDS_ITEMPREPAINT;
        lv.Init(&info, &result);
        lv.KeepResult = true;
        // Before a change the colour is the one from the draw info. A colour set here then has to
        // reach the option's palette, since that is where the style takes the text colour from.
        QCOMPARE(lv.FontColor(), QColor(1, 2, 3));
        lv.SetFontColor(QColor(9, 9, 9));
        lv.Apply();
        QCOMPARE(result, int(CDRF_NEWFONT));
        QCOMPARE(option.palette.color(QPalette::Text), QColor(9, 9, 9));
        lv.Init(&info, &result);
        lv.SkipDefault = true;
        lv.Apply();
        // The result is exactly the skip value; nothing of the CDRF_NEWFONT from the round before
        // is left in it.
        QCOMPARE(result, int(CDRF_SKIPDEFAULT));
    }

    void listAsksForItemStagesAlways()
    {
        TShCustomListView list;
        Fill(list.Items(), 2);
        QList<int> stages;
        list.OnCustomDraw = [&stages](TShCustomListView *, TShCustomDraw *CD, const QModelIndex &) {
            stages << CD->DrawInfo->DrawStage;
        };
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        stages.clear();
        list.View()->viewport()->grab();
        // No item handler is set, which for the tree would mean no item stages. With two rows at
        // least two are due; the count is a lower bound, as a row may be asked for more than once.
        QVERIFY(stages.count(CDDS_ITEMPREPAINT) >= 2);
    }

    void treeContextRequests()
    {
        RecordingTree tree;
        QStandardItemModel model;
        for (int i = 0; i < 5; ++i)
            model.appendRow(new QStandardItem(QStringLiteral("node %1").arg(i)));
        tree.setModel(&model);
        QMenu menu;
        menu.addAction(QStringLiteral("entry"));
        tree.PopupMenu = &menu;
        tree.resize(300, 200);
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.setFocus();
        // A view may pick a current item of its own when it gets the focus, so it is cleared after
        // setFocus and not before.
        tree.setCurrentIndex(QModelIndex());

        // The keyboard without a node: the control's corner.
        QTest::keyClick(&tree, Qt::Key_Menu);
        QCOMPARE(tree.ContextPoints, QList<QPoint>{QPoint(0, 0)});
        QTRY_VERIFY(menu.isVisible()); // the control's own menu
        menu.close();
        // The current node, by the Menu key or Shift+F10.
        tree.setCurrentIndex(model.index(2, 0));
        tree.ContextPoints.clear();
        QTest::keyClick(&tree, Qt::Key_Menu);
        QTest::keyClick(&tree, Qt::Key_F10, Qt::ShiftModifier);
        const QPoint centre = tree.visualRect(model.index(2, 0)).center();
        // Both keys give the same point, the centre of the node, and each press makes a request of
        // its own.
        QCOMPARE(tree.ContextPoints, (QList<QPoint>{centre, centre}));
        menu.close();
        // Where the Menu key comes both as a keyboard context event and as a
        // key press, in either order, it asks once.
        tree.ContextPoints.clear();
        // A keyboard event carries no useful position, here null points, so the place has to come
        // from the current node.
        QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(&tree, &fromKeyboard);
        QTest::keyClick(&tree, Qt::Key_Menu);
        // The event and the press after it count as one request. The reversed pair brings the
        // total to 2, and the lone event after that to 3, so a finished pair must not swallow the
        // next request.
        QCOMPARE(tree.ContextPoints.size(), 1);
        QTest::keyClick(&tree, Qt::Key_Menu);
        QContextMenuEvent after(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(&tree, &after);
        QCOMPARE(tree.ContextPoints.size(), 2);
        QContextMenuEvent alone(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(&tree, &alone);
        QCOMPARE(tree.ContextPoints.size(), 3);
        menu.close();
        // The drop-highlighted node comes first.
        tree.SetDropHighlighted(model.index(4, 0));
        // Row 2 is still current here, which shows that the highlighted row 4 wins over it. The
        // highlight is removed again so that it does not affect the steps below.
        QCOMPARE(tree.KeyboardRequestPoint(), tree.visualRect(model.index(4, 0)).center());
        tree.SetDropHighlighted(QModelIndex());
        // A right click on a node goes to the right-click hook with the node;
        // the menu it chooses (the control's own here) is the only one.
        const QPoint onNode = tree.visualRect(model.index(1, 0)).center();
        tree.ContextPoints.clear();
        QContextMenuEvent chosen(QContextMenuEvent::Mouse, onNode, tree.viewport()->mapToGlobal(onNode));
        QApplication::sendEvent(tree.viewport(), &chosen);
        QCOMPARE(tree.RightClicked, QList<QModelIndex>{model.index(1, 0)});
        QVERIFY(tree.ContextPoints.isEmpty());
        QTRY_VERIFY(menu.isVisible());
        menu.close();
        // When the hook chooses none, the request at the point follows; on
        // empty space the context hook is asked at once.
        tree.TakeMenu = true;
        tree.RightClicked.clear();
        QContextMenuEvent click(QContextMenuEvent::Mouse, onNode, tree.viewport()->mapToGlobal(onNode));
        QApplication::sendEvent(tree.viewport(), &click);
        QCOMPARE(tree.RightClicked, QList<QModelIndex>{model.index(1, 0)});
        QCOMPARE(tree.ContextPoints, QList<QPoint>{onNode});
        tree.ContextPoints.clear();
        const QPoint empty(150, 190);
        QContextMenuEvent below(QContextMenuEvent::Mouse, empty, tree.viewport()->mapToGlobal(empty));
        QApplication::sendEvent(tree.viewport(), &below);
        QCOMPARE(tree.ContextPoints, QList<QPoint>{empty});
        QVERIFY(!menu.isVisible()); // the hooks took it
        // Other keys stay the tree's.
        QTest::keyClick(&tree, Qt::Key_Down);
        // The right clicks on row 1 were plain context events and have not moved the current node,
        // so Down goes from row 2 to row 3.
        QCOMPARE(tree.currentIndex(), model.index(3, 0));
        QTest::keyClick(&tree, Qt::Key_Menu, Qt::ControlModifier);
        // With Control the Menu key is no request: the count is still the 1 from the click on
        // empty space.
        QCOMPARE(tree.ContextPoints.size(), 1);
    }

    void listContextRequests()
    {
        RecordingList list;
        Fill(list.Items(), 6);
        list.SetViewStyle(vsReport);
        list.resize(400, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // The keys are sent to the inner view, which has the focus in use, and the list has to
        // catch them there.
        list.View()->setFocus();
        QItemSelectionModel *s = list.selectionModel();
        QTest::keyClick(list.View(), Qt::Key_Menu);
        QCOMPARE(list.ContextPoints.last(), QPoint(0, 0)); // nothing selected
        // The focused item when it is selected.
        s->setCurrentIndex(list.model()->index(4, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QTest::keyClick(list.View(), Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(list.ContextPoints.last(), list.ItemRect(list.model()->index(4, 0)).center());
        // Else the first selected one.
        s->select(list.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        s->select(list.model()->index(4, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        QTest::keyClick(list.View(), Qt::Key_Menu);
        QCOMPARE(list.ContextPoints.last(), list.ItemRect(list.model()->index(1, 0)).center());
        // The mouse, in the list's own co-ordinates.
        const QPoint at(30, 40);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, list.View()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.View()->viewport(), &click);
        // The event counts from the viewport, while the hook is promised the list's co-ordinates.
        // In the report style the header lies between the two, so an unmapped point would be too
        // high.
        QCOMPARE(list.ContextPoints.last(), list.View()->viewport()->mapTo(&list, at));
        // The Menu key as a keyboard context event and a key press: once.
        const int asked = int(list.ContextPoints.size());
        QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        QApplication::sendEvent(list.View(), &fromKeyboard);
        QTest::keyClick(list.View(), Qt::Key_Menu);
        QCOMPARE(int(list.ContextPoints.size()), asked + 1);
        // Keys go to the list's hook first.
        QTest::keyClick(list.View(), Qt::Key_F5);
        QVERIFY(list.Keys.contains(Qt::Key_F5));
    }

    void coloursAndDefaults()
    {
        TShCustomTreeView tree;
        // Read from the application and not from the tree, so the expected value cannot be spoilt
        // by what the tree was given.
        const QColor standard = QApplication::palette(&tree).color(QPalette::Base);
        tree.SetColor(QColor(10, 20, 30));
        QCOMPARE(tree.palette().color(QPalette::Base), QColor(10, 20, 30));
        tree.SetColor(QColor()); // none: the platform's default
        QCOMPARE(tree.palette().color(QPalette::Base), standard);
        TShCustomListView list;
        list.SetColor(QColor(1, 2, 3));
        // Both views take the colour, including the one not shown, or the background would change
        // with the style.
        QCOMPARE(list.IconView()->palette().color(QPalette::Base), QColor(1, 2, 3));
        QCOMPARE(list.ReportView()->palette().color(QPalette::Base), QColor(1, 2, 3));
    }

    void dragsKnowTheirButton()
    {
        RecordingList list;
        Fill(list.Items(), 4);
        list.SetViewStyle(vsReport);
        list.SetDragEnabled(true);
        list.resize(400, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Taken from the report view itself, because DragWith expects viewport co-ordinates and
        // the list's ItemRect would include the header.
        const QPoint at = list.ReportView()->visualRect(list.model()->index(1, 0)).center();
        DragWith(list.ReportView(), Qt::LeftButton, at);
        QCOMPARE(list.Drags, 1);
        QVERIFY(list.DragWasActive);
        // The base has to remember which button began the drag and pass it on, since a move event
        // does not name one.
        QCOMPARE(list.Button, Qt::LeftButton);
        QVERIFY(!list.DragActive()); // only while it runs
    }

    void editingLabels()
    {
        TShCustomListView list;
        Fill(list.Items(), 3);
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QVERIFY(!list.IsEditing());
        list.EditItem(list.model()->index(1, 0));
        // The editor opens within the call, so no wait is needed.
        QVERIFY(list.IsEditing());
        list.SetReadOnly(true);
        // Read-only is put into effect by taking away the view's edit triggers, which stops the
        // user's clicks and keys from opening an editor.
        QCOMPARE(list.View()->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
};

TAVRION_TEST_MAIN(TestShellTreeList)
#include "tst_shelltreelist.moc"
