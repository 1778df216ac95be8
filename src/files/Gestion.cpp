// The project manager window: its layout, the project's items and the
// commands of its buttons, keys and pop-up.

#include "files/Gestion.h"

#include "app/AcceptedTypes.h"
#include "app/main.h"
#include "controls/ImageList.h"
#include "platform/Bitmaps.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StringTable.h"
#include "platform/UpdateLock.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

// The constructor leaves this alone, so whoever makes the window has to set it. The destructor
// clears it, and TreeView1DblClick relies on that to notice that its window is gone.
TGestionFrm *GestionFrm = nullptr;

namespace {

const QColor MaskAqua(0, 255, 255);

QString MessageCaption()
{
    return platform::LoadStr(5000);
}

void Exclamation(const QString &Text)
{
    platform::MessageBox(Text, MessageCaption(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

// The locale's long time format without the time zone, which the file's
// time does not show.
QString LongTimeFormat()
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // A format such as HH:mm:ss t loses its t, and trimming then removes the blank left at the
    // end.
    format.remove(u't');
    return format.trimmed();
}

} // namespace

QString ProjectFileDateText(const QString &Path)
{
    return ProjectFileDateText(QFileInfo(Path));
}

QString ProjectFileDateText(const QFileInfo &Info)
{
    // A missing file gives an empty text instead of the text of an invalid date.
    if (!Info.exists())
        return QString();
    const QDateTime when = Info.lastModified();
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' + locale.toString(when.time(), LongTimeFormat());
}

qint64 ProjectFileSize(const QString &Path)
{
    const QFileInfo info(Path);
    // A missing file counts as 0, the same as an empty one.
    return info.exists() ? info.size() : 0;
}

// ----- Refusals told once --------------------------------------------------------

void TAddRefusals::Refuse(int StringNumber, const QString &Text)
{
    // The string's number is the key, and the first text for it is kept. If a.htm and b.htm are
    // both refused with 54, Tell shows one message, naming a.htm.
    for (const auto &m : std::as_const(m_messages))
        if (m.first == StringNumber)
            return;
    m_messages.append({StringNumber, Text});
}

// Shows one box per kind of refusal, in the order they first came up. The messages are kept
// afterwards, so an object serves one batch of files.
void TAddRefusals::Tell() const
{
    for (const auto &m : m_messages)
        Exclamation(m.second);
}

// ----- The form ------------------------------------------------------------------

TGestionFrm::TGestionFrm(QWidget *Parent)
    // A tool window of the main window: above it, never above the
    // program's dialogs.
    : QWidget(Parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("GestionFrm"));
    resize(418, 176);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel2 = platform::MakeControl<QFrame>(this, "Panel2");
    Panel2->setFixedHeight(25);
    auto *strip = new QHBoxLayout(Panel2);
    strip->setContentsMargins(2, 1, 2, 1);
    strip->setSpacing(1);
    // Makes a button at the strip's present end, so the order of the calls is the order from left
    // to right. The button passes itself as Sender, which is how LargeBtnClick tells the four view
    // buttons apart.
    auto tool = [this, strip](const char *Name, void (TGestionFrm::*Handler)(QObject *)) {
        auto *b = platform::MakeControl<QToolButton>(Panel2, Name);
        b->setAutoRaise(true);
        b->setFixedSize(23, 22);
        b->setIconSize(QSize(16, 16));
        connect(b, &QToolButton::clicked, this, [this, b, Handler] { (this->*Handler)(b); });
        strip->addWidget(b);
        return b;
    };
    // The pop-up's items below use the same handlers, so a button and its menu item do the same
    // thing.
    SpeedButton1 = tool("SpeedButton1", &TGestionFrm::BitBtn3Click);
    SpeedButton3 = tool("SpeedButton3", &TGestionFrm::BitBtn2Click);
    SpeedButton4 = tool("SpeedButton4", &TGestionFrm::TreeView1DblClick);
    SpeedButton2 = tool("SpeedButton2", &TGestionFrm::BitBtn1Click);
    SpeedButton5 = tool("SpeedButton5", &TGestionFrm::SpeedButton5Click);
    Bevel1 = platform::MakeControl<QFrame>(Panel2, "Bevel1");
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    strip->addSpacing(4);
    strip->addWidget(Bevel1);
    strip->addSpacing(4);
    LargeBtn = tool("LargeBtn", &TGestionFrm::LargeBtnClick);
    SmallBtn = tool("SmallBtn", &TGestionFrm::LargeBtnClick);
    ListBtn = tool("ListBtn", &TGestionFrm::LargeBtnClick);
    DetailsBtn = tool("DetailsBtn", &TGestionFrm::LargeBtnClick);
    strip->addStretch(1);
    // There is no exclusive button group; LargeBtnClick itself keeps one of the four down.
    for (QToolButton *b : {LargeBtn, SmallBtn, ListBtn, DetailsBtn})
        b->setCheckable(true);
    outer->addWidget(Panel2);

    Panel1 = platform::MakeControl<QFrame>(this, "Panel1");
    auto *client = new QVBoxLayout(Panel1);
    client->setContentsMargins(0, 0, 0, 0);
    TreeView1 = new TGestionList(Panel1);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    client->addWidget(TreeView1);
    outer->addWidget(Panel1, 1);

    NomProjetPnl = platform::MakeControl<QStatusBar>(this, "NomProjetPnl");
    NomProjetPnl->setSizeGripEnabled(true);
    m_statusPanel = new QLabel(NomProjetPnl);
    // Plain text keeps a path with < or & in it from being read as markup.
    m_statusPanel->setTextFormat(Qt::PlainText);
    // A long project path is cut rather than widening the window.
    m_statusPanel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    NomProjetPnl->addWidget(m_statusPanel, 1);
    outer->addWidget(NomProjetPnl);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The item starts without a caption; FormCreate gives it one from the string table.
    auto item = [this](const char *Name, void (TGestionFrm::*Handler)(QObject *)) {
        auto *a = PopupMenu1->addAction(QString());
        a->setObjectName(QLatin1String(Name));
        connect(a, &QAction::triggered, this, [this, a, Handler] { (this->*Handler)(a); });
        return a;
    };
    Maitre1 = item("Maitre1", &TGestionFrm::BitBtn3Click);
    Enlever1 = item("Enlever1", &TGestionFrm::BitBtn2Click);
    Ouvrir1 = item("Ouvrir1", &TGestionFrm::TreeView1DblClick);
    PopupMenu1->addSeparator();
    Ouvrirtouslesfichiers1 = item("Ouvrirtouslesfichiers1", &TGestionFrm::Ouvrirtouslesfichiers1Click);
    PopupMenu1->addSeparator();
    Ajouter1 = item("Ajouter1", &TGestionFrm::BitBtn1Click);
    PopupMenu1->addSeparator();
    Sauverprojet1 = item("Sauverprojet1", &TGestionFrm::Sauverprojet1Click);
    Sauvegarderprojetcomme1 = item("Sauvegarderprojetcomme1", &TGestionFrm::Sauvegarderprojetcomme1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(PopupMenu1); });

