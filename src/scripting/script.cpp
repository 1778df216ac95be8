/*
 * Lists JavaScript objects in a tree with the members of the chosen one beside it, and writes the
 * dotted name of either into the active document. A new version reloads the tree and then the
 * members; a new node or a switch between methods and events rebuilds the members alone.
 * RebuildMembers takes no arguments but reads the combo, the current node and Mode, so these must
 * be set before it runs. The free functions choose the files, pick members out of a text and build
 * names without touching the window.
 */
#include "scripting/script.h"

#include "app/main.h"
#include "platform/Dialogs.h"
#include "platform/FormParts.h"
#include "platform/StatusBar.h"
#include "platform/StringTable.h"
#include "platform/TreeText.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace platform;

TScriptFrm *ScriptFrm = nullptr;

QStringList ReferenceMembers(const QString &FileText, const QString &Object)
{
    QStringList members;
    // An empty name would match the first empty line.
    if (Object.isEmpty())
        return members;
    QString text = FileText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    bool inside = false;
    for (const QString &line : lines) {
        // For Array, the lines Array, blank length, blank sort, Date give length and sort; Date,
        // or an empty line, ends the list.
        if (inside) {
            if (!line.startsWith(u' '))
                break;
            members << line.mid(1);
        } else if (line == Object && !line.startsWith(u' ')) {
            inside = true;
        }
    }
    return members;
}

QString ReferenceObjectFile(int Version)
{
    static const char *const names[] = {"obj10e.ref", "obj11e.ref", "obj12e.ref"};
    // The combo's index is -1 when nothing is chosen; the bounds turn that into 0, and anything
    // above 2 into 2.
    return QStringLiteral("ref/") + QLatin1String(names[qBound(0, Version, 2)]);
}

QString ReferenceMemberFile(int Version, bool Methods)
{
    static const char *const methods[] = {"funct10e.ref", "funct11e.ref", "funct12e.ref"};
    static const char *const events[] = {"even10e.ref", "even11e.ref", "even12e.ref"};
    const int v = qBound(0, Version, 2);
    return QStringLiteral("ref/") + QLatin1String(Methods ? methods[v] : events[v]);
}

QString ReferencePath(const QTreeWidgetItem *Node, const QString &Member)
{
    if (!Node)
        return QString();
    // 1.
    QString path = Node->text(0) + u'.';
    // Each ancestor goes in front: for forms below document below window the path grows from
    // forms. to document.forms. to window.document.forms. before Member is added.
    for (const QTreeWidgetItem *up = Node->parent(); up; up = up->parent())
        path = up->text(0) + u'.' + path;
    // 3.
    if (Member.isEmpty())
        return path.left(path.size() - 1);
    return path + Member;
}

