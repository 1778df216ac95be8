#pragma once

#include "platform/FormattedText.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <functional>

// The HTML-to-RTF conversion of the editor: a text becomes rich text in
// which every character carries the format of its colour state (0 text,
// 1 tag, 2 comment), ready for the editor's RTF reader.
namespace app {

// "\b " and/or "\i " for bit 0 (bold) and bit 1 (italic) of Style, a single
// blank when neither is set.
QByteArray RtfStyleCodes(quint8 Style);

// "\redR\greenG\blueB;" with the decimal components of Color.
QByteArray RtfColourEntry(const QColor &Color);

struct TRtfColouring
{
    QString FontName = QStringLiteral("Arial");
    int FontSize = 9; // points
    QColor TextColor = QColor(0, 0, 0);
    QColor CommentColor = QColor(0xFF, 0, 0);
    QColor MarkupColor = QColor(0, 0, 0x80);
    quint8 MarkupStyle = 1;
    quint8 CommentStyle = 0;
};

class TColouredRtfWriter
{
public:
    explicit TColouredRtfWriter(const TRtfColouring &Colouring);

    // The header with its font and colour tables, up to and with "\pard".
    QByteArray Header() const;
    const QByteArray &TagRun() const { return m_tagRun; }
    const QByteArray &CommentRun() const { return m_commentRun; }
    const QByteArray &TextRun() const { return m_textRun; }

    // Appends the initial run, the body and the end ("\plain...\cf0 }") for
    // Text to Out, starting in State, and returns the state reached.
    // Progress, when given, is called with the percentage done every 1,024
    // characters; when it returns false the conversion stops there (the end
    // is then not written).
    quint8 Convert(const QString &Text, quint8 State, QByteArray &Out,
                   const std::function<bool(int)> &Progress = {}) const;

    // The same conversion giving, in place of rich text, what the editor's
    // rich-text reader reads back from it: the text with every CR dropped
    // and every LF a CR LF break (Text itself, shared, when its breaks are
    // all CR LF already), and the format of each character. Returns the
    // state reached; stopped by Progress, Out holds what was converted.
    quint8 Colour(const QString &Text, quint8 State, platform::TFormattedText &Out,
                  const std::function<bool(int)> &Progress = {}) const;

    // Runs only the colour-state rules over Text from State and returns the
    // state reached (what Convert returns, without writing anything).
    static quint8 StateAfter(const QString &Text, quint8 State);

private:
    // The formats of the text, tag and comment runs as the reader gives
    // them back.
    std::vector<platform::TCharAttributes> RunFormats() const;

    TRtfColouring m_colouring;
    QByteArray m_tagRun;
    QByteArray m_commentRun;
    QByteArray m_textRun;
};

} // namespace app
