#pragma once

// The shell combo: a drop-down list of indented folders with their icons
// (the file dialog's "Look in" box, the preferences' search start). For a
// current folder several levels deep it holds, in this order:
//   the desktop (indent 0);
//   the desktop's folders (1), among them Computer, directly followed by
//   its volumes (2);
//   right after the current folder's volume, the chain of folders down to
//   the current folder (3 and on), which is selected and shows the open
//   folder's icon;
//   then the remaining volumes and desktop folders.
//
// Choosing an entry makes it the current folder. The combo drives a linked
// shell list or a linked shell tree, never both: linking one while the
// other is linked is ignored until that link is cleared. Links are guarded
// pointers; a freed linked control is forgotten.
//
// A folder the combo cannot read is shown with the system's reason; the
// combo keeps the folder it showed before.

#include "controls/ImageList.h"
#include "files/shell/ShellControls.h"
#include "files/shell/ShellImageCombo.h"

#include <QPointer>

#include <functional>

class TShCustomShellList;
class TShCustomShellTree;

enum TShellComboOption : int {
    ptscoAutofill = 0,
    ptscoNonFilesystemAncestors = 1,
};
using TShellComboOptions = quint8;
inline constexpr TShellComboOptions ShellComboOptionBit(TShellComboOption Option)
{
    return TShellComboOptions(1u << Option);
}

class TShCustomShellCombo : public TShCustomImageCombo
{
    Q_OBJECT

public:
    explicit TShCustomShellCombo(QWidget *Parent = nullptr);
    ~TShCustomShellCombo() override;

    // The current folder: set it by path or by list; it refills the combo
    // and drives the linked control.
    TShellLocator *Folder() { return &m_folder; }

    // Bit 0 fill when shown and after each folder change, bit 1 admit
    // folders outside the file system (both on). A change shows at the next
    // fill.
    TShellComboOptions Options = 3;

    // Rebuilds the entries for the current folder. False when the desktop
    // could not be listed (nothing is left then but what was built).
    bool FillCombo();
    // Moves the current folder up Levels levels along the entries (a volume
    // goes to Computer, Computer to the desktop); nothing at the desktop.
    void GoUp(int Levels);
    // The record of entry Index; nullptr outside.
    TShComboData *ItemShellData(int Index) const;
    // The current folder becomes the node's (a linked tree's call).
    void SetFolderFromTreeNode(const QModelIndex &Node);
    // With Run, the linked tree's and list's waiting refreshes run now.
    void FlushLinkedRefresh(bool Run);

    TShCustomShellList *ShellList() const;
    void SetShellList(TShCustomShellList *List);
    TShCustomShellTree *ShellTree() const;
    void SetShellTree(TShCustomShellTree *Tree);

    // The index of the entry whose absolute list is List; -1 when none.
    int IndexOfIdList(const ItemIdList &List) const;

Q_SIGNALS:
    // The current folder changed (after the refill).
    void Changed();

protected:
    void showEvent(QShowEvent *Event) override;
    void DeleteData(void *Data) override;
    // Whether a folder is admitted; every one here.
    virtual bool AcceptFolder(const ShellFolder &Parent, const ItemIdList &Item, quint32 Attributes);
    virtual void FolderChanged();

private:
    void AddFolderLevel(const ShellFolder &Folder, const ItemIdList &ParentList, QList<ItemIdList> &Target,
                        bool &TargetPending, int Level);
    void AddAncestorChain(const ShellFolder &Folder, const ItemIdList &FolderList, const QList<ItemIdList> &Target,
                          int Level);
    TShImageComboItem *AddShellItem(const ShellFolder &Parent, const ItemIdList &ParentList, const ItemIdList &Item,
                                    const QString &Caption, quint32 Attributes, int Indent, bool Open);
    void Chosen(int Index);

    TShellLocator m_folder;
    QPointer<TShCustomShellList> m_shellList;
    QPointer<TShCustomShellTree> m_shellTree;
    int m_changeDepth = 0;
    bool m_shown = false;
    ItemIdList m_shownIdList; // the folder the entries were built for
};

class TShellCombo : public TShCustomShellCombo
{
    Q_OBJECT

public:
    using TShCustomShellCombo::TShCustomShellCombo;
};
