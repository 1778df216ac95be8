#pragma once

// The writer of the JavaScript library's scripts: the visible markup of the
// chosen script at the caret, the script's function library copied whole
// from its template file into the page's head, and the script's start and
// stop calls merged into the onLoad and onUnload handlers of the BODY tag.
//
// It works on the active document of the main window through the main
// window's insertion and search services only, and needs no dialog: the
// library dialog hands it the values of its page.

#include <QColor>
#include <QString>
#include <QStringList>

class TMainForm;

namespace platform {
class WindowUpdateLock;
}

namespace scripting {

class Hourglass;

// The pages of the library, in the dialog's order.
enum TScriptPage {
    spBanner = 1,
    spTimeDate,
    spUrlMenu,
    spGradation,
    spImageList,
    spRollover,
    spNoteWindow,
    spNewsBox,
    spRotatingImages,
    spScreenFlash,
    spPassword
};

// Everything a page hands to the writer.
struct TScriptInputs
{
    int Page = spBanner;

    // Banner.
    QString BannerText;
    int BannerDisplay = 0;   // 0 in a text box, 1 on the status bar
    int BannerBehaviour = 0; // 0 scroll, 1 drag letters, 2 typewriter
    int BannerWidth = 40;
    int BannerDelay = 100;

    // Time or date.
    bool DateStyle = false;
    int StyleIndex = 0;
    QString StyleText; // the chosen format's text

    // Item lists: URL menu (texts, URLs), image list (names, files),
    // rotating images (image files, links).
    QStringList ItemTexts;
    QStringList ItemValues;
    bool ListForm = false; // URL menu and image list shown as a list box
    QString MenuTitle;
    QString MenuTarget;
    int MenuLines = 3;

    // Text gradation.
    QString GradationText;
    QString GradationFont;
    QString GradationSize = QStringLiteral("3");
    int GradationColour = 0; // 0 red, 1 green, 2 blue

    // Image list, rollover and rotating images: the size of the picture.
    int ImageWidth = 320;
    int ImageHeight = 240;

    // Rollover.
    QString OutImageFile;
    QString OverImageFile;
    QString RolloverLink; // the whole opening anchor tag
    QString RolloverTarget;

    // Note window.
    QString NoteText;
    QColor NoteBackColour = QColor(255, 255, 255);
    QString NoteImage;
    QColor NoteTextColour = QColor(0, 0, 0);
    QString NoteFont;
    QString NoteSize = QStringLiteral("3");

    // News box.
    QString NewsText;
    int NewsColumns = 40;
    int NewsRows = 8;

    // Rotating images: seconds between two images.
    int RotateSeconds = 10;

    // Screen flash.
    QColor FlashStart = QColor(255, 255, 255);
    QColor FlashEnd = QColor(0, 0, 0);
    int FlashSteps = 64;

    // Password: the protected document's extension, with its dot.
    QString PasswordExtension;
};

enum class TScriptResult {
    Done, // written (or nothing to write): the dialog closes
    Stay  // an input is missing: the user was told, the dialog stays open
};

// S with every double quote made a single quote, then every single quote
// preceded by a backslash.
QString EscapeQuotes(const QString &S);
// S with every line feed made a blank and every carriage return removed.
QString FlattenLineBreaks(const QString &S);
// A path or link put into a single-quoted JavaScript string inside a
// double-quoted attribute: \' for a single quote, &quot; for a double one.
QString JsPathText(const QString &S);
// A value put into a double-quoted attribute: &quot; for a double quote.
QString AttributeText(const QString &S);

// The banner's template digit: 1 to 3 in a text box, 4 to 6 on the status bar.
int BannerDigit(int Display, int Behaviour);

// The BODY tag Tag (through its ">") with the start call and the stop call
// merged into its handlers: inside an existing ONLOAD=" (any case) the call
// StartInside goes first, else StartAttribute is appended; likewise the stop
// call. The tag's own text stays as it was around what is added.
QString MergeBodyEvents(const QString &Tag, const QString &StartInside, const QString &StartAttribute,
                        const QString &StopInside, const QString &StopAttribute);

// A template's bytes as the text inserted into the head: its lines (ended by
// CR LF, LF or CR) each followed by CR LF; empty for an empty template.
// False when the bytes are no text (they hold a NUL) or too large.
bool TemplateText(const QByteArray &Bytes, QString &Text);

// The signatures whose presence tells that a library is in the page.
extern const char *const GradationSignature;
extern const char *const VersionSignature;
extern const char *const NoteSignature;
extern const char *const FlashSignature;

class TScriptGenerator
{
public:
    explicit TScriptGenerator(TMainForm *Form) : m_form(Form) {}

    // Writes the script of Inputs.Page into the active document. The banner
    // and gradation texts are escaped in Inputs, as the dialog shows them
    // afterwards.
    TScriptResult Run(TScriptInputs &Inputs);

    // version.scr before the head's end, unless the page has it already.
    void InsertVersionScript();

private:
    void Insert(const QString &Begin, const QString &End, quint8 Kind, bool NewStep);
    bool Present(const QString &Text);
    QString FreeName(const QString &Prefix);
    // The template's text before the head's end; false (after telling the
    // user) when it cannot be read, and nothing more is written then.
    bool InsertTemplate(const QString &Name, bool JoinEmptyStep = false);
    // True when the tag was rewritten.
    bool MergeBody(const QString &StartInside, const QString &StartAttribute, const QString &StopInside,
                   const QString &StopAttribute);

    void Banner(TScriptInputs &In);
    void TimeDate(const TScriptInputs &In);
    void UrlMenu(const TScriptInputs &In);
    void Gradation(TScriptInputs &In);
    TScriptResult ImageList(const TScriptInputs &In);
    TScriptResult Rollover(const TScriptInputs &In);
    void NoteWindow(const TScriptInputs &In);
    void NewsBox(const TScriptInputs &In);
    TScriptResult RotatingImages(const TScriptInputs &In);
    void ScreenFlash(const TScriptInputs &In);
    void Password(const TScriptInputs &In);

    // Drawing and the normal cursor back before a message.
    void EndWork();

    TMainForm *m_form;
    platform::WindowUpdateLock *m_lock = nullptr;
    Hourglass *m_hourglass = nullptr;
    bool m_stopped = false; // a template failed: the rest is skipped
};

} // namespace scripting
