// The previews of the form-element dialog's pages: the list box takes the
// height of its lines, the text area and the text box their sizes, the
// button its text; the number fields keep a number.

#include "dialogs/structure/boites.h"

#include "dialogs/structure/ValueLists.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::LoadStr;

// The list keeps its own item height; only the typed line count varies here, so the preview grows
// in whole lines.
void TBoitesFrm::Edit4Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    GuardNumber(Edit4, 1, 1);
    ListBox1->setFixedHeight(structure::ListBoxPreviewHeight(ListBox1->ItemHeight(), structure::FieldNumber(Edit4->Text(), 1)));
}

void TBoitesFrm::Edit6Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    GuardNumber(Edit6, 1, 1);
    Memo1->setFixedWidth(structure::TextAreaPreviewWidth(structure::FieldNumber(Edit6->Text(), 1)));
}

// The row height is taken from the preview's current font, so the same number of rows gives a
// taller area in a larger font.
void TBoitesFrm::Edit7Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    GuardNumber(Edit7, 1, 1);
    Memo1->setFixedHeight(
        structure::TextAreaPreviewHeight(Memo1->fontMetrics().height(), structure::FieldNumber(Edit7->Text(), 1)));
}

// Item 0 turns wrapping off and shows both scroll bars. Any other index, -1 for no choice
// included, wraps at the widget's width, where a horizontal bar has nothing to scroll.
void TBoitesFrm::RadioGroup1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (RadioGroup1->ItemIndex() != 0) {
        Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
}

void TBoitesFrm::Edit10Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    GuardNumber(Edit10, 1, 1);
    Edit13->setFixedWidth(structure::TextBoxPreviewWidth(structure::FieldNumber(Edit10->Text(), 1)));
}

void TBoitesFrm::Edit11Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    GuardNumber(Edit11, 1, 10);
    // QLineEdit cuts text already in the preview down to a lower limit.
    Edit13->setMaxLength(structure::FieldNumber(Edit11->Text(), 10));
}

// Only item 1 counts as a password; with no item chosen the page shows string 464 and keeps
// BitBtn2 visible.
void TBoitesFrm::TexteTypeClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool password = TexteType->ItemIndex() == 1;
    TexteLbl->setText(LoadStr(password ? 465 : 464));
    BitBtn2->setVisible(!password);
}

void TBoitesFrm::EditButtonChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString text = EditButton->text();
    ButtonPreview->setText(structure::ShownAsWritten(text));
    // The width follows the length of the typed text, not of the string handed to the button.
    const int width = structure::ButtonPreviewWidth(int(text.size()));
    const int height = ButtonPreview->sizeHint().height();
    // Centres the button 6 pixels low but never above the group's contents: a group 100 high and a
    // button 24 high give 38 + 6 = 44.
    const int top = std::max(ButtonGroup->contentsRect().top(), (ButtonGroup->height() - height) / 2 + 6);
    ButtonPreview->setGeometry(structure::ButtonPreviewLeft(ButtonGroup->width(), width), top, width, height);
}

void TBoitesFrm::ButtonTypeClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int item = ButtonType->ItemIndex();
    // Every index other than 1 and 2, -1 included, falls to string 473.
    ButtonLbl->setText(LoadStr(item == 1 ? 474 : item == 2 ? 475 : 473));
}
