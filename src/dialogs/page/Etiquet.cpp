/*
 * Builds a fixed-size modal-style form with four labelled text fields and reports through its
 * result code which button closed it. The constructor makes the controls and the layout, and each
 * show runs FormShow, which sets the captions and puts the focus on the first field. The field
 * texts are not touched on showing, so values filled in beforehand survive.
 */
#include "dialogs/page/Etiquet.h"

#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using platform::ButtonRow;
using platform::MakeButton;
using platform::MakeControl;
using platform::LoadStr;

TEtiquetteFrm *EtiquetteFrm = nullptr;

namespace {

QLabel *RightLabel(QWidget *Parent, const char *Name)
{
    auto *l = MakeControl<QLabel>(Parent, Name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Limit caps typing and pasting, and it also cuts texts set from code, which is why FillField
// exists.
QLineEdit *Field(QWidget *Parent, const char *Name, int Limit)
{
    auto *e = MakeControl<QLineEdit>(Parent, Name);
    e->setMaxLength(Limit);
    e->setMinimumWidth(300);
    return e;
}

} // namespace

TEtiquetteFrm::TEtiquetteFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("EtiquetteFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    // Two framing shapes: silver around the fields, grey below them.
    auto *shape1 = MakeControl<QFrame>(this, "Shape1");
    shape1->setFrameShape(QFrame::Box);
    // The #Shape1 selector keeps the border to this frame. QLabel derives from QFrame, so a plain
    // QFrame rule would draw a box around each label inside as well.
    shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px solid silver; }"));
    auto *grid = new QGridLayout(shape1);
    Label1 = RightLabel(shape1, "Label1");
    Label2 = RightLabel(shape1, "Label2");
    Label3 = RightLabel(shape1, "Label3");
    Label4 = RightLabel(shape1, "Label4");
    Edit1 = Field(shape1, "Edit1", 256);
    Edit2 = Field(shape1, "Edit2", 512);
    Edit3 = Field(shape1, "Edit3", 256);
    Edit4 = Field(shape1, "Edit4", 512);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(Edit3, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(Edit4, 3, 1);
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(Edit3);
    Label4->setBuddy(Edit4);

    auto *shape2 = MakeControl<QFrame>(this, "Shape2");
    shape2->setFrameShape(QFrame::HLine);
    shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { color: grey; }"));

    Button1 = MakeButton(this, "Button1", &TEtiquetteFrm::Button1Click);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = MakeButton(this, "Button2", &TEtiquetteFrm::Button2Click);

    auto *buttons = ButtonRow({Button1, Button2});
    auto *v = new QVBoxLayout(this);
    v->addWidget(shape1);
    v->addWidget(shape2);
    v->addLayout(buttons);
    // The dialog follows the layout's size hint, so it adapts when FormShow sets longer captions,
    // and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TEtiquetteFrm::FillField(QLineEdit *Field, const QString &Text)
{
    // setText would cut the text at the limit, so the limit grows first: 300 characters in a field
    // of 256 raise it to 300. It stays raised for the life of the form.
    if (Text.size() > Field->maxLength())
        Field->setMaxLength(int(Text.size()));
    Field->setText(Text);
}

void TEtiquetteFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

void TEtiquetteFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Label1->setText(LoadStr(526));
    Label2->setText(LoadStr(7761));
    Label3->setText(LoadStr(7762));
    Label4->setText(LoadStr(921));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    setWindowTitle(QStringLiteral("Document Headers Properties"));
    platform::Help::Instance().SetHelpFile(platform::ProgramFolder() + QStringLiteral("help/help95.hlp"));
    Edit1->setFocus();
}

void TEtiquetteFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1 equals QDialog::Accepted.
    done(1);
}

void TEtiquetteFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 2 is not QDialog::Rejected: Escape and the close box end with 0, so a caller telling OK from
    // the rest has to compare with 1.
    done(2);
}
