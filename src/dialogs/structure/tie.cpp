/*
 * Edits the table properties held in the Fields of the global table dialog, TableFrm, in one of
 * two forms: the general and extension pages, or the title page alone. The constructor builds all
 * three pages and leaves the first two in place; UseTitlePage swaps them for the third and has to
 * run before the first show, because FormShow picks the fields to load by that mode. OK writes the
 * controls back to the same fields, while Cancel leaves them untouched. If there is no TableFrm,
 * nothing is loaded and OK ends as a cancel.
 */
#include "dialogs/structure/tie.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/structure/Cellule.h"
#include "dialogs/structure/Table.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FieldText.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

TTieFrm *TieFrm = nullptr;

TTieFrm::TTieFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("TieFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ExtensionsTPgctrl = MakeControl<TPageControl>(this, "ExtensionsTPgctrl");
    TabSheet1 = ExtensionsTPgctrl->AddPage("TabSheet1", LoadStr(227));
    TabSheet2 = ExtensionsTPgctrl->AddPage("TabSheet2", LoadStr(622));
    TabSheet3 = ExtensionsTPgctrl->AddPage("TabSheet3", LoadStr(227));

    // General.
    Label5 = MakeControl<QLabel>(TabSheet1, "Label5");
    Label5->setWordWrap(true);
    GroupBox1 = MakeControl<QGroupBox>(TabSheet1, "GroupBox1");
    auto *colours = new QGridLayout(GroupBox1);
    Label2 = MakeControl<QLabel>(GroupBox1, "Label2");
    ColorButton2 = MakeControl<TColorPickButton>(GroupBox1, "ColorButton2");
    Label3 = MakeControl<QLabel>(GroupBox1, "Label3");
    ColorButton1 = MakeControl<TColorPickButton>(GroupBox1, "ColorButton1");
    colours->addWidget(Label2, 0, 0);
    colours->addWidget(ColorButton2, 0, 1);
    colours->addWidget(Label3, 1, 0);
    colours->addWidget(ColorButton1, 1, 1);
    colours->setColumnStretch(2, 1);
    {
        auto *v = new QVBoxLayout(TabSheet1);
        v->addWidget(Label5);
        v->addWidget(GroupBox1);
        v->addStretch(1);
    }
    // Both colour buttons share one double-click handler, which tells them apart by its sender.
    for (TColorPickButton *b : {ColorButton1, ColorButton2}) {
        b->setFixedSize(46, 24);
        b->SetButtonCaption(LoadStr(922));
        b->OnDblClick = [this](QObject *S) { ColorButtonDblClick(S); };
    }

    // Other properties.
    Label6 = MakeControl<QLabel>(TabSheet2, "Label6");
    Label6->setWordWrap(true);
    Label9 = MakeControl<QLabel>(TabSheet2, "Label9");
    ComboBox3 = MakeControl<QComboBox>(TabSheet2, "ComboBox3");
    ComboBox3->setEditable(true);
    ComboBox3->lineEdit()->setMaxLength(256);
    SpeedButton3 = MakeControl<QToolButton>(TabSheet2, "SpeedButton3");
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(SpeedButton3); });
    RadioGroup1 = MakeControl<TRadioGroup>(TabSheet2, "RadioGroup1");
    RadioGroup1->SetColumns(3);
    RadioGroup2 = MakeControl<TRadioGroup>(TabSheet2, "RadioGroup2");
    RadioGroup2->SetColumns(2);
    RadioGroup3 = MakeControl<TRadioGroup>(TabSheet2, "RadioGroup3");
    {
        auto *v = new QVBoxLayout(TabSheet2);
        v->addWidget(Label6);
        auto *wall = new QHBoxLayout;
        wall->addWidget(Label9);
        wall->addWidget(ComboBox3, 1);
        wall->addWidget(SpeedButton3);
        v->addLayout(wall);
        v->addWidget(RadioGroup1);
        v->addWidget(RadioGroup2);
        v->addWidget(RadioGroup3);
        v->addStretch(1);
    }

    // The title page.
    Label1 = MakeControl<QLabel>(TabSheet3, "Label1");
    Label4 = MakeControl<QLabel>(TabSheet3, "Label4");
    TitreEdit = MakeControl<QLineEdit>(TabSheet3, "TitreEdit");
    TitreEdit->setMaxLength(256);
    RadioButton1 = MakeControl<QRadioButton>(TabSheet3, "RadioButton1");
    RadioButton2 = MakeControl<QRadioButton>(TabSheet3, "RadioButton2");
    RadioButton1->setChecked(true);
    RadioGroup4 = MakeControl<TRadioGroup>(TabSheet3, "RadioGroup4");
    RadioGroup5 = MakeControl<TRadioGroup>(TabSheet3, "RadioGroup5");
    {
        auto *v = new QVBoxLayout(TabSheet3);
        v->addWidget(Label1);
        auto *title = new QHBoxLayout;
        title->addWidget(Label4);
        title->addWidget(TitreEdit, 1);
        v->addLayout(title);
        v->addWidget(RadioButton1);
        v->addWidget(RadioButton2);
        auto *aligns = new QHBoxLayout;
        aligns->addWidget(RadioGroup4);
        aligns->addWidget(RadioGroup5);
        v->addLayout(aligns);
        v->addStretch(1);
    }
    // One connection is enough: radio buttons with the same parent exclude each other, so choosing
    // the other one toggles this one too. It is made after the initial setChecked, so the handler
    // does not run during construction.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { RadioButton1Click(RadioButton1); });

    Button1 = MakeButton(this, "Button1", &TTieFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TTieFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &TTieFrm::BitBtn1Click);
    auto *v = new QVBoxLayout(this);
    v->addWidget(ExtensionsTPgctrl, 1);
    v->addLayout(ButtonRow({Button1, Button2, BitBtn1}));

    Label5->setText(QStringLiteral("Defines the properties that affect the whole table."));
    GroupBox1->setTitle(LoadStr(244));
    Label2->setText(LoadStr(360));
    Label3->setText(QStringLiteral("Border:"));
    Label6->setText(QStringLiteral("Microsoft Internet Explorer 3.0. browser extensions"));
    Label9->setText(QStringLiteral("Wallpaper:"));
    RadioGroup1->setTitle(QStringLiteral("Vertical alignment"));
    // The position of an item is the value stored in TableVAlign, so reordering these entries
    // would change the meaning of stored values. The same holds for the border lists below, with
    // TableFrame and TableRules.
    RadioGroup1->SetItems({QStringLiteral("In the middle (default)"), QStringLiteral("At the top"), QStringLiteral("At the bottom")});
    RadioGroup2->setTitle(QStringLiteral("External borders"));
    RadioGroup2->SetItems({QStringLiteral("Normal border (default)"), QStringLiteral("Remove all borders"),
                           QStringLiteral("Top border only"), QStringLiteral("Bottom border only"),
                           QStringLiteral("Horizontal borders only"), QStringLiteral("Left border only"),
                           QStringLiteral("Right border only"), QStringLiteral("Vertical borders only"),
                           QStringLiteral("A simple box as a border")});
    RadioGroup3->setTitle(QStringLiteral("Internal borders (the border must not equal zero)"));
    RadioGroup3->SetItems({QStringLiteral("Activates all borders (default)"), QStringLiteral("Deactivates all borders"),
                           QStringLiteral("Displays the horizontal borders defined by the title, body and bottom"),
                           QStringLiteral("Displays the horizontal borders between all rows"),
                           QStringLiteral("Displays the horizontal borders between all columns")});
    Label1->setText(QStringLiteral("Defines the table title and properties."));
    Label4->setText(QStringLiteral("Table title:"));
    RadioButton1->setText(QStringLiteral("Netscape extensions"));
    RadioButton1->setIcon(LoadBitmapResource(QStringLiteral("BMP_NETSCAPE")));
    RadioButton2->setText(QStringLiteral("Microsoft Explorer extensions"));
    RadioButton2->setIcon(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    RadioGroup4->setTitle(QStringLiteral("Vertical alignment"));
    // Serves both caption styles: the index goes to CaptionAlign for the first and to
    // CaptionVAlign for the second.
    RadioGroup4->SetItems({QStringLiteral("At the top"), QStringLiteral("At the bottom")});
    RadioGroup5->setTitle(LoadStr(671));
    RadioGroup5->SetItems({QStringLiteral("In the middle"), QStringLiteral("To the left"), QStringLiteral("To the right")});
    SpeedButton3->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    // The general pages unless the title page is asked for.
    ExtensionsTPgctrl->removeTab(ExtensionsTPgctrl->indexOf(TabSheet3));
    // Taking a tab out does not delete its page, which stays available for UseTitlePage to add
    // again.
    TabSheet3->hide();
    ExtensionsTPgctrl->SetActivePage(TabSheet1);
    setWindowTitle(QStringLiteral("Table extensions"));
}

