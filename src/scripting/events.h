#pragma once

// The JavaScript event dialog. In event mode an element dialog's Script
// button shows it: the user picks one of the events that dialog enables and
// types its handler code; the element dialog then writes
// GetEventAttributes into its tag. In function mode (the main window's
// Script command) the user types a function header and OK writes a function
// skeleton into the document, by default just before "</HEAD>"; the button
// beside the code field does the same in event mode.
//
// EventsFrm is the one dialog the element dialogs reach; a ScopedEventsFrm
// makes it. Whoever needs the dialog holds a scope of its own for as long as
// it needs the codes: a dialog opened from another one gets a dialog of its
// own, and when it closes its opener's dialog, with its codes, is the one
// again.

#include "scripting/EventAttributes.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <initializer_list>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TEventsFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TEventsFrm(QWidget *Parent = nullptr);

    // ----- Components -------------------------------------------------------------
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;          // the code, or the function header
    QToolButton *SpeedButton1 = nullptr; // function generator
    QCheckBox *CheckBox1 = nullptr;      // the new function goes into the header
    QGroupBox *EventsBox = nullptr;
    // The radio button of each event (named after it, "onKeyUp"), and the
    // 12 x 12 picture to its left that marks the events of one browser
    // family ("onKeyUpImg").
    std::array<QRadioButton *, EventCount> EventButtons{};
    std::array<QLabel *, EventCount> EventImages{};
    QPushButton *Button1 = nullptr; // OK
    QPushButton *Button2 = nullptr; // Cancel
    QPushButton *BitBtn1 = nullptr; // Help

    // ----- State -------------------------------------------------------------------
    // The code of each event, kept while the dialog lives.
    TEventCodes EventCode;
    // The event whose code Edit1 shows; -1 for none.
    int CurrentEvent = -1;

    // The attributes of every event with code, as the element dialogs put
    // them before their tag's ">".
    QString GetEventAttributes() const;

    // What an element dialog's Script button does before showing the dialog:
    // the events of Enabled can be chosen, the others not; those of Explorer
    // are marked with the Explorer picture, those of Netscape with the
    // Netscape picture, the others with none.
    void EnableEvents(std::initializer_list<TEventId> Enabled, std::initializer_list<TEventId> Explorer,
                      std::initializer_list<TEventId> Netscape = {});

    // The free script box of the Script command: no events, no generator
    // button; the header box shown.
    void UseFunctionLayout();
    // Whether the dialog is in event mode (its events shown).
    bool EventMode() const;

    // ----- Handlers ---------------------------------------------------------------
    void FormShow(QObject *Sender);
    // Stores the code being typed into its event; when Sender is an event's
    // radio button, that event's code comes into the edit.
    void onLoadClick(QObject *Sender);
    void SpeedButton1Click(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void BitBtn1Click(QObject *Sender);

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // Edit1 shows Text whole: the limit is for typing only.
    void ShowCode(const QString &Text);
    QButtonGroup *m_events = nullptr;
};

// The dialog of whoever holds the innermost ScopedEventsFrm; null when
// nobody does.
extern TEventsFrm *EventsFrm;

// Makes a new event dialog EventsFrm for the life of the scope; at its end
// the dialog is freed and EventsFrm is again the one it was before.
class ScopedEventsFrm
{
public:
    explicit ScopedEventsFrm(QWidget *Parent = nullptr);
    ~ScopedEventsFrm();
    ScopedEventsFrm(const ScopedEventsFrm &) = delete;
    ScopedEventsFrm &operator=(const ScopedEventsFrm &) = delete;

    TEventsFrm *get() const { return m_form; }
    TEventsFrm *operator->() const { return m_form; }

private:
    QPointer<TEventsFrm> m_form;
    QPointer<TEventsFrm> m_previous;
};
