/*
 * Lets the user fill in an HTML APPLET element and writes it into the page being edited, with tabs
 * for attributes, parameters and a browser preview. As long as text is selected in the main
 * window, showing the dialog parses it into a TAppletFields and spreads that over the controls; OK
 * gathers the fields again, checks them and inserts the built text. A tree beside the attributes
 * offers applets from a catalogue. Parameter values can be edited through a popup menu whose
 * commands share m_onValueField, which says whether they work on the value field or on the current
 * line. Every way of closing passes through FormClose(), which removes the preview once.
 */
#include "dialogs/structure/applet.h"

#include "app/main.h"
#include "dialogs/structure/ParamPage.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FieldText.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/WebBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace platform;

// The dialog in use, or null. The destructor resets it.
TAppletFrm *AppletFrm = nullptr;

namespace {

// Adds a caption at Column and its edit next to it. The grid is a parameter because the attribute
// tab has two of them, one for the text fields and one for the sizes. The page becomes the parent
// of both widgets.
QLineEdit *AppletLine(QWidget *Page, QGridLayout *Grid, int Row, int Column, const char *Name, int Caption)
{
    auto *label = new QLabel(LoadStr(Caption), Page);
    auto *edit = MakeControl<QLineEdit>(Page, Name);
    label->setBuddy(edit);
    Grid->addWidget(label, Row, Column);
    Grid->addWidget(edit, Row, Column + 1);
    return edit;
}

} // namespace

