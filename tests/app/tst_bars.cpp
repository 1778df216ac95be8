// The margin ruler with its markers, the margin and character-bar
// commands, and the special-character bar's insertions.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/CharacterBar.h"
#include "app/Childwin.h"
#include "app/RulerMarkers.h"
#include "app/main.h"

#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

using namespace platform;
using namespace testsupport;

// The tests share the main window f that MainWindowTest provides. A margin lies 3 pixels right of
// its marker's left edge, and the furthest marker position is the client width less the marker's 7
// pixels and 20 more; most of the ruler figures below follow from these two rules.
class TestBars : public MainWindowTest
{
    Q_OBJECT

    int Client() const { return f->centralWidget()->width(); }

    TMDIChild *Document(const QString &Text = QString())
    {
        return f->CreateDocumentWindow(QStringLiteral("NoName.html"), Text);
    }

    void ShowCharacterBar() { SetCharacterBar(true); }

    // Puts the character bar in the state On through its own command, so
    // that the bar, its tick and the setting agree (the window's first
    // showing sets them from the settings).
    void SetCharacterBar(bool On)
    {
        // The command toggles, so it is called only when the bar's state differs from the one
        // wanted: hidden while On is true, or shown while On is false.
        if (f->ScrollingWindow2->isHidden() == On)
            f->mnuCarSpeciauxClick(f->Item(QStringLiteral("mnuCarSpeciaux")));
        QApplication::processEvents();
        QCOMPARE(f->SpecialCharBar, On);
    }

