/*
 * Builds a find and replace window with one page for the current document and one for the open
 * documents, and turns its search buttons into calls on MainForm, which does the searching and
 * replacing in the text. A find click runs the routine of the page on top; in replace mode a
 * replace click first swaps a matching selection, then runs that same routine to reach the next
 * match. SearchStart, WrapPending and MatchShown carry the search from one click to the next, and
 * editing a combo or showing the window again resets SearchStart.
 */
#include "app/Recherch.h"

#include "app/Childwin.h"
#include "app/FindReplace.h"
#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace platform;

TRechercheFrm *RechercheFrm = nullptr;

namespace {

void ReportSearch(int Id) { MessageBox(LoadStr(Id), LoadStr(5000), MB_OK | MB_ICONEXCLAMATION); }

// The document window of tab Index, or none.
TMDIChild *SearchChildOfTab(int Index)
{
    // The match is made on the window's Tag, so the order of the MDI children need not follow the
    // order of the tabs.
    for (int i = 0; i < MainForm->MDIChildCount(); ++i)
        if (TMDIChild *child = MainForm->MDIChildren(i); child && child->Tag == Index)
            return child;
    return nullptr;
}

void ActivateSearchTab(int Index)
{
    MainForm->TabSet2->setCurrentIndex(Index);
    MainForm->ActivateTabDocument();
}

} // namespace

