// Document windows, the caret position in the status bar, the undo and redo
// tests, and the command states kept in step with the active document.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/Recherch.h"
#include "dialogs/page/Charset.h"
#include "dialogs/page/Tag.h"
#include "scripting/script.h"
#include "platform/CharClass.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTabBar>

using namespace platform;

namespace {

// A command's enabled state, written only when it changes; a command whose
// handler is not built stays disabled.
void SetEnabled(QAction *A, bool On)
{
    // A null action is accepted, so the result of a menu lookup can be passed on without a test. A
    // command marked "unbuilt" is left alone whichever state is asked for.
    if (A && !A->property("unbuilt").toBool() && A->isEnabled() != On)
        A->setEnabled(On);
}

void SetVisible(QAction *A, bool On)
{
    if (A && A->isVisible() != On)
        A->setVisible(On);
}

} // namespace

bool TMainForm::ClipboardHasText() const
{
    // Asking the window system's clipboard can take a round trip; the answer
    // is kept until the clipboard says it changed.
    static int known = -1;
    // The static connection is made once, on the first call, and lives as long as the program. The
    // lambda needs no capture because known has static storage too.
    static const QMetaObject::Connection watch =
        connect(QApplication::clipboard(), &QClipboard::dataChanged, [] { known = -1; });
    Q_UNUSED(watch);
    // Here -1 means not asked since the last change, 0 no text and 1 text. Only -1 leads to a
    // query, and a clipboard that returns no data object counts as holding no text.
    if (known < 0) {
        const QMimeData *m = QApplication::clipboard()->mimeData();
        known = m && m->hasText() ? 1 : 0;
    }
    return known == 1;
}

// ----- Document windows ---------------------------------------------------------------------

TMDIChild *TMainForm::ActiveMDIChild() const
{
    // The current window stays current while the program's focus is
    // elsewhere (a dialog, another program).
    QMdiSubWindow *w = MDIClient->currentSubWindow();
    // In stacking order the topmost window comes last, so the last entry stands in when the area
    // names no current window. An empty list gives null, which callers have to expect.
    if (!w) {
        const QList<QMdiSubWindow *> list = MDIClient->subWindowList(QMdiArea::StackingOrder);
        w = list.isEmpty() ? nullptr : list.last();
    }
    return w ? qobject_cast<TMDIChild *>(w->widget()) : nullptr;
}

int TMainForm::MDIChildCount() const { return int(MDIClient->subWindowList().size()); }

TMDIChild *TMainForm::MDIChildren(int Index) const
{
    // Creation order keeps an index on the same document while the user switches windows; stacking
    // order would change with each activation. An index out of range gives null.
    const QList<QMdiSubWindow *> list = MDIClient->subWindowList(QMdiArea::CreationOrder);
    return Index >= 0 && Index < list.size() ? qobject_cast<TMDIChild *>(list.at(Index)->widget()) : nullptr;
}

// Builds the window, makes it active, gives it a tab and only then loads the text. Change
// notification stays off from the first step until the modified flag has been cleared, so that
// loading does not pass for an edit by the user.
TMDIChild *TMainForm::CreateDocumentWindow(const QString &Caption, const QString &Text)
{
    auto *child = new TMDIChild;
    child->NotifyChanges = false;
    child->SetCaption(Caption);
    QMdiSubWindow *sub = MDIClient->addSubWindow(child, Qt::FramelessWindowHint);
    // Closing the sub-window destroys it together with the document widget inside. Code that keeps
    // a document pointer while events may run must therefore hold it in a QPointer.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    // The window has to be active before the next calls: ApplyEditorFont and ShowCaretPosition
    // take no document and find theirs through ActiveMDIChild.
    MDIClient->setActiveSubWindow(sub);
    ApplyEditorFont();
    child->Memo1->SetWordWrap(MarginOn);
    child->FormResize();
    ShowCaretPosition();
    // The tab shows the part after the last slash: "site/index.html" gives "index.html". Without a
    // slash lastIndexOf returns -1, so mid starts at 0 and keeps the whole caption.
    const qsizetype slash = Caption.lastIndexOf(u'/');
    child->Tag = AddDocumentTab(Caption.mid(slash + 1));
    BeginBusy();
    LoadColouredText(child, Text, true);
    EndBusy();
    // Must come after the load and before UpdateCommandStates, which reads this flag to choose the
    // tab image, the status text and the state of the save button.
    child->Memo1->SetModified(false);
    child->NotifyChanges = true;
    UpdateCommandStates();
    child->Memo1->setFocus();
    return child;
}

