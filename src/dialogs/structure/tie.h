#pragma once

// The table extensions dialog: the table-wide attributes the editor's own
// panel does not show (colours, wallpaper, vertical alignment, outer and
// inner borders) or, on its title page, the CAPTION and its alignment. It
// reads and writes the fields of the open table editor.

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TColorPickButton;
namespace platform {
class TPageControl;
class TRadioGroup;
} // namespace platform

class TTieFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TTieFrm(QWidget *Parent = nullptr);
    ~TTieFrm() override;

    platform::TPageControl *ExtensionsTPgctrl = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QLabel *Label5 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label2 = nullptr;
    TColorPickButton *ColorButton2 = nullptr; // background
    QLabel *Label3 = nullptr;
    TColorPickButton *ColorButton1 = nullptr; // border
    QLabel *Label6 = nullptr;
    QLabel *Label9 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    platform::TRadioGroup *RadioGroup1 = nullptr; // vertical alignment
    platform::TRadioGroup *RadioGroup2 = nullptr; // external borders
    platform::TRadioGroup *RadioGroup3 = nullptr; // internal borders
    QLabel *Label1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *TitreEdit = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    platform::TRadioGroup *RadioGroup4 = nullptr;
    platform::TRadioGroup *RadioGroup5 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    // The title page instead of the general pages.
    void UseTitlePage();
    bool IsTitlePage() const { return m_titlePage; }

    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void RadioButton1Click(QObject *Sender);
    void ColorButtonDblClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    bool m_titlePage = false;
    bool m_shown = false;
};

extern TTieFrm *TieFrm;