TRechercheFrm::TRechercheFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("RechercheFrm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(false);

    PopupMenu3 = MakeControl<QMenu>(this, "PopupMenu3");
    PopupMenu1 = MakeControl<QMenu>(this, "PopupMenu1");
    // Each menu serves two combos, one on either page, so its actions work on m_popupCombo, which
    // PopupFor sets just before the menu opens.
    for (QMenu *menu : {PopupMenu3, PopupMenu1}) {
        // Cut, Copy, Paste and Clear of the combo the menu was opened on.
        const char *names[4] = {"Cut", "Copy", "Paste", "Clear"};
        for (int i = 0; i < 4; ++i) {
            QAction *a = menu->addAction(LoadStr(7616 + i));
            a->setObjectName(QLatin1String(names[i]));
            connect(a, &QAction::triggered, this, [this, i] {
                if (!m_popupCombo)
                    return;
                QLineEdit *edit = m_popupCombo->lineEdit();
                switch (i) {
                case 0: edit->cut(); break;
                case 1: edit->copy(); break;
                case 2: edit->paste(); break;
                default: edit->del(); break;
                }
                // Runs after each of the four actions, Copy included, so the next find starts
                // again from the caret.
                ComboEdited();
            });
        }
    }

    PageRecherche = MakeControl<QTabWidget>(this, "PageRecherche");

    // The current file.
    Tab1Fichier = new QWidget;
    Tab1Fichier->setObjectName(QStringLiteral("Tab1Fichier"));
    Label1 = new QLabel(Tab1Fichier);
    ComboBox1 = MakeCombo(Tab1Fichier, "ComboBox1", PopupMenu3);
    Label2 = MakeControl<QLabel>(Tab1Fichier, "Label2");
    ComboBox2 = MakeCombo(Tab1Fichier, "ComboBox2", PopupMenu1);
    GroupBox1 = new QGroupBox(Tab1Fichier);
    CheckBox1 = MakeControl<QCheckBox>(GroupBox1, "CheckBox1");
    CheckBox2 = MakeControl<QCheckBox>(GroupBox1, "CheckBox2");
    auto *options1 = new QVBoxLayout(GroupBox1);
    options1->addWidget(CheckBox1);
    options1->addWidget(CheckBox2);
    RadioGroup1 = MakeRadioGroup(Tab1Fichier, "RadioGroup1", 2);
    RadioEtendue = MakeRadioGroup(Tab1Fichier, "RadioEtendue", 2);
    auto *file = new QGridLayout(Tab1Fichier);
    file->addWidget(Label1, 0, 0);
    file->addWidget(ComboBox1, 0, 1, 1, 2);
    file->addWidget(Label2, 1, 0);
    file->addWidget(ComboBox2, 1, 1, 1, 2);
    file->addWidget(GroupBox1, 2, 0);
    file->addWidget(RadioGroup1, 2, 1);
    file->addWidget(RadioEtendue, 2, 2);
    file->setColumnStretch(1, 1);
    file->setColumnStretch(2, 1);
    PageRecherche->addTab(Tab1Fichier, QString());

    // The open files.
    TabFichiers = new QWidget;
    TabFichiers->setObjectName(QStringLiteral("TabFichiers"));
    Label3 = new QLabel(TabFichiers);
    ComboBox3 = MakeCombo(TabFichiers, "ComboBox3", PopupMenu3);
    Label4 = MakeControl<QLabel>(TabFichiers, "Label4");
    ComboBox4 = MakeCombo(TabFichiers, "ComboBox4", PopupMenu1);
    GroupBox2 = new QGroupBox(TabFichiers);
    CheckBox3 = MakeControl<QCheckBox>(GroupBox2, "CheckBox3");
    CheckBox4 = MakeControl<QCheckBox>(GroupBox2, "CheckBox4");
    auto *options2 = new QVBoxLayout(GroupBox2);
    options2->addWidget(CheckBox3);
    options2->addWidget(CheckBox4);
    RadioTypeRecherche = MakeRadioGroup(TabFichiers, "RadioTypeRecherche", 2);
    auto *files = new QGridLayout(TabFichiers);
    files->addWidget(Label3, 0, 0);
    files->addWidget(ComboBox3, 0, 1);
    files->addWidget(Label4, 1, 0);
    files->addWidget(ComboBox4, 1, 1);
    files->addWidget(GroupBox2, 2, 0);
    files->addWidget(RadioTypeRecherche, 2, 1);
    files->setColumnStretch(1, 1);
    PageRecherche->addTab(TabFichiers, QString());
    // Connected only once both pages are filled: adding the first page already changes the current
    // index, and PageRechercheChange would then use ComboBox2, ComboBox4 and Label4 while they are
    // still null.
    connect(PageRecherche, &QTabWidget::currentChanged, this, [this] { PageRechercheChange(PageRecherche); });

    Button1 = MakeButton(this, "Button1", &TRechercheFrm::Button1Click);
    Button4 = MakeButton(this, "Button4", &TRechercheFrm::Button4Click);
    Button5 = MakeButton(this, "Button5", &TRechercheFrm::Button5Click);
    Button3 = MakeButton(this, "Button3", &TRechercheFrm::BitBtn1Click);
    Button2 = MakeButton(this, "Button2", &TRechercheFrm::Button2Click);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {Button1, Button4, Button5, Button3, Button2})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto *h = new QHBoxLayout(this);
    h->addWidget(PageRecherche, 1);
    h->addLayout(buttons);

    // Captions.
    Button1->setText(LoadStr(2005));
    Button4->setText(LoadStr(2006));
    Button5->setText(LoadStr(2007));
    Button3->setText(LoadStr(2003));
    Button2->setText(LoadStr(7597));
    Label1->setText(LoadStr(307));
    Label2->setText(LoadStr(308));
    Label3->setText(LoadStr(307));
    Label4->setText(LoadStr(308));
    GroupBox1->setTitle(LoadStr(310));
    GroupBox2->setTitle(LoadStr(310));
    CheckBox1->setText(LoadStr(312));
    CheckBox2->setText(LoadStr(311));
    CheckBox3->setText(LoadStr(312));
    CheckBox4->setText(LoadStr(311));
    RadioGroup1->setTitle(LoadStr(309));
    // MakeRadioGroup creates the buttons in the order of their ids, and findChildren lists them in
    // that order, so at(0) is the button that ItemIndex reports as 0.
    RadioGroup1->findChildren<QRadioButton *>().at(0)->setText(LoadStr(314));
    RadioGroup1->findChildren<QRadioButton *>().at(1)->setText(LoadStr(313));
    RadioEtendue->setTitle(LoadStr(7973));
    RadioEtendue->findChildren<QRadioButton *>().at(0)->setText(LoadStr(7974));
    RadioEtendue->findChildren<QRadioButton *>().at(1)->setText(LoadStr(7975));
    RadioTypeRecherche->setTitle(LoadStr(7976));
    RadioTypeRecherche->findChildren<QRadioButton *>().at(0)->setText(LoadStr(7977));
    RadioTypeRecherche->findChildren<QRadioButton *>().at(1)->setText(LoadStr(7978));
    // With item 0 checked in each group, ItemIndex has a button to report from the start and does
    // not return -1.
    SetItemIndex(RadioGroup1, 0);
    SetItemIndex(RadioEtendue, 0);
    SetItemIndex(RadioTypeRecherche, 0);
    SetReplaceMode(false);
}

