// The launchers of the element dialogs: before a dialog opens, the element
// it is to edit is taken from the user's selection (or from the tag under
// the caret, through the editor pop-up's edit command) into SelectedText,
// and the selection is narrowed to it, so that the dialog's OK replaces it.

#include "app/main.h"

#include "app/Childwin.h"
#include "app/CommandSender.h"
#include "dialogs/page/Body.h"
#include "dialogs/page/Charset.h"
#include "dialogs/page/embed.h"
#include "dialogs/page/Font.h"
#include "dialogs/page/Hr.h"
#include "dialogs/page/Imgsrc.h"
#include "dialogs/page/Lien.h"
#include "dialogs/page/Lienint.h"
#include "dialogs/page/liste.h"
#include "dialogs/page/map.h"
#include "dialogs/page/marquee.h"
#include "dialogs/page/spacer.h"
#include "dialogs/page/Tag.h"
#include "dialogs/page/tete.h"
#include "dialogs/structure/Frame.h"
#include "dialogs/structure/active.h"
#include "dialogs/structure/applet.h"
#include "dialogs/structure/Table.h"
#include "dialogs/structure/table3d.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"
#include "scripting/events.h"
#include "scripting/javascr.h"
#include "scripting/script.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

#include <memory>

using namespace platform;

// ----- Narrowing the selection ---------------------------------------------------------------

app::ElementMatch TMainForm::TakeElement(app::ElementKind Kind)
{
    using app::ElementMatch;
    // With no page open or nothing selected, m goes back as constructed and SelectedText stays
    // empty. Launchers that leave only on Refused then open their dialog for a new element.
    ElementMatch m;
    // 3.
    SelectedText.clear();
    TMDIChild *child = ActiveMDIChild();
    // The pop-up's edit command selected from the tag to the end of the
    // page: that selection is no text for a new element to wrap.
    const bool fromPopup = m_commandUpdate != nullptr;
    // 4.
    if (child && child->Memo1->SelLength() > 0) {
        // The selection is remembered as s and l because the steps below move it. FindElement
        // answers in offsets inside SelectedText, so every position in the document is s +
        // m.begin.
        TRichEdit *memo = child->Memo1;
        const int s = memo->SelStart();
        const int l = memo->SelLength();
        // a. to d.
        SaveSelectedText();
        // The search reads SelectedText, so SaveSelectedText has to fill it first.
        m = app::FindElement(Kind, SelectedText);
        if (m.outcome == ElementMatch::Taken) {
            // Editor and SelectedText are narrowed together, so that the dialog shows exactly what
            // its OK will replace. With s = 100, begin = 7 and length = 20, the editor selects 20
            // characters from 107 and SelectedText keeps its characters 7 to 26.
            memo->SetSel(s + m.begin, m.length);
            SelectedText = SelectedText.mid(m.begin, m.length);
        } else if (Kind == app::ElementKind::Table && m.outcome == ElementMatch::NoEnd) {
            // The selection ends inside the table: its closing tag is taken
            // from the document, unless another table opens first (on any
            // line, the table's own included).
            const int b = s + m.begin;
            const int length = memo->TextLength();
            // Both searches start 6 characters after b, the length of "<TABLE". Otherwise the
            // second one would find this table's own opening and take it for a nested table.
            const int e = memo->FindText(QStringLiteral("</TABLE>"), b + 6, length, 0);
            const int n = memo->FindText(QStringLiteral("<TABLE"), b + 6, length, 0);
            memo->SetSelStart(b);
            // Found at e = 200 with the next opening at n = 300, the closing tag belongs to this
            // table. With e = 300 and n = 200 another table opens first, and with e below 0 there
            // is no closing tag at all. In both of these the outcome stays NoEnd and the branches
            // below deal with it.
            if (e < 0 || (n >= 0 && e >= n)) {
                SelectedText.clear();
            } else {
                // The 8 is the length of "</TABLE>", so that the closing tag is included: with b =
                // 100 and e = 250 the selection is 158 characters long and ends just after the
                // tag.
                memo->SetSel(b, e + 8 - b);
                SelectedText = memo->SelText();
                m.outcome = ElementMatch::Taken;
                // The length is renewed because the table now reaches past the user's selection.
                // m.begin still counts from s and stays right.
                m.length = memo->SelLength();
            }
        }
        // Kinds for which EndTagOf gives nothing cannot be refused here. A table that was
        // completed just above has become Taken and passes by as well.
        if (m.outcome == ElementMatch::NoEnd && fromPopup && !app::EndTagOf(Kind).isEmpty()) {
            // The edit command names an element that the page never closes
            // (the selection runs to the end of the page): a dialog would
            // show a new element and put it in front of the old one. The
            // user is told, and nothing is written.
            EndCommandUpdate();
            // m.listKind is handed over so that the message can name the closing tag of the kind
            // of list that was found.
            MessageBox(LoadStr(156) + app::EndTagOf(Kind, m.listKind) + LoadStr(157), LoadStr(5000),
                       MB_OK | MB_ICONSTOP);
            SelectedText.clear();
            // The caret is left at the start of the unclosed tag with nothing selected, so the
            // rest of the page is not left highlighted for the next keystroke to replace.
            memo->SetSel(s + m.begin, 0);
            // Refused tells the launcher that the user has already had a message, and that it
            // should return without showing its dialog.
            m.outcome = ElementMatch::Refused;
        } else if (m.outcome != ElementMatch::Taken) {
            // e.
            if (Kind == app::ElementKind::Table && m.outcome == ElementMatch::Nested) {
                // The editor draws again while the message is up.
                EndCommandUpdate();
                MessageBox(LoadStr(18), LoadStr(5000), MB_OK | MB_ICONINFORMATION);
            }
            // An empty SelectedText is what the dialog sees when there is no element to edit.
            SelectedText.clear();
            // Keep puts back the user's whole selection, which the table search above may have
            // moved. The pop-up's selection is always dropped, since it runs to the end of the
            // page. When dropped, the caret goes to the element that was found, or to s when
            // NoBegin leaves no element position to use.
            if (app::WhenNotTaken(Kind, m.outcome) == app::MissingKey::Keep && !fromPopup)
                memo->SetSel(s, l);
            else
                memo->SetSel(m.outcome == ElementMatch::NoBegin ? s : s + m.begin, 0);
        }
    }
    // f.
    EndCommandUpdate();
    // The selection is final here, so the editor draws only the narrowed one. After a message this
    // is the second release of the same lock, so Release has to accept repeated calls.
    return m;
}

