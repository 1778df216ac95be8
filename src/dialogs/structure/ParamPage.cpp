/*
 * Keeps the PARAM lines as the items of a list, so the list itself is the data and there is no
 * second copy to bring into step. A new line is built by ParamLine from the name and value boxes,
 * and an edited one is taken apart by ParamName and ParamValue and built again. The owner fills
 * the list with SetLines and takes it back with Lines. The buttons follow the selection through
 * ListBox1Click, which the code also calls itself after changing the list.
 */
#include "dialogs/structure/ParamPage.h"

#include "dialogs/structure/ObjectTags.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

TParamPage::TParamPage(QWidget *Parent, bool WithEditButton) : QWidget(Parent)
{
    Label12 = MakeControl<QLabel>(this, "Label12");
    Label12->setWordWrap(true);
    Label12->setText(LoadStr(838));
    ListBox1 = MakeControl<QListWidget>(this, "ListBox1");
    Label13 = MakeControl<QLabel>(this, "Label13");
    Label13->setText(LoadStr(667));
    Edit18 = MakeControl<QLineEdit>(this, "Edit18");
    Label13->setBuddy(Edit18);
    Label14 = MakeControl<QLabel>(this, "Label14");
    Label14->setText(LoadStr(668));
    Edit5 = MakeControl<QLineEdit>(this, "Edit5");
    Label14->setBuddy(Edit5);
    Button7 = MakeButton(this, "Button7", &TParamPage::Button7Click);
    Button7->setText(LoadStr(2017));
    Button15 = MakeButton(this, "Button15", &TParamPage::Button15Click);
    Button15->setText(LoadStr(2018));
    Button8 = MakeButton(this, "Button8", &TParamPage::Button8Click);
    Button8->setText(LoadStr(2011));
    HautBtn = MakeButton(this, "HautBtn", &TParamPage::HautBtnClick);
    HautBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_FLECHEHAUT")));
    BasBtn = MakeButton(this, "BasBtn", &TParamPage::BasBtnClick);
    BasBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_FLECHEBAS")));
    // Nothing is selected and both boxes are empty at first; Edit18Change and ListBox1Click enable
    // the buttons later.
    for (QPushButton *b : {Button7, Button15, Button8, HautBtn, BasBtn})
        b->setEnabled(false);
    if (WithEditButton) {
        EditBtn = MakeControl<QPushButton>(this, "EditBtn");
        EditBtn->setText(LoadStr(965));
        // OnEdit gets EditBtn as its Sender here, and Button15 or ListBox1 from Button15Click, so
        // the owner can tell the value box from a selected line.
        connect(EditBtn, &QPushButton::clicked, this, [this] {
            Edit5->setFocus();
            if (OnEdit)
                OnEdit(EditBtn);
        });
    }
    // Both boxes share one handler because Add needs both texts.
    Bind(Edit18, &QLineEdit::textChanged, this, &TParamPage::Edit18Change);
    Bind(Edit5, &QLineEdit::textChanged, this, &TParamPage::Edit18Change);
    Bind(ListBox1, &QListWidget::itemSelectionChanged, this, &TParamPage::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button15Click(ListBox1); });

    auto *fields = new QGridLayout;
    fields->addWidget(Label13, 0, 0);
    fields->addWidget(Edit18, 0, 1, 1, 2);
    fields->addWidget(Label14, 1, 0);
    fields->addWidget(Edit5, 1, 1);
    if (EditBtn)
        fields->addWidget(EditBtn, 1, 2);
    fields->setColumnStretch(1, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(Button7);
    side->addWidget(Button15);
    side->addWidget(Button8);
    side->addSpacing(8);
    side->addWidget(HautBtn);
    side->addWidget(BasBtn);
    side->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(ListBox1, 1);
    middle->addLayout(side);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label12);
    v->addLayout(middle, 1);
    v->addLayout(fields);
}

QStringList TParamPage::Lines() const
{
    QStringList l;
    for (int i = 0; i < ListBox1->count(); ++i)
        l.append(ListBox1->item(i)->text());
    return l;
}

void TParamPage::SetLines(const QStringList &Lines)
{
    ListBox1->clear();
    ListBox1->addItems(Lines);
    // Called directly so that the buttons are right even when refilling the list brings no
    // selection change.
    ListBox1Click(ListBox1);
}

void TParamPage::Edit18Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    Button7->setEnabled(!Edit18->text().isEmpty() && !Edit5->text().isEmpty());
}

void TParamPage::Button7Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The same test as in Edit18Change, kept here since the method is public and can be called
    // without the button.
    if (Edit18->text().isEmpty() || Edit5->text().isEmpty())
        return;
    ListBox1->addItem(ParamLine(Edit18->text(), Edit5->text()));
    Edit18->clear();
    Edit5->clear();
    // Current row and selection are separate in a QListWidget: Button8Click goes by the first,
    // ListBox1Click by both, so both are cleared.
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
    ListBox1Click(ListBox1);
    ListBox1->setFocus();
}

void TParamPage::ListBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A row can stay current with nothing selected, which counts as no row. With three lines, row
    // 0 enables only the move down and row 2 only the move up.
    const int row = ListBox1->selectedItems().isEmpty() ? -1 : ListBox1->currentRow();
    Button15->setEnabled(row >= 0);
    Button8->setEnabled(row >= 0);
    HautBtn->setEnabled(row > 0);
    BasBtn->setEnabled(row >= 0 && row < ListBox1->count() - 1);
}

void TParamPage::Button8Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ListBox1->takeItem(row);
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
    for (QPushButton *b : {Button15, Button8, HautBtn, BasBtn})
        b->setEnabled(false);
}

void TParamPage::Swap(int From, int To)
{
    // Tested before anything is taken out, so moving the first line up (To is -1) or the last one
    // down changes nothing.
    if (From < 0 || To < 0 || From >= ListBox1->count() || To >= ListBox1->count())
        return;
    QListWidgetItem *item = ListBox1->takeItem(From);
    // To counts in the list without the item: in A, B, C, Swap(0, 1) leaves B, C and inserts A at
    // 1, giving B, A, C.
    ListBox1->insertItem(To, item);
    ListBox1->setCurrentRow(To);
    ListBox1Click(ListBox1);
}

void TParamPage::HautBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    Swap(ListBox1->currentRow(), ListBox1->currentRow() - 1);
}

void TParamPage::BasBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    Swap(ListBox1->currentRow(), ListBox1->currentRow() + 1);
}

void TParamPage::Button15Click(QObject *Sender)
{
    if (ListBox1->currentRow() < 0)
        return;
    if (OnEdit)
        OnEdit(Sender);
    else
        EditLineAsText();
}

QString TParamPage::LineValue() const
{
    // Without a current line the result is empty, the same as for a line whose value is empty.
    const QListWidgetItem *item = ListBox1->currentItem();
    return item ? ParamValue(item->text()) : QString();
}

void TParamPage::SetLineValue(const QString &Value)
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (item)
        item->setText(ParamLine(ParamName(item->text()), Value));
}

void TParamPage::EditLineAsText()
{
    QListWidgetItem *item = ListBox1->currentItem();
    if (!item)
        return;
    QString value = ParamValue(item->text());
    // The box works on a copy of the value, so the line stays as it was unless the query is
    // accepted.
    if (InputQuery(LoadStr(896), LoadStr(897) + ParamName(item->text()), value))
        SetLineValue(value);
}
