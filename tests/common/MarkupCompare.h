#pragma once

// Compares markup a dialog wrote back with the markup it re-read, the way a
// browser would read both: elements, attribute names without regard to
// case, values after their entities are decoded, and text. Layout is not
// compared: runs of blanks and line breaks count as one blank, blanks at the
// ends of a text and between tags do not count (except inside PRE, XMP,
// LISTING, PLAINTEXT and TEXTAREA), nor do the end tags HTML lets a page
// leave out (</LI>, </DT>, </DD>, </P>, </OPTION>, </TR>, </TD>, </TH>).
//
// What a dialog adds on purpose is stated as allowances, so that a test
// tells "equal", "equal but for the designed additions" and "lost" apart.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace markup {

struct Token
{
    enum Kind { StartTag, EndTag, Text, Comment };
    Kind kind = Text;
    QString name; // upper-case element name (tags)
    QList<QPair<QString, QString>> attributes; // lower-case names, decoded values, first of a name only
    QString text; // text or comment, entities decoded (text only)

    QString describe() const;
};

// The tokens of Html, read as an HTML5 tokenizer reads them (tags, quoted,
// single-quoted and unquoted values, bare names, comments, character
// references), with the layout rules above applied to the text.
QList<Token> Tokenize(const QString &Html);

// The value of character references: &name; for the common names, &#n; and
// &#xh;. An unknown name stays as written.
QString DecodeEntities(const QString &Text);

struct Allowance
{
    // Attributes a dialog may add where the original has none, written
    // "ELEMENT NAME" (any value) or "ELEMENT NAME=value" (that value, any
    // case): "IMG BORDER=0", "UL TYPE=DISC", "BODY BGCOLOR".
    QStringList added;
    // Attributes whose values compare without regard to case ("ALIGN",
    // "HR ALIGN"): keyword values the dialog writes in its own spelling.
    QStringList caseFree;

    Allowance &add(const QString &Rule)
    {
        added << Rule;
        return *this;
    }
    Allowance &anyCase(const QString &Rule)
    {
        caseFree << Rule;
        return *this;
    }
    // Elements a dialog may add empty, without attributes (the table
    // editor's "TD" filling a row shorter than the first).
    QStringList emptyAdded;
    Allowance &addEmpty(const QString &Element)
    {
        emptyAdded << Element.toUpper();
        return *this;
    }
};

struct Difference
{
    enum Kind {
        Lost,         // an element, end tag, text or comment of the original is missing
        Inserted,     // one that the original did not have
        AttributeLost,
        AttributeAdded,   // not among the designed additions
        AttributeChanged,
        Designed,     // an attribute added as the dialog's design says
    };
    Kind kind = Lost;
    QString element;   // upper case
    QString attribute; // lower case, for the attribute kinds
    QString before;    // the original's value or token
    QString after;     // the written value or token

    QString describe() const;
};

struct Comparison
{
    QList<Difference> differences; // without the designed additions
    QList<Difference> designed;    // the designed additions made

    bool equal() const { return differences.isEmpty() && designed.isEmpty(); }
    // Equal, or different only by designed additions.
    bool kept() const { return differences.isEmpty(); }
    // The differences, one a line, for a failing test's message.
    QString report() const;
    // Whether the only difference is that attribute Attribute (any case) of
    // the first element named Element changed, was added or was removed.
    bool onlyAttributeChanged(const QString &Element, const QString &Attribute) const;
};

Comparison Compare(const QString &Original, const QString &Written, const Allowance &Allowed = {});

} // namespace markup
