#pragma once

// The form-element dialog: one form control per use (check boxes, radio
// buttons, a list box, a combo box, a text area, a text or password box, a
// button, a hidden entry or a file field), one page per kind. Its opener
// chooses the page and the sub-kind; the dialog shows that page alone. The
// value pages build their values in editors that show them as a browser
// would, the others keep a preview of their sizes. OK inserts the control at
// the caret in one undo step and, outside every form, puts a FORM around it
// through the FORM tag dialog.

#include "dialogs/structure/FormMarkup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class TPageControl;
class TRadioGroup;
class TUpDownEdit;
} // namespace platform

namespace structure {
class TElementBox;
class TValueListBox;
} // namespace structure

class TBoitesFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TBoitesFrm(QWidget *Parent = nullptr);
    ~TBoitesFrm() override;

    // ----- State -------------------------------------------------------------------
    // Text box: 0 text, 1 password. Button: 0 button, 1 reset, 2 submit. Set
    // by the opener, shown as the page's radio item.
    quint8 SubKind = 0;
    // The combo-box value written as pre-selected; nothing sets it, so every
    // value is written in the VALUE form.
    QString SelectedOption;
    // The value being edited in place in the list box and in the combo
    // page's list, -1 when none.
    int ListEditIndex() const;
    int ComboEditIndex() const;

    // ----- Components -------------------------------------------------------------
    platform::TPageControl *BoitesPgCtrl = nullptr;
    QWidget *TabSheet1 = nullptr; // check box
    QWidget *TabSheet2 = nullptr; // radio button
    QWidget *TabSheet3 = nullptr; // list box
    QWidget *TabSheet4 = nullptr; // combo box
    QWidget *TabSheet5 = nullptr; // text area
    QWidget *TabSheet6 = nullptr; // text or password box
    QWidget *TabSheet7 = nullptr; // button
    QWidget *TabSheet8 = nullptr; // hidden entry
    QWidget *TabSheet9 = nullptr; // file field

    // Check boxes.
    QLineEdit *Edit1 = nullptr;
    QCheckBox *CheckBoxBR = nullptr;
    structure::TElementBox *ScrollBox1 = nullptr;
    QLineEdit *Edit15 = nullptr;
    QPushButton *Button4 = nullptr;  // add
    QPushButton *Button11 = nullptr; // edit
    QPushButton *Button5 = nullptr;  // erase
    QPushButton *HautBtn = nullptr;
    QPushButton *BasBtn = nullptr;
    QCheckBox *CheckBox3 = nullptr;  // checked by default
    QLineEdit *EditEdit = nullptr;   // in-place editor

    // Radio buttons.
    QLineEdit *Edit2 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    structure::TElementBox *ScrollBox2 = nullptr;
    QLineEdit *Edit17 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button14 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *HautBtn2 = nullptr;
    QPushButton *BasBtn2 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QLineEdit *EditEdit2 = nullptr;

    // List box.
    QLineEdit *Edit3 = nullptr;
    structure::TValueListBox *ListBox1 = nullptr;
    platform::TUpDownEdit *Edit4 = nullptr; // lines displayed
    QCheckBox *CheckBox2 = nullptr;         // multiple selection
    QLineEdit *Edit18 = nullptr;
    QPushButton *Button7 = nullptr;
    QPushButton *Button15 = nullptr;
    QPushButton *Button8 = nullptr;
    QPushButton *HautBtn3 = nullptr;
    QPushButton *BasBtn3 = nullptr;
    QLineEdit *EditEdit3 = nullptr;

    // Combo box.
    QLineEdit *Edit5 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    structure::TValueListBox *ListBox2 = nullptr;
    QCheckBox *CheckBox6 = nullptr; // display as a list
    QLineEdit *Edit16 = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *Button12 = nullptr;
    QPushButton *Button10 = nullptr;
    QPushButton *HautBtn4 = nullptr;
    QPushButton *BasBtn4 = nullptr;
    QLineEdit *EditEdit4 = nullptr;

    // Text area.
    QLineEdit *Edit8 = nullptr;
    platform::TUpDownEdit *Edit6 = nullptr; // columns
    platform::TUpDownEdit *Edit7 = nullptr; // rows
    platform::TRadioGroup *RadioGroup1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr; // initial text, sized as the area

    // Text box.
    QLabel *TexteLbl = nullptr;
    QLineEdit *Edit12 = nullptr;
    platform::TRadioGroup *TexteType = nullptr;
    platform::TUpDownEdit *Edit10 = nullptr; // displayed length
    platform::TUpDownEdit *Edit11 = nullptr; // maximum length
    QLineEdit *Edit13 = nullptr;             // value, sized as the box

    // Button.
    QLabel *ButtonLbl = nullptr;
    platform::TRadioGroup *ButtonType = nullptr;
    QLineEdit *EditButton = nullptr;
    QGroupBox *ButtonGroup = nullptr; // the preview's frame
    QPushButton *ButtonPreview = nullptr;

    // Hidden entry and file field.
    QLineEdit *Edit9 = nullptr;
    QLineEdit *Edit14 = nullptr;
    QLineEdit *Edit19 = nullptr;
    QLineEdit *Edit20 = nullptr;

    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help
    QPushButton *BitBtn2 = nullptr; // Script

    // The kind of the active page.
    structure::FormElementKind ActiveKind() const;
    // The values of the active page, as OK writes them.
    structure::TFormElementFields Fields() const;

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    // Check boxes and radio buttons: add, edit, erase, up, down.
    void Button4Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button11Click(QObject *Sender);
    void Button14Click(QObject *Sender);
    void Button5Click(QObject *Sender);
    void Button6Click(QObject *Sender);
    void HautBtnClick(QObject *Sender);
    void BasBtnClick(QObject *Sender);
    void HautBtn2Click(QObject *Sender);
    void BasBtn2Click(QObject *Sender);
    // List box and combo box.
    void ButtonClick(QObject *Sender);
    void Button9Click(QObject *Sender);
    void Button15Click(QObject *Sender);
    void Button12Click(QObject *Sender);
    void Button89Click(QObject *Sender);
    void Button10Click(QObject *Sender);
    void HautBtn3Click(QObject *Sender);
    void BasBtn3Click(QObject *Sender);
    void HautBtn4Click(QObject *Sender);
    void BasBtn4Click(QObject *Sender);
    void CheckBox6Click(QObject *Sender);
    // The new-value fields enable their Add buttons.
    void Edit15Change(QObject *Sender);
    // Previews of the other pages.
    void Edit4Change(QObject *Sender);
    void Edit6Change(QObject *Sender);
    void Edit7Change(QObject *Sender);
    void RadioGroup1Click(QObject *Sender);
    void Edit10Change(QObject *Sender);
    void Edit11Change(QObject *Sender);
    void TexteTypeClick(QObject *Sender);
    void EditButtonChange(QObject *Sender);
    void ButtonTypeClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildValuePages();
    void BuildOtherPages();
    // The commands of each value page follow what can be done.
    void UpdateElementButtons();
    void UpdateListButtons();
    void AddElement(structure::TElementBox *Box, QLineEdit *Field, QCheckBox *Checked);
    void AddListValue(QLineEdit *Field);
    // A number field given the text of its change rule, without running
    // the rule again.
    static void GuardNumber(platform::TUpDownEdit *Edit, int Minimum, int Replacement);
    void ResetActivePage();
    void UpdateHelpLabels();
    void InsertElement();
    QList<QWidget *> m_pages;
};

// The one instance while the dialog is open; its opener creates and frees it.
extern TBoitesFrm *BoitesFrm;
