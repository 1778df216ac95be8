/*
 * Puts up a form of three media pages, keeps one of them and, on OK, turns it into markup for the
 * active document. The constructor builds all three pages; the first show takes the active page
 * into m_page and removes the others, so the page has to be chosen before the form is shown. The
 * later handlers branch on m_page to find their combo, file mode, help topic and tag. Change and
 * focus handlers pass the typed text through the Embed...Text rules, and Button1Click checks the
 * source and inserts the built tag through MainForm. The video page inserts nothing and just
 * closes with mrOk.
 */
#include "dialogs/page/embed.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "controls/CaptionButton.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

TEmbedFrm *EmbedFrm = nullptr;

namespace {

// The three source lines are built alike here, so that BitBtn1Click can treat whichever combo
// belongs to the kept page in the same way.
QComboBox *MediaSourceCombo(QWidget *Parent, const char *Name)
{
    auto *c = MakeControl<QComboBox>(Parent, Name);
    c->setEditable(true);
    // Enter in the line must not add an item by itself; the list grows through AddToComboHistory,
    // which BitBtn1Click calls after a file was picked.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->lineEdit()->setMaxLength(256);
    c->setMinimumContentsLength(28);
    // The width comes from the 28 characters above and not from the items, so a long path in the
    // list cannot widen a dialog whose size is tied to its layout.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QToolButton *MediaBrowseButton(QWidget *Parent, const char *Name)
{
    auto *b = MakeControl<QToolButton>(Parent, Name);
    b->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    // The button never takes the focus: Tab skips it and a click leaves the caret in the field the
    // user was in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Digits has to hold the longest value of the range: 4 for -1..9999, 3 for 0..100.
TUpDownEdit *MediaUpDown(QWidget *Parent, const char *Name, int Min, int Max, int Digits)
{
    auto *e = MakeControl<TUpDownEdit>(Parent, Name);
    e->SetRange(Min, Max);
    e->SetMaxLength(Digits);
    return e;
}

QLabel *ExplorerMark(QWidget *Parent, const char *Name)
{
    auto *l = MakeControl<QLabel>(Parent, Name);
    l->setFixedSize(16, 16);
    // The picture is scaled to the fixed 16 by 16 square, whatever size the bitmap has.
    l->setScaledContents(true);
    l->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    return l;
}

} // namespace

TEmbedFrm::TEmbedFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("EmbedFrm"));
    // The flags are given in full, so the title bar gets a caption and a close button but no
    // context help button of its own.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    SoundPgCtrl = MakeControl<TPageControl>(this, "SoundPgCtrl");
    TabSheet1 = SoundPgCtrl->AddPage("TabSheet1");
    TabSheet2 = SoundPgCtrl->AddPage("TabSheet2");
    TabSheet3 = SoundPgCtrl->AddPage("TabSheet3");

