// The frameset designer as the user meets it: its window, the tool column
// and pop-up splitting and deleting frames, captions and the split buttons
// following the sizes, splitter drags shortened at the limits, and OK
// putting the frameset before the body (the old body inside NOFRAMES, in one
// undo step) or a floating frame around the selection, or refusing a frame
// without name or source.

#include "TestSupport.h"

#include "EditorSupport.h"
#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "dialogs/structure/Cadre.h"
#include "dialogs/structure/Frame.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/MulDiv.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/Bitmaps.h"
#include "scripting/events.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

using namespace frames;
using namespace platform;
using namespace testsupport;

namespace {

// A designer whose design area is Width x Height, shown.
std::unique_ptr<TFrameFrm> Designer(int Width, int Height)
{
    auto form = std::make_unique<TFrameFrm>();
    // The size of the form itself depends on the screen. Fixing the design area makes the pixel
    // positions in the tests the same everywhere.
    form->pnlFrameSet->setFixedSize(Width, Height);
    form->show();
    // Showing and laying out the form posts events. They are handled here so that the design knows
    // its size before a test splits or measures it.
    QCoreApplication::processEvents();
    return form;
}

// The mouse on a splitter: pressed at From, moved to To (in its own
// coordinates) with the left button held, released there.
void DragSplitter(TFrameSplitter *Bar, const QPoint &From, const QPoint &To)
{
    // The event is sent directly, so its effect is complete when the call returns. The global
    // position is worked out anew for each event and follows the bar if the move has shifted it.
    auto send = [Bar](QEvent::Type Type, const QPoint &At, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
        QMouseEvent e(Type, At, Bar->mapToGlobal(At), Button, Buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(Bar, &e);
    };
    send(QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton);
    // For a move Qt reports no button as the cause but the left one as held. The release is the
    // reverse: the left button is its cause and none is held any more.
    send(QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton);
}

// Makes a frame fit for OK by giving it both a name and a source: Name "a" gives the source a.htm.
void Name(TFrameFrm *F, int Node, const QString &Name)
{
    // The record is changed outside the design and takes effect only when PutFrameRecord hands it
    // back.
    TFrameProperties r = F->Design.GetFrameRecord(Node);
    r.Name = Name;
    r.Src = Name + QStringLiteral(".htm");
    F->Design.PutFrameRecord(Node, r);
}

// The status bar's caret text for where the caret of C stands, its line and
// column counted in the text.
QString CaretText(TMDIChild *C)
{
    const QString before = C->Memo1->Text().left(C->Memo1->SelStart());
    const qsizetype lineStart = before.lastIndexOf(QLatin1String("\r\n"));
    return TMainForm::FormatCaretPosition(int(before.count(QLatin1String("\r\n"))),
                                          int(before.size() - (lineStart < 0 ? 0 : lineStart + 2)));
}

} // namespace

// The tests drive the designer at two levels: its buttons, menu actions and mouse events as the
// user has them, and its Design, which holds the tree of frames, for reading results and filling
// in records.
class TestFrame : public MainWindowTest
{
    Q_OBJECT

