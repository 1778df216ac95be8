#pragma once

// The external link dialog: an A element with HREF around the selection,
// with an address typed or browsed for, a destination inside the linked
// page, a title (or a mail subject), a frame target, a name for scripts and
// event handlers. A local page's destinations are listed, and a new one can
// be added to it; the page is written back when OK is pressed.
//
// The main window opens it with CallerMode 0 (OK wraps the selection, or
// replaces the link being edited); CallerMode 1 (table cell, JavaScript
// library) and 2 (image map) only leave LinkText and LinkAddress.
//
// The reading and writing of the markup and the destination scan are plain
// functions.

#include "platform/DocumentFile.h"
#include "scripting/EventAttributes.h"
#include "scripting/events.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
namespace platform {
class TPageControl;
class TRadioGroup;
}

// The kinds of link, in the order of the type choice.
enum TLinkType : int { ltDirect, ltHttp, ltFtp, ltMail, ltNews };

struct TLinkFields
{
    QString Address;
    int Type = ltDirect;
    QString Hint;        // the title, or for a mail link the subject
    QString Destination; // a destination inside the linked page
    QString Target;
    QString Name;
    TEventCodes Events;

    bool operator==(const TLinkFields &) const = default;
};

// The events the link dialogs offer.
std::span<const TEventId> LinkEvents();

// The fields of a link's start tag (the first "<A " of Tag through its
// ">"): each value whole when quoted, else up to a blank; a mail address's
// "?subject=" part goes to Hint; the type follows the address's scheme.
// Nothing inside the link (an image's attributes) is read.
TLinkFields ReadLinkTag(const QString &Tag);
// The start tag of the first link in Tag ("<A" and a blank or ">", through
// its ">"), as written; empty when there is none.
QString LinkStartTag(const QString &Tag);
// The attributes the link dialog reads and writes (its events included):
// the others of a link it edits are kept as they were.
QStringList LinkAttributeNames();

// The type an address reads as: "http:" 1, "ftp:" 2, "mailto:" 3, "news:"
// 4 (any case), else 0.
int LinkTypeOfAddress(const QString &Address);

// Whether Address starts with a scheme ("http:", "mailto:", "javascript:",
// any letter followed by letters, digits, "+", "-" or "." and a colon): it
// then names no file here. A drive letter ("C:") is no scheme.
bool AddressHasScheme(const QString &Address);

// The start tag OK builds: "<A HREF=" and the address (with "?subject=" for
// a mail link with a subject, with "#" and the destination), TITLE, NAME,
// TARGET (names made plain), the event attributes, ">".
QString BuildLinkTag(const TLinkFields &Fields, const QString &EventAttributes);

// The destinations of a page, in order: the names of its A elements with
// NAME written in double quotes ("<A NAME="x"", any case). Blanks may stand
// between "<A" and NAME (at least one when Tight is false), and, unless
// Tight, around the "=". A name without its closing quote is skipped.
QStringList ScanDestinations(const QString &Text, bool Tight = false);

// The text a link holds: Span (a link from its "<A " through its "</A>")
// without its start tag and its end tag, found in any case.
QString LinkContent(const QString &Span);

// The preview's click: selects the line clicked, or clears the selection
// when it is the line selected last (LastLine, -1 for none).
void ToggleLineSelection(QPlainTextEdit *Edit, int &LastLine);
// The destination list's click: a second click on the same row clears it.
void ToggleRowSelection(QListWidget *List, int &LastRow);

// Whether a file of this name is one whose text is shown and scanned.
bool IsLinkablePage(const QString &FileName);

// Line Line of Text (CR LF, LF or CR breaks) made a destination named Name.
QString AnchorLine(const QString &Line, const QString &Name);

// The linked page as read for the preview: its text (empty when it could not
// be read, is binary or too large) and its format for writing it back.
struct TLinkedPage
{
    QString Text;
    platform::TextFormat Format;
    bool Read = false;
};
TLinkedPage ReadLinkedPage(const QString &FileName);
// Writes Text (line breaks of any kind) back in the page's format, never half
// written; false when it failed.
bool WriteLinkedPage(const QString &FileName, const QString &Text, const platform::TextFormat &Format);

class TlienFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TlienFrm(QWidget *Parent = nullptr);
    ~TlienFrm() override;

    // ----- Public fields ----------------------------------------------------------
    quint8 CallerMode = 0;
    QString LinkText;
    QString LinkAddress;

    // ----- Components -------------------------------------------------------------
    platform::TPageControl *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QWidget *TabSheet4 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    platform::TRadioGroup *RadioGroup2 = nullptr;
    QLabel *Exp2 = nullptr;
    QLabel *LblHint = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label10 = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *destination1 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label9 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit2 = nullptr;
    platform::TRadioGroup *RadioGroup1 = nullptr;
    QLabel *Label29 = nullptr;
    QLabel *Label30 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn3 = nullptr; // Help
    QPushButton *BitBtn2 = nullptr; // Script

    TLinkFields Fields() const;
    TEventsFrm *Events() const { return m_events.get(); }
    // The file the address names (relative to the document's folder),
    // without the place in it after a "#"; empty for a place in this page.
    QString AddressFile() const;
    // Whether a destination was added to the linked page.
    bool PageModified() const { return m_pageModified; }

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender); // browse
    void BitBtn2Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
    void RadioGroup1Click(QObject *Sender);
    void RadioGroup2Click(QObject *Sender);
    void ComboBox1Change(QObject *Sender);
    void ListBox1Click(QObject *Sender);
    void RichEdit1MouseUp(QObject *Sender);
    void destination1Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void ReadExistingTag();
    void SetPreviewShown(bool Shown);

    ScopedEventsFrm m_events;
    platform::TextFormat m_pageFormat;
    int m_lastLine = -1;
    int m_lastDestination = -1;
    bool m_pageModified = false;
    bool m_reading = false;
    QString m_original; // the start tag of the link being edited, as written
    QString m_shown;    // the start tag its fields made when shown
};

extern TlienFrm *lienFrm;
