/*
 * Collects entries from four pages and turns them into BASE, META, ISINDEX and LINK elements for
 * the head of an HTML document. Fields takes a snapshot of the controls, BuildHeadLines makes the
 * text from it without touching the form, and Button1Click checks the link, offers to move the
 * caret and inserts the lines. The radio groups and the style sheet box fill or hide edits, while
 * hidden edits may keep their text; BuildHeadLines therefore decides by MetaForm and StyleSheet
 * which values count. The file buttons share ChooseFile, which needs an active document.
 */
#include "dialogs/page/tete.h"

#include "app/main.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StrUtils.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

THeaderFrm *HeaderFrm = nullptr;

namespace {

QString Quoted(const QString &S) { return u'"' + S + u'"'; }

} // namespace

// One field decides whether an element is written: Url for BASE, Meta for META, Action for ISINDEX
// and Link for LINK. The rest of a group is ignored when that field is empty, so a target without
// an address gives nothing. The result holds from none to four lines, in this order.
QStringList BuildHeadLines(const THeadFields &F)
{
    QStringList lines;
    if (!F.Url.isEmpty()) {
        QString t = QStringLiteral("<BASE HREF=") + Quoted(F.Url);
        if (!F.Target.isEmpty())
            t += QLatin1String(" TARGET=") + Quoted(TMainForm::MakePlainName(F.Target));
        lines.append(t + u'>');
    }
    if (!F.Meta.isEmpty()) {
        QString t = QStringLiteral("<META");
        // MetaForm is the item index of RadioGroup1, so the case numbers follow the order of the
        // items set in the constructor.
        switch (F.MetaForm) {
        // The text in Meta only switches the element on here; the written name is fixed. The quote
        // opened before the delay is closed after the optional address, so Delay "20" gives
        // CONTENT="20" and a Content of "next.htm" makes it CONTENT="20;URL=next.htm".
        case 1:
            t += QLatin1String(" HTTP-EQUIV=\"Refresh\" CONTENT=\"") + F.Delay;
            if (!F.Content.isEmpty())
                t += QLatin1String(";URL=") + F.Content;
            t += u'"';
            break;
        // Two edits are joined into one value: Content "name=a" and Name "b" give
        // CONTENT="name=a;instructions=b". Content is expected to bring its own "name=", which
        // RadioGroup1Click puts into the edit.
        case 2:
            t += QLatin1String(" HTTP-EQUIV=") + Quoted(F.Meta) + QLatin1String(" CONTENT=\"") + F.Content
                 + QLatin1String(";instructions=") + F.Name + u'"';
            break;
        // CONTENT is written here even when it is empty, unlike in the default case.
        case 3:
        case 4:
            t += QLatin1String(" NAME=") + Quoted(F.Meta) + QLatin1String(" CONTENT=") + Quoted(F.Content);
            break;
        // Takes item 0, and also -1 when no item is chosen.
        default:
            t += QLatin1String(" HTTP-EQUIV=") + Quoted(F.Meta);
            if (!F.Name.isEmpty())
                t += QLatin1String(" NAME=") + Quoted(F.Name);
            // A content typed is kept, with or without a name.
            if (!F.Name.isEmpty() || !F.Content.isEmpty())
                t += QLatin1String(" CONTENT=") + Quoted(F.Content);
            break;
        }
        lines.append(t + u'>');
    }
    if (!F.Action.isEmpty()) {
        QString t = QStringLiteral("<ISINDEX ACTION=") + Quoted(F.Action);
        if (!F.Prompt.isEmpty())
            t += QLatin1String(" PROMPT=") + Quoted(F.Prompt);
        lines.append(t + u'>');
    }
    if (!F.Link.isEmpty()) {
        QString t = QStringLiteral("<LINK");
        // A style sheet has a fixed REL and TYPE. Rel and Rev are passed over even if they hold
        // text, because CheckBox1Click hides their edits without emptying them.
        if (F.StyleSheet) {
            t += QLatin1String(" REL=\"stylesheet\" TYPE=\"text/css\"");
        } else {
            if (!F.Rel.isEmpty())
                t += QLatin1String(" REL=") + F.Rel;
            if (!F.Rev.isEmpty())
                t += QLatin1String(" REV=") + F.Rev;
        }
        lines.append(t + QLatin1String(" HREF=") + Quoted(F.Link) + u'>');
    }
    return lines;
}