    TMDIChild *Document(const QString &Marked)
    {
        TMDIChild *c = f->CreateDocumentWindow(QStringLiteral("NoName.html"), Unmarked(Marked));
        Place(c, Marked);
        return c;
    }

private Q_SLOTS:
    void window();
    void splitAndCaptions();
    void popupAndDelete();
    void splitButtonThreshold();
    void dragByTheMouse_data();
    void dragByTheMouse();
    void okWritesTheFrameSet_data();
    void okWritesTheFrameSet();
    void okRefusesAFrameWithoutNameOrSource();
    void okWritesAFloatingFrame();
    void propertiesCommands();
    void scriptButton();
    void eventCodesSurviveARefusedOk();
    void launcher();
    void statusBarShowsTheCaretAfterOk();
    void help();
};

void TestFrame::window()
{
    // This form is never shown. Size, position, texts and icons must therefore be right as soon as
    // it is constructed.
    TFrameFrm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Insert Frames"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The designer takes 85 % of the width and 80 % of the height of the screen area left free by
    // task bars and the like, and sits in the middle of it.
    QCOMPARE(form.size(), QSize(MulDiv(area.width(), 85, 100), MulDiv(area.height(), 80, 100)));
    QCOMPARE(form.geometry().center(), area.center());
    QCOMPARE(form.Label2->text(), LoadStr(490));
    QCOMPARE(form.btnSplitVertical->Hint(), QStringLiteral("Split Frame Vertically"));
    QCOMPARE(form.btnSplitHorizontal->Hint(), QStringLiteral("Split Frame Horizontally"));
    QCOMPARE(form.btnFrameProperties->Hint(), QStringLiteral("Frame Properties"));
    QCOMPARE(form.btnDeleteFrame->Hint(), QStringLiteral("Delete Frame"));
    QCOMPARE(form.btnFrameSetProperties->Hint(), QStringLiteral("FrameSet Properties"));
    QCOMPARE(form.btnDeleteFrameSet->Hint(), QStringLiteral("Delete FrameSet"));
    QCOMPARE(form.iltemp->Count(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY(!form.iltemp->Picture(i).isNull());
    // A separator would count as an action too, so 4 means just the four commands checked below.
    QCOMPARE(form.popFrame->actions().size(), 4);
    QCOMPARE(form.popSplitVertical->text(), QStringLiteral("Split &Vertically"));
    QCOMPARE(form.popSplitHorizontal->text(), QStringLiteral("Split &Horizontally"));
    QCOMPARE(form.popFrameDelete->text(), QStringLiteral("&Delete"));
    QCOMPARE(form.popFrameProperties->text(), QStringLiteral("P&roperties"));
    QCOMPARE(form.ScriptBtn->text(), QStringLiteral("&Script"));
    QCOMPARE(form.OkBtn->text(), QStringLiteral("OK"));
    QCOMPARE(form.CancelBtn->text(), QStringLiteral("Cancel"));
    QCOMPARE(form.HelpBtn->text(), QStringLiteral("&Help"));
    QVERIFY(!form.HelpBtn->icon().isNull());
    QVERIFY(!form.ScriptBtn->icon().isNull());
    // One leaf, current and highlighted, both split buttons on.
    QCOMPARE(form.CurrentPanel(), form.pnlFrameSet);
    QVERIFY(form.pnlFrameSet->Highlighted);
    QVERIFY(form.btnSplitVertical->isEnabled());
    QVERIFY(form.btnSplitHorizontal->isEnabled());
    QVERIFY(Help::Instance().HelpFile().endsWith(QLatin1String("help/help95.hlp")));
    // Cancel gives 2.
    form.CancelBtn->click();
    // The results are the designer's own numbers, 1 for OK and 2 for Cancel. QDialog's own reject
    // would give 0, which the tests below take to mean that the form has not been closed.
    QCOMPARE(form.result(), 2);
}

void TestFrame::splitAndCaptions()
{
    auto form = Designer(400, 300);
    QCOMPARE(form->Design.Width(TFrameDesign::RootPanel), 400);
    form->btnSplitVertical->Click();
    // A split turns the node into a parent whose First and Second are the numbers of the new
    // frames. Panel() finds the widget that belongs to a number.
    const TFrameNode &root = form->Design.Node(TFrameDesign::RootPanel);
    TFramePanel *left = form->Panel(root.First);
    TFramePanel *right = form->Panel(root.Second);
    QVERIFY(left && right);
    // The splitter takes 3 of the 400 pixels and the first frame half the rest, rounded down: (400
    // - 3) / 2 = 198. The second frame gets what remains, 400 - 201 = 199.
    QCOMPARE(left->geometry(), QRect(0, 0, 198, 300));
    QCOMPARE(form->Splitter(TFrameDesign::RootPanel)->geometry(), QRect(198, 0, 3, 300));
    QCOMPARE(right->geometry(), QRect(201, 0, 199, 300));
    // After a split the first of the two new frames is the current one, so a further split without
    // a click divides that one.
    QCOMPARE(form->CurrentPanel(), left);
    QVERIFY(left->Highlighted && !right->Highlighted && !form->pnlFrameSet->Highlighted);
    // H marks a share of the width and V, as for the rows below, a share of the height.
    QCOMPARE(form->Design.Caption(left->Node()), QStringLiteral("50% H"));
    // The root is only a frame now; leaves take the focus.
    QCOMPARE(form->pnlFrameSet->focusPolicy(), Qt::NoFocus);
    QCOMPARE(left->focusPolicy(), Qt::StrongFocus);

    // A click on the right column makes it current; its split gives rows.
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(form->CurrentPanel(), right);
    QVERIFY(right->Highlighted && !left->Highlighted);
    form->btnSplitHorizontal->Click();
    TFramePanel *top = form->Panel(form->Design.Node(right->Node()).First);
    // The new rows are children of the panel they divide, so their geometry is relative to it: top
    // starts at 0, 0 although right starts at 201. Its height is (300 - 3) / 2 = 148.
    QCOMPARE(top->parentWidget(), right);
    QCOMPARE(top->geometry(), QRect(0, 0, 199, 148));
    // The cursor follows the direction of the split: a bar between rows moves up and down, one
    // between columns left and right.
    QCOMPARE(form->Splitter(right->Node())->cursor().shape(), Qt::SplitVCursor);
    QCOMPARE(form->Splitter(TFrameDesign::RootPanel)->cursor().shape(), Qt::SplitHCursor);
    QCOMPARE(form->Design.Caption(top->Node()), QStringLiteral("50% V"));
    QCOMPARE(form->Design.RowSplits, 1);
    QCOMPARE(form->Design.ColumnSplits, 1);
}

void TestFrame::popupAndDelete()
{
    auto form = Designer(400, 300);
    form->popSplitHorizontal->trigger();
    // The first split makes the top row current, so the second split divides that row and not the
    // whole area.
    const int top = form->Design.Node(TFrameDesign::RootPanel).First;
    form->popSplitVertical->trigger();
    const int deep = form->Design.CurrentPanel;
    QCOMPARE(form->Design.Node(deep).Parent, top);
    // A QPointer turns null when its widget is destroyed, which lets the test see later that the
    // panel itself has gone and not just its node.
    QPointer<TFramePanel> deepPanel = form->Panel(deep);

    // Deleting the deep frame makes the top row a leaf again, current.
    form->popFrameDelete->trigger();
    QCOMPARE(form->Design.CurrentPanel, top);
    QVERIFY(form->Panel(top)->Highlighted);
    // Deleting one of two frames removes the pair and the bar between them. The design and the
    // lookup know this at once, while the widgets themselves go later.
    QVERIFY(!form->Splitter(top));
    // Widgets given to deleteLater() are destroyed by the event loop, which a running test does
    // not return to. Delivering those events by hand makes the checks on the widgets meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!deepPanel);
    // The three are the root, the top row and the bottom row.
    QCOMPARE(form->findChildren<TFramePanel *>().size(), 3);

    // Delete FrameSet: the root alone, its record back to the defaults.
    TFrameProperties r = form->Design.GetFrameRecord(TFrameDesign::RootPanel);
    // The border is changed first so that the return to the defaults can be seen; an untouched
    // record would equal them anyway.
    r.Border = 1;
    form->Design.PutFrameRecord(TFrameDesign::RootPanel, r);
    form->btnDeleteFrameSet->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form->Design.IsLeaf(TFrameDesign::RootPanel));
    QCOMPARE(form->CurrentPanel(), form->pnlFrameSet);
    QVERIFY(form->pnlFrameSet->Highlighted);
    QCOMPARE(form->pnlFrameSet->focusPolicy(), Qt::StrongFocus);
    QVERIFY(form->Design.GetFrameRecord(TFrameDesign::RootPanel) == DefaultFrameProperties);
    // The root panel is never deleted. It is the one left, and it is a leaf again that can take
    // the focus.
    QCOMPARE(form->findChildren<TFramePanel *>().size(), 1);
    QVERIFY(form->findChildren<TFrameSplitter *>().isEmpty());
}

void TestFrame::splitButtonThreshold()
{
    auto form = Designer(600, 400);
    form->btnSplitVertical->Click();
    const int left = form->Design.CurrentPanel;
    // The left column starts at (600 - 3) / 2 = 298 pixels. Dragging the bar 248 to the left
    // leaves 50.
    DragSplitter(form->Splitter(TFrameDesign::RootPanel), QPoint(1, 10), QPoint(1 - 248, 10));
    QCOMPARE(form->Panel(left)->width(), 50);
    // 2 x 24 + 3 > 50: the button is off, the pop-up still splits.
    QVERIFY(!form->btnSplitVertical->isEnabled());
    // The horizontal button looks at the height, which is still 400.
    QVERIFY(form->btnSplitHorizontal->isEnabled());
    QVERIFY(form->popSplitVertical->isEnabled());
    form->popSplitVertical->trigger();
    QCOMPARE(form->Design.ColumnSplits, 2);
    // The pop-up split gives (50 - 3) / 2 = 23 pixels, one less than the 24 a side that the button
    // asks for.
    QCOMPARE(form->Panel(form->Design.CurrentPanel)->width(), 23);
}

void TestFrame::dragByTheMouse_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("top");
    // The top row starts at (400 - 3) / 2 = 198, so a move of 50 gives 248.
    QTest::newRow("down") << 50 << 248;
    QTest::newRow("up") << -100 << 98;
    // A drag leaves at least 16 pixels on either side. Upwards the row stops at 16; downwards it
    // stops at 400 - 3 - 16 = 381.
    QTest::newRow("past the top, shortened") << -400 << 16;
    QTest::newRow("past the bottom, shortened") << 400 << 381;
}

void TestFrame::dragByTheMouse()
{
    QFETCH(int, move);
    QFETCH(int, top);
    auto form = Designer(300, 400);
    form->btnSplitHorizontal->Click();
    const int first = form->Design.CurrentPanel;
    // Pressing at 1 and moving to 1 + move makes the distance equal to move, wherever on the bar
    // the press was.
    DragSplitter(form->Splitter(TFrameDesign::RootPanel), QPoint(20, 1), QPoint(20, 1 + move));
    QCOMPARE(form->Panel(first)->height(), top);
    QCOMPARE(form->Splitter(TFrameDesign::RootPanel)->y(), top);
    // A move without the button held does nothing.
    QMouseEvent e(QEvent::MouseMove, QPointF(20, 30), QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form->Splitter(TFrameDesign::RootPanel), &e);
    QCOMPARE(form->Panel(first)->height(), top);
}

void TestFrame::okWritesTheFrameSet_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("expected");
    // The second column is written as a star, so it takes whatever the first leaves over.
    const QString frames = QStringLiteral("<FRAMESET COLS=\"50%,*\">\r\n"
                                          "  <FRAME NAME=\"a\" SRC=\"a.htm\">\r\n"
                                          "  <FRAME NAME=\"b\" SRC=\"b.htm\">\r\n");
    // The bar in the expected text is the caret. It ends after </FRAMESET> and the old selection
    // is gone.
    QTest::newRow("with a body")
        << "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\nText |here|\r\n</BODY>\r\n</HTML>\r\n"
        << "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n" + frames
               + "<NOFRAMES>\r\n<BODY>\r\nText here\r\n</BODY>\r\n</NOFRAMES>\r\n</FRAMESET>|\r\n</HTML>\r\n";
    // The caret stands after </HTML>, but the frameset still goes in front of that tag: the page's
    // structure decides the place and not the caret.
    QTest::newRow("without a body")
        << "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n</HTML>|"
        << "<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n" + frames + "</FRAMESET>\r\n|</HTML>";
    // With no tags to go by, the caret decides. It stands in the middle of a line, so a line break
    // is put before the frameset to start it on a line of its own.
    QTest::newRow("nothing of a page") << "ab|cd" << "ab\r\n" + frames + "</FRAMESET>\r\n|cd";
}

