#pragma once

// The table editor: a panel of table-wide properties, a preview grid in
// which each cell is a rectangle that can be selected, merged, given
// properties and filled with text, a tool bar and a pop-up menu for the grid
// commands. The main window's table commands open it with CallerMode 1 and
// the table in SelectedText to edit it, or 0 for a new table; OK writes the
// table into the page as one undo step.
//
// The grid and its markup are TTableGrid (TableGrid.h); this form only
// shows them and runs the commands.

#include "dialogs/structure/TableGrid.h"

#include <QDialog>
#include <QFrame>

#include <array>

class QAction;
class QCheckBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class TCaptionButton;
class TFlatButton;
class TImageList;
namespace platform {
class TRadioGroup;
class TUpDownEdit;
} // namespace platform

class TTableFrm;

// One cell of the preview grid: a rectangle with an outline and a fill.
class TCellShape : public QFrame
{
    Q_OBJECT
public:
    TCellShape(TTableFrm *Form, QWidget *Parent, int Col, int Row);
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    void SetColors(const QColor &Outline, const QColor &Fill);
    QColor Outline() const { return m_outline; }
    QColor Fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;

private:
    TTableFrm *m_form;
    int m_col;
    int m_row;
    QColor m_outline = Qt::white;
    QColor m_fill = Qt::white;
};

class TTableFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TTableFrm(QWidget *Parent = nullptr);
    ~TTableFrm() override;

    // 0: a new table; 1: edit the table in SelectedText.
    quint8 CallerMode = 0;
    // The table in SelectedText could not be read: the editor closes by
    // itself and OK writes nothing.
    bool Refused = false;

    // The design (read and written by the extensions and cell dialogs).
    TTableGrid Grid;
    TTableFields Fields;
    int CellGap = 2;
    int PreviousCellGap = 2;

    // ----- Components -------------------------------------------------------------
    QFrame *Panel6 = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label3 = nullptr;
    platform::TUpDownEdit *Edit2 = nullptr; // rows, UpDown1
    QLabel *Label4 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // columns, UpDown2
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label5 = nullptr;
    platform::TUpDownEdit *Edit3 = nullptr; // width, UpDown3
    QCheckBox *LargeurCheck = nullptr;
    QLabel *Label6 = nullptr;
    platform::TUpDownEdit *Edit4 = nullptr; // height, UpDown7
    QCheckBox *LargeurCheck2 = nullptr;
    QLabel *Label7 = nullptr;
    platform::TUpDownEdit *Edit6 = nullptr; // border, UpDown5
    QLabel *Label8 = nullptr;
    platform::TUpDownEdit *Edit5 = nullptr; // cell padding, UpDown4
    QLabel *Label9 = nullptr;
    platform::TUpDownEdit *Edit7 = nullptr; // cell spacing, UpDown6
    platform::TRadioGroup *RadioGroup1 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn2 = nullptr; // Help
    QLabel *Panel4 = nullptr;       // "Preview"
    QToolButton *SpeedButton3 = nullptr;
    QFrame *Panel3 = nullptr;       // tool bar
    TImageList *ImageList1 = nullptr;
    TFlatButton *SpeedButton7 = nullptr; // erase all
    TFlatButton *SpeedButton1 = nullptr; // merge
    TFlatButton *SpeedButton2 = nullptr; // properties
    TFlatButton *SpeedButton5 = nullptr; // title
    TFlatButton *SpeedButton6 = nullptr; // extensions
    QFrame *Panel5 = nullptr;            // frame around the grid
    QWidget *ScrollBox1 = nullptr;       // the grid
    QMenu *PopupMenu1 = nullptr;
    QAction *Fusion1 = nullptr;
    QAction *Proprietes1 = nullptr;
    QAction *Proprietes2 = nullptr;
    QAction *AjouterRangee1 = nullptr;
    QAction *AjouterColonne1 = nullptr;
    QAction *SupprimerRangee1 = nullptr;
    QAction *SupprimerColonne1 = nullptr;
    TCaptionButton *CaptionBtnHelp = nullptr;

    // The shape of a position, null where no cell is drawn.
    TCellShape *CellShape(int Col, int Row) const { return m_shapes[size_t(Col)][size_t(Row)]; }

    // ----- Operations ------------------------------------------------------------
    void AddColonne(int N);
    void AddRangee(int N);
    void LayoutCells();
    void RefreshCells();
    // Shapes for exactly the real cells, placed, coloured and hinted.
    void SyncShapes();
    void TransferCellContent(int Col, int Row, bool ToDialog);

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void FormClose(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Image4Click(QObject *Sender);
    void FusionBtnClick(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);
    void SelectionCellule(int Col, int Row);
    // A drag from the cell at (FromCol, FromRow) over the one at (ToCol,
    // ToRow): the cells of the rectangle between them are selected.
    void DragSelection(int FromCol, int FromRow, int ToCol, int ToRow);
    void Edit1Change(QObject *Sender);
    void Edit2Change(QObject *Sender);
    void Edit3Change(QObject *Sender);
    void Edit4Change(QObject *Sender);
    void Edit5Change(QObject *Sender);
    void Edit6Change(QObject *Sender);
    void Edit7Change(QObject *Sender);
    void LargeurCheckClick(QObject *Sender);
    void LargeurCheck2Click(QObject *Sender);
    void PopupMenu1Popup(QObject *Sender);
    void AjouterRangee1Click(QObject *Sender);
    void AjouterColonne1Click(QObject *Sender);
    void SupprimerRangee1Click(QObject *Sender);
    void SupprimerColonne1Click(QObject *Sender);
    void CaptionBtnHelpClick(QObject *Sender);
    // The form's keys: true when Event was one of its commands.
    bool FormKeyUp(QKeyEvent *Event);
    // Whether FormKeyUp gives Key with Modifiers a command.
    static bool IsGridKey(int Key, Qt::KeyboardModifiers Modifiers);

    // The panel's values as table-wide fields, and back.
    TTableFields PanelFields() const;
    void ShowFields();

protected:
    void showEvent(QShowEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void done(int Result) override;

private:
    void NewTable();
    void ReadExisting();
    void SizeRule(platform::TUpDownEdit *Edit, QCheckBox *Percent);
    // A number typed into the row or column box, taken when the typing ends.
    void TakeTypedCount(platform::TUpDownEdit *Edit);
    void ShowMessage(int Number, unsigned Icon);

    std::array<std::array<TCellShape *, tablegrid::MaxRows>, tablegrid::MaxCols> m_shapes{};
    bool m_shown = false;
    bool m_settingCounts = false;
    bool m_typingRows = false; // a row count is being typed
    bool m_typingCols = false;
    bool m_helpMode = false;
};

// The one instance while the editor is open; its launcher creates and frees it.
extern TTableFrm *TableFrm;