// Controls are made page by page, then connected, then given their captions and items. The pages
// have to exist first, since they are the parents of the controls and carry the grid layouts.
THeaderFrm::THeaderFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("HeaderFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    EntetePgCtrl = MakeControl<TPageControl>(this, "EntetePgCtrl");
    TabSheet1 = EntetePgCtrl->AddPage("TabSheet1");
    TabSheet2 = EntetePgCtrl->AddPage("TabSheet2");
    TabSheet3 = EntetePgCtrl->AddPage("TabSheet3");
    TabSheet4 = EntetePgCtrl->AddPage("TabSheet4");
    auto browse = [](QWidget *Page, const char *Name) {
        auto *b = MakeControl<QToolButton>(Page, Name);
        b->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
        b->setFixedSize(24, 22);
        return b;
    };
    auto wrapped = [](QWidget *Page, const char *Name) {
        auto *l = MakeControl<QLabel>(Page, Name);
        l->setWordWrap(true);
        return l;
    };

    // Base
    Label7 = wrapped(TabSheet1, "Label7");
    Label5 = MakeControl<QLabel>(TabSheet1, "Label5");
    ComboBox3 = MakeControl<QComboBox>(TabSheet1, "ComboBox3");
    ComboBox3->setEditable(true);
    // An editable combo box is needed before this line: lineEdit() returns null until
    // setEditable(true) has been called.
    ComboBox3->lineEdit()->setMaxLength(256);
    ComboBox3->setMinimumWidth(280);
    Label5->setBuddy(ComboBox3);
    SpeedButton1 = browse(TabSheet1, "SpeedButton1");
    Label8 = MakeControl<QLabel>(TabSheet1, "Label8");
    Edit5 = MakeControl<QLineEdit>(TabSheet1, "Edit5");
    Edit5->setMaxLength(256);
    Label8->setBuddy(Edit5);
    RadioGroup2 = MakeControl<TRadioGroup>(TabSheet1, "RadioGroup2");
    {
        auto *g = new QGridLayout(TabSheet1);
        g->addWidget(Label7, 0, 0, 1, 3);
        g->addWidget(Label5, 1, 0);
        g->addWidget(ComboBox3, 1, 1);
        g->addWidget(SpeedButton1, 1, 2);
        g->addWidget(Label8, 2, 0);
        g->addWidget(Edit5, 2, 1);
        g->addWidget(RadioGroup2, 3, 0, 1, 3);
        g->setRowStretch(4, 1);
        g->setColumnStretch(1, 1);
    }

    // Meta
    Label1 = wrapped(TabSheet2, "Label1");
    Label2 = MakeControl<QLabel>(TabSheet2, "Label2");
    Edit2 = MakeControl<QLineEdit>(TabSheet2, "Edit2");
    Edit2->setMaxLength(256);
    Label2->setBuddy(Edit2);
    RadioGroup1 = MakeControl<TRadioGroup>(TabSheet2, "RadioGroup1");
    RadioGroup1->SetColumns(3);
    Label3 = MakeControl<QLabel>(TabSheet2, "Label3");
    Edit11 = MakeControl<QLineEdit>(TabSheet2, "Edit11");
    Edit11->setMaxLength(256);
    Label3->setBuddy(Edit11);
    OuvrirBtn = browse(TabSheet2, "OuvrirBtn");
    Label4 = MakeControl<QLabel>(TabSheet2, "Label4");
    Edit1 = MakeControl<QLineEdit>(TabSheet2, "Edit1");
    Edit1->setMaxLength(256);
    Label4->setBuddy(Edit1);
    Label6 = MakeControl<QLabel>(TabSheet2, "Label6");
    Edit3 = MakeControl<TUpDownEdit>(TabSheet2, "Edit3");
    Edit3->SetMaxLength(4);
    Edit3->SetRange(0, 9999);
    // FormShow sets the same start value again when the dialog first appears.
    Edit3->SetPosition(20);
    // The delay is set with the arrows only.
    if (auto *text = Edit3->findChild<QLineEdit *>())
        text->setReadOnly(true);
    Label6->setBuddy(Edit3);
    {
        auto *g = new QGridLayout(TabSheet2);
        g->addWidget(Label1, 0, 0, 1, 3);
        g->addWidget(Label2, 1, 0);
        g->addWidget(Edit2, 1, 1);
        g->addWidget(RadioGroup1, 2, 0, 1, 3);
        g->addWidget(Label3, 3, 0);
        g->addWidget(Edit11, 3, 1);
        g->addWidget(OuvrirBtn, 3, 2);
        g->addWidget(Label4, 4, 0);
        g->addWidget(Edit1, 4, 1);
        auto *delay = new QHBoxLayout;
        delay->addWidget(Label6);
        delay->addWidget(Edit3);
        delay->addStretch(1);
        g->addLayout(delay, 5, 0, 1, 2);
        g->setRowStretch(6, 1);
        g->setColumnStretch(1, 1);
    }

    // Link
    Label12 = wrapped(TabSheet3, "Label12");
    Label9 = MakeControl<QLabel>(TabSheet3, "Label9");
    ComboBox1 = MakeControl<QComboBox>(TabSheet3, "ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->lineEdit()->setMaxLength(256);
    Label9->setBuddy(ComboBox1);
    OuvrirBtn2 = browse(TabSheet3, "OuvrirBtn2");
    Label10 = MakeControl<QLabel>(TabSheet3, "Label10");
    Edit7 = MakeControl<QLineEdit>(TabSheet3, "Edit7");
    Label10->setBuddy(Edit7);
    Label11 = MakeControl<QLabel>(TabSheet3, "Label11");
    Edit6 = MakeControl<QLineEdit>(TabSheet3, "Edit6");
    Label11->setBuddy(Edit6);
    CheckBox1 = MakeControl<QCheckBox>(TabSheet3, "CheckBox1");
    {
        auto *g = new QGridLayout(TabSheet3);
        g->addWidget(Label12, 0, 0, 1, 3);
        g->addWidget(Label9, 1, 0);
        g->addWidget(ComboBox1, 1, 1);
        g->addWidget(OuvrirBtn2, 1, 2);
        g->addWidget(Label10, 2, 0);
        g->addWidget(Edit7, 2, 1);
        g->addWidget(Label11, 3, 0);
        g->addWidget(Edit6, 3, 1);
        g->addWidget(CheckBox1, 4, 0, 1, 3);
        g->setRowStretch(5, 1);
        g->setColumnStretch(1, 1);
    }

    // Isindex
    Label15 = wrapped(TabSheet4, "Label15");
    Label13 = MakeControl<QLabel>(TabSheet4, "Label13");
    Edit8 = MakeControl<QLineEdit>(TabSheet4, "Edit8");
    Label13->setBuddy(Edit8);
    Label14 = MakeControl<QLabel>(TabSheet4, "Label14");
    Edit9 = MakeControl<QLineEdit>(TabSheet4, "Edit9");
    Label14->setBuddy(Edit9);
    {
        auto *g = new QGridLayout(TabSheet4);
        g->addWidget(Label15, 0, 0, 1, 2);
        g->addWidget(Label13, 1, 0);
        g->addWidget(Edit8, 1, 1);
        g->addWidget(Label14, 2, 0);
        g->addWidget(Edit9, 2, 1);
        g->setRowStretch(3, 1);
        g->setColumnStretch(1, 1);
    }

    Button1 = MakeButton(this, "Button1", &THeaderFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &THeaderFrm::Button2Click);
    BitBtn1 = MakeButton(this, "BitBtn1", &THeaderFrm::Button3Click);

    Bind(RadioGroup1, &TRadioGroup::Click, this, &THeaderFrm::RadioGroup1Click);
    Bind(RadioGroup2, &TRadioGroup::Click, this, &THeaderFrm::RadioGroup2Click);
    // The lambdas pass the button on as Sender. SpeedButton1 and OuvrirBtn share one handler,
    // which uses it to tell which edit receives the path.
    QObject::connect(SpeedButton1, &QToolButton::clicked, this, [this] { OuvrirBtnClick(SpeedButton1); });
    QObject::connect(OuvrirBtn, &QToolButton::clicked, this, [this] { OuvrirBtnClick(OuvrirBtn); });
    QObject::connect(OuvrirBtn2, &QToolButton::clicked, this, [this] { OuvrirBtn2Click(OuvrirBtn2); });
    Bind(CheckBox1, &QCheckBox::clicked, this, &THeaderFrm::CheckBox1Click);
    Bind(Edit3, &TUpDownEdit::Change, this, &THeaderFrm::Edit3Change);

    // The captions (FormShow sets them again with the items).
    setWindowTitle(LoadStr(524));
    EntetePgCtrl->SetPageCaption(TabSheet1, LoadStr(520));
    EntetePgCtrl->SetPageCaption(TabSheet2, LoadStr(521));
    EntetePgCtrl->SetPageCaption(TabSheet3, LoadStr(522));
    EntetePgCtrl->SetPageCaption(TabSheet4, LoadStr(523));
    Label7->setText(LoadStr(501));
    Label5->setText(LoadStr(502));
    Label8->setText(LoadStr(503));
    RadioGroup2->setTitle(LoadStr(221));
    Label1->setText(LoadStr(504));
    Label2->setText(LoadStr(505));
    RadioGroup1->setTitle(LoadStr(509));
    // The order is used in three ways: as MetaForm in BuildHeadLines, as the item numbers in
    // RadioGroup1Click, and, for items 1, 3 and 4, as the text copied into Edit2. Renaming one of
    // those three captions therefore changes the META name that is proposed.
    RadioGroup1->SetItems({QStringLiteral("-----"), QStringLiteral("Refresh"), QStringLiteral("Ext-Cache"),
                           QStringLiteral("Reply-to"), QStringLiteral("Expires")});
    Label3->setText(LoadStr(506));
    Label4->setText(LoadStr(507));
    Label6->setText(LoadStr(508));
    Label12->setText(LoadStr(513));
    Label9->setText(LoadStr(514));
    Label10->setText(LoadStr(515));
    Label11->setText(LoadStr(516));
    CheckBox1->setText(LoadStr(966));
    Label15->setText(LoadStr(517));
    Label13->setText(LoadStr(518));
    Label14->setText(LoadStr(519));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn1->setText(LoadStr(2003));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    // The five items run parallel to the targets array in RadioGroup2Click, where the index picks
    // the TARGET value.
    RadioGroup2->SetItems({LoadStr(222), LoadStr(223), LoadStr(224), LoadStr(225), LoadStr(226)});
    RadioGroup2->SetItemIndex(0);
    RadioGroup1->SetItemIndex(0);

    auto *v = new QVBoxLayout(this);
    v->addWidget(EntetePgCtrl);
    v->addLayout(ButtonRow({Button1, Button2, BitBtn1}));
    // The dialog keeps to the size its layout asks for, so it follows when edits are shown or
    // hidden and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

THeaderFrm::~THeaderFrm()
{
    // Guards against clearing the pointer when it already refers to a different instance.
    if (HeaderFrm == this)
        HeaderFrm = nullptr;
}

void THeaderFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Qt sends a show event again whenever a hidden dialog reappears. The flag limits FormShow to
    // the first one, so a later show does not reset the choices and wipe the META texts.
    if (!m_shown) {
        m_shown = true;
        FormShow(this);
    }
}

// Puts the dialog into its start state: first item in both radio groups, a delay of 20, and the
// controls that belong to Refresh hidden.
void THeaderFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    Edit3->setVisible(false);
    Label6->setVisible(false);
    OuvrirBtn->setVisible(false);
    Edit3->SetPosition(20);
    RadioGroup1->SetItemIndex(0);
    RadioGroup2->SetItemIndex(0);
    // Called directly so that the texts and the visibility for item 0 are applied here, whether or
    // not setting the index above has reported a click.
    RadioGroup1Click(RadioGroup1);
    // A control chosen beforehand gets the focus; with a null pointer the focus stays where Qt
    // puts it.
    if (FocusControl)
        FocusControl->setFocus();
}

