#pragma once

// The property dialog of one custom button: its title, its shortcut (built
// from the keys pressed in the shortcut field), its picture, and either the
// text it inserts (pictures 0 and 1) or the begin and end texts it wraps
// the selection in (picture 2). The list dialog fills it and reads it back.

#include <QDialog>

class QComboBox;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
namespace platform {
class TUndoToggle;
}

class TMacroPropFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TMacroPropFrm(QWidget *Parent = nullptr);
    ~TMacroPropFrm() override;

    // ----- Components ---------------------------------------------------------
    QLabel *Label1 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    QLabel *Label5 = nullptr;
    QLineEdit *EditTitle = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *CmbShortCut = nullptr; // read-only; built from key presses
    QLabel *Label2 = nullptr;
    QComboBox *IconCombo = nullptr;
    QLabel *Label4 = nullptr;
    QPlainTextEdit *RTFContenu = nullptr;
    QPushButton *BtnImport = nullptr;
    QLineEdit *Edit1 = nullptr; // begin text
    QLabel *Label3 = nullptr;
    QLineEdit *Edit2 = nullptr; // end text
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QMenu *PopupMenu3 = nullptr;
    QAction *AnnulerRefaire1 = nullptr;
    QAction *Couper1 = nullptr;
    QAction *Copier1 = nullptr;
    QAction *Coller1 = nullptr;

    // The content text as the user typed it, with CR LF line breaks; and
    // the same text put into the content editor.
    QString ContentText() const;
    void SetContentText(const QString &Text);

    // The shortcut text of a key press: "CTRL+" and/or "SHIFT+" followed by
    // the letter or digit pressed; empty for any other key, or without Ctrl
    // and Shift. Function and keypad keys give an empty text. Key is the key
    // pressed (platform::KeyOf), not the character it types with Shift.
    static QString ShortcutTextOf(int Key, Qt::KeyboardModifiers Modifiers);

    // ----- Handlers -------------------------------------------------------------
    void FormShow(QObject *Sender);
    void IconComboChange(QObject *Sender);
    void CmbShortCutKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void BtnImportClick(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void PopupMenu3Popup(QObject *Sender);
    void AnnulerRefaire1Click(QObject *Sender);
    // The content box's keys, on their press: its pop-up menu's keys run
    // their items. True when Event was one of them.
    bool RTFContenuKeyDown(QKeyEvent *Event);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    class QGridLayout *m_grid = nullptr;
    platform::TUndoToggle *m_undo = nullptr; // the content's Undo/Redo
};
