// The pages of the form-element dialog: their controls, captions and
// layouts.

#include "dialogs/structure/boites.h"

#include "dialogs/structure/ValueLists.h"
#include "platform/Bitmaps.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using platform::Bind;
using platform::LoadStr;
using platform::MakeButton;
using platform::MakeControl;
using platform::TRadioGroup;
using platform::TUpDownEdit;
using structure::TElementBox;
using structure::TValueListBox;

namespace {

// Room of the value lists and of the previews, in pixels.
constexpr int BoitesListWidth = 300;
// Shared by the check box and radio button editors and by the combo page's room. The list box page
// works out its own height from its item height.
constexpr int BoitesListHeight = 170;

// Text is a string-table number, not the caption itself; the other helpers here take their
// captions the same way.
QLabel *PageLabel(QWidget *Parent, const char *Name, int Text)
{
    auto *l = MakeControl<QLabel>(Parent, Name);
    l->setText(LoadStr(Text));
    return l;
}

// A page's description at its top.
QLabel *PageDescription(QWidget *Parent, const char *Name, int Text)
{
    QLabel *l = PageLabel(Parent, Name, Text);
    l->setWordWrap(true);
    // Two lines are reserved even for a short description: with a font 16 pixels high, this gives
    // 16 * 2 + 4 = 36 pixels.
    l->setMinimumHeight(l->fontMetrics().height() * 2 + 4);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

QCheckBox *PageCheck(QWidget *Parent, const char *Name, int Text)
{
    auto *c = MakeControl<QCheckBox>(Parent, Name);
    c->setText(LoadStr(Text));
    return c;
}

// Returns the button it was given, so a call can wrap MakeButton and assign the result in one
// expression.
QPushButton *ArrowButton(QPushButton *Button, const char *Glyph)
{
    Button->setIcon(QIcon(platform::LoadBitmapResource(QLatin1String(Glyph))));
    Button->setFixedWidth(32);
    return Button;
}

// Four characters are enough for 9999, the largest maximum passed in this file. A wider range
// would need a longer limit as well.
TUpDownEdit *NumberField(QWidget *Parent, const char *Name, int Min, int Max)
{
    auto *e = MakeControl<TUpDownEdit>(Parent, Name);
    e->SetRange(Min, Max);
    e->SetMaxLength(4);
    return e;
}

// The items keep the order of the numbers given, and that order is their meaning: on the text box
// and button pages, the position of an item is the dialog's SubKind.
TRadioGroup *ChoiceGroup(QWidget *Parent, const char *Name, int Caption, std::initializer_list<int> Items)
{
    auto *g = MakeControl<TRadioGroup>(Parent, Name);
    g->setTitle(LoadStr(Caption));
    QStringList items;
    for (int i : Items)
        items << LoadStr(i);
    g->SetItems(items);
    return g;
}

// A name row: the label and its field.
QHBoxLayout *BoitesNameRow(QWidget *Parent, const char *LabelName, int Text, QLineEdit *Field)
{
    auto *row = new QHBoxLayout;
    QLabel *l = PageLabel(Parent, LabelName, Text);
    // With a buddy set, a shortcut letter in the label's caption moves the focus to the field.
    l->setBuddy(Field);
    row->addWidget(l);
    row->addWidget(Field, 1);
    return row;
}

// The frame of a value page: the new-value field with Add above the values,
// the commands beside them, Options below.
struct TBoitesValueFrame
{
    QGroupBox *Box;
    // Handed back so that a page can add its option in row 2, which BoitesValueFrame leaves empty.
    QGridLayout *Grid;
};

// Row 0 holds the field and Add, row 1 the values and the column of commands. The layout makes the
// widgets placed in it children of the box, so it does not matter that the buttons were created
// without naming a page. The box itself is not yet in the page's layout: the caller must add it.
TBoitesValueFrame BoitesValueFrame(QWidget *Page, const char *Name, QLineEdit *Field, QPushButton *Add, QWidget *Values,
                       std::initializer_list<QWidget *> Commands)
{
    auto *box = MakeControl<QGroupBox>(Page, Name);
    box->setTitle(LoadStr(442));
    auto *grid = new QGridLayout(box);
    grid->addWidget(Field, 0, 0);
    grid->addWidget(Add, 0, 1);
    grid->addWidget(Values, 1, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    for (QWidget *c : Commands)
        column->addWidget(c);
    // The stretch takes the spare height, which keeps the commands together at the top, level with
    // the first values.
    column->addStretch(1);
    grid->addLayout(column, 1, 1);
    grid->setColumnStretch(0, 1);
    return {box, grid};
}

} // namespace

// Creates the controls of the first four pages and stores them in the dialog's members. TabSheet1
// to TabSheet4 must exist before the call, and it must run once only, since it gives each page its
// layout. The check box and radio button pages differ only in names, captions and handlers, so one
// loop builds both from a table; the list box and combo box pages are written out.
void TBoitesFrm::BuildValuePages()
{
    // ----- Check boxes and radio buttons -----
    struct ChoicePage
    {
        QWidget *Page;
        // Read by position: name field, line-break box, value box, new-value field, add, edit,
        // erase, up, down, checked box, in-place editor, description label. A name inserted in the
        // middle would shift the indexes used in the loop.
        const char *Names[12];
        int Description;
        // The controls are given as addresses of the dialog's members, which the loop fills: for
        // the first row, assigning to *c.Add sets Button4. The page is a plain pointer because it
        // already exists.
        QLineEdit **Name;
        QCheckBox **LineBreaks;
        TElementBox **Box;
        QLineEdit **Field;
        QPushButton **Add, **Edit, **Erase, **Up, **Down;
        QCheckBox **Checked;
        QLineEdit **Editor;
        TElementBox::TElementKind Kind;
    };
    // The rows are filled by position, so a field added to ChoicePage needs its value at the same
    // place in both.
    const ChoicePage choices[] = {
        {TabSheet1,
         {"Edit1", "CheckBoxBR", "ScrollBox1", "Edit15", "Button4", "Button11", "Button5", "HautBtn", "BasBtn",
          "CheckBox3", "EditEdit", "Label1"},
         438, &Edit1, &CheckBoxBR, &ScrollBox1, &Edit15, &Button4, &Button11, &Button5, &HautBtn, &BasBtn, &CheckBox3,
         &EditEdit, TElementBox::CheckBoxes},
        {TabSheet2,
         {"Edit2", "CheckBox1", "ScrollBox2", "Edit17", "Button3", "Button14", "Button6", "HautBtn2", "BasBtn2",
          "CheckBox4", "EditEdit2", "Label2"},
         444, &Edit2, &CheckBox1, &ScrollBox2, &Edit17, &Button3, &Button14, &Button6, &HautBtn2, &BasBtn2, &CheckBox4,
         &EditEdit2, TElementBox::RadioButtons},
    };
    for (const ChoicePage &c : choices) {
        QWidget *p = c.Page;
        *c.Name = MakeControl<QLineEdit>(p, c.Names[0]);
        *c.LineBreaks = PageCheck(p, c.Names[1], 441);
        *c.Box = new TElementBox(c.Kind, p);
        (*c.Box)->setObjectName(QLatin1String(c.Names[2]));
        (*c.Box)->setFixedSize(BoitesListWidth, BoitesListHeight);
        *c.Editor = (*c.Box)->Editor;
        (*c.Editor)->setObjectName(QLatin1String(c.Names[10]));
        *c.Field = MakeControl<QLineEdit>(p, c.Names[3]);
        *c.Checked = PageCheck(p, c.Names[9], 483);
        (*c.Field)->installEventFilter(this);
        // UpdateElementButtons goes through both pages at each call, so this signal must not fire
        // until the loop has built the second one.
        connect(*c.Box, &TElementBox::changed, this, &TBoitesFrm::UpdateElementButtons);
        // Edit15Change refreshes the list box and combo box buttons too, so the text of this field
        // must not change before the whole method has run.
        Bind(*c.Field, &QLineEdit::textChanged, this, &TBoitesFrm::Edit15Change);
        auto *v = new QVBoxLayout(p);
        v->addWidget(PageDescription(p, c.Names[11], c.Description));
        v->addLayout(BoitesNameRow(p, c.Kind == TElementBox::CheckBoxes ? "Label3" : "Label4", 440, *c.Name));
        // Each page needs its own handlers because they ignore Sender and name their box directly:
        // Button4Click works on ScrollBox1, Button3Click on ScrollBox2.
        const bool checkBoxes = c.Kind == TElementBox::CheckBoxes;
        *c.Add = MakeButton(this, c.Names[4], checkBoxes ? &TBoitesFrm::Button4Click : &TBoitesFrm::Button3Click);
        *c.Edit = MakeButton(this, c.Names[5], checkBoxes ? &TBoitesFrm::Button11Click : &TBoitesFrm::Button14Click);
        *c.Erase = MakeButton(this, c.Names[6], checkBoxes ? &TBoitesFrm::Button5Click : &TBoitesFrm::Button6Click);
        *c.Up = ArrowButton(MakeButton(this, c.Names[7], checkBoxes ? &TBoitesFrm::HautBtnClick : &TBoitesFrm::HautBtn2Click),
                      "BMP_FLECHEHAUT");
        *c.Down = ArrowButton(MakeButton(this, c.Names[8], checkBoxes ? &TBoitesFrm::BasBtnClick : &TBoitesFrm::BasBtn2Click),
                        "BMP_FLECHEBAS");
        TBoitesValueFrame f = BoitesValueFrame(p, checkBoxes ? "GroupBox1" : "GroupBox2", *c.Field, *c.Add, *c.Box,
                                   {*c.Edit, *c.Erase, *c.Up, *c.Down});
        // The checked-by-default box goes in the free row 2, across both columns, under the values
        // and their commands.
        f.Grid->addWidget(*c.Checked, 2, 0, 1, 2);
        v->addWidget(f.Box);
        v->addWidget(*c.LineBreaks);
        v->addStretch(1);
    }

    // ----- List box -----
    {
        QWidget *p = TabSheet3;
        Edit3 = MakeControl<QLineEdit>(p, "Edit3");
        ListBox1 = new TValueListBox(p);
        ListBox1->setObjectName(QStringLiteral("ListBox1"));
        // Only the width is fixed here, unlike the other value editors, because the height changes
        // with the number of lines displayed.
        ListBox1->setFixedWidth(BoitesListWidth);
        // EditEdit3 is another name for the editor that the list made for itself, not a second
        // field; the combo page does the same with EditEdit4.
        EditEdit3 = ListBox1->Editor;
        EditEdit3->setObjectName(QStringLiteral("EditEdit3"));
        Edit4 = NumberField(p, "Edit4", 1, 999);
        CheckBox2 = PageCheck(p, "CheckBox2", 448);
        Edit18 = MakeControl<QLineEdit>(p, "Edit18");
        // The filter shows the dialog the field's key presses before the field handles them, which
        // is how Enter can add the value.
        Edit18->installEventFilter(this);
        Button7 = MakeButton(this, "Button7", &TBoitesFrm::ButtonClick);
        Button15 = MakeButton(this, "Button15", &TBoitesFrm::Button15Click);
        Button8 = MakeButton(this, "Button8", &TBoitesFrm::Button89Click);
        HautBtn3 = ArrowButton(MakeButton(this, "HautBtn3", &TBoitesFrm::HautBtn3Click), "BMP_FLECHEHAUT");
        BasBtn3 = ArrowButton(MakeButton(this, "BasBtn3", &TBoitesFrm::BasBtn3Click), "BMP_FLECHEBAS");
        connect(ListBox1, &TValueListBox::changed, this, &TBoitesFrm::UpdateListButtons);
        Bind(Edit18, &QLineEdit::textChanged, this, &TBoitesFrm::Edit15Change);
        Bind(Edit4, &TUpDownEdit::Change, this, &TBoitesFrm::Edit4Change);

        // The list keeps the room of its 8 lines while it shows fewer.
        auto *room = MakeControl<QWidget>(p, "ListRoom");
        room->setFixedSize(BoitesListWidth, structure::ListBoxPreviewHeight(ListBox1->ItemHeight(), 8));
        // The list sits in its room without a layout, so a change of its height neither stretches
        // it nor moves the rest of the page.
        ListBox1->setParent(room);
        ListBox1->move(0, 0);

        auto *v = new QVBoxLayout(p);
        v->addWidget(PageDescription(p, "Label5", 446));
        v->addLayout(BoitesNameRow(p, "Label6", 440, Edit3));
        TBoitesValueFrame f = BoitesValueFrame(p, "GroupBox3", Edit18, Button7, room, {Button15, Button8, HautBtn3, BasBtn3});
        v->addWidget(f.Box);
        auto *row = new QHBoxLayout;
        QLabel *lines = PageLabel(p, "Label7", 447);
        lines->setBuddy(Edit4);
        row->addWidget(lines);
        row->addWidget(Edit4);
        row->addSpacing(24);
        row->addWidget(CheckBox2);
        row->addStretch(1);
        v->addLayout(row);
        v->addStretch(1);
    }

    // ----- Combo box -----
    {
        QWidget *p = TabSheet4;
        Edit5 = MakeControl<QLineEdit>(p, "Edit5");
        ComboBox1 = MakeControl<QComboBox>(p, "ComboBox1");
        ComboBox1->setFixedWidth(BoitesListWidth);
        ListBox2 = new TValueListBox(p);
        ListBox2->setObjectName(QStringLiteral("ListBox2"));
        ListBox2->setFixedSize(BoitesListWidth, BoitesListHeight);
        // The page opens on the combo box, in line with CheckBox6 being unchecked when created.
        // The list, and the two arrows below, stay hidden until CheckBox6Click shows them.
        ListBox2->hide();
        EditEdit4 = ListBox2->Editor;
        EditEdit4->setObjectName(QStringLiteral("EditEdit4"));
        CheckBox6 = PageCheck(p, "CheckBox6", 482);
        Edit16 = MakeControl<QLineEdit>(p, "Edit16");
        Edit16->installEventFilter(this);
        Button9 = MakeButton(this, "Button9", &TBoitesFrm::Button9Click);
        Button12 = MakeButton(this, "Button12", &TBoitesFrm::Button12Click);
        Button10 = MakeButton(this, "Button10", &TBoitesFrm::Button10Click);
        HautBtn4 = ArrowButton(MakeButton(this, "HautBtn4", &TBoitesFrm::HautBtn4Click), "BMP_FLECHEHAUT");
        BasBtn4 = ArrowButton(MakeButton(this, "BasBtn4", &TBoitesFrm::BasBtn4Click), "BMP_FLECHEBAS");
        HautBtn4->hide();
        BasBtn4->hide();
        connect(ListBox2, &TValueListBox::changed, this, &TBoitesFrm::UpdateListButtons);
        Bind(Edit16, &QLineEdit::textChanged, this, &TBoitesFrm::Edit15Change);
        // clicked comes from the user, not from setChecked: code that changes the box itself must
        // also call CheckBox6Click, or the visible control will not match it.
        Bind(CheckBox6, &QCheckBox::clicked, this, &TBoitesFrm::CheckBox6Click);

        auto *values = MakeControl<QWidget>(p, "ComboRoom");
        // The combo box and the list share one room of fixed size, both at its top left corner, so
        // switching between them leaves the rest of the page in place.
        values->setFixedSize(BoitesListWidth, BoitesListHeight);
        ComboBox1->setParent(values);
        ComboBox1->move(0, 0);
        ListBox2->setParent(values);
        ListBox2->move(0, 0);

        auto *v = new QVBoxLayout(p);
        v->addWidget(PageDescription(p, "Label8", 450));
        v->addLayout(BoitesNameRow(p, "Label9", 440, Edit5));
        TBoitesValueFrame f = BoitesValueFrame(p, "GroupBox4", Edit16, Button9, values, {Button12, Button10, HautBtn4, BasBtn4});
        f.Grid->addWidget(CheckBox6, 2, 0, 1, 2);
        v->addWidget(f.Box);
        v->addStretch(1);
    }

    // Each command has the same caption on all four pages: 2017 for add, 2018 for edit and 2011
    // for erase. The arrows get no text, only their bitmap.
    for (QPushButton *b : {Button4, Button3, Button7, Button9})
        b->setText(LoadStr(2017));
    for (QPushButton *b : {Button11, Button14, Button15, Button12})
        b->setText(LoadStr(2018));
    for (QPushButton *b : {Button5, Button6, Button8, Button10})
        b->setText(LoadStr(2011));
    // The value pages' buttons take no part in Enter: Enter in a new-value
    // field adds the value.
    for (QPushButton *b : {Button4, Button3, Button7, Button9, Button11, Button14, Button15, Button12, Button5, Button6,
                           Button8, Button10, HautBtn, BasBtn, HautBtn2, BasBtn2, HautBtn3, BasBtn3, HautBtn4, BasBtn4})
        b->setAutoDefault(false);
}

// Creates the controls of the last five pages, in the same way as BuildValuePages: TabSheet5 to
// TabSheet9 must exist and the method must run once. It sets ranges and choices but no starting
// values, and the previews are given only their room here; their sizes follow from the change
// handlers bound below.
void TBoitesFrm::BuildOtherPages()
{
    // ----- Text area -----
    {
        QWidget *p = TabSheet5;
        Edit8 = MakeControl<QLineEdit>(p, "Edit8");
        Edit6 = NumberField(p, "Edit6", 1, 9999);
        Edit7 = NumberField(p, "Edit7", 1, 9999);
        RadioGroup1 = ChoiceGroup(p, "RadioGroup1", 454, {455, 456, 457});
        // Three columns for three items put the choices side by side in a single row.
        RadioGroup1->SetColumns(3);
        Memo1 = MakeControl<QPlainTextEdit>(p, "Memo1");
        QFont fixed(QStringLiteral("Courier New"));
        // If Courier New is not installed, the hint asks for another typewriter font, so that a
        // column keeps the same width for every character.
        fixed.setStyleHint(QFont::TypeWriter);
        fixed.setPointSize(9);
        Memo1->setFont(fixed);
        Bind(Edit6, &TUpDownEdit::Change, this, &TBoitesFrm::Edit6Change);
        Bind(Edit7, &TUpDownEdit::Change, this, &TBoitesFrm::Edit7Change);
        Bind(RadioGroup1, &TRadioGroup::Click, this, &TBoitesFrm::RadioGroup1Click);

        auto *v = new QVBoxLayout(p);
        v->addWidget(PageDescription(p, "Label10", 452));
        v->addLayout(BoitesNameRow(p, "Label11", 440, Edit8));
        auto *properties = MakeControl<QGroupBox>(p, "GroupBox5");
        properties->setTitle(LoadStr(242));
        auto *pv = new QVBoxLayout(properties);
        auto *sizes = new QHBoxLayout;
        QLabel *columns = PageLabel(properties, "Label12", 459);
        columns->setBuddy(Edit6);
        QLabel *rows = PageLabel(properties, "Label13", 460);
        rows->setBuddy(Edit7);
        sizes->addWidget(columns);
        // Edit6, Edit7 and RadioGroup1 were created on the page, and become children of the group
        // when its layout receives them.
        sizes->addWidget(Edit6);
        sizes->addSpacing(24);
        sizes->addWidget(rows);
        sizes->addWidget(Edit7);
        sizes->addStretch(1);
        pv->addLayout(sizes);
        pv->addWidget(RadioGroup1);
        v->addWidget(properties);
        auto *preview = MakeControl<QGroupBox>(p, "GroupBox6");
        preview->setTitle(LoadStr(232));
        auto *room = new QVBoxLayout(preview);
        // The alignment leaves the memo at its own size in the corner. Without it the layout would
        // stretch the memo over the frame, and its size would no longer show the columns and rows.
        room->addWidget(Memo1, 0, Qt::AlignLeft | Qt::AlignTop);
        // Room for the largest preview: 60 columns and 9 rows.
        preview->setMinimumHeight(structure::TextAreaPreviewHeight(Memo1->fontMetrics().height(), 9) + 36);
        // Because this width is reserved from the start, the preview can grow to 60 columns
        // without pushing the page wider.
        preview->setMinimumWidth(structure::TextAreaPreviewWidth(60) + 24);
        v->addWidget(preview);
        v->addStretch(1);
    }

    // ----- Text box -----
    {
        QWidget *p = TabSheet6;
        TexteLbl = PageDescription(p, "TexteLbl", 464);
        Edit12 = MakeControl<QLineEdit>(p, "Edit12");
        // The order matters: item 0 is text and item 1 is password, the same values as SubKind.
        TexteType = ChoiceGroup(p, "TexteType", 461, {462, 463});
        Edit10 = NumberField(p, "Edit10", 1, 9999);
        Edit11 = NumberField(p, "Edit11", 1, 9999);
        Edit13 = MakeControl<QLineEdit>(p, "Edit13");
        Bind(Edit10, &TUpDownEdit::Change, this, &TBoitesFrm::Edit10Change);
        Bind(Edit11, &TUpDownEdit::Change, this, &TBoitesFrm::Edit11Change);
        Bind(TexteType, &TRadioGroup::Click, this, &TBoitesFrm::TexteTypeClick);

        auto *v = new QVBoxLayout(p);
        v->addWidget(TexteLbl);
        v->addLayout(BoitesNameRow(p, "Label14", 7713, Edit12));
        auto *middle = new QHBoxLayout;
        middle->addWidget(TexteType);
        auto *properties = MakeControl<QGroupBox>(p, "GroupBox7");
        properties->setTitle(LoadStr(242));
        auto *grid = new QGridLayout(properties);
        QLabel *shown = PageLabel(properties, "Label15", 466);
        shown->setBuddy(Edit10);
        QLabel *allowed = PageLabel(properties, "Label16", 467);
        allowed->setBuddy(Edit11);
        grid->addWidget(shown, 0, 0);
        grid->addWidget(Edit10, 0, 1);
        grid->addWidget(allowed, 1, 0);
        grid->addWidget(Edit11, 1, 1);
        // Column 2 is empty and takes all the spare width, which keeps the two number fields next
        // to their labels.
        grid->setColumnStretch(2, 1);
        middle->addWidget(properties, 1);
        v->addLayout(middle);
        auto *preview = MakeControl<QGroupBox>(p, "GroupBox8");
        preview->setTitle(LoadStr(232));
        auto *pv = new QVBoxLayout(preview);
        QLabel *text = PageLabel(preview, "Label17", 468);
        text->setBuddy(Edit13);
        pv->addWidget(text);
        // Aligned left for the same reason as the memo: the field must keep the width of the box
        // it previews, and not fill the frame.
        pv->addWidget(Edit13, 0, Qt::AlignLeft);
        // Leaves room for a box of 60 characters, the same limit as the columns of the text area.
        preview->setMinimumWidth(structure::TextBoxPreviewWidth(60) + 24);
        v->addWidget(preview);
        v->addStretch(1);
    }

    // ----- Button -----
    {
        QWidget *p = TabSheet7;
        ButtonLbl = PageDescription(p, "ButtonLbl", 473);
        // The items follow SubKind: 0 button, 1 reset, 2 submit.
        ButtonType = ChoiceGroup(p, "ButtonType", 469, {470, 471, 472});
        EditButton = MakeControl<QLineEdit>(p, "EditButton");
        Bind(EditButton, &QLineEdit::textChanged, this, &TBoitesFrm::EditButtonChange);
        Bind(ButtonType, &TRadioGroup::Click, this, &TBoitesFrm::ButtonTypeClick);

        auto *v = new QVBoxLayout(p);
        v->addWidget(ButtonLbl);
        auto *middle = new QHBoxLayout;
        middle->addWidget(ButtonType);
        auto *text = new QVBoxLayout;
        QLabel *caption = PageLabel(p, "Label18", 476);
        caption->setBuddy(EditButton);
        text->addWidget(caption);
        text->addWidget(EditButton);
        text->addStretch(1);
        middle->addLayout(text, 1);
        v->addLayout(middle);
        // The preview button is centred in its frame by hand.
        ButtonGroup = MakeControl<QGroupBox>(p, "GroupBox9");
        ButtonGroup->setTitle(LoadStr(232));
        ButtonGroup->setFixedHeight(68);
        ButtonGroup->setMinimumWidth(structure::ButtonPreviewWidth(50) + 40);
        ButtonPreview = MakeControl<QPushButton>(ButtonGroup, "ButtonPreview");
        // A push button in a dialog takes part in Enter unless told otherwise; this one is only a
        // picture of the control to insert.
        ButtonPreview->setAutoDefault(false);
        // Keeps Tab and mouse clicks from giving the focus to the preview.
        ButtonPreview->setFocusPolicy(Qt::NoFocus);
        // The frame has no layout, so nothing moves the button when the frame's width changes. The
        // filter lets the dialog see the frame's events and place the button itself.
        ButtonGroup->installEventFilter(this);
        v->addWidget(ButtonGroup);
        v->addStretch(1);
    }

    // ----- Hidden entry and file field -----
    struct SimplePage
    {
        QWidget *Page;
        int Description;
        // Read by position: description label, name label, name field, value label, value field.
        const char *Names[5];
        // Addresses of the dialog's members, filled by the loop as in BuildValuePages.
        QLineEdit **Name;
        QLineEdit **Value;
        int ValueLabel;
    };
    const SimplePage simple[] = {
        {TabSheet8, 478, {"Label19", "Label20", "Edit9", "Label21", "Edit14"}, &Edit9, &Edit14, 479},
        {TabSheet9, 8004, {"Label22", "Label23", "Edit19", "Label24", "Edit20"}, &Edit19, &Edit20, 8002},
    };
    // Both pages are just a name and a value, with no preview and no commands, so nothing is bound
    // to their fields.
    for (const SimplePage &s : simple) {
        QWidget *p = s.Page;
        *s.Name = MakeControl<QLineEdit>(p, s.Names[2]);
        *s.Value = MakeControl<QLineEdit>(p, s.Names[4]);
        auto *v = new QVBoxLayout(p);
        v->addWidget(PageDescription(p, s.Names[0], s.Description));
        auto *grid = new QGridLayout;
        // The name caption is the same on both pages; only the caption of the value comes from the
        // table.
        QLabel *name = PageLabel(p, s.Names[1], 7713);
        name->setBuddy(*s.Name);
        QLabel *value = PageLabel(p, s.Names[3], s.ValueLabel);
        value->setBuddy(*s.Value);
        grid->addWidget(name, 0, 0);
        grid->addWidget(*s.Name, 0, 1);
        grid->addWidget(value, 1, 0);
        grid->addWidget(*s.Value, 1, 1);
        v->addLayout(grid);
        v->addStretch(1);
    }
}
