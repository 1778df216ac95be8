#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextBrowser;
class QLabel;
class QUrl;

namespace platform {

// The help window: a page viewer with the keyword index beside it. The index
// is the one of the help file whose page is shown, whichever help file the
// program has made current since (a dialog's help button switches it for one
// request and back), and it follows the reader into another help file's pages.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *Parent = nullptr);

    // Shows Page (empty: no page) with Note above it; Folder is the pages'
    // folder of its help file.
    void ShowPage(const QString &Page, const QString &Note, const QString &Folder);
    // Shows the index of the pages in Folder, filtered on its first letters.
    void ShowIndex(const QString &Folder, const QString &Filter);
    QString CurrentPage() const { return m_page; }
    QString Folder() const { return m_folder; }
    QTextBrowser *Browser() const { return m_browser; }
    QLineEdit *SearchEdit() const { return m_search; }
    QListWidget *IndexList() const { return m_index; }
    QPushButton *ContentsButton() const { return m_contents; }

private:
    void FillIndex(const QString &Filter);
    void OpenIndexItem();
    void OpenContents();
    void SourceChanged(const QUrl &Source);

    QLineEdit *m_search = nullptr;
    QListWidget *m_index = nullptr;
    QTextBrowser *m_browser = nullptr;
    QLabel *m_note = nullptr;
    QPushButton *m_contents = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QString m_page;
    QString m_folder;
};

} // namespace platform
