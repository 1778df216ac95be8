/*
 * Sets up a printer through the print dialog or a script's answer, and prints an editor's text by
 * rebuilding it as a QTextDocument. The two functions share only the QPrinter: the caller passes
 * it to the dialog first, then to the printing.
 */
#include "platform/Printing.h"

#include "platform/Dialogs.h"
#include "platform/RichEdit.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

bool ExecutePrintDialog(QPrinter &Printer)
{
    if (DialogScript *s = DialogScript::active()) {
        DialogRequest r;
        r.kind = DialogRequest::Other;
        r.text = QStringLiteral("Print");
        DialogAnswer a;
        // With a script active no dialog is shown; a request that is not taken, or button 0,
        // counts as cancelled.
        if (!s->take(r, a) || a.button == 0)
            return false;
        const QString file = a.value.toString();
        if (!file.isEmpty()) {
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(file);
        }
        return true;
    }
    // A modal window is preferred as parent, so that the dialog opens above it.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QPrintDialog dialog(&Printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintRichEdit(TRichEdit *Editor, QPrinter &Printer, const QString &Title)
{
    Printer.setDocName(Title);
    // A copy of the text with each run's format, laid out for the page.
    QTextDocument doc;
    doc.setDefaultFont(Editor->font());
    QTextCursor cursor(&doc);
    const QString text = Editor->Text();
    QString run;
    QTextCharFormat runFormat;
    bool haveRun = false;
    // Inserts the characters collected so far in one go. It has to run before the format changes,
    // before a new block and after the last character, or text would get the wrong format or
    // place, or be lost.
    const auto flush = [&] {
        if (!run.isEmpty())
            cursor.insertText(run, runFormat);
        run.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            flush();
            cursor.insertBlock();
            // CR LF makes one block, not two; a CR or LF alone makes one as well.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        const TCharAttributes a = Editor->AttributesAt(i);
        QTextCharFormat f;
        f.setForeground(a.ColorValue());
        f.setFontWeight(a.Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(a.Italic);
        // Without a name or a size, the document's default font set above applies.
        if (!a.FontName.isEmpty())
            f.setFontFamilies({a.FontName});
        if (a.SizeHalfPoints > 0)
            f.setFontPointSize(a.SizeHalfPoints / 2.0);
        if (!haveRun || f != runFormat) {
            flush();
            runFormat = f;
            haveRun = true;
        }
        run += c;
    }
    flush();
    if (!Printer.isValid())
        return false;
    doc.print(&Printer);
    return Printer.printerState() != QPrinter::Error;
}

} // namespace platform