    // ----- EMBED ----------------------------------------------------------------------------------
    Label2 = MakeControl<QLabel>(TabSheet1, "Label2");
    Label2->setWordWrap(true);
    Label1 = MakeControl<QLabel>(TabSheet1, "Label1");
    ComboBox1 = MediaSourceCombo(TabSheet1, "ComboBox1");
    Label1->setBuddy(ComboBox1);
    BitBtn1 = MediaBrowseButton(TabSheet1, "BitBtn1");
    GroupBox1 = MakeControl<QGroupBox>(TabSheet1, "GroupBox1");
    Label4 = MakeControl<QLabel>(GroupBox1, "Label4");
    EditBorder = MediaUpDown(GroupBox1, "EditBorder", 0, 999, 3);
    Label5 = MakeControl<QLabel>(GroupBox1, "Label5");
    EditWidth = MediaUpDown(GroupBox1, "EditWidth", 0, 9999, 4);
    Label6 = MakeControl<QLabel>(GroupBox1, "Label6");
    EditHeight = MediaUpDown(GroupBox1, "EditHeight", 0, 9999, 4);
    Label9 = MakeControl<QLabel>(GroupBox1, "Label9");
    Edit3 = MediaUpDown(GroupBox1, "Edit3", 0, 100, 3);
    // Set before Edit3Change is bound, so no handler runs. FormShow does not reset the volume,
    // which makes this its starting value; BuildEmbedTag leaves out VOLUME when it is still 60.
    Edit3->SetText(QStringLiteral("60"));
    Label4->setBuddy(EditBorder);
    Label5->setBuddy(EditWidth);
    Label6->setBuddy(EditHeight);
    Label9->setBuddy(Edit3);
    auto *props = new QGridLayout(GroupBox1);
    props->addWidget(Label4, 0, 0);
    props->addWidget(EditBorder, 0, 1);
    props->addWidget(Label9, 0, 3);
    props->addWidget(Edit3, 0, 4);
    props->addWidget(Label5, 1, 0);
    props->addWidget(EditWidth, 1, 1);
    props->addWidget(Label6, 1, 3);
    props->addWidget(EditHeight, 1, 4);
    // Column 2 is an empty gap between the two pairs of fields, and the empty column 5 takes all
    // the spare width, so the edits stay together on the left.
    props->setColumnMinimumWidth(2, 16);
    props->setColumnStretch(5, 1);
    RadioGroup1 = MakeControl<TRadioGroup>(TabSheet1, "RadioGroup1");
    RadioGroup1->SetColumns(3);
    CheckBox1 = MakeControl<QCheckBox>(TabSheet1, "CheckBox1");
    CheckBox2 = MakeControl<QCheckBox>(TabSheet1, "CheckBox2");
    CheckBox4 = MakeControl<QCheckBox>(TabSheet1, "CheckBox4");
    CheckBox5 = MakeControl<QCheckBox>(TabSheet1, "CheckBox5");
    {
        auto *source = new QHBoxLayout;
        source->addWidget(Label1);
        source->addWidget(ComboBox1, 1);
        source->addWidget(BitBtn1);
        auto *boxes = new QGridLayout;
        boxes->addWidget(CheckBox1, 0, 0);
        boxes->addWidget(CheckBox2, 0, 1);
        boxes->addWidget(CheckBox4, 1, 0);
        boxes->addWidget(CheckBox5, 1, 1);
        auto *v = new QVBoxLayout(TabSheet1);
        v->addWidget(Label2);
        v->addLayout(source);
        v->addWidget(GroupBox1);
        v->addWidget(RadioGroup1);
        v->addLayout(boxes);
        v->addStretch(1);
    }

    // ----- BGSOUND --------------------------------------------------------------------------------
    Label8 = MakeControl<QLabel>(TabSheet2, "Label8");
    Label8->setWordWrap(true);
    Exp1 = ExplorerMark(TabSheet2, "Exp1");
    Label7 = MakeControl<QLabel>(TabSheet2, "Label7");
    ComboBox2 = MediaSourceCombo(TabSheet2, "ComboBox2");
    Label7->setBuddy(ComboBox2);
    BitBtn3 = MediaBrowseButton(TabSheet2, "BitBtn3");
    Label11 = MakeControl<QLabel>(TabSheet2, "Label11");
    Edit1 = MediaUpDown(TabSheet2, "Edit1", -1, 9999, 4);
    Label11->setBuddy(Edit1);
    Label12 = MakeControl<QLabel>(TabSheet2, "Label12");
    {
        auto *top = new QHBoxLayout;
        top->addWidget(Label8, 1);
        top->addWidget(Exp1, 0, Qt::AlignTop);
        auto *grid = new QGridLayout;
        grid->addWidget(Label7, 0, 0);
        grid->addWidget(ComboBox2, 0, 1, 1, 2);
        grid->addWidget(BitBtn3, 0, 3);
        grid->addWidget(Label11, 1, 0);
        grid->addWidget(Edit1, 1, 1);
        grid->addWidget(Label12, 1, 2, 1, 2);
        // Column 2 takes the spare width. The combo spans columns 1 and 2 and grows with it, while
        // the loop edit sits in column 1 alone and stays narrow.
        grid->setColumnStretch(2, 1);
        auto *v = new QVBoxLayout(TabSheet2);
        v->addLayout(top);
        v->addLayout(grid);
        v->addStretch(1);
    }