void TestFrame::okWritesTheFrameSet()
{
    QFETCH(QString, document);
    QFETCH(QString, expected);
    TMDIChild *c = Document(document);
    auto form = Designer(400, 300);
    form->btnSplitVertical->Click();
    const TFrameNode &root = form->Design.Node(TFrameDesign::RootPanel);
    Name(form.get(), root.First, QStringLiteral("a"));
    Name(form.get(), root.Second, QStringLiteral("b"));
    // No answer is prepared, since a complete frameset must go in without a message. The count of
    // questions asked confirms it.
    DialogScript script;
    form->OkBtn->click();
    QCOMPARE(script.asked().size(), 0);
    QCOMPARE(form->result(), 1);
    QCOMPARE(Marked(c), expected);
    QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
    QVERIFY(c->Memo1->Modified());
    // One undo step takes all of it away.
    f->AnnulerBtnClick(nullptr);
    QCOMPARE(c->Memo1->Text(), Unmarked(document));
    f->RefaireBtnClick(nullptr);
    // The redo is compared by text alone; the expected string is stripped of its caret mark for
    // that.
    QCOMPARE(c->Memo1->Text(), Unmarked(expected));
}

void TestFrame::okRefusesAFrameWithoutNameOrSource()
{
    TMDIChild *c = Document(QStringLiteral("<BODY>|x|</BODY>"));
    auto form = Designer(400, 300);
    form->btnSplitVertical->Click();
    const TFrameNode &root = form->Design.Node(TFrameDesign::RootPanel);
    Name(form.get(), root.First, QStringLiteral("a"));
    TFrameProperties r = form->Design.GetFrameRecord(root.Second);
    // The second frame gets a source but no name, while the first is complete. One frame lacking
    // one of the two is enough for a refusal.
    r.Src = QStringLiteral("b.htm");
    form->Design.PutFrameRecord(root.Second, r);
    {
        DialogScript script;
        // The answer is queued before the click because the message is shown, and waits, inside
        // it.
        script.answer(IDOK);
        form->OkBtn->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(49)});
        QCOMPARE(script.asked().at(0).caption, QStringLiteral("Tavrion"));
        QCOMPARE(script.asked().at(0).flags, unsigned(MB_OK | MB_ICONINFORMATION));
    }
    QCOMPARE(form->result(), 0);
    // A refusal keeps the designer open, with the design as it was, so that the user can fill in
    // what is missing and press OK again.
    QVERIFY(form->isVisible());
    QCOMPARE(Marked(c), QStringLiteral("<BODY>|x|</BODY>"));
    QVERIFY(!c->Memo1->Modified());
    // The refusal comes before the document is touched: no change, no modified mark and no empty
    // undo step.
    QVERIFY(!c->CanUndo());
    // Named, it goes in.
    Name(form.get(), root.Second, QStringLiteral("b"));
    form->OkBtn->click();
    QCOMPARE(form->result(), 1);
    // There is no text before <BODY> in this document, so the frameset is the very first thing in
    // it.
    QVERIFY(c->Memo1->Text().startsWith(QLatin1String("<FRAMESET")));
}

