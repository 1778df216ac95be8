#pragma once

// The parameters page of the applet and object dialogs: the PARAM lines of
// the element, each kept as one line of text, with the fields of a new
// line and the buttons that add, edit, erase and move them.

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TParamPage : public QWidget
{
    Q_OBJECT

public:
    // WithEditButton: the value field has its "Edit with..." button.
    TParamPage(QWidget *Parent, bool WithEditButton);

    QLabel *Label12 = nullptr;
    QListWidget *ListBox1 = nullptr;
    QLabel *Label13 = nullptr;
    QLineEdit *Edit18 = nullptr; // name
    QLabel *Label14 = nullptr;
    QLineEdit *Edit5 = nullptr;  // value
    QPushButton *EditBtn = nullptr;
    QPushButton *Button7 = nullptr;  // Add
    QPushButton *Button15 = nullptr; // Edit
    QPushButton *Button8 = nullptr;  // Erase
    QPushButton *HautBtn = nullptr;
    QPushButton *BasBtn = nullptr;

    QStringList Lines() const;
    void SetLines(const QStringList &Lines);

    // What Edit (and a double click on a line, and EditBtn) does; by
    // default the selected line's value is edited as text.
    std::function<void(QObject *Sender)> OnEdit;

    // The selected line's value through an input box; the line is rebuilt
    // with the new value.
    void EditLineAsText();
    // The selected line with its value replaced.
    void SetLineValue(const QString &Value);
    QString LineValue() const;

    void Button7Click(QObject *Sender);
    void Button15Click(QObject *Sender);
    void Button8Click(QObject *Sender);
    void HautBtnClick(QObject *Sender);
    void BasBtnClick(QObject *Sender);
    void Edit18Change(QObject *Sender);
    void ListBox1Click(QObject *Sender);

private:
    void Swap(int From, int To);
};
