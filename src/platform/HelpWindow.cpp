/*
 * Lays out the keyword index beside a page viewer and keeps the two on the same help folder. The
 * page and folder members are the shared state: ShowPage sets them for requests from outside and
 * from the index, and SourceChanged updates them when the reader follows a link or goes back or
 * forward. The list is refilled from the folder's keyword file whenever the filter text or the
 * folder changes.
 */
#include "platform/HelpWindow.h"

#include "platform/Help.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpWindow::HelpWindow(QWidget *Parent) : QWidget(Parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Tavrion Help"));
    // Closing must only hide the window, since its owner shows the same one again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(760, 560);

    auto *split = new QSplitter(this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    auto *searchLabel = new QLabel(tr("&Type the first letters of a keyword:"), left);
    leftLayout->addWidget(searchLabel);
    m_search = new QLineEdit(left);
    searchLabel->setBuddy(m_search);
    leftLayout->addWidget(m_search);
    m_index = new QListWidget(left);
    leftLayout->addWidget(m_index, 1);

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 4, 4, 4);
    auto *buttons = new QHBoxLayout;
    m_contents = new QPushButton(tr("&Contents"), right);
    m_back = new QPushButton(tr("&Back"), right);
    m_forward = new QPushButton(tr("&Forward"), right);
    // Both start disabled because the browser has no history yet; its signals below switch them.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    buttons->addWidget(m_contents);
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addStretch(1);
    rightLayout->addLayout(buttons);
    m_note = new QLabel(right);
    m_note->setWordWrap(true);
    m_note->hide();
    rightLayout->addWidget(m_note);
    m_browser = new QTextBrowser(right);
    m_browser->setOpenExternalLinks(true);
    rightLayout->addWidget(m_browser, 1);
    split->setStretchFactor(1, 3);
    // The two widths add up to the 760 of the window.
    split->setSizes({240, 520});

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::FillIndex);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::OpenIndexItem);
    connect(m_index, &QListWidget::itemActivated, this, &HelpWindow::OpenIndexItem);
    connect(m_contents, &QPushButton::clicked, this, &HelpWindow::OpenContents);
    connect(m_back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &HelpWindow::SourceChanged);
}

// The members are set before setSource, which can call SourceChanged at once: it then finds the
// folder unchanged and leaves the index alone. Folder needs its closing slash, as SourceChanged
// compares it with a path that has one. The fill at the end is what brings in a new folder's
// keywords.
void HelpWindow::ShowPage(const QString &Page, const QString &Note, const QString &Folder)
{
    m_page = Page;
    m_folder = Folder;
    m_note->setText(Note);
    m_note->setVisible(!Note.isEmpty());
    if (Page.isEmpty())
        m_browser->clear();
    else
        m_browser->setSource(QUrl::fromLocalFile(Page));
    FillIndex(m_search->text());
}

void HelpWindow::ShowIndex(const QString &Folder, const QString &Filter)
{
    m_folder = Folder;
    m_search->setText(Filter);
    // setText signals only a changed text. With the same filter in another folder nothing would
    // refill the list without this call.
    FillIndex(Filter);
    m_search->setFocus();
}

void HelpWindow::SourceChanged(const QUrl &Source)
{
    // A link may lead into the pages of another help file: the index follows.
    if (!Source.isLocalFile())
        return;
    const QString page = Source.toLocalFile();
    const QString folder = QFileInfo(page).path() + u'/';
    // Keeps CurrentPage right after links and history steps. A link to a place within a page gives
    // the same path, since toLocalFile drops the fragment.
    m_page = page;
    if (folder != m_folder) {
        m_folder = folder;
        FillIndex(m_search->text());
    }
}

void HelpWindow::FillIndex(const QString &Filter)
{
    m_index->clear();
    for (const auto &k : Help::FolderKeywords(m_folder, Filter)) {
        auto *item = new QListWidgetItem(k.first, m_index);
        // The topic number travels with the item, so equal keywords can open different pages.
        item->setData(Qt::UserRole, k.second);
    }
    // With the first row current, Return in the search field opens the best placed match at once.
    if (m_index->count() > 0)
        m_index->setCurrentRow(0);
}

void HelpWindow::OpenIndexItem()
{
    QListWidgetItem *item = m_index->currentItem();
    if (!item)
        return;
    // Topic 120 becomes "120.html" in the folder of the index shown, not of the program's current
    // help file. ShowPage refills the list and so deletes the item; what is needed from it must be
    // read before that call.
    const QString page = QDir(m_folder).filePath(QString::number(item->data(Qt::UserRole).toInt()) + QStringLiteral(".html"));
    if (QFile::exists(page))
        ShowPage(page, QString(), m_folder);
    else
        ShowPage(m_page, tr("Help topic %1 is not available.").arg(item->data(Qt::UserRole).toInt()), m_folder);
}

// Goes to the contents of the folder being read, and does nothing when it has no contents page.
void HelpWindow::OpenContents()
{
    const QString page = QDir(m_folder).filePath(QStringLiteral("index.html"));
    if (QFile::exists(page))
        ShowPage(page, QString(), m_folder);
}

} // namespace platform
