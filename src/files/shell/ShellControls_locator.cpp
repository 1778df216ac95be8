// The folder locator with its stored form, and the state the shell controls
// share across the process.

#include "files/shell/ShellControls.h"

#include <QtEndian>

using namespace platform::shell;

// Holds one folder either as an ID list (Kind 0) or as a special folder number (Kind 1) that is
// resolved on first use and then kept in IdList. SetIdList, SetPath and Assign compare the old and
// new folder and report a difference through Change, while ReadPidl restores the stored form
// without reporting. A null list stands for the desktop. Two functions at the end supply the drag
// format name and the column state shared by the process.
ItemIdList TShellLocator::GetIdList()
{
    switch (Kind) {
    case 0:
        return IdList;
    case 1:
        if (IdList.isNull())
            GetSpecialFolderIdList(nullptr, Csidl, IdList);
        return IdList;
    default:
        return ItemIdList();
    }
}

void TShellLocator::SetIdList(const ItemIdList &List)
{
    bool changed = false;
    if (Kind == 1) {
        changed = true;
    } else if (!IdList.isNull()) {
        // The comparison has to come before IdList is replaced. A failed comparison raises no
        // OnChange, though the new list is still stored.
        const int r = CompareIdLists(IdList, List);
        changed = r != 0 && r != CompareIdListsError;
    } else {
        changed = List.size() > 2; // the empty list is the desktop it holds already
    }
    Kind = 0;
    // An empty list, like nil, is the desktop and is held as nil.
    IdList = List.size() > 2 ? List : ItemIdList();
    if (changed)
        Change();
}

void TShellLocator::GetPath(QString &Path)
{
    IdListToPath(GetIdList(), Path);
}

void TShellLocator::SetPath(const QString &Path)
{
    ItemIdList list;
    if (!Path.isEmpty() && PathToIdList(Path, list))
        SetIdList(list);
    else
        SetIdList(ItemIdList());
}

void TShellLocator::Assign(const TShellLocator *Source)
{
    if (!Source) {
        if (!IdList.isNull()) {
            IdList = ItemIdList();
            Kind = 0;
            Change();
        }
        return;
    }
    if (SameFolder(Source))
        return;
    // SameFolder has already turned away self-assignment, which this line would otherwise leave
    // with an empty list. For Kind 1 the cleared list makes GetIdList resolve the new Csidl.
    IdList = ItemIdList();
    Kind = Source->Kind;
    if (Kind == 1)
        Csidl = Source->Csidl;
    else
        IdList = Source->IdList;
    Change();
}

bool TShellLocator::SameFolder(const TShellLocator *Other)
{
    if (Other == this)
        return true;
    if (!Other || Kind != Other->Kind)
        return false;
    if (Kind == 1)
        return Csidl == Other->Csidl;
    return CompareIdLists(IdList, Other->IdList) == 0;
}

void TShellLocator::Change()
{
    if (OnChange)
        OnChange(this);
}

QByteArray TShellLocator::WritePidl() const
{
    QByteArray out;
    if (!HasPidl())
        return out;
    if (Kind != 0) {
        out.append(char(1)).append(char(Csidl));
        return out;
    }
    uchar length[4];
    qToLittleEndian<quint32>(quint32(IdList.size()), length);
    out.append(char(0)).append(reinterpret_cast<const char *>(length), 4).append(IdList.bytes());
    return out;
}

bool TShellLocator::ReadPidl(const QByteArray &Data)
{
    if (Data.isEmpty())
        return false;
    if (Data.at(0) != 0) {
        if (Data.size() != 2)
            return false;
        Kind = 1;
        Csidl = quint8(Data.at(1));
        return true;
    }
    if (Data.size() < 5)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(Data.constData()) + 1);
    // The length must account for exactly the bytes after the tag and length field: a 20-byte list
    // is stored as 25 bytes. Fields are written only after the checks pass, so bad data leaves the
    // locator unchanged.
    if (length < 2 || qint64(length) != Data.size() - 5)
        return false;
    const ItemIdList list = ItemIdList::FromBytes(Data.mid(5));
    if (list.isNull())
        return false;
    Kind = 0;
    IdList = list;
    return true;
}

// ----- Process-wide state ------------------------------------------------------------

QString ShellIdListFormat()
{
    return QLatin1String(IdListArrayMimeType);
}

TShellColumnState &ShellColumnState()
{
    static TShellColumnState state;
    return state;
}
