#pragma once

// The document headers form: title, description, author and keywords of a
// page. It only collects the four texts; whoever opens it fills the fields,
// shows it, and on OK reads them back and writes the markup.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TEtiquetteFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TEtiquetteFrm(QWidget *Parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *Edit1 = nullptr; // title
    QLineEdit *Edit2 = nullptr; // description
    QLineEdit *Edit3 = nullptr; // author
    QLineEdit *Edit4 = nullptr; // keywords
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel

    // Puts an opener's text into Field whole: the fields' limits are for
    // what the user types, and a longer text read from a page is not cut.
    static void FillField(QLineEdit *Field, const QString &Text);

    void FormShow(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
};

// The one instance while the form is open; its opener creates and frees it.
extern TEtiquetteFrm *EtiquetteFrm;
