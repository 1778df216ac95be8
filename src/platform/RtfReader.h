#pragma once

#include "platform/CharFormat.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Reads the rich text that the program writes for its editor: a header with
// font and colour tables, then text with character formats (\plain, \f, \fs,
// \cf, \b, \i), paragraph marks (\par), the escapes \\ \{ \}, hexadecimal
// bytes (\'hh) and Unicode characters (\uN with \ucN fallback characters).
// Bytes of text are Windows-1252. Other control words are ignored, and the
// groups of other destinations (\*, \stylesheet, \info, \pict and the like)
// are skipped.
namespace platform {

struct TRtfRun
{
    int Length = 0;
    int Format = 0; // index in TRtfText::Formats
};

struct TRtfText
{
    QString Text;                         // paragraph marks as '\n'
    std::vector<TRtfRun> Runs;            // cover Text, one run per change of format
    std::vector<TCharAttributes> Formats; // the distinct formats the runs use
};

// Reads Data into Out. False (with Error set) when Data does not start a
// rich-text group ("{\rtf") or nests groups deeper than the reader allows;
// Out then holds what was read before the fault.
bool ReadRtf(const QByteArray &Data, TRtfText &Out, QString *Error = nullptr);

} // namespace platform