TRechercheFrm::~TRechercheFrm()
{
    // The controls go with the window's base classes; what they signal then
    // must not reach this part of the window, which is already gone.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    // The global is cleared only if it points at this window, so another window registered there
    // is left alone.
    if (RechercheFrm == this)
        RechercheFrm = nullptr;
}

QComboBox *TRechercheFrm::MakeCombo(QWidget *Parent, const char *Name, QMenu *Popup)
{
    auto *combo = MakeControl<QComboBox>(Parent, Name);
    combo->setEditable(true);
    // NoInsert keeps Enter from adding the typed text to the list; searches add it through
    // MainForm's AddToComboHistory instead.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxCount(8);
    combo->setMinimumWidth(220);
    QLineEdit *edit = combo->lineEdit();
    edit->setMaxLength(256);
    // Only the user's changes start a new search; the history's own updates
    // of the field do not.
    connect(edit, &QLineEdit::textEdited, this, [this] { ComboEdited(); });
    connect(combo, &QComboBox::textActivated, this, [this] { ComboEdited(); });
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit, &QWidget::customContextMenuRequested, this,
            [this, combo, Popup, edit](const QPoint &Pos) { PopupFor(combo, Popup, edit->mapToGlobal(Pos)); });
    return combo;
}

QGroupBox *TRechercheFrm::MakeRadioGroup(QWidget *Parent, const char *Name, int Count)
{
    auto *group = MakeControl<QGroupBox>(Parent, Name);
    // The button group is a child of the box, which is how ItemIndex and SetItemIndex find it
    // again. Its ids run from 0 to Count - 1, so a Count of 2 gives 0 and 1.
    auto *items = new QButtonGroup(group);
    auto *v = new QVBoxLayout(group);
    for (int i = 0; i < Count; ++i) {
        auto *r = new QRadioButton(group);
        items->addButton(r, i);
        v->addWidget(r);
    }
    return group;
}

int TRechercheFrm::ItemIndex(QGroupBox *Group) const
{
    const auto *items = Group->findChild<QButtonGroup *>();
    // -1 stands for a box without a button group as well as for one with no checked button.
    return items ? items->checkedId() : -1;
}

void TRechercheFrm::SetItemIndex(QGroupBox *Group, int Index)
{
    if (auto *items = Group->findChild<QButtonGroup *>())
        if (QAbstractButton *b = items->button(Index))
            b->setChecked(true);
}

unsigned TRechercheFrm::FileOptions() const
{
    return (CheckBox1->isChecked() ? stMatchCase : 0u) | (CheckBox2->isChecked() ? stWholeWord : 0u);
}

unsigned TRechercheFrm::FilesOptions() const
{
    return (CheckBox3->isChecked() ? stMatchCase : 0u) | (CheckBox4->isChecked() ? stWholeWord : 0u);
}

void TRechercheFrm::SetReplaceMode(bool Replace)
{
    m_replaceMode = Replace;
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, ComboBox2, Label4, ComboBox4, Button5})
        w->setVisible(Replace);
    setWindowTitle(LoadStr(Replace ? 316 : 315));
    PageRecherche->setTabText(0, LoadStr(Replace ? 316 : 315));
    PageRecherche->setTabText(1, LoadStr(Replace ? 7980 : 7979));
    // Enter follows the mode: it presses find in find mode and replace in replace mode.
    Button1->setDefault(!Replace);
    Button4->setDefault(Replace);
}

void TRechercheFrm::PageRechercheChange(QObject *Sender)
{
    Q_UNUSED(Sender);
    // isVisibleTo tells whether ComboBox2 would show if its page did, so it gives the replace mode
    // even while the other page is on top; isVisible would be false then and hide the replacement
    // row.
    Label4->setVisible(ComboBox2->isVisibleTo(Tab1Fichier));
    ComboBox4->setVisible(ComboBox2->isVisibleTo(Tab1Fichier));
    QComboBox *combo = PageRecherche->currentIndex() == 1 ? ComboBox3 : ComboBox1;
    if (isVisible())
        combo->setFocus();
}

void TRechercheFrm::ComboEdited()
{
    // With -1 here StartSearchIfNew begins at the caret even when the selected text still matches
    // the combo.
    SearchStart = -1;
    MatchShown = false;
}

