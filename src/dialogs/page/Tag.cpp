/*
 * Shows the tag reference as a tool window and inserts the chosen tag into the active document. At
 * each showing the file is read into RefLines, Nodes is made from these lines, and the tree gets
 * one top-level row per node in the same order. A row number is therefore an index into Nodes,
 * which selection, description, letter jumps and insertion all rely on. Mouse, keys and buttons
 * lead to the same few handlers, which ask SelectedNode for the row and leave the text work to the
 * plain functions declared in the header.
 */
#include "dialogs/page/Tag.h"

#include "app/Childwin.h"
#include "app/main.h"
#include "controls/FlatButton.h"
#include "controls/ImageList.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/RichEdit.h"
#include "platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace platform;

// The constructor does not set this pointer; the destructor resets it.
TTagFrm *TagFrm = nullptr;

TTagFrm::TTagFrm(QWidget *Parent) : QWidget(Parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TagFrm"));
    // Because closing deletes the object, the window must be created with new, and no pointer to
    // it may be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose); // FormClose: the window goes when closed

    // ReadTagNodes gives out the picture numbers 0 and 1, which FormShow looks up in this list.
    ImageList1 = new TImageList(16, 16, this);
    ImageList1->AddResource(QStringLiteral("BMP_HTMLPETIT1"), QColor(0x80, 0x80, 0x00));
    ImageList1->AddResource(QStringLiteral("BMP_HTMLPETIT2"), QColor(0x80, 0x80, 0x00));

    MilieuBar = new QSplitter(Qt::Vertical, this);
    MilieuBar->setObjectName(QStringLiteral("MilieuBar"));
    TreeView1 = new QTreeWidget(MilieuBar);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setRootIsDecorated(false);
    TreeView1->setItemsExpandable(false);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView1->setIconSize(QSize(16, 16));
    // Key presses meant for the tree pass through eventFilter of this window first.
    TreeView1->installEventFilter(this);
    RichEdit1 = new QTextEdit(MilieuBar);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MilieuBar->setStretchFactor(0, 4);
    MilieuBar->setStretchFactor(1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *letters = new QHBoxLayout(Panel1);
    letters->setContentsMargins(2, 2, 2, 2);
    letters->setSpacing(0);
    // The caption is more than a label: SpeedButton2Click takes the letter to jump to from it. For
    // i = 25 the button is ExplorerButton26 with the caption Z.
    for (int i = 0; i < 26; ++i) {
        auto *b = new TFlatButton(Panel1);
        b->setObjectName(QStringLiteral("ExplorerButton%1").arg(i + 1));
        b->SetCaption(QString(QChar(u'A' + i)));
        b->setFixedSize(18, 22);
        b->SetOptions(TFlatButton::TButtonOptions(TFlatButton::boShowBevel));
        b->OnClick = [this](TFlatButton *Sender) { SpeedButton2Click(Sender); };
        b->OnMouseUp = [this](TFlatButton *Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            Button12MouseUp(Sender);
        };
        ExplorerButtons[size_t(i)] = b;
        letters->addWidget(b);
    }
    letters->addSpacing(12);
    Button1 = new QPushButton(Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setText(LoadStr(7738));
    Button1->setToolTip(LoadStr(7501));
    // The insertion comes first; then the tree gets the focus of this window back from the button,
    // so that letters typed here later reach the tree.
    connect(Button1, &QPushButton::clicked, this, [this] {
        ListBox1DblClick(Button1);
        Button12MouseUp(Button1);
    });
    letters->addWidget(Button1);
    letters->addStretch(1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(true);

    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { ListBox1Click(TreeView1); });
    // A click on the row that is already current changes no current item, so it needs this
    // connection of its own to refresh the description.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { ListBox1Click(TreeView1); });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(TreeView1); });

    setWindowTitle(LoadStr(353));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(MilieuBar, 1);
    v->addWidget(Panel1);
    v->addWidget(StatusBar1);
    // The row of letter buttons sets the width, since the buttons have a fixed size and should all
    // show.
    resize(Panel1->sizeHint().width(), 360);
    // Over the documents, near the main window's left edge.
    if (Parent) {
        // A tool window is a top-level window, so move takes screen coordinates even though the
        // window has a parent.
        const QRect frame = Parent->frameGeometry();
        move(frame.left() + 40, frame.top() + 150);
    }
}

TTagFrm::~TTagFrm()
{
    // Tested so that closing one window does not wipe a pointer that has been set to another.
    if (TagFrm == this)
        TagFrm = nullptr;
}

// The two parts are joined as they are, so the program folder has to end with a separator.
QString TTagFrm::RefFile() { return ProgramFolder() + QStringLiteral("ref/htmltags.ref"); }

void TTagFrm::showEvent(QShowEvent *Event)
{
    // Whether the event is spontaneous is not asked, so a showing caused by the window system also
    // loads the file again.
    QWidget::showEvent(Event);
    FormShow(this);
}

void TTagFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1. The file, read again at every showing.
    RefLines.clear();
    QFile file(RefFile());
    // When the file cannot be read, RefLines stays empty, the tree comes up without rows and the
    // status bar counts 0.
    if (!file.open(QIODevice::ReadOnly) || !QFileInfo(file).isFile()) {
        MessageBox(LoadStr(1003).trimmed() + u' ' + QDir::toNativeSeparators(RefFile()), LoadStr(5000),
                   MB_OK | MB_ICONSTOP);
    } else {
        // A reference file is a few kilobytes; more than this is not one.
        RefLines = SplitRefLines(file.read(16 * 1024 * 1024));
    }
    // 2.
    Nodes = ReadTagNodes(RefLines);
    TreeView1->setUpdatesEnabled(false);
    {
        // Nodes is already new while the tree still holds the old rows, so a row number would
        // point to the wrong node. With signals blocked, ListBox1Click does not run in between.
        // The block ends with this scope, before a row is chosen below.
        const QSignalBlocker quiet(TreeView1);
        TreeView1->clear();
        QList<QTreeWidgetItem *> items;
        items.reserve(Nodes.size());
        for (const TTagRefNode &n : Nodes) {
            auto *item = new QTreeWidgetItem(QStringList{n.Text});
            // The codes -1 and -2 look alike here: neither gets an icon.
            if (n.Image >= 0)
                item->setIcon(0, QIcon(ImageList1->Picture(n.Image)));
            items.append(item);
        }
        // The tree takes ownership of the items, and the next clear deletes them.
        TreeView1->addTopLevelItems(items);
    }
    TreeView1->setUpdatesEnabled(true);
    // 3. The tree takes the keys: the window asks to be the active one (a
    // window manager may leave the focus where it was when a tool window
    // comes up). The first tag is chosen, so that its description shows.
    TreeView1->setFocus();
    activateWindow();
    if (!TreeView1->currentItem() && TreeView1->topLevelItemCount() > 0)
        TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    ListBox1Click(TreeView1);
    StatusBar1->showMessage(QString::number(Nodes.size()) + LoadStr(7726));
}

int TTagFrm::SelectedNode() const
{
    QTreeWidgetItem *item = TreeView1->currentItem();
    // A current row that is not selected counts as no choice, so a handler that moves the current
    // row must see to it that it is selected too.
    return item && item->isSelected() ? TreeView1->indexOfTopLevelItem(item) : -1;
}

void TTagFrm::ListBox1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const int i = SelectedNode();
    // Without a choice the description shown before stays.
    if (i < 0 || i >= Nodes.size())
        return;
    // The lookup goes by the text, not by the node's line, so two nodes with the same text show
    // the same description.
    RichEdit1->setPlainText(TagDescription(RefLines, Nodes.at(i).Text));
}

