#pragma once

// The parts the forms build their controls from. Every control carries the
// name of the form's component, so that the help, the tests and the forms
// themselves find it by that name.

#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>

#include <initializer_list>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace platform {

// A control of type T in Parent, named Name.
template <typename T>
T *MakeControl(QWidget *Parent, const char *Name)
{
    auto *control = new T(Parent);
    control->setObjectName(QLatin1String(Name));
    return control;
}

// A push button of Form named Name whose click runs Form's Handler with the
// button as its sender.
template <typename TForm>
QPushButton *MakeButton(TForm *Form, const char *Name, void (TForm::*Handler)(QObject *))
{
    auto *button = MakeControl<QPushButton>(Form, Name);
    QObject::connect(button, &QPushButton::clicked, Form, [Form, button, Handler] { (Form->*Handler)(button); });
    return button;
}

// Runs Form's Handler, with Control as its sender, whenever Control emits
// Signal (whatever the signal carries).
template <typename TControl, typename TSignal, typename TForm>
void Bind(TControl *Control, TSignal Signal, TForm *Form, void (TForm::*Handler)(QObject *))
{
    QObject::connect(Control, Signal, Form, [Form, Control, Handler] { (Form->*Handler)(Control); });
}

// A dialog's row of buttons: at its right end, in the order given.
inline QHBoxLayout *ButtonRow(std::initializer_list<QWidget *> Buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *b : Buttons)
        row->addWidget(b);
    return row;
}

// Shows topic Context of the main help file (help/Moravel.hlp), then makes
// the dialogs' help file (help/help95.hlp) current again: what every
// dialog's Help button does.
void ShowMoravelTopic(int Context);

// An edit with its up-down beside it. The text is the user's: it may hold
// anything, and the form's change rules act on it (Change is emitted for
// every change of the text, typed, stepped or set). The arrows and the Up
// and Down keys step the position by one within Min..Max and write it into
// the text.
class TUpDownEdit : public QAbstractSpinBox
{
    Q_OBJECT
public:
    explicit TUpDownEdit(QWidget *Parent = nullptr);

    QString Text() const;
    void SetText(const QString &Text);
    // The text cannot be typed in, while the arrows and keys still step it
    // (an up-down beside a read-only edit).
    void SetEditReadOnly(bool On);
    int MaxLength() const;
    // At most Length characters typed (the width of the edit follows).
    void SetMaxLength(int Length);

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    // The range; the last position is brought into it.
    void SetMin(int Value);
    void SetMax(int Value);
    void SetRange(int Min, int Max);
    // The position as the up-down reads it from its edit: the text's number
    // brought into the range, or the last position when the text holds no
    // number.
    int Position() const;
    // The position brought into the range, written into the text.
    void SetPosition(int Value);

    void stepBy(int Steps) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Change();

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};

// A group box of radio buttons, one per item, in Columns columns filled
// column by column. ItemIndex is the chosen item, -1 for none; Click is
// emitted whenever it changes, by the user or by the program.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget *Parent = nullptr);

    QStringList Items() const;
    // New items; the chosen one stays chosen while its index still exists.
    void SetItems(const QStringList &Items);
    int Columns() const { return m_columns; }
    void SetColumns(int Columns);
    int ItemIndex() const;
    void SetItemIndex(int Index);
    // The button of item Index; null outside the items.
    QRadioButton *Button(int Index) const;

Q_SIGNALS:
    void Click();

private:
    void Arrange();

    QButtonGroup *m_buttons = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QRadioButton *> m_items;
    int m_columns = 1;
    int m_index = -1;
};

// Pages with tabs. Each page is a named widget; ActivePage is the page shown.
class TPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TPageControl(QWidget *Parent = nullptr);

    // Appends a page named Name with the tab caption Caption.
    QWidget *AddPage(const char *Name, const QString &Caption = QString());
    // The page named Name; null when there is none.
    QWidget *Page(const QString &Name) const;
    QWidget *ActivePage() const { return currentWidget(); }
    void SetActivePage(QWidget *Page);
    void SetPageCaption(QWidget *Page, const QString &Caption);
};

} // namespace platform
