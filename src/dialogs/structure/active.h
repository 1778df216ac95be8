#pragma once

// The ActiveX object dialog: an OBJECT element with its attributes, PARAM
// lines and handlers. Its launcher (TMainForm::ActiveXClick) puts an OBJECT
// selected in the page into SelectedText; OK then replaces it, keeping what
// the dialog does not show.

#include "dialogs/structure/ObjectTags.h"
#include "scripting/events.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TParamPage;
namespace platform {
class TPageControl;
class TUpDownEdit;
} // namespace platform

class TActiveFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TActiveFrm(QWidget *Parent = nullptr);
    ~TActiveFrm() override;

    platform::TPageControl *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Exp1 = nullptr;
    QLineEdit *Edit4 = nullptr;  // CLASSID
    QLineEdit *Edit3 = nullptr;  // CODEBASE
    QLineEdit *Edit2 = nullptr;  // TYPE
    QLineEdit *Edit1 = nullptr;  // STANDBY
    QLineEdit *Edit8 = nullptr;  // NAME
    QLineEdit *Edit10 = nullptr; // CODETYPE
    QLineEdit *Edit11 = nullptr; // DATA
    QComboBox *ComboBox2 = nullptr;
    platform::TUpDownEdit *EditWidth = nullptr;
    platform::TUpDownEdit *EditHeight = nullptr;
    QLineEdit *VspaceEdit = nullptr;
    QLineEdit *HSpaceEdit = nullptr;
    platform::TUpDownEdit *Edit7 = nullptr; // BORDER
    QLineEdit *Edit9 = nullptr;             // TABINDEX
    QCheckBox *CheckBox1 = nullptr;         // NOTAB
    QCheckBox *CheckBox2 = nullptr;         // DECLARE
    TParamPage *Params = nullptr;
    QPushButton *BitBtnScript = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    // What the controls hold, with what was kept of the element read.
    TObjectFields Fields() const;
    void SetFields(const TObjectFields &Fields);
    TEventsFrm *Events() const { return m_events.get(); }

    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void BitBtnScriptClick(QObject *Sender);
    void CheckBox1Click(QObject *Sender);
    void VspaceEditChange(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    ScopedEventsFrm m_events;
    QString m_kept;
    QString m_rest;
    TReadTag m_read; // the attributes shown, as read
};

extern TActiveFrm *ActiveFrm;