void TestFrame::okWritesAFloatingFrame()
{
    TMDIChild *c = Document(QStringLiteral("<P>|old|</P>"));
    // The design stays unsplit here, and OK on an unsplit design writes a floating frame instead
    // of a frameset.
    auto form = Designer(400, 300);
    TFrameProperties r = form->Design.GetFrameRecord(TFrameDesign::RootPanel);
    // This changes the local copy alone. The first OK still sees the untouched record of the root
    // and refuses it; the name reaches the design together with the source further down.
    r.Name = QStringLiteral("f");
    {
        DialogScript script;
        script.answer(IDOK);
        form->OkBtn->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(49)});
    }
    QCOMPARE(form->result(), 0);
    r.Src = QStringLiteral("x.htm");
    r.Width = 50;
    form->Design.PutFrameRecord(TFrameDesign::RootPanel, r);
    form->OkBtn->click();
    QCOMPARE(form->result(), 1);
    // The width of 50 is written as a percentage. The tags stand directly against the selection,
    // without line breaks, and the selected text stays selected.
    QCOMPARE(Marked(c), QStringLiteral("<P><IFRAME SRC=\"x.htm\" NAME=\"f\" WIDTH=50%>|old|</IFRAME></P>"));
    QCOMPARE(States(f, c), FreshStates(f, c->Memo1->Text()));
    f->AnnulerBtnClick(nullptr);
    QCOMPARE(c->Memo1->Text(), QStringLiteral("<P>old</P>"));
}