    // Comes last because it fills and wires the controls made above.
    FormCreate();
}

TGestionFrm::~TGestionFrm()
{
    // The test keeps the end of one window from clearing the pointer when it already stands for
    // another.
    if (GestionFrm == this)
        GestionFrm = nullptr;
}

void TGestionFrm::FormCreate()
{
    setWindowTitle(platform::LoadStr(500));

    // The pictures of the items: a file, and the main file.
    m_largeImages = std::make_unique<TImageList>(20, 24);
    // The order fixes the image numbers: 0 is a plain file, 1 the main file. MainFileIndex looks
    // for 1, so the large and the small list must both keep this order.
    m_largeImages->AddResource(QStringLiteral("BMP_HTMLGROS1"), MaskAqua);
    m_largeImages->AddResource(QStringLiteral("BMP_HTMLGROS2"), MaskAqua);
    m_smallImages = std::make_unique<TImageList>(16, 16);
    m_smallImages->AddResource(QStringLiteral("BMP_HTMLPETIT1"), MaskAqua);
    m_smallImages->AddResource(QStringLiteral("BMP_HTMLPETIT2"), MaskAqua);
    // The list is given bare pointers; the form goes on owning both image lists.
    TreeView1->SetLargeImages(m_largeImages.get());
    TreeView1->SetSmallImages(m_smallImages.get());

    struct Glyph
    {
        QToolButton *Button;
        const char *Bitmap;
        int Hint;
    };
    const Glyph glyphs[] = {
        {SpeedButton1, "BMP_COCHE", 7583},      {SpeedButton3, "efface", 7585},
        {SpeedButton4, "mnu_ouvrir", 7586},     {SpeedButton2, "mnu_nouveau", 7584},
        {SpeedButton5, "mnu_ouvrirtous", 7631}, {LargeBtn, "BMP_GrosIcone", 7698},
        {SmallBtn, "BMP_PetitIcone", 7697},     {ListBtn, "BMP_LISTE", 7696},
        {DetailsBtn, "BMP_DETAILS", 7695},
    };
    for (const Glyph &g : glyphs) {
        QString hint = platform::LoadStr(g.Hint);
        // An & marks the access key in a menu caption and has no use in a tooltip, so it is taken
        // out.
        hint.remove(u'&');
        g.Button->setToolTip(hint);
        const QPixmap picture = platform::LoadBitmapResource(QLatin1String(g.Bitmap));
        // Without a picture the button shows the first letter of its hint, so that it is not left
        // blank.
        if (!picture.isNull())
            g.Button->setIcon(QIcon(picture));
        else
            g.Button->setText(hint.left(1));
    }

    Maitre1->setText(platform::LoadStr(7587));
    Enlever1->setText(platform::LoadStr(7589));
    Ouvrir1->setText(platform::LoadStr(7590));
    Ouvrirtouslesfichiers1->setText(platform::LoadStr(7591));
    Ajouter1->setText(platform::LoadStr(7588));
    Sauverprojet1->setText(platform::LoadStr(7592));
    Sauvegarderprojetcomme1->setText(platform::LoadStr(7593));

    // The list: details at start, captions not editable, several items
    // selectable, the pop-up of its own.
    QStandardItemModel *items = TreeView1->Items();
    // The columns are name, folder, date and size, numbered 0 to 3. The Item functions, AddFile
    // and CompareItems use these numbers, so a column cannot move without changing them too.
    items->setColumnCount(4);
    items->setHorizontalHeaderLabels({platform::LoadStr(7699), platform::LoadStr(7700), platform::LoadStr(7701),
                                      platform::LoadStr(7702)});
    items->setHeaderData(2, Qt::Horizontal, int(Qt::AlignHCenter | Qt::AlignVCenter), Qt::TextAlignmentRole);
    items->setHeaderData(3, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    TreeView1->SetReadOnly(true);
    TreeView1->SetMultiSelect(true);
    TreeView1->SetViewStyle(vsReport);
    TreeView1->PopupMenu = PopupMenu1;
    QTreeView *report = TreeView1->ReportView();
    report->setColumnWidth(0, 120);
    report->setColumnWidth(1, 150);
    // The date shows the day and the time: wide enough for the longest of
    // them in this locale, never narrower than its usual width.
    const QLocale locale;
    // Day, month, hour, minute and second all have two digits, so the sample has full length. It
    // is built from the same formats as ProjectFileDateText; if one changes, the other must follow
    // for the width to fit.
    const QString longestDate = locale.toString(QDate(2026, 12, 28), QLocale::ShortFormat) + u' ' +
                                locale.toString(QTime(23, 58, 58), LongTimeFormat());
    // The text's width, the header's margin on both sides and 8 to spare: a text of 130 with a
    // margin of 4 gives 130 + 8 + 8 = 146.
    report->setColumnWidth(2, std::max(58, report->fontMetrics().horizontalAdvance(longestDate) +
                                               2 * report->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8));
    report->setColumnWidth(3, 60);
    report->header()->setSectionsClickable(true);
    // A click sorts once and files added later go to the end, so an arrow would claim an order
    // that does not last.
    report->header()->setSortIndicatorShown(false);
    connect(report->header(), &QHeaderView::sectionClicked, this, &TGestionFrm::TreeView1ColumnClick);
    // Matches the report style set above, as checking the button from code does not run
    // LargeBtnClick.
    DetailsBtn->setChecked(true);

    // The index is ignored: opening works on the selected rows, not on the one that was clicked.
    TreeView1->OnDblClick = [this](QObject *, const QModelIndex &) { TreeView1DblClick(TreeView1); };
    TreeView1->OnKeyDown = [this](QKeyEvent *Event) { return TreeView1KeyDown(Event); };
    TreeView1->OnFilesDropped = [this](const QStringList &Files) { AddDroppedFiles(Files); };
    TreeView1->OnEndDrag = [this](bool Dropped) { TreeView1EndDrag(Dropped); };
    // Showing the window, or pressing a button other than the left, arms dragging.
    // TreeView1DblClick disarms it once its work is done.
    TreeView1->CanStartDrag = [this] { return m_dragArmed; };
    TreeView1->OnMouseDown = [this](Qt::MouseButton Button) {
        if (Button != Qt::LeftButton)
            m_dragArmed = true;
    };
    TreeView1->SetDragEnabled(true);
    TreeView1->SetDropsAccepted(true);
}

// ----- Items ----------------------------------------------------------------------

QStandardItem *TGestionFrm::Cell(int Row, int Column) const
{
    // The model returns null for a row or column it does not have, which is why the functions
    // below test the cell before reading it.
    return TreeView1->Items()->item(Row, Column);
}

int TGestionFrm::Count() const
{
    return TreeView1->Items()->rowCount();
}

QString TGestionFrm::ItemName(int Index) const
{
    const QStandardItem *c = Cell(Index, 0);
    return c ? c->text() : QString();
}

QString TGestionFrm::ItemFolder(int Index) const
{
    const QStandardItem *c = Cell(Index, 1);
    return c ? c->text() : QString();
}

QString TGestionFrm::ItemDate(int Index) const
{
    const QStandardItem *c = Cell(Index, 2);
    return c ? c->text() : QString();
}

QString TGestionFrm::ItemSizeText(int Index) const
{
    const QStandardItem *c = Cell(Index, 3);
    return c ? c->text() : QString();
}

int TGestionFrm::ItemImageIndex(int Index) const
{
    const QStandardItem *c = Cell(Index, 0);
    // A row that does not exist gives -1, which differs from 0, the plain file.
    return c ? c->data(ImageIndexRole).toInt() : -1;
}

void TGestionFrm::SetItemImageIndex(int Index, int ImageIndex)
{
    if (QStandardItem *c = Cell(Index, 0))
        c->setData(ImageIndex, ImageIndexRole);
}

QString TGestionFrm::ItemPath(int Index) const
{
    // The parts are simply joined, so the folder must end with a slash; AddPath sees to that.
    return ItemFolder(Index) + ItemName(Index);
}

QStringList TGestionFrm::ItemPaths() const
{
    QStringList paths;
    for (int i = 0; i < Count(); ++i)
        paths << ItemPath(i);
    return paths;
}

// The set lets AddFile and ContainsPath look a path up without walking the rows. It holds cleaned
// paths, so /docs/../img/a.gif is found as /img/a.gif. Code that changes a row's name or folder in
// place must also clear m_paths, as the count then stays the same.
const QSet<QString> &TGestionFrm::PathSet() const
{
    // Every change of the rows goes through AddFile, RemoveFile or Clear,
    // which keep the set; one made past them is caught by the count.
    if (m_paths.size() != Count()) {
        m_paths.clear();
        m_paths.reserve(Count());
        for (int i = 0; i < Count(); ++i)
            m_paths.insert(QDir::cleanPath(ItemPath(i)));
    }
    return m_paths;
}

QString TGestionFrm::AlreadyIncludedText(const QString &Name)
{
    return u'[' + Name + u']' + platform::LoadStr(54);
}

bool TGestionFrm::ContainsPath(const QString &Path) const
{
    return !Path.isEmpty() && PathSet().contains(QDir::cleanPath(Path));
}

// The set does not know rows, so this walks them. Both sides are cleaned before comparing, as in
// the set; an empty or unknown path gives -1.
int TGestionFrm::IndexOfPath(const QString &Path) const
{
    if (Path.isEmpty())
        return -1;
    const QString wanted = QDir::cleanPath(Path);
    for (int i = 0; i < Count(); ++i)
        if (QDir::cleanPath(ItemPath(i)) == wanted)
            return i;
    return -1;
}

// Returns the new row, or -1 for a refusal. With Refusals given, the reason is stored there for
// later; with null it is shown at once. The status text and the command states are left to the
// caller, which can then update them once for a whole batch.
int TGestionFrm::AddFile(const QString &Name, const QString &Folder, qint64 Size, const QString &Date,
                         TAddRefusals *Refusals)
{
    // Returns -1 itself, so that a refusal and the function's result fit in one statement.
    auto refuse = [Refusals](int Number, const QString &Text) {
        if (Refusals)
            Refusals->Refuse(Number, Text);
        else
            Exclamation(Text);
        return -1;
    };
    const QString path = QDir::cleanPath(Folder + Name);
    if (PathSet().contains(path))
        return refuse(54, AlreadyIncludedText(Name));
    if (!IsAcceptedType(Name))
        return refuse(53, platform::LoadStr(53));
    auto *name = new QStandardItem(Name);
    // A new file is never the main file by itself, not even the first one.
    name->setData(0, ImageIndexRole);
    auto *folder = new QStandardItem(Folder);
    auto *date = new QStandardItem(Date);
    date->setTextAlignment(Qt::AlignCenter);
    // Plain digits without separators, because CompareItems turns this text back into a number.
    auto *size = new QStandardItem(QString::number(Size));
    size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QStandardItem *c : {name, folder, date, size})
        c->setEditable(false);
    // The model takes ownership of the four items.
    TreeView1->Items()->appendRow({name, folder, date, size});
    // Must go with the row: a set that differs in size from the rows is built anew by PathSet at
    // its next use.
    m_paths.insert(path);
    if (MainForm)
        MainForm->ProjectModified = true;
    return Count() - 1;
}