TTieFrm::~TTieFrm()
{
    // Another instance may be the current one, so the global is cleared only if it points to this
    // dialog.
    if (TieFrm == this)
        TieFrm = nullptr;
}

// Turns the dialog into the title editor. The flag set here also decides which fields OK writes
// and which help topic opens, so it must change together with the visible pages.
void TTieFrm::UseTitlePage()
{
    m_titlePage = true;
    ExtensionsTPgctrl->removeTab(ExtensionsTPgctrl->indexOf(TabSheet2));
    ExtensionsTPgctrl->removeTab(ExtensionsTPgctrl->indexOf(TabSheet1));
    TabSheet1->hide();
    TabSheet2->hide();
    ExtensionsTPgctrl->addTab(TabSheet3, LoadStr(227));
    ExtensionsTPgctrl->SetActivePage(TabSheet3);
    setWindowTitle(QStringLiteral("Table title"));
}

void TTieFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Loads the fields on the first show only; hiding and showing the dialog again would otherwise
    // overwrite what the user has entered.
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
}

void TTieFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    // The help file is set before this test, so help is prepared even when there are no fields to
    // load.
    if (!TableFrm)
        return;
    const TTableFields &f = TableFrm->Fields;
    if (!m_titlePage) {
        ColorButton2->SetColor(f.TableBgColor);
        ColorButton1->SetColor(f.TableBorderColor);
        SetFieldText(ComboBox3, f.TableBackground);
        // A stored value beyond the three items falls back to the default, so 5 selects item 0.
        RadioGroup1->SetItemIndex(f.TableVAlign <= 2 ? f.TableVAlign : 0);
        RadioGroup2->SetItemIndex(f.TableFrame);
        RadioGroup3->SetItemIndex(f.TableRules);
        return;
    }
    SetFieldText(TitreEdit, f.CaptionText);
    if (f.CaptionExtensions)
        RadioButton2->setChecked(true);
    else
        RadioButton1->setChecked(true);
    // CaptionAlign has two meanings. With CaptionExtensions 0 it holds top or bottom; with 1 it
    // holds the horizontal position, and CaptionVAlign holds top or bottom. The index is capped at
    // the last item: extensions 0 with an alignment of 2 selects item 1, "At the bottom".
    RadioGroup4->SetItemIndex(std::min<int>(f.CaptionExtensions == 0 ? f.CaptionAlign : f.CaptionVAlign, 1));
    // The horizontal position exists only with CaptionExtensions 1; otherwise the group, which is
    // then hidden, is set to its first item.
    RadioGroup5->SetItemIndex(f.CaptionExtensions == 1 ? std::min<int>(f.CaptionAlign, 2) : 0);
    // Called directly because setChecked on a button that is already checked sends no toggled
    // signal, and the group's visibility would then not be set.
    RadioButton1Click(RadioButton1);
}

