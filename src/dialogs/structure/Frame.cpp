/*
 * Lets the user divide a page into frames on a design area and writes the result into the active
 * document as a FRAMESET, or as a floating frame when the root was never split. Design is the
 * model and holds the tree, the records and the current panel; the panel widgets only mirror it. A
 * change to the tree therefore goes to Design first, then SyncPanels brings the widgets into line,
 * RefreshDesigner repaints them, and the highlight and focus move to the current panel. Tool
 * buttons and pop-up items share the same handlers. The document is touched only by OkBtnClick.
 */
#include "dialogs/structure/Frame.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "controls/ImageList.h"
#include "dialogs/structure/Cadre.h"
#include "dialogs/structure/FrameWriter.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/MulDiv.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "scripting/events.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

using namespace frames;
using platform::LoadStr;
using platform::MakeButton;
using platform::MakeControl;

TFrameFrm *FrameFrm = nullptr;

namespace {

// The tool column's buttons: name, picture, hint.
struct FrameTool
{
    // Becomes the button's object name.
    const char *name;
    // The base name of two pictures: this one, and the same with "_Disabled" added.
    const char *bitmap;
    // A string table number, loaded in FormCreate.
    int hint;
};

// The position in this table is also the image index and the place in the button arrays of the
// constructor and of FormCreate. Reordering one without the others would give a button another's
// picture or hint.
constexpr FrameTool FrameTools[] = {
    {"btnSplitVertical", "splitv", 929},       {"btnSplitHorizontal", "splith", 930},
    {"btnFrameProperties", "proprietes", 932}, {"btnDeleteFrame", "efface", 931},
    {"btnFrameSetProperties", "proprietes", 934}, {"btnDeleteFrameSet", "effacertout", 933},
};

void FrameHelpFile(const char *Name)
{
    platform::Help::Instance().SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/") + QLatin1String(Name));
}

} // namespace

