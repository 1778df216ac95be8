// The file dialog's find panel: the text and date criteria that admit list
// items, and "Search", which follows typed folders and paths.

#include "files/FileMan.h"

#include "app/main.h"
#include "files/shell/ShellCombo.h"
#include "files/shell/ShellList.h"
#include "platform/TextCodec.h"
#include "platform/shell/ShellNamespace.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int AnytimeIndex = 6;
constexpr qsizetype BlockSize = 64 * 1024;

// The extensions of files whose text is searched.
bool IsSearchedKind(const QString &FileName)
{
    const qsizetype slash = FileName.lastIndexOf(u'/');
    const qsizetype dot = FileName.lastIndexOf(u'.');
    if (dot <= slash)
        return false;
    static const QStringList kinds{QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".shtml"),
                                   QStringLiteral(".asp"),  QStringLiteral(".cfm"), QStringLiteral(".txt"),
                                   QStringLiteral(".css")};
    return kinds.contains(FileName.mid(dot).toLower());
}

// A regular file opened for reading through its byte path, or -1. Opened
// without waiting, so that a pipe's name never hangs the list.
int OpenRegular(const QString &FileName)
{
    const QByteArray path = platform::shell::EncodeFileName(FileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to Size bytes; -1 on an error.
qsizetype ReadSome(int Fd, char *Data, qsizetype Size)
{
    for (;;) {
        const ssize_t n = ::read(Fd, Data, size_t(Size));
        if (n >= 0)
            return n;
        if (errno != EINTR)
            return -1;
    }
}

class FileCloser
{
public:
    explicit FileCloser(int Fd) : m_fd(Fd) {}
    ~FileCloser() { ::close(m_fd); }
    FileCloser(const FileCloser &) = delete;
    FileCloser &operator=(const FileCloser &) = delete;

private:
    int m_fd;
};

// ASCII text: the bytes are the same in UTF-8 and Windows-1252 and no byte
// of another character equals one of them, so the bytes are searched,
// block by block, the last bytes of a block kept in front of the next.
// As with a code page upper-cased a character at a time, a letter outside
// ASCII never stands for an ASCII one (a dotless i is no "I").
int ContainsAscii(int Fd, const QByteArray &Needle)
{
    const qsizetype overlap = Needle.size() - 1;
    std::vector<char> buffer(static_cast<size_t>(BlockSize + overlap));
    qsizetype kept = 0;
    for (;;) {
        const qsizetype n = ReadSome(Fd, buffer.data() + kept, BlockSize);
        if (n < 0)
            return -1;
        if (n == 0)
            return 0;
        char *fresh = buffer.data() + kept;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = fresh[i];
            if (c >= 'A' && c <= 'Z')
                fresh[i] = char(c + ('a' - 'A'));
        }
        const qsizetype total = kept + n;
        if (QByteArrayView(buffer.data(), total).indexOf(Needle) >= 0)
            return 1;
        const qsizetype next = std::min(overlap, total);
        std::memmove(buffer.data(), buffer.data() + total - next, size_t(next));
        kept = next;
    }
}

// Whether a character upper-cases to something a case-blind comparison
// does not see as its equal (a run of letters, or a dotless i).
bool CasesApart(char16_t C)
{
    if (C < 0xDF)
        return false;
    return C == 0xDF || C == 0x131 || C == 0x149 || C == 0x1F0 || C == 0x390 || C == 0x3B0 || C == 0x587
        || (C >= 0x1E96 && C <= 0x1E9A) || (C >= 0x1F50 && C <= 0x1FFF) || (C >= 0xFB00 && C <= 0xFB17);
}

bool HasCasesApart(QStringView Text)
{
    return std::any_of(Text.begin(), Text.end(), [](QChar c) { return CasesApart(c.unicode()); });
}

// Other text: the file is decoded as UTF-8 while it is valid, else read
// again as Windows-1252, and searched block by block, keeping as many
// characters of a block as the text has in front of the next (upper-casing
// never shortens a run). A case-blind search finds it in most text; only a
// block holding a character that upper-cases apart is upper-cased whole.
int ContainsDecoded(int Fd, const QString &Text, const QString &Upper)
{
    const bool textApart = HasCasesApart(Text);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && ::lseek(Fd, 0, SEEK_SET) != 0)
            return -1;
        QStringDecoder utf8(QStringDecoder::Utf8);
        std::vector<char> buffer(static_cast<size_t>(BlockSize));
        QString tail;
        bool invalid = false;
        for (;;) {
            const qsizetype n = ReadSome(Fd, buffer.data(), BlockSize);
            if (n < 0)
                return -1;
            if (n == 0)
                break;
            const QByteArrayView bytes(buffer.data(), n);
            QString text;
            if (pass == 0) {
                text = utf8.decode(bytes);
                if (utf8.hasError()) {
                    invalid = true;
                    break;
                }
            } else {
                text = platform::DecodeWindows1252(bytes.toByteArray());
            }
            const QString window = tail + text;
            if (window.contains(Text, Qt::CaseInsensitive))
                return 1;
            if ((textApart || HasCasesApart(window)) && window.toUpper().contains(Upper))
                return 1;
            tail = window.right(Upper.size());
        }
        // A sequence cut short by the end of the file is not UTF-8 either:
        // a plain byte after it shows it.
        if (pass == 0 && !invalid) {
            const QString flushed = utf8.decode(QByteArrayView("\n")); // decodes only when taken
            invalid = flushed.isEmpty() || utf8.hasError();
        }
        if (!invalid)
            return 0;
    }
    return 0;
}

