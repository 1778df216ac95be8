#pragma once

// The JavaScript reference: a tool window, kept on top, listing the objects
// of a JavaScript version as a tree and, for the selected object, its
// methods (with its properties) or its events. A double click on a member,
// or Insert, writes the dotted name at the caret of the active document.
// The lists come from the reference files of the program's "ref" folder.

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
namespace platform {
class TStatusBar;
}

// The members of Object in the text of a member file: the lines after the
// first line equal to Object that begin with a blank, each from its second
// character on, up to the next line that does not begin with a blank.
QStringList ReferenceMembers(const QString &FileText, const QString &Object);

// The reference files of version Version (0 to 2): the object tree, the
// methods and the events, relative to the program folder.
QString ReferenceObjectFile(int Version);
QString ReferenceMemberFile(int Version, bool Methods);

// The dotted name of a tree node (its ancestors first) and Member: without
// a member, the node's own path without a final point.
QString ReferencePath(const QTreeWidgetItem *Node, const QString &Member);

class TScriptFrm : public QDialog
{
    Q_OBJECT

public:
    explicit TScriptFrm(QWidget *Parent = nullptr);
    ~TScriptFrm() override;

    // ----- Components -------------------------------------------------------
    QWidget *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *CmboJavaScript = nullptr;
    QPushButton *Methods = nullptr;
    QPushButton *Events = nullptr;
    QPushButton *Button1 = nullptr; // Insert
    QSplitter *Splitter1 = nullptr;
    QTreeWidget *TreeView1 = nullptr;
    QListWidget *ListBox1 = nullptr;
    platform::TStatusBar *StatusBar1 = nullptr;

    // True while the methods are listed.
    bool Mode = true;

    // ----- Handlers ---------------------------------------------------------
    void FormShow(QObject *Sender);
    void RadioButton1Click(QObject *Sender);
    void MethodsClick(QObject *Sender);
    void TreeView1Change(QObject *Sender);
    void ListBox1DblClick(QObject *Sender);

    // The member list of the selected node, and the status text.
    void RebuildMembers();
    // The object tree of the chosen version.
    void LoadTree();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    // Each file read and found missing is told once.
    bool ReadFile(const QString &Relative, QString &Text);
    QStringList m_told;
};

// The one instance while the window is open.
extern TScriptFrm *ScriptFrm;
