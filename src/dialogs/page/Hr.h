#pragma once

// The horizontal rule dialog: an HR tag with its width (pixels or per cent),
// alignment, thickness, shading, colour and event handlers, and a sample of
// the line drawn to scale. Its launcher (TMainForm::HRClick) puts a rule
// selected in the page into SelectedText; OK then replaces it.
//
// The reading and writing of the tag are plain functions over THrFields.

#include "scripting/EventAttributes.h"
#include "scripting/events.h"

#include <QColor>
#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class TColorPickButton;
namespace platform {
class TRadioGroup;
class TUpDownEdit;
} // namespace platform

using TColor = QColor;

struct THrFields
{
    bool Percent = true;                   // the width in per cent
    QString Width = QStringLiteral("100"); // empty for none
    QString Size = QStringLiteral("2");    // thickness in pixels
    int Align = 1;                         // 0 left, 1 centre, 2 right
    bool Shade = true;                     // no NOSHADE
    TColor Color = QColor(0, 0, 0);
    TEventCodes Events;

    bool operator==(const THrFields &) const = default;
};

// The width as its edit keeps it: a number outside 0..100 (per cent) or
// 0..9999 (pixels), or 0, clears it.
QString HrWidthText(const QString &Text, bool Percent);
// The thickness as its edit keeps it: outside 1..10 it is "1".
QString HrSizeText(const QString &Text);

// The fields of an HR tag (the first tag in Text), as the dialog shows
// them; a colour by number or by name.
THrFields ReadHrTag(const QString &Text);
// The attributes the rule dialog reads and writes (its events included):
// the others of a rule it edits are kept as they were.
QStringList HrAttributeNames();
// The tag the fields make, EventAttributes before its ">".
QString BuildHrTag(const THrFields &Fields, const QString &EventAttributes);

class THrFrm : public QDialog
{
    Q_OBJECT

public:
    explicit THrFrm(QWidget *Parent = nullptr);
    ~THrFrm() override;

    // ----- Components -------------------------------------------------------------
    QLabel *Label2 = nullptr;
    QGroupBox *EsquisseBox = nullptr; // preview
    QFrame *Panel2 = nullptr;         // the sample area
    QFrame *Panel3 = nullptr;         // the sample line
    QGroupBox *GroupBox1 = nullptr;   // line properties
    QLabel *Label7 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // width, with UpDown1
    QCheckBox *LargeurCheck = nullptr;      // per cent
    QLabel *Label4 = nullptr;
    platform::TUpDownEdit *Edit2 = nullptr; // thickness, with UpDown2
    QLabel *Label6 = nullptr;
    QLabel *Label3 = nullptr;
    TColorPickButton *ColorButton1 = nullptr;
    QLabel *Exp1 = nullptr;
    platform::TRadioGroup *RadioGroup1 = nullptr; // alignment
    QCheckBox *CheckBox2 = nullptr;               // shading
    QPushButton *BitBtnScript = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help

    // What the controls hold (the events from the dialog's event dialog).
    THrFields Fields() const;
    // The dialog's own event dialog, EventsFrm while it is open.
    TEventsFrm *Events() const { return m_events.get(); }

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void Edit2Change(QObject *Sender);
    void LargeurCheckClick(QObject *Sender);
    void RadioGroup1Click(QObject *Sender);
    void CheckBox2Click(QObject *Sender);
    void ColorButton1ColorChange(QObject *Sender);
    void ColorButton1DblClick(QObject *Sender);
    void BitBtnScriptClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ReadExistingTag();
    // The sample line's size, place, bevel and colour from the controls.
    void PlaceSample();

    ScopedEventsFrm m_events;
    QString m_tagAsShown; // the tag the fields made when an existing one was shown
};

// The one instance while the dialog is open; its launcher creates and frees it.
extern THrFrm *HrFrm;
