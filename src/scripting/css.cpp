/*
 * Runs the dialog in which a style sheet is put together and sent to the page or to a file. The
 * records in m_balises are the state, and CurrentIndex says which one the class box edits: a
 * tag's, or -1 for the rule without tag. Choosing a tag or ticking the inline box moves
 * CurrentIndex, typing a class stores it at once, and the property editor is opened on the same
 * records. OK and Save both pass Sheet() to BuildStyleSheet and differ in the caller they name.
 * FormShow has to run before the records are used, and also serves to start over.
 */
#include "scripting/css.h"

#include "app/main.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFile.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "scripting/cssProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

TcssFrm *cssFrm = nullptr;

// Returns the chosen file in the form to be stored in the page, or an empty string when there is
// no main window or no file was chosen. Callers must treat empty as "leave things as they are".
QString ChooseStyleFile(quint8 Mode)
{
    if (!MainForm)
        return QString();
    QString name;
    if (!MainForm->ExecuteFileDialog(Mode, QString(), name) || name.isEmpty())
        return QString();
    // Made absolute first, so both branches start from a full path. NoRelativePaths decides
    // between a copy in the document's folder and a relative path.
    const QString full = QFileInfo(name).absoluteFilePath();
    return MainForm->NoRelativePaths ? MainForm->CopyFileToDocumentFolder(full) : MainForm->MakeRelativePath(full);
}

// Builds the controls first, then connects them, sets captions and layouts, and calls FormShow
// last, since that touches the controls.
TcssFrm::TcssFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("cssFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    PageControl1 = MakeControl<TPageControl>(this, "PageControl1");
    TabSheet1 = PageControl1->AddPage("TabSheet1", LoadStr(978));
    TabSheet2 = PageControl1->AddPage("TabSheet2", LoadStr(979));

    Label3 = MakeControl<QLabel>(TabSheet1, "Label3");
    ComboBox2 = MakeControl<QComboBox>(TabSheet1, "ComboBox2");
    // Entries are added in table order, which makes the combo box index the record index.
    for (const char *tag : CssTagNames())
        ComboBox2->addItem(QLatin1String(tag));
    ComboBox2->setMaxVisibleItems(16);
    // The filter lets Backspace and Delete clear the choice, which this list offers no entry for.
    ComboBox2->installEventFilter(this);
    Label3->setBuddy(ComboBox2);
    Label4 = MakeControl<QLabel>(TabSheet1, "Label4");
    Edit18 = MakeControl<QLineEdit>(TabSheet1, "Edit18");
    Label4->setBuddy(Edit18);
    Label5 = MakeControl<QLabel>(TabSheet1, "Label5");
    ListBox1 = MakeControl<QListWidget>(TabSheet1, "ListBox1");
    for (int id = 970; id <= 977; ++id)
        ListBox1->addItem(LoadStr(id));
    // Room for the eight entries. The height is taken from row 0, so the entries must be added
    // before this.
    ListBox1->setMinimumHeight(ListBox1->sizeHintForRow(0) * 8 + 2 * ListBox1->frameWidth() + 2);
    Label5->setBuddy(ListBox1);
    BtnProperty = MakeButton(this, "BtnProperty", &TcssFrm::BtnPropertyClick);
    Button4 = MakeButton(this, "Button4", &TcssFrm::Button4Click);
    Button3 = MakeButton(this, "Button3", &TcssFrm::Button3Click);
    ChkInline = MakeControl<QCheckBox>(TabSheet1, "ChkInline");

    Label1 = MakeControl<QLabel>(TabSheet2, "Label1");
    EditSource = MakeControl<QLineEdit>(TabSheet2, "EditSource");
    Label1->setBuddy(EditSource);
    SpeedButton4 = MakeControl<QToolButton>(TabSheet2, "SpeedButton4");
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(SpeedButton4); });

    Label2 = MakeControl<QLabel>(this, "Label2");
    Label2->setWordWrap(true);
    BtnOk = MakeButton(this, "BtnOk", &TcssFrm::BtnOkClick);
    BtnOk->setDefault(true);
    BtnCancel = MakeButton(this, "BtnCancel", &TcssFrm::BtnCancelClick);
    BtnHelp = MakeButton(this, "BtnHelp", &TcssFrm::BtnHelpClick);

    // activated and clicked fire on user action only, so setting the combo box index from code
    // does not call ComboBox2Change. textChanged on the class box, by contrast, also fires for
    // setText.
    Bind(ComboBox2, &QComboBox::activated, this, &TcssFrm::ComboBox2Change);
    Bind(ChkInline, &QCheckBox::clicked, this, &TcssFrm::ComboBox2Change);
    Bind(Edit18, &QLineEdit::textChanged, this, &TcssFrm::Edit18Change);
    Bind(Edit18, &QLineEdit::editingFinished, this, &TcssFrm::Edit18Exit);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BtnPropertyClick(ListBox1); });

    // FormCreate.
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    Label3->setText(LoadStr(967));
    Label4->setText(LoadStr(968));
    Label5->setText(LoadStr(969));
    BtnProperty->setText(LoadStr(2030));
    Button4->setText(LoadStr(2034));
    Button3->setText(LoadStr(2035));
    ChkInline->setText(LoadStr(7961));
    Label1->setText(LoadStr(980));
    Label2->setText(LoadStr(981));
    BtnOk->setText(LoadStr(2001));
    BtnCancel->setText(LoadStr(2002));
    BtnHelp->setText(LoadStr(2003));
    BtnHelp->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    SpeedButton4->setIcon(LoadBitmapResource(QStringLiteral("BMP_OUVRIR")));

    auto *grid = new QGridLayout(TabSheet1);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(ComboBox2, 0, 1);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(Edit18, 1, 1);
    grid->addWidget(Label5, 2, 0, 1, 2);
    grid->addWidget(ListBox1, 3, 0, 1, 2);
    auto *side = new QVBoxLayout;
    side->addWidget(BtnProperty);
    side->addWidget(Button4);
    side->addWidget(Button3);
    side->addStretch(1);
    grid->addLayout(side, 3, 2);
    grid->addWidget(ChkInline, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    auto *ext = new QGridLayout(TabSheet2);
    ext->addWidget(Label1, 0, 0, 1, 2);
    ext->addWidget(EditSource, 1, 0);
    ext->addWidget(SpeedButton4, 1, 1);
    ext->setRowStretch(2, 1);
    auto *v = new QVBoxLayout(this);
    v->addWidget(PageControl1, 1);
    v->addWidget(Label2);
    v->addLayout(ButtonRow({BtnOk, BtnCancel, BtnHelp}));
    resize(430, 380);
    FormShow(this);
}