// Reads all four pages, not just the one in front, so a single OK can insert elements from several
// of them. Hidden edits are read as well: a Name typed for item 0 is still there after a switch to
// Refresh, and BuildHeadLines leaves it out for that form.
THeadFields THeaderFrm::Fields() const
{
    THeadFields f;
    f.Url = ComboBox3->currentText();
    f.Target = Edit5->text();
    f.MetaForm = RadioGroup1->ItemIndex();
    f.Meta = Edit2->text();
    f.Content = Edit11->text();
    f.Name = Edit1->text();
    f.Delay = Edit3->Text();
    f.Action = Edit8->text();
    f.Prompt = Edit9->text();
    f.Link = ComboBox1->currentText();
    f.Rel = Edit7->text();
    f.Rev = Edit6->text();
    f.StyleSheet = CheckBox1->isChecked();
    return f;
}

void THeaderFrm::RadioGroup1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int item = RadioGroup1->ItemIndex();
    // Item 1 uses the delay and the file button, items 0 and 2 use the name edit, and items 3 and
    // 4 use neither.
    const bool delay = item == 1;
    const bool name = item == 0 || item == 2;
    // Changing the item overwrites Edit2 and Edit11, so text typed there is lost. Item 0 or no
    // item empties Edit2, item 2 has its own spelling, and the others copy their caption: item 3
    // gives "Reply-to".
    Edit2->setText(item <= 0 ? QString() : item == 2 ? QStringLiteral("Ext-cache") : RadioGroup1->Items().value(item));
    Edit11->setText(item == 2 ? QStringLiteral("name=") : QString());
    // Edit1 serves two purposes. For item 2 it holds the instructions part of the value, so its
    // label changes with the item.
    Label4->setText(LoadStr(item == 2 ? 525 : 507));
    for (QWidget *w : {static_cast<QWidget *>(Edit3), static_cast<QWidget *>(Label6),
                       static_cast<QWidget *>(OuvrirBtn)})
        w->setVisible(delay);
    Label4->setVisible(name);
    Edit1->setVisible(name);
}

