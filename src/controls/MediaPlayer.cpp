#include "controls/MediaPlayer.h"

#include "platform/shell/ShellNamespace.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QHBoxLayout>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The first bytes of a file, through its byte path (names of any bytes).
bool ReadHead(const QString &FileName, QByteArray &Head)
{
    const QByteArray path = platform::shell::EncodeFileName(FileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    Head.resize(16);
    const ssize_t n = ::read(fd, Head.data(), size_t(Head.size()));
    ::close(fd);
    if (n < 0)
        return false;
    Head.resize(n);
    return true;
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
    UpdateButtons();
}

TMediaPlayer::~TMediaPlayer() = default;

bool TMediaPlayer::CanPlay()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

bool TMediaPlayer::HeaderFits(TDeviceType Type, const QByteArray &Bytes)
{
    if (Type == dtSequencer)
        return Bytes.startsWith("MThd");
    return Bytes.size() >= 12 && Bytes.startsWith("RIFF") && Bytes.mid(8, 4) == "WAVE";
}

bool TMediaPlayer::Open(const QString &FileName, TDeviceType Type)
{
    Close();
    QByteArray head;
    if (!ReadHead(FileName, head) || !HeaderFits(Type, head))
        return false;
    m_fileName = FileName;
    m_type = Type;
    m_state = psOpen;
    m_canPlay = CanPlay();
    UpdateButtons();
    return true;
}

void TMediaPlayer::Close()
{
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
    m_fileName.clear();
    m_state = psClosed;
    UpdateButtons();
}

void TMediaPlayer::Play()
{
    if (m_state == psClosed || !m_canPlay)
        return;
    if (!m_player) {
        m_player = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_player->setAudioOutput(m_output);
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { BackendFailed(); });
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus Status) {
            if (Status == QMediaPlayer::InvalidMedia)
                BackendFailed();
            else if (Status == QMediaPlayer::EndOfMedia && m_state == psPlaying) {
                m_state = psStopped;
                UpdateButtons();
            }
        });
    }
    const QUrl url = QUrl::fromLocalFile(m_fileName);
    if (m_player->source() != url)
        m_player->setSource(url);
    m_player->play();
    m_state = psPlaying;
    UpdateButtons();
}

void TMediaPlayer::Pause()
{
    if (m_state != psPlaying)
        return;
    if (m_player)
        m_player->pause();
    m_state = psPaused;
    UpdateButtons();
}

void TMediaPlayer::Stop()
{
    if (m_state != psPlaying && m_state != psPaused)
        return;
    if (m_player)
        m_player->stop();
    m_state = psStopped;
    UpdateButtons();
}

void TMediaPlayer::BackendFailed()
{
    if (m_state == psClosed)
        return;
    Close();
    if (OnFailed)
        OnFailed(this);
}

void TMediaPlayer::UpdateButtons()
{
    PlayBtn->setEnabled(m_canPlay && m_state != psClosed && m_state != psPlaying);
    PlayBtn->setToolTip(m_state != psClosed && !m_canPlay ? QStringLiteral("No sound output")
                                                          : QStringLiteral("Play"));
    PauseBtn->setEnabled(m_state == psPlaying);
    StopBtn->setEnabled(m_state == psPlaying || m_state == psPaused);
}
