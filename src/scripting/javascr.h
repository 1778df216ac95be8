#pragma once

// The JavaScript library: one dialog with a page for each of its eleven
// ready-made scripts. The main window's command shows the page of the
// script chosen; the page collects the script's values, previews what can
// be seen, and OK has the script written into the page (ScriptGenerator).

#include "scripting/ScriptGenerator.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTimer;
class QToolButton;
class TColorPickButton;
class TGifAnimation;
class TPictureBox;
namespace platform {
class TPageControl;
class TRadioGroup;
class TUpDownEdit;
} // namespace platform

// The banner preview's label text for the scroll: Text, doubled k times
// with a blank between, k = 80 div (length + 10).
QString BannerScrollText(const QString &Text);
// The width in pixels of the banner preview box for a width field's text:
// 8 per character, at most 576; below 1 (or no number) counts as 72.
int BannerPreviewWidth(const QString &WidthText);
// The sample of a time (Date false) or date format, by its text (any case);
// empty for an unknown format.
QString StyleSample(bool Date, const QString &Format);
// The size of the news box's text area: Columns * 8 + 7 wide, 455 from 56
// columns on; (FontHeight + 3) * rows + 6 high, rows counted up to 9.
QSize NewsBoxSize(int Columns, int Rows, int FontHeight);

class TJavaScriptsFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TJavaScriptsFrm(QWidget *Parent = nullptr);
    ~TJavaScriptsFrm() override;

    // ----- Components -------------------------------------------------------
    platform::TPageControl *ScriptPgCtrl = nullptr;
    std::array<QWidget *, 11> TabSheets{}; // TabSheet1 .. TabSheet11
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help
    QTimer *Timer1 = nullptr;       // banner preview
    QMenu *PopupMenu1 = nullptr;
    QAction *LienExterne1 = nullptr;
    QAction *LienInterne1 = nullptr;
    TGifAnimation *GIFImage1 = nullptr; // hidden: decodes GIF previews

    // Banner.
    QLineEdit *Edit2 = nullptr;
    platform::TRadioGroup *RadioGroup1 = nullptr; // display
    platform::TRadioGroup *RadioGroup3 = nullptr; // behaviour
    platform::TUpDownEdit *EditWidth = nullptr;   // with UpDown1
    platform::TUpDownEdit *EditDelai = nullptr;   // with UpDown2
    QGroupBox *PreviewBox = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Label4 = nullptr;

    // Time or date.
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;

    // URL menu.
    QComboBox *ComboBox3 = nullptr; // URL
    QToolButton *SpeedButton1 = nullptr;
    QComboBox *ComboBox4 = nullptr; // text
    QLineEdit *Edit5 = nullptr;     // menu title
    QLineEdit *Edit12 = nullptr;    // target frame
    QRadioButton *RadioButton3 = nullptr;
    QRadioButton *RadioButton4 = nullptr;
    QLabel *LinesLabel = nullptr;
    platform::TUpDownEdit *Edit3 = nullptr; // with UpDown3
    QLabel *TitleLabel = nullptr;
    QGroupBox *MenuPreviewBox = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *CopierBtn = nullptr;
    QPushButton *AjouterBtn = nullptr;
    QPushButton *ModifierBtn = nullptr;
    QPushButton *EffacerBtn = nullptr;

    // Text gradation.
    QLineEdit *Edit4 = nullptr;
    QComboBox *FontName = nullptr;
    QComboBox *ComboBox9 = nullptr;
    platform::TRadioGroup *RadioGroup2 = nullptr;

    // Image list.
    QLineEdit *Edit16 = nullptr;
    QPushButton *Button7 = nullptr; // Add
    QPushButton *Button8 = nullptr; // Edit
    QPushButton *Button9 = nullptr; // Erase
    QToolButton *HautBtn = nullptr;
    QToolButton *BasBtn = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QComboBox *ComboBox5 = nullptr;
    QListWidget *ListBox2 = nullptr;
    TPictureBox *ImageSel = nullptr;
    platform::TUpDownEdit *Edit7 = nullptr; // W
    platform::TUpDownEdit *Edit8 = nullptr; // H
    QLineEdit *EditEdit4 = nullptr;         // in-place editor

    // Rollover.
    QPushButton *Image1Btn = nullptr;
    QPushButton *Image2Btn = nullptr;
    QPushButton *LienBtn = nullptr;
    QScrollArea *ScrollBox2 = nullptr;
    TPictureBox *Image1 = nullptr;
    TPictureBox *Image2 = nullptr;
    QComboBox *ComboBox10 = nullptr;

    // Note window.
    QPlainTextEdit *Memo1 = nullptr;
    QComboBox *FontName2 = nullptr;
    QComboBox *ComboBox8 = nullptr;
    TColorPickButton *ColorButton1 = nullptr; // text
    TColorPickButton *ColorButton2 = nullptr; // background
    QComboBox *ComboBox6 = nullptr;
    QToolButton *SpeedButton2 = nullptr;

    // News box.
    QPlainTextEdit *Memo2 = nullptr;
    platform::TUpDownEdit *Edit10 = nullptr; // columns, UpDown10
    platform::TUpDownEdit *Edit11 = nullptr; // rows, UpDown9

    // Rotating images.
    QComboBox *ComboBox13 = nullptr;
    TPictureBox *ImageSel2 = nullptr;
    QComboBox *ComboBox11 = nullptr; // image file
    QToolButton *SpeedButton4 = nullptr;
    QComboBox *ComboBox12 = nullptr; // link
    QToolButton *SpeedButton5 = nullptr;
    QPushButton *BitBtn2 = nullptr; // Add
    QPushButton *BitBtn3 = nullptr; // Modify
    QPushButton *BitBtn4 = nullptr; // Copy
    QPushButton *BitBtn5 = nullptr; // Erase
    platform::TUpDownEdit *Edit13 = nullptr; // width, UpDown7
    platform::TUpDownEdit *Edit14 = nullptr; // height, UpDown4
    platform::TUpDownEdit *Edit6 = nullptr;  // seconds, UpDown11

    // Screen flash.
    TColorPickButton *CouleurDebut = nullptr;
    TColorPickButton *CouleurFin = nullptr;
    platform::TUpDownEdit *Edit9 = nullptr; // steps, UpDown8

    // Password.
    QComboBox *ComboBox7 = nullptr;
    QToolButton *SpeedButton3 = nullptr;

    // ----- Private fields, open to the tests -------------------------------
    QStringList ItemValues;
    int PreviewStyle = 0;
    int PreviewPos = 0;
    int PreviewWidth = 0;
    int EditedItem = -1;
    QString OutImageFile;
    QString OverImageFile;
    QString RolloverLink;

    // The page shown: 1 to 11.
    int PageNumber() const;
    // What the shown page hands to the writer.
    scripting::TScriptInputs Inputs() const;

    // ----- Handlers ---------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    // Banner.
    void Timer1Timer(QObject *Sender);
    void Edit2Change(QObject *Sender);
    void RadioGroup3Click(QObject *Sender);
    void EditWidthChange(QObject *Sender);
    void EditDelaiChange(QObject *Sender);
    // Time and date.
    void RadioButton1Click(QObject *Sender);
    void ComboBox1Change(QObject *Sender);
    // URL menu.
    void SpeedButton1Click(QObject *Sender);
    void AjouterBtnClick(QObject *Sender);
    void ModifierBtnClick(QObject *Sender);
    void CopierBtnClick(QObject *Sender);
    void EffacerBtnClick(QObject *Sender);
    void RadioButton3Click(QObject *Sender);
    void Edit3Change(QObject *Sender);
    // Image list.
    void Edit16Change(QObject *Sender);
    void Button7Click(QObject *Sender);
    void Button8Click(QObject *Sender);
    void Button9Click(QObject *Sender);
    void HautBtnClick(QObject *Sender);
    void BasBtnClick(QObject *Sender);
    void CheckBox6Click(QObject *Sender);
    void ImageListSelect(QObject *Sender);
    void Edit7Change(QObject *Sender);
    // Ends the in-place edit of an image list entry, keeping the text typed
    // (Store) or the old name.
    void EndItemEdit(bool Store);
    // Rollover.
    void Image1BtnClick(QObject *Sender);
    void LienBtnClick(QObject *Sender);
    void LienExterne1Click(QObject *Sender);
    // Note window.
    void SpeedButton2Click(QObject *Sender);
    void NotePreview(QObject *Sender);
    void ColorButtonDblClick(QObject *Sender);
    // News box.
    void NewsPreview(QObject *Sender);
    // Rotating images.
    void SpeedButton4Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
    void BitBtn4Click(QObject *Sender);
    void BitBtn5Click(QObject *Sender);
    void ComboBox13Change(QObject *Sender);
    // Password.
    void SpeedButton3Click(QObject *Sender);

    // Shows File in Box: a GIF's first frame, any other picture as it is.
    void ShowPicture(TPictureBox *Box, const QString &File);
    // A chosen file as the page uses it: copied into the document's folder
    // (Copy, or when the settings ask for it) or made relative to it.
    QString PagePath(const QString &File, bool Copy = false);
    // The full path of a page path, for the previews.
    QString FullPath(const QString &PagePath) const;

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildBanner(QWidget *Page);
    void BuildTimeDate(QWidget *Page);
    void BuildUrlMenu(QWidget *Page);
    void BuildGradation(QWidget *Page);
    void BuildImageList(QWidget *Page);
    void BuildRollover(QWidget *Page);
    void BuildNoteWindow(QWidget *Page);
    void BuildNewsBox(QWidget *Page);
    void BuildRotatingImages(QWidget *Page);
    void BuildScreenFlash(QWidget *Page);
    void BuildPassword(QWidget *Page);
    // The banner label, from the text and the behaviour.
    void RebuildBannerLabel();
    // The image list's move buttons, where a move is possible.
    void UpdateMoveButtons();
    // The list of the image list page that shows (the drop-down or the list).
    int ImageListIndex() const;
    int ImageListCount() const;
    QStringList ImageListItems() const;
    // A browse in Mode; the full path, empty when cancelled. Dimensions
    // receives the size the dialog's preview showed of the picture.
    QString Browse(quint8 Mode, QString *Dimensions = nullptr);
    // The size before and after the "x" of a picture's dimensions.
    void TakeDimensions(const QString &Dimensions, platform::TUpDownEdit *Width, platform::TUpDownEdit *Height);

    bool m_shown = false;
    QString m_editedName; // the old name of the entry edited in place
};

// The one instance while the dialog is open; its launcher creates and frees it.
extern TJavaScriptsFrm *JavaScriptsFrm;
