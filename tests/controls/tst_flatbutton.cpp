// The flat picture button: hot tracking, pressing and clicking, latching in
// groups, the computed layout, the marks, and the hint of an icon-only
// button.

#include "TestSupport.h"

#include "controls/FlatButton.h"
#include "controls/ImageList.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

namespace {

// One flat colour makes a single pixel enough to tell which picture was painted.
QPixmap Square(int Size, const QColor &Color)
{
    QPixmap pm(Size, Size);
    pm.fill(Color);
    return pm;
}

// A shown button of Size with one Picture-sized red picture.
struct ButtonFixture
{
    // Members go in reverse order, so the list dies first and the parent then deletes the button.
    // For that moment the button outlives the list it was given.
    QWidget parent;
    TImageList list;
    // Owned by parent as its child; a test must not delete it.
    TFlatButton *button;

    explicit ButtonFixture(QSize Size = QSize(25, 25), int Picture = 16) : list(Picture, Picture)
    {
        list.Add(Square(Picture, Qt::red));
        parent.resize(200, 100);
        button = new TFlatButton(&parent);
        button->setGeometry(QRect(QPoint(10, 10), Size));
        // The same list serves rest, hot and disabled, so the picture looks alike in each of these
        // states and tests of layout need not care which one is painted.
        button->SetImages(&list);
        button->SetHotImages(&list);
        button->SetDisabledImages(&list);
        // Showing the parent last shows the button with it. A child made after this call stays
        // unshown until its own show(), as groupLatching does for its second button.
        parent.show();
    }
};

// The mouse over Button at At, as the cursor and the button both see it.
void Hover(TFlatButton *Button, const QPoint &At = QPoint(5, 5))
{
    // The real cursor moves first, so that code asking QCursor for the position agrees with the
    // event sent next. The cursor stays there after the test.
    QCursor::setPos(Button->mapToGlobal(At));
    QTest::mouseMove(Button, At);
}

} // namespace

