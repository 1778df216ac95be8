/*
 * Lets the user add, change and remove up to ten custom buttons, working on copies until OK. Row i
 * of the tree and ButtonCopies[i] describe the same button: the row holds the title, the copy the
 * remaining fields. The constructor fills both from the main form, adding and changing go through
 * one shared properties dialog and StoreProperties, and removing closes the gap in both. OkClick
 * writes the rows back to the main form, saves them to the ini file and refreshes the menus, while
 * Button2Click leaves the main form as it was.
 */
#include "scripting/macro.h"

#include "app/CustomButtons.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "scripting/macro2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace platform;

TMacroFrm *MacroFrm = nullptr;

namespace {
QIcon CustomIcon(int Icon)
{
    static const char *const glyphs[] = {"BMP_CUSTOM1", "BMP_CUSTOM2", "BMP_CUSTOM3"};
    // An icon number outside 0 to 2 falls back to the first glyph, so a bad stored value can't
    // index past the table.
    return QIcon(LoadBitmapResource(QLatin1String(glyphs[Icon >= 0 && Icon <= 2 ? Icon : 0])));
}
} // namespace

TMacroFrm::TMacroFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("MacroFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Label2 = MakeControl<QLabel>(this, "Label2");
    Label1 = MakeControl<QLabel>(this, "Label1");
    TreeView = MakeControl<QTreeWidget>(this, "TreeView");
    TreeView->setHeaderHidden(true);
    TreeView->setRootIsDecorated(false);
    TreeView->setIndentation(24);
    TreeView->setIconSize(QSize(18, 17));
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter catches Insert and Delete before the tree sees them.
    TreeView->installEventFilter(this);
    Label1->setBuddy(TreeView);
    BtnAjouter = MakeButton(this, "BtnAjouter", &TMacroFrm::BtnAjouterClick);
    BtnAjouter->setEnabled(false);
    BtnEnlever = MakeButton(this, "BtnEnlever", &TMacroFrm::BtnEnleverClick);
    BtnProp = MakeButton(this, "BtnProp", &TMacroFrm::BtnPropClick);
    Button1 = MakeButton(this, "Button1", &TMacroFrm::OkClick);
    Button1->setDefault(true);
    Button2 = MakeButton(this, "Button2", &TMacroFrm::Button2Click);
    BtnHelp = MakeButton(this, "BtnHelp", &TMacroFrm::BtnHelpClick);
    connect(TreeView, &QTreeWidget::itemDoubleClicked, this, [this] { BtnPropClick(TreeView); });

    // FormCreate.
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    // One properties dialog serves for the whole life of this one. It is destroyed with the
    // members, before QDialog deletes its children, and leaves its parent's child list then, so it
    // is freed once.
    m_prop = std::make_unique<TMacroPropFrm>(this);
    setWindowTitle(LoadStr(941));
    Label2->setText(LoadStr(942));
    Label1->setText(LoadStr(7965));
    BtnAjouter->setText(LoadStr(2017));
    BtnEnlever->setText(LoadStr(2011));
    BtnProp->setText(LoadStr(2030));
    Button1->setText(LoadStr(2001));
    Button2->setText(LoadStr(2002));
    BtnHelp->setText(LoadStr(2003));
    BtnHelp->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    if (MainForm) {
        for (int i = 0; i < 10; ++i) {
            const RButton &b = MainForm->CustomButtons[size_t(i)];
            // The first empty title ends the list, so buttons have to fill the array from the
            // front. Adding is allowed only if such a free place is found; with ten titles it
            // stays off.
            if (b.Title.isEmpty()) {
                BtnAjouter->setEnabled(true);
                break;
            }
            auto *node = new QTreeWidgetItem(TreeView, {b.Title});
            node->setIcon(0, CustomIcon(b.Icon));
            ButtonCopies[size_t(i)] = RButtonCopy{b.Glyph, b.ShortcutText, b.Content, b.ContentEnd, b.Icon};
        }
    }
    if (TreeView->topLevelItemCount() > 0)
        TreeView->setCurrentItem(TreeView->topLevelItem(0));

    auto *side = new QVBoxLayout;
    side->addWidget(BtnAjouter);
    side->addWidget(BtnEnlever);
    side->addWidget(BtnProp);
    side->addStretch(1);
    auto *middle = new QHBoxLayout;
    middle->addWidget(TreeView, 1);
    middle->addLayout(side);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label2);
    v->addWidget(Label1);
    v->addLayout(middle, 1);
    v->addLayout(ButtonRow({Button1, Button2, BtnHelp}));
    resize(360, 300);
}

TMacroFrm::~TMacroFrm()
{
    // The global is cleared only when it points to this dialog, so another one that is still open
    // isn't lost.
    if (MacroFrm == this)
        MacroFrm = nullptr;
}

bool TMacroFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == TreeView && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
            TreeViewKeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

void TMacroFrm::TreeViewKeyDown(int Key)
{
    // Insert obeys the button's state, which is off when the list is full. Delete needs no such
    // test, as BtnEnleverClick returns when no row is current.
    if (Key == Qt::Key_Insert && BtnAjouter->isEnabled())
        BtnAjouterClick(TreeView);
    else if (Key == Qt::Key_Delete)
        BtnEnleverClick(TreeView);
}

