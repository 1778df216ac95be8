#pragma once

// The document body dialog: the attributes of the page's BODY tag
// (background picture, the five page colours, fixed background, scroll bar,
// the two margins) and its event handlers, with a preview of the colours.
// Its launcher (TMainForm::BodyClick) holds the event dialog for it and puts
// the page's BODY tag, when it has attributes, into SelectedText.
//
// The reading and writing of the tag are plain functions over TBodyFields;
// the form only shows and collects them.

#include "scripting/EventAttributes.h"

#include <QColor>
#include <QDialog>
#include <QString>

#include <array>
#include <span>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class TColorPickButton;
namespace renderer {
class TPageViewer;
}
namespace platform {
class TUpDownEdit;
}

using TColor = QColor;

// The colour buttons, in their order in the dialog.
enum TBodyColor : int { bcBackground, bcText, bcLink, bcActiveLink, bcVisitedLink, BodyColorCount };

struct TBodyFields
{
    QString Background;                           // BACKGROUND, empty for none
    std::array<TColor, BodyColorCount> Colors{};  // BGCOLOR, TEXT, LINK, ALINK, VLINK
    bool FixedBackground = false;                 // BGPROPERTIES=FIXED
    bool ScrollBar = true;                        // no SCROLL=no
    QString LeftMargin = QStringLiteral("10");    // LEFTMARGIN, "10" written as nothing
    QString TopMargin = QStringLiteral("20");     // TOPMARGIN, "20" written as nothing
    TEventCodes Events;                           // the body's handlers

    bool operator==(const TBodyFields &) const = default;
};

// The events the body offers (its Script button enables them).
std::span<const TEventId> BodyEvents();

// The default colours of the Netscape or the Explorer family.
std::array<TColor, BodyColorCount> BodyDefaultColors(bool Explorer);

// A margin as its edit keeps it: a text whose number is below 1 (or that is
// no number) becomes "0".
QString BodyMarginText(const QString &Text);

// The fields of a BODY tag (Tag as the launcher took it): its attributes by
// name, values whole; colours by number or by name. Missing colours, and
// ones that read as no colour, take the Netscape defaults; missing margins
// "10" and "20".
TBodyFields ReadBodyTag(const QString &Tag);
// The attributes the body dialog reads and writes (its events included):
// the others of the page's BODY tag are kept as they were.
QStringList BodyAttributeNames();

// The tag the fields make: "<BODY", the background, the five colours, the
// Explorer extensions that differ from their defaults, EventAttributes and
// ">".
QString BuildBodyTag(const TBodyFields &Fields, const QString &EventAttributes);

// The sample page of the preview: normal text, link, active link and
// visited link in their colours on the background.
QString BodyPreviewText(const TBodyFields &Fields);

class TBodyFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TBodyFrm(QWidget *Parent = nullptr);
    ~TBodyFrm() override;

    // ----- Components -------------------------------------------------------------
    QLabel *Label2 = nullptr;
    QGroupBox *GroupBox4 = nullptr; // preview
    renderer::TPageViewer *HTML1 = nullptr; // the sample page
    QGroupBox *GroupBox2 = nullptr; // background
    QLabel *Label9 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QToolButton *SpeedButton6 = nullptr; // browse
    QGroupBox *GroupBox1 = nullptr;      // colours
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    std::array<TColorPickButton *, BodyColorCount> ColorButtons{}; // ColorButton1..ColorButton5
    QRadioButton *Netscape = nullptr;
    QRadioButton *Explorer = nullptr;
    QLabel *Net1 = nullptr;
    QLabel *Exp1 = nullptr;
    QGroupBox *GroupBox3 = nullptr; // Explorer extensions
    QLabel *Label1 = nullptr;
    platform::TUpDownEdit *Edit2 = nullptr; // left margin, with UpDown1
    QLabel *Label8 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // top margin, with UpDown2
    QCheckBox *CheckBox1 = nullptr;         // fixed background
    QCheckBox *CheckBox2 = nullptr;         // scroll bar visible
    QPushButton *BitBtn1 = nullptr;         // Script
    QPushButton *BitBtn3 = nullptr;         // Erase: the defaults
    QPushButton *Button1 = nullptr;         // OK
    QPushButton *Button2 = nullptr;         // Cancel
    QPushButton *BitBtn2 = nullptr;         // Help

    // ----- State -------------------------------------------------------------------
    // The last sample page built for the preview.
    QString PreviewText;
    // 1 while the controls are being filled: colour changes then wait for
    // the one preview at the end.
    quint8 Loading = 0;

    // What the controls hold (the events from the event dialog).
    TBodyFields Fields() const;

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void AideBtnClick(QObject *Sender);
    void DefautBtnClick(QObject *Sender);
    void NetscapeClick(QObject *Sender);
    void ExplorerClick(QObject *Sender);
    void Button3Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void Edit2Change(QObject *Sender);
    void ColorButton1ColorChange(QObject *Sender);
    void ColorButtonDblClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void ReadExistingTag();
    void SetDefaults();
    void UpdatePreview();
    // The controls from Fields (events to the event dialog); the preview
    // follows once.
    void ShowFields(const TBodyFields &Fields);
    // The family switch: colours still at the other family's default take
    // this one's.
    void SwapFamily(bool ToExplorer);

    QString m_tagAsShown; // the tag the fields made when an existing one was shown
};

// The one instance while the dialog is open; its launcher creates and frees it.
extern TBodyFrm *BodyFrm;