void TTagFrm::ListBox1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // 1.
    const int i = SelectedNode();
    if (i < 0 || i >= Nodes.size() || Nodes.at(i).Text.isEmpty())
        return;
    TMainForm *f = MainForm;
    // Nothing is inserted without an open document; the code below uses the active child without
    // asking again.
    if (!f || !f->ActiveMDIChild())
        return;
    // 2. and 3.
    QString begin;
    QString end;
    // For <B></B> this gives <B> and </B>, which go around the selection; for <BR> the end is
    // empty and the other branch is taken.
    SplitTagText(Nodes.at(i).Text, begin, end);
    if (!end.isEmpty()) {
        // 4. Around the selection.
        f->InsertTagAroundSelection(begin, end, 2, true, true);
    } else {
        // 5. Before the selection, which stays selected.
        TRichEdit *memo = f->ActiveMDIChild()->Memo1;
        // Length and start are read before the selection is collapsed, because the next step loses
        // the length. With nothing selected, the tag goes in at the start and leaves the selected
        // text alone.
        const int length = memo->SelLength();
        const int start = memo->SelStart();
        memo->SetSelLength(0);
        f->InsertTagAroundSelection(begin, QString(), 1, true, true);
        // The old selection has moved by the length of the tag: start 10 and length 5 become start
        // 14 after <BR>. This counts on exactly the text of begin having been inserted.
        memo->SetSel(start + int(begin.size()), length);
    }
    // 6.
    f->activateWindow();
    f->ReactivateActiveChild();
}

void TTagFrm::SpeedButton2Click(QObject *Sender)
{
    auto *button = qobject_cast<TFlatButton *>(Sender);
    if (!button || button->Caption().isEmpty())
        return;
    JumpToLetter(button->Caption().at(0));
}

void TTagFrm::JumpToLetter(QChar Letter)
{
    const int target = LetterTarget(Nodes, SelectedNode(), Letter);
    if (target < 0)
        return;
    QTreeWidgetItem *item = TreeView1->topLevelItem(target);
    TreeView1->setCurrentItem(item);
    // SelectedNode accepts only a selected row, so the row is selected explicitly as well as made
    // current.
    item->setSelected(true);
    TreeView1->scrollToItem(item);
    // Called directly because no change is signalled when the target is already the current row.
    ListBox1Click(TreeView1);
}

void TTagFrm::Button12MouseUp(QObject *Sender)
{
    Q_UNUSED(Sender);
    TreeView1->setFocus();
}

bool TTagFrm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == TreeView1 && Event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(Event);
        // A letter jumps as its button does; no other character reaches the
        // tree's own search.
        if (key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) {
            JumpToLetter(QChar(u'A' + (key->key() - Qt::Key_A)));
            return true;
        }
        // Returning true keeps the character from the tree. Keys without printable text, such as
        // the arrows, go on to it.
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QWidget::eventFilter(Watched, Event);
}
