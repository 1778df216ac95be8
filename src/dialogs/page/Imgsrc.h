#pragma once

// The image dialog: an IMG tag, or a form image (INPUT TYPE="image") that is
// given a FORM of its own when it lands outside every form, with a preview
// of the picture framed by its border and spacing. It reads a selected tag
// back, and keeps the video extension of the image (DYNSRC, LOOP, START,
// CONTROLS) through the video page of the media dialog. Other dialogs open it
// with CallerMode 0 to have a tag built for them (TagText) without anything
// inserted.
//
// The reading and writing of the tag are plain functions over TImgFields.

#include "scripting/events.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class TCaptionButton;
class TFlatButton;
class TGifAnimation;
class TImageList;
class TPictureBox;
namespace platform {
class TUpDownEdit;
} // namespace platform

// The alignments of the alignment menu, in its order; the first writes none.
enum TImgAlign : int {
    iaBottom,
    iaMiddle,
    iaTop,
    iaLeft,
    iaRight,
    iaTextTop,
    iaAbsMiddle,
    iaAbsBottom,
    iaBaseline,
    ImgAlignCount
};

// The video extension of an image (Explorer's): the video file, how often it
// plays (-1 for ever), its control panel, and whether it starts when the
// mouse comes over it rather than when the page opens.
struct TImgVideo
{
    QString Source; // empty: no video
    int Loop = 1;
    bool Controls = false;
    bool StartOnMouseOver = false;

    bool operator==(const TImgVideo &) const = default;
};

struct TImgFields
{
    bool FormImage = false;
    QString Source;
    QString LowSource;
    QString Alt;
    QString Name;
    QString Border = QStringLiteral("0");
    QString Width = QStringLiteral("0");  // pixels, or a number and "%"
    QString Height = QStringLiteral("0");
    QString VSpace;
    QString HSpace;
    int Align = iaBottom;
    bool IsMap = false;
    TImgVideo Video;
    TEventCodes Events;

    bool operator==(const TImgFields &) const = default;
};

// The ALIGN value written for an alignment; empty for iaBottom.
QString ImgAlignValue(int Align);
// The alignment of an ALIGN value, any case; -1 for a value that names none.
int ImgAlignOf(const QString &Value);

// The events an image tag carries.
std::span<const TEventId> ImgEvents();

// The fields of an IMG or INPUT tag (Tag may hold text around it: the tag is
// the first "<IMG" or "<INPUT TYPE=" in it, to its closing ">"). Found is
// set to whether there was such a tag; without one the fields are the
// defaults. FormImage is left as it was in Start.
TImgFields ReadImgTag(const QString &Tag, const TImgFields &Start = TImgFields(), bool *Found = nullptr);
// The tag ReadImgTag reads in Tag, as written; empty when none.
QString ImgOriginalTag(const QString &Tag);
// The attributes the image dialog reads and writes (its events included;
// TYPE for a form image): the others of a tag it edits are kept.
QStringList ImgAttributeNames(bool FormImage);
// The tag the fields make, EventAttributes before its ">"; the border, sizes
// and spaces without quotes where they can stand so (PlainValue).
QString BuildImgTag(const TImgFields &Fields, const QString &EventAttributes);

// The edit rules. The border: not a number or negative is "0", above 999
// "999". A width or height: empty stays empty; a number of per cent (0..100
// and "%") stays as written; negative or not a number gives Current (the
// picture's present size); above 9999 gives "9999".
QString ImgBorderText(const QString &Text);
QString ImgSizeText(const QString &Text, int Current);

// Where the preview puts the picture and its border frame: Natural is the
// picture's own size; a width or height that is a number of pixels (not 0)
// sizes the picture; the border is kept in a byte; spaces that are not
// numbers (or negative) count as 0. Empty rectangles when the picture has no
// size.
struct TImgPreview
{
    QRect Image;
    QRect Frame;
};
TImgPreview ImgPreviewGeometry(QSize Natural, const TImgFields &Fields);

// The video extension of the image dialog, kept for the program between its
// uses ("Erase All" resets it).
extern QString VideoSource;
extern int VideoLoop;
extern quint8 VideoControls;
extern quint8 VideoStartOnMouseOver;

class TImgSrcFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TImgSrcFrm(QWidget *Parent = nullptr);
    ~TImgSrcFrm() override;

    // ----- Mode fields, set by the opener before showing ----------------------
    // 1: OK inserts into the active document; 0: OK only builds TagText.
    quint8 CallerMode = 1;
    // 1: an INPUT TYPE="image" in place of an IMG.
    quint8 FormImage = 0;
    // 1: the tag in SelectedText fills the dialog.
    quint8 EditExisting = 0;
    // The tag OK built.
    QString TagText;
    // 1 while a picture is loading: the radio buttons ignore clicks.
    quint8 PictureLoading = 0;

    // ----- Components -------------------------------------------------------------
    QFrame *Panel1 = nullptr; // the upper panel
    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr; // source
    QToolButton *SpeedButton3 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *ComboBox2 = nullptr; // low source
    QToolButton *SpeedButton4 = nullptr;
    QLabel *Net1 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit2 = nullptr; // alternative text
    QLabel *Label5 = nullptr;
    QLineEdit *Edit1 = nullptr; // name
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label6 = nullptr;
    platform::TUpDownEdit *EditBorder = nullptr;
    QLabel *Label7 = nullptr;
    platform::TUpDownEdit *EditWidth = nullptr;
    QLabel *Label8 = nullptr;
    platform::TUpDownEdit *EditHeight = nullptr;
    QLabel *Label9 = nullptr;
    QLineEdit *VspaceEdit = nullptr;
    QLabel *Label10 = nullptr;
    QLineEdit *HSpaceEdit = nullptr;
    QLabel *Label2 = nullptr; // the explanation
    TImageList *iltemp = nullptr;
    TFlatButton *SpeedButton1 = nullptr; // alignment
    TFlatButton *SpeedButton5 = nullptr; // video page
    TFlatButton *ParDefautBtn = nullptr; // Erase All
    QMenu *PopupMenu1 = nullptr;
    QAction *AlignItems[ImgAlignCount] = {}; // Aubas1, Aumilieu1, ...
    QRadioButton *RadioButton1 = nullptr; // main image
    QRadioButton *RadioButton2 = nullptr; // low image
    QCheckBox *CheckBox1 = nullptr;       // ISMAP
    QFrame *Panel4 = nullptr;             // the preview's header
    QLabel *Label11 = nullptr;
    QToolButton *SpeedButton6 = nullptr;  // hides the upper panel
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *PreviewArea = nullptr;
    QFrame *Shape1 = nullptr;
    TPictureBox *MultiImage1 = nullptr;
    TGifAnimation *GIFImage1 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn3 = nullptr; // Help
    QPushButton *ScriptBtn = nullptr;
    TCaptionButton *CaptionBtnHelp = nullptr; // the title's help button

    // What the controls hold (the video part from the unit's variables, the
    // events from the dialog's event dialog).
    TImgFields Fields() const;
    // The checked alignment.
    int Alignment() const;
    void SetAlignment(int Align);
    // The dialog's own event dialog, EventsFrm while it is open.
    TEventsFrm *Events() const { return m_events.get(); }

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void ReadExistingTag();
    void ComboBox1Change(QObject *Sender);
    void ComboBox2Change(QObject *Sender);
    void RadioButton1Click(QObject *Sender);
    void RadioButton2Click(QObject *Sender);
    void EditBorderChange(QObject *Sender);
    void EditWidthChange(QObject *Sender);
    void EditHeightChange(QObject *Sender);
    void SpaceChange(QObject *Sender);
    void Sb3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void ParDefautBtnClick(QObject *Sender);
    void ScriptBtnClick(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
    void UpdatePreview();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    // Loads the picture File into the image control (GIFs through their
    // first frame); false when there is no such file or it cannot be read.
    bool LoadPicture(const QString &File);
    // The file a combo names, as a path on disk (relative to the document).
    QString PictureFile(const QString &Name) const;
    // The browse of the source (Low false) or the low source.
    void Browse(QComboBox *Combo, bool Low);
    // The picture's own size, as last loaded.
    QSize m_natural;
    bool m_shown = false;
    bool m_placing = false;
    QString m_tagOriginal; // the tag being edited, as written
    QString m_tagAsShown;  // the tag its fields made when shown
    ScopedEventsFrm m_events;
};

// The one instance while the dialog is open; its opener creates and frees it.
extern TImgSrcFrm *ImgSrcFrm;