int TGestionFrm::AddPath(const QString &Path, TAddRefusals *Refusals)
{
    const QFileInfo info(Path);
    QString folder = info.path();
    // For /docs/a.htm the folder is /docs and gets its slash; for a file in the root it is /
    // already.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return AddFile(info.fileName(), folder, ProjectFileSize(Path), ProjectFileDateText(Path), Refusals);
}

void TGestionFrm::RemoveFile(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    // Has to come before the row goes, since ItemPath reads the row's cells.
    m_paths.remove(QDir::cleanPath(ItemPath(Index)));
    TreeView1->Items()->removeRow(Index);
    UpdateStatusText(true);
    if (MainForm) {
        MainForm->ProjectModified = true;
        // The rows below have moved up, so the index is looked up again. With the main file in row
        // 4, removing row 2 gives 3, and removing row 4 gives -1.
        MainForm->ProjectMainFileIndex = MainFileIndex();
        MainForm->UpdateCommandStates();
    }
}

// Unlike RemoveFile, this leaves the modified flag, the main file's index, the status text and the
// command states for the caller to settle.
void TGestionFrm::Clear()
{
    TreeView1->Items()->removeRows(0, Count());
    m_paths.clear();
}

// The picture number is the window's own record of which file is the main one. It is stored in the
// row's item, so the mark moves with the file when the list is sorted.
int TGestionFrm::MainFileIndex() const
{
    for (int i = 0; i < Count(); ++i)
        if (ItemImageIndex(i) == 1)
            return i;
    return -1;
}

