#pragma once

// The head elements dialog: BASE, META (with its predefined forms and the
// refresh delay), ISINDEX and LINK (a linked style sheet among them). One OK
// inserts every element whose main field is filled, each on a line of its
// own, inside the page's HEAD when the user agrees.
//
// The lines are made by a plain function over THeadFields.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace platform {
class TPageControl;
class TRadioGroup;
class TUpDownEdit;
} // namespace platform

struct THeadFields
{
    // BASE
    QString Url;    // ComboBox3, the main field
    QString Target; // Edit5
    // META
    int MetaForm = 0;                   // RadioGroup1: 0 "-----", 1 Refresh, 2 Ext-Cache, 3 Reply-to, 4 Expires
    QString Meta;                       // Edit2, the main field
    QString Content;                    // Edit11
    QString Name;                       // Edit1 (the instructions of Ext-Cache)
    QString Delay = QStringLiteral("20"); // Edit3
    // ISINDEX
    QString Action; // Edit8, the main field
    QString Prompt; // Edit9
    // LINK
    QString Link;   // ComboBox1, the main field
    QString Rel;    // Edit7
    QString Rev;    // Edit6
    bool StyleSheet = false; // CheckBox1
};

// The elements the fields make, one line each (without its line end), in
// the order BASE, META, ISINDEX, LINK; an element whose main field is empty
// is left out.
QStringList BuildHeadLines(const THeadFields &Fields);

class THeaderFrm : public QDialog
{
    Q_OBJECT

public:
    explicit THeaderFrm(QWidget *Parent = nullptr);
    ~THeaderFrm() override;

    // ----- Components -------------------------------------------------------------
    platform::TPageControl *EntetePgCtrl = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QWidget *TabSheet4 = nullptr;
    // Base
    QLabel *Label7 = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QLabel *Label8 = nullptr;
    QLineEdit *Edit5 = nullptr;
    platform::TRadioGroup *RadioGroup2 = nullptr;
    // Meta
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    platform::TRadioGroup *RadioGroup1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit11 = nullptr;
    QToolButton *OuvrirBtn = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label6 = nullptr;
    platform::TUpDownEdit *Edit3 = nullptr; // with UpDown1
    // Link
    QLabel *Label12 = nullptr;
    QLabel *Label9 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QToolButton *OuvrirBtn2 = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *Edit7 = nullptr;
    QLabel *Label11 = nullptr;
    QLineEdit *Edit6 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    // Isindex
    QLabel *Label15 = nullptr;
    QLabel *Label13 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QLabel *Label14 = nullptr;
    QLineEdit *Edit9 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help

    THeadFields Fields() const;
    // The control that has the focus when the dialog shows (the launcher's
    // choice by command).
    QWidget *FocusControl = nullptr;

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void RadioGroup1Click(QObject *Sender);
    void RadioGroup2Click(QObject *Sender);
    void OuvrirBtnClick(QObject *Sender);
    void OuvrirBtn2Click(QObject *Sender);
    void CheckBox1Click(QObject *Sender);
    void Edit3Change(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    // A file chosen in Mode, as the page refers to it; empty when cancelled.
    QString ChooseFile(quint8 Mode);
    bool m_shown = false;
};

// The one instance while the dialog is open; its launcher creates and frees it.
extern THeaderFrm *HeaderFrm;