// Takes the properties dialog's fields into copy and row Index. The row must already exist, so
// BtnAjouterClick creates it first.
void TMacroFrm::StoreProperties(int Index)
{
    TMacroPropFrm *p = m_prop.get();
    RButtonCopy &c = ButtonCopies[size_t(Index)];
    c.Icon = p->IconCombo->currentIndex();
    c.ShortcutText = p->CmbShortCut->text();
    // Icon 2 stores two texts, Content and ContentEnd; the other icons store one, and ContentEnd
    // is cleared so that nothing stays from an earlier choice.
    if (c.Icon == 2) {
        c.Content = p->Edit1->text();
        c.ContentEnd = p->Edit2->text();
        c.Glyph = QStringLiteral("BMP_CUSTOM3");
    } else {
        c.Content = p->ContentText();
        c.ContentEnd.clear();
        c.Glyph = c.Icon == 1 ? QStringLiteral("BMP_CUSTOM2") : QStringLiteral("BMP_CUSTOM1");
    }
    QTreeWidgetItem *node = TreeView->topLevelItem(Index);
    node->setText(0, p->EditTitle->text());
    node->setIcon(0, CustomIcon(c.Icon));
}

void TMacroFrm::BtnAjouterClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int count = TreeView->topLevelItemCount();
    if (count >= 10)
        return;
    TMacroPropFrm *p = m_prop.get();
    p->EditTitle->clear();
    p->IconCombo->setCurrentIndex(0);
    // Proposes the digit of the new button's place: the first gets CTRL+1, the ninth CTRL+9, and
    // the tenth, with count 9, 10 % 10 = 0, so CTRL+0.
    p->CmbShortCut->setText(QStringLiteral("CTRL+") + QString::number((count + 1) % 10));
    p->RTFContenu->clear();
    p->Edit1->clear();
    p->Edit2->clear();
    if (ShowModal(p) != mrOk)
        return;
    // The row is created only after OK, so cancelling leaves tree and copies as they were.
    auto *node = new QTreeWidgetItem(TreeView);
    Q_UNUSED(node);
    StoreProperties(count);
    TreeView->setCurrentItem(TreeView->topLevelItem(count));
    if (TreeView->topLevelItemCount() >= 10)
        BtnAjouter->setEnabled(false);
}

void TMacroFrm::BtnPropClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    QTreeWidgetItem *node = TreeView->currentItem();
    if (!node)
        return;
    const int k = TreeView->indexOfTopLevelItem(node);
    const RButtonCopy &c = ButtonCopies[size_t(k)];
    TMacroPropFrm *p = m_prop.get();
    p->EditTitle->setText(node->text(0));
    p->IconCombo->setCurrentIndex(c.Icon >= 0 && c.Icon <= 2 ? c.Icon : 0);
    p->CmbShortCut->setText(c.ShortcutText);
    // The dialog keeps what the last button left in it, so the fields that this icon doesn't use
    // are emptied too.
    p->RTFContenu->clear();
    if (c.Icon == 2) {
        p->Edit1->setText(c.Content);
        p->Edit2->setText(c.ContentEnd);
    } else {
        p->SetContentText(c.Content);
        p->Edit1->clear();
        p->Edit2->clear();
    }
    if (ShowModal(p) != mrOk)
        return;
    StoreProperties(k);
}

void TMacroFrm::BtnEnleverClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    QTreeWidgetItem *node = TreeView->currentItem();
    if (!node)
        return;
    const int k = TreeView->indexOfTopLevelItem(node);
    // Moves the later copies down by one to match the tree once the row is gone. Removing row 2
    // copies 3 to 2, 4 to 3 and so on up to 9 to 8, and the last place is then reset.
    for (int i = k; i < 9; ++i)
        ButtonCopies[size_t(i)] = ButtonCopies[size_t(i + 1)];
    ButtonCopies[9] = RButtonCopy();
    // Deleting a tree item also takes it out of the tree, so k had to be read before.
    delete node;
    BtnAjouter->setEnabled(true);
}

void TMacroFrm::OkClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!MainForm) {
        done(mrOk);
        return;
    }
    for (int i = 0; i < 10; ++i) {
        const RButtonCopy &c = ButtonCopies[size_t(i)];
        RButton &b = MainForm->CustomButtons[size_t(i)];
        QTreeWidgetItem *node = TreeView->topLevelItem(i);
        // Places beyond the last row are reset, so removed buttons vanish from the main form as
        // well.
        if (!node) {
            b = RButton();
            continue;
        }
        b.Glyph = c.Glyph;
        b.ShortcutText = c.ShortcutText;
        b.Content = c.Content;
        b.ContentEnd = c.ContentEnd;
        b.Icon = c.Icon;
        b.Title = node->text(0);
    }
    TIniFile ini(ProgramIniFile());
    QString error;
    // A failed save is reported, but the new buttons stay in the main form and the dialog still
    // closes with OK.
    if (!WriteCustomButtons(ini, MainForm->CustomButtons, &error))
        MessageBox(ProgramIniFile() + QStringLiteral("\n") + error, LoadStr(5000), MB_OK | MB_ICONEXCLAMATION);
    // Refreshed after the array is complete, so that the main form works from the new buttons.
    MainForm->UpdateCustomMenus();
    MainForm->TabsChange(MainForm);
    done(mrOk);
}

void TMacroFrm::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TMacroFrm::BtnHelpClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(349);
}
