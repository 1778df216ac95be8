#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QVariant>

#include <deque>
#include <functional>

class QDialog;
class QWidget;

// Every message box, question, colour and font choice and modal form of the
// program goes through this unit, so that a test can script the answers and
// read back what was asked.
namespace platform {

// Buttons and icons of a message box, combined with |.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONSTOP = 0x10,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200,
};

// The answer of a message box.
enum MessageBoxResult : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};

// Modal results of forms.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Shows a message box (Text, Caption, buttons and icon as in Flags) and returns
// the button pressed. Closing the box counts as Cancel when it has one, else as
// No for a Yes/No box, else OK.
int MessageBox(const QString &Text, const QString &Caption, unsigned Flags);

// Lets the user pick a colour starting from Color; false when cancelled.
bool ChooseColor(QColor &Color);

// Lets the user pick a font starting from Font; false when cancelled.
bool ChooseFont(QFont &Font);

// An input box titled Caption asking Prompt for one line of text, starting
// from Value; on OK Value takes the text typed. False when cancelled. A
// test answers it with DialogScript::value() (the text) or cancel().
bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value);

// Shows Dialog modally and returns its result (mrOk, mrCancel, ...).
int ShowModal(QDialog *Dialog);

// One request made through this unit, as a test sees it.
struct DialogRequest
{
    enum Kind { Message, Color, Font, Modal, File, Other };
    Kind kind = Message;
    QString text;      // message text, or the form's class name for Modal
    QString caption;   // box caption, or the form's window title
    unsigned flags = 0;
    QVariant value;    // the colour or font offered, or what Other requests pass
};

// A scripted answer.
struct DialogAnswer
{
    int button = IDOK;       // message boxes; 0 / 1 for accepted choices
    QVariant value;          // colour, font, or what Other requests return
    std::function<int(QDialog *)> modal; // fills and closes a modal form
};

// While a DialogScript exists, no window is shown by this unit: each request
// takes the next queued answer in order. A request that finds the queue empty
// is recorded as unexpected and answered with Cancel (No for Yes/No boxes).
class DialogScript
{
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    DialogScript &answer(int Button);                 // next message box
    DialogScript &color(const QColor &Color);         // next colour choice (accepted)
    DialogScript &font(const QFont &Font);            // next font choice (accepted)
    DialogScript &cancel();                           // next choice or form cancelled
    DialogScript &modal(std::function<int(QDialog *)> Handler); // next modal form
    DialogScript &value(const QVariant &Value);       // next Other request
    DialogScript &files(const QStringList &Paths);    // next file choice (accepted)

    const QList<DialogRequest> &asked() const { return m_asked; }
    QStringList messages() const;                     // texts of the message boxes asked
    int unexpected() const { return m_unexpected; }
    int pending() const { return int(m_queue.size()); }
    // Whether the next queued answer drives a modal form.
    bool nextIsModal() const { return !m_queue.empty() && bool(m_queue.front().modal); }

    static DialogScript *active();

    // Used by this unit and by other platform functions that ask the user.
    bool take(const DialogRequest &Request, DialogAnswer &Answer);

private:
    std::deque<DialogAnswer> m_queue;
    QList<DialogRequest> m_asked;
    int m_unexpected = 0;
};

} // namespace platform