TFrameFrm::TFrameFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("FrameFrm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Label2 = MakeControl<QLabel>(this, "Label2");
    Label2->setWordWrap(true);

    // The tool column.
    pnlLeft = MakeControl<QFrame>(this, "pnlLeft");
    // The layout belongs to pnlLeft, so the buttons added below are placed and moved with that
    // column.
    auto *tools = new QVBoxLayout(pnlLeft);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(2);
    iltemp = new TImageList(21, 21, this);
    iltemp->setObjectName(QStringLiteral("iltemp"));
    // No member holds this list. FormCreate reaches it again through DisabledImages() of the first
    // button, and the dialog owns it.
    auto *disabled = new TImageList(21, 21, this);
    // Addresses of the members, so the loop can create each button and store it in one go.
    TFlatButton **places[] = {&btnSplitVertical, &btnSplitHorizontal, &btnFrameProperties,
                             &btnDeleteFrame, &btnFrameSetProperties, &btnDeleteFrameSet};
    for (int i = 0; i < 6; ++i) {
        auto *b = MakeControl<TFlatButton>(pnlLeft, FrameTools[i].name);
        b->setFixedSize(30, 30);
        b->SetOptions(TFlatButton::boShowBevel | TFlatButton::boIconOnly);
        b->SetImages(iltemp);
        b->SetHotImages(iltemp);
        b->SetDisabledImages(disabled);
        // The image lists are still empty at this point; FormCreate fills them in table order,
        // which makes index i the right picture.
        b->SetImageIndex(i);
        tools->addWidget(b);
        *places[i] = b;
    }
    tools->addStretch(1);
    btnSplitVertical->OnClick = [this](TFlatButton *B) { btnSplitVerticalClick(B); };
    btnSplitHorizontal->OnClick = [this](TFlatButton *B) { btnSplitHorizontalClick(B); };
    btnDeleteFrame->OnClick = [this](TFlatButton *B) { btnDeleteFrameClick(B); };
    btnDeleteFrameSet->OnClick = [this](TFlatButton *B) { btnDeleteFrameSetClick(B); };
    btnFrameProperties->OnClick = [this](TFlatButton *B) { btnFramePropertiesClick(B); };
    btnFrameSetProperties->OnClick = [this](TFlatButton *B) { btnFrameSetPropertiesClick(B); };

    // The design area and its pop-up.
    pnlFrameSet = new TFramePanel(this, TFrameDesign::RootPanel, this);
    pnlFrameSet->setMinimumSize(100, 100);
    // The pop-up acts on the current frame, as the tool buttons do, since both end in the same
    // handlers.
    popFrame = new QMenu(this);
    popFrame->setObjectName(QStringLiteral("popFrame"));
    popSplitVertical = popFrame->addAction(QString());
    popSplitVertical->setObjectName(QStringLiteral("popSplitVertical"));
    popSplitHorizontal = popFrame->addAction(QString());
    popSplitHorizontal->setObjectName(QStringLiteral("popSplitHorizontal"));
    popFrameDelete = popFrame->addAction(QString());
    popFrameDelete->setObjectName(QStringLiteral("popFrameDelete"));
    popFrameProperties = popFrame->addAction(QString());
    popFrameProperties->setObjectName(QStringLiteral("popFrameProperties"));
    connect(popSplitVertical, &QAction::triggered, this, [this] { btnSplitVerticalClick(popSplitVertical); });
    connect(popSplitHorizontal, &QAction::triggered, this, [this] { btnSplitHorizontalClick(popSplitHorizontal); });
    connect(popFrameDelete, &QAction::triggered, this, [this] { btnDeleteFrameClick(popFrameDelete); });
    connect(popFrameProperties, &QAction::triggered, this, [this] { btnFramePropertiesClick(popFrameProperties); });

    // The bottom bar.
    pnlBottom = MakeControl<QWidget>(this, "pnlBottom");
    // Created with the dialog as parent, because the handlers are its methods; adding them to
    // pnlBottom's layout then moves them onto that panel.
    ScriptBtn = MakeButton(this, "ScriptBtn", &TFrameFrm::ScriptBtnClick);
    OkBtn = MakeButton(this, "OkBtn", &TFrameFrm::OkBtnClick);
    OkBtn->setDefault(true);
    CancelBtn = MakeButton(this, "CancelBtn", &TFrameFrm::CancelBtnClick);
    HelpBtn = MakeButton(this, "HelpBtn", &TFrameFrm::HelpBtnClick);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(ScriptBtn);
    bottom->addStretch(1);
    for (QPushButton *b : {OkBtn, CancelBtn, HelpBtn})
        bottom->addWidget(b);

    auto *middle = new QHBoxLayout;
    middle->addWidget(pnlLeft);
    middle->addWidget(pnlFrameSet, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label2);
    v->addLayout(middle, 1);
    v->addWidget(pnlBottom);

    // Must stay last: it loads pictures and texts into the controls made above and highlights the
    // root panel.
    FormCreate(this);
}

TFrameFrm::~TFrameFrm()
{
    // The panels go first, while the design they tell of still exists;
    // nothing of the design is kept.
    hide();
    // Given up here and not left to member destruction, so the event dialog is gone before the
    // panels are deleted.
    m_events.reset();
    delete pnlFrameSet;
    // Set to null so that nothing running later in the destruction finds a deleted panel.
    pnlFrameSet = nullptr;
    m_panels.clear();
    m_splitters.clear();
}