// An index that matches no row, such as -1, takes the mark from every file. The main window's
// index and modified flag are not touched here.
void TGestionFrm::SetMainFile(int Index)
{
    for (int i = 0; i < Count(); ++i)
        SetItemImageIndex(i, i == Index ? 1 : 0);
}

// The rows come back in ascending order, whatever order they were picked in. isRowSelected asks
// for the whole row, so code that selects here uses the Rows flag.
QList<int> TGestionFrm::SelectedIndexes() const
{
    QList<int> rows;
    for (int i = 0; i < Count(); ++i)
        if (TreeView1->selectionModel()->isRowSelected(i, QModelIndex()))
            rows << i;
    return rows;
}

void TGestionFrm::SetSelected(int Index, bool Selected)
{
    const QModelIndex index = TreeView1->Items()->index(Index, 0);
    if (!index.isValid())
        return;
    // Neither flag clears anything, so the other rows keep their state; SortByColumn relies on
    // this to restore several rows one by one.
    TreeView1->selectionModel()->select(index, (Selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                                   | QItemSelectionModel::Rows);
}

void TGestionFrm::ClearSelection()
{
    TreeView1->selectionModel()->clearSelection();
}

QString TGestionFrm::StatusText() const
{
    return m_statusPanel->text();
}

void TGestionFrm::SetStatusText(const QString &Text)
{
    m_statusPanel->setText(Text);
    m_statusPanel->setToolTip(Text); // the whole text when the panel cuts it
}

// String 498 takes the place of the project's name while it has none. After a removal a blank goes
// between the count and string 499.
void TGestionFrm::UpdateStatusText(bool AfterRemoval)
{
    const QString project = MainForm && !MainForm->ProjectFileName.isEmpty() ? MainForm->ProjectFileName
                                                                               : platform::LoadStr(498);
    SetStatusText(project + QStringLiteral(", ") + QString::number(Count()) + (AfterRemoval ? QStringLiteral(" ") : QString())
                  + platform::LoadStr(499));
}

TViewStyle TGestionFrm::ViewStyle() const
{
    return TreeView1->ViewStyle();
}

// ----- Sorting -------------------------------------------------------------------

int TGestionFrm::CompareItems(int Row1, int Row2, int Column) const
{
    // Sizes are compared as numbers, since as text 1000 would come before 999. A text that is not
    // a number counts as 0.
    if (Column == 3) {
        const qint64 a = ItemSizeText(Row1).toLongLong();
        const qint64 b = ItemSizeText(Row2).toLongLong();
        // Compared instead of subtracted, as a difference of two 64-bit sizes may not fit the int
        // result.
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // A column outside the text columns takes the nearest one, so -1 compares names.
    const QStandardItem *a = Cell(Row1, qBound(0, Column, 2));
    const QStandardItem *b = Cell(Row2, qBound(0, Column, 2));
    return QString::compare(a ? a->text() : QString(), b ? b->text() : QString(), Qt::CaseInsensitive);
}

void TGestionFrm::SortByColumn(int Column)
{
    const int n = Count();
    // The order is worked out on row numbers first, because CompareItems reads the cells by row
    // and needs them in place. Sizes 30, 10 and 20 give the order 1, 2, 0: new row 0 is old row 1.
    // The stable sort leaves equal rows in their former order.
    std::vector<int> order(size_t(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this, Column](int a, int b) { return CompareItems(a, b, Column) < 0; });

    // Saved before the rows are taken out, which drops them from the selection.
    const QList<int> selected = SelectedIndexes();
    const int focused = TreeView1->ItemFocused().isValid() ? TreeView1->ItemFocused().row() : -1;
    QStandardItemModel *items = TreeView1->Items();
    std::vector<QList<QStandardItem *>> rows;
    rows.reserve(size_t(n));
    // Taking row 0 moves the rest up, so the rows arrive in their old order and rows[i] is old row
    // i. The items belong to this code until appendRow gives them back, and they keep their data,
    // the main file's picture included.
    for (int i = 0; i < n; ++i)
        rows.push_back(items->takeRow(0));
    for (int i = 0; i < n; ++i)
        items->appendRow(rows[size_t(order[size_t(i)])]);
    for (int i = 0; i < n; ++i) {
        // In the example above, a selected old row 0 is found again at new row 2. A focused value
        // of -1 matches nothing, and no focus is set.
        const int from = order[size_t(i)];
        if (selected.contains(from))
            SetSelected(i, true);
        if (from == focused)
            TreeView1->SetItemFocused(items->index(i, 0));
    }
    // The main file may have a new row, so the main window's index is refreshed.
    if (MainForm)
        MainForm->ProjectMainFileIndex = MainFileIndex();
}

void TGestionFrm::TreeView1ColumnClick(int Column)
{
    SortByColumn(Column);
}

// ----- Bounds ----------------------------------------------------------------------

QRect TGestionFrm::RestoredBounds(const QRect &Stored, const QRect &Screen)
{
    // Keeps at least 4 pixels of the window on the screen, with its size unchanged. On a screen
    // from 0 to 1024, a window 418 wide stored at -500 goes to 4 - 418 = -414, and one stored at
    // 1100 goes to 1020.
    auto keep = [](int Position, int Size, int Start, int Extent) {
        if (Position + Size < Start + 4)
            return Start + 4 - Size;
        if (Position > Start + Extent - 4)
            return Start + Extent - 4;
        return Position;
    };
    return QRect(keep(Stored.left(), Stored.width(), Screen.left(), Screen.width()),
                 keep(Stored.top(), Stored.height(), Screen.top(), Screen.height()), Stored.width(), Stored.height());
}

// Tries the space right of the main window, then the space left of it, and last a corner inside
// the document area. The + 1 terms are there because QRect's right and bottom are the last pixel
// inside, not the edge after it.
QRect TGestionFrm::FirstBounds(const QSize &Size, const QRect &Main, const QRect &Documents, const QRect &Screen)
{
    constexpr int Gap = 8; // from the main window's edge, room for a frame
    const int w = std::min(Size.width(), Screen.width());
    const int h = std::min(Size.height(), Screen.height());
    // The size was cut to the screen's above, so the upper limit is not below the lower one, which
    // std::clamp requires.
    const int top = std::clamp(Main.top(), Screen.top(), Screen.bottom() + 1 - h);
    // A main window ending at pixel 1199 and a width of 418 need 1199 + 1 + 8 + 418 = 1626 pixels;
    // on a screen 1920 wide that fits, and the window starts at 1208.
    if (Main.right() + 1 + Gap + w <= Screen.right() + 1)
        return QRect(Main.right() + 1 + Gap, top, w, h);
    if (Main.left() - Gap - w >= Screen.left())
        return QRect(Main.left() - Gap - w, top, w, h);
    // In the document area's bottom-right corner, as far in as it fits.
    const QRect area = Documents.intersected(Screen);
    // With an area ending at pixel 1023 and a width of 418, x is 1023 + 1 - 8 - 418 = 598. In an
    // area too small for the window, the area's left or top edge is used.
    const int x = std::max(area.left(), area.right() + 1 - Gap - w);
    const int y = std::max(area.top(), area.bottom() + 1 - Gap - h);
    // The last clamp holds the window on the screen even when the document area is smaller than
    // the window or lies outside the screen.
    return QRect(std::clamp(x, Screen.left(), Screen.right() + 1 - w), std::clamp(y, Screen.top(), Screen.bottom() + 1 - h),
                 w, h);
}

void TGestionFrm::showEvent(QShowEvent *Event)
{
    QWidget::showEvent(Event);
    // Spontaneous events come from the window system, for instance when a minimized window
    // returns. Placing the window again then would move it and clear the selection.
    if (!Event->spontaneous())
        FormShow();
}

void TGestionFrm::hideEvent(QHideEvent *Event)
{
    QWidget::hideEvent(Event);
    // A window hidden by the window system is not stored, as the program has not closed it.
    if (!Event->spontaneous())
        FormHide();
}

void TGestionFrm::FormShow()
{
    // The bounds are those of the window's client area, stored and restored
    // alike: a window made again knows its frame only once the window
    // manager has framed it, so a frame origin stored at one showing would
    // be taken for the client's at the next, and the window would creep by
    // its frame's size each time.
    if (MainForm) {
        const TManagerBounds &b = MainForm->ManagerBounds;
        QScreen *screen = MainForm->screen() ? MainForm->screen() : QGuiApplication::primaryScreen();
        QRect r;
        // Placed is set by FormHide, so the first showing looks for a place and later ones restore
        // the stored one. The width and height are read in both cases, so they need values before
        // the first showing.
        if (b.Placed) {
            r = RestoredBounds(QRect(b.Left, b.Top, b.Width, b.Height), screen ? screen->geometry() : QRect(0, 0, 1024, 768));
        } else {
            // The first showing: by the main window, never over its menus,
            // bars and tabs. The window's frame is taken as large as the
            // main window's.
            const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
            // Without a document area the whole main window stands in for it. Its corner is mapped
            // to screen coordinates, which the other rectangles use too.
            QWidget *documents = MainForm->MDIClient ? static_cast<QWidget *>(MainForm->MDIClient) : MainForm;
            const QRect area(documents->mapToGlobal(QPoint(0, 0)), documents->size());
            const QRect mainFrame = MainForm->frameGeometry();
            const QRect mainClient = MainForm->geometry();
            // Frame and client area may be equal, giving zero; a negative difference is raised to
            // zero.
            const QSize frame = (mainFrame.size() - mainClient.size()).expandedTo(QSize(0, 0));
            const QPoint clientOffset = mainClient.topLeft() - mainFrame.topLeft();
            r = FirstBounds(QSize(b.Width, b.Height) + frame, mainFrame, area, available);
            // FirstBounds placed the window with its frame, while setGeometry takes the client
            // area. With a frame of 8 by 30 and an offset of 4,26, a framed 426 by 206 at 1208,100
            // becomes 418 by 176 at 1212,126.
            r = QRect(r.topLeft() + clientOffset, r.size() - frame);
        }
        setGeometry(r);
    }
    ClearSelection();
    m_dragArmed = true;
}

void TGestionFrm::FormHide()
{
    if (!MainForm)
        return;
    TManagerBounds &b = MainForm->ManagerBounds;
    const QRect r = geometry();
    b.Width = r.width();
    b.Height = r.height();
    b.Left = r.x();
    b.Top = r.y();
    // From now on FormShow restores these bounds instead of looking for a first place.
    b.Placed = true;
}

// ----- Commands -------------------------------------------------------------------

void TGestionFrm::BitBtn3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Marks the one selected file as the main file, or takes the mark away if it has it. An empty
    // project and an empty selection get the same message; two or more selected files get another,
    // as there can be one main file.
    if (Count() == 0) {
        Exclamation(platform::LoadStr(74));
        return;
    }
    const int marked = MainFileIndex();
    const QList<int> selected = SelectedIndexes();
    if (selected.size() >= 2) {
        Exclamation(platform::LoadStr(81));
        return;
    }
    if (selected.isEmpty()) {
        Exclamation(platform::LoadStr(74));
        return;
    }
    const int chosen = selected.first();
    if (chosen == marked) {
        SetItemImageIndex(chosen, 0);
        if (MainForm)
            MainForm->ProjectMainFileIndex = -1;
    } else {
        // The old mark goes before the new one is set, so that no two rows carry picture 1.
        if (marked >= 0)
            SetItemImageIndex(marked, 0);
        SetItemImageIndex(chosen, 1);
        if (MainForm)
            MainForm->ProjectMainFileIndex = chosen;
    }
    TreeView1->View()->viewport()->update();
    if (MainForm) {
        MainForm->ProjectModified = true;
        MainForm->UpdateCommandStates();
    }
}

void TGestionFrm::BitBtn2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (Count() == 0) {
        Exclamation(platform::LoadStr(74));
        return;
    }
    bool any = false;
    int i = 0;
    // The index moves on only past a row that stays, because a removal brings the next row to the
    // same index. With rows 1 and 2 selected, row 1 goes, old row 2 becomes row 1 and goes in the
    // next turn.
    while (i < Count()) {
        if (TreeView1->selectionModel()->isRowSelected(i, QModelIndex())) {
            any = true;
            RemoveFile(i);
        } else {
            ++i;
        }
    }
    if (!any)
        Exclamation(platform::LoadStr(74));
}

