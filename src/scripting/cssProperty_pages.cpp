// The pages of the property editor: each page's controls, and how each
// control shows and stores its field of the style record.

#include "scripting/cssProperty.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FontFamilies.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"
#include "scripting/css.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// The number of an edit's text; 0 when it holds none.
int NumberOf(const QString &Text)
{
    bool ok = false;
    // The whole trimmed text must be a number that fits an int: " 12 " gives 12, while "12px" or
    // an empty text gives 0.
    const int v = Text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// An unset value shows as an empty field, which keeps it apart from a value that is set to 0.
QString ShownNumber(int Value, bool Unset)
{
    return Unset ? QString() : QString::number(Value);
}

} // namespace

// Lays out a page as an explanation above a grid. Each logical column takes three grid columns,
// for label, control and unit, and the rows fill the first logical column from top to bottom
// before the next one starts.
void TcssPropertyFrm::Arrange(QWidget *Page, int Explanation, const std::vector<Row> &Rows, int Columns)
{
    auto *v = new QVBoxLayout(Page);
    auto *explain = MakeControl<QLabel>(Page, "Explanation");
    explain->setText(LoadStr(Explanation));
    explain->setWordWrap(true);
    v->addWidget(explain);
    auto *grid = new QGridLayout;
    // Rounds up, so that the last column is the shorter one: 12 rows in 2 columns give 6 each, and
    // 11 would give 6 and 5. It is 0 only for an empty list, and then the loop that divides by it
    // does not run.
    const int perColumn = int((Rows.size() + size_t(Columns) - 1) / size_t(Columns));
    for (size_t i = 0; i < Rows.size(); ++i) {
        // With 6 rows per column, entry 7 goes to grid column 3 and row 1.
        const int col = int(i) / perColumn * 3;
        const int row = int(i) % perColumn;
        const Row &r = Rows[i];
        auto *label = new QLabel(r.Label, Page);
        // The buddy lets a shortcut letter in the label move the focus to the control.
        label->setBuddy(r.Control);
        grid->addWidget(label, row, col);
        grid->addWidget(r.Control, row, col + 1);
        if (r.Unit)
            grid->addWidget(r.Unit, row, col + 2);
    }
    // Only the control columns stretch, 1 and 4 with two columns; labels and units keep their
    // natural width.
    for (int c = 0; c < Columns; ++c)
        grid->setColumnStretch(c * 3 + 1, 1);
    if (Columns > 1)
        grid->setColumnMinimumWidth(3, 12);
    v->addLayout(grid);
    v->addStretch(1);
}

// Makes the unit list shared by the text, number and font size rows. The record stores the
// position in this list and not the string number, so the order of the nine entries is part of the
// data: 7836 is 0 and 7842 is 8.
QComboBox *TcssPropertyFrm::UnitCombo(QWidget *Page, const char *Name)
{
    auto *combo = MakeControl<QComboBox>(Page, Name);
    for (int id : {7836, 7837, 7838, 7839, 7840, 7841, 7966, 7967, 7842})
        combo->addItem(LoadStr(id));
    // A combo selects its first item when items are added; -1 takes that back, so that no unit is
    // chosen until a loader sets one.
    combo->setCurrentIndex(-1);
    // Routes the key presses to eventFilter, where Backspace and Delete clear the choice.
    combo->installEventFilter(this);
    return combo;
}

