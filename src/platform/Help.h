#pragma once

#include <QObject>
#include <QPointer>

#include "platform/HelpWindow.h"
#include <QString>

class QPoint;

namespace platform {



// The program's help: help files are folders of pages under the program
// folder's help/. A help file named "help/help95.hlp" is the folder
// "help/help95/", which holds:
//   index.html      the contents page
//   <topic>.html    one page per topic (context) number
//   keywords.txt    the keyword index, lines of "keyword<TAB>topic"
// Pages are shown in one help window; context pop-ups show a topic's text
// as a What's This pop-up at a point of the screen.
class Help : public QObject
{
    Q_OBJECT
public:
    static Help &Instance();

    // The current help file, as the program names it (for instance
    // ProgramFolder() + "help/help95.hlp").
    void SetHelpFile(const QString &File);
    QString HelpFile() const { return m_helpFile; }

    // The folder of a help file's pages.
    static QString PagesFolder(const QString &HelpFile);
    // The page of a topic of a help file (which need not exist).
    static QString TopicPage(const QString &HelpFile, int Context);

    // Shows the contents of the current help file; false when it has none.
    bool Contents();
    // Shows topic Context of the current help file; false (and the contents
    // page with a note) when the topic has no page.
    bool Context(int Context);
    // Searches the keyword index: one match shows its topic; otherwise the
    // index is shown filtered on Keyword. True when exactly one topic matched.
    bool Keyword(const QString &Keyword);
    // The same in the index of HelpFile, which does not become the current
    // help file (a search in another file than the current one).
    bool KeywordIn(const QString &HelpFile, const QString &Keyword);
    // The keywords of the current help file that begin with Prefix
    // (case-insensitive), each with its topic, in index order.
    QList<QPair<QString, int>> Keywords(const QString &Prefix = QString()) const;
    // The same for the pages of a help file's folder.
    static QList<QPair<QString, int>> FolderKeywords(const QString &Folder, const QString &Prefix = QString());
    // Shows topic Context's text as a pop-up at a screen point; false when
    // the topic has no page.
    bool ContextPopup(int Context, const QPoint &GlobalPos);
    // The plain text of a topic (what a pop-up shows), empty when it has no page.
    QString TopicText(int Context) const;
    // Closes the help window.
    void Quit();

    // What was shown last (a page path, or "popup:<context>"), for tests.
    QString LastShown() const { return m_lastShown; }
    HelpWindow *Window() const { return m_window; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    Help() = default;
    // The help window, made when missing, and usable beside an open modal
    // dialog (see AttachWindow).
    HelpWindow *EnsureWindow();
    // A window of the program is blocked while a modal dialog is open, and
    // may stay hidden behind the window the dialog belongs to: the help
    // window then becomes a window of that dialog, above it and usable, and
    // stands on its own again when the dialog goes.
    void AttachWindow(QWidget *Dialog);
    bool ShowPage(const QString &Page, const QString &Note = QString());

    QString m_helpFile;
    QString m_lastShown;
    QPointer<HelpWindow> m_window;
};

} // namespace platform