// Builds the three tabs, then connects the controls, and loads the tree and the preview last, when
// the widgets they work with exist.
TAppletFrm::TAppletFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("AppletFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(LoadStr(424));

    AppletPgCtrl = MakeControl<TPageControl>(this, "AppletPgCtrl");
    TabSheet1 = AppletPgCtrl->AddPage("TabSheet1", LoadStr(242));
    TabSheet2 = AppletPgCtrl->AddPage("TabSheet2", LoadStr(423));
    TabSheet3 = AppletPgCtrl->AddPage("TabSheet3", LoadStr(232));

    // The attributes.
    Label1 = MakeControl<QLabel>(TabSheet1, "Label1");
    Label1->setText(LoadStr(418));
    auto *grid = new QGridLayout;
    Edit3 = AppletLine(TabSheet1, grid, 0, 0, "Edit3", 419);
    auto *codeLabel = new QLabel(LoadStr(420), TabSheet1);
    ComboBox1 = MakeControl<QComboBox>(TabSheet1, "ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->lineEdit()->setMaxLength(512);
    // Pressing Enter in the field must not add what was typed to the drop-down list. Entries come
    // in through AddToComboHistory() after a file was chosen.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    codeLabel->setBuddy(ComboBox1);
    // Made for the dialog, whose method it calls, and then moved to the tab it is shown on. The
    // tree's two buttons below are handled the same way.
    SpeedButton3 = MakeButton(this, "SpeedButton3", &TAppletFrm::SpeedButton3Click);
    SpeedButton3->setParent(TabSheet1);
    SpeedButton3->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    SpeedButton3->setFixedWidth(30);
    auto *code = new QHBoxLayout;
    code->addWidget(ComboBox1, 1);
    code->addWidget(SpeedButton3);
    grid->addWidget(codeLabel, 1, 0);
    grid->addLayout(code, 1, 1);
    Edit2 = AppletLine(TabSheet1, grid, 2, 0, "Edit2", 421);
    Edit1 = AppletLine(TabSheet1, grid, 3, 0, "Edit1", 7713);
    auto *alignLabel = new QLabel(LoadStr(7742), TabSheet1);
    ComboBox2 = MakeControl<QComboBox>(TabSheet1, "ComboBox2");
    // Strings 407 to 415 give indices 0 to 8. The alignment is stored as that index, so the order
    // must not change.
    for (int s = 407; s <= 415; ++s)
        ComboBox2->addItem(LoadStr(s));
    alignLabel->setBuddy(ComboBox2);
    grid->addWidget(alignLabel, 4, 0);
    grid->addWidget(ComboBox2, 4, 1);
    auto *sizes = new QGridLayout;
    // Adds a number field to the sizes grid. Four characters are just enough for the upper limit
    // of 9999.
    auto addUpDown = [&](int Row, const char *Name, int Caption, int Default) {
        auto *label = new QLabel(LoadStr(Caption), TabSheet1);
        auto *edit = MakeControl<TUpDownEdit>(TabSheet1, Name);
        edit->SetRange(0, 9999);
        edit->SetMaxLength(4);
        edit->SetPosition(Default);
        label->setBuddy(edit);
        sizes->addWidget(label, Row, 0);
        sizes->addWidget(edit, Row, 1);
        return edit;
    };
    EditWidth = addUpDown(0, "EditWidth", 238, 320);
    EditHeight = addUpDown(1, "EditHeight", 239, 240);
    VspaceEdit = AppletLine(TabSheet1, sizes, 2, 0, "VspaceEdit", 240);
    HSpaceEdit = AppletLine(TabSheet1, sizes, 3, 0, "HSpaceEdit", 241);
    CheckBox1 = MakeControl<QCheckBox>(TabSheet1, "CheckBox1");
    CheckBox1->setText(LoadStr(852));
    sizes->addWidget(CheckBox1, 4, 0, 1, 2);
    sizes->setRowStretch(5, 1);

    TreeLabel = new QLabel(LoadStr(898), TabSheet1);
    TreeView1 = MakeControl<QTreeWidget>(TabSheet1, "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    TreeView1->setMinimumSize(200, 150);
    TreeLabel->setBuddy(TreeView1);
    InsererBtn = MakeButton(this, "InsererBtn", &TAppletFrm::TreeView1DblClick);
    InsererBtn->setParent(TabSheet1);
    InsererBtn->setText(LoadStr(2032));
    // Starts disabled, like the help button after it, since nothing is selected in the tree yet.
    InsererBtn->setEnabled(false);
    AideAppletBtn = MakeButton(this, "AideAppletBtn", &TAppletFrm::AideAppletBtnClick);
    AideAppletBtn->setParent(TabSheet1);
    AideAppletBtn->setText(LoadStr(2031));
    AideAppletBtn->setEnabled(false);
    // Button, double click and menu entry all end in the same handlers, so a change to inserting
    // or to applet help has to be made in one place.
    Bind(TreeView1, &QTreeWidget::itemSelectionChanged, this, &TAppletFrm::TreeView1Click);
    Bind(TreeView1, &QTreeWidget::itemDoubleClicked, this, &TAppletFrm::TreeView1DblClick);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *insert = PopupMenu1->addAction(LoadStr(2032));
    insert->setObjectName(QStringLiteral("InsererApplet1"));
    connect(insert, &QAction::triggered, this, [this] { TreeView1DblClick(TreeView1); });
    QAction *help = PopupMenu1->addAction(LoadStr(2031));
    help->setObjectName(QStringLiteral("Aidesurlesapplets1"));
    connect(help, &QAction::triggered, this, [this] { AideAppletBtnClick(TreeView1); });
    connect(TreeView1, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &At) {
        // The position comes in viewport coordinates, which itemAt() expects and which the popup
        // needs turned into screen ones. A click beside the entries opens no menu.
        QTreeWidgetItem *item = TreeView1->itemAt(At);
        if (!item)
            return;
        // A right click need not have selected the entry. It is made current first, because
        // SelectedNode() and the menu's commands go by the selection and not by the mouse
        // position.
        TreeView1->setCurrentItem(item);
        // Entries of the tree that are not applets get no menu.
        if (m_catalogue.IsApplet(SelectedNode()))
            PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(At));
    });

    auto *treeButtons = new QHBoxLayout;
    treeButtons->addWidget(InsererBtn);
    treeButtons->addWidget(AideAppletBtn);
    treeButtons->addStretch(1);
    auto *tree = new QVBoxLayout;
    tree->addWidget(TreeLabel);
    tree->addWidget(TreeView1, 1);
    tree->addLayout(treeButtons);
    grid->setColumnMinimumWidth(1, 240);
    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(sizes);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(8);
    columns->addLayout(tree, 1);
    auto *v1 = new QVBoxLayout(TabSheet1);
    v1->addWidget(Label1);
    v1->addLayout(columns, 1);

    // The parameters.
    Params = new TParamPage(TabSheet2, true);
    auto *v2 = new QVBoxLayout(TabSheet2);
    v2->addWidget(Params);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    QAction *asText = PopupMenu2->addAction(LoadStr(962));
    asText->setObjectName(QStringLiteral("EditerTexte1"));
    connect(asText, &QAction::triggered, this, [this] { EditerTexte1Click(this); });
    QAction *asColor = PopupMenu2->addAction(LoadStr(963));
    asColor->setObjectName(QStringLiteral("Slectionnercouleur1"));
    connect(asColor, &QAction::triggered, this, [this] { Slectionnercouleur1Click(this); });
    QAction *asFile = PopupMenu2->addAction(LoadStr(964));
    asFile->setObjectName(QStringLiteral("Ouvrirfichier1"));
    connect(asFile, &QAction::triggered, this, [this] { Ouvrirfichier1Click(this); });
    // Called when an edit button of the parameter page is pressed. popup() returns at once and the
    // command runs later, so the target is noted in m_onValueField: true for EditBtn, which stands
    // for the value field, false for the current line of the list.
    Params->OnEdit = [this](QObject *Sender) {
        m_onValueField = Sender == Params->EditBtn;
        PopupMenu2->popup(QCursor::pos());
    };

    // The preview.
    Label15 = MakeControl<QLabel>(TabSheet3, "Label15");
    Label15->setText(LoadStr(961));
    Label15->setWordWrap(true);
    auto *v3 = new QVBoxLayout(TabSheet3);
    v3->addWidget(Label15);

    BitBtnScript = MakeButton(this, "BitBtnScript", &TAppletFrm::BitBtnScriptClick);
    BitBtnScript->setText(LoadStr(2000));
    BitBtnScript->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    Button1 = MakeButton(this, "Button1", &TAppletFrm::Button1Click);
    Button1->setText(LoadStr(2001));
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TAppletFrm::Button2Click);
    Button2->setText(LoadStr(2002));
    // The help button: its handler is EditBtn2Click, not one named after the control.
    BitBtn1 = MakeButton(this, "BitBtn1", &TAppletFrm::EditBtn2Click);
    BitBtn1->setText(LoadStr(2003));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));

    Bind(VspaceEdit, &QLineEdit::textChanged, this, &TAppletFrm::VspaceEditChange);
    Bind(HSpaceEdit, &QLineEdit::textChanged, this, &TAppletFrm::VspaceEditChange);
    Bind(AppletPgCtrl, &QTabWidget::currentChanged, this, &TAppletFrm::AppletPgCtrlChange);

    auto *buttons = ButtonRow({Button1, Button2, BitBtn1});
    // Put in front of the row that ButtonRow() made, so the script button comes ahead of the
    // others.
    buttons->insertWidget(0, BitBtnScript);
    auto *v = new QVBoxLayout(this);
    v->addWidget(AppletPgCtrl);
    v->addLayout(buttons);

    ComboBox2->setCurrentIndex(DefaultAlignItem);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    LoadTree();
    // The preview browser, only beside the main window's.
    if (MainForm && MainForm->WebBrowser)
        PreviewBrowser = CreateWebBrowserControl(TabSheet3);
    if (PreviewBrowser) {
        PreviewBrowser->setMinimumSize(300, 200);
        v3->addWidget(PreviewBrowser, 1);
    } else {
        // Without a browser the preview tab is taken out. removeTab() doesn't delete the page, so
        // TabSheet3 and its label remain valid.
        AppletPgCtrl->removeTab(AppletPgCtrl->indexOf(TabSheet3));
    }
}

