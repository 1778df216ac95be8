// The data shell items carry in drag and drop and on the clipboard.

#include "files/shell/ShellControls.h"

using namespace platform::shell;

// Offers a tree node's shell item as mime data: an id list relative to its parent and, when a path
// can be found, a file URI and a line of text too. The formats are encoded in the constructor, and
// an uninitialised node leaves the object empty.
QByteArray IdListsToHGlobal(const ItemIdList &ParentList, const QList<ItemIdList> &ItemLists)
{
    return EncodeIdListArray(ParentList, ItemLists);
}

QByteArray FileListToHGlobal(const QStringList &Names)
{
    QList<QByteArray> paths;
    for (const QString &name : Names)
        paths << EncodeFileName(name);
    return EncodeUriList(paths);
}

QByteArray StringToHGlobal(const QString &Text)
{
    return Text.toUtf8();
}

TDataObject_shtv::TDataObject_shtv(TShTreeData &Node)
{
    if (!Node.IsInitialised())
        return;
    const QList<ItemIdList> items{Node.RelativeIdList()};
    // A node without a parent is encoded against an empty list.
    const ItemIdList parent = Node.ParentData ? Node.ParentData->AbsoluteIdList() : ItemIdList();
    setData(ShellIdListFormat(), IdListsToHGlobal(parent, items));
    platform::shell::ShellFolder folder;
    QString path;
    if (Node.ParentFolder(folder))
        folder.GetDisplayNameOf(Node.RelativeIdList(), SHGDN_FORPARSING, path);
    else
        IdListToPath(Node.AbsoluteIdList(), path);
    // Without a path, only the id list is offered.
    if (path.isEmpty())
        return;
    setData(QStringLiteral("text/uri-list"), FileListToHGlobal({path}));
    setText(DisplayFileName(path) + QStringLiteral("\r\n"));
}