TcssFrm::~TcssFrm()
{
    // The global is cleared only if it still points to this dialog, so a newer one stays
    // registered.
    if (cssFrm == this)
        cssFrm = nullptr;
}

// The result points into this dialog's records and must not outlive it.
TStyleSheetSource TcssFrm::Sheet() const
{
    // The rule without tag keeps its class with its record, as every tag's
    // rule does, whatever the class box shows for another tag.
    return TStyleSheetSource{&m_balises, ChkInline->isChecked(), m_balises[-1].Class, EditSource->text()};
}

// Back to an empty sheet with no tag chosen. The class box, the inline box and the external
// sheet's name are left alone, so a caller that wants them cleared must do it itself.
void TcssFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    CurrentIndex = -1;
    ComboBox2->setCurrentIndex(-1);
    ListBox1->setCurrentRow(0);
    // Also forgets the last saved file, because Button3Click reads its path from the title.
    setWindowTitle(LoadStr(982));
    m_balises.Reset();
    EnableRuleControls();
}

bool TcssFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == ComboBox2 && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            ComboBox2->setCurrentIndex(-1);
            // Called by hand, as setCurrentIndex emits no activated signal. Returning true keeps
            // the key from the combo box.
            ComboBox2Change(ComboBox2);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TcssFrm::EnableRuleControls()
{
    // Properties can be edited once the rule has something to apply to: a tag, the inline SPAN or
    // a class.
    const bool on = CurrentIndex != -1 || ChkInline->isChecked() || !Edit18->text().isEmpty();
    for (QWidget *w : {static_cast<QWidget *>(BtnProperty), static_cast<QWidget *>(Button4),
                       static_cast<QWidget *>(Button3), static_cast<QWidget *>(ListBox1)})
        w->setEnabled(on);
}

void TcssFrm::ComboBox2Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // CurrentIndex must move before the class box is filled below: setText fires Edit18Change,
    // which stores the text in record CurrentIndex. With the old index, going from P to H1 would
    // write H1's class into P's record.
    CurrentIndex = ComboBox2->currentIndex();
    const bool inlineStyle = ChkInline->isChecked();
    ComboBox2->setEnabled(!inlineStyle);
    Label3->setEnabled(!inlineStyle);
    if (inlineStyle) {
        // An inline style has no tag, so the choice is dropped and editing moves to record -1.
        // Unticking the box later does not bring the old tag back.
        ComboBox2->setCurrentIndex(-1);
        CurrentIndex = -1;
    }
    // The class box shows the class of the chosen record: the tag's, or
    // the one the rule without tag was given.
    Edit18->setText(m_balises[CurrentIndex].Class);
    EnableRuleControls();
}

void TcssFrm::Edit18Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The class reaches the record at once (Enter runs OK without the edit
    // losing the focus).
    m_balises[CurrentIndex].Class = Edit18->text();
    EnableRuleControls();
}

void TcssFrm::Edit18Exit(QObject *Sender)
{
    // Stores the same text again when the edit is finished, which changes nothing if textChanged
    // has already done so.
    Edit18Change(Sender);
}

