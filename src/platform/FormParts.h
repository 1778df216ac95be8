#pragma once

// The parts the forms build their controls from. Every control carries the
// name of the form's component, so that the help, the tests and the forms
// themselves find it by that name.

#include <QHBoxLayout>
#include <QObject>
#include <QPushButton>
#include <QWidget>

#include <initializer_list>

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

// A dialog's row of buttons: at its right end, in the order given.
inline QHBoxLayout *ButtonRow(std::initializer_list<QWidget *> Buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *b : Buttons)
        row->addWidget(b);
    return row;
}

} // namespace platform
