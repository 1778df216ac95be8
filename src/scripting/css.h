#pragma once

// The style-sheet editor: the user picks a tag (or none, for a class-only
// rule or the inline style), a class, and edits the tag's rule group by
// group in the property editor. OK puts the sheet into the page (a STYLE
// block, or a SPAN around the selection in inline mode); Save writes it to
// a .css file.

#include "scripting/StyleRecords.h"
#include "scripting/StyleWriter.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
namespace platform {
class TPageControl;
}

class TcssFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TcssFrm(QWidget *Parent = nullptr);
    ~TcssFrm() override;

    // ----- Components ---------------------------------------------------------
    platform::TPageControl *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr; // internal style sheet
    QLabel *Label3 = nullptr;
    QComboBox *ComboBox2 = nullptr; // tags
    QLabel *Label4 = nullptr;
    QLineEdit *Edit18 = nullptr; // class
    QLabel *Label5 = nullptr;
    QListWidget *ListBox1 = nullptr; // property groups
    QPushButton *BtnProperty = nullptr;
    QPushButton *Button4 = nullptr; // New
    QPushButton *Button3 = nullptr; // Save
    QCheckBox *ChkInline = nullptr;
    QWidget *TabSheet2 = nullptr; // external style sheet
    QLabel *Label1 = nullptr;
    QLineEdit *EditSource = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnHelp = nullptr;

    // The record of the chosen tag; -1 for none.
    int CurrentIndex = -1;
    // The sheet's records, lent to the property editor.
    TBalises &Balises() { return m_balises; }
    // What the writer reads of this dialog.
    TStyleSheetSource Sheet() const;

    // ----- Handlers -------------------------------------------------------------
    void FormShow(QObject *Sender);
    void ComboBox2Change(QObject *Sender);
    void Edit18Change(QObject *Sender);
    void Edit18Exit(QObject *Sender);
    void BtnPropertyClick(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void BtnOkClick(QObject *Sender);
    void BtnCancelClick(QObject *Sender);
    void BtnHelpClick(QObject *Sender);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The four controls of a rule: enabled with a tag, the inline box or a
    // class.
    void EnableRuleControls();
    TBalises m_balises;
};

extern TcssFrm *cssFrm;

// The path a browse button of the style dialogs puts into its field: the
// file chosen in Mode copied into the document's folder or made relative,
// as the settings say; empty when nothing was chosen.
QString ChooseStyleFile(quint8 Mode);