void TcssFrm::BtnPropertyClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A double click on the list arrives here without passing through the button, so the button's
    // state is checked again.
    if (!BtnProperty->isEnabled())
        return;
    // currentRow is -1 when no row is selected; the first row is used then.
    std::unique_ptr<TcssPropertyFrm> form(new TcssPropertyFrm(this, m_balises, CurrentIndex, std::max(0, ListBox1->currentRow())));
    // The global is valid only while the modal editor runs and is set back to null afterwards.
    cssPropertyFrm = form.get();
    ShowModal(form.get());
    form->close();
    form.reset();
    cssPropertyFrm = nullptr;
}

void TcssFrm::Button4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (MessageBox(LoadStr(117), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        // FormShow does not touch the class box, so it is cleared here; otherwise it would show a
        // class that the reset records no longer hold.
        Edit18->clear();
        FormShow(this);
    }
}

void TcssFrm::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // With the inline box ticked only record -1 is saved, and only if it has a class, because a
    // file needs a selector.
    const QString text = BuildStyleSheet(Sheet(), TStyleCaller::Save);
    if (text.isEmpty()) {
        MessageBox(LoadStr(119), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!MainForm)
        return;
    // The sheet goes beside the page it serves: the dialog opens in the
    // folder of the sheet saved before, else in the active document's.
    const QString title = windowTitle();
    // The title doubles as memory of the last saved file: "/work/site/a.css" gives the folder
    // "/work/site". Without a slash past the first character, the document's folder is used.
    const qsizetype slash = title.lastIndexOf(u'/');
    const QString folder = slash > 0 ? title.left(slash) : MainForm->ActiveDocumentFolder();
    QString file;
    if (!MainForm->ExecuteFileDialog(15, QFileInfo(title).fileName(), file,
                                     TMainForm::FileDialogHooks::StartingIn(folder)))
        return;
    // An existing file is replaced only after a yes; any other answer ends the save with the
    // dialog and its records unchanged.
    if (QFileInfo::exists(file)
        && MessageBox(LoadStr(2) + QStringLiteral("[") + QFileInfo(file).fileName() + QStringLiteral("]?"), LoadStr(5000),
                      MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return;
    const WriteResult written = WriteFileSafely(file, EncodeDocument(text, TextFormat()), false);
    // On failure the title is not updated, so the next attempt starts from the same folder as this
    // one.
    if (!written.ok()) {
        const QString reason = written.status == WriteResult::NoSpace ? QStringLiteral("No space left on device") : written.error;
        MessageBox(file + QStringLiteral("\n") + reason, LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    setWindowTitle(file);
}

void TcssFrm::SpeedButton4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const QString path = ChooseStyleFile(14);
    // A cancelled choice returns empty and must not wipe the name already entered.
    if (!path.isEmpty())
        EditSource->setText(path);
}

void TcssFrm::BtnOkClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // With the inline box ticked this is also the class of record -1, as the class box then edits
    // that record.
    const QString c = Edit18->text();
    const bool inlineStyle = ChkInline->isChecked();
    const QString text = BuildStyleSheet(Sheet(), TStyleCaller::Ok);
    // Without a main window there is no page to write to; the dialog just closes as accepted.
    if (!MainForm) {
        done(mrOk);
        return;
    }
    if (text.isEmpty()) {
        // A class alone is enough for an inline style: the text is empty, but a SPAN with just the
        // CLASS attribute is still inserted. Otherwise the user is told and the dialog stays open.
        if (inlineStyle && !c.isEmpty()) {
            MainForm->InsertTagAroundSelection(InlineSpanBegin(c, QString()), QStringLiteral("</SPAN>"), 2, false, true);
            done(mrOk);
            return;
        }
        MessageBox(LoadStr(118), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (inlineStyle) {
        // The declarations still hold line breaks and indents here; InlineSpanBegin collapses them
        // for the attribute.
        MainForm->InsertTagAroundSelection(InlineSpanBegin(c, text), QStringLiteral("</SPAN>"), 2, false, true);
    } else {
        // The question is asked only if the page has both head tags. "<HEAD" is searched without
        // its bracket, so a tag with attributes counts too. Unless the answer is yes, the caret is
        // not moved and the sheet goes in where it stands.
        if (MainForm->DocumentContains(QStringLiteral("<HEAD")) && MainForm->DocumentContains(QStringLiteral("</HEAD>"))
            && MessageBox(LoadStr(56), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) == IDYES)
            MainForm->MoveCaretToText(QStringLiteral("</HEAD>"), true);
        // The end text is empty because the sheet already holds its closing STYLE tag.
        MainForm->InsertTagAroundSelection(text, QString(), 1, false, true);
    }
    done(mrOk);
}

// Closes without inserting anything; a file already written by Button3Click remains.
void TcssFrm::BtnCancelClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TcssFrm::BtnHelpClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(351);
}
