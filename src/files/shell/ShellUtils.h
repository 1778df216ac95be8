#pragma once

// Item-ID list utilities of the shell controls: measure, join, copy and
// compare lists, turn paths and special folders into lists and back, give
// display names and icons, read symbolic links (the shortcuts of this
// platform), split lists into their items, and build positional messages.
//
// Lists are values (platform::shell::ItemIdList): every routine that "gives
// a new list" returns one, and nothing has to be freed. Routines that
// succeed or fail return whether they succeeded and leave their out
// arguments nil or empty on failure.

#include "platform/shell/ItemIdList.h"
#include "platform/shell/ShellIcons.h"
#include "platform/shell/ShellNamespace.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <stdexcept>

class QWidget;
class TImageList;

using platform::shell::ItemIdList;
using platform::shell::ShellFolder;

// The errors the shell units raise (an index out of range, too many
// substitution strings).
class EShellError : public std::runtime_error
{
public:
    explicit EShellError(const QString &Message)
        : std::runtime_error(Message.toStdString())
    {
    }
    QString Message() const { return QString::fromStdString(what()); }
};

// Display-name kinds of GetDisplayName.
enum : quint8 { SHGDN_KIND_NORMAL = 0, SHGDN_KIND_INFOLDER = 1, SHGDN_KIND_FORPARSING = 2 };
// Image-list kinds of GetSystemImageList.
enum : quint8 { SHIL_KIND_SMALL = 0, SHIL_KIND_LARGE = 1 };

// CompareIdLists's answer when the lists cannot be compared.
inline constexpr int CompareIdListsError = 0x7FFFFFFF;

// 0 for nil; else the sum of all counts plus 2 for the terminator.
int GetIdListSize(const ItemIdList &List);
// A's items then B's, ended once; nil or empty inputs add nothing.
ItemIdList ConcatIdLists(const ItemIdList &A, const ItemIdList &B);
// A copy of A; the empty list for nil.
ItemIdList CopyIdList(const ItemIdList &A);
// Two absolute lists: both nil 0; one nil -1; both empty 0; one empty -1;
// otherwise the desktop's comparison by name (negative, 0 for the same item,
// positive), or CompareIdListsError when it cannot compare them.
int CompareIdLists(const ItemIdList &A, const ItemIdList &B);

// The folder of an absolute list: the desktop for nil or empty.
bool BindToFolder(const ItemIdList &List, ShellFolder &Folder);
// A path through the desktop; List nil on failure (a path that does not exist).
bool PathToIdList(const QString &Path, ItemIdList &List);
// The file-system path of List (nil is the desktop); empty when it has none.
bool IdListToPath(const ItemIdList &List, QString &Path);
// The path of special folder Csidl; empty when it has none.
void GetSpecialFolderPath(QWidget *Owner, int Csidl, QString &Path);
// The list of special folder Csidl (masked to 7 bits); false for numbers the
// namespace does not know (0 desktop, 5 documents, 0x10 desktop folder and
// 0x11 Computer are known).
bool GetSpecialFolderIdList(QWidget *Owner, int Csidl, ItemIdList &List);

// The index of an absolute list's icon in the system image list of the size
// Flags asks for (platform::shell::SHGFI_SMALLICON, SHGFI_OPENICON).
int GetItemIconIndex(const ItemIdList &List, quint32 Flags);
// The system image list: small (16) or large (32) icons, overlays 0 and 1.
TImageList *GetSystemImageList(quint8 Kind);
// The name of a relative list in Folder (nil: the desktop) for the name
// kind (0 normal, 1 in folder, 2 for parsing); empty on failure.
void GetDisplayName(const ShellFolder *Folder, const ItemIdList &List, quint8 Kind, QString &Name);

// S + Ch, unless S is empty or already ends with Ch; then S.
void AddTrailingChar(const QString &S, QChar Ch, QString &Result);
// Appends the character of S at Index to Dest and advances Index past it
// (by 2 for the two halves of a surrogate pair).
void AppendMbcsChar(int &Index, const QString &S, QString &Dest);

// What a shortcut (a symbolic link) leads to.
struct TShellLinkInfo
{
    QString Path;             // the target, absolute
    QString Unused;           // not filled
    QString Description;
    QString Arguments;
    QString IconLocation;
    int IconIndex = 0;
    QString WorkingDirectory;
    int ShowCmd = 0;
    quint16 Hotkey = 0;
    ItemIdList IdList;        // the target's list with WantIdList (nil when it does not exist)
    struct
    {
        bool Exists = false;  // the target exists
        bool Directory = false;
        qint64 Size = 0;
        QDateTime LastWriteTime;
    } FindData;
};
// Reads the symbolic link FileName; false when it is not one.
bool ResolveShortcut(const QString &FileName, TShellLinkInfo &Info, bool WantIdList);

// "%1", "%2" ... of Format replaced by Args (FormatMessage's rules: "%%"
// is a percent sign, "!s!" after a number is allowed); raises EShellError
// "FormatStrPos: Too many substitution strings" for more than 50 strings.
void FormatStrPos(const QString &Format, const QStringList &Args, QString &Result);

// The items of a list, one by one.
class TShIdListArray
{
public:
    explicit TShIdListArray(const ItemIdList &List)
        : IdList(List)
    {
    }

    ItemIdList IdList; // the list read

    // The number of items (0 for nil).
    int Count() const;
    // Item Index as a one-item list; raises EShellError "TShIdListArray -
    // index N out of range" for a nil list, a negative index, or an index at
    // or beyond Count when Count is not 0. Item 0 of an empty list is an
    // empty list; beyond, nil.
    ItemIdList Item(int Index) const;
    // The first Count - Levels items (Levels 1: the parent folder of an
    // absolute item); nil for a nil list or when there are not that many.
    ItemIdList ParentList(int Levels) const;
};
