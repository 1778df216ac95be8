#pragma once

// The CSS text of a sheet of style records: for the page (a STYLE block in
// its head, or the declarations of an inline SPAN), for a .css file, and
// for the property editor's preview page.

#include "scripting/StyleRecords.h"

#include <QString>

// Who asks for the text.
enum class TStyleCaller {
    Ok,      // the style-sheet dialog's OK: into the page
    Save,    // its Save: a style-sheet file
    Preview, // the property editor's preview
};

struct TStyleSheetSource
{
    const TBalises *Records = nullptr;
    bool Inline = false;     // the inline (SPAN) box is checked: record -1 alone
    QString ClassText;       // the class of record -1 (the rule without tag, or the inline SPAN)
    QString Source;          // the external style sheet, or empty
};

// The sheet's text. For the page: each rule's selector line and its
// declarations in a STYLE block, the external sheet's block first; with the
// inline box and Caller Ok, the bare declarations. For a file: the rules,
// after an "@import" line for the external sheet. A rule with neither tag
// nor class selects nothing and is left out. Lines end with CR LF. Empty
// when there is nothing to write.
QString BuildStyleSheet(const TStyleSheetSource &Sheet, TStyleCaller Caller);

// The declarations of one record, one indented line per group of
// properties; empty when it gives none.
QString StyleDeclarations(const RBalise &Record);

// S without its line breaks, each run of blanks made one blank.
QString CollapseStyleText(const QString &S);

// The begin text of the inline style: a SPAN with the class (when given)
// and the collapsed declarations Text (when given).
QString InlineSpanBegin(const QString &ClassText, const QString &Text);

// The page the property editor previews: with the inline box, the selected
// text in the inline SPAN; otherwise the document with the sheet right after
// its first "<HEAD>" (a document without one gets "<HTML><HEAD>" and the
// sheet in front of it).
QString StylePreviewPage(const TStyleSheetSource &Sheet, const QString &DocumentText, const QString &SelectedText);
