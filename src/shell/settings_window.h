// The settings window FormSETTEI: search, who plays each side, animations, sound effects
// and how long the battle-information box stays up. Search and the players change as soon
// as an option is clicked; the rest when OK is accepted.
#pragma once

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

// Entries of the display time list Timewaitset.
enum DisplayTimeEntry : int {
  TIME_WAIT_FOR_USER = 0,  // "入力待ち"
  TIME_HIDDEN = 1,         // "非表示"
  TIME_HALF_SECOND = 2,    // "０．５秒", then 1, 2, 3, 4 and 5 seconds
  DISPLAY_TIME_ENTRIES = 8
};

// SakutekiOption1(index): 0 search on, 1 off.
void onSearchOption(gameState& gs, int index);
// Player1Option1(index): 0 user, 1 computer plays the first side.
void onPlayer1Option(gameState& gs, int index);
// Player2Option1(index): 2 user, 3 computer plays the second side.
void onPlayer2Option(gameState& gs, int index);
// ANIMECheck and SECheck ticked or not; Timewaitset entry picked (-1: none).
void onAnimeCheck(gameState& gs, bool ticked);
void onSoundCheck(gameState& gs, bool ticked);
void onDisplayTimeSelected(gameState& gs, int entry);

// Who plays a side: -1 user, 0 computer.
void setController(gameState& gs, int side, int value);
// The controller of the side whose phase it is.
int sideController(const gameState& gs);

// The display time of an entry in ms ("非表示" gives 100).
int displayTimeMs(int entry);

// SetteiCommand1 "Ｏ  Ｋ". Without a display time picked nothing happens and the window
// stays. Otherwise the display time, animation and sound are applied, the user side
// recomputed; with no game yet (uiMode 1) the new game starts, its menus open and uiMode
// becomes 0; during a game every unit's control follows the players and the map is
// redrawn. A computer-played phase side has the computer player go on in 200 ms. The
// window closes. True when the window closed.
bool onSettingsOk(gameState& gs, Host& host);

// Which navy plays first and which second: each side's navy name (its second name line,
// "英国海軍") for the frames "先攻" and "後攻".
void nameNavies(gameState& gs);

// "その他の環境(&O)" during a game: the player options show the controllers as they are,
// the rest as it was left; the window shows modeless.
void openSettingsFromMenu(gameState& gs, Host& host);

}  // namespace volcane
