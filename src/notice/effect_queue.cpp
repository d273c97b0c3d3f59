#include "notice/effect_queue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "map/viewport.h"
#include "notice/messages.h"

namespace volcane {

namespace {

constexpr std::array<const char*, 6> SOUND_FILES = {
    "billow2.wav", "bound3.wav", "canon3.wav", "crash3.wav", "ship2.wav", "sunk2a.wav"};

// animFrame keeps counting while nothing is on screen; it stops here so that a long game
// never wraps it round to a value that reads as an animation on screen.
constexpr int ANIME_FRAME_CEILING = 100;

int sideOfUnit(int u) { return u / UNITS_PER_SIDE; }

void hideInfoBox(gameState& gs, Host& host) {
  gs.screen.shell.formText.visible = false;
  host.hideWindow(WindowId::FormText);
}

// Shows ship u's animation: the strip is loaded and placed beside the ship, and the window
// is shown modally while its timer steps the frames. With animations off, or the main
// window minimised or maximised, nothing is shown and the queue goes on at once.
// fromQueue: the animation was waiting in the queue (the queue is being played).
void showShipAnimation(gameState& gs, Host& host, int u, bool fromQueue) {
  const auto c = static_cast<std::size_t>(u);
  FormAnimeScreen& anime = gs.screen.shell.formAnime;
  anime.picture = shipAnimationPicture(gs, host, u);
  const AnimePlace place = animationPlace(gs, gs.up[0][c], gs.up[1][c]);
  anime.x = place.x;
  anime.y = place.y;

  if (gs.animationOn != YES || gs.screen.shell.mainWindowState != MainWindowState::Normal) {
    gs.animFrame = ANIME_NONE;
    host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
    return;
  }

  if (!fromQueue) hideInfoBox(gs, host);
  anime.frame = 0;
  anime.imageTop = 0;
  anime.visible = true;
  gs.animFrame = 0;
  host.stopTimer(TimerId::ANIMETimer1);
  host.startTimer(TimerId::FormAnimeTimer1, ANIME_FRAME_MS);
  if (fromQueue) gs.animationBusy = YES;
  host.showAnimationFrame(anime.picture, 0);
  ++anime.modalShows;
  host.showModal(WindowId::FormAnime);
  --anime.modalShows;
  // Returned because the window was hidden: its timer has no more frames to step. (A host
  // without a screen returns at once, while the frames are still to come.)
  if (gs.animFrame >= ANIME_NONE) host.stopTimer(TimerId::FormAnimeTimer1);
}

void reopenOrderMenuAfterEffects(gameState& gs, Host& host) {
  // The order menus install their reopening where the message log asks for it.
  const OrderMenuReopen reopen = installedOrderMenuReopen();
  if (reopen != nullptr) reopen(gs, host);
}

}  // namespace

int soundCode(const std::string& fileName) {
  for (std::size_t i = 0; i < SOUND_FILES.size(); ++i)
    if (fileName == SOUND_FILES[i]) return -static_cast<int>(i) - 1;
  return 0;
}

std::string soundFile(int code) {
  if (code >= 0 || code < -static_cast<int>(SOUND_FILES.size())) return {};
  return SOUND_FILES[static_cast<std::size_t>(-code - 1)];
}

void playSound(gameState& gs, Host& host, const std::string& fileName) {
  if (gs.soundOn == YES) host.playSound(fileName);
}

bool effectsPlaying(const gameState& gs) {
  return gs.animationBusy != 0 || gs.animFrame < ANIME_NONE;
}

void playEffect(gameState& gs, Host& host, int target, const std::string& sound) {
  if (target < EFFECT_END || (target >= 0 && !isUnitSlot(target))) return;
  gs.messageBusy = YES;
  // Asked for from inside an animation's modal show (a timer of the game ran meanwhile),
  // the effect waits its turn as well.
  const bool playing = effectsPlaying(gs) || gs.screen.shell.formAnime.modalShows > 0;

  if (target == EFFECT_SOUND) {
    if (gs.soundOn != YES) return;
    if (!playing) {
      playSound(gs, host, sound);
    } else if (const int code = soundCode(sound); code != 0) {
      gs.effectQueue.push_back(to16(code));
    }
    return;
  }

  if (target == EFFECT_END) {
    // Waiting behind an animation, the request plays nothing: it only lets the queue run
    // on to its end step (its number must not be mistaken for the sound of a bounce).
    if (!playing) {
      host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
    } else {
      gs.effectQueue.push_back(to16(QUEUED_END));
    }
    return;
  }

  if (playing) {
    gs.effectQueue.push_back(to16(target));
    return;
  }
  showShipAnimation(gs, host, target, false);
  host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
}

int shipAnimationPicture(const gameState& gs, const Host& host, int u) {
  if (!isUnitSlot(u)) return 0;
  const auto c = static_cast<std::size_t>(u);
  if (gs.up[12][c] != 0) return PICTURE_SUNK;
  const int own = gs.up[2][c];
  if (host.fileExists(shipPictureFile(own))) return own;
  const int side = sideOfUnit(u);
  const int type = gs.up[31][c];
  return (type == 1 || type == 3) ? PICTURE_AUXILIARY + side : side;
}

std::string shipPictureFile(int picture) { return "unit" + std::to_string(picture) + ".bmp"; }

AnimePlace animationPlace(const gameState& gs, int col, int row) {
  AnimePlace p;
  const int dc = col - gs.viewCol, dr = row - gs.viewRow;
  p.x = dc * 420 + 570;
  if (((row % 2) + 2) % 2 == 1) p.x += 210;
  if (dc + 5 >= gs.viewCols) p.x -= 2400;
  p.y = dr * 360 + 555;
  if (dr + 5 >= gs.viewRows) p.y -= 1800;
  return p;
}

void onAnimeFrameTimer(gameState& gs, Host& host) {
  host.stopTimer(TimerId::FormAnimeTimer1);
  if (gs.animFrame >= ANIME_NONE) return;  // no animation on screen: nothing to step
  host.stopTimer(TimerId::ANIMETimer1);
  FormAnimeScreen& anime = gs.screen.shell.formAnime;
  if (gs.animFrame < ANIME_FRAMES - 1) {
    gs.animFrame = to16(std::max<int>(gs.animFrame, -1) + 1);
    anime.frame = gs.animFrame;
    anime.imageTop = -static_cast<int>(std::nearbyint(ANIME_FRAME_STEP * gs.animFrame));
    host.showAnimationFrame(anime.picture, gs.animFrame);
    host.startTimer(TimerId::FormAnimeTimer1, ANIME_FRAME_MS);
    return;
  }
  gs.animFrame = ANIME_NONE;
  anime.visible = false;
  host.hideAnimation();
  host.repaintNow();
  host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
}

void onAnimeTimer(gameState& gs, Host& host) {
  // Fires again once the animation window's show has returned.
  if (gs.screen.shell.formAnime.modalShows > 0) return;
  host.stopTimer(TimerId::ANIMETimer1);
  if (gs.animFrame < ANIME_NONE) return;  // the last frame starts this timer again
  if (gs.animFrame < ANIME_FRAME_CEILING) gs.animFrame = to16(gs.animFrame + 1);

  if (!gs.effectQueue.empty()) {
    const int entry = gs.effectQueue.front();
    gs.effectQueue.erase(gs.effectQueue.begin());
    if (entry < 0) {
      const std::string file = soundFile(entry);
      if (!file.empty() && gs.soundOn == YES) {
        playSound(gs, host, file);
        host.startTimer(TimerId::ANIMETimer1, ANIME_SOUND_GAP_MS);
        gs.animationBusy = YES;
      } else {
        host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
      }
    } else if (isUnitSlot(entry)) {
      gs.messageBusy = YES;
      bringUnitIntoView(gs, entry);
      showShipAnimation(gs, host, entry, true);
      gs.animationBusy = YES;
      // Still on screen (the show returned before the window closed): its last frame
      // starts this timer again.
      if (gs.animFrame < ANIME_NONE) return;
      host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
    } else {
      host.startTimer(TimerId::ANIMETimer1, ANIME_STEP_MS);
    }
    if (!gs.effectQueue.empty()) return;
  }

  host.stopTimer(TimerId::ANIMETimer1);
  host.startTimer(TimerId::AnimeEndTimer, ANIME_END_STEP_MS);
  gs.animationBusy = 0;
}

void onAnimeEndTimer(gameState& gs, Host& host) {
  // An animation still on screen keeps its frame timer, or its window would never close.
  if (gs.animFrame >= ANIME_NONE) host.stopTimer(TimerId::FormAnimeTimer1);
  host.stopTimer(TimerId::ANIMETimer1);
  host.stopTimer(TimerId::AnimeEndTimer);
  gs.textBusy = YES;
  showDisplayQueue(gs, host);
  gs.messageBusy = 0;
  gs.textBusy = 0;
  if (gs.uiMode == UI_WAIT_EFFECTS) gs.uiMode = UI_UNIT_SELECTED;
  if (gs.uiMode == UI_UNIT_SELECTED) reopenOrderMenuAfterEffects(gs, host);
}

}  // namespace volcane