    // ----- Video ----------------------------------------------------------------------------------
    Label13 = MakeControl<QLabel>(TabSheet3, "Label13");
    exp2 = ExplorerMark(TabSheet3, "exp2");
    Label15 = MakeControl<QLabel>(TabSheet3, "Label15");
    ComboBox3 = MediaSourceCombo(TabSheet3, "ComboBox3");
    Label15->setBuddy(ComboBox3);
    BitBtn4 = MediaBrowseButton(TabSheet3, "BitBtn4");
    Label14 = MakeControl<QLabel>(TabSheet3, "Label14");
    Edit2 = MediaUpDown(TabSheet3, "Edit2", -1, 9999, 4);
    Label14->setBuddy(Edit2);
    Label16 = MakeControl<QLabel>(TabSheet3, "Label16");
    CheckBox3 = MakeControl<QCheckBox>(TabSheet3, "CheckBox3");
    RadioGroup3 = MakeControl<TRadioGroup>(TabSheet3, "RadioGroup3");
    {
        auto *top = new QHBoxLayout;
        top->addWidget(exp2);
        top->addWidget(Label13, 1);
        auto *grid = new QGridLayout;
        grid->addWidget(Label15, 0, 0);
        grid->addWidget(ComboBox3, 0, 1, 1, 2);
        grid->addWidget(BitBtn4, 0, 3);
        grid->addWidget(Label14, 1, 0);
        grid->addWidget(Edit2, 1, 1);
        grid->addWidget(Label16, 1, 2, 1, 2);
        grid->setColumnStretch(2, 1);
        auto *v = new QVBoxLayout(TabSheet3);
        v->addLayout(top);
        v->addLayout(grid);
        v->addWidget(CheckBox3);
        v->addWidget(RadioGroup3);
        v->addStretch(1);
    }

    BitBtnScript = MakeButton(this, "BitBtnScript", &TEmbedFrm::BitBtnScriptClick);
    Button1 = MakeButton(this, "Button1", &TEmbedFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TEmbedFrm::Button2Click);
    BitBtn2 = MakeButton(this, "BitBtn2", &TEmbedFrm::BitBtn2Click);
    auto *buttons = ButtonRow({Button1, Button2, BitBtn2});
    // Index 0 puts the script button to the left of everything ButtonRow has laid out.
    buttons->insertWidget(0, BitBtnScript);
    auto *v = new QVBoxLayout(this);
    v->addWidget(SoundPgCtrl);
    v->addLayout(buttons);
    // The help button, in place of the one of the title bar.
    TCaptionButton::HelpButton(this)->MakeRoom();
    // The dialog follows the size hint of its layout: it cannot be resized by hand, and it fits
    // itself again once FormShow has removed two of the pages.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // One handler serves the three size edits and finds out from its sender which of them changed.
    Bind(EditBorder, &TUpDownEdit::Change, this, &TEmbedFrm::SizeChange);
    Bind(EditWidth, &TUpDownEdit::Change, this, &TEmbedFrm::SizeChange);
    Bind(EditHeight, &TUpDownEdit::Change, this, &TEmbedFrm::SizeChange);
    Bind(Edit3, &TUpDownEdit::Change, this, &TEmbedFrm::Edit3Change);
    Bind(CheckBox5, &QCheckBox::clicked, this, &TEmbedFrm::CheckBox5Click);
    // The browse buttons share a handler too, but that one goes by m_page, since just one page is
    // left when a button can be clicked.
    for (QToolButton *b : {BitBtn1, BitBtn3, BitBtn4})
        Bind(b, &QToolButton::clicked, this, &TEmbedFrm::BitBtn1Click);
    // The loops are corrected on focus changes and not on each keystroke: EmbedLoopText clears a
    // lone "-", so "-1" could not be typed if the rule ran while typing.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);