// Qt Test runs each private slot as a test, and feeds it row by row from the slot of the same name
// ending in _data. Every test builds its own buttons, so nothing but the cursor position carries
// over.
class TestFlatButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Walks through both kinds of press: one on a button the mouse has not been over, which only
    // makes it hot, and one on a hot button, which sinks it.
    void firstPressOnlyWakesAButtonNotHot()
    {
        ButtonFixture f;
        TFlatButton *b = f.button;
        int clicks = 0;
        b->OnClick = [&](TFlatButton *) { ++clicks; };
        QVERIFY(!b->Hot());
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(b->Hot());
        QCOMPARE(b->State(), TFlatButton::bsUp); // not pressed by that press
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
        // The release over the button still counts as a click, although the button never sank.
        QCOMPARE(clicks, 1);

        // Hot: the next press sinks it; releasing outside clicks nothing.
        Hover(b);
        QVERIFY(b->Hot());
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(b->State(), TFlatButton::bsPressed);
        // The button is 25 x 25, so (60, 60) lies outside it. The count below stays at the 1 from
        // the first part.
        QTest::mouseMove(b, QPoint(60, 60));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(clicks, 1);
        QCOMPARE(b->State(), TFlatButton::bsUp);
    }

    void doubleClickPressesOnce()
    {
        ButtonFixture f;
        int clicks = 0;
        f.button->OnClick = [&](TFlatButton *) { ++clicks; };
        Hover(f.button);
        // What the window system brings: press, release, press, the double
        // click, release.
        QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
        // Built by hand so that the double click arrives exactly between the second press and its
        // release. sendEvent delivers it before returning, so an event on the stack is enough.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), f.button->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.button, &dbl);
        QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(5, 5));
        // The whole sequence, two presses and a double click, may count as one click only.
        QCOMPARE(clicks, 1);
    }

    void rightButtonDoesNotClick()
    {
        ButtonFixture f;
        int clicks = 0, ups = 0;
        f.button->OnClick = [&](TFlatButton *) { ++clicks; };
        f.button->OnMouseUp = [&](TFlatButton *, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
            // Adds one only if the handler is told of the right button, so the final 2 also checks
            // the argument.
            ups += Button == Qt::RightButton;
        };
        QTest::mouseClick(f.button, Qt::RightButton, {}, QPoint(5, 5));
        QTest::mouseClick(f.button, Qt::RightButton, {}, QPoint(5, 5));
        QCOMPARE(clicks, 0);
        QCOMPARE(ups, 2);
    }

    void downNeedsAGroup()
    {
        ButtonFixture f;
        // Without a group the request is refused and the button stays up. Once it has a group
        // index the same call latches it, and the state is then bsLatched, not bsPressed.
        f.button->SetDown(true);
        QVERIFY(!f.button->Down());
        f.button->SetGroupIndex(1);
        f.button->SetDown(true);
        QVERIFY(f.button->Down());
        QCOMPARE(f.button->State(), TFlatButton::bsLatched);
    }

    void groupLatching_data()
    {
        QTest::addColumn<bool>("allowAllUp");
        QTest::newRow("one always down") << false;
        QTest::newRow("all may be up") << true;
    }

    void groupLatching()
    {
        QFETCH(bool, allowAllUp);
        ButtonFixture f;
        TFlatButton *a = f.button;
        auto *b = new TFlatButton(&f.parent);
        // The first button ends at x = 35, so at x = 50 the two do not overlap and each hover
        // reaches just one of them.
        b->setGeometry(50, 10, 25, 25);
        b->show();
        // Never shown, so it takes no mouse input and cannot cover the others. It is latched in
        // group 2 to prove that presses in group 1 leave other groups alone.
        auto *other = new TFlatButton(&f.parent); // another group
        other->SetGroupIndex(2);
        other->SetDown(true);
        a->SetGroupIndex(1);
        b->SetGroupIndex(1);
        // Both buttons must be in group 1 before this call, since it is set on one and read back
        // from the other.
        a->SetAllowAllUp(allowAllUp);
        QCOMPARE(b->AllowAllUp(), allowAllUp); // the group follows

        // Hovering comes first because a press on a button that is not hot would only wake it and
        // latch nothing.
        auto press = [](TFlatButton *Button) {
            Hover(Button);
            QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(5, 5));
        };
        press(a);
        QVERIFY(a->Down());
        press(b);
        QVERIFY(b->Down());
        QVERIFY(!a->Down());
        QVERIFY(other->Down());

        // Pressing the latched button again.
        press(b);
        // A group that must keep one button down ignores the second press and b stays latched;
        // with all allowed up, the same press releases it.
        QCOMPARE(b->Down(), !allowAllUp);
        QCOMPARE(b->State(), allowAllUp ? TFlatButton::bsUp : TFlatButton::bsLatched);
    }

    // Each row gives the margin that the first painting should compute and the place of the
    // picture that follows from it. The leading 1 in each position is the edge left out around C.
    void centredMarginIsFixedByTheFirstPainting_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("picture");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QPoint>("imagePos");

        // C = 23 x 23; the picture counts 22 wide with the pop-up mark, the
        // spacing falls to 0: 23 div 2 - 16 div 2.
        QTest::newRow("square, picture on top") << QSize(25, 25) << 16 << int(TFlatButton::blBitmapTop) << ""
                                                << 3 << QPoint(1 + 11 - 11, 1 + 3);
        // Here C = 26 x 23 and the picture counts 27 wide with its mark: 23 div 2 - 21 div 2 = 11
        // - 10 = 1 for the margin, and 26 div 2 - 27 div 2 = 0 across, so the picture lands at (1,
        // 2).
        QTest::newRow("tool button") << QSize(28, 25) << 21 << int(TFlatButton::blBitmapTop) << "" << 1
                                     << QPoint(1 + 13 - 13, 1 + 1);
        // Across: the picture counts 22 wide, C.x div 2 - 22 div 2 = 0 from
        // the right edge.
        QTest::newRow("picture right") << QSize(25, 25) << 16 << int(TFlatButton::blBitmapRight) << "" << 0
                                       << QPoint(1 + 23 - 0 - 22, 1 + 11 - 8);
        // Below: the caption's height and the spacing count.
        QTest::newRow("picture under a caption") << QSize(40, 40) << 16 << int(TFlatButton::blBitmapBottom) << "Go"
                                                 << -99 << QPoint();
    }

    void centredMarginIsFixedByTheFirstPainting()
    {
        QFETCH(QSize, size);
        QFETCH(int, picture);
        QFETCH(int, layout);
        QFETCH(QString, caption);
        QFETCH(int, margin);
        QFETCH(QPoint, imagePos);
        ButtonFixture f(size, picture);
        TFlatButton *b = f.button;
        b->SetLayout(TFlatButton::TButtonLayout(layout));
        b->SetCaption(caption);
        // A margin of -1 asks for centring and holds until a painting replaces it with the
        // computed value.
        QCOMPARE(b->Margin(), -1);
        b->grab();
        // The marker -99 stands for a row whose values depend on the height of the font, which is
        // known only at run time.
        if (margin == -99) {
            // C = 38 x 38: 19 - (16 + text height + 4) div 2.
            const int text = b->fontMetrics().boundingRect(QRect(0, 0, 38, 10000), Qt::AlignCenter, caption).height();
            // With a text height of 15, for instance, this gives 19 - 35 div 2 = 19 - 17 = 2, and
            // the picture's top is then 1 + 38 - 2 - 16 = 21.
            margin = 19 - (16 + text + 4) / 2;
            imagePos = QPoint(1 + 19 - 11, 1 + 38 - margin - 16);
        }
        QCOMPARE(b->Margin(), margin);
        // It stays when the button is resized.
        b->resize(40, 40);
        b->grab();
        QCOMPARE(b->Margin(), margin);
        // Back to the row's own size, because the expected position was worked out for it. The
        // rectangle passed next is the button less one pixel on each side.
        b->resize(size);
        QCOMPARE(b->ComputeGeometry(QRect(1, 1, size.width() - 2, size.height() - 2)).imagePos, imagePos);

        b->SetMargin(-5); // refused
        QCOMPARE(b->Margin(), margin);
    }

    void marksRightOfThePicture()
    {
        // With the default options a line stands right of the picture; a
        // drop-down menu shows a triangle there instead.
        ButtonFixture f;
        TFlatButton *b = f.button;
        // The marks are drawn in the button text colour, so comparing single pixels with it shows
        // where a mark is.
        const QColor text = b->palette().color(QPalette::ButtonText);
        QImage img = b->grab().toImage();
        // Picture at (1, 4), 16 wide: the mark starts at x = 18, y = 12.
        QCOMPARE(img.pixelColor(18, 12), text);
        QCOMPARE(img.pixelColor(18, 14), text);
        // Two pixels above the start of the line, so the mark does not run the full height of the
        // picture. The picture covers x = 1 to 16, which leaves x = 17 as a gap.
        QVERIFY(img.pixelColor(18, 10) != text);
        QCOMPARE(img.pixelColor(10, 10), QColor(Qt::red));

        QMenu menu;
        b->SetDropDownMenu(&menu);
        img = b->grab().toImage();
        // The triangle: 7 pixels at y - 1, down to 1 pixel at y + 2.
        QCOMPARE(img.pixelColor(18, 11), text);
        // The top row runs from x = 18 to 24 and narrows to its middle, x = 21, three rows lower.
        QCOMPARE(img.pixelColor(24, 11), text);
        QCOMPARE(img.pixelColor(21, 14), text);
        // This pixel belonged to the line and lies outside the triangle, so it proves that the
        // line is gone and not merely drawn over.
        QVERIFY(img.pixelColor(18, 14) != text);

        // The menu is still set, but with the bevel as the only option neither the triangle nor
        // the line may appear. One pixel of each is checked.
        b->SetOptions(TFlatButton::boShowBevel);
        img = b->grab().toImage();
        QVERIFY(img.pixelColor(18, 11) != text);
        QVERIFY(img.pixelColor(18, 14) != text);
    }

    void picturesByState()
    {
        // Declared before the parent, so these lists outlive the button; the case of a list that
        // dies first comes at the end.
        TImageList rest(8, 8), hot(8, 8), off(8, 8);
        rest.Add(Square(8, Qt::gray));
        hot.Add(Square(8, Qt::blue));
        off.Add(Square(8, Qt::lightGray));
        QWidget parent;
        auto *b = new TFlatButton(&parent);
        b->SetOptions({});
        b->SetImages(&rest);
        b->SetHotImages(&hot);
        b->SetDisabledImages(&off);
        parent.show();
        // Grabbing paints the button afresh, so each call shows the picture for the current state.
        // The states below are also read after a painting.
        auto centre = [b] { return b->grab().toImage().pixelColor(12, 12); };
        QCOMPARE(centre(), QColor(Qt::gray));
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5)); // wakes it: hot
        QCOMPARE(centre(), QColor(Qt::blue));
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
        b->setEnabled(false);
        QCOMPARE(centre(), QColor(Qt::lightGray));
        QCOMPARE(b->State(), TFlatButton::bsDisabled);
        b->setEnabled(true);
        b->grab();
        QCOMPARE(b->State(), TFlatButton::bsUp);
        // A list that goes away is dropped.
        {
            TImageList gone(8, 8);
            b->SetImages(&gone);
        }
        // The list was destroyed while the button still used it. The button must have let go of
        // the pointer, and must still paint without a list for its resting state.
        QVERIFY(!b->Images());
        b->grab();
    }

    void iconOnlyHint_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("access key dropped") << "&Open" << "Open";
        QTest::newRow("doubled ampersand") << "Save && go" << "Save & go";
        // A single ampersand at the end has no letter after it to mark, so it is kept as text.
        QTest::newRow("last ampersand stays") << "Tom&" << "Tom&";
    }

    void iconOnlyHint()
    {
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        TFlatButton b;
        b.SetCaption(caption);
        // No hint has been set, so the caption, freed of its access key marks, becomes the hint.
        b.SetOptions(TFlatButton::boIconOnly);
        QCOMPARE(b.Hint(), hint);
        // A hint of its own is kept.
        TFlatButton c;
        // Set before the caption and the option, so that both have the chance to overwrite it.
        c.SetHint(QStringLiteral("own"));
        c.SetCaption(caption);
        c.SetOptions(TFlatButton::boIconOnly);
        QCOMPARE(c.Hint(), QStringLiteral("own"));
    }

    void dropDownMenuUnderTheLeftEdge()
    {
        ButtonFixture f;
        QMenu menu;
        menu.addAction(QStringLiteral("item"));
        f.button->SetDropDownMenu(&menu);
        int clicks = 0;
        f.button->OnClick = [&](TFlatButton *) { ++clicks; };
        QPoint shownAt;
        connect(&menu, &QMenu::aboutToShow, &menu, [&] {
            // aboutToShow comes before the menu is on screen, so its position is read one turn of
            // the event loop later. Closing it there lets the test go on.
            QTimer::singleShot(0, &menu, [&] {
                shownAt = menu.pos();
                menu.close();
            });
        });
        // Makes the button hot, so the press is not spent on waking it.
        Hover(f.button);
        QTest::mousePress(f.button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(f.button, Qt::LeftButton, {}, QPoint(5, 5));
        // The menu starts one pixel left of the button and right below its bottom edge: for a
        // height of 25, at (-1, 25) in the button's own coordinates.
        QCOMPARE(shownAt, f.button->mapToGlobal(QPoint(-1, f.button->height())));
        QCOMPARE(f.button->State(), TFlatButton::bsUp);
        QCOMPARE(clicks, 0); // the press opened the menu; it is not a click
    }

    void followsItsAction()
    {
        ButtonFixture f;
        QAction action(QStringLiteral("Cut"));
        action.setToolTip(QStringLiteral("Cut"));
        int triggered = 0;
        connect(&action, &QAction::triggered, [&] { ++triggered; });
        f.button->SetAction(&action);
        QCOMPARE(f.button->Hint(), QStringLiteral("Cut"));
        action.setEnabled(false);
        QVERIFY(!f.button->isEnabled());
        action.setVisible(false);
        // isHidden asks about the button's own flag, whereas isVisible, used below, also needs a
        // shown parent.
        QVERIFY(f.button->isHidden());
        action.setVisible(true);
        action.setEnabled(true);
        QVERIFY(f.button->isVisible() && f.button->isEnabled());
        Hover(f.button);
        QTest::mouseClick(f.button, Qt::LeftButton, {}, QPoint(5, 5));
        // A click must reach the action exactly once.
        QCOMPARE(triggered, 1);
    }

    void helpContextForTheHelpMode()
    {
        TFlatButton b;
        b.SetHelpContext(755);
        QCOMPARE(b.HelpContext(), 755);
        // The number can also be read by property name, by code that knows the button only as a
        // QObject.
        QCOMPARE(b.property("helpContext").toInt(), 755);
    }
};

// The test class is declared in this source file, so the moc output for it has to be included
// after this line.
TAVRION_TEST_MAIN(TestFlatButton)
#include "tst_flatbutton.moc"
