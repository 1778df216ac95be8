#include "platform/HelpMode.h"

#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QToolButton>
#include <QWhatsThis>
#include <QWidget>

namespace platform {

namespace {

struct ModeClickHandler
{
    QPointer<QWidget> window;
    std::function<void(const QPoint &)> handler;
};

QList<ModeClickHandler> &ModeClickHandlers()
{
    static QList<ModeClickHandler> handlers;
    return handlers;
}

// A caption with its accelerator marks taken out.
QString PlainCaption(QString Caption)
{
    Caption.remove(u'&');
    return Caption.trimmed();
}

// The Help button of Window (the button captioned as every dialog's Help
// button is), or null.
QAbstractButton *HelpButtonOf(QWidget *Window)
{
    const QString help = PlainCaption(LoadStr(2003));
    for (QAbstractButton *b : Window->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(Window) && b->isEnabled() && PlainCaption(b->text()).compare(help, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// A widget's own topic: its property, or that of the command a tool button
// stands for.
int OwnTopic(const QWidget *W)
{
    int topic = W->property("helpContext").toInt();
    if (!topic)
        if (const auto *button = qobject_cast<const QToolButton *>(W); button && button->defaultAction())
            topic = button->defaultAction()->property("helpContext").toInt();
    return topic;
}

} // namespace

HelpMode *HelpMode::Instance()
{
    static HelpMode *mode = new HelpMode; // lives as long as the program
    return mode;
}

void HelpMode::Install()
{
    if (!qApp)
        return;
    qApp->removeEventFilter(Instance());
    qApp->installEventFilter(Instance());
}

void HelpMode::Enter() { QWhatsThis::enterWhatsThisMode(); }

void HelpMode::Leave() { QWhatsThis::leaveWhatsThisMode(); }

bool HelpMode::Active() { return QWhatsThis::inWhatsThisMode(); }

int HelpMode::TopicOf(const QWidget *Control)
{
    for (const QWidget *w = Control; w; w = w->parentWidget()) {
        if (const int topic = OwnTopic(w))
            return topic;
        if (w->isWindow())
            break;
    }
    return 0;
}

bool HelpMode::ShowHelpOf(QWidget *Control, const QPoint &GlobalPos)
{
    if (!Control)
        return false;
    if (const int topic = TopicOf(Control)) {
        // The pop-ups are topics of the dialogs' help file; the main help
        // file is current again afterwards.
        Help &help = Help::Instance();
        help.SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
        const bool shown = help.ContextPopup(topic, GlobalPos);
        help.SetHelpFile(ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
        if (shown)
            return true;
    }
    // No topic of its own: the page of the window it belongs to.
    if (QAbstractButton *button = HelpButtonOf(Control->window())) {
        button->click();
        return true;
    }
    return false;
}

void HelpMode::SetClickHandler(QWidget *Window, std::function<void(const QPoint &At)> Handler)
{
    QList<ModeClickHandler> &handlers = ModeClickHandlers();
    handlers.removeIf([Window](const ModeClickHandler &h) { return !h.window || h.window == Window; });
    if (Handler)
        handlers.append({Window, std::move(Handler)});
}

void HelpMode::Click(QWidget *Control, const QPoint &GlobalPos)
{
    Leave();
    // The help button itself: pressed again, it ends the mode.
    if (Control->property("helpModeButton").toBool())
        return;
    QWidget *window = Control->window();
    for (const ModeClickHandler &h : ModeClickHandlers()) {
        if (h.window == window) {
            const auto handler = h.handler; // it may change the list
            handler(window->mapFromGlobal(GlobalPos));
            return;
        }
    }
    ShowHelpOf(Control, GlobalPos);
}

bool HelpMode::eventFilter(QObject *Watched, QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
            Enter();
            Event->accept();
            return true;
        }
        break;
    }
    case QEvent::QueryWhatsThis:
        // The mode takes a click anywhere.
        if (Active() && Watched->isWidgetType()) {
            Event->accept();
            return true;
        }
        break;
    case QEvent::WhatsThis:
        if (Active() && Watched->isWidgetType()) {
            auto *receiver = static_cast<QWidget *>(Watched);
            const auto *help = static_cast<QHelpEvent *>(Event);
            // Disabled controls and those that lie on others included: the
            // innermost one under the click.
            QWidget *control = receiver->childAt(help->pos());
            Click(control ? control : receiver, help->globalPos());
            // The release of that press is the mode's too.
            m_swallowRelease = true;
            Event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (Watched->isWidgetType())
            m_swallowRelease = false;
        break;
    case QEvent::MouseButtonRelease:
        if (m_swallowRelease && Watched->isWidgetType()) {
            m_swallowRelease = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(Watched, Event);
}

} // namespace platform
