#pragma once

// The marquee dialog: wraps the selection in a scrolling text banner, a
// MARQUEE element (inside a FONT COLOR when the text is not black), with a
// preview box in which a sample text scrolls as the banner will. It reads no
// existing marquee.
//
// The markup and the preview's step are plain functions.

#include "scripting/events.h"

#include <QColor>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class TColorPickButton;
namespace platform {
class TRadioGroup;
class TUpDownEdit;
} // namespace platform

struct TMarqueeFields
{
    QString Width;
    bool WidthPercent = true;
    QString Height;
    bool HeightPercent = true;
    QString VSpace;
    QString HSpace;
    QString Loop;
    int Align = 0;     // to the left, to the right, at the top, at the bottom, to the center
    int Behavior = 0;  // scroll, slide, alternate
    int Direction = 0; // left, right
    QString Amount = QStringLiteral("6");
    QString Delay = QStringLiteral("16");
    QColor TextColor = QColor(0, 0, 0);
    QColor BackColor = QColor(0xC0, 0xC0, 0xC0);

    bool operator==(const TMarqueeFields &) const = default;
};

// The begin text (the FONT when the text is not black, then the MARQUEE
// tag, EventAttributes before its ">") and the end text.
QString BuildMarqueeBegin(const TMarqueeFields &Fields, const QString &EventAttributes);
QString MarqueeEndText(const TMarqueeFields &Fields);

// The edit rules. Width and height: 0, not a number or outside 0..100 (per
// cent) or 0..9999 is cleared. Loop: the same with -1..9999. Spaces, scroll
// amount and delay: 0, not a number or negative is cleared.
QString MarqueeSizeText(const QString &Text, bool Percent);
QString MarqueeLoopText(const QString &Text);
QString MarqueeSpaceText(const QString &Text);

// The preview. The sample text stands at Offset (from the box's horizontal
// range, 640, at first); each tick moves it by the scroll amount (4 when not
// a number, at most 50), to the left or right, coming back in from the other
// side, or to and fro between the text's and the box's widths less 56 for
// "Alternate". Returns the new offset.
constexpr int MarqueeRange = 640;
struct TMarqueePreview
{
    int Offset = MarqueeRange;
    bool Bounce = false;
};
int MarqueeStep(TMarqueePreview &State, int Behavior, int Direction, const QString &Amount, int TextWidth,
                int BoxWidth);
// The time to the next tick: 5 ms for each unit of the delay, 80 when the
// delay is not a number.
int MarqueeInterval(const QString &Delay);

class TMarqueeFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TMarqueeFrm(QWidget *Parent = nullptr);
    ~TMarqueeFrm() override;

    // ----- Components -------------------------------------------------------------
    QLabel *Label1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label5 = nullptr;
    platform::TUpDownEdit *EditWidth = nullptr;
    QCheckBox *LargeurCheck = nullptr;
    QLabel *Label6 = nullptr;
    platform::TUpDownEdit *EditHeight = nullptr;
    QCheckBox *HauteurCheck = nullptr;
    QLabel *Label7 = nullptr;
    platform::TUpDownEdit *EditVspace = nullptr;
    QLabel *Label8 = nullptr;
    platform::TUpDownEdit *EditHspace = nullptr;
    QLabel *Label3 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // loop
    QLabel *Label11 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboBox1 = nullptr; // alignment
    platform::TRadioGroup *RadioGroup1 = nullptr; // behaviour
    platform::TRadioGroup *RadioGroup3 = nullptr; // direction
    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label9 = nullptr;
    platform::TUpDownEdit *EditTotal = nullptr;
    QLabel *Label10 = nullptr;
    platform::TUpDownEdit *EditDelai = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *Label13 = nullptr;
    TColorPickButton *ColorButton1 = nullptr;
    QLabel *Label4 = nullptr;
    TColorPickButton *ColorButton2 = nullptr;
    QGroupBox *GroupBox4 = nullptr;
    QWidget *ScrollBox1 = nullptr;
    QLabel *Label12 = nullptr;
    QLabel *Exp1 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help
    QPushButton *BitBtnScript = nullptr;
    QTimer *Timer1 = nullptr;

    TMarqueeFields Fields() const;
    TEventsFrm *Events() const { return m_events.get(); }
    const TMarqueePreview &Preview() const { return m_preview; }

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Timer1Timer(QObject *Sender);
    void EditSizeChange(QObject *Sender);
    void Edit1Exit(QObject *Sender);
    void SpaceChange(QObject *Sender);
    void PercentClick(QObject *Sender);
    void ColorButton1ColorChange(QObject *Sender);
    void ColorButton2ColorChange(QObject *Sender);
    void ColorButtonDblClick(QObject *Sender);
    void BitBtnScriptClick(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    void closeEvent(QCloseEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TMarqueePreview m_preview;
    ScopedEventsFrm m_events;
};

// The one instance while the dialog is open; its opener creates and frees it.
extern TMarqueeFrm *MarqueeFrm;