void TestFrame::propertiesCommands()
{
    auto form = Designer(400, 300);
    // What a command opened: the dialog's mode and the record's name it got.
    struct Opened
    {
        TCadreFrm::TMode mode = TCadreFrm::FrameSet;
        QString name;
        bool closed = false;
    };
    // Runs Command; the dialog it opens is given Name and OK, or Cancel.
    auto open = [](const std::function<void()> &Command, const QString &Name, bool Ok) {
        Opened seen;
        DialogScript script;
        // Capturing seen and Name by reference is possible because the handler runs inside
        // Command(), before this function returns.
        script.modal([&seen, &Name, Ok](QDialog *D) {
            auto *c = qobject_cast<TCadreFrm *>(D);
            // Mode and name are read first, before the branches below change fields or close the
            // dialog.
            seen.mode = c->Mode();
            seen.name = c->Frame.Name;
            if (!Ok) {
                c->Button2->click();
            } else if (seen.mode == TCadreFrm::FrameSet) {
                // A frameset has no name to enter, so Name is ignored in this mode. The 1 typed
                // here comes back as the Border of the root's record.
                c->Edit3->SetText(QStringLiteral("1"));
                c->Button1->click();
            } else {
                c->ComboBox1->setEditText(QStringLiteral("x.htm"));
                c->Edit4->setText(Name);
                c->Button1->click();
            }
            return c->result();
        });
        // The answer is prepared for all runs, though Cancel and the frameset mode enter no
        // source. Leftover answers are not checked here, so that does no harm.
        script.answer(IDYES); // the source does not exist
        Command();
        // A null pointer shows that the command has also disposed of its dialog.
        seen.closed = CadreFrm == nullptr;
        return seen;
    };
    // Unsplit, both commands edit the root as a floating frame.
    Opened o = open([&form] { form->btnFrameProperties->Click(); }, QStringLiteral("f"), true);
    QCOMPARE(o.mode, TCadreFrm::FloatingFrame);
    QVERIFY(o.closed);
    QCOMPARE(form->Design.GetFrameRecord(TFrameDesign::RootPanel).Name, QStringLiteral("f"));
    // The name g is passed but the dialog is cancelled, so the record must still say f. That the
    // dialog opened with f shows that the earlier OK was stored.
    o = open([&form] { form->btnFrameSetProperties->Click(); }, QStringLiteral("g"), false);
    QCOMPARE(o.mode, TCadreFrm::FloatingFrame);
    QCOMPARE(o.name, QStringLiteral("f"));
    QCOMPARE(form->Design.GetFrameRecord(TFrameDesign::RootPanel).Name, QStringLiteral("f"));

    // Split, the frame commands edit the current leaf, the frameset command
    // the root.
    form->btnSplitHorizontal->Click();
    const int top = form->Design.CurrentPanel;
    o = open([&form] { form->popFrameProperties->trigger(); }, QStringLiteral("top"), true);
    QCOMPARE(o.mode, TCadreFrm::FrameOfFrameSet);
    QCOMPARE(form->Design.GetFrameRecord(top).Name, QStringLiteral("top"));
    o = open([&form] { form->btnFrameProperties->Click(); }, QString(), false);
    QCOMPARE(o.name, QStringLiteral("top"));
    o = open([&form] { form->btnFrameSetProperties->Click(); }, QString(), true);
    QCOMPARE(o.mode, TCadreFrm::FrameSet);
    // The root keeps its own record through the split. Its name is still f, and editing the
    // frameset's border leaves that name alone.
    QCOMPARE(o.name, QStringLiteral("f"));
    QCOMPARE(form->Design.GetFrameRecord(TFrameDesign::RootPanel).Border, 1);
    QCOMPARE(form->Design.GetFrameRecord(TFrameDesign::RootPanel).Name, QStringLiteral("f"));
}

