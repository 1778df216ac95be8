/*
 * Builds the property editor around one record and moves values between that record and the
 * controls of a single page. The page builder called by the constructor registers a loader and a
 * storer for each bound field; LoadControls runs the loaders and StoreControls the storers, so the
 * builder must run before FormShow, which the constructor calls last. Edits stay in the controls
 * until OK stores them, and Cancel closes without storing. The font handlers work only on the list
 * widget, whose content becomes one comma-separated string when stored.
 */
#include "scripting/cssProperty.h"

#include "app/main.h"
#include "controls/ColorButtons.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FontFamilies.h"
#include "platform/FormParts.h"
#include "platform/Help.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/WebBrowser.h"
#include "scripting/css.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

TcssPropertyFrm *cssPropertyFrm = nullptr;

TcssPropertyFrm::TcssPropertyFrm(TcssFrm *Sheet, TBalises &Records, int Index, int Page)
    : QDialog(Sheet), m_sheet(Sheet), m_records(&Records), m_index(Index), m_page(std::clamp(Page, 0, 7))
{
    setObjectName(QStringLiteral("cssPropertyFrm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cssPageCtrl = MakeControl<TPageControl>(this, "cssPageCtrl");
    // The clamp to 0..7 keeps m_page inside this table: page 3 gives TabSheet4, string 973 and
    // BuildFontPage. Ampersands in the title are doubled because a tab takes a single one as a
    // shortcut mark.
    static const char *const pageNames[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4",
                                            "TabSheet5", "TabSheet6", "TabSheet7", "TabSheet8"};
    // Only the page asked for is made: the others would be removed at once.
    PropertyPage = cssPageCtrl->AddPage(pageNames[m_page], LoadStr(970 + m_page).replace(u'&', QLatin1String("&&")));
    cssPageCtrl->setMinimumWidth(440);
    switch (m_page) {
    case 0: BuildBlockPage(PropertyPage); break;
    case 1: BuildBorderPage(PropertyPage); break;
    case 2: BuildBackgroundPage(PropertyPage); break;
    case 3: BuildFontPage(PropertyPage); break;
    case 4: BuildTextPage(PropertyPage); break;
    case 5: BuildClassificationPage(PropertyPage); break;
    case 6: BuildPositioningPage(PropertyPage); break;
    default: BuildOthersPage(PropertyPage); break;
    }
    TabSheet9 = cssPageCtrl->AddPage("TabSheet9", LoadStr(232));
    PreviewLabel = MakeControl<QLabel>(TabSheet9, "Label13");
    PreviewLabel->setText(LoadStr(7972));
    PreviewLabel->setWordWrap(true);
    auto *preview = new QVBoxLayout(TabSheet9);
    preview->addWidget(PreviewLabel);
    preview->addStretch(1);

    BtnOk = MakeButton(this, "BtnOk", &TcssPropertyFrm::BtnOkClick);
    BtnOk->setDefault(true);
    BtnCancel = MakeButton(this, "BtnCancel", &TcssPropertyFrm::BtnCancelClick);
    BtnHelp = MakeButton(this, "BtnHelp", &TcssPropertyFrm::BtnHelpClick);
    BtnOk->setText(LoadStr(2001));
    BtnCancel->setText(LoadStr(2002));
    BtnHelp->setText(LoadStr(2003));
    BtnHelp->setIcon(LoadBitmapResource(QStringLiteral("BMP_AIDE")));
    Help::Instance().SetHelpFile(ProgramFolder() + QStringLiteral("help/help95.hlp"));
    // The property list's label, as a title.
    QString title = LoadStr(969);
    if (title.endsWith(u':'))
        title.chop(1);
    setWindowTitle(title.trimmed());

    auto *v = new QVBoxLayout(this);
    v->addWidget(cssPageCtrl, 1);
    v->addLayout(ButtonRow({BtnOk, BtnCancel, BtnHelp}));

    // Connected after both pages are added, so the change of current tab caused by adding the
    // first one does not reach cssPageCtrlChange.
    connect(cssPageCtrl, &QTabWidget::currentChanged, this, [this] { cssPageCtrlChange(cssPageCtrl); });
    FormShow(this);
}

// An empty PreviewFolder means that no preview page was written, so there is nothing to remove.
// The global pointer is cleared only if it still points to this dialog.
TcssPropertyFrm::~TcssPropertyFrm()
{
    // FormClose: the preview page goes, and its browser.
    if (!PreviewFolder.isEmpty())
        QFile::remove(PreviewFolder + PreviewFileName());
    delete PreviewBrowser;
    PreviewBrowser = nullptr;
    if (cssPropertyFrm == this)
        cssPropertyFrm = nullptr;
}

void TcssPropertyFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    LoadControls();
    CreatePreviewBrowser();
    cssPageCtrl->SetActivePage(PropertyPage);
}

void TcssPropertyFrm::LoadControls()
{
    const RBalise &r = Record();
    for (const auto &load : m_loaders)
        load(r);
    // FontList exists only on the font page; on the other pages the pointer is null and there are
    // no buttons to update.
    if (FontList)
        UpdateFontButtons();
}

void TcssPropertyFrm::StoreControls()
{
    RBalise &r = Record();
    for (const auto &store : m_storers)
        store(r);
}

// Slot -2 of the records holds the copy. There is one such slot, so a second save replaces the
// first, and RestoreRecordBackup must run before that.
void TcssPropertyFrm::SaveRecordBackup()
{
    (*m_records)[-2] = Record();
}

void TcssPropertyFrm::RestoreRecordBackup()
{
    Record() = (*m_records)[-2];
}

void TcssPropertyFrm::BtnOkClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    StoreControls();
    done(mrOk);
}