void AddHistory(QComboBox *Combo)
{
    if (MainForm)
        MainForm->AddToComboHistory(Combo);
}

} // namespace

void TFileManFrm::BuildFindPanel()
{
    FindPanel = new QFrame(this);
    FindPanel->setObjectName(QStringLiteral("FindPanel"));
    FindPanel->setFrameShape(QFrame::StyledPanel);
    auto *heading = new QLabel(QStringLiteral("Search for files that meet these criteria:"), FindPanel);
    heading->setObjectName(QStringLiteral("Label6"));
    TextCombo = new QComboBox(FindPanel);
    TextCombo->setObjectName(QStringLiteral("TextCombo"));
    TextCombo->setEditable(true);
    TextCombo->setInsertPolicy(QComboBox::NoInsert);
    ModifiedCombo = new QComboBox(FindPanel);
    ModifiedCombo->setObjectName(QStringLiteral("ModifiedCombo"));
    ModifiedCombo->addItems({QStringLiteral("yesterday"), QStringLiteral("today"), QStringLiteral("last week"),
                             QStringLiteral("this week"), QStringLiteral("last month"), QStringLiteral("this month"),
                             QStringLiteral("anytime")});
    FindNowBtn = new QPushButton(QStringLiteral("&Search"), FindPanel);
    FindNowBtn->setObjectName(QStringLiteral("FindNowBtn"));
    FindNowBtn->setAutoDefault(false);
    NewSearchBtn = new QPushButton(QStringLiteral("&New search."), FindPanel);
    NewSearchBtn->setObjectName(QStringLiteral("NewSearchBtn"));
    NewSearchBtn->setAutoDefault(false);
    auto *textLabel = new QLabel(QStringLiteral("Text or property:"), FindPanel);
    textLabel->setObjectName(QStringLiteral("Label3"));
    textLabel->setBuddy(TextCombo);
    auto *dateLabel = new QLabel(QStringLiteral("Last modified:"), FindPanel);
    dateLabel->setObjectName(QStringLiteral("Label4"));
    dateLabel->setBuddy(ModifiedCombo);

    auto *grid = new QGridLayout;
    grid->addWidget(textLabel, 0, 0);
    grid->addWidget(TextCombo, 0, 1);
    grid->addWidget(FindNowBtn, 0, 2);
    grid->addWidget(dateLabel, 1, 0);
    grid->addWidget(ModifiedCombo, 1, 1);
    grid->addWidget(NewSearchBtn, 1, 2);
    grid->setColumnStretch(1, 1);
    auto *panel = new QVBoxLayout(FindPanel);
    panel->addWidget(heading);
    panel->addLayout(grid);

    connect(ModifiedCombo, &QComboBox::activated, this, [this] { ModifiedComboChange(ModifiedCombo); });
    connect(FindNowBtn, &QPushButton::clicked, this, [this] { FindNowBtnClick(FindNowBtn); });
    connect(NewSearchBtn, &QPushButton::clicked, this, [this] { NewSearchBtnClick(NewSearchBtn); });
    connect(TextCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] { FindNowBtnClick(FindNowBtn); });
    ResetFindPanel();
}

void TFileManFrm::ResetFindPanel()
{
    TextCombo->setEditText(QString());
    ModifiedCombo->setCurrentIndex(AnytimeIndex);
    DateFrom = QDateTime();
    DateTo = QDateTime();
}