// Reads the tag from the whole document and leaves the selection alone, unlike TakeElement. The
// result is false, with SelectedText empty, when there is no page or no BODY tag with attributes
// to read.
bool TMainForm::TakeBodyTag()
{
    SelectedText.clear();
    // A bare "<BODY>" has no attributes to show in the dialog, so it is left out and counts as
    // nothing to edit.
    if (ActiveMDIChild() && DocumentContains(QStringLiteral("<BODY")) && !DocumentContains(QStringLiteral("<BODY>"))) {
        // The tag ends at its first ">" outside quotes; its lines are read
        // as one.
        const QString text = ActiveMDIChild()->Memo1->Text();
        const app::ElementMatch m = app::FindElement(app::ElementKind::Body, text);
        if (m.outcome == app::ElementMatch::Taken) {
            SelectedText = text.mid(m.begin, m.length);
            // The pair is replaced before the single characters so that one line end gives one
            // space. In the other order "\r\n" would become two.
            SelectedText.replace(QLatin1String("\r\n"), QLatin1String(" "));
            SelectedText.replace(u'\r', u' ');
            SelectedText.replace(u'\n', u' ');
        }
    }
    EndCommandUpdate();
    return !SelectedText.isEmpty();
}

// Lets the editor draw again when the launcher was started by Commande1Click; from the menu or the
// icon bar the pointer is null and nothing happens. The pointer is not cleared here, because it
// also tells the launcher that the pop-up's edit command is running. Launchers which that command
// can start need this call on their way to a dialog, a message or an early return.
void TMainForm::EndCommandUpdate()
{
    if (m_commandUpdate)
        m_commandUpdate->Release();
}

// ----- Body, font, rule and script -------------------------------------------------------------

void TMainForm::BodyClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    // The dialog's event codes are held here, for the one showing.
    std::unique_ptr<TBodyFrm> form(new TBodyFrm(this));
    // BodyFrm only borrows the dialog: the unique_ptr owns it and destroys it when the method
    // ends. The other modal launchers work the same way.
    BodyFrm = form.get();
    // Declared after the dialog, so it is destroyed before it, while the parent it was given still
    // exists.
    ScopedEventsFrm events(form.get());
    // The result is not needed: without a tag SelectedText is empty and the dialog opens all the
    // same.
    TakeBodyTag();
    ShowModal(form.get());
}