// Fills the target edit with a preset, and item 0 empties it. The edit remains the source for
// Fields, so a frame name can still be typed over the preset.
void THeaderFrm::RadioGroup2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    static const char *const targets[] = {"", "_blank", "_self", "_parent", "_top"};
    const int item = RadioGroup2->ItemIndex();
    if (item >= 0 && item < 5)
        Edit5->setText(QLatin1String(targets[item]));
}

// Rel and Rev give way to the fixed style sheet attributes. Their edits are hidden but not
// emptied, so the text is back when the box is cleared.
void THeaderFrm::CheckBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const bool show = !CheckBox1->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(Label10), static_cast<QWidget *>(Edit7),
                       static_cast<QWidget *>(Label11), static_cast<QWidget *>(Edit6)})
        w->setVisible(show);
}

// The range of the up-down starts at 0, but a delay below 1 is turned back into 1 here. If SetText
// reports a change in its turn, the second call finds 1 and stops, so this cannot go on without
// end.
void THeaderFrm::Edit3Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (StrToIntDef(Edit3->Text(), 0) < 1)
        Edit3->SetText(QStringLiteral("1"));
}

// An empty result stands for every way of getting no file: no active document, a cancelled dialog
// or an empty name. The callers test for it and leave their edits as they were.
QString THeaderFrm::ChooseFile(quint8 Mode)
{
    if (!MainForm || !MainForm->ActiveMDIChild())
        return QString();
    QString name;
    if (!MainForm->ExecuteFileDialog(Mode, QString(), name) || name.isEmpty())
        return QString();
    // Made absolute first, because both ways of returning the path below start from the full name.
    const QString full = QFileInfo(name).absoluteFilePath();
    // Brings this dialog to the front again after the file dialog has closed.
    raise();
    activateWindow();
    // NoRelativePaths decides which of the two main window functions supplies the final path. An
    // empty string from either is treated by the callers like a cancelled choice.
    return MainForm->NoRelativePaths ? MainForm->CopyFileToDocumentFolder(full) : MainForm->MakeRelativePath(full);
}