void TFileManFrm::DateRange(int Index, const QDate &Today, QDateTime &From, QDateTime &To)
{
    const QTime endOfDay(23, 59, 59, 999);
    const int sinceMonday = Today.dayOfWeek() - 1; // Sunday ends the week
    QDate first;
    switch (Index) {
    case 0:
    case 1:
        first = Today.addDays(Index == 0 ? -1 : 0);
        From = QDateTime(first, QTime(0, 0));
        To = QDateTime(first, endOfDay);
        return;
    case 2:
    case 3:
        first = Today.addDays(-sinceMonday - (Index == 2 ? 7 : 0));
        From = QDateTime(first, QTime(0, 0));
        To = QDateTime(first.addDays(6), endOfDay);
        return;
    case 4:
    case 5: {
        const QDate thisMonth(Today.year(), Today.month(), 1);
        first = Index == 4 ? thisMonth.addMonths(-1) : thisMonth;
        From = QDateTime(first, QTime(0, 0));
        To = QDateTime(first.addMonths(1), QTime(0, 0)).addMSecs(-1);
        return;
    }
    default:
        From = QDateTime();
        To = QDateTime();
    }
}

void TFileManFrm::ModifiedComboChange(QObject *)
{
    DateRange(ModifiedCombo->currentIndex(), FixedToday.isValid() ? FixedToday : QDate::currentDate(), DateFrom,
              DateTo);
    ApplyFileFilter(true);
}

void TFileManFrm::NewSearchBtnClick(QObject *)
{
    ResetFindPanel();
    ApplyFileFilter(true);
}

bool TFileManFrm::FileContainsText(const QString &FileName, const QString &Text)
{
    if (Text.isEmpty())
        return true;
    const QString upper = Text.toUpper();
    if (FileName.toUpper().contains(upper))
        return true;
    if (!IsSearchedKind(FileName))
        return false;
    const int fd = OpenRegular(FileName);
    if (fd < 0)
        return false;
    const FileCloser closer(fd);
    const bool ascii = std::all_of(Text.cbegin(), Text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const int found = ascii ? ContainsAscii(fd, Text.toLatin1().toLower()) : ContainsDecoded(fd, Text, upper);
    return found == 1;
}

bool TFileManFrm::MeetsFindCriteria(const QString &Path) const
{
    if (ModifiedCombo && ModifiedCombo->currentIndex() >= 0 && ModifiedCombo->currentIndex() < AnytimeIndex
        && DateFrom.isValid()) {
        struct stat st;
        const QByteArray bytes = platform::shell::EncodeFileName(Path);
        if (::stat(bytes.constData(), &st) == 0) {
            const QDateTime written = QDateTime::fromMSecsSinceEpoch(
                qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
            if (written < DateFrom || written > DateTo)
                return false;
        }
    }
    if (TextCombo && !TextCombo->currentText().isEmpty() && !FileContainsText(Path, TextCombo->currentText()))
        return false;
    return true;
}

void TFileManFrm::FindNowBtnClick(QObject *)
{
    QString current = FilesListView->CurrentPath();
    if (!current.isEmpty() && !current.endsWith(u'/'))
        current += u'/';
    QString target = current;
    QString text = FileNameCombo->currentText();
    AddHistory(FileNameCombo);
    const auto finish = [this] {
        if (!TextCombo->currentText().isEmpty())
            AddHistory(TextCombo);
    };

    // ".." and "..." go up one and two levels.
    const bool up = text == QLatin1String("..") || text == QLatin1String("...");
    if (!text.isEmpty() && !current.isEmpty() && !text.startsWith(u'/') && (up || QFileInfo(current + text).isDir())) {
        // A folder below the list's folder, or the way up.
        FileNameCombo->setEditText(QString());
        if (up) {
            FolderCombo->GoUp(text.size() - 1);
            finish();
            return;
        }
        target = QDir::cleanPath(current + text) + u'/';
    } else {
        QString dir;
        const qsizetype slash = text.lastIndexOf(u'/');
        if (slash >= 0)
            dir = text.left(slash + 1);
        const QString absolute = QDir::isRelativePath(text) ? current + text : text;
        if (!text.isEmpty() && !text.endsWith(u'/') && (!current.isEmpty() || !QDir::isRelativePath(text))
            && QFileInfo(absolute).isDir()) {
            text += u'/';
            FileNameCombo->setEditText(text);
            dir = absolute;
        }
        if (!dir.isEmpty() && (!current.isEmpty() || !QDir::isRelativePath(dir))) {
            const QString name = text.mid(text.lastIndexOf(u'/') + 1);
            QString folder = QDir::cleanPath(QDir::isRelativePath(dir) ? current + dir : dir);
            if (!folder.endsWith(u'/'))
                folder += u'/';
            if (QFileInfo(folder).isDir()) {
                FileNameCombo->setEditText(name);
                target = folder;
            }
        }
    }
    if (target != current) {
        ApplyFileFilter(false);
        FolderCombo->Folder()->SetPath(QDir::cleanPath(target));
    } else {
        ApplyFileFilter(true);
    }
    finish();
}
