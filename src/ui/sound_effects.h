// The game's sound effects sit in a module of their own, loaded when the first sound plays:
// the sound libraries are many and would make every start-up wait for them.
#pragma once

#include <QString>

class QObject;

namespace volcane {

// Sound players taken in turn, so that up to six sounds overlap.
constexpr int SOUND_PLAYERS = 6;

class SoundEffects {
 public:
  virtual ~SoundEffects() = default;
  // Plays the sound file at `path` on player `player` (0..SOUND_PLAYERS - 1), stopping what that player was
  // playing. A machine without sound leaves the player silent. Only files that playableWave
  // (ui/wave_check.h) accepts may come here: a damaged one stops the sound library for good.
  virtual void play(int player, const QString& path) = 0;
};

// The module's one entry point, a C function of this name and type.
constexpr const char* SOUND_MODULE_ENTRY = "volcaneCreateSoundEffects";
using CreateSoundEffects = SoundEffects* (*)(QObject* parent);

// Loads the module from the program's own installation (next to the program in a build,
// in its library folder when installed; never from the working directory or a path the
// environment names). nullptr when it is not there: the game then plays without sound.
SoundEffects* loadSoundEffects(QObject* parent);

}  // namespace volcane