void TGestionFrm::BitBtn1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    if (!MainForm)
        return;
    // The dialog opens in the active document's folder, where the pages
    // that go with it are.
    QStringList files;
    if (!MainForm->ExecuteFileDialog(0, QString(), files,
                                     TMainForm::FileDialogHooks::StartingIn(MainForm->ActiveDocumentFolder()))
        || files.isEmpty())
        return;
    // Collects the reasons while files are added, so that choosing many files already in the
    // project gives one message instead of one per file.
    TAddRefusals refusals;
    {
        // The lock ends with this block, before Tell, so no message box comes up while the main
        // window's updates are held.
        platform::WindowUpdateLock lock(MainForm);
        for (const QString &path : files)
            AddPath(path, &refusals);
        AfterAdding();
    }
    TreeView1->View()->viewport()->update();
    refusals.Tell();
}

void TGestionFrm::AddDroppedFiles(const QStringList &Files)
{
    TAddRefusals refusals;
    {
        // A pointer, because the lock is made only when there is a main window; it still ends with
        // the block, before Tell.
        std::unique_ptr<platform::WindowUpdateLock> lock;
        if (MainForm)
            lock = std::make_unique<platform::WindowUpdateLock>(MainForm);
        // Folders and files of other types are passed over without a message. A file the project
        // already has still reaches AddPath and is reported.
        for (const QString &path : Files)
            if (!QFileInfo(path).isDir() && IsAcceptedType(path))
                AddPath(path, &refusals);
        AfterAdding();
    }
    refusals.Tell();
}