void THeaderFrm::OuvrirBtnClick(QObject *Sender)
{
    const QString path = ChooseFile(1);
    if (path.isEmpty())
        return;
    // OuvrirBtn fills the address used by Refresh; the other sender, SpeedButton1, fills the BASE
    // address and adds it to the history of that combo box. MainForm can be used without a test
    // here because ChooseFile returns a path only after checking it.
    if (Sender == OuvrirBtn) {
        Edit11->setText(path);
    } else {
        ComboBox3->setEditText(path);
        MainForm->AddToComboHistory(ComboBox3);
    }
}

void THeaderFrm::OuvrirBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The style sheet box selects a different mode for the file dialog, so it is read at the
    // moment of the click.
    const QString path = ChooseFile(CheckBox1->isChecked() ? 14 : 1);
    if (path.isEmpty())
        return;
    ComboBox1->setEditText(path);
    MainForm->AddToComboHistory(ComboBox1);
}

void THeaderFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QWidget *page = EntetePgCtrl->ActivePage();
    // The topics do not follow the page order: the third page has 16 and the fourth has 15.
    ShowMoravelTopic(page == TabSheet1 ? 13 : page == TabSheet2 ? 14 : page == TabSheet3 ? 16 : 15);
}

void THeaderFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

// Whatever can stop the insertion comes first, so a return leaves both the document and the
// entries untouched. The later question about the head only decides where the caret goes: after
// No, the lines go in at its current place.
void THeaderFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    if (!f || !f->ActiveMDIChild())
        return;
    const THeadFields fields = Fields();
    // 1. A link to a file that is not there.
    if (!fields.Link.isEmpty()) {
        QString path = fields.Link;
        // A relative link is meant from the folder of the document: "css/a.css" in
        // "C:/site/index.htm" is looked up as "C:/site/css/a.css". If the document has no absolute
        // name yet, the link stays relative and is looked up from the current directory of the
        // program.
        const QString document = f->GetDocumentFileName();
        if (QFileInfo(path).isRelative() && QFileInfo(document).isAbsolute())
            path = QFileInfo(document).absoluteDir().filePath(path);
        // The question appears only when the file is not found. No goes back to the open dialog,
        // so the link can be corrected; another answer inserts it as typed.
        if (!QFileInfo::exists(path)
            && MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONINFORMATION) == IDNO)
            return;
    }
    // 2.
    const QStringList lines = BuildHeadLines(fields);
    // With nothing entered the dialog closes as accepted, and the question about the head is not
    // asked.
    if (lines.isEmpty()) {
        done(mrOk);
        return;
    }
    // 3. Once, before anything goes in.
    if (f->DocumentContains(QStringLiteral("<HEAD")) && f->DocumentContains(QStringLiteral("</HEAD>"))
        && MessageBox(LoadStr(56), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) == IDYES)
        f->MoveCaretToText(QStringLiteral("</HEAD>"), true);
    // 4. Each element its own line and its own undo step.
    for (const QString &line : lines)
        f->InsertTagAroundSelection(line + QLatin1String("\r\n"), QString(), 1, true, true);
    // Reached after the last line is in; the dialog stays open up to this point.
    done(mrOk);
}
