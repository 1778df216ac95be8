// The file commands: new page, open, save, save as, save all, close, close
// all, reopen, import and print.

#include "app/main.h"

#include "app/AcceptedTypes.h"
#include "app/Childwin.h"
#include "app/TagCommands.h"
#include "app/Import.h"
#include "app/PageHeader.h"
#include "dialogs/page/Etiquet.h"
#include "platform/Dialogs.h"
#include "platform/DocumentFile.h"
#include "platform/Printing.h"
#include "platform/RichEdit.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"
#include "platform/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QTabBar>

#include <algorithm>
#include <optional>

using namespace platform;

namespace {

// The folder of a path with its last separator, empty for a bare name (the
// caption of an untitled document). Only "/" separates folders: a
// backslash is part of a name.
QString FileFolderOf(const QString &Path)
{
    const qsizetype i = Path.lastIndexOf(u'/');
    return i >= 0 ? Path.left(i + 1) : QString();
}

QString FileNameOf(const QString &Path) { return Path.mid(FileFolderOf(Path).size()); }

// The question asked before a modified document goes: the main window's
// title reads the product name, " - " and the document in brackets.
QString SaveChangesQuestion(const QString &Caption)
{
    return LoadStr(3) + QStringLiteral(" - [") + Caption + QStringLiteral("]?");
}

// Whether the preview panel is shown (its refresh follows a save).
bool PreviewShown(const TMainForm *F)
{
    const QAction *tick = F->Item(QStringLiteral("Voirnavigateur1"));
    return tick && tick->isChecked();
}

void RefreshPreview(TMainForm *F) { F->RunHandler(QStringLiteral("SpeedButton1Click"), F); }

QMdiSubWindow *SubWindowOf(TMDIChild *Child) { return qobject_cast<QMdiSubWindow *>(Child->parentWidget()); }

// Reads the document FileName for a command, saying why when it cannot: it
// is gone or locked, it is a binary file (which is never taken in part), it
// is not a file at all, or it is larger than the editor can hold.
bool ReadForCommand(const QString &FileName, QString &Text, TextFormat &Format)
{
    switch (ReadDocument(FileName, Text, Format)) {
    case ReadStatus::Read:
        return true;
    case ReadStatus::Binary:
        MessageBox(u'[' + FileName + QStringLiteral("] is not a text file: it holds NUL bytes."), LoadStr(5000),
                   MB_OK | MB_ICONINFORMATION);
        return false;
    case ReadStatus::NotAFile:
        MessageBox(u'[' + FileName + QStringLiteral("] is not a file but a device, a pipe or a socket: it cannot be opened."),
                   LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return false;
    case ReadStatus::TooLarge:
        MessageBox(u'[' + FileName
                       + QStringLiteral("] is too large to open (%1 MB).").arg((QFileInfo(FileName).size() + 1048575) / 1048576),
                   LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return false;
    case ReadStatus::Unreadable:
    default:
        MessageBox(u'[' + FileName + u']' + LoadStr(11), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return false;
    }
}

} // namespace

// ----- Document windows ---------------------------------------------------------------------

TMDIChild *TMainForm::AddChildWindow(const QString &Caption)
{
    auto *child = new TMDIChild;
    child->NotifyChanges = false;
    QMdiSubWindow *sub = MDIClient->addSubWindow(child, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    MDIClient->setActiveSubWindow(sub);
    ApplyEditorFont();
    child->SetCaption(Caption);
    // The title follows the caption of the document in front.
    connect(child, &QWidget::windowTitleChanged, this, &TMainForm::ShowActiveCaption);
    ShowActiveCaption();
    child->Tag = AddDocumentTab(FileNameOf(Caption));
    child->Memo1->SetWordWrap(MarginOn);
    child->Memo1->setHorizontalScrollBarPolicy(MarginOn ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    child->FormResize();
    return child;
}

// ----- New ----------------------------------------------------------------------------------

void TMainForm::FileNewItemClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    NewDocument(LoadStr(923));
}

void TMainForm::NewDocument(const QString &FileName)
{
    // 1. The headers of the page.
    std::unique_ptr<TEtiquetteFrm> form(new TEtiquetteFrm(this));
    EtiquetteFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { EtiquetteFrm = nullptr; }
    } formVariable;
    if (ShowModal(form.get()) != mrOk)
        return;
    app::TPageHeaders headers;
    headers.Title = form->Edit1->text();
    headers.Description = form->Edit2->text();
    headers.Author = form->Edit3->text();
    headers.Keywords = form->Edit4->text();

    // 2. and 3.
    WindowUpdateLock lock(this);
    const QStringList lines = app::NewPageLines(headers, AddProlog, AddHeaderComment, app::DateToStr(app::Today()));
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");

    // 4.
    TMDIChild *child = AddChildWindow(FileName);
    child->FileFormat = TextFormat();
    ArrangePreviewPanels();
    ShowCaretPosition();

    // 5. The template, coloured.
    LoadColouredText(child, text, true);
    child->Memo1->SetModified(true);

    // 6. The caret on the first of the two empty lines of the body.
    int caret = 0;
    for (qsizetype i = 0; i + 4 < lines.size(); ++i)
        caret += int(lines.at(i).size()) + 2;
    child->Memo1->SetSelStart(caret);
    UpdateCommandStates();
    // The status bar follows the caret to its place in the body.
    ShowCaretPosition();

    // 7.
    child->NotifyChanges = true;
    lock.Release();
    child->Memo1->setFocus();
}

// ----- Open ---------------------------------------------------------------------------------

bool TMainForm::FileCanBeRead(const QString &FileName)
{
    // Opened without waiting: a named pipe is not waited on (the reading
    // that follows refuses it).
    return !FileName.isEmpty() && !QFileInfo(FileName).isDir() && CanOpenForReading(FileName);
}

bool TMainForm::FileCanBeWritten(const QString &FileName)
{
    // Only a file, or a name free for one: writing to a pipe or a device
    // would wait on it or act on it.
    const QFileInfo info(FileName);
    if (FileName.isEmpty() || (info.exists() && !info.isFile()))
        return false;
    QFile f(FileName);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool TMainForm::OpenFromFolder(const QString &Folder)
{
    // Not while the file dialog is open already (a folder dragged out of
    // it, or dropped while it closes): that dialog is the one to use.
    if (FileManFrm)
        return true;
    QStringList files;
    if (!ExecuteFileDialog(0, QString(), files, FileDialogHooks::StartingIn(Folder)))
        return true; // nothing chosen: the caller goes on with its next file
    for (const QString &file : std::as_const(files)) {
        if (!OpenDocument(file))
            return false;
        if (CancelRequested) {
            CancelRequested = false;
            return false;
        }
    }
    return true;
}

void TMainForm::FileOpenItemClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    QStringList files;
    if (!ExecuteFileDialog(0, QString(), files))
        return;
    for (const QString &file : files) {
        if (!OpenDocument(file))
            break;
        if (CancelRequested) {
            CancelRequested = false;
            break;
        }
    }
}

bool TMainForm::OpenDocument(const QString &FileName)
{
    // 1.
    if (IsBusy() || !isEnabled())
        return false;
    if (NamesFolder(FileName))
        return OpenFromFolder(FileName);
    // 2.
    for (int i = 0; i < MDIChildCount(); ++i) {
        const TMDIChild *open = MDIChildren(i);
        if (open && open->Caption() == FileName
            && MessageBox(QStringLiteral("[%1] %2").arg(FileName, LoadStr(10)), LoadStr(5000),
                          MB_YESNO | MB_ICONQUESTION)
                   != IDYES)
            return false;
    }
    // 3. The text is read here, so that a file that cannot be taken whole
    // gets no window nor a place in the recent files.
    if (!FileCanBeRead(FileName)) {
        MessageBox(u'[' + FileName + u']' + LoadStr(11), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QString text;
    TextFormat format;
    if (!ReadForCommand(FileName, text, format))
        return false;
    // 4.
    BeginBusy();
    struct Busy
    {
        TMainForm *f;
        ~Busy()
        {
            if (f)
                f->EndBusy();
        }
    } busy{this};
    AddRecentFile(FileName);
    QApplication::processEvents();
    if (Closing)
        return false;

    // 5. The window.
    QPointer<TMDIChild> child;
    {
        WindowUpdateLock lock(this);
        child = AddChildWindow(FileName);
        child->Memo1->setEnabled(false);
        ShowCaretPosition();
    }
    QApplication::processEvents();
    if (Closing || !child)
        return false;

    // 6. The text, coloured.
    child->FileFormat = format;
    if (!ActiveMDIChild())
        return false;
    LoadColouredText(child, text, true);
    if (!child)
        return false;
    if (!FileFolderOf(FileName).isEmpty())
        LastFolder = QFileInfo(FileName).absolutePath();

    // 7.
    child->Memo1->setEnabled(true);
    child->Memo1->SetModified(false);
    child->NotifyChanges = true;
    busy.f = nullptr;
    EndBusy();
    UpdateCommandStates();
    EnterDocumentFolder();
    child->Memo1->setFocus();
    ArrangePreviewPanels();
    return true;
}

// ----- Save ---------------------------------------------------------------------------------

bool TMainForm::SaveDocumentText(TMDIChild *Child, const QString &FileName)
{
    // The document goes back in the encoding and line ends it came with; a
    // character the file's code page cannot hold makes it UTF-8.
    // The bytes are made while they are written, from the editor's
    // characters as they are held; the lines of a document whose lines
    // keep ends of their own are matched with the text as one string.
    struct EditorText : TextSource
    {
        const TRichEdit *memo;
        QString whole;
        qsizetype Length() const override { return whole.isNull() ? memo->TextLength() : whole.size(); }
        void Read(qsizetype From, qsizetype To, QChar *Out) const override
        {
            if (whole.isNull())
                memo->CopyText(int(From), int(To), Out);
            else
                std::copy(whole.constData() + From, whole.constData() + To, Out);
        }
        const QString *Whole() const override { return whole.isNull() ? nullptr : &whole; }
    } text;
    text.memo = Child->Memo1;
    if (Child->FileFormat.lines)
        text.whole = Child->Memo1->Text();
    TextFormat format = Child->FileFormat;
    std::optional<DocumentBytes> bytes(std::in_place, text, format);
    if (!bytes->Lossless()) {
        format.encoding = TextFormat::Utf8;
        bytes.emplace(text, format);
    }
    WriteResult result;
    {
        WaitCursor wait;
        result = WriteFileSafely(FileName, *bytes, MakeBackup);
    }
    switch (result.status) {
    case WriteResult::Written:
        Child->FileFormat = bytes->Written();
        TabSet2->SetTabImage(Child->Tag, -1);
        return true;
    case WriteResult::NoSpace:
        MessageBox(LoadStr(80) + FileNameOf(FileName) + u']', LoadStr(5000), MB_OK | MB_ICONSTOP);
        return false;
    case WriteResult::Failed:
    default:
        MessageBox(QStringLiteral("[%1] could not be written: %2. The file and its backup are as they were.")
                       .arg(FileName, result.error),
                   LoadStr(5000), MB_OK | MB_ICONSTOP);
        return false;
    }
}

bool TMainForm::SaveActiveDocument(bool AskOverwrite, const QString &FileName)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return false;
    // 1.
    if (IsReadOnlyFile(FileName)) {
        MessageBox(FileName + LoadStr(1), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // 2. Never saved.
    if (FileFolderOf(FileName).isEmpty())
        return false;
    // 3.
    if (AskOverwrite && FileExists(FileName)
        && MessageBox(LoadStr(2) + u'[' + FileNameOf(FileName) + QStringLiteral("]?"), LoadStr(5000),
                      MB_YESNO | MB_ICONQUESTION)
               != IDYES)
        return false;
    // 5. The stamp of the header comment.
    UpdateLastModified(child);
    // 4., 6. and 7. The new text goes to a file of its own first; only once
    // it is complete does the old version become the backup (when asked) and
    // the new one take its name. The whole size is checked against the free
    // space of the volume first.
    if (!SaveDocumentText(child, FileName))
        return false;
    // 8.
    child->SetCaption(FileName);
    child->Memo1->SetModified(false);
    UpdateCommandStates();
    if (PreviewShown(this))
        RefreshPreview(this);
    return true;
}

void TMainForm::UpdateLastModified(TMDIChild *Child)
{
    TRichEdit *memo = Child->Memo1;
    // 1. Only the first lines are looked at: the count of all the display
    // lines of a long wrapped page is not needed, nor laid out for it.
    if (memo->LineIndex(2) < 0)
        return;
    const auto lineText = [&](int Index) { return memo->Line(Index); };
    const int index = app::StampLineIndex(lineText(3));
    const QString line = lineText(index);
    // 2.
    if (!app::IsStampLine(line))
        return;
    // 3.
    const QString date = app::DateToStr(app::Today());
    if (app::StampIsCurrent(line, date))
        return;
    WindowUpdateLock lock(this);
    const int selStart = memo->SelStart();
    const int selLength = memo->SelLength();
    const QPoint view = memo->ScrollPosition();
    const bool track = Child->TrackChanges;
    const bool notify = Child->NotifyChanges;
    Child->TrackChanges = false;
    Child->NotifyChanges = false;
    const int start = memo->LineIndex(index);
    const QString stamp = app::StampLine(date);
    memo->SetSel(start, int(line.size()));
    memo->ReplaceSel(stamp);
    Child->TrackChanges = track;
    Child->NotifyChanges = notify;
    // The view does not move, and the selection keeps its text (a stamp
    // written in another form may change the line's length).
    const int newStart = app::PositionAfterEdit(selStart, start, int(line.size()), int(stamp.size()));
    const int newEnd = std::max(newStart, app::PositionAfterEdit(selStart + selLength, start, int(line.size()),
                                                                 int(stamp.size())));
    memo->SetScrollPosition(view);
    memo->SetSel(newStart, newEnd - newStart);
    memo->SetScrollPosition(view);
}

bool TMainForm::RunSaveAs()
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return false;
    QString name;
    if (!ExecuteFileDialog(3, FileNameOf(child->Caption()), name))
        return false;
    if (!SaveActiveDocument(true, name))
        return false;
    const QString full = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
    child->SetCaption(full);
    AddRecentFile(full);
    SetActiveTabCaption(FileNameOf(full));
    return true;
}

void TMainForm::FileSaveItemClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (child && !SaveActiveDocument(false, child->Caption()))
        RunSaveAs();
}

void TMainForm::FileSaveAsItemClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    RunSaveAs();
}

void TMainForm::SaveDocument(int ChildIndex)
{
    TMDIChild *child = MDIChildren(ChildIndex);
    if (!child)
        return;
    QString caption = child->Caption();
    // 1.
    if (IsReadOnlyFile(caption)) {
        MessageBox(caption + LoadStr(6), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 2. Untitled: the name is asked with the document in front, so that the
    // user sees which one it is and its own tab takes the name.
    if (FileFolderOf(caption).isEmpty()) {
        if (QMdiSubWindow *sub = SubWindowOf(child)) {
            MDIClient->setActiveSubWindow(sub);
            if (child->Tag >= 0 && child->Tag < TabSet2->count())
                TabSet2->setCurrentIndex(child->Tag);
        }
        QString name;
        if (!ExecuteFileDialog(3, FileNameOf(caption), name))
            return;
        if (FileExists(name)
            && MessageBox(LoadStr(2) + FileNameOf(name) + u'?', LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        caption = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
        child->SetCaption(caption);
        SetActiveTabCaption(FileNameOf(caption));
    }
    // 3. to 6.
    UpdateLastModified(child);
    if (SaveDocumentText(child, caption))
        child->Memo1->SetModified(false);
}

void TMainForm::SauverTout1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (MDIChildCount() > 0) {
        {
            WaitCursor wait;
            for (int i = 0; i < MDIChildCount(); ++i)
                if (TMDIChild *child = MDIChildren(i); child && child->Memo1->Modified())
                    SaveDocument(i);
        }
        if (PreviewShown(this))
            RefreshPreview(this);
    }
    UpdateCommandStates();
}

// ----- Close --------------------------------------------------------------------------------

bool TMainForm::CloseActiveDocument()
{
    // 1.
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return true;
    // 2. A document whose changes the user wanted saved stays open when they
    // could not be (the name was not given, or the write failed).
    if (child->Memo1->Modified()) {
        switch (MessageBox(SaveChangesQuestion(child->Caption()), LoadStr(5000), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            if (!SaveActiveDocument(true, child->Caption()) && !RunSaveAs())
                return false;
            break;
        case IDNO:
            break;
        default:
            return false;
        }
    }
    // 3.
    WaitCursor wait;
    WindowUpdateLock lock(this);
    RemoveDocumentTab(TabSet2->currentIndex());
    child->AllowClose();
    delete SubWindowOf(child);
    // 4. The document now in front shows its name and its caret.
    if (TMDIChild *next = ActiveMDIChild()) {
        QMdiSubWindow *sub = SubWindowOf(next);
        MDIClient->setActiveSubWindow(sub);
        if (next->Tag >= 0 && next->Tag < TabSet2->count())
            TabSet2->setCurrentIndex(next->Tag);
        sub->showMaximized();
        ApplyMargins();
        ShowCaretPosition();
    }
    ShowActiveCaption();
    // 5.
    return true;
}

void TMainForm::SpeedButton7Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (CloseInProgress)
        return;
    CloseInProgress = true;
    BeginBusy();
    if (CloseActiveDocument()) {
        if (PreviewShown(this) && TabSet2->count() > 0)
            RefreshPreview(this);
        UpdateCommandStates();
    }
    CloseInProgress = false;
    EndBusy();
}

void TMainForm::FermerTouslesFichiers1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (CloseInProgress)
        return;
    BeginBusy();
    CloseInProgress = true;
    while (ActiveMDIChild() && CloseActiveDocument()) {
    }
    UpdateCommandStates();
    CloseInProgress = false;
    EndBusy();
}

// ----- Reopen -------------------------------------------------------------------------------

bool TMainForm::ReloadFromFile(TMDIChild *Child)
{
    QString text;
    TextFormat format;
    if (!ReadForCommand(Child->Caption(), text, format))
        return false;
    Child->FileFormat = format;
    LoadColouredText(Child, text, true);
    return true;
}

void TMainForm::ReouvrirFichier1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    const QString caption = child->Caption();
    // 1.
    if (FileFolderOf(caption).isEmpty() || !FileCanBeRead(caption)) {
        MessageBox(LoadStr(24), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // 2. Changes the user wanted saved are not thrown away when they could
    // not be saved.
    if (child->Memo1->Modified()) {
        switch (MessageBox(SaveChangesQuestion(caption), LoadStr(5000), MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            if (!SaveActiveDocument(true, caption) && !RunSaveAs())
                return;
            break;
        case IDNO:
            AddRecentFile(caption);
            LastFolder = QFileInfo(caption).absolutePath();
            break;
        default:
            return;
        }
    }
    // 3. The text of the file replaces the document's; the steps to undo
    // belonged to the old text and go with it. A file that cannot be read
    // (any more) leaves the document as it was, changes and all.
    QPointer<TMDIChild> guard(child);
    BeginBusy();
    child->Memo1->setEnabled(false);
    const bool projectModified = ProjectModified;
    bool reloaded = false;
    {
        WaitCursor wait;
        EditorUpdateLock update(child->Memo1);
        const bool track = child->TrackChanges;
        child->TrackChanges = false;
        child->NotifyChanges = false;
        reloaded = ReloadFromFile(child) && guard;
        if (reloaded) {
            child->ClearUndoRing();
            child->LastUndoKind = 0;
        }
        if (guard) {
            child->TrackChanges = track;
            child->NotifyChanges = true;
        }
        if (reloaded && PreviewShown(this))
            RefreshPreview(this);
    }
    if (guard) {
        child->Memo1->setEnabled(true);
        if (reloaded)
            child->Memo1->SetModified(false);
    }
    ProjectModified = projectModified;
    EndBusy();
    if (guard)
        child->Memo1->setFocus();
    UpdateCommandStates();
}

// ----- Import -------------------------------------------------------------------------------

void TMainForm::Importationdefichier1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    // 1.
    QString name;
    if (!ExecuteFileDialog(9, QString(), name) || name.isEmpty())
        return;
    std::unique_ptr<TImportFrm> form(new TImportFrm(this));
    ImportFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { ImportFrm = nullptr; }
    } formVariable;
    if (ShowModal(form.get()) != mrOk)
        return;
    // The file is read before anything moves, so that one that cannot be
    // taken whole leaves the document untouched.
    QString text;
    TextFormat format;
    if (!ReadForCommand(name, text, format))
        return;

    // 2.
    WaitCursor wait;
    WindowUpdateLock lock(this);
    TRichEdit *memo = child->Memo1;
    switch (form->ItemIndex()) {
    case 1:
        memo->SetSelStart(0);
        break;
    case 2:
        memo->SetSelStart(memo->LineIndex(memo->LineCount() - 1));
        break;
    default:
        break;
    }

    // 3. The file's lines.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QString listText;
    for (const QString &line : lines)
        listText += line + QStringLiteral("\r\n");
    auto *caption = GaugePn->findChild<QLabel *>(QStringLiteral("GaugeCaption"));
    if (!caption) {
        caption = new QLabel(GaugePn);
        caption->setObjectName(QStringLiteral("GaugeCaption"));
        static_cast<QHBoxLayout *>(GaugePn->layout())->insertWidget(0, caption);
    }
    caption->setText(QStringLiteral("  ") + QString::number(listText.size()) + LoadStr(884));
    if (!lines.isEmpty()) {
        GaugePn->show();
        StatusBar1->hide();
        const bool breaks = form->CheckBox1->isChecked() && ExtractFileExt(name) == QLatin1String(".txt");
        QString insert;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Gauge->setValue(int(i * 100 / lines.size()));
            insert += lines.at(i);
            if (breaks)
                insert += QStringLiteral("<BR>");
            insert += QStringLiteral("\r\n");
        }
        InsertTagAroundSelection(insert, QString(), 1, true, true);
    }

    // 4.
    if (const QAction *status = Item(QStringLiteral("Barredestatus1")); status && status->isChecked())
        StatusBar1->show();
    GaugePn->hide();
    ShowCaretPosition();
}

// ----- Print --------------------------------------------------------------------------------

void TMainForm::SpeedButton21Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!ExecutePrintDialog(printer))
        return;
    WaitCursor wait;
    if (!PrintRichEdit(child->Memo1, printer, child->Caption()))
        MessageBox(u'[' + child->Caption() + QStringLiteral("] could not be printed."), LoadStr(5000),
                   MB_OK | MB_ICONSTOP);
}
