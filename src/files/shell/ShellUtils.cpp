/*
 * Wraps the platform's shell namespace in plain functions and adds two pieces of logic of its own:
 * reading symbolic links and filling numbered placeholders in messages. Nil and empty lists are
 * kept apart: empty stands for the desktop, and path and name lookups swap a nil list for
 * ItemIdList::Desktop() before they ask the shell. No state is held here between calls. Failure
 * shows in the return value or in an emptied out argument; FormatStrPos and TShIdListArray::Item
 * throw EShellError instead.
 */
#include "files/shell/ShellUtils.h"

#include "platform/shell/ShellIcons.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform::shell;

int GetIdListSize(const ItemIdList &List)
{
    return List.size();
}

ItemIdList ConcatIdLists(const ItemIdList &A, const ItemIdList &B)
{
    return A + B;
}

ItemIdList CopyIdList(const ItemIdList &A)
{
    return A.isNull() ? ItemIdList::Desktop() : A;
}

// Nil and empty lists are settled first, so the desktop is asked only about two lists that both
// hold items. A lone nil or empty list gives -1 on whichever side it stands, so there it means
// different rather than smaller.
int CompareIdLists(const ItemIdList &A, const ItemIdList &B)
{
    if (A.isNull() && B.isNull())
        return 0;
    if (A.isNull() || B.isNull())
        return -1;
    if (A.isEmpty() && B.isEmpty())
        return 0;
    if (A.isEmpty() || B.isEmpty())
        return -1;
    int result = 0;
    if (!ShellFolder::Desktop().CompareIDs(ColumnName, A, B, result))
        return CompareIdListsError;
    // Only the low 16 bits count, read as signed: 0xFFFF becomes -1. The narrow range also keeps a
    // real answer from equalling CompareIdListsError.
    return qint16(result);
}

bool BindToFolder(const ItemIdList &List, ShellFolder &Folder)
{
    return ShellFolder::Bind(List, Folder);
}

bool PathToIdList(const QString &Path, ItemIdList &List)
{
    List = ItemIdList();
    if (Path.isEmpty() || Path.size() > 4096)
        return false;
    return ShellFolder::Desktop().ParseDisplayName(Path, List);
}

bool IdListToPath(const ItemIdList &List, QString &Path)
{
    Path = DecodeFileName(IdListPath(List.isNull() ? ItemIdList::Desktop() : List));
    return !Path.isEmpty();
}

void GetSpecialFolderPath(QWidget *Owner, int Csidl, QString &Path)
{
    ItemIdList list;
    // Cleared first, so that a folder without a list leaves no old path behind.
    Path.clear();
    if (GetSpecialFolderIdList(Owner, Csidl, list))
        IdListToPath(list, Path);
}

bool GetSpecialFolderIdList(QWidget *Owner, int Csidl, ItemIdList &List)
{
    Q_UNUSED(Owner);
    // Bits above the lowest seven are dropped: 0x8005 asks for folder 5.
    List = SpecialFolderIdList(Csidl & 0x7F);
    return !List.isNull();
}

int GetItemIconIndex(const ItemIdList &List, quint32 Flags)
{
    return ItemIconIndex(List, Flags);
}

TImageList *GetSystemImageList(quint8 Kind)
{
    return SystemImageList(Kind == SHIL_KIND_SMALL);
}

void GetDisplayName(const ShellFolder *Folder, const ItemIdList &List, quint8 Kind, QString &Name)
{
    // A kind that is neither 1 nor 2 falls through to the normal name.
    const quint32 flags = Kind == SHGDN_KIND_INFOLDER     ? SHGDN_INFOLDER
                          : Kind == SHGDN_KIND_FORPARSING ? SHGDN_FORPARSING
                                                          : SHGDN_NORMAL;
    const ShellFolder folder = Folder ? *Folder : ShellFolder::Desktop();
    if (!folder.GetDisplayNameOf(List.isNull() ? ItemIdList::Desktop() : List, flags, Name))
        Name.clear();
}

void AddTrailingChar(const QString &S, QChar Ch, QString &Result)
{
    Result = S.isEmpty() || S.endsWith(Ch) ? S : S + Ch;
}

// An Index out of range changes nothing, so a caller's loop must test Index itself to end. A
// surrogate without its partner is copied alone and advances Index by 1.
void AppendMbcsChar(int &Index, const QString &S, QString &Dest)
{
    if (Index < 0 || Index >= S.size())
        return;
    const QChar c = S.at(Index);
    if (c.isHighSurrogate() && Index + 1 < S.size() && S.at(Index + 1).isLowSurrogate()) {
        Dest += c;
        Dest += S.at(Index + 1);
        Index += 2;
        return;
    }
    Dest += c;
    Index += 1;
}

