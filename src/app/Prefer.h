#pragma once

// The general preferences: the outside browsers (with a search of the disk
// for their programs), the bars, start-up, file and preview options, and the
// editor's font and colours with a sample. The form fills itself from the
// main window's settings when shown; OK writes every control back into
// them, and the main window then applies them (Prefer1Click).

#include <QColor>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TShellCombo;
class QWidget;
class TColorPickButton;

class TPreferenceFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TPreferenceFrm(QWidget *Parent = nullptr);
    ~TPreferenceFrm() override;

    // ----- State ------------------------------------------------------------------
    // Something on the Appearance page changed since the form was shown.
    bool AppearanceChanged = false;
    // Ends a running search.
    bool StopSearch = false;
    // The program names the search looks for (those of the chosen browser).
    QStringList SearchTarget;
    // The colour a colour button had when it was clicked.
    QColor ColourBeforeChange = QColor(0, 0, 0);
    // True while a search walks the disk.
    bool Searching() const { return m_searching; }

    // ----- Components -------------------------------------------------------------
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // General
    QWidget *TabSheet2 = nullptr; // Environment
    QWidget *TabSheet3 = nullptr; // Appearance

    QLabel *Label3 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QRadioButton *RadioButton1 = nullptr; // Netscape line
    QLineEdit *Edit2 = nullptr;
    QLabel *Net1 = nullptr;
    QRadioButton *RadioButton2 = nullptr; // Explorer line
    QLineEdit *Edit4 = nullptr;
    QLabel *Exp1 = nullptr;
    QLabel *Label5 = nullptr;
    // The folder the search starts in: the desktop, Computer, the volumes
    // and the chain of folders down to the chosen one.
    TShellCombo *ComboDrive = nullptr;
    QPushButton *SpeedButton1 = nullptr; // search
    QPushButton *Button3 = nullptr;      // stop
    QWidget *LoupeArea = nullptr;
    QLabel *Loupe = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *BitBtn2 = nullptr;      // browse

    QGroupBox *GroupBox1 = nullptr; // bars
    QCheckBox *BarreIconesCB = nullptr;
    QCheckBox *BarreStatutCB = nullptr;
    QCheckBox *MargeCB = nullptr;
    QCheckBox *CheckBox5 = nullptr;      // the preview panel
    QCheckBox *ChkCarSpeciaux = nullptr;
    QGroupBox *GroupBox2 = nullptr; // editor
    QCheckBox *AProposCB = nullptr;
    QCheckBox *AstuceCB = nullptr;
    QCheckBox *CBProlog = nullptr;
    QCheckBox *CBComment = nullptr;
    QGroupBox *GroupBox3 = nullptr; // files
    QCheckBox *BackupCB = nullptr;
    QCheckBox *VerificationCB = nullptr;
    QCheckBox *NonRelatifCB = nullptr;
    QGroupBox *GroupBox5 = nullptr; // outside browser
    QCheckBox *Exp30CB = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QGroupBox *GroupBox9 = nullptr; // preview engine
    QRadioButton *RadioExplorer = nullptr;
    QRadioButton *RadioOrvanel = nullptr;
    QCheckBox *ImagesCB = nullptr;

    QGroupBox *GroupBox6 = nullptr; // font
    QLabel *Label1 = nullptr;
    QComboBox *FontName = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboBox8 = nullptr;
    QGroupBox *GroupBox7 = nullptr; // colours
    QLabel *Label8 = nullptr;
    TColorPickButton *ColorButton2 = nullptr; // text
    QLabel *Label9 = nullptr;
    TColorPickButton *ColorButton1 = nullptr; // background
    QLabel *Label10 = nullptr;
    TColorPickButton *ColorButton3 = nullptr; // tags
    QCheckBox *CheckBox3 = nullptr;           // tags bold
    QCheckBox *CheckBox4 = nullptr;           // tags italic
    QLabel *Label11 = nullptr;
    TColorPickButton *ColorButton4 = nullptr; // comments
    QCheckBox *CheckBox1 = nullptr;           // comments bold
    QCheckBox *CheckBox2 = nullptr;           // comments italic
    QGroupBox *GroupBox8 = nullptr; // sample
    QWidget *Panel2 = nullptr;
    QLabel *Label7 = nullptr;  // "<H1>"
    QLabel *Label12 = nullptr; // "Text"
    QLabel *Label13 = nullptr; // "</H1>"

    QPushButton *Button2 = nullptr;  // OK
    QPushButton *CancelBtn = nullptr;
    QPushButton *BitBtn1 = nullptr;  // help

    // ----- Handlers ---------------------------------------------------------------
    void FormCreate(QObject *Sender);
    void FormShow(QObject *Sender);
    void Button2Click(QObject *Sender);
    void CancelBtnClick(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void ListBox1DblClick(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void FontNameChange(QObject *Sender);
    void FontSizeChange(QObject *Sender);
    void CheckBox3Click(QObject *Sender);
    void CheckBox4Click(QObject *Sender);
    void CheckBox1Click(QObject *Sender);
    void CheckBox2Click(QObject *Sender);
    // The colour buttons' changes (1 background, 2 text, 3 tags, 4 comments)
    // and double clicks.
    void ColorButton1ColorChange(QObject *Sender);
    void ColorButton2ColorChange(QObject *Sender);
    void ColorButton3ColorChange(QObject *Sender);
    void ColorButton4ColorChange(QObject *Sender);
    void ColorButton1DblClick(QObject *Sender);
    void ColorButton2DblClick(QObject *Sender);
    void ColorButton3DblClick(QObject *Sender);
    void ColorButton4DblClick(QObject *Sender);
    void ColorButton4Click(QObject *Sender);
    void RadioOrvanelClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    void reject() override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CentreSample();
    void ApplySampleFont();
    // The text, tag or comment colour changed on Button: kept when it
    // differs from the other two, else taken back with a message.
    void TextColourChange(TColorPickButton *Button);
    void ChooseButtonColour(TColorPickButton *Button);
    void ShowMagnifier(int Folders);
    // The folder the search and the browse start from.
    QString SearchFolder() const;

    bool m_filling = false;
    bool m_searching = false;
};

// The one instance while the form is open; Prefer1Click creates and frees it.
extern TPreferenceFrm *PreferenceFrm;