void TestFrame::scriptButton()
{
    // The designer brings its own event dialog and puts it in the global EventsFrm. The previous
    // pointer is kept to compare with once the inner block has destroyed the designer.
    TEventsFrm *before = EventsFrm;
    {
        auto form = Designer(400, 300);
        QVERIFY(EventsFrm && EventsFrm != before);
        QVERIFY(form->ScriptBtn->isEnabled());
        DialogScript script;
        QStringList enabled;
        QStringList explorer;
        QStringList netscape;
        // The handler collects names and the comparisons wait until it is done: QCOMPARE leaves
        // with a plain return, which a lambda that returns a result cannot have.
        script.modal([&](QDialog *D) {
            auto *e = qobject_cast<TEventsFrm *>(D);
            const QPixmap ie = LoadBitmapResource(QStringLiteral("BMP_EXPLORER"));
            const QPixmap ns = LoadBitmapResource(QStringLiteral("BMP_NETSCAPE"));
            for (int i = 0; i < EventCount; ++i) {
                const QString name = e->EventButtons[size_t(i)]->objectName();
                if (e->EventButtons[size_t(i)]->isEnabled())
                    enabled << name;
                const QPixmap mark = e->EventImages[size_t(i)]->pixmap();
                // QPixmap has no comparison of its own, so the marks are compared as images. An
                // event with no mark ends up in neither list.
                if (!mark.isNull() && mark.toImage() == ie.toImage())
                    explorer << name;
                if (!mark.isNull() && mark.toImage() == ns.toImage())
                    netscape << name;
            }
            // Clicking an event's button chooses which event the edit field belongs to, so it must
            // come before the text is set.
            e->EventButtons[size_t(evLoad)]->click();
            e->Edit1->setText(QStringLiteral("init()"));
            e->Button1->click();
            return e->result();
        });
        form->ScriptBtn->click();
        QCOMPARE(script.pending(), 0);
        QCOMPARE(enabled, (QStringList{"onBlur", "onClick", "onDblClick", "onFocus", "onHelp", "onLoad", "onMouseDown",
                                       "onMouseMove", "onMouseOut", "onMouseOver", "onMouseUp", "onMove", "onResize",
                                       "onUnload"}));
        // Of the 14 enabled events, 8 carry the first mark and 2 the second. The other 4, onBlur,
        // onFocus, onLoad and onUnload, carry neither. Disabled events would show up in these
        // lists too if they had a mark.
        QCOMPARE(explorer, (QStringList{"onClick", "onDblClick", "onHelp", "onMouseDown", "onMouseMove", "onMouseOut",
                                        "onMouseOver", "onMouseUp"}));
        QCOMPARE(netscape, (QStringList{"onMove", "onResize"}));
        // The code outlives the event dialog's closing because the form stays in memory as long as
        // the designer does.
        QCOMPARE(EventsFrm->EventCode[size_t(evLoad)], QStringLiteral("init()"));
    }
    // The designer's event dialog goes with it.
    QCOMPARE(EventsFrm, before);
}

