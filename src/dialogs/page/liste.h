#pragma once

// The list dialog: a whole list (UL with its bullets, MENU, OL with its
// numbering and start value, or DL with its terms and definitions), typed
// in a grid. Its launcher (TMainForm::OLsClick) puts a list selected in the
// page into SelectedText; the dialog reads it back and OK replaces it.
//
// The reading and writing of lists are plain functions over TListFields.

#include "scripting/EventAttributes.h"
#include "scripting/events.h"

#include <QDialog>
#include <QFrame>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace platform {
class TPageControl;
class TUpDownEdit;
} // namespace platform

// A row of a list as it was read from the page: its markup as written and
// the cells the grid shows, so that a row the user leaves alone goes back
// as it was, and one edited keeps its tags.
struct TListRow
{
    QString Raw;           // from its first tag through its content, trailing blanks off
    QString Item;          // the first cell: the LI's (or DT's) content as shown
    QString ItemTag;       // the LI (or DT) start tag as written; empty for a DD alone
    QString ItemEnd;       // the end tag closing that content ("</li>"), empty when none
    QString Definition;    // the second cell (DL): the DD's content as shown
    QString DefinitionTag; // the DD start tag as written; empty when the row has none
    QString DefinitionEnd;

    bool operator==(const TListRow &) const = default;
};

struct TListFields
{
    enum { BulletPage = 0, NumberPage = 1, DefinitionPage = 2 };
    int Page = BulletPage;
    // The bullet sample: 0 empty circles, 1 filled circles, 2 squares, 3 menu.
    int Bullet = 1;
    // The numbering sample: 0 numbers, 1 "a", 2 "A", 3 "i", 4 "I".
    int Numbering = 0;
    bool Compact = false;
    QString Start = QStringLiteral("1");
    int Count = 1;           // the number of items written
    QStringList Items;       // the first column (terms on the definition page)
    QStringList Definitions; // the second column of the definition page
    TEventCodes Events;
    // The list as read from the page (Read): its rows, what stood between
    // its start tag and its first row, and whether its rows were terms
    // and definitions.
    bool Read = false;
    bool ReadDefinitions = false;
    QList<TListRow> Rows;
    QString Lead;

    bool operator==(const TListFields &) const = default;
};

// The three texts OK inserts: the opening tag with its line end, the item
// lines (each ended by CR LF) and the closing tag.
struct TListMarkup
{
    QString Begin;
    QString Items;
    QString End;
    QString All() const { return Begin + Items + End; }
};

// The items of list Name ("UL", "OL" or "MENU") in Text (its content, from
// its start tag on when Text holds one): any LI start tag, any case, with or
// without attributes, at the list's own level starts one, which runs to the
// next one or to the end tag that closes the list; lists inside an item
// stay in it. As the grid shows an item: an end tag closing it left out,
// line breaks as blanks, trailing blanks off.
QStringList ParseItems(const QString &Text, const QString &Name);
// The term and definition pairs of a DL, the same way: a DT starts a row,
// the DD after it is its definition; a DD with no term before it is a row
// of its own (an empty one, as the line command writes them, none); a term
// without DD has an empty definition.
void ParseDefinitions(const QString &Text, QStringList &Terms, QStringList &Definitions);
// Where the next item starts when a list nested in the current one comes
// before it: Next (the offset of the next Item, "<LI>" or "<DT>", in Text,
// -1 for none) moves to the first Item after the nested list's closing tag.
// A closing tag at or after Limit (the outer list's own; -1 for none) does
// not close a nested list.
qsizetype SkipNestedList(QStringView Text, qsizetype Next, QLatin1String Item = QLatin1String("<LI>"),
                         qsizetype Limit = -1);

// The fields of a list as the dialog shows them; Fields gives what is kept
// where the list says nothing (the page and sample of the command).
TListFields ReadList(const QString &Text, const TListFields &Fields = TListFields());
// The attributes the list dialog reads and writes of a list's start tag
// (its events included): the others are kept as they were.
QStringList ListAttributeNames();
// The start tag of the first list in Text as written; empty when none.
QString ListStartTag(const QString &Text);

// What OK inserts for the fields, EventAttributes before the opening tag's
// ">". Rows read from the page (while the kind of item fits the page) go
// back as they were written unless their cells changed; an edited row keeps
// its tags; an empty list read stays empty.
TListMarkup BuildList(const TListFields &Fields, const QString &EventAttributes);

// A clickable sample of the list dialog: a few lines drawn in the list's
// style, framed by a pen that is navy while the sample is chosen.
class TListShape : public QFrame
{
    Q_OBJECT
public:
    enum Kind { EmptyCircles, Circles, Squares, Menu, Digits, LowerLetters, UpperLetters, LowerRoman, UpperRoman, Terms };
    TListShape(Kind Style, QWidget *Parent = nullptr);

    QColor PenColor() const { return m_pen; }
    void SetPenColor(const QColor &Color);
    bool Chosen() const;

Q_SIGNALS:
    void MouseDown();

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;

private:
    Kind m_kind;
    QColor m_pen = Qt::white;
};

class TListeFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TListeFrm(QWidget *Parent = nullptr);
    ~TListeFrm() override;

    // ----- Components -------------------------------------------------------------
    platform::TPageControl *ListePageCtl = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    TListShape *CercleVideShape = nullptr;
    TListShape *CercleShape = nullptr;
    TListShape *CarreShape = nullptr;
    TListShape *MenuShape = nullptr;
    TListShape *NumeroShape = nullptr;
    TListShape *LettreMinShape = nullptr;
    TListShape *LettreMajShape = nullptr;
    TListShape *iShape = nullptr;
    TListShape *IIShape = nullptr;
    TListShape *Panel11 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QTableWidget *StringGrid1 = nullptr;
    QLabel *Label4 = nullptr;
    platform::TUpDownEdit *EditRepete = nullptr; // with UpDown1
    QLabel *Label1 = nullptr;
    platform::TUpDownEdit *Edit1 = nullptr; // start value, with UpDown2
    QCheckBox *CheckBox1 = nullptr;
    QPushButton *BitBtnScript = nullptr;
    QPushButton *Button2 = nullptr; // OK
    QPushButton *Button3 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help

    // What the controls hold (the events from the dialog's event dialog).
    TListFields Fields();
    // Shows the fields in the controls.
    void SetFields(const TListFields &Fields);
    TEventsFrm *Events() const { return m_events.get(); }

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button1Click(QObject *Sender);
    void ListePageCtlChange(QObject *Sender);
    void CercleVideShapeMouseDown(QObject *Sender);
    void NumeroShapeMouseDown(QObject *Sender);
    void EditRepeteChange(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void BitBtnScriptClick(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    QList<TListShape *> BulletShapes() const;
    QList<TListShape *> NumberShapes() const;
    // Closes the grid's editor, keeping what it holds.
    void CommitGrid();
    // Enter in a cell: on to the next item. In the last one it adds a
    // line for the next item, which the item counter counts once the user
    // types in it (or ends it with Enter too).
    void GridEnter();
    void ItemTyped(int Row, const QString &Text);
    void CountEnterRow();

    ScopedEventsFrm m_events;
    TListFields m_read;      // the list as read (its rows as written)
    QString m_originalTag;   // the start tag of the list being edited, as written
    QString m_shownBegin;    // the start tag the fields made when shown
    int m_enterRow = -1;     // the line the last Enter added, not yet counted
};

// The one instance while the dialog is open; its launcher creates and frees it.
extern TListeFrm *ListeFrm;
