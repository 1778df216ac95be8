#pragma once

// The internal link dialog: a link to a destination inside the active
// document, either one it has already (its A elements with NAME) or a new
// one that the user places on a line of the document, written as well.
//
// The main window opens it with CallerMode 0 (OK wraps the selection);
// CallerMode 1 (table cell, JavaScript library) leaves the start tag in
// LinkText, CallerMode 2 (image map) "#" and the destination.

#include "scripting/EventAttributes.h"
#include "scripting/events.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class TPageControl;
}

// The start tag of a link to destination Name: "<A HREF="#name"", NAME
// when the identifier is given (made plain), the handlers, ">". A link to a
// new destination writes onMouseOver, onMouseOut and onClick first, then
// the other handlers with code; a link to an existing one every handler in
// the events' order.
QString BuildInternalLink(const QString &Name, const QString &Identifier, const TEventCodes &Codes, bool NewDestination);

class TLienIntFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TLienIntFrm(QWidget *Parent = nullptr);
    ~TLienIntFrm() override;

    quint8 CallerMode = 0;
    QString LinkText;

    platform::TPageControl *DestinationCtlPage = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label6 = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label7 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLabel *Label29 = nullptr;
    QLabel *Label30 = nullptr;
    QLineEdit *Edit8 = nullptr;
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help
    QPushButton *BitBtn2 = nullptr; // Script

    TEventsFrm *Events() const { return m_events.get(); }
    // The line selected in the document view; -1 for none.
    int SelectedLine() const;

    void FormShow(QObject *Sender);
    void Edit1Change(QObject *Sender);
    void RichEdit1MouseUp(QObject *Sender);
    void ListBox1Click(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    ScopedEventsFrm m_events;
    int m_lastLine = -1;
    int m_lastDestination = -1;
};

extern TLienIntFrm *LienIntFrm;
