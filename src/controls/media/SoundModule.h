#pragma once

// What the media player asks of the sound back end. The back end lives in a
// module of its own (libtavrion_media, beside the program or in its library
// folder), loaded only when a sound is first to be played or the machine's
// sound outputs are first asked for: the program starts without the sound
// libraries. Both sides see only this header.

#include <QString>

class QObject;

namespace controls::media {

// What the back end tells the player that holds it.
class ISoundEvents
{
public:
    // The file cannot be played.
    virtual void SoundFailed() = 0;
    // The file has been played to its end.
    virtual void SoundEnded() = 0;

protected:
    ~ISoundEvents() = default;
};

// One player of the back end; its objects are children of Parent.
class ISound
{
public:
    virtual ~ISound() = default;
    virtual void Play(const QString &FileName) = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    // Stops and lets go of the file.
    virtual void Close() = 0;
};

using HasSoundOutputFunction = bool (*)();
using CreateSoundFunction = ISound *(*)(QObject *Parent, ISoundEvents *Events);
inline constexpr char HasSoundOutputName[] = "TavrionHasSoundOutput";
inline constexpr char CreateSoundName[] = "TavrionCreateSound";
// The module's base name (the platform adds its prefix and suffix).
inline constexpr char SoundModuleName[] = "tavrion_media";

} // namespace controls::media