TAppletFrm::~TAppletFrm()
{
    // Covers a dialog destroyed without having been closed. After a normal close this call does
    // nothing.
    FormClose();
    // Only the instance the global points to may clear it.
    if (AppletFrm == this)
        AppletFrm = nullptr;
}

void TAppletFrm::showEvent(QShowEvent *Event)
{
    // The base class goes first, then the fields are filled from the current selection.
    QDialog::showEvent(Event);
    FormShow(this);
}

void TAppletFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    PreviewBusy = 0;
    AppletPgCtrl->SetActivePage(TabSheet1);
    // With nothing selected the controls keep what they hold, which on the first showing means the
    // constructor's defaults.
    if (MainForm && !MainForm->SelectedText.isEmpty())
        SetFields(ReadAppletElement(MainForm->SelectedText));
}

// The counterpart of Fields(): a member added to one has to be added to the other, or it is lost
// between reading an element and writing it back.
void TAppletFrm::SetFields(const TAppletFields &F)
{
    SetFieldText(Edit3, F.CodeBase);
    SetFieldText(ComboBox1, F.Code);
    SetFieldText(Edit2, F.Alt);
    SetFieldText(Edit1, F.Name);
    ComboBox2->setCurrentIndex(F.Align);
    // Set as text, so that a missing width stays an empty field instead of turning into a number.
    EditWidth->SetText(F.Width);
    EditHeight->SetText(F.Height);
    SetFieldText(VspaceEdit, F.VSpace);
    SetFieldText(HSpaceEdit, F.HSpace);
    CheckBox1->setChecked(F.MayScript);
    m_events->EventCode = F.Events;
    // These three have no control of their own. They are held untouched and returned by Fields(),
    // which passes them on to the builder with the rest.
    m_kept = F.Kept;
    m_rest = F.Body.Rest;
    m_read = F.Read;
    Params->SetLines(F.Body.Params);
}

