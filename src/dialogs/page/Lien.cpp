/*
 * Runs the dialog that makes a link or edits a selected one, and can add a new destination to the
 * page the link leads to. Showing it resets the controls and, in mode 0, fills them from the link
 * selected in the main window. Each change of the address reloads the page it names, its list of
 * destinations and the marks that belong to that page. OK gathers the controls into one set of
 * fields, writes a changed page to disk, builds the tag and then inserts it or leaves the results
 * for the caller, depending on CallerMode.
 */
#include "dialogs/page/Lien.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "dialogs/structure/AttributeKeeper.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FieldText.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using namespace platform;

// Set back to null by the destructor, so code that tests it does not reach a destroyed dialog.
TlienFrm *lienFrm = nullptr;

TlienFrm::TlienFrm(QWidget *Parent) : QDialog(Parent), m_events(this)
{
    setObjectName(QStringLiteral("lienFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowContextHelpButtonHint);

    PageControl1 = MakeControl<TPageControl>(this, "PageControl1");
    TabSheet1 = PageControl1->AddPage("TabSheet1", QStringLiteral("General"));
    TabSheet2 = PageControl1->AddPage("TabSheet2", QStringLiteral("Existing destination(s)"));
    TabSheet3 = PageControl1->AddPage("TabSheet3", QStringLiteral("Frame targets"));
    TabSheet4 = PageControl1->AddPage("TabSheet4", QStringLiteral("JavaScript"));

    // General.
    Label2 = MakeControl<QLabel>(TabSheet1, "Label2");
    Label1 = MakeControl<QLabel>(TabSheet1, "Label1");
    ComboBox1 = MakeControl<QComboBox>(TabSheet1, "ComboBox1");
    ComboBox1->setEditable(true);
    // An address of any length (a long query, a data address).
    ComboBox1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    ComboBox1->setMinimumWidth(360);
    Label1->setBuddy(ComboBox1);
    SpeedButton1 = MakeControl<QToolButton>(TabSheet1, "SpeedButton1");
    SpeedButton1->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));
    RadioGroup2 = MakeControl<TRadioGroup>(TabSheet1, "RadioGroup2");
    RadioGroup2->SetColumns(2);
    Exp2 = MakeControl<QLabel>(TabSheet1, "Exp2");
    Exp2->setFixedSize(16, 16);
    Exp2->setScaledContents(true);
    Exp2->setPixmap(LoadBitmapResource(QStringLiteral("BMP_EXPLORER")));
    LblHint = MakeControl<QLabel>(TabSheet1, "LblHint");
    Edit1 = MakeControl<QLineEdit>(TabSheet1, "Edit1");
    LblHint->setBuddy(Edit1);
    Label10 = MakeControl<QLabel>(TabSheet1, "Label10");
    RichEdit1 = MakeControl<QPlainTextEdit>(TabSheet1, "RichEdit1");
    RichEdit1->setReadOnly(true);
    // Without wrapping, one text block is one visible line, which is what ToggleLineSelection
    // selects and destination1Click replaces.
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setMinimumHeight(140);
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Mouse events of a scrolling text control arrive at its viewport, so a filter on RichEdit1
    // itself would not see the releases.
    RichEdit1->viewport()->installEventFilter(this);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    destination1 = PopupMenu1->addAction(QStringLiteral("&Insert a new internal destination in the external link"));
    destination1->setObjectName(QStringLiteral("destination1"));
    connect(destination1, &QAction::triggered, this, [this] { destination1Click(destination1); });
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint &At) {
        // The menu entry works on the line of the selection, so it is greyed without one;
        // destination1Click checks again for itself.
        destination1->setEnabled(RichEdit1->textCursor().hasSelection());
        PopupMenu1->popup(RichEdit1->mapToGlobal(At));
    });

    auto *g1 = new QGridLayout(TabSheet1);
    g1->addWidget(Label2, 0, 0, 1, 3);
    g1->addWidget(Label1, 1, 0, 1, 3);
    g1->addWidget(ComboBox1, 2, 0, 1, 2);
    g1->addWidget(SpeedButton1, 2, 2);
    g1->addWidget(RadioGroup2, 3, 0, 1, 3);
    auto *hint = new QHBoxLayout;
    hint->addWidget(Exp2);
    hint->addWidget(LblHint);
    hint->addWidget(Edit1, 1);
    g1->addLayout(hint, 4, 0, 1, 3);
    g1->addWidget(Label10, 5, 0, 1, 3);
    g1->addWidget(RichEdit1, 6, 0, 1, 3);
    g1->setColumnStretch(0, 1);
    g1->setRowStretch(6, 1);

    // Existing destinations.
    Label7 = MakeControl<QLabel>(TabSheet2, "Label7");
    Label9 = MakeControl<QLabel>(TabSheet2, "Label9");
    ListBox1 = MakeControl<QListWidget>(TabSheet2, "ListBox1");
    auto *v2 = new QVBoxLayout(TabSheet2);
    v2->addWidget(Label7);
    v2->addWidget(Label9);
    v2->addWidget(ListBox1, 1);

    // Frame targets.
    Label6 = MakeControl<QLabel>(TabSheet3, "Label6");
    Label4 = MakeControl<QLabel>(TabSheet3, "Label4");
    Edit2 = MakeControl<QLineEdit>(TabSheet3, "Edit2");
    Edit2->setMaxLength(256);
    Label4->setBuddy(Edit2);
    RadioGroup1 = MakeControl<TRadioGroup>(TabSheet3, "RadioGroup1");
    auto *v3 = new QVBoxLayout(TabSheet3);
    v3->addWidget(Label6);
    auto *target = new QHBoxLayout;
    target->addWidget(Label4);
    target->addWidget(Edit2, 1);
    v3->addLayout(target);
    v3->addWidget(RadioGroup1);
    v3->addStretch(1);

    // JavaScript.
    Label29 = MakeControl<QLabel>(TabSheet4, "Label29");
    Label30 = MakeControl<QLabel>(TabSheet4, "Label30");
    Edit8 = MakeControl<QLineEdit>(TabSheet4, "Edit8");
    Edit8->setMaxLength(256);
    Label30->setBuddy(Edit8);
    auto *v4 = new QVBoxLayout(TabSheet4);
    v4->addWidget(Label29);
    auto *name = new QHBoxLayout;
    name->addWidget(Label30);
    name->addWidget(Edit8, 1);
    v4->addLayout(name);
    v4->addStretch(1);

    BitBtn2 = MakeButton(this, "BitBtn2", &TlienFrm::BitBtn2Click);
    Button1 = MakeButton(this, "Button1", &TlienFrm::Button1Click);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TlienFrm::Button2Click);
    BitBtn3 = MakeButton(this, "BitBtn3", &TlienFrm::BitBtn3Click);

    // The handlers are bound after all the controls exist, because ComboBox1Change and
    // RadioGroup2Click reach across several pages. A control they use must be made above this
    // point.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Button3Click(SpeedButton1); });
    Bind(RadioGroup1, &TRadioGroup::Click, this, &TlienFrm::RadioGroup1Click);
    Bind(RadioGroup2, &TRadioGroup::Click, this, &TlienFrm::RadioGroup2Click);
    Bind(ComboBox1, &QComboBox::editTextChanged, this, &TlienFrm::ComboBox1Change);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(ListBox1); });

    // FormCreate: captions.
    setWindowTitle(QStringLiteral("External link"));
    Label2->setText(QStringLiteral("An external link references a link to another document or object."));
    Label1->setText(QStringLiteral("Reference to an external link:"));
    RadioGroup2->setTitle(QStringLiteral("Type of link"));
    // The order must match the link types (ltDirect, ltHttp and so on), since the item index is
    // used as the type. Button3Click also takes the first word of a caption as the scheme of an
    // address, so rewording a caption can change the links made.
    RadioGroup2->SetItems({LoadStr(7951), LoadStr(7952), LoadStr(7953), LoadStr(7954), LoadStr(7955)});
    LblHint->setText(QStringLiteral("Hint:"));
    Label10->setText(QStringLiteral("LINK CONTENT"));
    Label7->setText(QStringLiteral("An internal link can reference a destination that already exists within the document."));
    Label9->setText(QStringLiteral("Internal destination within the external link:"));
    Label6->setText(LoadStr(219));
    Label4->setText(LoadStr(220));
    RadioGroup1->setTitle(LoadStr(221));
    // The order must match the table of targets in RadioGroup1Click, and ReadExistingTag counts on
    // the first item standing for no target.
    RadioGroup1->SetItems({LoadStr(222), LoadStr(223), LoadStr(224), LoadStr(225), LoadStr(226)});
    Label29->setText(QStringLiteral("Identifier name when referencing a JavaScript."));
    Label30->setText(QStringLiteral("Identifier name of the link:"));
    BitBtn2->setText(LoadStr(2000));
    BitBtn2->setIcon(LoadBitmapResource(QStringLiteral("BMP_JAVASCRIPT")));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BitBtn3->setText(LoadStr(2003));
    BitBtn3->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));

    auto *buttons = ButtonRow({Button1, Button2, BitBtn3});
    buttons->insertWidget(0, BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(PageControl1, 1);
    v->addLayout(buttons);
    resize(520, 520);
}

