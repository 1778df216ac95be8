/*
 * Shows a page's BODY tag in controls and writes a new tag into the document when the user
 * accepts. Each showing runs FormShow, which fills the controls from MainForm->SelectedText or
 * with defaults. Fields() gathers the controls into a TBodyFields, from which both the preview and
 * the final tag are built. While Loading is 1, colour and background changes draw nothing, and the
 * code that set it draws once at the end. Event handlers are kept in EventsFrm, which may be null,
 * so its users here test it first.
 */
#include "dialogs/page/Body.h"

#include "app/Childwin.h"
#include "app/ElementSelection.h"
#include "app/main.h"
#include "controls/ColorButtons.h"
#include "dialogs/page/Reprise.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FieldText.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "renderer/PageViewer.h"
#include "scripting/events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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

TBodyFrm *BodyFrm = nullptr;

namespace {

QLabel *BodyImage(QWidget *Parent, const char *Name, const char *Bitmap)
{
    auto *l = MakeControl<QLabel>(Parent, Name);
    l->setPixmap(LoadBitmapResource(QLatin1String(Bitmap)));
    l->setFixedSize(16, 16);
    l->setScaledContents(true);
    return l;
}

} // namespace

// Builds the controls and their layout; most captions and icons come later, in FormShow. The
// preview reads the background, colours, check boxes and margins through Fields(), so nothing here
// may set off a colour or background change before the last of those controls exists.
TBodyFrm::TBodyFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("BodyFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label2 = MakeControl<QLabel>(this, "Label2");

    // The preview: the built-in viewer shows the sample page here.
    GroupBox4 = MakeControl<QGroupBox>(this, "GroupBox4");
    GroupBox4->setMinimumSize(220, 150);
    HTML1 = MakeControl<renderer::TPageViewer>(GroupBox4, "HTML1");
    HTML1->setCursor(Qt::IBeamCursor);
    HTML1->SetViewImages(true);
    HTML1->SetBorderStyle(renderer::htSingle);
    HTML1->SetHistoryMaxCount(0);
    HTML1->SetDefFontName(QStringLiteral("Times New Roman"));
    HTML1->SetDefPreFontName(QStringLiteral("Courier New"));
    HTML1->SetImageCacheCount(0);
    HTML1->SetNoSelect(true);
    HTML1->SetScrollBars(renderer::ssNone);
    HTML1->setMinimumHeight(90);
    auto *preview = new QVBoxLayout(GroupBox4);
    preview->addWidget(HTML1);

    GroupBox1 = MakeControl<QGroupBox>(this, "GroupBox1");
    auto *colours = new QGridLayout(GroupBox1);
    // These are the addresses of the label members, so that the loop can set them. The index
    // follows TBodyColor and is the same for labels, buttons and TBodyFields::Colors: 3 is
    // bcActiveLink, so Label6 and ColorButton4 belong to the active link.
    QLabel **labels[BodyColorCount] = {&Label3, &Label4, &Label5, &Label6, &Label7};
    const char *labelNames[BodyColorCount] = {"Label3", "Label4", "Label5", "Label6", "Label7"};
    const char *buttonNames[BodyColorCount] = {"ColorButton1", "ColorButton2", "ColorButton3", "ColorButton4",
                                               "ColorButton5"};
    for (int i = 0; i < BodyColorCount; ++i) {
        const int row = i;
        *labels[i] = MakeControl<QLabel>(GroupBox1, labelNames[i]);
        auto *b = MakeControl<TColorPickButton>(GroupBox1, buttonNames[i]);
        b->setFixedSize(46, 24);
        b->OnColorChange = [this](QObject *S) { ColorButton1ColorChange(S); };
        b->OnDblClick = [this](QObject *S) { ColorButtonDblClick(S); };
        ColorButtons[size_t(i)] = b;
        (*labels[i])->setBuddy(b);
        colours->addWidget(*labels[i], row, 0);
        colours->addWidget(b, row, 1, 1, 2);
    }
    Netscape = MakeControl<QRadioButton>(GroupBox1, "Netscape");
    Netscape->setText(QStringLiteral("Netscape"));
    Netscape->setChecked(true);
    Explorer = MakeControl<QRadioButton>(GroupBox1, "Explorer");
    Explorer->setText(QStringLiteral("Explorer"));
    Net1 = BodyImage(GroupBox1, "Net1", "BMP_NETSCAPE");
    Exp1 = BodyImage(GroupBox1, "Exp1", "BMP_EXPLORER");
    colours->addWidget(Net1, BodyColorCount, 0, Qt::AlignRight);
    colours->addWidget(Netscape, BodyColorCount, 1, 1, 2);
    colours->addWidget(Exp1, BodyColorCount + 1, 0, Qt::AlignRight);
    colours->addWidget(Explorer, BodyColorCount + 1, 1, 1, 2);
    colours->setColumnStretch(2, 1);
    // The clicked signal comes from the user and not from setChecked, so setting a button in code
    // swaps no colours. It also comes when the button is already checked; SwapFamily then runs
    // again and changes only colours that stand at the other family's default.
    connect(Netscape, &QRadioButton::clicked, this, [this] { NetscapeClick(Netscape); });
    connect(Explorer, &QRadioButton::clicked, this, [this] { ExplorerClick(Explorer); });

    GroupBox2 = MakeControl<QGroupBox>(this, "GroupBox2");
    auto *background = new QHBoxLayout(GroupBox2);
    Label9 = MakeControl<QLabel>(GroupBox2, "Label9");
    ComboBox1 = MakeControl<QComboBox>(GroupBox2, "ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setMaxLength(256);
    ComboBox1->setMinimumWidth(260);
    Label9->setBuddy(ComboBox1);
    SpeedButton6 = MakeControl<QToolButton>(GroupBox2, "SpeedButton6");
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { Button3Click(SpeedButton6); });
    // The colour handler serves the background as well, because it ignores its sender and only
    // redraws the preview.
    Bind(ComboBox1, &QComboBox::editTextChanged, this, &TBodyFrm::ColorButton1ColorChange);
    background->addWidget(Label9);
    background->addWidget(ComboBox1, 1);
    background->addWidget(SpeedButton6);

    GroupBox3 = MakeControl<QGroupBox>(this, "GroupBox3");
    auto *extensions = new QGridLayout(GroupBox3);
    Label1 = MakeControl<QLabel>(GroupBox3, "Label1");
    Edit2 = MakeControl<TUpDownEdit>(GroupBox3, "Edit2");
    Label8 = MakeControl<QLabel>(GroupBox3, "Label8");
    Edit1 = MakeControl<TUpDownEdit>(GroupBox3, "Edit1");
    // Both margins share one handler, which tells them apart by its sender. Four characters are
    // just enough for the upper limit of 9999.
    for (TUpDownEdit *e : {Edit2, Edit1}) {
        e->SetMaxLength(4);
        e->SetRange(0, 9999);
        Bind(e, &TUpDownEdit::Change, this, &TBodyFrm::Edit2Change);
    }
    Label1->setBuddy(Edit2);
    Label8->setBuddy(Edit1);
    CheckBox1 = MakeControl<QCheckBox>(GroupBox3, "CheckBox1");
    CheckBox2 = MakeControl<QCheckBox>(GroupBox3, "CheckBox2");
    CheckBox2->setChecked(true);
    extensions->addWidget(Label1, 0, 0);
    extensions->addWidget(Edit2, 0, 1);
    extensions->addWidget(CheckBox1, 0, 3);
    extensions->addWidget(Label8, 1, 0);
    extensions->addWidget(Edit1, 1, 1);
    extensions->addWidget(CheckBox2, 1, 3);
    extensions->setColumnMinimumWidth(2, 16);
    extensions->setColumnStretch(4, 1);

    BitBtn1 = MakeButton(this, "BitBtn1", &TBodyFrm::BitBtn1Click);
    BitBtn3 = MakeButton(this, "BitBtn3", &TBodyFrm::DefautBtnClick);
    Button1 = MakeButton(this, "Button1", &TBodyFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TBodyFrm::Button2Click);
    BitBtn2 = MakeButton(this, "BitBtn2", &TBodyFrm::AideBtnClick);

    auto *top = new QHBoxLayout;
    top->addWidget(GroupBox4, 1);
    top->addWidget(GroupBox1);
    auto *buttons = ButtonRow({Button1, Button2, BitBtn2});
    buttons->insertWidget(0, BitBtn1);
    buttons->insertWidget(1, BitBtn3);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label2);
    v->addLayout(top);
    v->addWidget(GroupBox2);
    v->addWidget(GroupBox3);
    v->addSpacing(4);
    v->addLayout(buttons);
    // The dialog keeps to the size its contents ask for, so it adapts when FormShow puts in
    // captions of another length.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TBodyFrm::~TBodyFrm()
{
    // Cleared only when it points to this dialog, so that destroying one instance does not lose
    // the pointer to another.
    if (BodyFrm == this)
        BodyFrm = nullptr;
}

void TBodyFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

void TBodyFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Loading = 0;
    // ReadExistingTag uses MainForm without a test of its own and relies on this one.
    if (MainForm && !MainForm->SelectedText.isEmpty())
        ReadExistingTag();
    else
        SetDefaults();
    SpeedButton6->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    BitBtn1->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    BitBtn2->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Label2->setText(LoadStr(355));
    GroupBox4->setTitle(LoadStr(232));
    GroupBox2->setTitle(LoadStr(356));
    Label9->setText(LoadStr(359));
    GroupBox1->setTitle(LoadStr(244));
    Label3->setText(LoadStr(360));
    Label4->setText(LoadStr(361));
    Label5->setText(LoadStr(362));
    Label6->setText(LoadStr(363));
    Label7->setText(LoadStr(364));
    for (TColorPickButton *b : ColorButtons)
        b->SetButtonCaption(LoadStr(922));
    GroupBox3->setTitle(LoadStr(358));
    Label1->setText(LoadStr(365));
    Label8->setText(LoadStr(366));
    CheckBox1->setText(LoadStr(367));
    CheckBox2->setText(LoadStr(7969));
    BitBtn1->setText(LoadStr(2000));
    BitBtn3->setText(LoadStr(2011));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn2->setText(LoadStr(2003));
    setWindowTitle(LoadStr(368));
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
}

