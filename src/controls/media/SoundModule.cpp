// The sound back end over the platform's media framework, built as a module
// of its own (see SoundModule.h).

#include "controls/media/SoundModule.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace controls::media {
namespace {

// Passes the player's signals on to an ISoundEvents it does not own, which must outlive it. Both
// its destructor and Parent delete the media objects, so it has to go before Parent does.
class Sound final : public ISound
{
public:
    Sound(QObject *Parent, ISoundEvents *Events) : m_events(Events)
    {
        m_player = new QMediaPlayer(Parent);
        m_output = new QAudioOutput(Parent);
        m_player->setAudioOutput(m_output);
        // The player is the context of both connections, so deleting it cuts them and the captured
        // this is not used afterwards. Either signal can bring SoundFailed, so the receiver must
        // bear hearing it twice for one file.
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player, [this] { m_events->SoundFailed(); });
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_player,
                         [this](QMediaPlayer::MediaStatus Status) {
                             if (Status == QMediaPlayer::InvalidMedia)
                                 m_events->SoundFailed();
                             else if (Status == QMediaPlayer::EndOfMedia)
                                 m_events->SoundEnded();
                         });
    }
    ~Sound() override
    {
        delete m_player;
        delete m_output;
    }
    void Play(const QString &FileName) override
    {
        const QUrl url = QUrl::fromLocalFile(FileName);
        // A file already set is not set again, so Play after Pause goes on from where it stood.
        if (m_player->source() != url)
            m_player->setSource(url);
        m_player->play();
    }
    void Pause() override { m_player->pause(); }
    void Stop() override { m_player->stop(); }
    void Close() override
    {
        m_player->stop();
        m_player->setSource(QUrl());
    }

private:
    ISoundEvents *m_events;
    QMediaPlayer *m_player;
    QAudioOutput *m_output;
};

} // namespace
} // namespace controls::media

// C linkage keeps the exported names plain, as the header's name constants spell them.
extern "C" Q_DECL_EXPORT bool TavrionHasSoundOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

extern "C" Q_DECL_EXPORT controls::media::ISound *TavrionCreateSound(QObject *Parent,
                                                                      controls::media::ISoundEvents *Events)
{
    return new controls::media::Sound(Parent, Events);
}