TlienFrm::~TlienFrm()
{
    // The test leaves the pointer alone when it already refers to another instance.
    if (lienFrm == this)
        lienFrm = nullptr;
}

// Every showing goes through FormShow, so CallerMode and the main window's SelectedText must be
// set before the dialog is shown.
void TlienFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

bool TlienFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // By the time of the release, the press has already moved the text cursor to the clicked line,
    // which is where ToggleLineSelection reads it. Returning true keeps the release from the
    // editor; other buttons pass through.
    if (Watched == RichEdit1->viewport() && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(Event)->button() == Qt::LeftButton) {
        RichEdit1MouseUp(RichEdit1);
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// Brings the form to an empty direct link before anything is read into it. Mode 2 gets no event
// button, because Button1Click then hands back a target name and an address instead of a tag with
// handlers.
void TlienFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    if (CallerMode == 2)
        BitBtn2->setEnabled(false);
    // 2.
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    // 3.
    PageControl1->SetActivePage(TabSheet1);
    ComboBox1->setFocus();
    // -1 stands for no line and no row, so the first click after a showing selects rather than
    // deselects.
    m_lastLine = -1;
    m_lastDestination = -1;
    m_pageModified = false;
    ComboBox1->setEditText(QString());
    Edit2->clear();
    RichEdit1->clear();
    SetPreviewShown(false);
    ListBox1->clear();
    RadioGroup1->SetItemIndex(0);
    // RadioGroup2Click has to run in both cases, to set the labels and the preview for the type.
    // With the index already at 0 there is no change to bring it on, so it is called directly.
    if (RadioGroup2->ItemIndex() == 0)
        RadioGroup2Click(RadioGroup2);
    else
        RadioGroup2->SetItemIndex(0);
    // 4. Only the main window hands over a link to edit.
    if (CallerMode == 0 && MainForm && !MainForm->SelectedText.isEmpty())
        ReadExistingTag();
}