// Called once after a batch, since AddFile does not update the status text or the command states.
void TGestionFrm::AfterAdding()
{
    UpdateStatusText();
    if (MainForm)
        MainForm->UpdateCommandStates();
    if (Count() > 0) {
        const QModelIndex last = TreeView1->Items()->index(Count() - 1, 0);
        // Select without a clearing flag adds the last row to the selection and leaves earlier
        // choices in place.
        TreeView1->selectionModel()->select(last, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        TreeView1->SetItemFocused(last);
    }
}

void TGestionFrm::TreeView1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Opening a document or showing a message can let further events in. The Tag of 1 makes a
    // second double-click return at once until this run has ended.
    if (TreeView1->Tag == 1)
        return;
    TreeView1->Tag = 1;
    if (Count() == 0) {
        Exclamation(platform::LoadStr(74));
    } else {
        bool any = false;
        // Count is read again at every turn, because opening a document may change the project.
        for (int i = 0; i < Count(); ++i) {
            if (!TreeView1->selectionModel()->isRowSelected(i, QModelIndex()))
                continue;
            any = true;
            const QString path = ItemPath(i);
            if (QFileInfo::exists(path)) {
                if (MainForm) {
                    MainForm->OpenProjectDocument(path);
                    MainForm->LastFolder = ItemFolder(i);
                }
            } else {
                // A file missing from the disk is reported, and the loop goes on to the next
                // selected one.
                Exclamation(platform::LoadStr(55));
            }
            // Opening may have destroyed this window, and the destructor then cleared GestionFrm.
            // No member may be touched after that, so this returns without even resetting the Tag.
            if (!GestionFrm || GestionFrm != this)
                return; // the project closed meanwhile
        }
        if (!any)
            Exclamation(platform::LoadStr(74));
    }
    if (isHidden())
        show();
    TreeView1->View()->viewport()->update();
    // Has to come after show, whose FormShow arms dragging again.
    m_dragArmed = false;
    TreeView1->Tag = 0;
}

