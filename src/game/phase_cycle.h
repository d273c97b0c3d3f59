// The phase and turn cycle: how a phase ends, how the victory test and the game's end are
// reached, how control passes to the next side, the tool windows each side keeps between
// its phases, and everything that runs at a phase's end and the next phase's start.
//
// The main window's timers sequence it: ComThinkTimer runs the computer player's phase
// driver (also at the end of a user's phase, for the fleets handed to the computer and the
// port services), the driver starts NextturnTimer, and NextturnTimer runs endPhase once
// nothing is busy any more.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "state/game_state.h"

namespace volcane {

constexpr int THINK_INTERVAL_MS = 20;      // ComThinkTimer at a phase end and a computer phase
constexpr int NEXTTURN_INTERVAL_MS = 20;   // NextturnTimer after the driver
constexpr int ANIME_END_INTERVAL_MS = 10;  // AnimeEndTimer after the weather message
constexpr int HAND_OVER_WAIT_MS = 5000;    // the hand-over window closes by itself

// Texts of the phase cycle.
inline constexpr const char* END_PHASE_QUESTION = "ﾌｪｲｽﾞを終了します";
inline constexpr const char* GAME_END_CAPTION = "ゲームの終了";
inline constexpr const char* TURN_LIMIT_TEXT = "ターン制限で終了します";
inline constexpr const char* ANNIHILATED_TEXT = "艦隊は全滅しました";
inline constexpr const char* DRAW_TEXT = "引き分けです";
inline constexpr const char* VICTORY_TEXT = "の勝利です";
inline constexpr const char* HAND_OVER_SUFFIX = "の操作";
inline constexpr const char* HAND_OVER_USER = "プレイヤー";
inline constexpr const char* HAND_OVER_COMPUTER = "ｺﾝﾋﾟｭｰﾀｰ";
inline constexpr const char* WEATHER_TITLE = "天候";
inline constexpr const char* PHASE_START_SOUND = "ship2.wav";

// The announcement of the weather at a user's phase start.
std::string weatherAnnouncement(int weather);

// True when side s is played by the computer.
bool computerPlays(const gameState& gs, int side);

// ---- Tool windows ------------------------------------------------------------------------
// Position slots in windowLeft / windowTop and bits in openWindows.
enum ToolWindowSlot : int {
  TOOL_UNIT_INFO = 0, TOOL_OWN_LIST = 1, TOOL_ENEMY_LIST = 2, TOOL_FLEET_LIST = 3,
  TOOL_WORLD_MAP = 4, TOOL_MESSAGE_LOG = 5, TOOL_WINDOWS = 6
};
int toolWindowBit(int slot);
WindowId toolWindowId(int slot);

// Hides the phase side's open tool windows, keeping where they stood; their bits stay set.
void hideSideWindows(gameState& gs, Host& host);
// Shows them again where they stood, in a user's phase.
void reopenSideWindows(gameState& gs, Host& host);

// ---- The cycle -----------------------------------------------------------------------------
// "フェイズ終了": asks, and on yes hides the side's windows and has the phase-end driver run.
// True when the phase was ended.
bool userEndsPhase(gameState& gs, Host& host);

// The timers' handlers.
void onComThinkTimer(gameState& gs, Host& host);
void onNextturnTimer(gameState& gs, Host& host);

// The next side's phase (stay false) or the same phase again (stay true, after loading or at
// a new game): the view goes to the phase side's capital.
void advancePhase(gameState& gs, bool stay);

// The start of a phase: windows, units, exposure, weather, smoke, menus, status lines and,
// for a user's side, the weather announcement.
void beginPhase(gameState& gs, Host& host);

// The end of a phase: victory test, turn limit, loss of all ships, the hand-over, the next
// phase's start or the game's end.
void endPhase(gameState& gs, Host& host);

// ---- The hand-over window -------------------------------------------------------------------
// Prepares FormPlayer for side n: caption, the button showing nextController, centred.
void openHandOver(gameState& gs, int side);
// Command1: toggles nextController and the button's caption.
void onHandOverToggle(gameState& gs);
// Timer1: stops and hides the window.
void onHandOverTimer(gameState& gs, Host& host);

// ---- The message log window as the phase cycle fills it -------------------------------------
// Empties FormTextview's list.
void clearMessageLog(gameState& gs);
// Shows lines in FormTextview modally, centred, under caption, last line selected.
void showTextWindowModal(gameState& gs, Host& host, const std::vector<std::string>& lines,
                         const std::string& caption);

}  // namespace volcane