    // FormCreate: pictures, captions and the start-event items.
    BitBtnScript->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    BitBtn2->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    Label2->setText(QStringLiteral("Embedded modules use modules that are within or outside of the browser."));
    Label1->setText(QStringLiteral("Source:"));
    GroupBox1->setTitle(LoadStr(242));
    Label4->setText(LoadStr(303));
    Label5->setText(LoadStr(238));
    Label6->setText(LoadStr(239));
    Label9->setText(QStringLiteral("Volume:"));
    RadioGroup1->setTitle(QStringLiteral("Alignment"));
    // The order is fixed by TEmbedFields::Align, which is the item's index: BuildEmbedTag writes
    // "middle" for 1, "top" for 2 and nothing for 0.
    RadioGroup1->SetItems({LoadStr(407), LoadStr(408), LoadStr(409)});
    CheckBox1->setText(QStringLiteral("Repeat infinitely"));
    CheckBox2->setText(QStringLiteral("Automatic start"));
    CheckBox4->setText(QStringLiteral("Hide control panel"));
    CheckBox5->setText(QStringLiteral("Reduced control panel"));
    Label8->setText(QStringLiteral("Command that allows playing sounds in the background."));
    Label7->setText(QStringLiteral("Source:"));
    Label11->setText(QStringLiteral("Loop:"));
    Label12->setText(QStringLiteral("(-1 = INFINITE)"));
    Label13->setText(QStringLiteral("Microsoft Internet Explorer 3 browser extension"));
    Label15->setText(QStringLiteral("Source:"));
    Label14->setText(QStringLiteral("Loop:"));
    Label16->setText(QStringLiteral("(-1 = INFINITE)"));
    CheckBox3->setText(QStringLiteral("Visible control panel"));
    RadioGroup3->setTitle(QStringLiteral("Start event"));
    RadioGroup3->SetItems({QStringLiteral("As soon as read (default)"), QStringLiteral("On mouse over")});
    // The default is set here and not in FormShow, which leaves the controls of the video page
    // alone.
    RadioGroup3->SetItemIndex(0);
    BitBtnScript->setText(LoadStr(2000));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn2->setText(LoadStr(2003));
}

TEmbedFrm::~TEmbedFrm()
{
    // Another instance may have been stored in the global meanwhile; only the pointer to this one
    // is cleared.
    if (EmbedFrm == this)
        EmbedFrm = nullptr;
}

void TEmbedFrm::showEvent(QShowEvent *Event)
{
    // m_page is null until the first show, so FormShow runs once. Showing the form again keeps
    // what the user has entered and does not look for pages that are already gone.
    if (!m_page)
        FormShow(this);
    QDialog::showEvent(Event);
}

// Settles which page the dialog is for and gives the EMBED and BGSOUND pages their starting
// values. Everything that tests m_page relies on this having run: with a null m_page those tests
// would end up at the video page.
void TEmbedFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Taken before the loop below removes any tab, because removing tabs can change the active
    // page. QTabWidget::removeTab does not delete the page widget, so the controls on the removed
    // pages stay valid and may still be read.
    m_page = SoundPgCtrl->ActivePage();
    if (m_page == TabSheet1) {
        setWindowTitle(QStringLiteral("Embedded module <EMBED>"));
        ComboBox1->setEditText(QString());
        EditBorder->SetText(QString());
        // The same 145 by 60 that TEmbedFields starts with. SetText runs SizeChange, which lets
        // these values through unchanged.
        EditWidth->SetText(QStringLiteral("145"));
        EditHeight->SetText(QStringLiteral("60"));
        RadioGroup1->SetItemIndex(0);
        CheckBox1->setChecked(false);
        CheckBox2->setChecked(false);
    } else if (m_page == TabSheet2) {
        setWindowTitle(QStringLiteral("Background sound"));
        Edit1->SetText(QStringLiteral("1"));
        ComboBox2->setEditText(QString());
    } else {
        // Anything that is not one of the first two pages counts as video. Its fields are not
        // reset, so values put in before the form is shown survive.
        m_page = TabSheet3;
        setWindowTitle(QStringLiteral("Video extensions and VRML"));
    }
    // Only the opener's page stays, captioned "General".
    for (QWidget *page : {TabSheet1, TabSheet2, TabSheet3})
        if (page != m_page)
            SoundPgCtrl->removeTab(SoundPgCtrl->indexOf(page));
    SoundPgCtrl->SetPageCaption(m_page, LoadStr(227));
    QComboBox *source = m_page == TabSheet1 ? ComboBox1 : m_page == TabSheet2 ? ComboBox2 : ComboBox3;
    source->setFocus();
}