void TcssPropertyFrm::BtnCancelClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    done(mrCancel);
}

void TcssPropertyFrm::BtnHelpClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShowMoravelTopic(362);
}

bool TcssPropertyFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    // Backspace or Delete in a choice list clears the choice.
    if (Event->type() == QEvent::KeyPress) {
        auto *combo = qobject_cast<QComboBox *>(Watched);
        const int key = static_cast<QKeyEvent *>(Event)->key();
        // Editable lists are left out because there the two keys must edit the text. For the
        // others index -1 is what the storers write as no choice, and returning true keeps the key
        // from the combo.
        if (combo && !combo->isEditable() && (key == Qt::Key_Backspace || key == Qt::Key_Delete)) {
            combo->setCurrentIndex(-1);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// ----- Font list ---------------------------------------------------------------------------------

void TcssPropertyFrm::FillFontList(const QString &Families)
{
    FontList->clear();
    if (Families.isEmpty())
        return;
    for (const QString &f : Families.split(u','))
        if (!f.isEmpty())
            FontList->addItem(f);
}

// The inverse of FillFontList, keeping the order of the list. It relies on AjouterBtnClick to
// strip commas from names, or one family would come back as two.
QString TcssPropertyFrm::JoinFontList() const
{
    QStringList items;
    for (int i = 0; i < FontList->count(); ++i)
        items << FontList->item(i)->text();
    return items.join(u',');
}

// The current row is -1 when nothing is selected. With three families, row 0 allows only down, row
// 1 both ways and row 2 only up.
void TcssPropertyFrm::UpdateFontButtons()
{
    const int row = FontList->currentRow();
    AjouterBtn->setEnabled(!FontCmbBox->currentText().trimmed().isEmpty());
    EffacerBtn->setEnabled(row >= 0);
    HautBtn->setEnabled(row > 0);
    BasBtn->setEnabled(row >= 0 && row < FontList->count() - 1);
}

void TcssPropertyFrm::AjouterBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A family name cannot hold the list's separator.
    QString name = FontCmbBox->currentText().trimmed();
    name.remove(u',');
    if (name.isEmpty())
        return;
    // MatchFixedString ignores case, so "arial" is not added when "Arial" is listed.
    if (!FontList->findItems(name, Qt::MatchFixedString).isEmpty())
        return;
    if (!platform::IsInstalledFontFamily(name, Qt::CaseInsensitive)
        && MessageBox(LoadStr(120) + name + LoadStr(121), LoadStr(5000), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    FontList->addItem(name);
    FontList->setCurrentRow(FontList->count() - 1);
    UpdateFontButtons();
}

void TcssPropertyFrm::EffacerBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // takeItem hands the item over to the caller, which must delete it; with no current row it
    // returns null and the delete does nothing.
    delete FontList->takeItem(FontList->currentRow());
    UpdateFontButtons();
}

void TcssPropertyFrm::HautBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int row = FontList->currentRow();
    if (row <= 0)
        return;
    // The item is taken out before insertItem runs, so the target row counts in the shortened
    // list. Moving C up in A, B, C leaves A, B and inserts at 1, giving A, C, B.
    FontList->insertItem(row - 1, FontList->takeItem(row));
    FontList->setCurrentRow(row - 1);
    UpdateFontButtons();
}

void TcssPropertyFrm::BasBtnClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int row = FontList->currentRow();
    if (row < 0 || row >= FontList->count() - 1)
        return;
    // Moving A down in A, B, C leaves B, C and inserts at 1, giving B, A, C.
    FontList->insertItem(row + 1, FontList->takeItem(row));
    FontList->setCurrentRow(row + 1);
    UpdateFontButtons();
}