// The margins are taken as text, not as numbers, since BuildBodyTag compares and writes them as
// text. Without an event dialog, Events keeps its initial value.
TBodyFields TBodyFrm::Fields() const
{
    TBodyFields f;
    f.Background = ComboBox1->currentText();
    for (int i = 0; i < BodyColorCount; ++i)
        f.Colors[size_t(i)] = ColorButtons[size_t(i)]->Color();
    f.FixedBackground = CheckBox1->isChecked();
    f.ScrollBar = CheckBox2->isChecked();
    f.LeftMargin = Edit2->Text();
    f.TopMargin = Edit1->Text();
    if (EventsFrm)
        f.Events = EventsFrm->EventCode;
    return f;
}

void TBodyFrm::ShowFields(const TBodyFields &Fields)
{
    // Without this, the background and the five colours could each redraw the preview from
    // controls that are only partly filled.
    Loading = 1;
    SetFieldText(ComboBox1, Fields.Background);
    for (int i = 0; i < BodyColorCount; ++i)
        ColorButtons[size_t(i)]->SetColor(Fields.Colors[size_t(i)]);
    CheckBox1->setChecked(Fields.FixedBackground);
    CheckBox2->setChecked(Fields.ScrollBar);
    Edit2->SetText(Fields.LeftMargin);
    Edit1->SetText(Fields.TopMargin);
    // The handlers go to the event dialog because Fields() takes them from there again, as
    // ReadExistingTag does right after this.
    if (EventsFrm)
        EventsFrm->EventCode = Fields.Events;
    Loading = 0;
    UpdatePreview();
}

void TBodyFrm::ReadExistingTag()
{
    // The comparison tag is built from the filled controls, not copied from SelectedText, so that
    // whatever the reading changed is the same on both sides. A LEFTMARGIN of abc is shown as 0;
    // both this tag and the one built on OK then say LEFTMARGIN=0, and the attribute does not pass
    // for one the user edited.
    ShowFields(ReadBodyTag(MainForm->SelectedText));
    // What the user leaves alone goes back as the page had it.
    m_tagAsShown = BuildBodyTag(Fields(), EventsFrm ? EventsFrm->GetEventAttributes() : QString());
}

