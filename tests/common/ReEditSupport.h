#pragma once

// Re-editing a tag as the user does: a page holding the element, the caret
// in its tag name, the editor pop-up's "&Edit " command, OK in the dialog
// (after an optional change), and what the page holds afterwards. With the
// fixtures of tags taken from real pages (one case after another in a file
// of tests/dialogs/data/) this makes the tables of the re-edit tests.

#include "MarkupCompare.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class TMainForm;

namespace testsupport {

struct ReEditResult
{
    bool offered = false;   // the pop-up offered the command, enabled
    QString dialog;         // the class of the dialog that opened, empty when none
    bool outsideKept = false; // the text before and after the element is as it was
    QString written;        // what stands in place of the element
    QString document;       // the whole text afterwards
    QStringList messages;   // the message boxes asked meanwhile (all answered Yes)
};

// Re-edits Element (the first tag in it is the one at the caret) in a new
// document Before + Element + After. Change, when given, alters the
// dialog's controls before OK is pressed.
ReEditResult ReEdit(TMainForm *Form, const QString &Element, const std::function<void(QDialog *)> &Change = nullptr,
                    const QString &Before = QStringLiteral("<P>Before.</P>\r\n"),
                    const QString &After = QStringLiteral("\r\n<P>After.</P>\r\n"));
// The same on a whole Page whose element runs from Begin (its "<") for
// Length characters.
ReEditResult ReEditIn(TMainForm *Form, const QString &Page, int Begin, int Length,
                      const std::function<void(QDialog *)> &Change = nullptr);
// The same through a menu command instead of the pop-up (the form-image
// command, which the pop-up does not offer): the element selected, then
// the handler Handler of the main window run with the menu item Item as
// its sender.
ReEditResult ReEditByCommand(TMainForm *Form, const QString &Page, int Begin, int Length, const QString &Handler,
                             const QString &Item, const std::function<void(QDialog *)> &Change = nullptr);

// OK pressed Times times in a row on the element whose "<" stands at Begin
// in Page, each time re-edited anew as the user does (the pop-up's edit
// command, or, for a form image, the element selected and the form-image
// command run): the whole page after each OK.
QStringList ReEditRepeatedly(TMainForm *Form, QString Page, int Begin, int Times, bool FormImage = false);

// The cases of a fixture file of tests/dialogs/data/: cases apart by lines
// holding "%%" alone; lines starting with "##" are notes, not markup. A
// case keeps its own line breaks (as CR LF, the editor's).
struct FixtureCase
{
    QString note;   // the "##" lines before it, joined
    QString markup;
};
QList<FixtureCase> ReadFixture(const QString &Name);

// What the dialogs add on purpose to a tag they write back: IMG and form
// image BORDER=0, UL TYPE=DISC and the five BODY colours.
markup::Allowance DesignedAdditions();

} // namespace testsupport
