#pragma once

// The FORM tag dialog: a FORM element around the editor's selection, with
// its name, action, send method, encoding, target frame and events. The
// form command opens it on the user's selection; the form-element dialog
// and the image dialog open it on the control they have just inserted
// outside every form. It reads no existing tag.

#include "scripting/events.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class TPageControl;
class TRadioGroup;
} // namespace platform

class TFormeFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TFormeFrm(QWidget *Parent = nullptr);
    ~TFormeFrm() override;

    // The FORM begin tag OK built, without its line end.
    QString FormTag;
    // The user changed the action since the protocol was last chosen.
    quint8 ActionEdited = 0;

    // ----- Components -------------------------------------------------------------
    platform::TPageControl *PageControlDeFormulaire = nullptr;
    QWidget *TabSheet1 = nullptr; // general
    QWidget *TabSheet2 = nullptr; // frame target
    QWidget *TabSheet3 = nullptr; // JavaScript
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *ComboBox1 = nullptr; // action
    QLabel *Labele = nullptr;       // the action's example
    platform::TRadioGroup *RadioGroup2 = nullptr; // protocol
    platform::TRadioGroup *RadioGroup1 = nullptr; // send method
    platform::TRadioGroup *RadioGroup4 = nullptr; // encoding
    QLabel *Label26 = nullptr;
    QLabel *Label27 = nullptr;
    QLineEdit *Edit2 = nullptr; // target
    platform::TRadioGroup *RadioGroup3 = nullptr; // predefined targets
    QLabel *Label29 = nullptr;
    QLabel *Label30 = nullptr;
    QLineEdit *Edit8 = nullptr; // name
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help
    QPushButton *BitBtn2 = nullptr; // Script

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void RadioGroup2Click(QObject *Sender);
    void RadioGroup3Click(QObject *Sender);
    void ComboBox1Change(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void Button3Click(QObject *Sender);

    // The dialog's own event dialog: an opener's codes stay its own.
    TEventsFrm *Events() const { return m_events.get(); }

protected:
    void showEvent(QShowEvent *Event) override;

private:
    ScopedEventsFrm m_events;
};

// The one instance while the dialog is open; its opener creates and frees it.
extern TFormeFrm *FormeFrm;

// Whether the caret of the active document lies outside every form, so that
// controls inserted there want a FORM of their own: the document has no
// "<FORM", or no "<FORM" stands before the caret or no "</FORM>" after it,
// or the nearest form before the caret is already closed.
bool CaretOutsideEveryForm();