void TMainForm::FontClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<TFontFrm> form(new TFontFrm(this));
    FontFrm = form.get();
    form->CallerMode = 1;
    // TakeElement comes before ShowModal because it fills SelectedText and ends the drawing lock.
    // On Refused the form is destroyed without having been shown.
    if (TakeElement(app::ElementKind::Font).outcome == app::ElementMatch::Refused)
        return;
    ShowModal(form.get());
}

void TMainForm::HRClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<THrFrm> form(new THrFrm(this));
    HrFrm = form.get();
    // The outcome is not tested. SelectedText holds either the rule that was found or nothing, and
    // the dialog opens in both cases.
    TakeElement(app::ElementKind::Rule);
    ShowModal(form.get());
}

// ----- Applets and objects ----------------------------------------------------------------------

void TMainForm::JavaClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<TAppletFrm> form(new TAppletFrm(this));
    AppletFrm = form.get();
    if (TakeElement(app::ElementKind::Applet).outcome == app::ElementMatch::Refused)
        return;
    ShowModal(form.get());
}

void TMainForm::ActiveXClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<TActiveFrm> form(new TActiveFrm(this));
    ActiveFrm = form.get();
    if (TakeElement(app::ElementKind::Object).outcome == app::ElementMatch::Refused)
        return;
    ShowModal(form.get());
}

// ----- Tables ------------------------------------------------------------------------------------

void TMainForm::TableClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<TTableFrm> form(new TTableFrm(this));
    TableFrm = form.get();
    form->CallerMode = 0;
    // Only the outcome is kept, since the table's text and place are already in SelectedText and
    // in the editor's selection.
    const app::ElementMatch::Outcome taken = TakeElement(app::ElementKind::Table).outcome;
    // A table holding another one, or one never closed, was refused with
    // its message: nothing more happens.
    if (taken == app::ElementMatch::Nested || taken == app::ElementMatch::Refused)
        return;
    // CallerMode 1 makes the table editor work on the table in SelectedText; 0 stands for a new
    // table.
    if (taken == app::ElementMatch::Taken)
        form->CallerMode = 1;
    ShowModal(form.get());
}

void TMainForm::Table3dClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMDIChild *child = ActiveMDIChild();
    if (!child) {
        EndCommandUpdate();
        return;
    }
    // A table selected whole is edited in the table editor; anything else
    // gets a new shadowed box.
    if (TakeElement(app::ElementKind::Table3d).outcome == app::ElementMatch::Taken) {
        // TakeElement has already put the table in SelectedText and selected it, so the ordinary
        // table editor can be opened on it directly.
        std::unique_ptr<TTableFrm> form(new TTableFrm(this));
        TableFrm = form.get();
        form->CallerMode = 1;
        ShowModal(form.get());
        return;
    }
    // TakeElement may have kept the user's selection. It is reduced to its start, so that the new
    // box does not take the place of the selected text.
    SelectedText.clear();
    child->Memo1->SetSelLength(0);
    std::unique_ptr<TTable3dFrm> form(new TTable3dFrm(this));
    Table3dFrm = form.get();
    ShowModal(form.get());
}

// ----- Images, media and the marquee ---------------------------------------------------------------

void TMainForm::ImgClick(QObject *Sender)
{
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<TImgSrcFrm> form(new TImgSrcFrm(this));
    ImgSrcFrm = form.get();
    // Clears ImgSrcFrm on every way out, the early ones included. Being declared after the
    // unique_ptr, it runs before the dialog is destroyed, so the variable never points to a dead
    // form. The embed, marquee and frame launchers use the same guard.
    struct FormVariable
    {
        ~FormVariable() { ImgSrcFrm = nullptr; }
    } formVariable;
    form->CallerMode = 1;
    // No sender means the pop-up's edit command, which runs launchers with a null one, and is
    // taken as a plain image. IsCommand is given a hint besides the menu item because the icon bar
    // passes its button as the sender.
    const bool image = !Sender || app::IsCommand(Sender, Item(QStringLiteral("Image3")), QStringLiteral("Image"));
    form->FormImage = image ? 0 : 1;
    form->EditExisting = 0;
    const app::ElementMatch m = TakeElement(image ? app::ElementKind::Image : app::ElementKind::FormImage);
    // EditExisting remains 0 for any other outcome, and the dialog then makes a new element.
    if (m.outcome == app::ElementMatch::Taken)
        form->EditExisting = 1;
    ShowModal(form.get());
}

