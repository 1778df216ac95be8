#pragma once

// The attributes of a start tag, one by one, and the keeper that splits
// them into the ones a dialog models and the ones it does not (ID, CLASS,
// STYLE, the handlers...). A dialog reads its own from the first part and
// writes the second part back, as it was written, after its own.

#include <QList>
#include <QString>
#include <QStringList>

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
// outside quotes. A quote that is not closed before the next tag's "<" does
// not count as a quote. Returns the offset of that ">", or Text.size() when
// the tag never ends.
qsizetype ParseTagAttributes(const QString &Text, qsizetype From, QList<TTagAttribute> &Attributes);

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
