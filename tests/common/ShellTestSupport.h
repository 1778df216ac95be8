#pragma once

// Shared set-up of the shell tests: trees of files with any names (byte
// paths), the desktop, documents and home folders in scratch folders, and a
// trash that keeps what it takes in a scratch folder (or refuses it).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/shell/ItemIdList.h"

#include <functional>

class QModelIndex;
class QPoint;
class TShCustomListView;

namespace shelltest {

// A fresh folder of the test's scratch folder (its byte path).
QByteArray NewTree(const QString &Name);
// Makes a file with Content, a folder, a symbolic link to Target; fails the
// test executable when it cannot.
void MakeFile(const QByteArray &Path, const QByteArray &Content = QByteArray());
void MakeFolder(const QByteArray &Path);
void MakeLink(const QByteArray &Target, const QByteArray &Path);
bool Exists(const QByteArray &Path);
bool IsFolder(const QByteArray &Path);
QByteArray ReadBytes(const QByteArray &Path);
// Whether two absolute lists name the same item. Lists made at different
// times differ in their bytes when a folder on the way changed meanwhile
// (each item keeps its time of change, and other programs change the
// scratch folder's parents at any time): they are compared by name, as the
// controls compare them.
bool SameItem(const platform::shell::ItemIdList &A, const platform::shell::ItemIdList &B);
// The names in a folder, sorted by their bytes.
QList<QByteArray> Names(const QByteArray &Folder);

// While it lives, the desktop (CSIDL 0 and 0x10), documents (5) and home
// folders of the namespace are scratch folders.
class ScratchPlaces
{
public:
    ScratchPlaces();
    ~ScratchPlaces();
    QByteArray Desktop;
    QByteArray Documents;
    QByteArray Home;
};

// While it lives, the trash is a scratch folder (Available) or refuses
// every item.
class ScratchTrash
{
public:
    explicit ScratchTrash(bool Available = true);
    ~ScratchTrash();
    QByteArray Folder;
    QList<QByteArray> Taken; // the paths the trash took, in order
};

// While it lives, $HOME is a fresh scratch folder (nothing in it, so no
// trash yet) and $XDG_DATA_HOME is Data, or unset when Data is empty.
class ScratchHome
{
public:
    explicit ScratchHome(const QByteArray &Data = QByteArray());
    ~ScratchHome();
    ScratchHome(const ScratchHome &) = delete;
    ScratchHome &operator=(const ScratchHome &) = delete;
    QByteArray Home;

private:
    QByteArray m_home;
    QByteArray m_data;
    bool m_hadHome = false;
    bool m_hadData = false;
};

// Presses the left button on Item of List and moves the mouse away with the
// button held, past the drag distance, as a user starting a drag does (the
// view's own press and move handling decides whether a drag starts). The
// release goes to the view only when no drag started.
void DragItemOut(TShCustomListView &List, const QModelIndex &Item);

// Runs Open, which shows a context menu (tracked modally), and gives the
// texts of its entries in order (separators left out); picks the entry
// whose text is Pick, else closes the menu. Empty when no menu showed.
QStringList ContextMenuTexts(const std::function<void()> &Open, const QString &Pick = QString());

} // namespace shelltest