// Reads the button's state and not the sender, so it gives the right result for either button and
// for the direct call from FormShow.
void TTieFrm::RadioButton1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    RadioGroup5->setVisible(!RadioButton1->isChecked());
}

void TTieFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // There is nowhere to store the values, so the caller gets the same result as for Cancel.
    if (!TableFrm) {
        done(mrCancel);
        return;
    }
    // A reference, so each assignment below changes the table dialog's own fields at once.
    TTableFields &f = TableFrm->Fields;
    if (!m_titlePage) {
        const QString wallpaper = ComboBox3->currentText();
        // The question comes up only for a wallpaper that is named but not found. Any answer but
        // Yes keeps the dialog open, and since no field has been written yet, the table's values
        // are still whole.
        if (!wallpaper.isEmpty() && !tablefiles::WallpaperExists(wallpaper)
            && MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        f.TableBgColor = ColorButton2->Color();
        f.TableBorderColor = ColorButton1->Color();
        f.TableBackground = wallpaper;
        // With no item chosen the index is -1, which would become 255 as a quint8, so the stored
        // value is kept instead. The two groups below follow the same rule.
        if (RadioGroup1->ItemIndex() >= 0)
            f.TableVAlign = quint8(RadioGroup1->ItemIndex());
        if (RadioGroup2->ItemIndex() >= 0)
            f.TableFrame = quint8(RadioGroup2->ItemIndex());
        if (RadioGroup3->ItemIndex() >= 0)
            f.TableRules = quint8(RadioGroup3->ItemIndex());
        // Runs after all the fields are stored, so the refresh can work from the new values.
        TableFrm->RefreshCells();
    } else {
        f.CaptionText = TitreEdit->text();
        f.CaptionExtensions = RadioButton1->isChecked() ? 0 : 1;
        // Holds only for the second caption style; for the first, the last branch below overwrites
        // it with the top or bottom choice.
        f.CaptionAlign = quint8(std::max(0, RadioGroup5->ItemIndex()));
        // With the Microsoft button, "To the right" and "At the bottom", CaptionAlign becomes 2
        // and CaptionVAlign 1. With the Netscape button and "At the bottom", CaptionAlign becomes
        // 1 and CaptionVAlign keeps its old value.
        if (f.CaptionExtensions == 1)
            f.CaptionVAlign = quint8(std::max(0, RadioGroup4->ItemIndex()));
        else
            f.CaptionAlign = quint8(std::max(0, RadioGroup4->ItemIndex()));
    }
    done(mrOk);
}

void TTieFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TTieFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(m_titlePage ? 109 : 110);
}

void TTieFrm::SpeedButton3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!MainForm)
        return;
    QString name;
    // A cancelled file dialog or an empty name leaves the wallpaper box as it was.
    if (!MainForm->ExecuteFileDialog(5, QString(), name) || name.isEmpty())
        return;
    const QString full = QFileInfo(name).absoluteFilePath();
    // Both ways start from the absolute path; NoRelativePaths decides whether the box gets the
    // result of copying the file or a path made relative.
    const QString path =
        MainForm->NoRelativePaths ? MainForm->CopyFileToDocumentFolder(full) : MainForm->MakeRelativePath(full);
    ComboBox3->setEditText(path);
    // Brings this dialog back to the front after the file dialog has closed.
    raise();
    activateWindow();
    // Comes after the new path is in the box, because the combo box itself is what gets passed on.
    MainForm->AddToComboHistory(ComboBox3);
}

void TTieFrm::ColorButtonDblClick(QObject *Sender)
{
    auto *b = qobject_cast<TColorPickButton *>(Sender);
    if (!b)
        return;
    // A button without a valid colour opens the chooser on white. That white is only a local start
    // value, so cancelling leaves the button without a colour.
    QColor color = b->Color().isValid() ? b->Color() : QColor(Qt::white);
    if (ChooseColor(color))
        b->SetColor(color);
}