void TRechercheFrm::PopupFor(QComboBox *Combo, QMenu *Popup, const QPoint &Pos)
{
    // Set before the menu opens, and kept in a member because popup() returns at once, while the
    // chosen action runs later. The indexes below follow the order Cut, Copy, Paste, Clear from
    // the constructor.
    m_popupCombo = Combo;
    const bool selected = Combo->lineEdit()->hasSelectedText();
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const QList<QAction *> items = Popup->actions();
    items.at(0)->setEnabled(selected);
    items.at(1)->setEnabled(selected);
    items.at(2)->setEnabled(clip && clip->hasText());
    items.at(3)->setEnabled(selected);
    Popup->popup(Pos);
}

// ----- Showing and hiding -----------------------------------------------------------------------

void TRechercheFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow(this);
}

void TRechercheFrm::hideEvent(QHideEvent *Event)
{
    QDialog::hideEvent(Event);
    FormHide(this);
}

// QDialog calls reject for Escape and for closing by the title bar, so both end like the close
// button: the window is hidden and kept.
void TRechercheFrm::reject() { Button2Click(this); }

void TRechercheFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    (PageRecherche->currentIndex() == 1 ? ComboBox3 : ComboBox1)->setFocus();
    // The caret may have moved while the window was hidden, so the next find takes a new starting
    // point.
    SearchStart = -1;
}

void TRechercheFrm::FormHide(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (MainForm)
        MainForm->ReactivateActiveChild();
}

void TRechercheFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    MatchShown = false;
    hide();
    if (MainForm)
        MainForm->ReactivateActiveChild();
}

void TRechercheFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // The topic is looked up in another help file than the one FormShow sets, so that file is set
    // again after the call; without this, later help requests would go to the wrong file.
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/Moravel.hlp"));
    Help::Instance().Context(143);
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
}

// ----- Find ------------------------------------------------------------------------------------

void TRechercheFrm::StartSearchIfNew(const QString &Text)
{
    // A selection that matches Text, case aside, is taken for the last match, and the search goes
    // on from its first start. If the first click finds the caret at 120, SearchStart becomes 120
    // and a second click on the selected match leaves it there; a different selection, or -1,
    // makes the present caret the new start.
    if (!app::SelectionMatches(MainForm->GetEditorSelText(), Text, false) || SearchStart == -1) {
        SearchStart = MainForm->GetEditorSelStart();
        WrapPending = true;
    }
}

void TRechercheFrm::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!MainForm || !MainForm->ActiveMDIChild())
        return;
    if (PageRecherche->currentIndex() == 1)
        FindInFiles();
    else
        FindInFile();
}

void TRechercheFrm::FindInFile()
{
    TMainForm *f = MainForm;
    const bool inSelection = ItemIndex(RadioEtendue) == 1;
    // 1.
    if (inSelection && f->GetEditorSelLength() == 0) {
        // A search limited to the selection needs one, so the refusal comes before the text is
        // even read and leaves the search state untouched.
        ReportSearch(126);
        return;
    }
    // 2.
    const QString text = ComboBox1->currentText();
    if (text.isEmpty())
        return;
    // 3. and 4.
    StartSearchIfNew(text);
    // Item 0 of RadioGroup1 gives true for the global direction, the value FindInFiles passes each
    // time. Only a text that was found enters the history.
    if (f->FindInDocument(text, ItemIndex(RadioGroup1) == 0, inSelection, false, FileOptions())) {
        MatchShown = true;
        f->AddToComboHistory(ComboBox1);
    } else {
        ReportSearch(33);
        // Ends the search, so another click with the same text starts at the caret.
        SearchStart = -1;
    }
}

bool TRechercheFrm::StepToProjectDocument()
{
    TMainForm *f = MainForm;
    if (!f->ProjectOpen) {
        ReportSearch(125);
        return false;
    }
    if (f->ProjectFileCount() == 0) {
        ReportSearch(123);
        return false;
    }
    const int count = f->TabSet2->count();
    // The scan goes from the current tab to the right, the same way FindInFiles advances, and
    // stops at the first project document, which may be the current one. std::max turns the -1 of
    // an empty tab bar into 0.
    for (int tab = std::max(0, f->TabSet2->currentIndex()); tab < count; ++tab) {
        TMDIChild *child = SearchChildOfTab(tab);
        if (child && f->ProjectContainsFile(child->Caption())) {
            if (tab != f->TabSet2->currentIndex())
                ActivateSearchTab(tab);
            return true;
        }
    }
    ReportSearch(124);
    return false;
}