    // The editor's text area, as its left and right edges.
    static QPair<int, int> TextArea(TMDIChild *C)
    {
        // QRect::right() is one less than left plus width, so the right edge is worked out from
        // the width to be comparable with a margin.
        const QRect r = C->Memo1->FormatRect();
        return {r.left(), r.left() + r.width()};
    }

private slots:
    void init()
    {
        // This slot hides the one of the base class, which has to be called by name to create the
        // window. The wait matters because visibility and positions are checked on the real
        // window.
        MainWindowTest::init();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

    // ----- Ruler and margins ----------------------------------------------

    void markerForMargin_data()
    {
        QTest::addColumn<int>("margin");
        // The marker stands 3 pixels left of its margin, so a margin of 22 gives 19.
        QTest::addColumn<int>("left");
        // A client 200 pixels wide and markers 7 wide: the furthest a marker
        // may stand is 173.
        QTest::newRow("inside") << 22 << 19;
        // -5 less 3 would be -8; the marker is held at the left edge instead.
        QTest::newRow("negative") << -5 << 0;
        QTest::newRow("at the limit") << 173 << 170;
        // The limit is compared with the margin and not with the marker's position: 173 still
        // gives 173 - 3 = 170, while 174 goes straight to the limit of 173.
        QTest::newRow("past the limit") << 174 << 173;
        QTest::newRow("far right") << 2000 << 173;
    }

    void markerForMargin()
    {
        QFETCH(int, margin);
        QTEST(app::MarkerForMargin(margin, 200, 7), "left");
    }

    void rulerPlacesTheMarkersAndKeepsTheMarginsInside()
    {
        TMDIChild *c = Document(QStringLiteral("<p>text</p>"));
        f->LeftMargin = -5;
        f->RightMargin = 5000;
        f->UpdateRuler();
        QCOMPARE(f->FirstInd->x(), 0);
        // The left margin is rewritten from the marker as it was placed: 0 + 3 = 3. The right
        // margin is treated differently, as the checks below show.
        QCOMPARE(f->LeftMargin, 3);
        // The width less the marker's 7 and the 20 kept free; 3 more gives the margin in force,
        // which is the width less 24.
        QCOMPARE(f->RightInd->x(), Client() - 7 - 20);
        // The window holds the right margin back without changing the one
        // set, which comes back in a window wide enough for it.
        QCOMPARE(f->ShownRightMargin, Client() - 24);
        QCOMPARE(f->RightMargin, 5000);
        f->LeftMargin = 40;
        f->UpdateRuler();
        QCOMPARE(f->FirstInd->x(), 37);
        QCOMPARE(f->LeftMargin, 40);
        f->ApplyMargins();
        // The editor takes the right margin held back by the window, not the 5000 that was set.
        QCOMPARE(TextArea(c), qMakePair(40, Client() - 24));
        QVERIFY(c->Memo1->WordWrap());
        // The markers hang from the lower edge of the ruler.
        QCOMPARE(f->FirstInd->geometry().bottom(), f->Ruler->height() - 1);

        // A client too narrow for the markers leaves the margins alone
        // rather than pushing them below zero.
        const int right = f->RightMargin;
        // With a width of 20 the furthest marker position would be 20 - 7 - 20 = -7, so there is
        // no valid place to derive a margin from.
        f->centralWidget()->resize(20, f->centralWidget()->height());
        f->UpdateRuler();
        QCOMPARE(f->LeftMargin, 40);
        QCOMPARE(f->RightMargin, right);
    }

    // Two values are at work: RightMargin is what the user chose, ShownRightMargin is what the
    // present window has room for. Resizing may change the second but must leave the first alone.
    void aMarginHeldBackByTheWindowComesBack()
    {
        TMDIChild *c = Document(QStringLiteral("<p>text</p>"));
        const int wide = Client();
        const int height = f->centralWidget()->height();
        f->RightMargin = wide - 100;
        f->UpdateRuler();
        f->ApplyMargins();
        QCOMPARE(f->ShownRightMargin, wide - 100);
        // A narrower window holds it at the ruler's end.
        f->centralWidget()->resize(300, height);
        f->UpdateRuler();
        f->ApplyMargins();
        // The marker stops at 300 - 7 - 20 = 273, and the margin lies 3 pixels further.
        QCOMPARE(f->ShownRightMargin, 276);
        QCOMPARE(TextArea(c).second, 276);
        QCOMPARE(f->RightMargin, wide - 100);
        // The marker let go there again leaves the margin set as it was.
        f->RulerItemMouseDown(f->RightInd, Qt::LeftButton, 3, 4);
        // Pressed at 3 and moved to 53, the marker goes 50 pixels beyond its limit. Letting go
        // brings it back to 273, the place it had, so this does not count as a new choice of
        // margin.
        f->RulerItemMouseMove(f->RightInd, 53, 4);
        f->RightIndMouseUp(f->RightInd, Qt::LeftButton, 53, 4);
        QCOMPARE(f->ShownRightMargin, 276);
        QCOMPARE(f->RightMargin, wide - 100);
        // Wide again: the margin set is back.
        f->centralWidget()->resize(wide, height);
        f->UpdateRuler();
        f->ApplyMargins();
        QCOMPARE(f->ShownRightMargin, wide - 100);
        QCOMPARE(TextArea(c).second, wide - 100);
        // A marker let go inside the ruler sets the margin there.
        f->centralWidget()->resize(300, height);
        f->UpdateRuler();
        f->RulerItemMouseDown(f->RightInd, Qt::LeftButton, 3, 4);
        // The marker goes from 273 to 223, which is inside the ruler, so 223 + 3 = 226 replaces
        // the margin set before.
        f->RulerItemMouseMove(f->RightInd, 3 - 50, 4);
        f->RightIndMouseUp(f->RightInd, Qt::LeftButton, 3 - 50, 4);
        QCOMPARE(f->RightMargin, 226);
        f->centralWidget()->resize(wide, height);
        f->UpdateRuler();
        // The margin chosen in the narrow window stays at 226 in the wide one; the older, larger
        // value is gone for good.
        QCOMPARE(f->ShownRightMargin, 226);
    }

    void draggingAMarker_data()
    {
        QTest::addColumn<bool>("leftMarker");
        QTest::addColumn<int>("delta");
        // While the button is held a marker may leave the window, but it may not come nearer than
        // 38 pixels to the other one; the window's edges count only when it is let go.
        QTest::addColumn<int>("during");
        QTest::addColumn<int>("after"); // -2: as far right as the window allows
        // The left marker starts at 97, the right one at 397.
        QTest::newRow("left, a little") << true << 30 << 127 << 127;
        // The right marker stands at 397, and 397 - 38 = 359.
        QTest::newRow("left onto the right marker") << true << 5000 << 359 << 359;
        // 97 - 500 = -403 during the drag; letting go brings the marker to 0, and the left margin
        // becomes 3.
        QTest::newRow("left out of the window") << true << -500 << -403 << 0;
        QTest::newRow("right, a little") << false << -30 << 367 << 367;
        // The left marker stands at 97, and 97 + 38 = 135.
        QTest::newRow("right onto the left marker") << false << -5000 << 135 << 135;
        QTest::newRow("right out of the window") << false << 5000 << 5397 << -2;
    }

    void draggingAMarker()
    {
        QFETCH(bool, leftMarker);
        QFETCH(int, delta);
        QFETCH(int, during);
        QFETCH(int, after);
        // The width of the client is known only once the window is up, so the table holds a mark
        // that is replaced here. 27 is the marker's width and the 20 pixels kept free.
        if (after == -2)
            after = Client() - 27;
        TMDIChild *c = Document(QStringLiteral("<p>text</p>"));
        // Margins of 100 and 400 put the markers at 97 and 397, the positions the table's figures
        // start from.
        f->LeftMargin = 100;
        f->RightMargin = 400;
        f->UpdateRuler();
        QWidget *marker = leftMarker ? f->FirstInd : f->RightInd;
        f->RulerItemMouseDown(marker, Qt::LeftButton, 3, 4);
        QVERIFY(f->RulerDragging);
        // The handlers take positions relative to the marker itself. It was caught at 3, so a
        // position of 3 + delta moves it by delta.
        f->RulerItemMouseMove(marker, 3 + delta, 4);
        QCOMPARE(marker->x(), during);
        // The margins change only when the marker is let go, kept in the
        // window.
        QCOMPARE(f->LeftMargin, 100);
        QCOMPARE(f->RightMargin, 400);
        f->RightIndMouseUp(marker, Qt::LeftButton, 3 + delta, 4);
        QVERIFY(!f->RulerDragging);
        QCOMPARE(marker->x(), after);
        QCOMPARE(leftMarker ? f->LeftMargin : f->RightMargin, after + 3);
        QCOMPARE(leftMarker ? TextArea(c).first : TextArea(c).second, after + 3);
        // A move without a press drags nothing.
        f->RulerItemMouseMove(marker, 50, 4);
        // Letting go ended the drag, so a later move over the marker must leave it where it is.
        QCOMPARE(marker->x(), after);
    }

    void draggingWithTheMouse()
    {
        TMDIChild *c = Document();
        f->LeftMargin = 100;
        f->UpdateRuler();
        QTest::mousePress(f->FirstInd, Qt::LeftButton, {}, QPoint(3, 4));
        QTest::mouseMove(f->FirstInd, QPoint(23, 4));
        QCOMPARE(f->FirstInd->x(), 97 + 20);
        // The marker has moved 20 pixels along with the pointer, so the pointer is again at 3
        // within it. Releasing at 23 would move it a second time.
        QTest::mouseRelease(f->FirstInd, Qt::LeftButton, {}, QPoint(3, 4));
        QCOMPARE(f->LeftMargin, 120);
        QCOMPARE(TextArea(c).first, 120);
    }

    void marginCommand()
    {
        QAction *tick = f->Item(QStringLiteral("Barredesmarges1"));
        QVERIFY(tick->isEnabled());
        // The character bar keeps the ruler visible for itself, so it has to be off before the
        // margin command alone can decide whether the ruler shows.
        SetCharacterBar(false);
        // Without documents only the tick and the setting change.
        f->Barredesmarges1Click(tick);
        QVERIFY(!f->MarginOn);
        QVERIFY(!tick->isChecked());
        QVERIFY(f->Ruler->isHidden());
        // The command is called here with the popup entry as its sender, and the tick of the main
        // menu entry must follow all the same.
        f->Barredesmarges1Click(f->Item(QStringLiteral("PopMarge")));
        QVERIFY(f->MarginOn && tick->isChecked());

        TMDIChild *c = Document(QStringLiteral("<p>a long line of text</p>"));
        QVERIFY(f->Ruler->isVisible());
        const int tabs = f->TabSet2->height();
        // The panel holds the tabs, one pixel, and the ruler when it shows; its height has to
        // change together with the ruler's visibility.
        QCOMPARE(f->Panel3->height(), tabs + 1 + f->Ruler->height());
        f->Barredesmarges1Click(tick);
        QVERIFY(!f->MarginOn && !tick->isChecked());
        QVERIFY(f->Ruler->isHidden());
        QCOMPARE(f->Panel3->height(), tabs + 1);
        QVERIFY(!c->Memo1->WordWrap());
        // An invalid rectangle means that no text area is set: without margins the editor neither
        // wraps its lines nor confines them.
        QVERIFY(!c->Memo1->FormatRect().isValid());

        f->Barredesmarges1Click(tick);
        QVERIFY(f->MarginOn && tick->isChecked());
        QVERIFY(f->Ruler->isVisible());
        QVERIFY(f->FirstInd->isVisible() && f->RightInd->isVisible());
        QCOMPARE(f->Panel3->height(), tabs + 1 + f->Ruler->height());
        QVERIFY(c->Memo1->WordWrap());
        // Switching the margins on again gives the editor the margins as shown, without a separate
        // call of ApplyMargins.
        QCOMPARE(TextArea(c), qMakePair(f->ShownLeftMargin, f->ShownRightMargin));

        // With the character bar on, the ruler stays for it, without markers.
        ShowCharacterBar();
        f->Barredesmarges1Click(tick);
        QVERIFY(f->Ruler->isVisible());
        QVERIFY(f->FirstInd->isHidden() && f->RightInd->isHidden());
        QCOMPARE(f->Panel3->height(), tabs + 1 + f->Ruler->height());
    }

    void characterBarCommand()
    {
        QAction *tick = f->Item(QStringLiteral("mnuCarSpeciaux"));
        QVERIFY(tick->isEnabled());
        SetCharacterBar(false); // as the settings leave a hidden bar
        Document();
        // The margins start switched on and would keep the ruler visible; with them off, the ruler
        // depends on the character bar alone.
        f->Barredesmarges1Click(nullptr); // margins off
        QVERIFY(f->Ruler->isHidden());
        f->mnuCarSpeciauxClick(tick);
        QVERIFY(f->SpecialCharBar && tick->isChecked());
        QVERIFY(f->ScrollingWindow2->isVisible());
        QVERIFY(f->Ruler->isVisible());
        QCOMPARE(f->Panel3->height(), f->TabSet2->height() + 1 + f->Ruler->height());
        f->mnuCarSpeciauxClick(tick);
        QVERIFY(!f->SpecialCharBar && !tick->isChecked());
        QVERIFY(f->ScrollingWindow2->isHidden());
        QVERIFY(f->Ruler->isHidden());
        QCOMPARE(f->Panel3->height(), f->TabSet2->height() + 1);
    }

    void firstDocumentShowsTheRulerForTheCharacterBar()
    {
        // Both settings are written directly, without their commands, so the layout checked below
        // has to come from the opening of the first document.
        f->MarginOn = false;
        f->SpecialCharBar = true;
        Document();
        QVERIFY(f->Ruler->isVisible());
        QCOMPARE(f->Panel3->height(), f->TabSet2->height() + 1 + f->Ruler->height());
        CloseDocuments(f);
        // The window has to be without documents and tabs again, or the next one would not count
        // as the first and the changed setting would not be applied.
        f->RemoveDocumentTab(0);
        f->SpecialCharBar = false;
        Document();
        QVERIFY(f->Ruler->isHidden());
        QCOMPARE(f->Panel3->height(), f->TabSet2->height() + 1);
    }

    // ----- Character bar ----------------------------------------------------

    void everyCellInsertsSomething()
    {
        // Each cell is followed along the whole path from its text to a character code and from
        // there to an entity. A cell without an entity would insert nothing on a double click.
        for (int k = 0; k < app::CharacterBarCells; ++k) {
            const QString text = app::CharacterBarText(k);
            QCOMPARE(f->StringGrid1->item(0, k)->text(), text);
            const QString entity = app::CharacterEntity(app::CharacterBarCode(text));
            QVERIFY2(entity.startsWith(u'&') && entity.endsWith(u';'), qPrintable(text));
        }
    }

    void entities_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("entity");
        // The blank cell stands for the non-breaking space, so code 32 gives the reference for
        // 160.
        QTest::newRow("blank") << 32 << "&#160;";
        QTest::newRow("lt") << 60 << "&lt;";
        // The code is the character's number in Windows-1252, where the trade mark sign is 153; in
        // Unicode that sign has another number.
        QTest::newRow("trade mark") << 153 << "&#153;";
        QTest::newRow("inverted !") << 161 << "&#161;";
        QTest::newRow("feminine ordinal") << 170 << "&#170;";
        QTest::newRow("not sign") << 172 << "";
        QTest::newRow("macron") << 175 << "";
        QTest::newRow("inverted ?") << 191 << "&#191;";
        QTest::newRow("A grave") << 192 << "&Agrave;";
        QTest::newRow("ETH") << 208 << "&ETH;";
        // 215 and 247 lie among the accented letters from 192 to 255 but are not letters, so a
        // plain range check would wrongly give them an entity.
        QTest::newRow("times") << 215 << "";
        QTest::newRow("O slash") << 216 << "&Oslash;";
        QTest::newRow("sharp s") << 223 << "&szlig;";
        QTest::newRow("divide") << 247 << "";
        QTest::newRow("y umlaut") << 255 << "&yuml;";
        QTest::newRow("a letter") << 65 << "";
        // -1 stands for no character and has to give an empty text rather than an index out of
        // range.
        QTest::newRow("none") << -1 << "";
    }

