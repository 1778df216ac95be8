#pragma once

#include <QString>

class QPrinter;

// Printing a document: the print dialog, and the editor printing its text
// with the colours and styles it shows.
namespace platform {

class TRichEdit;

// Asks for the printer, pages and copies; false when cancelled. Tests script
// it through DialogScript (kind Other, text "Print"): value() answers with
// the name of a PDF file the job goes to, cancel() cancels.
bool ExecutePrintDialog(QPrinter &Printer);

// Prints the whole text of Editor on Printer as a job named Title; false
// when the printer could not be started.
bool PrintRichEdit(TRichEdit *Editor, QPrinter &Printer, const QString &Title);

} // namespace platform
