#pragma once

// The frameset designer: the user lays out a frameset by splitting the
// design area into nested rows and columns, drags the splitter bars, gives
// every frame its properties, and OK writes a FRAMESET tree before the
// page's body (the old body ending inside NOFRAMES), or, with the area not
// split, a floating frame around the selection.
//
// The panels on the screen mirror the design (FrameModel.h): every
// operation works on the design, and the panels follow it.

#include "dialogs/structure/FrameModel.h"

#include <QDialog>
#include <QFrame>
#include <QHash>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TCadreFrm;
class TFlatButton;
class TFrameFrm;
class TImageList;
class ScopedEventsFrm;

// A panel of the design area: a leaf shows its caption, an inner panel
// holds its two children and the splitter bar between them.
class TFramePanel : public QFrame
{
    Q_OBJECT
public:
    TFramePanel(TFrameFrm *Form, int Node, QWidget *Parent);
    int Node() const { return m_node; }
    // Drawn in the highlight colours (the current leaf).
    bool Highlighted = false;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void focusInEvent(QFocusEvent *Event) override;
    void focusOutEvent(QFocusEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void contextMenuEvent(QContextMenuEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;

private:
    TFrameFrm *m_form;
    int m_node;
};

// The bar between the two children of an inner panel.
class TFrameSplitter : public QWidget
{
    Q_OBJECT
public:
    TFrameSplitter(TFrameFrm *Form, int Node, QWidget *Parent);
    int Node() const { return m_node; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;

private:
    TFrameFrm *m_form;
    int m_node;
};

class TFrameFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TFrameFrm(QWidget *Parent = nullptr);
    ~TFrameFrm() override;

    // ----- Components -------------------------------------------------------------
    QLabel *Label2 = nullptr;
    QWidget *pnlLeft = nullptr;
    TImageList *iltemp = nullptr;
    TFlatButton *btnSplitVertical = nullptr;
    TFlatButton *btnSplitHorizontal = nullptr;
    TFlatButton *btnFrameProperties = nullptr;
    TFlatButton *btnDeleteFrame = nullptr;
    TFlatButton *btnFrameSetProperties = nullptr;
    TFlatButton *btnDeleteFrameSet = nullptr;
    TFramePanel *pnlFrameSet = nullptr; // the root of the design area
    QMenu *popFrame = nullptr;
    QAction *popSplitVertical = nullptr;
    QAction *popSplitHorizontal = nullptr;
    QAction *popFrameDelete = nullptr;
    QAction *popFrameProperties = nullptr;
    QWidget *pnlBottom = nullptr;
    QPushButton *ScriptBtn = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *HelpBtn = nullptr;

    // ----- The design -------------------------------------------------------------
    frames::TFrameDesign Design;
    // Mouse coordinate on a splitter when it was pressed (Y for rows, X
    // for columns).
    int DragOrigin = 0;

    // The panel on the screen of a node of the design; null when it has none.
    TFramePanel *Panel(int Node) const;
    TFrameSplitter *Splitter(int Node) const;
    TFramePanel *CurrentPanel() const { return Panel(Design.CurrentPanel); }
    TFramePanel *RootPanel() const { return pnlFrameSet; }

    // ----- Operations -------------------------------------------------------------
    void SplitFrame(TFramePanel *Panel, frames::TSplitDirection Direction);
    void DeleteFrame(TFramePanel *Panel);
    void UpdateCaptions();
    void UpdateButtons();
    void RefreshDesigner();

    // ----- Handlers ---------------------------------------------------------------
    void FormCreate(QObject *Sender);
    void btnSplitVerticalClick(QObject *Sender);
    void btnSplitHorizontalClick(QObject *Sender);
    void btnDeleteFrameClick(QObject *Sender);
    void btnDeleteFrameSetClick(QObject *Sender);
    void btnFramePropertiesClick(QObject *Sender);
    void btnFrameSetPropertiesClick(QObject *Sender);
    void pnlFrameSetEnter(QObject *Sender);
    void pnlFrameSetExit(QObject *Sender);
    void pnlFrameSetMouseDown(QObject *Sender);
    void FrameSplitterMouseDown(QObject *Sender, int X, int Y);
    void FrameSplitterMouseMove(QObject *Sender, Qt::MouseButtons Buttons, int X, int Y);
    void ScriptBtnClick(QObject *Sender);
    void OkBtnClick(QObject *Sender);
    void CancelBtnClick(QObject *Sender);
    void HelpBtnClick(QObject *Sender);

    // The design area took a new size.
    void DesignAreaResized();

private:
    // Makes the panels and splitters on the screen agree with the design:
    // new ones created, removed ones gone, every one at its place.
    void SyncPanels();
    void Highlight(TFramePanel *Panel, bool On);
    // Opens the frame properties dialog on Page with a copy of Panel's
    // record, and copies it back on OK.
    void EditFrameRecord(int Panel, QWidget *(*Page)(TCadreFrm *), quint8 Floating);

    // The event dialog of the frameset's events, for the designer's life.
    std::unique_ptr<ScopedEventsFrm> m_events;
    QHash<int, QPointer<TFramePanel>> m_panels;
    QHash<int, QPointer<TFrameSplitter>> m_splitters;
};

// The one designer while it is open; its opener creates and frees it.
extern TFrameFrm *FrameFrm;