void TMainForm::ELinkClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<TlienFrm> form(new TlienFrm(this));
    lienFrm = form.get();
    form->CallerMode = 0;
    if (TakeElement(app::ElementKind::Link).outcome == app::ElementMatch::Refused)
        return;
    ShowModal(form.get());
}

void TMainForm::IlinkClick(QObject *Sender)
{
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<TLienIntFrm> form(new TLienIntFrm(this));
    LienIntFrm = form.get();
    form->CallerMode = 0;
    const bool newDestination = app::IsCommand(Sender, Item(QStringLiteral("Lieninterne1")), QStringLiteral("Internal Link"));
    // The new destination command opens the first page; another sender gets the second.
    form->DestinationCtlPage->SetActivePage(newDestination ? form->TabSheet1 : form->TabSheet2);
    // No element is taken here, so the two things TakeElement would have done, emptying
    // SelectedText and ending the drawing lock, are done by hand.
    SelectedText.clear();
    EndCommandUpdate();
    ShowModal(form.get());
}

void TMainForm::MapClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild()) {
        EndCommandUpdate();
        return;
    }
    std::unique_ptr<TMapFrm> form(new TMapFrm(this));
    MapFrm = form.get();
    if (TakeElement(app::ElementKind::Map).outcome == app::ElementMatch::Refused)
        return;
    form->CallerMode = 1;
    ShowModal(form.get());
}

void TMainForm::EmbedClick(QObject *Sender)
{
    if (!ActiveMDIChild())
        return;
    // This command always starts a new element: no text is handed to the dialog, and the selection
    // is reduced to its start so that it is not replaced.
    SelectedText.clear();
    SetEditorSelLength(0);
    std::unique_ptr<TEmbedFrm> form(new TEmbedFrm(this));
    EmbedFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { EmbedFrm = nullptr; }
    } formVariable;
    const bool sound = app::IsCommand(Sender, Item(QStringLiteral("Sonetmusique1")),
                                      QStringLiteral("Background Sound (Explorer)"));
    form->SoundPgCtrl->SetActivePage(sound ? form->TabSheet2 : form->TabSheet1);
    ShowModal(form.get());
}

void TMainForm::MarqueeClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild())
        return;
    // The selection stays: the banner goes around it.
    SelectedText.clear();
    std::unique_ptr<TMarqueeFrm> form(new TMarqueeFrm(this));
    MarqueeFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { MarqueeFrm = nullptr; }
    } formVariable;
    ShowModal(form.get());
}

void TMainForm::ScriptClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild())
        return;
    SelectedText.clear();
    ScopedEventsFrm events(this);
    // Here the events form is itself the dialog, not a helper of another one as in BodyClick, so
    // its layout is switched before it is shown.
    events->UseFunctionLayout();
    ShowModal(events.get());
}

// ----- Lists ------------------------------------------------------------------------------------

void TMainForm::ConvertLinesToList(const QString &Kind)
{
    if (!ActiveMDIChild())
        return;
    // The whole list made from the lines goes in as the opening text, which is why the closing
    // text is empty.
    InsertTagAroundSelection(app::ListFromLines(GetEditorSelText(), Kind), QString(), 1, true, true);
}

