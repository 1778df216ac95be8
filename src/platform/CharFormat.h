#pragma once

#include <QColor>
#include <QHash>
#include <QString>

// The character format of the rich-edit control: colour, bold, italic, and
// the font name and size a run may carry of its own.
namespace platform {

struct TCharAttributes
{
    QRgb Color = 0xFF000000;    // opaque RGB
    bool Bold = false;
    bool Italic = false;
    QString FontName;           // empty: the control's font
    int SizeHalfPoints = 0;     // 0: the control's font size

    // Style byte: bit 0 bold, bit 1 italic.
    quint8 Style() const { return quint8((Bold ? 1 : 0) | (Italic ? 2 : 0)); }
    void SetStyle(quint8 S)
    {
        Bold = (S & 1) != 0;
        Italic = (S & 2) != 0;
    }
    QColor ColorValue() const { return QColor::fromRgb(Color); }
    void SetColor(const QColor &C) { Color = C.rgb() | 0xFF000000u; }

    // Whether colour and style are those given (font name and size are not
    // compared).
    bool Matches(const QColor &C, quint8 S) const
    {
        return (Color & 0xFFFFFFu) == (C.rgb() & 0xFFFFFFu) && Style() == S;
    }

    friend bool operator==(const TCharAttributes &A, const TCharAttributes &B)
    {
        return (A.Color & 0xFFFFFFu) == (B.Color & 0xFFFFFFu) && A.Bold == B.Bold && A.Italic == B.Italic
               && A.FontName == B.FontName && A.SizeHalfPoints == B.SizeHalfPoints;
    }
    friend bool operator!=(const TCharAttributes &A, const TCharAttributes &B) { return !(A == B); }
};

inline size_t qHash(const TCharAttributes &A, size_t Seed = 0)
{
    return ::qHash(A.FontName, Seed) ^ ::qHash(quint64(A.Color & 0xFFFFFFu) << 16 | quint64(A.SizeHalfPoints & 0xFFFF), Seed)
           ^ size_t(A.Style());
}

} // namespace platform
