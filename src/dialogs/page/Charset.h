#pragma once

// The special characters as a small floating tool window: a grid of the
// character bar's 96 signs. Pressing on the grid shows the sign under the
// pointer enlarged with its entity; a double click or the insert button puts
// the entity into the active document at the caret. Its caption button puts
// the characters back into the main window's bar.

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;
class TCaptionButton;

class TcharsetFrm : public QWidget
{
    Q_OBJECT

public:
    explicit TcharsetFrm(QWidget *Parent = nullptr);
    ~TcharsetFrm() override;

    // ----- Components -------------------------------------------------------------
    QTableWidget *StringGrid1 = nullptr;
    QLabel *Panel7 = nullptr; // the magnifier
    QLabel *Panel1 = nullptr; // its shadow
    QWidget *Panel2 = nullptr;
    QLineEdit *Edit1 = nullptr; // the entity of the current character
    QToolButton *InsBtn = nullptr;
    TCaptionButton *CaptionButton1 = nullptr;

    // Cell pitch of the grid, which the magnifier follows.
    static constexpr int CellWidth = 21;
    static constexpr int CellHeight = 17;

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void StringGrid1MouseDown(QObject *Sender, Qt::MouseButton Button, int X, int Y);
    void StringGrid1MouseMove(QObject *Sender, int X, int Y);
    void StringGrid1MouseUp(QObject *Sender, Qt::MouseButton Button, int X, int Y);
    void StringGrid1DblClick(QObject *Sender);
    void CaptionButton1Click(QObject *Sender);

    bool Magnifying() const { return m_magnifying; }

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The current cell shown at grid point X, Y: the magnifier over it and
    // its entity below the grid.
    void ShowCell(int X, int Y);
    void HideMagnifier();
    void FocusMainWindow();

    bool m_magnifying = false;
    bool m_skipMouseDown = false;
};

// The window while it is open.
extern TcharsetFrm *charsetFrm;
