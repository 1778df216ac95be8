#pragma once

// Helpers of the editor tests: a main window with one document, typing as
// the user does, and the colour state of every character.

#include <QObject>
#include <QString>

class TMainForm;
class TMDIChild;

namespace testsupport {

// Types Text into the active document key by key: '\r' is Enter, '\b'
// Backspace, '\x7f' Delete, '\t' Tab, anything else a character key.
void Type(TMDIChild *Child, const QString &Text);

// One digit per position of the active document: the colour state (0 text,
// 1 tag, 2 comment) of each character; 'R' and 'N' for the two halves of a
// line break.
QString States(TMainForm *Form, TMDIChild *Child);

// The same for Text as a whole-document load colours it.
QString FreshStates(TMainForm *Form, const QString &Text);

// Documents written with "|" at the caret, or "|" on both sides of the
// selection: Place sets the caret or selection of Child as Marked shows it
// (Child already holding Unmarked(Marked)); Marked gives Child's text with
// its caret or selection marked so.
void Place(TMDIChild *Child, const QString &Marked);
QString Unmarked(QString Marked);
QString Marked(TMDIChild *Child);

// Closes and frees every document window.
void CloseDocuments(TMainForm *Form);

// A test case that gets a fresh, shown main window `f` for every test
// function, its documents closed and the window freed afterwards.
class MainWindowTest : public QObject
{
    Q_OBJECT
protected:
    TMainForm *f = nullptr;

protected Q_SLOTS:
    void init();
    void cleanup();
};

} // namespace testsupport
