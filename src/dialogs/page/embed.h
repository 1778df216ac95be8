#pragma once

// The media dialog, one form with three pages of which the opener keeps one:
// an embedded module (EMBED), a background sound (BGSOUND), or the video
// extension of an image, which the image dialog fills and reads back and
// which inserts nothing. It reads no existing markup.
//
// The tags are built by plain functions over TEmbedFields.

#include "scripting/events.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
namespace platform {
class TPageControl;
class TRadioGroup;
class TUpDownEdit;
} // namespace platform

struct TEmbedFields
{
    QString Source;
    QString Border;
    QString Width = QStringLiteral("145");
    QString Height = QStringLiteral("60");
    QString Volume = QStringLiteral("60");
    int Align = 0; // at the bottom, in the middle, at the top
    bool Loop = false;
    bool AutoStart = false;
    bool Hidden = false;
    bool SmallConsole = false;

    bool operator==(const TEmbedFields &) const = default;
};

// The EMBED tag, EventAttributes before its ">".
QString BuildEmbedTag(const TEmbedFields &Fields, const QString &EventAttributes);
// The BGSOUND tag (it takes no events).
QString BuildBgSoundTag(const QString &Source, const QString &Loop);

// The edit rules. Border, width and height: a value that is not a number or
// is negative is cleared. Volume: not a number or negative is "0", above 100
// "100". Loops: anything but "-1" that is 0, not a number or outside
// -1..9999 is cleared.
QString EmbedSizeText(const QString &Text);
QString EmbedVolumeText(const QString &Text);
QString EmbedLoopText(const QString &Text);

class TEmbedFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TEmbedFrm(QWidget *Parent = nullptr);
    ~TEmbedFrm() override;

    // ----- Components -------------------------------------------------------------
    platform::TPageControl *SoundPgCtrl = nullptr;
    QWidget *TabSheet1 = nullptr; // EMBED
    QWidget *TabSheet2 = nullptr; // BGSOUND
    QWidget *TabSheet3 = nullptr; // video
    // EMBED
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QToolButton *BitBtn1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label4 = nullptr;
    platform::TUpDownEdit *EditBorder = nullptr;
    QLabel *Label5 = nullptr;
    platform::TUpDownEdit *EditWidth = nullptr;
    QLabel *Label6 = nullptr;
    platform::TUpDownEdit *EditHeight = nullptr;
    QLabel *Label9 = nullptr;
    platform::TUpDownEdit *Edit3 = nullptr; // volume
    platform::TRadioGroup *RadioGroup1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QCheckBox *CheckBox5 = nullptr;
    // BGSOUND
    QLabel *Label8 = nullptr;
    QLabel *Exp1 = nullptr;
    QLabel *Label7 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QToolButton *BitBtn3 = nullptr;
    QLabel *Label11 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // loop
    QLabel *Label12 = nullptr;
    // Video
    QLabel *Label13 = nullptr;
    QLabel *exp2 = nullptr;
    QLabel *Label15 = nullptr;
    QComboBox *ComboBox3 = nullptr;
    QToolButton *BitBtn4 = nullptr;
    QLabel *Label14 = nullptr;
    platform::TUpDownEdit *Edit2 = nullptr; // loop
    QLabel *Label16 = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    platform::TRadioGroup *RadioGroup3 = nullptr;

    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn2 = nullptr; // Help
    QPushButton *BitBtnScript = nullptr;

    // What the EMBED page holds.
    TEmbedFields Fields() const;
    TEventsFrm *Events() const { return m_events.get(); }

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void SizeChange(QObject *Sender);
    void Edit3Change(QObject *Sender);
    void LoopExit(QObject *Sender);
    void CheckBox5Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void BitBtnScriptClick(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The two source checks of OK: false when the dialog stays open.
    bool SourceAccepted(const QString &Source, bool EmptyAsked);
    QWidget *m_page = nullptr;
    ScopedEventsFrm m_events;
};

// The one instance while the dialog is open; its opener creates and frees it.
extern TEmbedFrm *EmbedFrm;
