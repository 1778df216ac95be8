// The document window: set-up and closing, mouse and change handlers.

#include "app/Childwin.h"

#include "app/main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

using namespace platform;

namespace {

// The cursor over the left margin strip: an arrow pointing up and right,
// the mirror of the usual one.
const QCursor &MarginCursor()
{
    static const QCursor cursor = [] {
        QPixmap pm(16, 16);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF shape[] = {{15, 1}, {15, 12}, {12, 9}, {9, 14}, {7, 13}, {10, 8}, {5, 8}};
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(shape, int(std::size(shape)));
        p.end();
        return QCursor(pm, 15, 1);
    }();
    return cursor;
}

} // namespace

TMDIChild::TMDIChild(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("MDIChild"));
    resize(601, 428);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Memo1 = new TRichEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    Memo1->setFont(f);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo1);
    setFocusProxy(Memo1);
    if (MainForm)
        Memo1->PopupMenu = MainForm->PopupMenu1;

    // The form sees keys first, then the editor's own handlers.
    Memo1->OnKeyDown = [this](int &Key, TShiftState Shift) {
        FormKeyDown(Key, Shift);
        if (Key != 0)
            Memo1KeyDown(Key, Shift);
    };
    Memo1->OnKeyPress = [this](QChar &Key) { Memo1KeyPress(Key); };
    Memo1->OnKeyUp = [this](int &Key, TShiftState Shift) {
        FormKeyUp(Key, Shift);
        if (Key != 0)
            Memo1KeyUp(Key, Shift);
    };
    Memo1->OnChange = [this] { Memo1Change(); };
    // Whatever the rules of a key left, its colours end as a load gives them.
    Memo1->OnKeyHandled = [this] { RecolourChanges(); };
    Memo1->OnSelectionChange = [this] { Memo1SelectionChange(); };
    Memo1->OnMouseDown = [this](Qt::MouseButton Button, TShiftState Shift, int X, int Y) {
        Memo1MouseDown(Button, Shift, X, Y);
    };
    Memo1->OnMouseMove = [this](TShiftState Shift, int X, int Y) { Memo1MouseMove(Shift, X, Y); };
    // Files dropped on the editor open as documents, as when dropped on the
    // main window.
    Memo1->OnDropFiles = [](const QStringList &Files) {
        if (MainForm)
            MainForm->WMDropFiles(Files);
    };
    // Text dropped from another program goes in as a paste does.
    Memo1->OnDropText = [](const QString &Text) {
        if (MainForm && !Text.isEmpty())
            MainForm->InsertTagAroundSelection(Text, QString(), 1, true, true);
    };
    FormCreate();
}

TMDIChild::~TMDIChild() { ClearUndoRing(); }

void TMDIChild::FormCreate()
{
    UndoCount = 0;
    LastUndoKind = 0;
    TrackChanges = true;
    NotifyChanges = true;
    Memo1->SetMaxLength(2048000000);
}

void TMDIChild::FormClose() { ClearUndoRing(); }

void TMDIChild::closeEvent(QCloseEvent *Event)
{
    if (m_closeAllowed) {
        FormClose();
        Event->accept();
        return;
    }
    // A close asked by the window system goes through the close command,
    // which asks about unsaved changes and frees the window itself, once
    // this event is over.
    Event->ignore();
    if (MainForm)
        QMetaObject::invokeMethod(
            MainForm,
            [] {
                if (MainForm) {
                    MainForm->CloseActiveDocument();
                    MainForm->UpdateCommandStates();
                }
            },
            Qt::QueuedConnection);
}

void TMDIChild::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    FormResize();
}

void TMDIChild::FormResize()
{
    if (MainForm && MainForm->MarginOn)
        Memo1->SetFormatRect(QRect(MainForm->ShownLeftMargin, 0, MainForm->ShownRightMargin - MainForm->ShownLeftMargin,
                                   Memo1->height()));
}

void TMDIChild::Memo1SelectionChange()
{
    HasSelection = Memo1->SelLength() >= 1;
    if (!TrackChanges || !MainForm)
        return;
    for (const char *name : {"CutBtn", "CopyBtn"}) {
        QAction *a = MainForm->Item(QLatin1String(name));
        if (a && a->isEnabled() != HasSelection)
            a->setEnabled(HasSelection);
    }
}

void TMDIChild::Memo1MouseMove(TShiftState Shift, int X, int Y)
{
    Q_UNUSED(Shift);
    Q_UNUSED(Y);
    if (!MainForm || !MainForm->MarginOn)
        return;
    const bool inMargin = X + 6 <= MainForm->ShownLeftMargin;
    const bool hasMarginCursor = Memo1->cursor().shape() == Qt::BitmapCursor;
    if (inMargin && !hasMarginCursor)
        Memo1->setCursor(MarginCursor());
    else if (!inMargin && hasMarginCursor)
        Memo1->setCursor(Qt::IBeamCursor); // the editor's own
}

void TMDIChild::Memo1MouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y)
{
    Q_UNUSED(Button);
    if (MainForm && MainForm->MarginOn && X < MainForm->ShownLeftMargin) {
        // A press in the left margin strip selects the line beside it.
        Memo1->ClickAt(QPoint(MainForm->ShownLeftMargin, Y));
        if (Memo1->SelLength() == 0)
            Memo1->SetSelStart(Memo1->LineIndex(Memo1->LineFromChar(Memo1->SelStart())));
        if (Memo1->SelLength() == 0) {
            const int length = Memo1->LineLength(Memo1->SelStart());
            if (length >= 1)
                Memo1->SetSelLength(length);
        }
    } else {
        MouseDownPos = Memo1->SelStart();
    }
    LastShift = Shift;
    if (MainForm)
        MainForm->ShowCaretPosition();
}

void TMDIChild::Memo1Change()
{
    // Text dragged within the editor: the drop leaves it selected.
    if (Memo1->IsDropping() && Memo1->SelLength() > 0 && TrackChanges) {
        const bool saved = TrackChanges;
        TrackChanges = false;
        // The copy or move that took place decides the kind of step.
        if (Memo1->LastDropWasCopy())
            LastShift |= ssCtrl;
        else
            LastShift &= TShiftState(~ssCtrl);
        Memo1->BeginUpdate();
        AddUndoRecord(QString(), QString(), (LastShift & ssCtrl) ? 10 : 9);
        LastUndoKind = 0;
        RecolourAfterDrag();
        RecolourChanges();
        Memo1->EndUpdate();
        TrackChanges = saved;
    }
    if (NotifyChanges && TrackChanges && MainForm)
        MainForm->UpdateCommandStates();
}