void TMainForm::OLsClick(QObject *Sender)
{
    TMDIChild *child = ActiveMDIChild();
    if (!child) {
        EndCommandUpdate();
        return;
    }
    // 1. The list the command makes, and the page it opens on.
    std::unique_ptr<TListeFrm> form(new TListeFrm(this));
    ListeFrm = form.get();
    // An unordered list is the default when none of the commands below matches. The kind is used
    // only to convert lines at once; the dialog learns its page and bullet from the fields.
    QString kind = QStringLiteral("UL");
    TListFields page;
    if (app::IsCommand(Sender, Item(QStringLiteral("Listeordonne1")), QStringLiteral("Ordered List"))) {
        kind = QStringLiteral("OL");
        page.Page = TListFields::NumberPage;
    } else if (app::IsCommand(Sender, Item(QStringLiteral("Dfinitiondeliste1")), QStringLiteral("Definition List"))) {
        kind = QStringLiteral("DL");
        page.Page = TListFields::DefinitionPage;
    } else if (app::IsCommand(Sender, Item(QStringLiteral("Listemenu1")), QStringLiteral("Menu List"))) {
        kind = QStringLiteral("MENU");
        page.Bullet = 3;
    }
    form->SetFields(page);
    // 2. and 3. A list in the selection is the one to edit; lines without
    // one become a list at once.
    const bool selection = child->Memo1->SelLength() > 0 && !m_commandUpdate;
    // The selection was tested above because TakeElement may shrink it. The pop-up's selection
    // does not count as lines: it reaches the end of the page, and all of that would be turned
    // into a list.
    const app::ElementMatch m = TakeElement(app::ElementKind::List);
    if (m.outcome == app::ElementMatch::Refused)
        return;
    // Only a selection without any list is converted. A list that begins but has no end, or is
    // nested, goes on to the dialog unless it was refused.
    if (selection && m.outcome == app::ElementMatch::NoBegin) {
        // The lines are read from the editor again, so this needs TakeElement to have kept the
        // selection: WhenNotTaken has to answer Keep for a list that was not found.
        ConvertLinesToList(kind);
        child->Memo1->SetSelLength(0);
        SelectedText.clear();
        return;
    }
    ShowModal(form.get());
}

// ----- Head elements and spacer -------------------------------------------------------------------

void TMainForm::HeadClick(QObject *Sender)
{
    if (!ActiveMDIChild())
        return;
    // The elements go in at the caret.
    SetEditorSelLength(0);
    std::unique_ptr<THeaderFrm> form(new THeaderFrm(this));
    HeaderFrm = form.get();
    form->EntetePgCtrl->SetActivePage(form->TabSheet1);
    // The first page is the default. Each branch below changes page and focus together, because
    // the control to focus has to be on the page that shows.
    form->FocusControl = form->ComboBox3;
    if (app::IsCommand(Sender, Item(QStringLiteral("Meta1")), QStringLiteral("Meta"))) {
        form->EntetePgCtrl->SetActivePage(form->TabSheet2);
        form->FocusControl = form->Edit2;
    } else if (app::IsCommand(Sender, Item(QStringLiteral("Lienderfrences1")), QStringLiteral("Relation Link"))) {
        form->EntetePgCtrl->SetActivePage(form->TabSheet3);
        form->FocusControl = form->ComboBox1;
    } else if (app::IsCommand(Sender, Item(QStringLiteral("Index1")), QStringLiteral("IsIndex"))) {
        form->EntetePgCtrl->SetActivePage(form->TabSheet4);
        form->FocusControl = form->Edit8;
    }
    ShowModal(form.get());
}

void TMainForm::SpacerClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild())
        return;
    std::unique_ptr<TSpacerFrm> form(new TSpacerFrm(this));
    SpacerFrm = form.get();
    ShowModal(form.get());
}

// ----- Tool windows --------------------------------------------------------------------------------

void TMainForm::CharSetClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The command is a switch: it opens the window when there is none and closes it otherwise.
    // Only opening needs a page, so the window can still be closed after the last page has gone.
    if (!charsetFrm) {
        if (!ActiveMDIChild())
            return;
        // The window takes the place of the bar.
        if (!ScrollingWindow2->isHidden())
            mnuCarSpeciauxClick(Item(QStringLiteral("mnuCarSpeciaux")));
        // Done even when the bar was already hidden, so the menu's check mark agrees with the bar
        // in both cases.
        Item(QStringLiteral("mnuCarSpeciaux"))->setChecked(false);
        charsetFrm = new TcharsetFrm(this);
        charsetFrm->show();
    } else {
        // Nothing here resets the variable after the delete, so the switch depends on charsetFrm
        // becoming null when the window is destroyed. The same holds for TagFrm and ScriptFrm
        // below.
        delete charsetFrm;
    }
}

void TMainForm::TagsClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Qt stacks override cursors, so each one set needs one restore. That is why a missing page is
    // handled by the else-if and not by an early return, which would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (TagFrm) {
        delete TagFrm;
    } else if (ActiveMDIChild()) {
        TagFrm = new TTagFrm(this);
        TagFrm->show();
    }
    QApplication::restoreOverrideCursor();
}

// ----- Frames ------------------------------------------------------------------------------------

void TMainForm::FrameClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!ActiveMDIChild())
        return;
    std::unique_ptr<TFrameFrm> form(new TFrameFrm(this));
    FrameFrm = form.get();
    struct FormVariable
    {
        ~FormVariable() { FrameFrm = nullptr; }
    } formVariable;
    ShowModal(form.get());
}