// Collects the texts as they stand, without checking them again: the change handlers have already
// corrected the sizes and the volume. An empty text means that the attribute is left out.
TEmbedFields TEmbedFrm::Fields() const
{
    TEmbedFields f;
    f.Source = ComboBox1->currentText();
    f.Border = EditBorder->Text();
    f.Width = EditWidth->Text();
    f.Height = EditHeight->Text();
    f.Volume = Edit3->Text();
    // A negative index, with no item chosen, counts as the first item, for which no ALIGN is
    // written.
    f.Align = std::max(0, RadioGroup1->ItemIndex());
    f.Loop = CheckBox1->isChecked();
    f.AutoStart = CheckBox2->isChecked();
    f.Hidden = CheckBox4->isChecked();
    f.SmallConsole = CheckBox5->isChecked();
    return f;
}

bool TEmbedFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // The loops are checked on entering and on leaving their edit.
    if ((Watched == Edit1 || Watched == Edit2) && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut))
        LoopExit(Watched);
    // The event is not consumed, so the edit still handles its own gain or loss of focus.
    return QDialog::eventFilter(Watched, Event);
}

// Clears a size that breaks the rule, for instance "-5" or "abc"; an empty one is left empty.
void TEmbedFrm::SizeChange(QObject *Sender)
{
    auto *e = qobject_cast<TUpDownEdit *>(Sender);
    if (!e)
        return;
    const QString kept = EmbedSizeText(e->Text());
    // Writing only a differing text ends the recursion: SetText raises Change and runs this
    // handler again, and the second run finds the corrected text equal to its own.
    if (kept != e->Text())
        e->SetText(kept);
}

// Brings the volume into 0..100 while it is typed: "150" becomes "100", a text that is no number
// "0". An empty volume stays, so that the user can clear the field before typing another. The
// comparison stops the recursion as in SizeChange.
void TEmbedFrm::Edit3Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString kept = EmbedVolumeText(Edit3->Text());
    if (kept != Edit3->Text())
        Edit3->SetText(kept);
}

// Called from eventFilter with the watched edit as sender, so it serves the loops of both the
// sound and the video page. "0" is cleared, "-1" and "12" stay.
void TEmbedFrm::LoopExit(QObject *Sender)
{
    auto *e = qobject_cast<TUpDownEdit *>(Sender);
    if (!e)
        return;
    const QString kept = EmbedLoopText(e->Text());
    if (kept != e->Text())
        e->SetText(kept);
}

// Bound to clicked and not to toggled, so only a click by the user changes the height, never a
// setChecked from code. A height typed by hand is replaced in either direction, by 16 or by 60.
void TEmbedFrm::CheckBox5Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    EditHeight->SetText(CheckBox5->isChecked() ? QStringLiteral("16") : QStringLiteral("60"));
}