// Fills the controls from the selected link. The order matters: the type comes before the address,
// because ComboBox1Change loads a page just for a direct link, and the snapshot in m_shown comes
// last.
void TlienFrm::ReadExistingTag()
{
    const TLinkFields f = ReadLinkTag(MainForm->SelectedText);
    // While this is set, RadioGroup2Click adapts the labels to the type but does not put that
    // type's standard address into the combo.
    m_reading = true;
    RadioGroup2->SetItemIndex(f.Type);
    m_reading = false;
    ComboBox1->setEditText(f.Address);
    SetFieldText(Edit1, f.Hint);
    SetFieldText(Edit2, f.Target);
    const QString t = f.Target.toUpper();
    const QStringList targets{QStringLiteral("_BLANK"), QStringLiteral("_SELF"), QStringLiteral("_PARENT"), QStringLiteral("_TOP")};
    const int index = int(targets.indexOf(t));
    // The group has an item for no target in front, hence the + 1: "_TOP" is found at 3 and
    // selects item 4. A frame name such as "main" is not found and leaves the group on its first
    // item.
    if (index >= 0) {
        RadioGroup1->SetItemIndex(index + 1);
    }
    // Selecting the radio item can write the lower-case name into Edit2 through RadioGroup1Click.
    // Setting the text again brings back the target as the page spelled it, "_TOP" rather than
    // "_top".
    SetFieldText(Edit2, f.Target);
    SetFieldText(Edit8, f.Name);
    m_events->EventCode = f.Events;
    // What OK would write of the link as shown: what the user leaves alone
    // goes back as the page had it.
    m_original = LinkStartTag(MainForm->SelectedText);
    // Needs all the controls filled, since Fields reads them. Button1Click passes this tag to
    // KeepUntouched as the state before the user's changes.
    m_shown = BuildLinkTag(Fields(), m_events->GetEventAttributes());
}

