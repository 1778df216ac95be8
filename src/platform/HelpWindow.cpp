#include "platform/HelpWindow.h"

#include "platform/Help.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace platform {

HelpWindow::HelpWindow(QWidget *Parent) : QWidget(Parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Tavrion Help"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(760, 560);

    auto *split = new QSplitter(this);
    auto *left = new QWidget(split);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    leftLayout->addWidget(new QLabel(tr("&Type the first letters of a keyword:"), left));
    m_search = new QLineEdit(left);
    leftLayout->addWidget(m_search);
    m_index = new QListWidget(left);
    leftLayout->addWidget(m_index, 1);

    auto *right = new QWidget(split);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 4, 4, 4);
    m_note = new QLabel(right);
    m_note->setWordWrap(true);
    m_note->hide();
    rightLayout->addWidget(m_note);
    m_browser = new QTextBrowser(right);
    m_browser->setOpenExternalLinks(true);
    rightLayout->addWidget(m_browser, 1);
    split->setStretchFactor(1, 3);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    connect(m_search, &QLineEdit::textChanged, this, &HelpWindow::FillIndex);
    connect(m_search, &QLineEdit::returnPressed, this, &HelpWindow::OpenIndexItem);
    connect(m_index, &QListWidget::itemActivated, this, &HelpWindow::OpenIndexItem);
}

void HelpWindow::ShowPage(const QString &Page, const QString &Note)
{
    m_page = Page;
    m_note->setText(Note);
    m_note->setVisible(!Note.isEmpty());
    if (Page.isEmpty())
        m_browser->clear();
    else
        m_browser->setSource(QUrl::fromLocalFile(Page));
    FillIndex(m_search->text());
}

void HelpWindow::ShowIndex(const QString &Filter)
{
    m_search->setText(Filter);
    FillIndex(Filter);
    m_search->setFocus();
}

void HelpWindow::FillIndex(const QString &Filter)
{
    m_index->clear();
    for (const auto &k : Help::Instance().Keywords(Filter)) {
        auto *item = new QListWidgetItem(k.first, m_index);
        item->setData(Qt::UserRole, k.second);
    }
    if (m_index->count() > 0)
        m_index->setCurrentRow(0);
}

void HelpWindow::OpenIndexItem()
{
    QListWidgetItem *item = m_index->currentItem();
    if (item)
        Help::Instance().Context(item->data(Qt::UserRole).toInt());
}

} // namespace platform
