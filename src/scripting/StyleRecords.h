#pragma once

// The style sheet being built: one style record per tag of the style-sheet
// dialog's tag list, a record without tag (a class-only rule, or the inline
// SPAN style) and a backup record for the property editor. Choice fields
// hold the item index of the editor's list, -1 when not set; unit fields an
// index into the unit table, -1 for no unit; "Unset" flags are true while
// the property is not given; colours are invalid while not set.

#include <QColor>
#include <QString>

#include <array>

using TColor = QColor;

// A length typed as text: value, unset, unit.
struct TCssText
{
    QString Value;
    bool Unset = true;
    int Unit = -1;
    bool operator==(const TCssText &) const = default;
};

// A length held as a number: value, unset, unit.
struct TCssNumber
{
    int Value = 0;
    bool Unset = true;
    int Unit = -1;
    bool operator==(const TCssNumber &) const = default;
};

// A border amount, in per cent when Percent.
struct TCssBorder
{
    int Value = 0;
    bool Percent = false;
    bool Unset = true;
    bool operator==(const TCssBorder &) const = default;
};

struct RBalise
{
    QString Tag;
    QString Class;
    QString FontFamily; // family names joined by ","
    int FontStyle = -1;
    int FontWeight = -1;
    int FontVariant = -1;
    int FontSizeKeyword = -1;
    QString FontSize;
    int FontSizeUnit = -1;
    bool FontSizeUnset = true;
    QString BackgroundImage;
    int BackgroundRepeat = -1;
    int BackgroundAttachment = -1;
    int BackgroundX = 0;
    bool BackgroundXUnset = true;
    int BackgroundY = 0;
    bool BackgroundYUnset = true;
    TColor BackgroundColor;
    TColor Color;
    // Margin top, bottom, left, right, then padding top, bottom, left, right.
    std::array<TCssText, 8> Box;
    TCssNumber Height;
    TCssNumber Width;
    int FloatNumber = 0;
    int FloatChoice = -2; // -2 not set, -1 the number, 0..3 a keyword
    int ClearNumber = 0;
    int ClearChoice = -2;
    // Top, bottom, left, right.
    std::array<TCssBorder, 4> Border;
    std::array<TCssNumber, 4> BorderWidth;
    int BorderStyle = -1;
    TColor BorderColor;
    int TextDecoration = -1;
    int TextTransform = -1;
    int VerticalAlign = -1;
    int TextAlign = -1;
    TCssText TextIndent;
    TCssText LetterSpacing;
    TCssText LineHeight;
    int Display = -1;
    int WhiteSpace = -1;
    int ListStyleType = -1;
    QString ListStyleImage;
    int ListStylePosition = -1;
    QString Clip;
    int Position = -1;
    int Visibility = -1;
    int Overflow = -1;
    TCssNumber Top;
    TCssNumber Left;
    int ZIndex = 0;
    bool ZIndexUnset = true;
    int Cursor = -1;

    bool operator==(const RBalise &) const = default;
};

// The tags of the style-sheet dialog's list, in list order (record k is
// tag k).
inline constexpr int CssTagCount = 84;
const std::array<const char *, CssTagCount> &CssTagNames();

// The unit of unit index Index ("pt", "pc", "in", "cm", "mm", "px", "em",
// "ex", "%"); empty for any other index.
QString CssUnitName(int Index);

// The records of one sheet, indexed from -2 to 84: -2 the property editor's
// backup, -1 the rule without tag, 0..83 the tags, 84 no tag.
class TBalises
{
public:
    static constexpr int First = -2;
    static constexpr int Last = 84;

    TBalises() { Reset(); }

    RBalise &operator[](int Index) { return m_records[size_t(Index - First)]; }
    const RBalise &operator[](int Index) const { return m_records[size_t(Index - First)]; }

    // Records -1 to Last back to their reset values: the tag of the list
    // entry of the same index (empty for -1 and 84), everything else unset.
    void Reset();

private:
    std::array<RBalise, Last - First + 1> m_records;
};
