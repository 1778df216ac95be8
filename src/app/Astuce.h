#pragma once

// The tip of the day: one tip of the program folder's "ref/tips.ref" (one
// tip per line) at a time, walked forwards and backwards with wrapping. The
// main window's TipNumber says which tip to show, and the next start shows
// the tip after the one on screen when the form closes.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class TAstuceFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TAstuceFrm(QWidget *Parent = nullptr);

    QLabel *Label1 = nullptr; // the tip
    QLabel *Label2 = nullptr; // "Did you know..."
    QLabel *Label3 = nullptr; // "number/count"
    QCheckBox *CheckBox1 = nullptr; // the tip of the day at start
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Next
    QPushButton *Button3 = nullptr; // Previous

    // The tips, one per line of the file.
    QStringList Tips;

    void FormCreate(QObject *Sender);
    void ShowTip();
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void FormClose(QObject *Sender);

    // The file of the tips.
    static QString TipsFile();
    // The lines of a tips file's bytes: line ends CR LF or LF, no empty last
    // line after the final line end.
    static QStringList TipLines(const QByteArray &Bytes);

protected:
    void hideEvent(QHideEvent *Event) override;

private:
    bool m_closed = false;
};

// The one instance while the form is open; its opener creates and frees it.
extern TAstuceFrm *AstuceFrm;