void TRechercheFrm::FindInFiles()
{
    TMainForm *f = MainForm;
    const bool project = ItemIndex(RadioTypeRecherche) == 1;
    // 1.
    if (project && !StepToProjectDocument())
        return;
    const QString text = ComboBox3->currentText();
    if (text.isEmpty())
        return;
    // 2. Each document from its caret round to it again, then the next tab.
    StartSearchIfNew(text);
    while (f->ActiveMDIChild()) {
        if (f->FindInDocument(text, true, false, false, FilesOptions())) {
            MatchShown = true;
            f->AddToComboHistory(ComboBox3);
            return;
        }
        const int count = f->TabSet2->count();
        int next = f->TabSet2->currentIndex() + 1;
        // Tabs without a window or outside the project are skipped; the search of all open files
        // takes the very next tab. With 5 tabs, tab 1 current and project documents on tabs 1 and
        // 4, next goes from 2 to 4; after tab 4 it is 5 and the loop ends.
        while (project && next < count && !(SearchChildOfTab(next) && f->ProjectContainsFile(SearchChildOfTab(next)->Caption())))
            ++next;
        if (next >= count)
            break;
        ActivateSearchTab(next);
        // The old start was a position in the previous document, so the new one gets its own start
        // and may wrap once again.
        SearchStart = f->GetEditorSelStart();
        WrapPending = true;
    }
    ReportSearch(33);
    SearchStart = -1;
}

// ----- Replace ---------------------------------------------------------------------------------

void TRechercheFrm::Button4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    if (!f || !f->ActiveMDIChild())
        return;
    const bool files = PageRecherche->currentIndex() == 1;
    QComboBox *find = files ? ComboBox3 : ComboBox1;
    QComboBox *replacement = files ? ComboBox4 : ComboBox2;
    // The find form shows no replacement: the button turns the window into
    // its replace form, and nothing is replaced by a text the user has not
    // seen.
    if (!m_replaceMode) {
        // The window grows by the replacement's row; it keeps its bottom
        // edge where it was, so that it does not run off the screen.
        const int bottom = frameGeometry().bottom();
        SetReplaceMode(true);
        // The layout is recomputed at once, since the minimum size hint read next must already
        // include the row just shown.
        if (layout())
            layout()->activate();
        resize(size().expandedTo(minimumSizeHint()));
        // If the bottom edge was at 900 and is now at 940, the window moves up by 40. The move
        // stops at the top of the screen's usable area, so the title bar stays within reach.
        if (isVisible() && frameGeometry().bottom() > bottom) {
            const QScreen *at = screen();
            const int top = at ? at->availableGeometry().top() : 0;
            move(x(), std::max(top, y() - (frameGeometry().bottom() - bottom)));
        }
        replacement->setFocus();
        return;
    }
    if (find->currentText().isEmpty())
        return;
    // Nothing is replaced in a document outside the project the search
    // covers.
    if (files && ItemIndex(RadioTypeRecherche) == 1 && !StepToProjectDocument())
        return;
    const bool caseSensitive = (files ? CheckBox3 : CheckBox1)->isChecked();
    // Only a selection that matches under the page's case setting is replaced. So with nothing
    // matching selected, the first click merely finds, and the next click replaces that match and
    // finds the following one.
    if (app::SelectionMatches(f->GetEditorSelText(), find->currentText(), caseSensitive)) {
        f->ReplaceSelection(replacement->currentText());
        MatchShown = false;
        f->AddToComboHistory(replacement);
    }
    if (files)
        FindInFiles();
    else
        FindInFile();
}

void TRechercheFrm::Button5Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    TMainForm *f = MainForm;
    if (!f || !f->ActiveMDIChild())
        return;
    if (PageRecherche->currentIndex() == 1) {
        f->AddToComboHistory(ComboBox3);
        f->AddToComboHistory(ComboBox4);
        // The third argument is the scope: 0 for the current file on the other page, 1 + 0 = 1 for
        // all open files and 1 + 1 = 2 for those of the project. The whole word box comes before
        // the case box here, and the last argument is the global direction, fixed to true for
        // several files.
        f->ReplaceAll(ComboBox3->currentText(), ComboBox4->currentText(), 1 + ItemIndex(RadioTypeRecherche),
                      CheckBox4->isChecked(), CheckBox3->isChecked(), true);
    } else {
        f->AddToComboHistory(ComboBox1);
        f->AddToComboHistory(ComboBox2);
        f->ReplaceAll(ComboBox1->currentText(), ComboBox2->currentText(), 0, CheckBox2->isChecked(),
                      CheckBox1->isChecked(), ItemIndex(RadioGroup1) == 0);
    }
}