void TBodyFrm::SetDefaults()
{
    CheckBox1->setChecked(false);
    // 10 and 20 are the margins that BuildBodyTag leaves out, so a tag made from the defaults has
    // neither margin attribute.
    Edit2->SetPosition(10);
    Edit1->SetPosition(20);
    ComboBox1->setEditText(QString());
    Loading = 1;
    // The family buttons are read here and not reset, so the colours go back to the defaults of
    // the family now chosen.
    const auto colors = BodyDefaultColors(Explorer->isChecked());
    for (int i = 0; i < BodyColorCount; ++i)
        ColorButtons[size_t(i)]->SetColor(colors[size_t(i)]);
    Loading = 0;
    UpdatePreview();
}

void TBodyFrm::UpdatePreview()
{
    PreviewText = BodyPreviewText(Fields());
    // The length passed on is that of the UTF-8 bytes, which differs from PreviewText.size() once
    // the text has characters outside ASCII. The array has to stay alive through the call, as only
    // a pointer into it is handed over.
    const QByteArray page = PreviewText.toUtf8();
    // This runs from signal handlers, and Qt does not support exceptions that pass out of them
    // through its event loop.
    try {
        HTML1->LoadFromBuffer(page.constData(), int(page.size()));
    } catch (const std::exception &) {
        // the sample page is our own: what was read is shown
    }
}

// Only a colour that still equals the old family's default is changed, so the user's own choices
// stay. Going to Explorer, a background of #FFFFFF becomes #C0C0C0 and a link of #000080 becomes
// #0000FF, while a link set to #123456 is left. Text, active link and visited link have the same
// default in both families and are skipped.
void TBodyFrm::SwapFamily(bool ToExplorer)
{
    const auto from = BodyDefaultColors(!ToExplorer);
    const auto to = BodyDefaultColors(ToExplorer);
    Loading = 1;
    for (int i = 0; i < BodyColorCount; ++i)
        if (from[size_t(i)] != to[size_t(i)] && ColorButtons[size_t(i)]->Color() == from[size_t(i)])
            ColorButtons[size_t(i)]->SetColor(to[size_t(i)]);
    Loading = 0;
    UpdatePreview();
}

void TBodyFrm::NetscapeClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    SwapFamily(false);
}

void TBodyFrm::ExplorerClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    SwapFamily(true);
}

void TBodyFrm::DefautBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    SetDefaults();
}

void TBodyFrm::Edit2Change(QObject *Sender)
{
    auto *edit = qobject_cast<TUpDownEdit *>(Sender);
    if (!edit)
        return;
    const QString kept = BodyMarginText(edit->Text());
    // Writing only a text that differs ends the chain if SetText raises Change again: -5 becomes
    // 0, and the second pass finds 0 already there. A margin such as 15 is left alone, so typing
    // is not disturbed.
    if (kept != edit->Text())
        edit->SetText(kept);
}

void TBodyFrm::ColorButton1ColorChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Code that sets Loading calls UpdatePreview itself once it has finished.
    if (Loading != 1)
        UpdatePreview();
}

void TBodyFrm::ColorButtonDblClick(QObject *Sender)
{
    auto *button = qobject_cast<TColorPickButton *>(Sender);
    if (!button)
        return;
    ChooseButtonColour(button, button->Color());
}

void TBodyFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The picture's path is worked out in relation to the document, so without an open one there
    // is nothing to do.
    if (!MainForm || !MainForm->ActiveMDIChild())
        return;
    QString name;
    if (!MainForm->ExecuteFileDialog(5, QString(), name) || name.isEmpty())
        return;
    const QString full = QFileInfo(name).absoluteFilePath();
    // Both ways start from the absolute path. NoRelativePaths decides whether the file goes
    // through CopyFileToDocumentFolder or is only named by MakeRelativePath.
    const QString path =
        MainForm->NoRelativePaths ? MainForm->CopyFileToDocumentFolder(full) : MainForm->MakeRelativePath(full);
    ComboBox1->setEditText(path);
    raise();
    activateWindow();
    // Picking the same path again changes no text and raises no signal, so the preview is drawn
    // here in that case too.
    UpdatePreview();
    MainForm->AddToComboHistory(ComboBox1);
}

void TBodyFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!EventsFrm)
        return;
    // The first list has to match BodyEvents(): an event added only here could be entered, but
    // ReadBodyTag would not look for it in an existing tag. The second and third lists are parts
    // of the first and share no event; evLoad, evUnload, evBlur, evFocus and evResize are in
    // neither.
    EventsFrm->EnableEvents({evLoad, evUnload, evBlur, evFocus, evResize, evDragDrop, evError, evMove, evAfterUpdate,
                             evBeforeUpdate, evClick, evDblClick, evHelp, evKeyDown, evKeyPress, evKeyup, evMouseDown,
                             evMouseUp, evMouseMove, evMouseOut, evMouseOver, evScroll},
                            {evAfterUpdate, evBeforeUpdate, evClick, evDblClick, evHelp, evKeyDown, evKeyPress,
                             evKeyup, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp, evScroll},
                            {evDragDrop, evError, evMove});
    // Nothing is fetched afterwards, since the codes stay in EventsFrm until Fields() and
    // GetEventAttributes() read them.
    ShowModal(EventsFrm);
}

void TBodyFrm::AideBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(87);
}

void TBodyFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

// Asks its questions first and changes the document's text only in the last step. Each early
// return therefore leaves the text as it was and the dialog open, with the user's entries still in
// it.
void TBodyFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    TMDIChild *child = f ? f->ActiveMDIChild() : nullptr;
    if (!child)
        return;
    const TBodyFields fields = Fields();
    // 2. A background that is not there is only a question.
    if (!fields.Background.isEmpty()) {
        const QString folder = QFileInfo(f->GetDocumentFileName()).path();
        // A relative background is looked up from the document's folder, or from the current one
        // when the document has no name: img/a.png in /site/page.html is sought as
        // /site/img/a.png. An absolute path is taken as it is. A web address is not found as a
        // file either, so it brings the question as well.
        const QString file = QDir(folder.isEmpty() ? QDir::currentPath() : folder).filePath(fields.Background);
        if (!QFileInfo::exists(file)
            && MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
    }
    // 3. The page's body tag is replaced, once the user agrees; its end is
    // its first ">" outside quotes.
    bool replacing = false;
    QString oldTag;
    // This is a mere text search that decides whether to ask; FindElement below decides whether
    // there is a tag that can be replaced.
    if (f->DocumentContains(QStringLiteral("<BODY"))) {
        if (MessageBox(LoadStr(36), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        const QString text = child->Memo1->Text();
        const app::ElementMatch old = app::FindElement(app::ElementKind::Body, text);
        if (old.outcome == app::ElementMatch::Taken) {
            // The offsets and oldTag come from the same copy of the text, so the memo must not be
            // edited between FindElement and the insertion. The selection marks the old tag for
            // the insertion at the end.
            child->Memo1->SetSel(old.begin, old.length);
            oldTag = text.mid(old.begin, old.length);
            replacing = true;
        } else {
            MessageBox(LoadStr(37), LoadStr(5000), MB_OK | MB_ICONERROR);
            // The work goes on after the message: with nothing selected, the new tag is inserted
            // without replacing an old one.
            f->SetEditorSelLength(0);
        }
    }
    // 4. to 8.
    QString tag = BuildBodyTag(fields, EventsFrm ? EventsFrm->GetEventAttributes() : QString());
    // Merging needs both the page's old tag and the tag as first shown. A BODY tag without
    // attributes was never shown, so there is nothing to compare with and the built tag goes in as
    // it is.
    if (replacing && !m_tagAsShown.isEmpty())
        tag = KeepUntouched(tag, m_tagAsShown, oldTag, BodyAttributeNames());
    f->InsertTagAroundSelection(tag, QString(), replacing ? 12 : 1, true, true);
    done(mrOk);
}