void TMainForm::ApplyEditorFont()
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    QFont f(EditorFontName);
    f.setPointSize(EditorFontSize);
    child->Memo1->setFont(f);
    child->Memo1->SetColor(HtmlToColor(BackColorText));
}

QString TMainForm::GetEditorText()
{
    TMDIChild *child = ActiveMDIChild();
    return child ? child->Memo1->Text() : QString();
}

QString TMainForm::GetChildText(int Index)
{
    TMDIChild *child = MDIChildren(Index);
    return child ? child->Memo1->Text() : QString();
}

// Widens from the caret in both directions over letters and returns the word in capitals. In
// "<table" with the caret at 3, from goes back to 1 and to runs on to 6, giving "TABLE". With
// RequireTagOpen the character just before the word must be "<", so the name in "</table" gives an
// empty string.
QString TMainForm::GetWordAtCaret(bool RequireTagOpen)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return QString();
    // The word is read in the text itself, not on the display line: word
    // wrap may put a tag's "<" at the end of one line and its name on the
    // next.
    TRichEdit *memo = child->Memo1;
    const int caret = std::clamp(memo->SelStart(), 0, memo->TextLength());
    int from = caret;
    while (from > 0 && IsLetter(memo->CharAt(from - 1)))
        --from;
    // The test for 0 comes first so that CharAt is not asked for position -1.
    if (RequireTagOpen && (from == 0 || memo->CharAt(from - 1) != u'<'))
        return QString();
    int to = caret;
    const int length = memo->TextLength();
    while (to < length && IsLetter(memo->CharAt(to)))
        ++to;
    QString word;
    for (int i = from; i < to; ++i)
        word += memo->CharAt(i).toUpper();
    return word;
}

// ----- Caret position and the undo ring's state -------------------------------------------------

void TMainForm::ShowCaretPosition()
{
    TMDIChild *child = ActiveMDIChild();
    if (!child)
        return;
    TRichEdit *memo = child->Memo1;
    const int caret = memo->SelStart();
    const int line = memo->LineFromChar(caret);
    // The column is the distance from the start of the caret's line: caret 25 on a line that
    // starts at 20 gives 5.
    const QString text = FormatCaretPosition(line, caret - memo->LineIndex(line));
    if (StatusBar1->PanelText(0) != text)
        StatusBar1->SetPanelText(0, text);
}

void TMainForm::ShowCaretPositionLater()
{
    // Many requests made before the event loop runs again end in one refresh, which reads the
    // caret where it stands by then.
    if (m_caretShowQueued)
        return;
    m_caretShowQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh, so that a request made during it queues a new one
            // instead of being lost.
            m_caretShowQueued = false;
            ShowCaretPosition();
        },
        Qt::QueuedConnection);
}

int TMainForm::GetEditorTextLength()
{
    // The start of the last line plus its length: the whole text.
    TMDIChild *child = ActiveMDIChild();
    return child ? child->Memo1->TextLength() : 0;
}

bool TMainForm::CanUndo()
{
    TMDIChild *child = ActiveMDIChild();
    return child && child->CanUndo();
}

bool TMainForm::CanRedo()
{
    TMDIChild *child = ActiveMDIChild();
    return child && child->CanRedo();
}

// ----- Command states -----------------------------------------------------------------------