void TestFrame::eventCodesSurviveARefusedOk()
{
    TMDIChild *c = Document(QStringLiteral("<HEAD></HEAD>\r\n|"));
    auto form = Designer(400, 300);
    // The codes are written straight into the array, as the event dialog would leave them. This
    // has to follow Designer(), which creates the EventsFrm in use.
    EventsFrm->EventCode[size_t(evLoad)] = QStringLiteral("init()");
    EventsFrm->EventCode[size_t(evMouseOut)] = QStringLiteral("out()");
    form->btnSplitVertical->Click();
    const int right = form->Design.Node(TFrameDesign::RootPanel).Second;
    Name(form.get(), form->Design.Node(TFrameDesign::RootPanel).First, QStringLiteral("a"));
    QTest::mouseClick(form->Panel(right), Qt::LeftButton);
    form->btnSplitHorizontal->Click();
    // The second row is left without name and source on purpose, so the first OK is refused from
    // deep inside the tree.
    Name(form.get(), form->Design.Node(right).First, QStringLiteral("b"));
    {
        DialogScript script;
        script.answer(IDOK);
        form->OkBtn->click();
        QCOMPARE(script.messages(), QStringList{LoadStr(49)});
    }
    QCOMPARE(c->Memo1->Text(), QStringLiteral("<HEAD></HEAD>\r\n"));
    // A refused OK must not use up the event codes, or the second attempt would write a frameset
    // without them.
    QCOMPARE(EventsFrm->EventCode[size_t(evLoad)], QStringLiteral("init()"));
    Name(form.get(), form->Design.Node(right).Second, QStringLiteral("c"));
    form->OkBtn->click();
    QCOMPARE(form->result(), 1);
    // The events go on the outermost FRAMESET alone; the inner one, which divides the right column
    // into rows, has none. Each level is indented by two more spaces.
    QCOMPARE(c->Memo1->Text(), QStringLiteral("<HEAD></HEAD>\r\n"
                                              "<FRAMESET COLS=\"50%,*\" onLoad=\"init()\" onMouseOut=\"out()\">\r\n"
                                              "  <FRAME NAME=\"a\" SRC=\"a.htm\">\r\n"
                                              "  <FRAMESET ROWS=\"50%,*\">\r\n"
                                              "    <FRAME NAME=\"b\" SRC=\"b.htm\">\r\n"
                                              "    <FRAME NAME=\"c\" SRC=\"c.htm\">\r\n"
                                              "  </FRAMESET>\r\n"
                                              "</FRAMESET>\r\n"));
    // The codes stay for a further OK.
    QCOMPARE(EventsFrm->EventCode[size_t(evMouseOut)], QStringLiteral("out()"));
}