void TFrameFrm::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1. and 2.
    FrameHelpFile("help95.hlp");
    // All six buttons share one disabled list, so asking any of them would do.
    auto *disabled = btnSplitVertical->DisabledImages();
    for (const FrameTool &t : FrameTools) {
        // The two lists must grow in step: a button uses the same index in both.
        iltemp->AddResource(QLatin1String(t.bitmap), QColor(0x80, 0x80, 0x00));
        disabled->AddResource(QLatin1String(t.bitmap) + QStringLiteral("_Disabled"), QColor(0x80, 0x80, 0x00));
    }
    // 3. An event dialog of its own for the frameset's events, for the
    // designer's life.
    m_events = std::make_unique<ScopedEventsFrm>(this);
    // 4. Glyphs and captions.
    TFlatButton *buttons[] = {btnSplitVertical, btnSplitHorizontal, btnFrameProperties,
                              btnDeleteFrame, btnFrameSetProperties, btnDeleteFrameSet};
    for (int i = 0; i < 6; ++i)
        buttons[i]->SetHint(LoadStr(FrameTools[i].hint));
    popSplitVertical->setText(LoadStr(935));
    popSplitHorizontal->setText(LoadStr(936));
    popFrameDelete->setText(LoadStr(937));
    popFrameProperties->setText(LoadStr(2030));
    Label2->setText(LoadStr(490));
    ScriptBtn->setText(LoadStr(2000));
    OkBtn->setText(LoadStr(2001));
    CancelBtn->setText(LoadStr(2002));
    HelpBtn->setText(LoadStr(2003));
    HelpBtn->setIcon(platform::LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    ScriptBtn->setIcon(platform::LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    // 5.
    setWindowTitle(QStringLiteral("Insert Frames"));
    // 6. to 8. One leaf, the root, current.
    Design.CurrentPanel = TFrameDesign::RootPanel;
    // 9. and 10. A share of the screen's working area, centred on it.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen a 1024 by 768 area is assumed, which gives a window of 870 by 614.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(platform::MulDiv(area.width(), 85, 100), platform::MulDiv(area.height(), 80, 100));
    // rect() is in the window's own coordinates, so the difference is the top left corner. It
    // depends on the resize above having been done.
    move(area.center() - rect().center());
    Highlight(pnlFrameSet, true);
    RefreshDesigner();
}

// ----- Split and delete ---------------------------------------------------------------------------

void TFrameFrm::SplitFrame(TFramePanel *Panel, TSplitDirection Direction)
{
    // Only a leaf can be split, and the test comes before updates are switched off: returning
    // after that would leave the window frozen.
    if (!Panel || !Design.IsLeaf(Panel->Node()))
        return;
    // Holds back painting until widgets and design agree again, so no half-finished division is
    // seen.
    setUpdatesEnabled(false);
    // The highlight comes off while Panel is still the panel shown as current; after the split
    // another one takes that place.
    Highlight(Panel, false);
    // Yields the node that is to be current next, not a success flag.
    const int first = Design.SplitFrame(Panel->Node(), Direction);
    // Has to come before the lookup of the new node, whose panel widget is used right below
    // without a null test.
    SyncPanels();
    RefreshDesigner();
    TFramePanel *current = this->Panel(first);
    Highlight(current, true);
    current->setFocus(Qt::OtherFocusReason);
    setUpdatesEnabled(true);
}

void TFrameFrm::DeleteFrame(TFramePanel *Panel)
{
    // Unlike a split, this accepts any living node and not just a leaf, so that the root of a
    // divided design can be deleted with all it holds.
    if (!Panel || !Design.IsAlive(Panel->Node()))
        return;
    setUpdatesEnabled(false);
    // The focus leaves the panels that go before they go.
    CancelBtn->setFocus(Qt::OtherFocusReason);
    // Taken from the current panel, which need not be the one being deleted.
    Highlight(CurrentPanel(), false);
    Design.DeleteFrame(Panel->Node());
    SyncPanels();
    RefreshDesigner();
    // Asked for again after the deletion, because the design may have made another panel current.
    TFramePanel *target = CurrentPanel();
    Highlight(target, true);
    target->setFocus(Qt::OtherFocusReason);
    setUpdatesEnabled(true);
}

void TFrameFrm::UpdateCaptions()
{
    // Only requests a repaint; no caption text is worked out here. Entries without a panel are
    // passed over, and the root is repainted on its own.
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it)
        if (it.value())
            it.value()->update();
    pnlFrameSet->update();
}