bool ResolveShortcut(const QString &FileName, TShellLinkInfo &Info, bool WantIdList)
{
    Info = TShellLinkInfo();
    const QByteArray link = EncodeFileName(FileName);
    struct stat st;
    // lstat looks at the link itself; stat would follow it and S_ISLNK would never hold.
    if (link.isEmpty() || ::lstat(link.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return false;
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlink(link.constData(), target.data(), size_t(target.size()));
    // readlink cuts a long target without an error, so a completely filled buffer counts as
    // failure. The longest target accepted is 4095 bytes.
    if (n <= 0 || n >= target.size())
        return false;
    target.truncate(n);
    // A relative target starts from the link's own directory: "/home/u/a" pointing to "../x/b"
    // gives "/home/u/../x/b", which the loop below reduces to "/home/x/b".
    if (!target.startsWith('/')) {
        const qsizetype slash = link.lastIndexOf('/');
        target = (slash >= 0 ? link.left(slash + 1) : QByteArray("./")) + target;
    }
    // The target as the link names it, made absolute and clean.
    QByteArray clean;
    for (const QByteArray &part : target.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        // Works on the text alone, without asking the file system. At the root there is nothing
        // left to drop, so further ".." parts have no effect.
        if (part == "..") {
            const qsizetype slash = clean.lastIndexOf('/');
            clean = slash >= 0 ? clean.left(slash) : QByteArray();
            continue;
        }
        clean += '/' + part;
    }
    if (clean.isEmpty())
        clean = "/";
    Info.Path = DecodeFileName(clean);
    Info.ShowCmd = 1;
    struct stat t;
    // stat follows any further links, so these facts describe the end of the chain while Path
    // names the first step. A missing target is no failure: Path stays set, Exists stays false and
    // the result is still true.
    if (::stat(clean.constData(), &t) == 0) {
        Info.FindData.Exists = true;
        Info.FindData.Directory = S_ISDIR(t.st_mode);
        Info.FindData.Size = S_ISDIR(t.st_mode) ? 0 : qint64(t.st_size);
        Info.FindData.LastWriteTime = QDateTime::fromMSecsSinceEpoch(qint64(t.st_mtim.tv_sec) * 1000
                                                                     + t.st_mtim.tv_nsec / 1000000);
        Info.WorkingDirectory = DecodeFileName(Info.FindData.Directory ? clean : clean.left(clean.lastIndexOf('/') + 1));
    }
    if (WantIdList)
        Info.IdList = ParsePath(clean);
    return true;
}

// Result must not be the same string as Format, because it is cleared before Format is read.
// Inserted arguments are not scanned again, so a "%1" inside one stays as it is.
void FormatStrPos(const QString &Format, const QStringList &Args, QString &Result)
{
    Result.clear();
    if (Format.isEmpty())
        return;
    if (Args.size() > 50)
        throw EShellError(QStringLiteral("FormatStrPos: Too many substitution strings"));
    const qsizetype n = Format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = Format.at(i);
        if (c != u'%' || i + 1 >= n) {
            Result += c;
            continue;
        }
        const QChar next = Format.at(i + 1);
        if (next == u'%') {
            Result += u'%';
            ++i;
            continue;
        }
        if (!next.isDigit() || next == u'0') {
            Result += c;
            continue;
        }
        // At most two digits are read: "%12" is argument 12, and "%123" is argument 12 followed by
        // a literal 3.
        int number = next.digitValue();
        qsizetype at = i + 2;
        if (at < n && Format.at(at).isDigit()) {
            number = number * 10 + Format.at(at).digitValue();
            ++at;
        }
        // An optional printf-style "!s!" after the number.
        if (at + 2 < n && Format.at(at) == u'!') {
            const qsizetype close = Format.indexOf(u'!', at + 1);
            if (close > at)
                at = close + 1;
        }
        // A number beyond the arguments vanishes from the output: "%3" with two arguments adds
        // nothing.
        if (number >= 1 && number <= Args.size())
            Result += Args.at(number - 1);
        // The loop's own ++i then lands on the first character after the placeholder.
        i = at - 1;
    }
}

int TShIdListArray::Count() const
{
    return IdList.count();
}

ItemIdList TShIdListArray::Item(int Index) const
{
    const int count = Count();
    // A count of 0 is let through here, because the next test gives the empty list its own
    // answers.
    if (IdList.isNull() || Index < 0 || (Index >= count && count != 0))
        throw EShellError(QStringLiteral("TShIdListArray - index %1 out of range").arg(Index));
    if (count == 0)
        return Index == 0 ? ItemIdList::Desktop() : ItemIdList();
    return IdList.item(Index);
}

ItemIdList TShIdListArray::ParentList(int Levels) const
{
    if (IdList.isNull())
        return ItemIdList();
    // With three items, Levels 1 keeps two and Levels 3 keeps none, which is an empty list; Levels
    // 4 gives -1 and so nil. A negative Levels would keep more than Count and is nil too.
    const int keep = Count() - Levels;
    if (keep < 0 || keep > Count())
        return ItemIdList();
    return IdList.first(keep);
}
