#pragma once

// The attributes of a start tag, one by one, and the keeper that splits
// them into the ones a dialog models and the ones it does not (ID, CLASS,
// STYLE, the handlers...). A dialog reads its own from the first part and
// writes the second part back, as it was written, after its own.

#include "scripting/EventAttributes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>

struct TTagAttribute
{
    QString Name;  // upper-cased
    QString Raw;   // as written, from the name through the end of the value
    QString Value; // the value without its quotes; empty for a bare name
    bool HasValue = false;
    bool Quoted = false; // the value stood in quotes
    // NAME=value with the value in double quotes when it was quoted (a
    // single-quoted value without double quotes in it is given double ones).
    QString Normal() const;
};

// Reads the attributes of the tag whose name ends at From, up to its ">"
// outside quotes. A value's quote (double or single, at the value's start)
// is closed by the next one of its kind, a ">" or a tag between included,
// unless a ">" and then a tag's "<" come first: the tag then ended at that
// ">", and the quote, like one that never closes, does not count (the value
// runs to the tag's first ">" after it, or to the next tag's "<"). A run of
// quoted values joined by commas (a FONT tag's faces, "Arial","Verdana") is
// one value, from its first quote to its last. Returns the offset of the
// ">", or of the next tag's "<", or Text.size() when the tag never ends.
qsizetype ParseTagAttributes(const QString &Text, qsizetype From, QList<TTagAttribute> &Attributes);
// Where the start tag whose "<" stands at Lt ends, by the same rule: the
// offset of its ">", -1 when it never ends (the text ends first, or the next
// tag's "<" comes first).
qsizetype StartTagEnd(const QString &Text, qsizetype Lt);
// Whether an attribute's quote was never closed: its value then ran on to
// the tag's end, and written where it stood it would take in what follows.
bool QuoteLeftOpen(const TTagAttribute &A);

class TAttributeKeeper
{
public:
    // Modelled: the upper-case names the dialog reads itself.
    explicit TAttributeKeeper(QStringList Modelled);

    // Splits the attributes: Own() is the modelled ones as " NAME=value"
    // (the form the tag readers take), Kept() the rest as " " + raw text.
    // A modelled name given again is dropped, since only the first
    // occurrence of a name counts in a tag.
    void Split(const QList<TTagAttribute> &Attributes);
    // Moves one attribute to the kept part after all (a value the dialog
    // cannot hold), in its place among the kept ones.
    void Keep(const TTagAttribute &Attribute);

    const QString &Own() const { return m_own; }
    const QString &Kept() const { return m_kept; }
    bool Has(const QString &Name) const;
    const TTagAttribute *Find(const QString &Name) const;

private:
    QStringList m_modelled;
    void Join();

    QList<TTagAttribute> m_ownList;
    QList<qsizetype> m_ownPlaces;                 // each one's place in the tag
    QList<QPair<qsizetype, QString>> m_keptList;  // place and raw text
    QString m_own;
    QString m_kept;
};

// ----- Writing back a tag the user re-edited ----------------------------------------------

// The start tag at the first "<" of Tag: its name (upper case, empty when
// Tag holds no tag), its attributes in order, and whether it was closed by
// "/>" (an XHTML page's empty element).
struct TStartTag
{
    QString Name;
    QList<TTagAttribute> Attributes;
    bool SelfClosed = false;
    const TTagAttribute *Find(const QString &Name) const; // the first of that name
};
TStartTag ReadStartTag(const QString &Tag);

// The start tag as the attribute readers take it: "<" and the name, each
// attribute once (its first occurrence) as a blank and NAME="value" (a
// double quote in a value as &quot;; a bare name alone), and ">", on one
// line. A name inside a value or a quote of the other kind can then no
// longer be taken for an attribute.
QString NormalTag(const TStartTag &Tag);
// The same with the attributes named in Only alone: a reader that looks for
// "SIZE=" anywhere then finds it in no other attribute's name or value.
QString NormalTag(const TStartTag &Tag, const QStringList &Only);

// The start tag a dialog writes over Original, a tag it re-read. Built is
// the tag its fields make now, AsShown the one they made when the dialog
// showed Original; Modelled the upper-case names of the attributes the
// dialog reads (its events included). Built's name, order and spelling stand,
// except that:
// - an attribute Built writes just as AsShown did (the user left it alone)
//   is written as Original had it, where Original had it, unless its quote
//   was never closed there;
// - Original's other attributes follow in their order, as they were
//   written: the ones the dialog does not model, and the modelled ones that
//   neither Built nor AsShown writes (a default the dialog leaves out, a
//   value it cannot show);
// - a tag Original closed with "/>" is closed so again.
// Anything after Built's start tag (an element's content) is kept as it is.
QString KeepUntouched(const QString &Built, const QString &AsShown, const QString &Original, const QStringList &Modelled);

// The upper-case names of a dialog's attributes (Names) and of the handlers
// of its events, the Modelled list of KeepUntouched.
QStringList DialogAttributeNames(std::initializer_list<const char *> Names, std::span<const TEventId> Events = {});
