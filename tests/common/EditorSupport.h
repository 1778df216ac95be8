#pragma once

// Helpers of the editor tests: a main window with one document, typing as
// the user does, and the colour state of every character.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TFlatButton;
class TMainForm;
class TMDIChild;

namespace platform {
class DialogScript;
}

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

// Writes Bytes to the file Path and opens it in Form: the new document, or
// null when the file could not be written or opened.
TMDIChild *OpenFile(TMainForm *Form, const QString &Path, const QByteArray &Bytes);

// Returns once the browser engine's temporary pages asked for are written
// and the engine has been sent to each (both happen in the background).
void PreviewPagesWritten(TMainForm *Form);

// The icon-bar button whose hint is Hint, its page shown; null when no page
// has one.
TFlatButton *IconBarButton(TMainForm *Form, const QString &Hint);

// Queues Answers in Script, in order: a button for each message box, 0 for
// a choice or form cancelled.
void QueueAnswers(platform::DialogScript &Script, const QList<int> &Answers);

// A main window shown for the length of a scope (BeforeShow, when given,
// prepares it before its first showing); its documents are closed and the
// window freed when it goes.
class ShownMainWindow
{
public:
    explicit ShownMainWindow(const std::function<void(TMainForm *)> &BeforeShow = nullptr);
    ~ShownMainWindow();
    ShownMainWindow(const ShownMainWindow &) = delete;
    ShownMainWindow &operator=(const ShownMainWindow &) = delete;

    TMainForm *get() const { return m_form.get(); }
    TMainForm *operator->() const { return m_form.get(); }
    TMainForm &operator*() const { return *m_form; }

private:
    std::unique_ptr<TMainForm> m_form;
};

// A test case that gets a fresh, shown main window `f` for every test
// function, its documents closed and the window freed afterwards.
class MainWindowTest : public QObject
{
    Q_OBJECT
protected:
    TMainForm *f = nullptr;

    // A new untitled document holding Unmarked(Marked), its caret or
    // selection placed as Marked shows it.
    TMDIChild *Document(const QString &Marked);

    // Whether the last help shown was topic Topic of the main help file,
    // with the dialogs' help file current again; ends the help either way.
    static bool MoravelTopicShown(int Topic);

protected Q_SLOTS:
    void init();
    void cleanup();
};

} // namespace testsupport