void TFrameFrm::UpdateButtons()
{
    // Each direction is asked for separately, since the current frame may allow one and not the
    // other.
    btnSplitVertical->setEnabled(Design.CanSplitCurrent(sdColumns));
    btnSplitHorizontal->setEnabled(Design.CanSplitCurrent(sdRows));
}

void TFrameFrm::RefreshDesigner()
{
    // To be called after each change of the tree or of the current panel, or captions and buttons
    // show the earlier state.
    UpdateCaptions();
    UpdateButtons();
}

void TFrameFrm::btnSplitVerticalClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A vertical dividing line makes columns, hence sdColumns; the horizontal one makes rows.
    SplitFrame(CurrentPanel(), sdColumns);
}

void TFrameFrm::btnSplitHorizontalClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    SplitFrame(CurrentPanel(), sdRows);
}

void TFrameFrm::btnDeleteFrameClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    DeleteFrame(CurrentPanel());
}

void TFrameFrm::btnDeleteFrameSetClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Deleting the root removes the whole division but leaves the root itself as a single frame,
    // which then gets the default record below.
    DeleteFrame(RootPanel());
    Design.PutFrameRecord(TFrameDesign::RootPanel, DefaultFrameProperties);
}

// ----- Properties ---------------------------------------------------------------------------------

void TFrameFrm::EditFrameRecord(int Panel, QWidget *(*Page)(TCadreFrm *), quint8 Floating)
{
    // A fresh dialog for each edit, destroyed before returning. Page is a function and not a page,
    // because the pages exist only once the form has been built.
    auto form = std::make_unique<TCadreFrm>(this);
    CadreFrm = form.get();
    // Sets CadreFrm back to null however this method is left.
    struct FormVariable
    {
        ~FormVariable() { CadreFrm = nullptr; }
    } formVariable;
    form->CadrePgCtrl->SetActivePage(Page(form.get()));
    form->Floating = Floating;
    // Must be filled before the dialog is shown. The design gets the record back only on OK, so
    // Cancel leaves the frame's properties as they were.
    form->Frame = Design.GetFrameRecord(Panel);
    if (platform::ShowModal(form.get()) == platform::mrOk)
        Design.PutFrameRecord(Panel, form->Frame);
    // The dialog has to be gone before the designer is activated, or the focus could go back to
    // it.
    form.reset();
    // Back to the designer and its current frame, also when a question of
    // the dialog took the window manager's focus elsewhere.
    activateWindow();
    if (TFramePanel *current = CurrentPanel())
        current->setFocus(Qt::OtherFocusReason);
}

void TFrameFrm::btnFramePropertiesClick(QObject *Sender)
{
    // The root has no frame properties of its own kind to show here: it is either a frameset or a
    // floating frame, and the other handler tells which.
    if (Design.CurrentPanel == TFrameDesign::RootPanel) {
        btnFrameSetPropertiesClick(Sender);
        return;
    }
    EditFrameRecord(Design.CurrentPanel, [](TCadreFrm *F) { return F->TabSheet1; }, 0);
}

void TFrameFrm::btnFrameSetPropertiesClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A divided root is a frameset and opens on TabSheet3. An undivided one will be written as a
    // floating frame, so it opens on TabSheet1 with Floating set to 1.
    if (!Design.IsLeaf(TFrameDesign::RootPanel))
        EditFrameRecord(TFrameDesign::RootPanel, [](TCadreFrm *F) { return F->TabSheet3; }, 0);
    else
        EditFrameRecord(TFrameDesign::RootPanel, [](TCadreFrm *F) { return F->TabSheet1; }, 1);
}

