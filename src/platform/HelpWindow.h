#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QLabel;

namespace platform {

// The help window: a page viewer with the keyword index of the current help
// file beside it.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *Parent = nullptr);

    void ShowPage(const QString &Page, const QString &Note);
    void ShowIndex(const QString &Filter);
    QString CurrentPage() const { return m_page; }
    QTextBrowser *Browser() const { return m_browser; }
    QLineEdit *SearchEdit() const { return m_search; }
    QListWidget *IndexList() const { return m_index; }

private:
    void FillIndex(const QString &Filter);
    void OpenIndexItem();

    QLineEdit *m_search = nullptr;
    QListWidget *m_index = nullptr;
    QTextBrowser *m_browser = nullptr;
    QLabel *m_note = nullptr;
    QString m_page;
};

} // namespace platform
