#pragma once

// The property editor of the style-sheet dialog: one group of properties
// (a page) of the record of the chosen tag, and a preview of the active
// document with the sheet as it stands on screen. OK keeps the values;
// Cancel, and every preview, leave the record as it was.

#include "scripting/StyleRecords.h"

#include <QDialog>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TColorPickButton;
class TcssFrm;
namespace platform {
class TPageControl;
class TUpDownEdit;
class WebBrowserControl;
} // namespace platform

class TcssPropertyFrm : public QDialog
{
    Q_OBJECT

public:
    // Edits record Index of Records on page Page (0 Block-Level .. 7
    // Others); the style-sheet dialog Sheet supplies the inline box, the
    // class and the source to the preview.
    TcssPropertyFrm(TcssFrm *Sheet, TBalises &Records, int Index, int Page);
    ~TcssPropertyFrm() override;

    // ----- Components ---------------------------------------------------------
    platform::TPageControl *cssPageCtrl = nullptr;
    QWidget *PropertyPage = nullptr; // the page shown (TabSheet1 .. TabSheet8)
    QWidget *TabSheet9 = nullptr;    // preview
    QLabel *PreviewLabel = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnHelp = nullptr;
    // Font page.
    QComboBox *FontCmbBox = nullptr;
    QListWidget *FontList = nullptr;
    QPushButton *AjouterBtn = nullptr;
    QPushButton *EffacerBtn = nullptr;
    QToolButton *HautBtn = nullptr;
    QToolButton *BasBtn = nullptr;

    // A control of the shown page by its component name (Edit6, ComboBox4..).
    template <typename T> T *Control(const char *Name) const { return findChild<T *>(QLatin1String(Name)); }

    int Page() const { return m_page; }
    QString PreviewFolder;                                // folder of the last preview page
    platform::WebBrowserControl *PreviewBrowser = nullptr; // the preview's browser, or none
    bool PreviewBusy = false;
    // The preview page's file name.
    static QString PreviewFileName() { return QStringLiteral("wexp0002.htm"); }

    // ----- Handlers -------------------------------------------------------------
    void FormShow(QObject *Sender);
    void BtnOkClick(QObject *Sender);
    void BtnCancelClick(QObject *Sender);
    void BtnHelpClick(QObject *Sender);
    void StoreControls();
    void LoadControls();
    void SaveRecordBackup();
    void RestoreRecordBackup();
    void CreatePreviewBrowser();
    void cssPageCtrlChange(QObject *Sender);
    void AjouterBtnClick(QObject *Sender);
    void EffacerBtnClick(QObject *Sender);
    void HautBtnClick(QObject *Sender);
    void BasBtnClick(QObject *Sender);
    void FillFontList(const QString &Families);
    QString JoinFontList() const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    RBalise &Record() { return (*m_records)[m_index]; }
    void UpdateFontButtons();
    // Page builders: each makes its controls and their bindings.
    void BuildBlockPage(QWidget *Page);
    void BuildBorderPage(QWidget *Page);
    void BuildBackgroundPage(QWidget *Page);
    void BuildFontPage(QWidget *Page);
    void BuildTextPage(QWidget *Page);
    void BuildClassificationPage(QWidget *Page);
    void BuildPositioningPage(QWidget *Page);
    void BuildOthersPage(QWidget *Page);
    // Binding helpers: a control, its label, and how it loads and stores.
    struct Row
    {
        QString Label;
        QWidget *Control;
        QWidget *Unit;
    };
    void Arrange(QWidget *Page, int Explanation, const std::vector<Row> &Rows, int Columns);
    QComboBox *UnitCombo(QWidget *Page, const char *Name);
    QComboBox *ChoiceCombo(QWidget *Page, const char *Name, std::initializer_list<int> Items, bool Editable = false);
    Row TextRow(QWidget *Page, int Label, const char *Edit, const char *Unit, TCssText RBalise::*Field);
    Row TextRow(QWidget *Page, int Label, const char *Edit, const char *Unit, std::function<TCssText &(RBalise &)> Field);
    Row NumberRow(QWidget *Page, int Label, const char *Edit, const char *Unit, std::function<TCssNumber &(RBalise &)> Field);
    Row ChoiceRow(QWidget *Page, int Label, const char *Combo, std::initializer_list<int> Items, int RBalise::*Field);
    Row ColourRow(QWidget *Page, int Label, const char *Name, TColor RBalise::*Field);
    Row ImageRow(QWidget *Page, int Label, const char *Combo, const char *Browse, QString RBalise::*Field);
    Row UpDownRow(QWidget *Page, int Label, const char *Edit, std::function<int &(RBalise &)> Value,
                  std::function<bool &(RBalise &)> Unset);

    TcssFrm *m_sheet = nullptr;
    TBalises *m_records = nullptr;
    int m_index = -1;
    int m_page = 0;
    std::vector<std::function<void(const RBalise &)>> m_loaders;
    std::vector<std::function<void(RBalise &)>> m_storers;
};

extern TcssPropertyFrm *cssPropertyFrm;