// ----- OK, Cancel, Help ---------------------------------------------------------------------------

void TFrameFrm::OkBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *main = MainForm;
    // With no document to write into, nothing happens and the designer stays open with its design.
    if (!main || !main->ActiveMDIChild())
        return;
    // Set by the writers below when a required value is lacking; the text they return is then not
    // used.
    bool missing = false;
    if (!Design.IsLeaf(TFrameDesign::RootPanel)) {
        // The events, taken once, go on the outermost FRAMESET; the event
        // dialog keeps its codes, should the OK be refused.
        const QString events = EventsFrm ? EventsFrm->GetEventAttributes() : QString();
        // The positions in place refer to the text as read here, so no edit may come between this
        // and the insertion.
        const QString text = main->GetEditorText();
        const TFramePlacement place = PlaceFrameSet(text, main->GetEditorSelStart());
        const QStringList lines = WriteFrameSet(Design, events, place.HasBody, missing);
        // Tested before the first change to the editor, so a refusal leaves the document untouched
        // and the user can complete the design.
        if (missing) {
            platform::MessageBox(LoadStr(49), LoadStr(5000), platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        const TFrameSetInsertion insertion = FrameSetInsertion(place, lines);
        if (place.HasBody) {
            // The old body between the two insertions, in one undo step;
            // the caret ends after the closing lines.
            main->SetEditorSelStart(place.Start);
            // The selection spans the old body, and the wrap puts Begin before it and End after
            // it.
            main->SetEditorSelLength(place.End - place.Start);
            main->InsertTagAroundSelection(insertion.Begin, insertion.End, 2, true, true);
            // A wrap colours its opening text as one tag: the blanks between
            // the frameset's tags take the colours a load gives them.
            main->ActiveMDIChild()->RecolourChanges();
            // Both insertions push the old end further on: with End at 300, an opening text of 80
            // and a closing text of 20, the caret lands at 400.
            main->SetEditorSelStart(place.End + int(insertion.Begin.size() + insertion.End.size()));
        } else {
            // There is no body to enclose, so the opening text alone is inserted, at the place
            // found.
            main->SetEditorSelStart(place.Start);
            main->InsertTagAroundSelection(insertion.Begin, QString(), 1, true, true);
        }
    } else {
        // A floating frame goes around the user's present selection; no place is looked for, and
        // the frameset's events are not written.
        const QString tag = FloatingFrameTag(Design.GetFrameRecord(TFrameDesign::RootPanel), missing);
        if (missing) {
            platform::MessageBox(LoadStr(49), LoadStr(5000), platform::MB_OK | platform::MB_ICONINFORMATION);
            return;
        }
        main->InsertTagAroundSelection(tag, QLatin1String(FloatingFrameEnd), 2, true, true);
        main->ActiveMDIChild()->RecolourChanges();
    }
    // Reached only after an insertion; the refusals above return early and keep the dialog open.
    done(platform::mrOk);
}

void TFrameFrm::ScriptBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!EventsFrm)
        return;
    // The frameset's events; onMove and onResize are Netscape's, the mouse
    // and click events and onHelp Explorer's.
    EventsFrm->EnableEvents({evLoad, evUnload, evFocus, evBlur, evMove, evResize, evClick, evDblClick, evHelp,
                             evMouseDown, evMouseUp, evMouseMove, evMouseOver, evMouseOut},
                            {evClick, evDblClick, evHelp, evMouseDown, evMouseUp, evMouseMove, evMouseOver,
                             evMouseOut},
                            {evMove, evResize});
    // The chosen codes stay in the event dialog, and OkBtnClick collects them when it writes a
    // frameset.
    platform::ShowModal(EventsFrm);
}

void TFrameFrm::CancelBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The design is dropped with the dialog; nothing has been written to the document by then.
    done(platform::mrCancel);
}

void TFrameFrm::HelpBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    platform::ShowMoravelTopic(21);
}