TAppletFields TAppletFrm::Fields() const
{
    TAppletFields f;
    f.CodeBase = Edit3->text();
    f.Code = ComboBox1->currentText();
    f.Alt = Edit2->text();
    f.Name = Edit1->text();
    f.Align = ComboBox2->currentIndex();
    // An empty field gives an empty string, which is not the same as a width of 0. Otherwise the
    // number comes from the control's position, not from the text typed.
    f.Width = EditWidth->Text().isEmpty() ? QString() : QString::number(EditWidth->Position());
    f.Height = EditHeight->Text().isEmpty() ? QString() : QString::number(EditHeight->Position());
    f.VSpace = VspaceEdit->text();
    f.HSpace = HSpaceEdit->text();
    f.MayScript = CheckBox1->isChecked();
    f.Events = m_events->EventCode;
    f.Kept = m_kept;
    f.Body.Params = Params->Lines();
    f.Body.Rest = m_rest;
    f.Read = m_read;
    return f;
}

void TAppletFrm::VspaceEditChange(QObject *Sender)
{
    auto *edit = qobject_cast<QLineEdit *>(Sender);
    // SizeFieldText() serves as the test: text it would return changed is not a valid size, and
    // the field is emptied rather than corrected. Sender tells which of the two spacing fields it
    // was.
    if (edit && SizeFieldText(edit->text()) != edit->text())
        edit->clear();
}

void TAppletFrm::BitBtnScriptClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Both lists hold the same four events and have to be kept alike. The handlers entered stay in
    // m_events, where Fields() and Button1Click() read them.
    m_events->EnableEvents({evAfterUpdate, evBeforeUpdate, evHelp, evKeyDown},
                           {evAfterUpdate, evBeforeUpdate, evHelp, evKeyDown});
    ShowModal(m_events.get());
}

void TAppletFrm::EditBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(25);
}

void TAppletFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

