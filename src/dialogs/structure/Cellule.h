#pragma once

// The cell properties dialog of the table editor: one cell (type, alignment,
// colours, size, wallpaper, no-wrap and its text) or, on its row page, one
// row (alignment and colours). The cell text is plain text; its formatting
// menu wraps the selection in HTML tags, and its font item asks the font
// dialog for the tags to wrap with.

#include "dialogs/structure/TableGrid.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TColorPickButton;
namespace platform {
class TPageControl;
class TRadioGroup;
class TUndoToggle;
class TUpDownEdit;
} // namespace platform

class TCelluleFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TCelluleFrm(QWidget *Parent = nullptr);
    ~TCelluleFrm() override;

    // ----- Components -------------------------------------------------------------
    platform::TPageControl *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QLabel *Label1 = nullptr;
    platform::TRadioGroup *RadioGroup3 = nullptr; // type of cell
    QCheckBox *CheckBox1 = nullptr;               // no wrap
    QPlainTextEdit *Memo1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label4 = nullptr;
    TColorPickButton *ColorButton1 = nullptr; // cell background
    QLabel *Label3 = nullptr;
    TColorPickButton *ColorButton2 = nullptr; // cell border
    QPushButton *CommunBtn = nullptr;
    QPushButton *SpecialiseBtn = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    platform::TUpDownEdit *Edit2 = nullptr; // height, UpDown2
    QCheckBox *HauteurCheck = nullptr;
    QLabel *Label7 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // width, UpDown1
    QCheckBox *LargeurCheck = nullptr;
    platform::TRadioGroup *RadioGroup1 = nullptr; // horizontal alignment
    platform::TRadioGroup *RadioGroup2 = nullptr; // vertical alignment
    QLabel *Label9 = nullptr;
    QComboBox *ComboBox3 = nullptr; // wallpaper
    QToolButton *SpeedButton3 = nullptr;
    QLabel *Label2 = nullptr;
    platform::TRadioGroup *RadioGroup4 = nullptr; // row alignment
    platform::TRadioGroup *RadioGroup5 = nullptr; // row vertical alignment
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label10 = nullptr;
    TColorPickButton *ColorButton3 = nullptr;
    QLabel *Label11 = nullptr;
    TColorPickButton *ColorButton4 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn2 = nullptr; // Help
    QMenu *PopupMenu1 = nullptr;    // formatting
    QMenu *PopupMenu2 = nullptr;    // insert
    QMenu *PopupMenu3 = nullptr;    // memo
    QAction *LettrageGlobale1 = nullptr;
    QAction *Image1 = nullptr;
    QAction *Lienexterne1 = nullptr;
    QAction *Lieninterne1 = nullptr;
    QAction *Imageencoordonnes1 = nullptr;
    QAction *AnnulerRefaire1 = nullptr;
    QAction *Couper1 = nullptr;
    QAction *Copier1 = nullptr;
    QAction *Coller1 = nullptr;

    // The one way text goes into the memo: Begin and End around the
    // selection (kept selected), or at the caret with the caret between.
    void WrapSelection(const QString &Begin, const QString &End);
    // Removes blank leading and trailing lines of the memo.
    void TrimBlankLines();
    QStringList Lines() const;
    void SetLines(const QStringList &Lines);

    // The opener's side: the row page instead of the cell pages, and the
    // values passed in and taken back.
    void UseRowPage();
    bool IsRowPage() const { return m_rowPage; }
    void SetCellValues(const TableCell &Cell);
    void GetCellValues(TableCell &Cell) const;
    void SetRowColors(const TColor &Background, const TColor &Border);
    void GetRowColors(TColor &Background, TColor &Border) const;

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void Edit2Change(QObject *Sender);
    void HauteurCheckClick(QObject *Sender);
    void LargeurCheckClick(QObject *Sender);
    void CheckBox1Click(QObject *Sender);
    void RadioGroup1Click(QObject *Sender);
    void RadioGroup3Click(QObject *Sender);
    void CommunBtnClick(QObject *Sender);
    void SpecialiseBtnClick(QObject *Sender);
    void LettrageGlobale1Click(QObject *Sender);
    void ImgBtnClick(QObject *Sender);
    void SpeedButton7Click(QObject *Sender); // external link
    void SpeedButton9Click(QObject *Sender); // internal link
    void SpeedButton4Click(QObject *Sender); // image map
    void PopupMenu3Popup(QObject *Sender);
    void ColorButtonDblClick(QObject *Sender);
    // The form's keys, whichever of its controls has the focus: true when
    // Event was one of its shortcuts.
    bool FormKeyUp(QKeyEvent *Event);
    // Whether FormKeyUp gives Key (platform::KeyOf) with Modifiers a command.
    static bool IsFormKey(int Key, Qt::KeyboardModifiers Modifiers);
    // The memo's own keys, on their press: true when Event was one of them.
    bool Memo1KeyDown(QKeyEvent *Event);

protected:
    void showEvent(QShowEvent *Event) override;
    void keyReleaseEvent(QKeyEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SizeRule(platform::TUpDownEdit *Edit, QCheckBox *Percent);
    QAction *FormatItem(const char *Name, const QString &Caption, const QString &Keys, const QString &Begin,
                        const QString &End, QMenu *Menu = nullptr);
    void Paste();

    platform::TUndoToggle *m_undo = nullptr; // the memo's Undo/Redo
    bool m_rowPage = false;
    bool m_shown = false;
};

// The one instance while the dialog is open; the table editor creates and frees it.
extern TCelluleFrm *CelluleFrm;

namespace tablefiles {
// Whether a wallpaper named in the table dialogs exists: as it stands, or
// beside the active document.
bool WallpaperExists(const QString &Name);
} // namespace tablefiles