void TMainForm::UpdateCommandStates()
{
    auto item = [this](const char *Name) { return Item(QLatin1String(Name)); };
    // 1.
    SetEnabled(item("Rpterdernirecommande1"), !LastBeginTags.isEmpty());
    // Step 3 works on this one document, so this method has to run again after another window
    // becomes active.
    TMDIChild *child = ActiveMDIChild();
    if (!child) {
        // 2. The special characters and the tag and JavaScript references
        // go with the last document; the find window closes.
        if (RechercheFrm && RechercheFrm->isVisible())
            RechercheFrm->close();
        delete charsetFrm;
        delete TagFrm;
        delete ScriptFrm;
        for (const char *name : {"Ajouterauprojet1", "Enleverduprojet1", "CutBtn", "CopyBtn", "AnnulerBtn", "RefaireBtn"})
            SetEnabled(item(name), false);
        BarreIconesPnl->hide();
    } else {
        // 3.
        TRichEdit *memo = child->Memo1;
        // The length alone decides: cut and copy need at least one selected character.
        const bool selection = memo->SelLength() != 0;
        SetEnabled(item("CutBtn"), selection);
        SetEnabled(item("CopyBtn"), selection);
        const bool undo = child->CanUndo();
        const bool redo = child->CanRedo();
        SetEnabled(item("AnnulerBtn"), undo);
        SetEnabled(item("Undo1"), undo);
        SetEnabled(item("RefaireBtn"), redo);
        SetEnabled(item("Refaire1"), redo);
        const bool paste = ClipboardHasText();
        SetEnabled(item("Coller1"), paste);
        SetEnabled(item("CollerPopup"), paste);
        const int tab = TabSet2->currentIndex();
        if (memo->Modified()) {
            // While the files of a project are being opened, a modified document leaves its tab
            // image, the status text and the save button as they were.
            if (!OpeningProjectFiles) {
                // Image 0 marks a modified document and -1 removes the mark. The index is -1 when
                // there is no current tab.
                if (tab >= 0 && TabSet2->GetTabImage(tab) != 0) {
                    TabSet2->SetTabImage(tab, 0);
                    TabSet2->update();
                }
                if (StatusBar1->PanelText(1) != LoadStr(7693))
                    StatusBar1->SetPanelText(1, LoadStr(7693));
                SetEnabled(item("SaveBtn"), true);
                // A change in one of its documents makes the project itself modified. Step 4 reads
                // the flag, so it has to follow this step.
                if (ProjectOpen && !ProjectModified && IsProjectDocument(child->Caption()))
                    ProjectModified = true;
            }
        } else {
            if (tab >= 0 && TabSet2->GetTabImage(tab) != -1) {
                TabSet2->SetTabImage(tab, -1);
                TabSet2->update();
            }
            if (!StatusBar1->PanelText(1).isEmpty())
                StatusBar1->SetPanelText(1, QString());
            SetEnabled(item("SaveBtn"), false);
        }
        const QString caption = child->Caption();
        // The slash is required because a bare caption would otherwise be looked up in the current
        // directory, where a file of the same name may exist.
        const bool hasFolder = caption.contains(u'/');
        const bool inProject = hasFolder && QFileInfo::exists(caption) && ProjectOpen;
        SetEnabled(item("Ajouterauprojet1"), inProject);
        SetEnabled(item("Enleverduprojet1"), inProject);
    }
    // 4. Project commands.
    SetEnabled(item("SpeedButton61"), ProjectOpen && ProjectModified);
    for (const char *name : {"FermerProjetBtn", "Gestionnairedeprojet1", "SauvegarderProjet1", "SauvegarderProjetcomme1",
                             "Ou1", "FermerProjet1"})
        SetEnabled(item(name), ProjectOpen);

    // 5. The commands that exist only while a document is open.
    static const char *const groupItems[] = {
        "Couper1", "CopierMenu", "Coller1", "Effacer1", "Selectionnertout1", "RechercherMenu", "remplacermenu",
        "RpterEncore1", "Conversioncaractres1", "Retourverscaractres1", "LancerNavigateur1",
        "Lancerlenavigateurinterne1", "MnuRecolore", "FileCloseItem", "FermerTouslesFichiers1", "FileSaveItem",
        "FileSaveAsItem", "Proprits1", "Importationdefichier1", "ReouvrirFichier1", "SauverTout1", "Compact1",
        "MnuSupprimerBalise",
    };
    static const char *const groupMenus[] = {"Commun1", "Specialise1", "Tableaux1", "Formulaires1",
                                             "Entete1", "MsExplorer1", "JavaScript1", "Personalise2"};
    static const char *const groupButtons[] = {"SpeedButton7", "SpeedButton21", "SpeedButton22",
                                               "SpeedButton26", "LancerIntBtn", "PasteBtn"};
    // The groups below are walked only when the first document appears or the last one goes;
    // m_documentCommandsOn remembers which side was applied. Between the two, a state set
    // elsewhere, such as that of RpterEncore1 in the pop-up menu, is not overwritten here.
    const bool documents = MDIChildCount() > 0 && child;
    if (!documents && m_documentCommandsOn) {
        m_documentCommandsOn = false;
        for (const char *name : {"Undo1", "Refaire1", "Rpterdernirecommande1"})
            SetEnabled(item(name), false);
        for (const char *name : groupItems)
            SetEnabled(item(name), false);
        for (const char *name : groupMenus)
            SetVisible(item(name), false);
        for (const char *name : groupButtons)
            SetEnabled(item(name), false);
        SetEnabled(item("SaveBtn"), false);
    } else if (documents && !m_documentCommandsOn) {
        // Undo, redo and repeat keep what steps 1 and 3 gave them.
        m_documentCommandsOn = true;
        for (const char *name : groupItems)
            SetEnabled(item(name), true);
        for (const char *name : groupMenus)
            SetVisible(item(name), true);
        for (const char *name : groupButtons)
            SetEnabled(item(name), true);
        // The loop over groupItems has just enabled this command whatever the clipboard holds, so
        // its real state is put back.
        SetEnabled(item("Coller1"), ClipboardHasText());
    }
}
