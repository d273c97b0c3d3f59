// Sounds and ship animations: every sound and animation of the game is asked for through
// playEffect. Effects that arrive while an animation is on screen wait in the effect queue
// and play in order; when the queue has run empty the messages that waited meanwhile are
// shown and the order menu returns.
//
// Three timers run it. ANIMETimer1 takes the queue's next entry (a sound, then 200 ms
// before the next; a ship's animation; anything else a 10 ms step) and, once the queue is
// empty, starts AnimeEndTimer. FormAnime's own timer steps the animation window through
// the four frames of a ship's strip, 80 ms each, then hides it and hands back to
// ANIMETimer1. AnimeEndTimer shows the waiting messages and returns to the order menu.
#pragma once

#include <string>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr int EFFECT_SOUND = -1;  // target of a sound request
constexpr int EFFECT_END = -2;    // the end request made at the end of every shot

// The effect queue's entries: a unit slot (0..101) for a ship's animation, or one of the
// six sounds by a negative code. An end request made while an animation is on screen
// waits in the queue as QUEUED_END: it only lets the queue run on to its end step.
constexpr int SOUND_BILLOW = -1;  // "billow2.wav": a ship moves
constexpr int SOUND_BOUND = -2;   // "bound3.wav": a hit fails to pierce the armour
constexpr int SOUND_CANON = -3;   // "canon3.wav": guns fire
constexpr int SOUND_CRASH = -4;   // "crash3.wav": a hit pierces the armour
constexpr int SOUND_SHIP = -5;    // "ship2.wav": a user's phase begins, a scuttling
constexpr int SOUND_SUNK = -6;    // "sunk2a.wav": a ship sinks
constexpr int QUEUED_END = -7;

constexpr int ANIME_STEP_MS = 10;         // ANIMETimer1 between entries
constexpr int ANIME_SOUND_GAP_MS = 200;   // ANIMETimer1 after a queued sound
constexpr int ANIME_FRAME_MS = 80;        // each frame of the animation window
constexpr int ANIME_END_STEP_MS = 10;     // AnimeEndTimer once the queue is empty
constexpr int ANIME_NONE = 4;             // animFrame from here on: nothing on screen

// Picture numbers of the ship strips "unit" + number + ".bmp".
constexpr int PICTURE_SUNK = 255;        // any sunk ship
constexpr int PICTURE_AUXILIARY = 257;   // + side: an auxiliary cruiser or transport without its own

// The sound code of one of the six wave files, 0 for any other name; and back ("" for a
// code that is not a sound).
int soundCode(const std::string& fileName);
std::string soundFile(int code);

// Plays a wave file when sound is switched on (soundOn -1); otherwise nothing.
void playSound(gameState& gs, Host& host, const std::string& fileName);

// target -1 with a sound file name: that sound; target a unit: its animation; -2: run the
// queue on to its end step. Any other target (a number outside the unit table) is ignored.
void playEffect(gameState& gs, Host& host, int target, const std::string& sound = "");

// True while an animation is on screen or the queue is being played: effects then wait.
bool effectsPlaying(const gameState& gs);

// The picture of ship u's strip: its own picture number up[2]; 255 once sunk; when its own
// file is missing, 257 + side for an auxiliary cruiser or transport (ship type 1 or 3) and
// the side's number for any other ship.
int shipAnimationPicture(const gameState& gs, const Host& host, int u);
std::string shipPictureFile(int picture);

// Where the animation window of a ship on (col, row) stands, in twips from the main
// window's top-left corner: right of the hex, or left of it in the view's five rightmost
// columns, and above it in the view's five lowest rows.
struct AnimePlace {
  int x = 0, y = 0;
};
AnimePlace animationPlace(const gameState& gs, int col, int row);

// The timers' handlers: ANIMETimer1, FormAnime's Timer1, AnimeEndTimer.
void onAnimeTimer(gameState& gs, Host& host);
void onAnimeFrameTimer(gameState& gs, Host& host);
void onAnimeEndTimer(gameState& gs, Host& host);

}  // namespace volcane
