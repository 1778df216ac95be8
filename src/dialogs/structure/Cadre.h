#pragma once

// The frame properties dialog: it edits one frame record of the frameset
// designer in one of three modes, chosen by its opener before showing it:
// a frame of a frameset (first page, Floating 0), a single floating frame
// (first page, Floating 1), or the frameset itself (TabSheet3). The pages
// the mode does not use are removed when it is shown. OK stores the fields
// of the mode into Frame and gives 1; the opener copies Frame back.

#include "dialogs/structure/FrameModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TColorPickButton;

namespace platform {
class TPageControl;
class TRadioGroup;
class TUpDownEdit;
} // namespace platform

class TCadreFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TCadreFrm(QWidget *Parent = nullptr);

    // ----- Components -------------------------------------------------------------
    platform::TPageControl *CadrePgCtrl = nullptr;
    QWidget *TabSheet1 = nullptr; // general (frame modes)
    QWidget *TabSheet2 = nullptr; // other properties (frame modes)
    QWidget *TabSheet3 = nullptr; // general (frameset mode)

    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *ComboBox1 = nullptr;   // source
    QToolButton *SpeedButton1 = nullptr; // browse
    QLabel *Label5 = nullptr;
    QLineEdit *Edit4 = nullptr;       // name
    QGroupBox *GroupBox1 = nullptr;   // margins
    QLabel *Label3 = nullptr;
    platform::TUpDownEdit *Edit2 = nullptr; // margin height, with UpDown1
    QLabel *Label2 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // margin width, with UpDown2
    platform::TRadioGroup *RadioGroup1 = nullptr; // scrolling
    QFrame *Bevel1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;   // no resize

    QLabel *Label6 = nullptr;
    QCheckBox *CheckBox2 = nullptr;   // frame border
    QGroupBox *GroupBox3 = nullptr;   // colour options
    QLabel *Label11 = nullptr;
    TColorPickButton *ColorButton1 = nullptr;
    QLabel *Exp2 = nullptr;
    QLabel *Net1 = nullptr;
    QGroupBox *GroupBox2 = nullptr;   // additional properties / frame size
    QLabel *Label8 = nullptr;
    platform::TUpDownEdit *EditWidth = nullptr;  // with UpDown4
    QCheckBox *LargeurCheck = nullptr;
    QLabel *Label7 = nullptr;
    platform::TUpDownEdit *EditHeight = nullptr; // with UpDown3
    QCheckBox *HauteurCheck = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *VspaceEdit = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *HSpaceEdit = nullptr;
    platform::TRadioGroup *RadioGroup3 = nullptr; // frame alignment

    QLabel *Label15 = nullptr;
    QLabel *Label13 = nullptr;
    platform::TUpDownEdit *Edit6 = nullptr; // frame spacing, with UpDown6
    QLabel *Label14 = nullptr;
    platform::TUpDownEdit *Edit3 = nullptr; // border, with UpDown5
    QCheckBox *CheckBox3 = nullptr;   // frame border
    QGroupBox *GroupBox4 = nullptr;   // colour options
    QLabel *Label12 = nullptr;
    TColorPickButton *ColorButton2 = nullptr;
    QLabel *Exp1 = nullptr;
    QLabel *Net2 = nullptr;
    QLabel *Net3 = nullptr;

    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help

    // ----- State ------------------------------------------------------------------
    TFrameProperties Frame;
    quint8 Floating = 0;

    // The mode, as the page active when the dialog is shown chooses it.
    enum TMode { FrameOfFrameSet, FloatingFrame, FrameSet };
    TMode Mode() const;

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void Edit2Change(QObject *Sender);
    void Edit3Change(QObject *Sender);
    void Edit6Change(QObject *Sender);
    void EditWidthChange(QObject *Sender);
    void EditHeightChange(QObject *Sender);
    void SpaceEditChange(QObject *Sender);
    void LargeurCheckClick(QObject *Sender);
    void HauteurCheckClick(QObject *Sender);
    void ColorButtonDblClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BuildGeneralPage();
    void BuildOtherPage();
    void BuildFrameSetPage();
    void FillFrame();
    void FillFrameSet();
    // The size edits' rules: a value outside the up-down's range, or 0,
    // empties the text (the up-down at 100).
    void SizeChange(platform::TUpDownEdit *Edit);
    void PercentClick(QCheckBox *Check, platform::TUpDownEdit *Edit);

    bool m_shown = false;
    bool m_modeFixed = false;
    bool m_sizing = false; // a size edit's rule is rewriting it
    TMode m_mode = FrameOfFrameSet;
};

// The one instance while it is open; its opener creates and frees it.
extern TCadreFrm *CadreFrm;
