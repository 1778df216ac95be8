#pragma once

// TMediaPlayer: a small sound player with three buttons (play, pause and
// stop) over one opened file. Open checks the file's header at once (a wave
// file must be RIFF/WAVE, a MIDI file must start with "MThd"); the playing
// back end is made only when the user presses play, and never on a machine
// without a sound output (the back ends do not survive playing to none).
// When the back end cannot play the file, OnFailed tells the owner. The back
// end is a module of its own, loaded the first time a file is opened: the
// program starts without the sound libraries.

#include "controls/media/SoundModule.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

class TMediaPlayer : public QWidget, private controls::media::ISoundEvents
{
    Q_OBJECT

public:
    enum TDeviceType { dtWaveAudio, dtSequencer };
    enum TState { psClosed, psOpen, psPlaying, psPaused, psStopped };

    explicit TMediaPlayer(QWidget *Parent = nullptr);
    ~TMediaPlayer() override;

    // Whether the machine has a sound output (and the sound module is
    // there); without one play stays off.
    static bool CanPlay();
    // Whether Bytes (the start of a file) can be played as the device type.
    static bool HeaderFits(TDeviceType Type, const QByteArray &Bytes);

    // Opens FileName for the device type; false (and closed) when the file
    // cannot be read or is not of that type.
    bool Open(const QString &FileName, TDeviceType Type);
    void Close();
    void Play();
    void Pause();
    void Stop();

    TState State() const { return m_state; }
    QString FileName() const { return m_fileName; }
    TDeviceType DeviceType() const { return m_type; }

    QToolButton *PlayBtn = nullptr;
    QToolButton *PauseBtn = nullptr;
    QToolButton *StopBtn = nullptr;

    // The back end could not play the opened file.
    std::function<void(TMediaPlayer *Sender)> OnFailed;

private:
    void UpdateButtons();
    void SoundFailed() override;
    void SoundEnded() override;

    std::unique_ptr<controls::media::ISound> m_sound;
    QString m_fileName;
    TDeviceType m_type = dtWaveAudio;
    TState m_state = psClosed;
    bool m_canPlay = false;
};