void TGestionFrm::SpeedButton5Click(QObject *Sender)
{
    // The main window runs its own command, found by the handler's name, so the text must match
    // that name exactly. The save commands below work the same way.
    if (MainForm)
        MainForm->RunHandler(QStringLiteral("Ou1Click"), Sender);
}

void TGestionFrm::Ouvrirtouslesfichiers1Click(QObject *Sender)
{
    SpeedButton5Click(Sender);
}

void TGestionFrm::Sauverprojet1Click(QObject *Sender)
{
    if (MainForm)
        MainForm->RunHandler(QStringLiteral("SauvegarderProjet1Click"), Sender);
}

void TGestionFrm::Sauvegarderprojetcomme1Click(QObject *Sender)
{
    if (MainForm)
        MainForm->RunHandler(QStringLiteral("SauvegarderProjetcomme1Click"), Sender);
}

void TGestionFrm::LargeBtnClick(QObject *Sender)
{
    struct Look
    {
        QToolButton *Button;
        TViewStyle Style;
    };
    const Look looks[] = {{LargeBtn, vsIcon}, {SmallBtn, vsSmallIcon}, {ListBtn, vsList}, {DetailsBtn, vsReport}};
    for (const Look &l : looks) {
        if (l.Button == Sender) {
            // A click on the button that is already down has toggled it up, so it is set again;
            // the style is then simply applied once more.
            l.Button->setChecked(true);
            TreeView1->SetViewStyle(l.Style);
        } else {
            l.Button->setChecked(false);
        }
    }
}