    void entities()
    {
        QFETCH(int, code);
        QTEST(app::CharacterEntity(code), "entity");
    }

    void doubleClickInsertsTheEntity_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("after");
        // The caret ends up behind the inserted entity: start 1 plus the 4 characters of "&lt;" is
        // 5.
        QTest::addColumn<int>("newStart");
        QTest::newRow("lt at the caret") << 1 << "ab" << 1 << 0 << "a&lt;b" << 5;
        QTest::newRow("blank at the end") << 0 << "ab" << 2 << 0 << "ab&#160;" << 8;
        QTest::newRow("gt") << 2 << "" << 0 << 0 << "&gt;" << 4;
        QTest::newRow("amp") << 3 << "x" << 0 << 0 << "&amp;x" << 5;
        QTest::newRow("quote") << 4 << "x" << 1 << 0 << "x&quot;" << 7;
        // The selection is not replaced. The 8 characters of the entity go in front of it, so it
        // starts at 1 + 8 = 9 and still covers "yz".
        QTest::newRow("before the selection") << 5 << "xyz" << 1 << 2 << "x&Aacute;yz" << 9;
        QTest::newRow("ETH") << 12 << "" << 0 << 0 << "&ETH;" << 5;
        QTest::newRow("sharp s") << 58 << "" << 0 << 0 << "&szlig;" << 7;
        QTest::newRow("y umlaut") << 65 << "" << 0 << 0 << "&yuml;" << 6;
        QTest::newRow("registered") << 67 << "" << 0 << 0 << "&reg;" << 5;
        QTest::newRow("copyright") << 68 << "" << 0 << 0 << "&copy;" << 6;
        QTest::newRow("trade mark") << 69 << "" << 0 << 0 << "&#153;" << 6;
        QTest::newRow("one half") << 85 << "" << 0 << 0 << "&#189;" << 6;
        // The line end counts as two positions, so "b" is at 3, and 3 + 4 = 7.
        QTest::newRow("second line") << 1 << "a\r\nb" << 3 << 1 << "a\r\n&lt;b" << 7;
    }

    void doubleClickInsertsTheEntity()
    {
        QFETCH(int, cell);
        QFETCH(QString, before);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, after);
        QFETCH(int, newStart);
        TMDIChild *c = Document(before);
        c->Memo1->SetSel(selStart, selLength);
        // The double-click handler gets no position. It works from the grid's current cell, which
        // therefore has to be set first.
        f->StringGrid1->setCurrentCell(0, cell);
        f->StringGrid1DblClick(f->StringGrid1);
        QCOMPARE(c->Memo1->Text(), after);
        QCOMPARE(c->Memo1->SelStart(), newStart);
        QCOMPARE(c->Memo1->SelLength(), selLength);
        QVERIFY(c->Memo1->Modified());
        // Remembered for the repeat command, undone in one step.
        QCOMPARE(f->LastBeginTags, QStringList{after.mid(selStart, newStart - selStart)});
        QVERIFY(f->CanUndo());
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), before);
        // One undo must use up the whole history: the insertion is a single step, and the text the
        // document was opened with is not a step at all.
        QVERIFY(!f->CanUndo());
    }

    void doubleClickWithTheMouse()
    {
        TMDIChild *c = Document(QStringLiteral("ab"));
        c->Memo1->SetSelStart(1);
        ShowCharacterBar();
        QWidget *cells = f->StringGrid1->viewport();
        const QPoint lt(f->StringGrid1->columnViewportPosition(1) + 9, 8);
        QTest::mouseDClick(cells, Qt::LeftButton, {}, lt);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("a&lt;b"));
        // A double click starts with an ordinary press, which would show the enlarged character,
        // so the panels must be gone again afterwards.
        QVERIFY(f->PnlChar1->isHidden() && f->PnlChar2->isHidden());
        QVERIFY(c->Memo1->hasFocus());
        f->AnnulerBtnClick(nullptr);
        QCOMPARE(c->Memo1->Text(), QStringLiteral("ab"));
    }

    void enlargedCharacterWhileTheButtonIsHeld()
    {
        Document();
        ShowCharacterBar();
        const int x = f->StringGrid1->columnViewportPosition(3) + 9;
        f->StringGrid1MouseDown(f->StringGrid1, Qt::LeftButton, x, 8);
        QVERIFY(f->PnlChar1->isVisible() && f->PnlChar2->isVisible());
        QCOMPARE(f->PnlChar1->text(), QStringLiteral("&"));
        // The tag is 1 while the button is held and 0 once it is released; the moves below show or
        // hide the panels according to it.
        QCOMPARE(f->PnlChar1->property("Tag").toInt(), 1);
        // Over the ruler, centred on the cell, the shadow 2 pixels off.
        QWidget *client = f->PnlChar1->parentWidget();
        // The panels and the grid have different parents, so the cell's corner is mapped to the
        // panels' parent before positions are compared.
        const QPoint cell = f->StringGrid1->viewport()->mapTo(client, QPoint(f->StringGrid1->columnViewportPosition(3), 0));
        QCOMPARE(f->PnlChar1->pos(), QPoint(cell.x() - 6, f->Panel3->mapTo(client, QPoint(0, 0)).y() + f->Ruler->y() - 6));
        QCOMPARE(f->PnlChar2->pos(), f->PnlChar1->pos() + QPoint(2, 2));
        // It follows the mouse, and goes when the mouse leaves the bar.
        f->StringGrid1MouseMove(f->StringGrid1, f->StringGrid1->columnViewportPosition(1) + 9, 8);
        QCOMPARE(f->PnlChar1->text(), QStringLiteral("<"));
        // A height of 40 lies below the bar. The panels hide, but the button still counts as held,
        // so moving back shows them again without a new press.
        f->StringGrid1MouseMove(f->StringGrid1, x, 40);
        QVERIFY(f->PnlChar1->isHidden());
        f->StringGrid1MouseMove(f->StringGrid1, x, 8);
        QVERIFY(f->PnlChar1->isVisible());
        f->StringGrid1MouseUp(f->StringGrid1, Qt::LeftButton, x, 8);
        QVERIFY(f->PnlChar1->isHidden() && f->PnlChar2->isHidden());
        QCOMPARE(f->PnlChar1->property("Tag").toInt(), 0);
        // Without the button held nothing shows.
        f->StringGrid1MouseMove(f->StringGrid1, x, 8);
        QVERIFY(f->PnlChar1->isHidden());

        // The press that comes with a double click shows nothing; the next
        // one does again.
        f->StringGrid1DblClick(f->StringGrid1);
        f->StringGrid1MouseDown(f->StringGrid1, Qt::LeftButton, x, 8);
        QVERIFY(f->PnlChar1->isHidden());
        // This release uses up the suppression left by the double click, so the next press shows
        // the panels as usual.
        f->StringGrid1MouseUp(f->StringGrid1, Qt::LeftButton, x, 8);
        f->StringGrid1MouseDown(f->StringGrid1, Qt::LeftButton, x, 8);
        QVERIFY(f->PnlChar1->isVisible());
        f->StringGrid1MouseUp(f->StringGrid1, Qt::LeftButton, x, 8);
    }

    void scrollingTheBar()
    {
        Document();
        ShowCharacterBar();
        QTableWidget *grid = f->StringGrid1;
        auto *left = f->ScrollingWindow2->findChild<QToolButton *>(QStringLiteral("ScrollLeft2"));
        auto *right = f->ScrollingWindow2->findChild<QToolButton *>(QStringLiteral("ScrollRight2"));
        QVERIFY(left && right);
        QCOMPARE(grid->columnAt(0), 0);
        QVERIFY(left->isHidden() && right->isVisible());
        // The handler reports through this flag whether the scroll may take place. Direction 2 is
        // refused at the first column; direction 3 moves one column to the right.
        bool allow = true;
        f->ScrollingWindow2Scrolling(f->ScrollingWindow2, allow, 2);
        QVERIFY(!allow);
        QCOMPARE(grid->columnAt(0), 0);

        // One column at a time, until the last one shows whole.
        right->click();
        QCOMPARE(grid->columnAt(0), 1);
        QVERIFY(left->isVisible());
        int steps = 1;
        // The loop ends when the handler refuses a step. The cap of 200 keeps it from running
        // forever if that never happens, and the check behind the loop then fails.
        for (allow = true; allow && steps < 200; ++steps) {
            const int first = grid->columnAt(0);
            f->ScrollingWindow2Scrolling(f->ScrollingWindow2, allow, 3);
            // The last step may only bring the last column in whole: the
            // grid ends flush with its last column.
            const int last = app::CharacterBarCells - 1;
            const bool lastWhole = grid->columnViewportPosition(last) + grid->columnWidth(last) <= grid->viewport()->width();
            if (allow && !lastWhole)
                QCOMPARE(grid->columnAt(0), first + 1);
        }
        QVERIFY(!allow);
        const int last = app::CharacterBarCells - 1;
        QVERIFY(grid->columnViewportPosition(last) + grid->columnWidth(last) <= grid->viewport()->width());
        // The loop went through the handler and not through the button, so the arrows are brought
        // up to date before they are checked.
        f->ShowCharacterArrows();
        QVERIFY(right->isHidden());
        const int first = grid->columnAt(0);
        left->click();
        // A step to the left from the end moves one column and brings the right arrow back, since
        // there is again something to scroll to.
        QCOMPARE(grid->columnAt(0), first - 1);
        QVERIFY(right->isVisible());
    }
};

TAVRION_TEST_MAIN(TestBars)
#include "tst_bars.moc"
