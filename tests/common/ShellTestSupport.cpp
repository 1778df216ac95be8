/*
 * Builds scratch file trees from byte paths, points the shell's special folders, trash and home
 * variables at them, and plays a user's drags and context menu picks. Folders come from NewTree,
 * and callers extend its path by hand, so names that are not valid UTF-8 work. The Scratch classes
 * change process-wide state in their constructors and reset it in their destructors, so a test
 * keeps one alive as long as it needs the redirection. Helpers that create something end the
 * process through qFatal on failure, while the reading ones return false or an empty result.
 */
#include "ShellTestSupport.h"

#include "TestSupport.h"

#include "controls/ImageList.h"
#include "files/shell/ShellTreeList.h"
#include "files/shell/ShellUtils.h"
#include "platform/shell/ShellFileOps.h"
#include "platform/shell/ShellNamespace.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace shelltest {

bool SameItem(const platform::shell::ItemIdList &A, const platform::shell::ItemIdList &B)
{
    return CompareIdLists(A, B) == 0;
}

QByteArray NewTree(const QString &Name)
{
    // Names that are not UTF-8 are beyond QTemporaryDir: the scratch folder
    // is removed by its bytes at the end.
    static bool registered = false;
    if (!registered) {
        registered = true;
        static QByteArray scratch;
        scratch = platform::shell::EncodeFileName(testsupport::ScratchFolder());
        // Post routines run last in, first out, so this one, added after InitTestEnvironment's,
        // clears the tree by its bytes before QTemporaryDir deletes the folder. The lambda must
        // capture nothing to become a plain function pointer, hence the static.
        qAddPostRoutine([] { platform::shell::RemoveTree(scratch); });
    }
    return platform::shell::EncodeFileName(testsupport::NewFolder(Name));
}

