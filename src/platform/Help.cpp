/*
 * Turns a help file's name into a folder of pages and shows from it a contents page, a topic or
 * the keyword index in one shared window, or a topic's text as a pop-up. A request checks that its
 * page exists, and a missing one leads to a note or to the index. Before the window is used it is
 * hung under the open modal dialog, and an event filter on that dialog moves it away again when
 * the dialog hides.
 */
#include "platform/Help.h"

#include "platform/HelpWindow.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTextDocument>
#include <QWhatsThis>

namespace platform {

Help &Help::Instance()
{
    static Help *help = new Help; // lives as long as the program
    return *help;
}

void Help::SetHelpFile(const QString &File) { m_helpFile = File; }

// Backslashes become slashes first, so that the path splits alike on every platform. Only the base
// name is lowered: "C:\Prog\help\Moravel.hlp" gives "C:/Prog/help/moravel/". Callers append file
// names directly, so the closing slash must stay.
QString Help::PagesFolder(const QString &HelpFile)
{
    QString f = HelpFile;
    f.replace(u'\\', u'/');
    const QFileInfo info(f);
    return QDir(info.path()).filePath(info.completeBaseName().toLower()) + u'/';
}

QString Help::TopicPage(const QString &HelpFile, int Context)
{
    return PagesFolder(HelpFile) + QString::number(Context) + QStringLiteral(".html");
}

HelpWindow *Help::EnsureWindow()
{
    // The pointer turns null when a dialog takes the window down with it as its child; a new
    // window is then made.
    if (!m_window)
        m_window = new HelpWindow;
    AttachWindow(QApplication::activeModalWidget());
    return m_window;
}

void Help::AttachWindow(QWidget *Dialog)
{
    HelpWindow *w = m_window;
    // A widget cannot be its own parent, and an unchanged parent (null included) needs no work.
    if (!w || w == Dialog || w->parentWidget() == Dialog)
        return;
    if (QWidget *old = w->parentWidget())
        old->removeEventFilter(this);
    // Both are read before setParent, which hides the window and may lose its place.
    const QRect geometry = w->geometry();
    const bool shown = w->isVisible();
    w->setParent(Dialog, w->windowFlags() | Qt::Window);
    if (shown) // where the reader had it; the window manager places a new one
        w->setGeometry(geometry);
    if (Dialog)
        Dialog->installEventFilter(this);
    if (shown)
        w->show();
}

bool Help::eventFilter(QObject *Watched, QEvent *Event)
{
    // A spontaneous hide comes from the window system, such as minimizing, and leaves the dialog
    // open.
    if (Event->type() == QEvent::Hide && !Event->spontaneous() && m_window && Watched == m_window->parentWidget()) {
        // The dialog goes; the help window stays, with the dialog below it
        // if another one is still open.
        QWidget *next = QApplication::activeModalWidget();
        // The dialog being hidden may still be reported as the active one; it must not get the
        // window back.
        AttachWindow(next == Watched ? nullptr : next);
    }
    return QObject::eventFilter(Watched, Event);
}

bool Help::ShowPage(const QString &Page, const QString &Note)
{
    HelpWindow *w = EnsureWindow();
    // With no page to take the folder from, the current help file's folder still gives the window
    // its index.
    w->ShowPage(Page, Note, Page.isEmpty() ? PagesFolder(m_helpFile) : QFileInfo(Page).path() + u'/');
    w->show();
    w->raise();
    w->activateWindow();
    m_lastShown = Page;
    return true;
}

bool Help::Contents()
{
    const QString page = PagesFolder(m_helpFile) + QStringLiteral("index.html");
    if (!QFile::exists(page)) {
        ShowPage(QString(), tr("The help file %1 is not installed.").arg(QFileInfo(m_helpFile).fileName()));
        return false;
    }
    return ShowPage(page);
}

bool Help::Context(int Ctx)
{
    const QString page = TopicPage(m_helpFile, Ctx);
    if (!QFile::exists(page)) {
        const QString index = PagesFolder(m_helpFile) + QStringLiteral("index.html");
        ShowPage(QFile::exists(index) ? index : QString(),
                 tr("Help topic %1 is not available.").arg(Ctx));
        return false;
    }
    return ShowPage(page);
}

QList<QPair<QString, int>> Help::Keywords(const QString &Prefix) const
{
    return FolderKeywords(PagesFolder(m_helpFile), Prefix);
}

QList<QPair<QString, int>> Help::FolderKeywords(const QString &Folder, const QString &Prefix)
{
    QList<QPair<QString, int>> r;
    QFile f(QDir(Folder).filePath(QStringLiteral("keywords.txt")));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QString text = DecodeText(f.readAll());
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The last tab splits the line, so a keyword may hold tabs itself. Zero or less means an
        // empty keyword or no tab at all, and such a line is skipped.
        const qsizetype tab = line.lastIndexOf(u'\t');
        if (tab <= 0)
            continue;
        bool ok = false;
        const int topic = line.mid(tab + 1).trimmed().toInt(&ok);
        const QString key = line.left(tab);
        if (ok && key.startsWith(Prefix, Qt::CaseInsensitive))
            r << qMakePair(key, topic);
    }
    return r;
}

bool Help::Keyword(const QString &Kw) { return KeywordIn(m_helpFile, Kw); }

// Exact matches go before prefix matches: with "Print" and "Print preview" in the index, "Print"
// opens its own topic, while "Pri" lists both. Two exact entries, or a single match whose page is
// missing, also end in the index.
bool Help::KeywordIn(const QString &HelpFile, const QString &Kw)
{
    const QString folder = PagesFolder(HelpFile);
    const auto all = FolderKeywords(folder, Kw);
    QList<QPair<QString, int>> exact;
    for (const auto &k : all)
        if (k.first.compare(Kw, Qt::CaseInsensitive) == 0)
            exact << k;
    const auto &matches = exact.isEmpty() ? all : exact;
    if (matches.size() == 1) {
        const QString page = TopicPage(HelpFile, matches.first().second);
        if (QFile::exists(page))
            return ShowPage(page);
    }
    HelpWindow *w = EnsureWindow();
    // The index of another help file comes with that file's contents.
    const QString contents = folder + QStringLiteral("index.html");
    if (!w->CurrentPage().startsWith(folder) && QFile::exists(contents))
        w->ShowPage(contents, QString(), folder);
    w->ShowIndex(folder, Kw);
    w->show();
    w->raise();
    m_lastShown = QStringLiteral("index:") + Kw;
    return false;
}

QString Help::TopicText(int Ctx) const
{
    QFile f(TopicPage(m_helpFile, Ctx));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QTextDocument doc;
    doc.setHtml(DecodeText(f.readAll()));
    return doc.toPlainText().trimmed();
}

bool Help::ContextPopup(int Ctx, const QPoint &GlobalPos)
{
    const QString text = TopicText(Ctx);
    m_lastShown = QStringLiteral("popup:") + QString::number(Ctx);
    if (text.isEmpty())
        return false;
    // The pop-up reads rich text, so the text is escaped first; the break tags put in afterwards
    // would otherwise be escaped too.
    QWhatsThis::showText(GlobalPos, text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    return true;
}

void Help::Quit()
{
    // Closing just hides the window, which the next request shows again.
    if (m_window)
        m_window->close();
    QWhatsThis::hideText();
}

} // namespace platform