// A failed check returns without done(), which leaves the dialog open with its input intact.
// Nothing is written to the page before all questions are settled.
void TAppletFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    const TAppletFields fields = Fields();
    if (fields.Code.isEmpty()) {
        MessageBox(LoadStr(41), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!f || !f->ActiveMDIChild())
        return;
    // The class file is looked for beside the page.
    const QString document = f->GetDocumentFileName();
    // A document name with no slash in it has no folder to search, and the class name is then
    // tested as typed.
    const QString folder = document.contains(u'/') ? QFileInfo(document).absolutePath() : QString();
    // With the page at /site/index.html, Clock.class is looked for as /site/Clock.class, while an
    // absolute name is taken as it is. The joined path serves the test alone; the tag gets what
    // the user typed.
    const QString code = folder.isEmpty() || QFileInfo(fields.Code).isAbsolute() ? fields.Code : QDir(folder).filePath(fields.Code);
    // A class file that isn't found is a question and not an error: Yes goes on, any other answer
    // goes back to the dialog. The box is shown only when the file is missing, as the first test
    // decides that.
    if (!QFileInfo(code).isFile() && MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const QString tag = BuildAppletTag(fields, m_events->GetEventAttributes());
    // An element written back in its place keeps the line break after it
    // as the page had it: pressed again, OK adds none.
    const bool replacing = f->GetEditorSelLength() > 0;
    // True for a new element, and for a replaced one with no line break behind it. False only when
    // the selection being replaced is already followed by one.
    const bool lineEnd = !replacing || !f->LineBreakAfterSelection();
    f->InsertTagAroundSelection(BuildObjectElement(tag, fields.Body, QStringLiteral("</APPLET>"), lineEnd), QString(),
                                replacing ? 12 : 1, true, true);
    done(mrOk);
}

void TAppletFrm::SpeedButton3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    QString name;
    if (!f || !f->ExecuteFileDialog(11, QString(), name) || name.isEmpty())
        return;
    // The setting decides how the page refers to the file: either a copy is put in the document's
    // folder, or the path is made relative.
    name = f->NoRelativePaths ? f->CopyFileToDocumentFolder(name) : f->MakeRelativePath(name);
    ComboBox1->setEditText(name);
    // The file dialog may leave another window in front, so this one is brought back.
    raise();
    activateWindow();
    // Comes after setEditText(), as the history is given the combo box itself and not the name.
    f->AddToComboHistory(ComboBox1);
}

QString TAppletFrm::CommandValue() const
{
    // Reads from the place the menu was opened for. SetCommandValue() makes the same choice, so a
    // command writes back where it read.
    return m_onValueField ? Params->Edit5->text() : Params->LineValue();
}

void TAppletFrm::SetCommandValue(const QString &Value)
{
    if (m_onValueField)
        Params->Edit5->setText(Value);
    else
        Params->SetLineValue(Value);
}

void TAppletFrm::EditerTexte1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Acts on a line of the list only; for the value field the command does nothing.
    if (!m_onValueField)
        Params->EditLineAsText();
}

void TAppletFrm::Slectionnercouleur1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The list needs a current line to work on; the value field is there at all times.
    if (!m_onValueField && !Params->ListBox1->currentItem())
        return;
    // The present value is the colour the chooser opens with. Cancelling leaves both the value and
    // the remembered colour as they were.
    QColor color = TMainForm::HtmlToColor(CommandValue());
    if (!ChooseColor(color))
        return;
    if (MainForm)
        MainForm->ColorDialog1Color = color;
    // mid(1) drops the first character of the HTML form, so a colour written #FF0000 is stored as
    // FF0000.
    SetCommandValue(TMainForm::ColorToHtml(color).mid(1));
}

void TAppletFrm::Ouvrirfichier1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    if (!f || (!m_onValueField && !Params->ListBox1->currentItem()))
        return;
    QString name;
    if (!f->ExecuteFileDialog(13, QString(), name) || name.isEmpty())
        return;
    // Unlike SpeedButton3Click(), this takes the copy whatever NoRelativePaths says. An empty
    // result leaves the old value in place.
    name = f->CopyFileToDocumentFolder(name);
    if (!name.isEmpty())
        SetCommandValue(name);
    raise();
    activateWindow();
}

void TAppletFrm::closeEvent(QCloseEvent *Event)
{
    // Closing by the window's own button comes through here. QDialog's handler may then reject the
    // dialog and reach done(), where the second FormClose() finds the work done.
    FormClose();
    QDialog::closeEvent(Event);
}

// OK and Cancel end here without a close event, so the clean-up has to be called from this side
// too.
void TAppletFrm::done(int Result)
{
    FormClose();
    QDialog::done(Result);
}

void TAppletFrm::FormClose()
{
    if (m_closed)
        return;
    // Set before the work starts, so that a call arriving during the clean-up returns at once.
    m_closed = true;
    DeletePreviewPage();
    if (PreviewBrowser) {
        // Loading is stopped before the browser is deleted, and it goes here rather than with the
        // dialog's other children, which live on until the destructor ends.
        PreviewBrowser->Stop();
        delete PreviewBrowser.data();
    }
}