void MakeFile(const QByteArray &Path, const QByteArray &Content)
{
    const int fd = ::open(Path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        qFatal("cannot make %s", Path.constData());
    // A short write counts as a failure too, since the result is compared with the full size.
    if (!Content.isEmpty() && ::write(fd, Content.constData(), size_t(Content.size())) != Content.size())
        qFatal("cannot write %s", Path.constData());
    ::close(fd);
}

void MakeFolder(const QByteArray &Path)
{
    // mkdir makes one level and fails on an existing folder, so parents must be made first.
    if (::mkdir(Path.constData(), 0755) != 0)
        qFatal("cannot make folder %s", Path.constData());
}

void MakeLink(const QByteArray &Target, const QByteArray &Path)
{
    if (::symlink(Target.constData(), Path.constData()) != 0)
        qFatal("cannot link %s", Path.constData());
}

bool Exists(const QByteArray &Path)
{
    struct stat st;
    // lstat looks at the link itself, so a link whose target is gone still exists here.
    return ::lstat(Path.constData(), &st) == 0;
}

bool IsFolder(const QByteArray &Path)
{
    struct stat st;
    return ::lstat(Path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

QByteArray ReadBytes(const QByteArray &Path)
{
    // A file that cannot be opened and an empty one both give an empty array; Exists tells a
    // missing file apart.
    QByteArray out;
    const int fd = ::open(Path.constData(), O_RDONLY);
    if (fd < 0)
        return out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        out.append(buffer, n);
    ::close(fd);
    return out;
}

QList<QByteArray> Names(const QByteArray &Folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(Folder.constData())) {
        while (struct dirent *e = ::readdir(dir)) {
            const QByteArray n(e->d_name);
            if (n != "." && n != "..")
                names << n;
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

ScratchPlaces::ScratchPlaces()
{
    Home = NewTree(QStringLiteral("home"));
    Desktop = Home + "/Desktop";
    Documents = Home + "/Documents";
    MakeFolder(Desktop);
    MakeFolder(Documents);
    using namespace platform::shell;
    SetSpecialFolderPath(-1, DecodeFileName(Home));
    SetSpecialFolderPath(CSIDL_DESKTOP, DecodeFileName(Desktop));
    SetSpecialFolderPath(CSIDL_PERSONAL, DecodeFileName(Documents));
}

ScratchPlaces::~ScratchPlaces()
{
    using namespace platform::shell;
    SetSpecialFolderPath(-1, QString());
    SetSpecialFolderPath(CSIDL_DESKTOP, QString());
    SetSpecialFolderPath(CSIDL_PERSONAL, QString());
}

ScratchTrash::ScratchTrash(bool Available)
{
    Folder = NewTree(QStringLiteral("trash"));
    // The hook keeps this, so the object must stay alive until its destructor clears the hook.
    // Available is copied because the parameter ends with the constructor.
    platform::shell::SetMoveToTrashHook([this, Available](const QByteArray &Path) {
        if (!Available)
            return false;
        // Items are renamed to their index in Taken, the first to Folder/0 and the second to
        // Folder/1, so equal names cannot collide. A failed rename adds nothing, and the next item
        // gets the same number.
        const QByteArray to = Folder + '/' + QByteArray::number(Taken.size());
        if (::rename(Path.constData(), to.constData()) != 0)
            return false;
        Taken << Path;
        return true;
    });
}

ScratchTrash::~ScratchTrash()
{
    platform::shell::SetMoveToTrashHook(nullptr);
}

ScratchHome::ScratchHome(const QByteArray &Data)
{
    // qgetenv gives an empty array for an unset and for an empty variable; the flags let the
    // destructor tell the two apart.
    m_hadHome = qEnvironmentVariableIsSet("HOME");
    m_home = qgetenv("HOME");
    m_hadData = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    m_data = qgetenv("XDG_DATA_HOME");
    Home = NewTree(QStringLiteral("home"));
    qputenv("HOME", Home);
    if (Data.isEmpty())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", Data);
}

ScratchHome::~ScratchHome()
{
    if (m_hadHome)
        qputenv("HOME", m_home);
    else
        qunsetenv("HOME");
    if (m_hadData)
        qputenv("XDG_DATA_HOME", m_data);
    else
        qunsetenv("XDG_DATA_HOME");
}

void DragItemOut(TShCustomListView &List, const QModelIndex &Item)
{
    QAbstractItemView *view = List.View();
    view->scrollTo(Item);
    QWidget *port = view->viewport();
    const QPoint at = view->visualRect(Item).center();
    const auto send = [port](QEvent::Type Type, const QPoint &Point, Qt::MouseButton Button, Qt::MouseButtons Buttons) {
        QMouseEvent e(Type, Point, port->mapToGlobal(Point), Button, Buttons, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    // Earlier drags may still be children of List, so only a change in the count shows a new one.
    const qsizetype drags = List.findChildren<QDrag *>().size();
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    // With a drag distance of 10 the step is 12, and the two moves end 12 and 24 pixels away on
    // both axes.
    const int step = QApplication::startDragDistance() + 2;
    for (int i = 1; i <= 2; ++i)
        send(QEvent::MouseMove, at + QPoint(i * step, i * step), Qt::NoButton, Qt::LeftButton);
    // A drag takes the release itself; without one the view gets it.
    if (List.findChildren<QDrag *>().size() == drags)
        send(QEvent::MouseButtonRelease, at + QPoint(2 * step, 2 * step), Qt::LeftButton, Qt::NoButton);
}

QStringList ContextMenuTexts(const std::function<void()> &Open, const QString &Pick)
{
    QStringList texts;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer.stop();
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            texts << a->text();
            // The whole text must match, a mnemonic ampersand included; of several equal texts the
            // last one wins.
            if (!Pick.isEmpty() && a->text() == Pick)
                chosen = a;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    // Started before Open, which blocks while the menu is tracked: the timer fires inside the
    // menu's own event loop.
    timer.start();
    Open();
    timer.stop();
    return texts;
}

} // namespace shelltest