// Makes a list whose item positions are what most callers store in the record, so adding or moving
// an entry in Items changes the meaning of stored values. It starts with no choice, as UnitCombo
// does.
QComboBox *TcssPropertyFrm::ChoiceCombo(QWidget *Page, const char *Name, std::initializer_list<int> Items, bool Editable)
{
    auto *combo = MakeControl<QComboBox>(Page, Name);
    combo->setEditable(Editable);
    for (int id : Items)
        combo->addItem(LoadStr(id));
    combo->setCurrentIndex(-1);
    // Without this, pressing Enter would add the typed text as a new item, and findText in the
    // storers would then take it for one of the fixed keywords.
    if (Editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    combo->installEventFilter(this);
    return combo;
}

TcssPropertyFrm::Row TcssPropertyFrm::TextRow(QWidget *Page, int Label, const char *Edit, const char *Unit,
                                              TCssText RBalise::*Field)
{
    // Wraps the member pointer in an accessor so that both forms share one loader and storer. The
    // explicit reference return type makes the storer write into the record itself.
    return TextRow(Page, Label, Edit, Unit, [Field](RBalise &R) -> TCssText & { return R.*Field; });
}

// Makes an edit with its unit list and registers how they load and store. The lambdas capture the
// widget pointers and the accessor by value, because they run long after this call has returned.
TcssPropertyFrm::Row TcssPropertyFrm::TextRow(QWidget *Page, int Label, const char *Edit, const char *Unit,
                                              std::function<TCssText &(RBalise &)> Field)
{
    auto *edit = MakeControl<QLineEdit>(Page, Edit);
    QComboBox *unit = UnitCombo(Page, Unit);
    m_loaders.push_back([=](const RBalise &R) {
        // The accessor takes a non-const record so that the storer can use it too; the loader
        // casts the const away but only reads.
        const TCssText &t = Field(const_cast<RBalise &>(R));
        edit->setText(t.Unset ? QString() : t.Value);
        // A stored unit outside the list shows as no unit instead of being passed on to the combo.
        unit->setCurrentIndex(t.Unit >= 0 && t.Unit < unit->count() ? t.Unit : -1);
    });
    m_storers.push_back([=](RBalise &R) {
        TCssText &t = Field(R);
        // The text is stored as typed, without trimming. Only a fully empty field counts as unset,
        // and the unit is stored in either case.
        t.Value = edit->text();
        t.Unset = edit->text().isEmpty();
        t.Unit = unit->currentIndex();
    });
    return Row{LoadStr(Label), edit, unit};
}

// The counterpart of TextRow for fields that hold an integer: the text goes through NumberOf on
// the way in and ShownNumber on the way out.
TcssPropertyFrm::Row TcssPropertyFrm::NumberRow(QWidget *Page, int Label, const char *Edit, const char *Unit,
                                                std::function<TCssNumber &(RBalise &)> Field)
{
    auto *edit = MakeControl<QLineEdit>(Page, Edit);
    QComboBox *unit = UnitCombo(Page, Unit);
    m_loaders.push_back([=](const RBalise &R) {
        const TCssNumber &n = Field(const_cast<RBalise &>(R));
        edit->setText(ShownNumber(n.Value, n.Unset));
        unit->setCurrentIndex(n.Unit >= 0 && n.Unit < unit->count() ? n.Unit : -1);
    });
    m_storers.push_back([=](RBalise &R) {
        TCssNumber &n = Field(R);
        n.Value = NumberOf(edit->text());
        // Unset follows the text and not the number, since 0 is a value in its own right: "0"
        // stores 0 as set, an empty field stores 0 as unset.
        n.Unset = edit->text().isEmpty();
        n.Unit = unit->currentIndex();
    });
    return Row{LoadStr(Label), edit, unit};
}

// Binds an int field to the position in Items, with -1 for no choice. Since the event filter lets
// the user clear the list, the storer can write -1 back over an earlier choice.
TcssPropertyFrm::Row TcssPropertyFrm::ChoiceRow(QWidget *Page, int Label, const char *Combo,
                                                std::initializer_list<int> Items, int RBalise::*Field)
{
    QComboBox *combo = ChoiceCombo(Page, Combo, Items);
    m_loaders.push_back([=](const RBalise &R) {
        // Values below 0 or past the last item both show as no choice.
        combo->setCurrentIndex(R.*Field >= 0 && R.*Field < combo->count() ? R.*Field : -1);
    });
    m_storers.push_back([=](RBalise &R) { R.*Field = combo->currentIndex(); });
    return Row{LoadStr(Label), combo, nullptr};
}

TcssPropertyFrm::Row TcssPropertyFrm::ColourRow(QWidget *Page, int Label, const char *Name, TColor RBalise::*Field)
{
    auto *button = MakeControl<TColorPickButton>(Page, Name);
    button->setFixedSize(46, 24);
    // The colour dialog starts from the button's own colour if it has one, else from the main
    // form's dialog colour, and from black when there is no main form.
    button->OnDblClick = [button](QObject *) {
        ChooseButtonColour(button, button->Color().isValid() ? button->Color()
                                                             : (MainForm ? MainForm->ColorDialog1Color : QColor(0, 0, 0)));
    };
    // An invalid colour stands for none, as the isValid test above shows, and passes through load
    // and store unchanged.
    m_loaders.push_back([=](const RBalise &R) { button->SetColor(R.*Field); });
    m_storers.push_back([=](RBalise &R) { R.*Field = button->Color(); });
    return Row{LoadStr(Label), button, nullptr};
}

// Binds a path to an editable combo with a browse button, which takes the place of the unit in the
// row. The record holds the text itself, so a typed path counts as much as a chosen one.
TcssPropertyFrm::Row TcssPropertyFrm::ImageRow(QWidget *Page, int Label, const char *Combo, const char *Browse,
                                               QString RBalise::*Field)
{
    auto *combo = MakeControl<QComboBox>(Page, Combo);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    auto *browse = MakeControl<QToolButton>(Page, Browse);
    browse->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    connect(browse, &QToolButton::clicked, this, [combo] {
        const QString path = ChooseStyleFile(5);
        // An empty path means that nothing was chosen, and the text already in the field stays.
        if (path.isEmpty())
            return;
        combo->setEditText(path);
        if (MainForm)
            MainForm->AddToComboHistory(combo);
    });
    m_loaders.push_back([=](const RBalise &R) { combo->setEditText(R.*Field); });
    m_storers.push_back([=](RBalise &R) { R.*Field = combo->currentText(); });
    return Row{LoadStr(Label), combo, browse};
}

// Binds a signed number and its unset flag, which are two separate fields of the record, hence the
// two accessors.
TcssPropertyFrm::Row TcssPropertyFrm::UpDownRow(QWidget *Page, int Label, const char *Edit,
                                                std::function<int &(RBalise &)> Value, std::function<bool &(RBalise &)> Unset)
{
    auto *edit = MakeControl<TUpDownEdit>(Page, Edit);
    edit->SetRange(-9999, 9999);
    // Five characters are enough for the longest value in the range, "-9999".
    edit->SetMaxLength(5);
    m_loaders.push_back([=](const RBalise &R) {
        auto &r = const_cast<RBalise &>(R);
        // Only the text is cleared for an unset value, because the empty text is what the storer
        // later reads as unset.
        if (Unset(r)) {
            edit->SetText(QString());
        } else {
            edit->SetPosition(Value(r));
            edit->SetText(QString::number(Value(r)));
        }
    });
    m_storers.push_back([=](RBalise &R) {
        // The number comes from the control's position and the flag from its text, so the position
        // counts only while the text is not empty.
        Value(R) = edit->Position();
        Unset(R) = edit->Text().isEmpty();
    });
    return Row{LoadStr(Label), edit, nullptr};
}

// ----- Pages -------------------------------------------------------------------------------------

void TcssPropertyFrm::BuildBlockPage(QWidget *Page)
{
    std::vector<Row> rows;
    // The two tables run in step with RBalise::Box, so the order matters and not the digits in the
    // names: entry 4 is Edit11 with ComboBox28, bound to Box[4] under string 988.
    static const char *const edits[] = {"Edit6", "Edit7", "Edit8", "Edit9", "Edit11", "Edit10", "Edit13", "Edit12"};
    static const char *const units[] = {"ComboBox4", "ComboBox27", "ComboBox30", "ComboBox31",
                                        "ComboBox28", "ComboBox29", "ComboBox32", "ComboBox33"};
    for (size_t i = 0; i < 8; ++i)
        rows.push_back(TextRow(Page, 984 + int(i), edits[i], units[i], [i](RBalise &R) -> TCssText & { return R.Box[i]; }));
    rows.push_back(NumberRow(Page, 992, "Edit14", "ComboBox25", [](RBalise &R) -> TCssNumber & { return R.Height; }));
    rows.push_back(NumberRow(Page, 993, "Edit15", "ComboBox26", [](RBalise &R) -> TCssNumber & { return R.Width; }));
    // Float and clear: a keyword, or a typed number.
    auto floatLike = [this, Page, &rows](int Label, const char *Name, int RBalise::*Number, int RBalise::*Choice) {
        // The list is editable, so eventFilter leaves Backspace and Delete to its text field.
        QComboBox *combo = ChoiceCombo(Page, Name, {7832, 7833, 7834, 7835}, true);
        m_loaders.push_back([=](const RBalise &R) {
            // The choice field has three cases: -2 for nothing entered, -1 for a typed number kept
            // in the number field, and 0 or more for a keyword's position.
            if (R.*Choice == -2) {
                combo->setCurrentIndex(-1);
                combo->setEditText(QString());
            } else if (R.*Choice == -1) {
                combo->setCurrentIndex(-1);
                // Set after the index, because setting the index to -1 also empties the text of an
                // editable combo.
                combo->setEditText(QString::number(R.*Number));
            } else {
                combo->setCurrentIndex(R.*Choice < combo->count() ? R.*Choice : -1);
            }
        });
        m_storers.push_back([=](RBalise &R) {
            // The text is looked up instead of asking for the current index, because typing over a
            // chosen keyword does not by itself change that index.
            const QString text = combo->currentText();
            const int item = combo->findText(text, Qt::MatchFixedString);
            if (text.isEmpty() && item < 0) {
                R.*Choice = -2;
                R.*Number = 0;
                return;
            }
            // Typing "12" stores number 12 and choice -1. A keyword, matched without regard to
            // case, stores its position as the choice and, not being numeric, 0 as the number.
            R.*Number = NumberOf(text);
            R.*Choice = item;
        });
        rows.push_back(Row{LoadStr(Label), combo, nullptr});
    };
    // floatLike captures rows by reference, which works because it is called only inside this
    // builder; the loader and storer it registers hold copies of the combo and the member
    // pointers.
    floatLike(994, "ComboBox24", &RBalise::FloatNumber, &RBalise::FloatChoice);
    floatLike(995, "ComboBox23", &RBalise::ClearNumber, &RBalise::ClearChoice);
    // The eight Box rows, height, width, float and clear make 12 rows, six in each column.
    Arrange(Page, 983, rows, 2);
}

void TcssPropertyFrm::BuildBorderPage(QWidget *Page)
{
    std::vector<Row> rows;
    static const char *const edits[] = {"Edit16", "Edit17", "Edit23", "Edit22"};
    static const char *const checks[] = {"CheckBox14", "CheckBox13", "CheckBox15", "CheckBox16"};
    // Listed one by one because the fourth string does not follow the other three; the BorderWidth
    // labels further down are consecutive and can be computed.
    static const int labels[] = {997, 998, 999, 7784};
    for (size_t i = 0; i < 4; ++i) {
        auto *edit = MakeControl<TUpDownEdit>(Page, edits[i]);
        // No negative values here, unlike in UpDownRow, so four characters cover the range.
        edit->SetRange(0, 9999);
        edit->SetMaxLength(4);
        auto *percent = MakeControl<QCheckBox>(Page, checks[i]);
        percent->setText(QStringLiteral("%"));
        // Written out instead of using UpDownRow because these rows carry a percent box in the
        // unit's place, and value, percent and unset flag belong to one TCssBorder. The index i is
        // captured by value, so each lambda keeps its own side.
        m_loaders.push_back([=](const RBalise &R) {
            const TCssBorder &b = R.Border[i];
            if (b.Unset) {
                edit->SetText(QString());
            } else {
                edit->SetPosition(b.Value);
                edit->SetText(QString::number(b.Value));
            }
            percent->setChecked(b.Percent);
        });
        m_storers.push_back([=](RBalise &R) {
            TCssBorder &b = R.Border[i];
            b.Value = edit->Position();
            // The percent box is stored even when the number is unset, so its state survives a
            // reopening of the page.
            b.Percent = percent->isChecked();
            b.Unset = edit->Text().isEmpty();
        });
        rows.push_back(Row{LoadStr(labels[i]), edit, percent});
    }
    static const char *const widths[] = {"Edit20", "Edit21", "Edit24", "Edit25"};
    static const char *const widthUnits[] = {"ComboBox38", "ComboBox39", "ComboBox36", "ComboBox35"};
    for (size_t i = 0; i < 4; ++i)
        rows.push_back(NumberRow(Page, 7785 + int(i), widths[i], widthUnits[i],
                                 [i](RBalise &R) -> TCssNumber & { return R.BorderWidth[i]; }));
    // The first entry, 7964, lies outside the run of the others, so BorderStyle 0 means 7964 and 1
    // means 7847.
    rows.push_back(ChoiceRow(Page, 7789, "ComboBox1", {7964, 7847, 7848, 7849, 7850, 7851, 7852, 7853, 7854},
                             &RBalise::BorderStyle));
    rows.push_back(ColourRow(Page, 7790, "BorderColor", &RBalise::BorderColor));
    // Ten rows give five per column: the first holds the four Border rows and one width, the
    // second the other three widths, the style and the colour.
    Arrange(Page, 996, rows, 2);
}

void TcssPropertyFrm::BuildBackgroundPage(QWidget *Page)
{
    std::vector<Row> rows;
    rows.push_back(ImageRow(Page, 7792, "ComboBox11", "SpeedButton4", &RBalise::BackgroundImage));
    rows.push_back(ChoiceRow(Page, 7793, "ComboBox12", {7855, 7856, 7857, 7858}, &RBalise::BackgroundRepeat));
    rows.push_back(ChoiceRow(Page, 7794, "ComboBox13", {7859, 7860}, &RBalise::BackgroundAttachment));
    Row x = UpDownRow(Page, 7799, "EditHeight", [](RBalise &R) -> int & { return R.BackgroundX; },
                      [](RBalise &R) -> bool & { return R.BackgroundXUnset; });
    Row y = UpDownRow(Page, 7800, "Edit1", [](RBalise &R) -> int & { return R.BackgroundY; },
                      [](RBalise &R) -> bool & { return R.BackgroundYUnset; });
    // The heading shared by both coordinates is put before the label of the first one. This has to
    // happen before push_back, which copies the row.
    x.Label = LoadStr(7795) + u' ' + x.Label;
    rows.push_back(x);
    rows.push_back(y);
    rows.push_back(ColourRow(Page, 7797, "Color1", &RBalise::Color));
    rows.push_back(ColourRow(Page, 7798, "BackColor", &RBalise::BackgroundColor));
    Arrange(Page, 7791, rows, 1);
}

// Lays out the page itself instead of calling Arrange, because the family list with its buttons
// spans several columns above the ordinary rows.
void TcssPropertyFrm::BuildFontPage(QWidget *Page)
{
    auto *v = new QVBoxLayout(Page);
    auto *explain = MakeControl<QLabel>(Page, "Explanation");
    explain->setText(LoadStr(7801));
    explain->setWordWrap(true);
    v->addWidget(explain);
    auto *families = new QGridLayout;
    families->addWidget(new QLabel(LoadStr(7803), Page), 0, 0, 1, 3);
    families->addWidget(new QLabel(LoadStr(321), Page), 1, 0);
    families->addWidget(new QLabel(LoadStr(325), Page), 1, 2);
    FontCmbBox = MakeControl<QComboBox>(Page, "FontCmbBox");
    FontCmbBox->setEditable(true);
    FontCmbBox->setInsertPolicy(QComboBox::NoInsert);
    FontCmbBox->addItems(platform::InstalledFontFamilies());
    // Filling the combo selects its first family; clearing the text makes the page start with no
    // name to add, which UpdateFontButtons shows as a disabled Add button.
    FontCmbBox->setEditText(QString());
    FontList = MakeControl<QListWidget>(Page, "FontList");
    FontList->setMaximumHeight(90);
    AjouterBtn = MakeButton(this, "AjouterBtn", &TcssPropertyFrm::AjouterBtnClick);
    // The button is made on the dialog, whose method handles the click, and then moved to the page
    // that shows it.
    AjouterBtn->setParent(Page);
    AjouterBtn->setText(LoadStr(2017));
    EffacerBtn = MakeButton(this, "EffacerBtn", &TcssPropertyFrm::EffacerBtnClick);
    EffacerBtn->setParent(Page);
    EffacerBtn->setText(LoadStr(2011));
    HautBtn = MakeControl<QToolButton>(Page, "HautBtn");
    HautBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_FLECHEHAUT")));
    BasBtn = MakeControl<QToolButton>(Page, "BasBtn");
    BasBtn->setIcon(LoadBitmapResource(QStringLiteral("BMP_FLECHEBAS")));
    connect(HautBtn, &QToolButton::clicked, this, [this] { HautBtnClick(HautBtn); });
    connect(BasBtn, &QToolButton::clicked, this, [this] { BasBtnClick(BasBtn); });
    // UpdateFontButtons uses the combo, the list and all four buttons, so these signals are
    // connected only once every one of them exists.
    connect(FontCmbBox, &QComboBox::editTextChanged, this, [this] { UpdateFontButtons(); });
    connect(FontList, &QListWidget::currentRowChanged, this, [this] { UpdateFontButtons(); });
    auto *middle = new QVBoxLayout;
    middle->addWidget(AjouterBtn);
    middle->addWidget(EffacerBtn);
    middle->addStretch(1);
    auto *arrows = new QVBoxLayout;
    arrows->addWidget(HautBtn);
    arrows->addWidget(BasBtn);
    arrows->addStretch(1);
    families->addWidget(FontCmbBox, 2, 0, Qt::AlignTop);
    families->addLayout(middle, 2, 1);
    families->addWidget(FontList, 2, 2);
    families->addLayout(arrows, 2, 3);
    families->setColumnStretch(0, 1);
    families->setColumnStretch(2, 1);
    v->addLayout(families);
    // The families are bound as a whole: the record has one string, and the list is rebuilt from
    // it on load and joined again on store.
    m_loaders.push_back([this](const RBalise &R) { FillFontList(R.FontFamily); });
    m_storers.push_back([this](RBalise &R) { R.FontFamily = JoinFontList(); });

    std::vector<Row> rows;
    rows.push_back(ChoiceRow(Page, 7804, "ComboBox6", {7861, 7862}, &RBalise::FontStyle));
    rows.push_back(ChoiceRow(Page, 7805, "ComboBox7", {7863, 7864}, &RBalise::FontVariant));
    rows.push_back(ChoiceRow(Page, 7806, "ComboBox8", {7865, 7866, 7867, 7868, 7869, 7870, 7871, 7872, 7873, 7874, 7875, 7876},
                             &RBalise::FontWeight));
    QComboBox *size = ChoiceCombo(Page, "ComboBox9", {7877, 7878, 7879, 7880, 7881, 7882, 7883, 7884, 7968}, true);
    QComboBox *unit = UnitCombo(Page, "ComboBox10");
    m_loaders.push_back([=](const RBalise &R) {
        // A valid keyword position wins over the stored text; the text is shown only when there is
        // no such position.
        if (R.FontSizeKeyword >= 0 && R.FontSizeKeyword < size->count()) {
            size->setCurrentIndex(R.FontSizeKeyword);
        } else {
            // The index is reset first, since that empties the edit field and would wipe the text
            // set on the next line.
            size->setCurrentIndex(-1);
            size->setEditText(R.FontSizeUnset ? QString() : R.FontSize);
        }
        unit->setCurrentIndex(R.FontSizeUnit >= 0 && R.FontSizeUnit < unit->count() ? R.FontSizeUnit : -1);
    });
    m_storers.push_back([=](RBalise &R) {
        const QString text = size->currentText();
        // Typing "12" finds no item, so the keyword is -1 and FontSize holds "12". For a keyword
        // both are stored, its position and its text.
        R.FontSizeKeyword = size->findText(text, Qt::MatchFixedString);
        R.FontSize = text;
        R.FontSizeUnset = text.isEmpty();
        R.FontSizeUnit = unit->currentIndex();
    });
    rows.push_back(Row{LoadStr(7807), size, unit});
    auto *grid = new QGridLayout;
    // The same label, control and unit order as in Arrange, in a single column.
    for (size_t i = 0; i < rows.size(); ++i) {
        auto *label = new QLabel(rows[i].Label, Page);
        label->setBuddy(rows[i].Control);
        grid->addWidget(label, int(i), 0);
        grid->addWidget(rows[i].Control, int(i), 1);
        if (rows[i].Unit)
            grid->addWidget(rows[i].Unit, int(i), 2);
    }
    grid->setColumnStretch(1, 1);
    v->addLayout(grid);
    v->addStretch(1);
}

void TcssPropertyFrm::BuildTextPage(QWidget *Page)
{
    std::vector<Row> rows;
    rows.push_back(ChoiceRow(Page, 7809, "ComboBox14", {7886, 7887, 7888, 7889, 7890}, &RBalise::TextDecoration));
    rows.push_back(ChoiceRow(Page, 7810, "ComboBox15", {7891, 7892, 7893, 7894}, &RBalise::TextTransform));
    // String 7898 is not in this list, so position 3 is 7899; a stored value cannot be turned into
    // a string number by adding it to the first one.
    rows.push_back(ChoiceRow(Page, 7811, "ComboBox16", {7895, 7896, 7897, 7899, 7900, 7901, 7902, 7903},
                             &RBalise::VerticalAlign));
    rows.push_back(ChoiceRow(Page, 7812, "ComboBox17", {7904, 7905, 7906, 7907}, &RBalise::TextAlign));
    rows.push_back(TextRow(Page, 7813, "Edit4", "ComboBox2", &RBalise::TextIndent));
    rows.push_back(TextRow(Page, 7814, "Edit3", "ComboBox34", &RBalise::LetterSpacing));
    rows.push_back(TextRow(Page, 7815, "Edit5", "ComboBox3", &RBalise::LineHeight));
    Arrange(Page, 7808, rows, 1);
}

void TcssPropertyFrm::BuildClassificationPage(QWidget *Page)
{
    std::vector<Row> rows;
    rows.push_back(ChoiceRow(Page, 7817, "ComboBox18", {7908, 7909, 7910, 7911}, &RBalise::Display));
    rows.push_back(ChoiceRow(Page, 7818, "ComboBox19", {7912, 7913}, &RBalise::WhiteSpace));
    rows.push_back(ChoiceRow(Page, 7819, "ComboBox20", {7914, 7915, 7916, 7917, 7918, 7919, 7920, 7921, 7922},
                             &RBalise::ListStyleType));
    // Uses the same file choice as the background image, with the browse button in the unit's
    // place.
    rows.push_back(ImageRow(Page, 7820, "ComboBox21", "SpeedButton1", &RBalise::ListStyleImage));
    rows.push_back(ChoiceRow(Page, 7821, "ComboBox22", {7923, 7924}, &RBalise::ListStylePosition));
    Arrange(Page, 7816, rows, 1);
}

void TcssPropertyFrm::BuildPositioningPage(QWidget *Page)
{
    std::vector<Row> rows;
    // The two keywords are only suggestions: the record stores the text and not a position, so
    // anything typed is kept as it stands.
    QComboBox *clip = ChoiceCombo(Page, "ComboBox43", {7925, 7926}, true);
    m_loaders.push_back([=](const RBalise &R) {
        // Clears a previous selection before the stored text is put in; the other way round the
        // text would be lost.
        clip->setCurrentIndex(-1);
        clip->setEditText(R.Clip);
    });
    m_storers.push_back([=](RBalise &R) { R.Clip = clip->currentText(); });
    rows.push_back(Row{LoadStr(7823), clip, nullptr});
    rows.push_back(ChoiceRow(Page, 7824, "ComboBox44", {7927, 7928, 7929}, &RBalise::Position));
    rows.push_back(ChoiceRow(Page, 7825, "ComboBox45", {7930, 7931, 7932}, &RBalise::Visibility));
    rows.push_back(ChoiceRow(Page, 7826, "ComboBox46", {7933, 7934, 7935}, &RBalise::Overflow));
    rows.push_back(NumberRow(Page, 7827, "Edit18", "ComboBox48", [](RBalise &R) -> TCssNumber & { return R.Top; }));
    rows.push_back(NumberRow(Page, 7828, "Edit19", "ComboBox47", [](RBalise &R) -> TCssNumber & { return R.Left; }));
    // A plain number without a unit, so NumberRow does not fit; the value and its unset flag are
    // two fields of the record and follow the same rule as there, with an empty field meaning
    // unset.
    auto *z = MakeControl<QLineEdit>(Page, "Edit2");
    m_loaders.push_back([=](const RBalise &R) { z->setText(ShownNumber(R.ZIndex, R.ZIndexUnset)); });
    m_storers.push_back([=](RBalise &R) {
        R.ZIndex = NumberOf(z->text());
        R.ZIndexUnset = z->text().isEmpty();
    });
    rows.push_back(Row{LoadStr(7829), z, nullptr});
    Arrange(Page, 7822, rows, 1);
}

void TcssPropertyFrm::BuildOthersPage(QWidget *Page)
{
    std::vector<Row> rows;
    // Fifteen entries, so Cursor runs from 0 to 14, with -1 for none.
    rows.push_back(ChoiceRow(Page, 7831, "ComboBox42",
                             {7936, 7937, 7938, 7939, 7940, 7941, 7942, 7943, 7944, 7945, 7946, 7947, 7948, 7949, 7950},
                             &RBalise::Cursor));
    Arrange(Page, 7830, rows, 1);
}