// ----- The JavaScript library and reference --------------------------------------------------

void TMainForm::JavaScriptsClick(QObject *Sender)
{
    if (!ActiveMDIChild())
        return;
    // The place of a row is also the index into the dialog's TabSheets, so rows must stay in the
    // order of the pages. The 11 of the loop and the 6 tested after it, the row of BulleScr,
    // depend on this table too.
    static const struct
    {
        const char *item;
        const char *hint;
    } pages[] = {{"Bannire1", "Banner (script)"},
                 {"HeureDate1", "Time/Date (script)"},
                 {"ListeJScript", "Scrolling List of URLs (script)"},
                 {"CouleurScr", "Text Gradation (script)"},
                 {"ImagesScr", "Select Images (script)"},
                 {"LienScr", "Alternatives Link Images (script)"},
                 {"BulleScr", "Explanation Window (script)"},
                 {"MultiScr", "News Box (script)"},
                 {"PubScr", "Rotating Images (script)"},
                 {"FlashScr", "Screen Flash (script)"},
                 {"passwordScr", "Password (script)"}};
    // A sender that matches no row opens the first page.
    int page = 0;
    for (int i = 0; i < 11; ++i)
        if (app::IsCommand(Sender, Item(QLatin1String(pages[i].item)), QLatin1String(pages[i].hint))) {
            page = i;
            break;
        }
    // The note window's link may take the selection as its text.
    if (page != 6)
        SetEditorSelLength(0);
    std::unique_ptr<TJavaScriptsFrm> form(new TJavaScriptsFrm(this));
    JavaScriptsFrm = form.get();
    form->ScriptPgCtrl->SetActivePage(form->TabSheets[page]);
    ShowModal(form.get());
}

void TMainForm::ScriptbrefClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (ScriptFrm) {
        delete ScriptFrm;
    } else if (ActiveMDIChild()) {
        ScriptFrm = new TScriptFrm(this);
        ScriptFrm->show();
    }
    QApplication::restoreOverrideCursor();
}

// ----- The editor pop-up's edit command -----------------------------------------------------------

bool TMainForm::CanEditTag(const QString &TagName) const
{
    // Uses the same lookup from tag to launcher as Commande1Click, so the two agree on which tags
    // can be edited.
    return HasHandler(app::EditLauncherOf(TagName));
}

void TMainForm::Commande1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The launcher runs a modal dialog, and the page could be destroyed before it returns. The
    // QPointer then becomes null and the last step is skipped.
    QPointer<TMDIChild> child = ActiveMDIChild();
    if (!child)
        return;
    // 1.
    const bool savedTrack = child->TrackChanges;
    // The old value is put back at the end, not simply true, so a page that had tracking off keeps
    // it off.
    child->TrackChanges = false;
    // A copy, so that the name stays the same whatever happens to the member while the launcher
    // runs.
    const QString name = ContextTagName;
    const QString launcher = app::EditLauncherOf(name);
    if (name == QLatin1String("BODY") || name == QLatin1String("TITLE")) {
        // 2. These read the document, not the selection.
        RunHandler(launcher, nullptr);
    } else if (!launcher.isEmpty() && HasHandler(launcher)) {
        // 3. From the tag's "<" to the end of the document, drawn once the
        // launcher has narrowed it.
        TRichEdit *memo = child->Memo1;
        // The lock lives on this block's stack and the member only points to it, so the launcher
        // can release it early through EndCommandUpdate. If no launcher does, it ends with the
        // block.
        EditorUpdateLock update(memo);
        m_commandUpdate = &update;
        // This counts on the caret standing just after the tag's name. For TABLE with the caret at
        // 46, 46 - 5 - 1 gives 40, the place of the "<". The start is set first because the next
        // line reads it back: in a text of 500 characters, 460 are selected.
        memo->SetSelStart(std::max(0, memo->SelStart() - int(name.size()) - 1));
        memo->SetSelLength(memo->TextLength() - memo->SelStart());
        RunHandler(launcher, nullptr);
        // Cleared before the lock goes out of scope. A pointer left behind would be dangling, and
        // the next launcher would take itself for one started by the pop-up.
        m_commandUpdate = nullptr;
    }
    // 5.
    if (child)
        child->TrackChanges = savedTrack;
}
