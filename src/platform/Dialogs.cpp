/*
 * Shows the program's message boxes, pickers, input boxes and modal forms, or answers them from a
 * script without asking a user. Each entry point first looks for the active DialogScript: if there
 * is one, it describes the request, passes it to take() and turns the queued answer into its own
 * return value; otherwise it runs the Qt dialog. One file-wide pointer links the two sides, so a
 * script has to be constructed before the code that asks and must outlive it. The in-out arguments
 * of the choices are written only on acceptance.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <limits>

namespace platform {

namespace {
// Not owned: the script registers itself on construction and unregisters on destruction. Null
// means that real dialogs are shown.
DialogScript *g_script = nullptr;

unsigned ButtonsOf(unsigned Flags) { return Flags & 0xF; }

// The result when no button was chosen: Cancel where the box has one, No for Yes/No, else OK. It
// serves both an exhausted script and a real box whose clicked button matches none offered.
int DefaultAnswer(unsigned Flags)
{
    switch (ButtonsOf(Flags)) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}

// A modal widget comes first, so that a dialog opened from another dialog is parented to that one
// and not to a window behind it. The result may be null, which gives a dialog without a parent.
QWidget *ParentWindow()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}
} // namespace

DialogScript::DialogScript()
{
    // Scripts do not nest: the previous one must be gone before the next is made.
    Q_ASSERT(!g_script);
    g_script = this;
}

DialogScript::~DialogScript()
{
    if (g_script == this)
        g_script = nullptr;
}

DialogScript *DialogScript::active() { return g_script; }

DialogScript &DialogScript::answer(int Button)
{
    DialogAnswer a;
    a.button = Button;
    m_queue.push_back(a);
    return *this;
}

DialogScript &DialogScript::color(const QColor &Color)
{
    DialogAnswer a;
    a.button = 1;
    a.value = Color;
    m_queue.push_back(a);
    return *this;
}

DialogScript &DialogScript::font(const QFont &Font)
{
    DialogAnswer a;
    a.button = 1;
    a.value = Font;
    m_queue.push_back(a);
    return *this;
}

DialogScript &DialogScript::cancel()
{
    DialogAnswer a;
    a.button = 0;
    m_queue.push_back(a);
    return *this;
}

// The handler's return value becomes the result of ShowModal(). With an empty handler the answer
// counts as a plain button answer, with the button left at IDOK.
DialogScript &DialogScript::modal(std::function<int(QDialog *)> Handler)
{
    DialogAnswer a;
    a.modal = std::move(Handler);
    m_queue.push_back(a);
    return *this;
}

DialogScript &DialogScript::value(const QVariant &Value)
{
    DialogAnswer a;
    a.button = 1;
    a.value = Value;
    m_queue.push_back(a);
    return *this;
}

DialogScript &DialogScript::files(const QStringList &Paths)
{
    DialogAnswer a;
    a.button = 1;
    a.value = Paths;
    m_queue.push_back(a);
    return *this;
}

QStringList DialogScript::messages() const
{
    QStringList r;
    for (const DialogRequest &q : m_asked)
        if (q.kind == DialogRequest::Message)
            r << q.text;
    return r;
}

// Answers go out strictly in queue order, and the kind of request is not compared with the kind of
// answer. On false, Answer is left as it was and the caller picks its own fallback.
bool DialogScript::take(const DialogRequest &Request, DialogAnswer &Answer)
{
    // Recorded before the queue is looked at, so asked() also lists the unexpected requests.
    m_asked << Request;
    if (m_queue.empty()) {
        ++m_unexpected;
        qWarning("unexpected %s: %s", Request.kind == DialogRequest::Message ? "message box" : "dialog request",
                 qPrintable(Request.text));
        return false;
    }
    Answer = m_queue.front();
    m_queue.pop_front();
    return true;
}

int MessageBox(const QString &Text, const QString &Caption, unsigned Flags)
{
    if (DialogScript *s = DialogScript::active()) {
        DialogRequest r;
        r.kind = DialogRequest::Message;
        r.text = Text;
        r.caption = Caption;
        r.flags = Flags;
        DialogAnswer a;
        return s->take(r, a) ? a.button : DefaultAnswer(Flags);
    }

    QMessageBox box(ParentWindow());
    box.setWindowTitle(Caption);
    // Texts are plain: a message naming a tag ("<BODY>") shows it.
    box.setTextFormat(Qt::PlainText);
    box.setText(Text);
    // The icon bits are compared as one number, not tested singly: MB_ICONEXCLAMATION (0x30)
    // contains the bits of both MB_ICONSTOP (0x10) and MB_ICONQUESTION (0x20).
    switch (Flags & 0xF0) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    // Pairs each Qt button with the result it stands for. The order matters, since the default
    // button is picked by index.
    struct B { QMessageBox::StandardButton sb; int id; };
    QList<B> buttons;
    switch (ButtonsOf(Flags)) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNOCANCEL: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B &b : buttons)
        all |= b.sb;
    box.setStandardButtons(all);
    int def = 0;
    if (Flags & MB_DEFBUTTON2)
        def = 1;
    else if (Flags & MB_DEFBUTTON3)
        def = 2;
    // With Flags 0x124 (Yes/No, question, second default) def is 1 and No is the default. An index
    // past the list, such as MB_DEFBUTTON3 on a two-button box, leaves the choice to Qt.
    if (def < buttons.size())
        box.setDefaultButton(buttons.at(def).sb);
    // Closing the box or pressing Escape counts as clicking this button, so the order of the tests
    // has to agree with DefaultAnswer().
    if (buttons.size() == 1)
        box.setEscapeButton(buttons.at(0).sb);
    else if (all & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (all & QMessageBox::No)
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (const B &b : buttons)
        if (clicked && box.button(b.sb) == clicked)
            return b.id;
    return DefaultAnswer(Flags);
}

bool ChooseColor(QColor &Color)
{
    if (DialogScript *s = DialogScript::active()) {
        DialogRequest r;
        r.kind = DialogRequest::Color;
        r.value = Color;
        DialogAnswer a;
        if (!s->take(r, a) || a.button == 0)
            return false;
        Color = a.value.value<QColor>();
        return true;
    }
    // A cancelled colour dialog returns an invalid colour.
    const QColor c = QColorDialog::getColor(Color, ParentWindow());
    if (!c.isValid())
        return false;
    Color = c;
    return true;
}

bool InputQuery(const QString &Caption, const QString &Prompt, QString &Value)
{
    if (DialogScript *s = DialogScript::active()) {
        DialogRequest r;
        r.kind = DialogRequest::Other;
        r.text = Prompt;
        r.caption = Caption;
        r.value = Value;
        DialogAnswer a;
        if (!s->take(r, a) || a.button == 0)
            return false;
        Value = a.value.toString();
        return true;
    }
    // The line takes a value of any length: a line edit's own limit would
    // cut a long value handed back unchanged.
    QInputDialog box(ParentWindow());
    box.setWindowTitle(Caption);
    box.setLabelText(Prompt);
    box.setInputMode(QInputDialog::TextInput);
    // Must precede setTextValue(), because a line edit cuts a text to its maximum length when the
    // text is set.
    if (QLineEdit *line = box.findChild<QLineEdit *>())
        line->setMaxLength(std::numeric_limits<int>::max());
    box.setTextValue(Value);
    if (box.exec() != QDialog::Accepted)
        return false;
    Value = box.textValue();
    return true;
}

bool ChooseFont(QFont &Font)
{
    if (DialogScript *s = DialogScript::active()) {
        DialogRequest r;
        r.kind = DialogRequest::Font;
        r.value = Font;
        DialogAnswer a;
        if (!s->take(r, a) || a.button == 0)
            return false;
        Font = a.value.value<QFont>();
        return true;
    }
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, Font, ParentWindow());
    if (ok)
        Font = f;
    return ok;
}

int ShowModal(QDialog *Dialog)
{
    if (DialogScript *s = DialogScript::active()) {
        DialogRequest r;
        r.kind = DialogRequest::Modal;
        // This is the name a test sees; a form class without Q_OBJECT reports its nearest base
        // class that has it.
        r.text = QString::fromLatin1(Dialog->metaObject()->className());
        r.caption = Dialog->windowTitle();
        DialogAnswer a;
        if (!s->take(r, a))
            return mrCancel;
        // Without a handler the button number is itself the modal result, except that the 0 queued
        // by cancel() becomes mrCancel.
        if (!a.modal)
            return a.button == 0 ? mrCancel : a.button;
        // The form is shown (so that its show handler runs) but not modally;
        // the handler fills its controls, presses its buttons and returns
        // the modal result.
        Dialog->show();
        // This answer has already left the queue, so dialogs opened while the handler runs take
        // the answers queued after it.
        const int result = a.modal(Dialog);
        Dialog->hide();
        return result;
    }
    return Dialog->exec();
}

} // namespace platform
