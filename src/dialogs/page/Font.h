#pragma once

// The font dialog: a FONT tag (faces, size, colour, event handlers) or a
// BASEFONT tag, with any of 24 text-style tags, around the selected text,
// and a sample of the look. The main window opens it with CallerMode 1 (OK
// writes into the page; a FONT span selected in the page is re-edited and
// replaced); the table cell dialog opens it with CallerMode 0 and takes
// BeginText and EndText after OK.
//
// The reading and writing of the markup are plain functions over
// TFontFields.

#include "scripting/EventAttributes.h"
#include "scripting/events.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;
class TColorPickButton;
namespace platform {
class TPageControl;
}

using TColor = QColor;

constexpr int FontStyleCount = 24;

// The style check boxes, CheckBox1 to CheckBox24, in the dialog's order,
// which is the order their tags are written in.
struct TFontStyleInfo
{
    const char *Caption;
    const char *Tag;  // upper case, without "<" and ">"
    int Read;         // the place in which an existing span is examined (1..24)
};
const TFontStyleInfo &FontStyleInfo(int Index);
// The style indices in the order an existing span is examined.
const std::array<int, FontStyleCount> &FontStyleReadOrder();

struct TFontFields
{
    QStringList Faces;                       // FACE, in order
    QString Size = QStringLiteral("3");      // "3" written as nothing
    TColor Color;                            // invalid: no colour
    bool BaseFont = false;                   // BASEFONT instead of FONT
    std::array<bool, FontStyleCount> Styles{};
    TEventCodes Events;

    bool operator==(const TFontFields &) const = default;
};

// The size as its edit keeps it: a signed size ("+1", "-2") stays; any
// other text from 8 up becomes "7", below 1 (or no number) "1".
QString FontSizeText(const QString &Text);
// The HTML size 1..7 the sample shows for a size text.
int FontSampleSize(const QString &Text);

// The fields of a FONT span (from "<FONT" through "</FONT>"): faces, size,
// colour and handlers from its first FONT tag, each style checked when its
// begin and end tags both stand in the span (any case).
TFontFields ReadFontSpan(const QString &Span);

// The FACE attribute: a blank, FACE= and the faces, each in double quotes,
// joined by commas; empty without faces.
QString FontFaceAttribute(const QStringList &Faces);

// The texts OK builds: the FONT tag (with EventAttributes) or BASEFONT tag
// when it has something to say, and the style tags, their ends closing in
// reverse order.
void BuildFontText(const TFontFields &Fields, const QString &EventAttributes, QString &BeginText, QString &EndText);

// A FONT span re-edited: its first FONT tag and first closing FONT tag
// (any case) come out, and so do the begin and end tags of each style it
// holds both of; the rest, between BeginText and EndText.
QString RebuildFontSpan(const QString &Span, const QString &BeginText, const QString &EndText);
// The same, taking out only the styles marked in Remove; the span's closing
// tag is its last "</FONT" (a font inside it keeps its own).
QString RebuildFontSpan(const QString &Span, const QString &BeginText, const QString &EndText,
                        const std::array<bool, FontStyleCount> &Remove);
// A FONT span re-edited in the dialog: Shown holds the fields as the dialog
// showed the span, Fields as OK finds them. What the user left alone stays
// as the page had it: the FONT tag's attributes (those the dialog does not
// show, and the ones unchanged, as written) and the style tags inside; the
// styles checked are added around the whole text, the ones unchecked taken
// out.
QString ReeditFontSpan(const QString &Span, const TFontFields &Shown, const TFontFields &Fields,
                       const QString &EventAttributes, const QString &ShownEventAttributes);
// The first FONT start tag of Span as written (empty when none).
QString FontStartTag(const QString &Span);
// The attributes the font dialog reads and writes (its events included).
QStringList FontAttributeNames();

// What the sample shows.
struct TFontSampleLook
{
    QString Family;
    bool Monospace = false;
    int PointSize = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool RightAligned = false;
    int Offset = 0; // pixels below (positive) or above the base line
};
TFontSampleLook FontSampleLook(const QString &Face, const QString &SizeText, const std::array<bool, FontStyleCount> &Styles);

class TFontFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TFontFrm(QWidget *Parent = nullptr);
    ~TFontFrm() override;

    // ----- Public fields ----------------------------------------------------------
    // 1: OK writes into the page; 0: OK only leaves BeginText and EndText.
    quint8 CallerMode = 1;
    QString BeginText;
    QString EndText;

    // ----- Components -------------------------------------------------------------
    QLabel *TitreLbl = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr; // size
    QListWidget *ListBox1 = nullptr;
    QGroupBox *GroupBox2 = nullptr; // preview
    QFrame *Panel2 = nullptr;
    QLabel *Label3 = nullptr; // the sample
    platform::TPageControl *AttributPgCtrl = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QGroupBox *GroupBox1 = nullptr; // colour
    QLabel *Label4 = nullptr;
    TColorPickButton *ColorButton1 = nullptr;
    QLabel *Exp2 = nullptr;
    QGroupBox *GroupBox3 = nullptr; // faces
    QLabel *Label5 = nullptr;
    QComboBox *FontName = nullptr;
    QPushButton *AjouterBtn = nullptr;
    QLabel *Exp1 = nullptr;
    QLabel *Label2 = nullptr;
    QListWidget *FontList = nullptr;
    QToolButton *HautBtn = nullptr;
    QToolButton *BasBtn = nullptr;
    QPushButton *EffacerBtn = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Net1 = nullptr;
    QLabel *Exp3 = nullptr;
    std::array<QCheckBox *, FontStyleCount> CheckBoxes{}; // CheckBox1..CheckBox24
    QCheckBox *ChkBaseFont = nullptr;
    QPushButton *BitBtnScript = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help
    QTimer *Timer1 = nullptr;       // the blinking sample

    // The chosen text colour, which the blinking sample returns to.
    TColor BlinkColor = QColor(0, 0, 0);

    // What the controls hold (the events from the dialog's event dialog).
    TFontFields Fields() const;
    TEventsFrm *Events() const { return m_events.get(); }

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void FormClose(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void ListBox1Click(QObject *Sender);
    void FontNameChange(QObject *Sender);
    void AjouterBtnClick(QObject *Sender);
    void EffacerBtnClick(QObject *Sender);
    void HautBtnClick(QObject *Sender);
    void BasBtnClick(QObject *Sender);
    void FontListClick(QObject *Sender);
    void FontListMouseDown(QObject *Sender);
    void ColorButton1ColorChange(QObject *Sender);
    void ColorButton1DblClick(QObject *Sender);
    void ChkBaseFontClick(QObject *Sender);
    void BitBtnScriptClick(QObject *Sender);
    void Timer1Timer(QObject *Sender);
    // Any of the 24 style boxes.
    void CheckBoxClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    void done(int Result) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ReadExistingTag();
    QString BuildFaceAttribute() const;
    // Each style box enabled and checked again from its kept state, or
    // keeping its state, unchecked and disabled.
    void EnableStyles(bool Enable);
    // The sample from the controls.
    void UpdateSample();
    void SetSampleColor(const QColor &Color);

    ScopedEventsFrm m_events;
    QString m_sampleFace = QStringLiteral("Times New Roman");
    std::array<bool, FontStyleCount> m_keptStyles{};
    bool m_blinkOn = false;
    TFontFields m_shown;         // the fields as an edited span was shown
    QString m_shownEvents;       // and its handlers
    bool m_edited = false;       // a span was read
};

// The one instance while the dialog is open; its opener creates and frees it.
extern TFontFrm *FontFrm;