TLinkFields TlienFrm::Fields() const
{
    TLinkFields f;
    f.Address = ComboBox1->currentText();
    f.Type = RadioGroup2->ItemIndex();
    f.Hint = Edit1->text();
    // A list row can be current without being selected, so both are asked; otherwise a row the
    // user has clicked off again would still give a destination.
    if (ListBox1->currentItem() && ListBox1->currentItem()->isSelected())
        f.Destination = ListBox1->currentItem()->text();
    f.Target = Edit2->text();
    f.Name = Edit8->text();
    f.Events = m_events->EventCode;
    return f;
}

namespace {

// The file Name stands for: relative names from the active document's folder.
QString FileOfName(QString Name)
{
    if (Name.isEmpty())
        return Name;
    Name.replace(u'\\', u'/');
    if (QFileInfo(Name).isAbsolute())
        return Name;
    // A relative name can be resolved just when the active document's caption is an absolute path.
    // Otherwise the name comes back relative, and file tests on it use the program's current
    // folder.
    if (MainForm && MainForm->ActiveMDIChild()) {
        const QFileInfo document(MainForm->ActiveMDIChild()->Caption());
        if (document.isAbsolute())
            return document.absoluteDir().filePath(Name);
    }
    return Name;
}

} // namespace

QString TlienFrm::AddressFile() const
{
    // What follows a "#" is a place in the page; a file whose own name holds
    // a "#" is taken whole. An address with a scheme (a web or mail
    // address, a script) names no file here.
    const QString address = ComboBox1->currentText();
    if (AddressHasScheme(address))
        return QString();
    const QString whole = FileOfName(address);
    const qsizetype hash = address.indexOf(u'#');
    // If a file "c#notes.htm" exists, it is taken whole. For "page.htm#top", with no file of that
    // full name, the result is the path of "page.htm".
    if (hash < 0 || QFileInfo::exists(whole))
        return whole;
    // An address that is just "#top" leaves nothing before the "#", so the result is empty and no
    // page is loaded or looked for.
    return FileOfName(address.left(hash));
}

void TlienFrm::SetPreviewShown(bool Shown)
{
    RichEdit1->setVisible(Shown);
    Label10->setVisible(Shown);
}

void TlienFrm::RadioGroup1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Indexed by the radio item; the first entry empties the target edit.
    static const char *const targets[] = {"", "_blank", "_self", "_parent", "_top"};
    const int i = RadioGroup1->ItemIndex();
    if (i >= 0 && i < 5)
        Edit2->setText(QLatin1String(targets[i]));
}

void TlienFrm::RadioGroup2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The address goes into the history first, because the switch below replaces the text.
    if (MainForm)
        MainForm->AddToComboHistory(ComboBox1);
    const int type = RadioGroup2->ItemIndex();
    // Picking a type by hand starts a new address with that type's opening text; a direct link
    // starts empty.
    if (!m_reading) {
        switch (type) {
        case ltHttp:
            ComboBox1->setEditText(LoadStr(7956));
            break;
        case ltFtp:
            ComboBox1->setEditText(LoadStr(7957));
            break;
        case ltMail:
            ComboBox1->setEditText(LoadStr(7958));
            break;
        case ltNews:
            ComboBox1->setEditText(QStringLiteral("news:alt.groupname"));
            break;
        default:
            ComboBox1->setEditText(QString());
            break;
        }
    }
    // Edit1 serves two purposes, the subject of a mail or the hint of other links. Both travel in
    // the Hint field, so BuildLinkTag has to go by the type to tell them apart.
    const bool mail = type == ltMail;
    SpeedButton1->setVisible(!mail);
    Exp2->setVisible(!mail);
    LblHint->setText(mail ? QStringLiteral("Subject of the email:") : QStringLiteral("Hint:"));
    Edit1->setWhatsThis(QString::number(mail ? 554 : 733));
    if (mail)
        SetPreviewShown(false);
    // Called even if the text did not change, because the type alone decides whether the address
    // is treated as a file with a preview.
    ComboBox1Change(ComboBox1);
}

void TlienFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *m = MainForm;
    if (!m)
        return;
    QString name;
    // Cancelling the file dialog, or choosing nothing, leaves the address as it was.
    if (!m->ExecuteFileDialog(1, QString(), name) || name.isEmpty())
        return;
    const QString full = QFileInfo(name).absoluteFilePath();
    // NoRelativePaths selects between the two ways to name the file: through
    // CopyFileToDocumentFolder, or by a path relative to the document. An empty result ends the
    // command with the address unchanged.
    const QString path = m->NoRelativePaths ? m->CopyFileToDocumentFolder(full) : m->MakeRelativePath(full);
    if (path.isEmpty())
        return;
    const int type = RadioGroup2->ItemIndex();
    if (type == ltDirect) {
        ComboBox1->setEditText(path);
    } else {
        QString scheme = RadioGroup2->Items().value(type).section(u' ', 0, 0).toLower();
        ComboBox1->setEditText(scheme + QLatin1String("://") + path);
    }
    raise();
    activateWindow();
    m->AddToComboHistory(ComboBox1);
}

// Runs on each edit of the address, so it must cope with half-typed names: until the text names an
// existing file, the preview stays hidden. Text, list and marks are dropped together, including
// destinations inserted but not yet written. If m_pageModified outlived the old page, OK could
// write to the newly named file.
void TlienFrm::ComboBox1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    ListBox1->clear();
    RichEdit1->clear();
    m_lastLine = -1;
    m_lastDestination = -1;
    m_pageModified = false;
    // 2. Only a direct link names a file.
    const QString file = AddressFile();
    const QFileInfo info(file);
    if (RadioGroup2->ItemIndex() != ltDirect || file.isEmpty() || !info.isFile()) {
        SetPreviewShown(false);
        return;
    }
    SetPreviewShown(true);
    if (!IsLinkablePage(file)) {
        RichEdit1->setPlainText(QStringLiteral("Graphic file or unknown type."));
        return;
    }
    // 3. to 5.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TLinkedPage page = ReadLinkedPage(file);
    // Kept until OK, where WriteLinkedPage gets it together with the edited text.
    m_pageFormat = page.Format;
    // The destinations come from the text as read, before its line ends are changed for the
    // editor.
    ListBox1->addItems(ScanDestinations(page.Text));
    QString text = page.Text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    RichEdit1->setPlainText(text);
    QApplication::restoreOverrideCursor();
}

void TlienFrm::RichEdit1MouseUp(QObject *Sender)
{
    Q_UNUSED(Sender);
    ToggleLineSelection(RichEdit1, m_lastLine);
}

void TlienFrm::ListBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ToggleRowSelection(ListBox1, m_lastDestination);
}

// Adds a named anchor to the previewed page, in memory at first. The file on disk changes when OK
// is pressed, and Cancel or a new address drops the addition.
void TlienFrm::destination1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!RichEdit1->textCursor().hasSelection())
        return;
    QString name;
    if (!InputQuery(LoadStr(5000), QStringLiteral("Name of the new link:"), name) || name.isEmpty())
        return;
    // Names differing just in case count as the same, so "Top" is refused when "top" is listed.
    for (int i = 0; i < ListBox1->count(); ++i)
        if (ListBox1->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            MessageBox(LoadStr(100), LoadStr(5000), MB_OK | MB_ICONWARNING);
            return;
        }
    m_pageModified = true;
    ListBox1->addItem(name);
    QTextCursor c = RichEdit1->textCursor();
    // The whole line holding the cursor is replaced, however little of it is selected. AnchorLine
    // receives the line's text before insertText overwrites the selection, so nothing of the line
    // is lost on the way.
    const QTextBlock block = c.block();
    c.setPosition(block.position());
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(AnchorLine(block.text(), name));
    // The replaced line is no longer selected, so the next click on it has to select it instead of
    // counting as a second click.
    m_lastLine = -1;
}

void TlienFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    m_events->EnableEvents({evClick, evMouseOver, evMouseOut, evDblClick, evKeyDown, evKeyPress, evKeyup, evMouseUp,
                            evAfterUpdate, evBeforeUpdate, evBlur, evFocus, evHelp, evMouseMove},
                           {evAfterUpdate, evBeforeUpdate, evBlur, evFocus, evHelp, evMouseMove});
    // Nothing is copied back afterwards: the handlers stay in m_events, where Fields and
    // GetEventAttributes pick them up when the tag is built.
    ShowModal(m_events.get());
}

void TlienFrm::BitBtn3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(80);
}

// Leaves without writing the page, so destinations added in the preview do not reach the disk.
void TlienFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

// Checks, writes and hands over in that order: an empty address or a refused question returns with
// the dialog still open and nothing written. All the later steps end in mrOk.
void TlienFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const TLinkFields f = Fields();
    // 1.
    if (f.Address.isEmpty()) {
        MessageBox(LoadStr(30), LoadStr(5000), MB_OK | MB_ICONWARNING);
        return;
    }
    // 2. A newsgroup is no file, nor a place in this page.
    if (const QString file = AddressFile(); f.Type == ltDirect && !file.isEmpty() && !QFileInfo::exists(file) &&
        MessageBox(LoadStr(75), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // 3.
    if (m_pageModified && !WriteLinkedPage(AddressFile(), RichEdit1->toPlainText(), m_pageFormat))
        MessageBox(LoadStr(80) + AddressFile() + u']', LoadStr(5000), MB_OK | MB_ICONERROR);
    // Cleared even after a failed write: the error is reported and the link is still made.
    m_pageModified = false;
    // 4. to 9.
    LinkText = BuildLinkTag(f, m_events->GetEventAttributes());
    // 10.
    if (CallerMode == 0) {
        TMainForm *m = MainForm;
        if (m && m->ActiveMDIChild()) {
            // A non-empty selection is replaced as a whole, new start tag, content and closing tag
            // in one string. Without one, the start and closing tags are passed separately to go
            // around the insertion point.
            if (!m->SelectedText.isEmpty()) {
                if (!m_original.isEmpty())
                    LinkText = KeepUntouched(LinkText, m_shown, m_original, LinkAttributeNames());
                m->InsertTagAroundSelection(LinkText + LinkContent(m->SelectedText) + QLatin1String("</A>"), QString(), 12,
                                            true, true);
            } else {
                m->InsertTagAroundSelection(LinkText, QStringLiteral("</A>"), 2, true, true);
            }
        }
    } else if (CallerMode == 2) {
        // This caller wants no tag, so the one just built is overwritten by the target name in
        // plain form. The destination joins the address: "page.htm" and "top" give "page.htm#top".
        LinkText = TMainForm::MakePlainName(f.Target);
        LinkAddress = f.Address;
        if (!f.Destination.isEmpty())
            LinkAddress += u'#' + f.Destination;
    }
    // 11.
    done(mrOk);
}

void ToggleLineSelection(QPlainTextEdit *Edit, int &LastLine)
{
    QTextCursor c = Edit->textCursor();
    const int line = c.blockNumber();
    if (line == LastLine) {
        c.clearSelection();
        LastLine = -1;
    } else {
        c.movePosition(QTextCursor::StartOfBlock);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        LastLine = line;
    }
    // textCursor returned a copy, so the selection shows in the editor just after it is set back.
    Edit->setTextCursor(c);
}

// The click itself has already selected the row, so a first click just needs remembering. On a
// second click the current row is reset as well as the selection, which leaves Fields without a
// destination.
void ToggleRowSelection(QListWidget *List, int &LastRow)
{
    const int row = List->currentRow();
    if (row >= 0 && row == LastRow) {
        List->clearSelection();
        List->setCurrentRow(-1);
        LastRow = -1;
    } else {
        LastRow = row;
    }
}