// Fills the source of the kept page from a file dialog. A cancelled dialog, an empty name or an
// empty resulting path leaves the combo as it was.
void TEmbedFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *m = MainForm;
    if (!m)
        return;
    const quint8 mode = m_page == TabSheet1 ? 6 : m_page == TabSheet2 ? 7 : 8;
    QComboBox *combo = m_page == TabSheet1 ? ComboBox1 : m_page == TabSheet2 ? ComboBox2 : ComboBox3;
    QString name;
    if (!m->ExecuteFileDialog(mode, QString(), name) || name.isEmpty())
        return;
    // Both ways below start from a full path: the file is either copied to the document's folder
    // or expressed relative to it, as NoRelativePaths decides.
    const QString full = QFileInfo(name).absoluteFilePath();
    const QString path = m->NoRelativePaths ? m->CopyFileToDocumentFolder(full) : m->MakeRelativePath(full);
    if (path.isEmpty())
        return;
    // AddToComboHistory is handed nothing but the combo, so the new text has to be in it first.
    combo->setEditText(path);
    // Brings the dialog back to the front after the file dialog has closed.
    raise();
    activateWindow();
    m->AddToComboHistory(combo);
}

// The events form belongs to this dialog and outlives the modal call, so what was entered is still
// there when Button1Click asks for the attributes. Button1Click uses them for the EMBED tag only.
void TEmbedFrm::BitBtnScriptClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_events->EnableEvents({evAfterUpdate, evBeforeUpdate, evBlur, evClick, evDblClick, evFocus, evHelp, evKeyDown,
                            evKeyPress, evKeyup, evLoad, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp,
                            evReadyStateChange},
                           {evAfterUpdate, evBeforeUpdate, evBlur, evClick, evDblClick, evFocus, evHelp, evKeyDown,
                            evKeyPress, evKeyup, evLoad, evMouseDown, evMouseMove, evMouseOut, evMouseOver, evMouseUp,
                            evReadyStateChange});
    ShowModal(m_events.get());
}

// EmptyAsked decides about an empty source: false refuses it with a message, true leads on to the
// question at the end, so that the user may confirm it.
bool TEmbedFrm::SourceAccepted(const QString &Source, bool EmptyAsked)
{
    if (Source.isEmpty() && !EmptyAsked) {
        MessageBox(LoadStr(32), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QString path = Source;
    // QFileInfo takes a backslash as a separator on Windows only. Just this copy is changed; the
    // tag gets the source as it was typed.
    path.replace(u'\\', u'/');
    if (!path.isEmpty() && !QFileInfo(path).isAbsolute() && MainForm && MainForm->ActiveMDIChild()) {
        // The caption serves as the document's path. With "/web/page.htm" as caption,
        // "media/a.wav" is looked for as "/web/media/a.wav". If the caption is no absolute path,
        // the source stays relative and is looked for from the program's current folder.
        const QFileInfo document(MainForm->ActiveMDIChild()->Caption());
        if (document.isAbsolute())
            path = document.absoluteDir().filePath(path);
    }
    if (!path.isEmpty() && QFileInfo(path).isFile())
        return true;
    // A source that is no existing local file is not refused but asked about. A web address ends
    // up here too, as does a folder.
    return MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Each page passes its source check before anything is built; a refusal returns with the dialog
// still open and the entries untouched.
void TEmbedFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (m_page == TabSheet3) {
        // The video page only hands its values back to the image dialog.
        if (SourceAccepted(ComboBox3->currentText(), true))
            done(mrOk);
        return;
    }
    QString text;
    if (m_page == TabSheet1) {
        if (!SourceAccepted(ComboBox1->currentText(), false))
            return;
        text = BuildEmbedTag(Fields(), m_events->GetEventAttributes());
    } else {
        if (!SourceAccepted(ComboBox2->currentText(), false))
            return;
        // Enter can press the default button while the loop edit still has the focus, before
        // LoopExit has seen the text, so the rule is applied once more here.
        text = BuildBgSoundTag(ComboBox2->currentText(), EmbedLoopText(Edit1->Text()));
    }
    TMainForm *m = MainForm;
    // The second text is empty because neither tag has an end tag. Without an active document
    // nothing is inserted, and the dialog closes with mrOk all the same.
    if (m && m->ActiveMDIChild())
        m->InsertTagAroundSelection(text, QString(), 1, true, true);
    done(mrOk);
}

void TEmbedFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TEmbedFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(m_page == TabSheet1 ? 26 : m_page == TabSheet2 ? 19 : 322);
}