void TestFrame::launcher()
{
    // Without a document there is nothing to open it on.
    {
        DialogScript script;
        // The handler is called directly here, with no document open. It must return without
        // opening a dialog or asking anything.
        f->FrameClick(nullptr);
        QCOMPARE(script.asked().size(), 0);
    }
    Document(QStringLiteral("<BODY>|</BODY>"));
    QVERIFY(f->Item(QStringLiteral("Cadres1"))->isEnabled());
    DialogScript script;
    bool seen = false;
    script.modal([&seen](QDialog *D) {
        auto *form = qobject_cast<TFrameFrm *>(D);
        // While the designer is open the global FrameFrm points to it. The result is kept in a
        // flag and checked after the command, outside the lambda.
        seen = form && FrameFrm == form;
        form->CancelBtn->click();
        return form->result();
    });
    f->Item(QStringLiteral("Cadres1"))->trigger();
    QVERIFY(seen);
    QCOMPARE(FrameFrm, nullptr);
    // The designer has taken its event dialog with it, so both globals are null again after the
    // command.
    QCOMPARE(EventsFrm, nullptr);
    QCOMPARE(script.pending(), 0);
}

void TestFrame::statusBarShowsTheCaretAfterOk()
{
    // OK puts the caret after the frameset, lines below where it was: the
    // status bar shows it there at once, not at the next key.
    TMDIChild *c = Document(QStringLiteral("<HTML>\r\n<HEAD>\r\n<TITLE>t</TITLE>\r\n</HEAD>\r\n<BODY>\r\nText |here|\r\n"
                                           "</BODY>\r\n</HTML>\r\n"));
    // The status bar is brought up to date first, so the text compared later is known to belong to
    // the old caret.
    f->ShowCaretPosition();
    const QString before = f->StatusBar1->PanelText(0);
    QCOMPARE(before, CaretText(c));
    DialogScript script;
    script.modal([](QDialog *D) {
        auto *form = static_cast<TFrameFrm *>(D);
        form->btnSplitHorizontal->Click();
        const TFrameNode &root = form->Design.Node(TFrameDesign::RootPanel);
        Name(form, root.First, QStringLiteral("top"));
        Name(form, root.Second, QStringLiteral("main"));
        form->OkBtn->click();
        return form->result();
    });
    // The designer is opened through the menu command and not built by Designer(), so that what
    // the main window does after the dialog closes is part of the test.
    f->Item(QStringLiteral("Cadres1"))->trigger();
    QCOMPARE(script.unexpected(), 0);
    QVERIFY(c->Memo1->Text().contains(QLatin1String("</FRAMESET>")));
    // This guards the check that follows: if the caret text had not changed, a status bar that was
    // never updated would pass.
    QVERIFY(CaretText(c) != before);
    // The comparison is repeated while events are handled, until it holds or time runs out, so an
    // update that comes through the event loop is accepted.
    QTRY_COMPARE(f->StatusBar1->PanelText(0), CaretText(c));
}

void TestFrame::help()
{
    TFrameFrm form;
    form.HelpBtn->click();
    QVERIFY(Help::Instance().LastShown().endsWith(QLatin1String("/moravel/21.html")));
    // After the topic has been shown, the current help file is the main one again, as it was when
    // the designer opened.
    QVERIFY(Help::Instance().HelpFile().endsWith(QLatin1String("help/help95.hlp")));
    Help::Instance().Quit();
}

TAVRION_TEST_MAIN(TestFrame)
#include "tst_frame.moc"
