/*
 * Plays one sound file through a back end that is looked up in a library at run time. Open judges
 * the file by its first bytes, Play creates the back end when first needed and hands it the file
 * name, and the back end reports through SoundEnded and SoundFailed. m_state decides which
 * commands are obeyed, and UpdateButtons must follow each change of it so that the buttons agree.
 */
#include "controls/MediaPlayer.h"

#include "platform/ProgramFolder.h"
#include "platform/shell/ShellNamespace.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLibrary>
#include <QStyle>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The first bytes of a file, through its byte path (names of any bytes).
bool ReadHead(const QString &FileName, QByteArray &Head)
{
    const QByteArray path = platform::shell::EncodeFileName(FileName);
    // O_CLOEXEC keeps the descriptor from leaking into programs started meanwhile.
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    Head.resize(16);
    const ssize_t n = ::read(fd, Head.data(), size_t(Head.size()));
    ::close(fd);
    if (n < 0)
        return false;
    // A short file shortens Head, so no unread bytes are compared; an empty file still returns
    // true, and HeaderFits refuses it.
    Head.resize(n);
    return true;
}

#ifndef TAVRION_MODULE_DIR
#define TAVRION_MODULE_DIR ""
#endif

// The sound module's entries, loaded once and never unloaded; null when the
// module is not there.
struct SoundEntries
{
    controls::media::HasSoundOutputFunction hasOutput = nullptr;
    controls::media::CreateSoundFunction create = nullptr;
};

const SoundEntries &Entries()
{
    // Searched on the first call only: a module put in place later is not noticed until the
    // program runs again.
    static const SoundEntries entries = [] {
        SoundEntries e;
        // Where the module may be: the program folder, the executable's
        // folder, the library folder it is installed in.
        QStringList folders{platform::ProgramFolder(), QCoreApplication::applicationDirPath() + u'/'};
        if (*TAVRION_MODULE_DIR)
            folders << QStringLiteral(TAVRION_MODULE_DIR "/");
        for (const QString &folder : folders) {
            const QString file = folder + QStringLiteral("lib")
                                 + QLatin1String(controls::media::SoundModuleName) + QStringLiteral(".so");
            if (!QFileInfo::exists(file))
                continue;
            auto *library = new QLibrary(file);
            // resolve loads the library when needed and gives null when it cannot be loaded or
            // lacks the name.
            e.hasOutput = reinterpret_cast<controls::media::HasSoundOutputFunction>(
                library->resolve(controls::media::HasSoundOutputName));
            e.create = reinterpret_cast<controls::media::CreateSoundFunction>(
                library->resolve(controls::media::CreateSoundName));
            if (e.hasOutput && e.create)
                break;
            // Clears a half-found pair, so entries from two different modules are never mixed.
            e = SoundEntries();
        }
        return e;
    }();
    return entries;
}

} // namespace

TMediaPlayer::TMediaPlayer(QWidget *Parent) : QWidget(Parent)
{
    const auto button = [this](const char *Name, QStyle::StandardPixmap Icon, const QString &Tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(Name));
        b->setIcon(style()->standardIcon(Icon));
        b->setToolTip(Tip);
        b->setAutoRaise(false);
        return b;
    };
    PlayBtn = button("PlayBtn", QStyle::SP_MediaPlay, QStringLiteral("Play"));
    PauseBtn = button("PauseBtn", QStyle::SP_MediaPause, QStringLiteral("Pause"));
    StopBtn = button("StopBtn", QStyle::SP_MediaStop, QStringLiteral("Stop"));
    connect(PlayBtn, &QToolButton::clicked, this, &TMediaPlayer::Play);
    connect(PauseBtn, &QToolButton::clicked, this, &TMediaPlayer::Pause);
    connect(StopBtn, &QToolButton::clicked, this, &TMediaPlayer::Stop);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(PlayBtn);
    row->addWidget(PauseBtn);
    row->addWidget(StopBtn);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // With no file open yet, all three buttons start disabled.
    UpdateButtons();
}

TMediaPlayer::~TMediaPlayer() = default;

bool TMediaPlayer::CanPlay()
{
    const SoundEntries &e = Entries();
    // The order matters: the pointers are tested before hasOutput is called.
    return e.hasOutput && e.create && e.hasOutput();
}

bool TMediaPlayer::HeaderFits(TDeviceType Type, const QByteArray &Bytes)
{
    if (Type == dtSequencer)
        return Bytes.startsWith("MThd");
    // Bytes 4 to 7 hold the RIFF size and are skipped; a RIFF file of another kind, such as AVI,
    // fails on bytes 8 to 11.
    return Bytes.size() >= 12 && Bytes.startsWith("RIFF") && Bytes.mid(8, 4) == "WAVE";
}

bool TMediaPlayer::Open(const QString &FileName, TDeviceType Type)
{
    // Closing first means a refused file leaves the player closed, not on the previous file.
    Close();
    QByteArray head;
    if (!ReadHead(FileName, head) || !HeaderFits(Type, head))
        return false;
    m_fileName = FileName;
    m_type = Type;
    m_state = psOpen;
    // Asked again at each Open, and the answer is kept for Play and the buttons.
    m_canPlay = CanPlay();
    UpdateButtons();
    return true;
}

void TMediaPlayer::Close()
{
    // The back end is only told to close; the object is kept for the next file.
    if (m_sound)
        m_sound->Close();
    m_fileName.clear();
    m_state = psClosed;
    UpdateButtons();
}

void TMediaPlayer::Play()
{
    // m_canPlay is true only when the create entry was found, so the call below has a function to
    // go to.
    if (m_state == psClosed || !m_canPlay)
        return;
    if (!m_sound)
        m_sound.reset(Entries().create(this, this));
    // Set before the back end starts: if it reports failure from inside Play, the closed state
    // that SoundFailed sets must not be overwritten.
    m_state = psPlaying;
    m_sound->Play(m_fileName);
    UpdateButtons();
}

void TMediaPlayer::Pause()
{
    if (m_state != psPlaying)
        return;
    if (m_sound)
        m_sound->Pause();
    m_state = psPaused;
    UpdateButtons();
}

void TMediaPlayer::Stop()
{
    // An opened file that was never played stays in psOpen.
    if (m_state != psPlaying && m_state != psPaused)
        return;
    if (m_sound)
        m_sound->Stop();
    m_state = psStopped;
    UpdateButtons();
}

void TMediaPlayer::SoundEnded()
{
    // An end reported after Pause or Stop is ignored, so it cannot alter the state the user chose.
    if (m_state != psPlaying)
        return;
    m_state = psStopped;
    UpdateButtons();
}

void TMediaPlayer::SoundFailed()
{
    // Drops repeated reports, so OnFailed is called once for an opened file.
    if (m_state == psClosed)
        return;
    // Closed before the owner is told, so OnFailed may open another file; FileName is already
    // empty by then.
    Close();
    if (OnFailed)
        OnFailed(this);
}

void TMediaPlayer::UpdateButtons()
{
    // Leaves play enabled when the file is open, paused or stopped.
    PlayBtn->setEnabled(m_canPlay && m_state != psClosed && m_state != psPlaying);
    PlayBtn->setToolTip(m_state != psClosed && !m_canPlay ? QStringLiteral("No sound output")
                                                          : QStringLiteral("Play"));
    PauseBtn->setEnabled(m_state == psPlaying);
    StopBtn->setEnabled(m_state == psPlaying || m_state == psPaused);
}