TScriptFrm::TScriptFrm(QWidget *Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("ScriptFrm"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(438, 217);

    Panel1 = MakeControl<QWidget>(this, "Panel1");
    Label1 = MakeControl<QLabel>(Panel1, "Label1");
    CmboJavaScript = MakeControl<QComboBox>(Panel1, "CmboJavaScript");
    Methods = MakeButton(this, "Methods", &TScriptFrm::MethodsClick);
    Methods->setParent(Panel1);
    Events = MakeButton(this, "Events", &TScriptFrm::MethodsClick);
    Events->setParent(Panel1);
    Button1 = MakeButton(this, "Button1", &TScriptFrm::ListBox1DblClick);
    Button1->setParent(Panel1);
    for (QPushButton *b : {Methods, Events})
        b->setFlat(true);

    auto *top = new QHBoxLayout(Panel1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(Label1);
    top->addWidget(CmboJavaScript, 1);
    top->addWidget(Methods);
    top->addWidget(Events);
    top->addWidget(Button1);

    Splitter1 = MakeControl<QSplitter>(this, "Splitter1");
    TreeView1 = MakeControl<QTreeWidget>(Splitter1, "TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setIndentation(19);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1 = MakeControl<QListWidget>(Splitter1, "ListBox1");
    Splitter1->addWidget(TreeView1);
    Splitter1->addWidget(ListBox1);
    StatusBar1 = MakeControl<TStatusBar>(this, "StatusBar1");
    StatusBar1->AddPanel(0);
    StatusBar1->SetSizeGrip(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(StatusBar1);

    // FormCreate: captions, version 0.
    setWindowTitle(LoadStr(776));
    Label1->setText(LoadStr(799));
    Methods->setText(LoadStr(787));
    Events->setText(LoadStr(788));
    Button1->setText(LoadStr(7738));
    // The order is the version number used for the file names: item 1 leads to obj11e.ref.
    CmboJavaScript->addItems({QStringLiteral("JavaScript 1.0/JScript 1.0"), QStringLiteral("JavaScript 1.1"),
                              QStringLiteral("JavaScript 1.2")});
    CmboJavaScript->setCurrentIndex(0);

    // Bound after the combo is filled, so no file is read before the window is shown.
    Bind(CmboJavaScript, &QComboBox::currentIndexChanged, this, &TScriptFrm::RadioButton1Click);
    Bind(TreeView1, &QTreeWidget::currentItemChanged, this, &TScriptFrm::TreeView1Change);
    Bind(TreeView1, &QTreeWidget::itemClicked, this, &TScriptFrm::TreeView1Change);
    Bind(ListBox1, &QListWidget::itemDoubleClicked, this, &TScriptFrm::ListBox1DblClick);
}

TScriptFrm::~TScriptFrm()
{
    // Another instance may be the registered one, whose pointer must stay.
    if (ScriptFrm == this)
        ScriptFrm = nullptr;
}

void TScriptFrm::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // A spontaneous event, such as a restore after minimising, comes from the window system;
    // running FormShow then would reload the tree and lose the chosen node.
    if (!Event->spontaneous())
        FormShow(this);
}

bool TScriptFrm::ReadFile(const QString &Relative, QString &Text)
{
    // The two parts are joined without a separator, so the folder has to end in one.
    const QString path = MainForm ? MainForm->ProgramFolder + Relative : Relative;
    if (ReadReferenceFile(path, Text))
        return true;
    if (!m_told.contains(path)) {
        m_told << path;
        MessageBox(u'[' + path + u']' + LoadStr(11), LoadStr(5000), MB_OK | MB_ICONERROR);
    }
    return false;
}

void TScriptFrm::LoadTree()
{
    TreeView1->setUpdatesEnabled(false);
    {
        // Without the block, clearing the tree could run TreeView1Change while it is being
        // rebuilt. The caller has to call RebuildMembers afterwards, as FormShow and
        // RadioButton1Click do.
        const QSignalBlocker block(TreeView1);
        TreeView1->clear();
        QString text;
        if (ReadFile(ReferenceObjectFile(CmboJavaScript->currentIndex()), text)) {
            const QList<TTreeTextNode> nodes = ReadTreeText(text);
            QList<QTreeWidgetItem *> items;
            items.reserve(nodes.size());
            for (const TTreeTextNode &n : nodes) {
                // Parent is an index into the nodes before this one, so items must keep their
                // order: parents -1, 0, 1 make three levels.
                QTreeWidgetItem *item = n.Parent < 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(items.at(n.Parent));
                item->setText(0, n.Text);
                items << item;
            }
        }
    }
    TreeView1->setUpdatesEnabled(true);
}

void TScriptFrm::FormShow(QObject *Sender)
{
    Q_UNUSED(Sender);
    Mode = true;
    QFont underlined = Methods->font();
    underlined.setUnderline(true);
    QFont plain = Events->font();
    plain.setUnderline(false);
    Methods->setFont(underlined);
    Events->setFont(plain);
    LoadTree();
    RebuildMembers();
}

void TScriptFrm::RadioButton1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LoadTree();
    QApplication::restoreOverrideCursor();
    // The former node went with the old tree, so its members must go too.
    RebuildMembers();
}

void TScriptFrm::MethodsClick(QObject *Sender)
{
    Mode = Sender != Events;
    QFont on = Methods->font();
    on.setUnderline(true);
    QFont off = on;
    off.setUnderline(false);
    Methods->setFont(Mode ? on : off);
    Events->setFont(Mode ? off : on);
    RebuildMembers();
}

void TScriptFrm::TreeView1Change(QObject *Sender)
{
    Q_UNUSED(Sender);
    RebuildMembers();
}

void TScriptFrm::RebuildMembers()
{
    // 1.
    ListBox1->clear();
    // 2.
    const QTreeWidgetItem *node = TreeView1->currentItem();
    if (node && !node->text(0).isEmpty()) {
        QString text;
        // Looked up by the node's own text, not its path, so nodes with the same text in different
        // branches list the same members.
        if (ReadFile(ReferenceMemberFile(CmboJavaScript->currentIndex(), Mode), text))
            ListBox1->addItems(ReferenceMembers(text, node->text(0)));
    }
    // 3.
    StatusBar1->SetPanelText(0, QString::number(ListBox1->count()) + u' ' + LoadStr(Mode ? 787 : 788));
}

void TScriptFrm::ListBox1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    // A name needs an object and a document to go into.
    const QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node || !MainForm || !MainForm->ActiveMDIChild())
        return;
    // 2.
    const int start = MainForm->GetEditorSelStart();
    const int length = MainForm->GetEditorSelLength();
    // Leaves a bare caret at the selection's start, so the name is not put around the selected
    // text.
    MainForm->SetEditorSelLength(0);
    // 3.
    const QListWidgetItem *member = ListBox1->currentItem();
    // The current item may be unselected; then the object's path alone is written.
    const QString text = ReferencePath(node, member && member->isSelected() ? member->text() : QString());
    // 4.
    MainForm->InsertTagAroundSelection(text, QString(), 1, true, true);
    // 5.
    MainForm->SetEditorSelStart(start + int(text.size()));
    // Selects as many characters as before, now behind the name: a selection of 4 at 10 with a
    // 14-character name is set again at 24.
    MainForm->SetEditorSelLength(length);
}