void TGestionFrm::PopupMenu1Popup(QObject *Sender)
{
    Q_UNUSED(Sender);
    Ouvrirtouslesfichiers1->setEnabled(Count() > 0);
    // Counted at each opening, so the items follow the selection of the moment. Maitre1 needs
    // exactly one file, just as BitBtn3Click refuses two or more.
    const qsizetype selected = SelectedIndexes().size();
    Maitre1->setEnabled(selected == 1);
    Enlever1->setEnabled(selected >= 1);
    Ouvrir1->setEnabled(selected >= 1);
    Ajouter1->setEnabled(true);
    Sauverprojet1->setEnabled(true);
    Sauvegarderprojetcomme1->setEnabled(true);
}

bool TGestionFrm::TreeView1KeyDown(QKeyEvent *Event)
{
    // True tells the list that the key has been used. Insert and Delete run the same handlers as
    // the buttons, messages included.
    switch (Event->key()) {
    case Qt::Key_Insert:
        BitBtn1Click(TreeView1);
        return true;
    case Qt::Key_Delete:
        BitBtn2Click(TreeView1);
        return true;
    default:
        return false;
    }
}

void TGestionFrm::TreeView1EndDrag(bool Dropped)
{
    // A drag that ended without a drop has changed nothing that needs drawing.
    if (Dropped)
        TreeView1->View()->viewport()->update();
}
