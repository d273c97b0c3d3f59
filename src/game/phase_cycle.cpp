/*
 * Drives the phase and turn cycle. A user's phase ends through userEndsPhase, and a computer's
 * phase through endPhase's own timer start. Either way ComThinkTimer runs the driver, and then
 * NextturnTimer calls endPhase once nothing is busy. endPhase tests for victory and either
 * advances to the next side and calls beginPhase, or ends the game through the results table and
 * message boxes. Each side's tool windows are hidden at phase start and reopened in its own later
 * phases. Their open bits live in openWindows, and their positions live in windowLeft and
 * windowTop, indexed [slot][side].
 */
#include "game/phase_cycle.h"

#include "game/career.h"

#include "game/computer_driver.h"
#include "game/flow_links.h"
#include "game/menus.h"
#include "game/new_game.h"
#include "game/phase_start.h"
#include "host/ask_choice.h"
#include "map/map_drawing.h"
#include "map/status_line.h"
#include "map/viewport.h"
#include "map/world_map.h"
#include "notice/effect_queue.h"
#include "notice/messages.h"
#include "victory/victory_script.h"

namespace volcane {

namespace {

// Any side value other than 1 maps to 0, so the per-side arrays are never indexed out of range.
int sideIndex(int side) { return side == 1 ? 1 : 0; }

ToolWindowScreen& toolScreen(gameState& gs, int slot) {
  return gs.screen.shell.toolWindows[slot];
}

// The world map and the message log each have a second screen object whose visibility must follow
// the tool window's.
void setToolVisible(gameState& gs, int slot, bool visible) {
  toolScreen(gs, slot).visible = visible;
  if (slot == TOOL_WORLD_MAP) gs.screen.map.worldMap.visible = visible;
  if (slot == TOOL_MESSAGE_LOG) gs.screen.shell.formTextview.visible = visible;
}

// The left edge that centres a window of width w on the main window, and the top edge.
int centredLeft(const gameState& gs, int w) {
  return gs.screen.shell.mainLeft + (gs.screen.shell.mainWidth - w) / 2;
}
int centredTop(const gameState& gs, int h) {
  return gs.screen.shell.mainTop + (gs.screen.shell.mainHeight - h) / 2;
}

// The hand-over question for side n, shown modally; the chosen controller is taken over.
void askHandOver(gameState& gs, Host& host, int n) {
  // The hand-over form's timer is enabled only while it is shown modally, so an unanswered
  // question closes after HAND_OVER_WAIT_MS. Whatever nextController then holds becomes the side's
  // controller, and every unit's control flag is recomputed.
  openHandOver(gs, n);
  FormPlayerScreen& form = gs.screen.shell.formPlayer;
  form.timerEnabled = true;
  host.showModal(WindowId::FormPlayer);
  form.timerEnabled = false;
  form.visible = false;
  host.hideWindow(WindowId::FormPlayer);
  host.repaintNow();
  gs.controller[static_cast<std::size_t>(n)] = gs.nextController;
  assignUnitControl(gs);
}

// What every end of a game does to the main window: menus, map view, status lines, title
// flag; then (after the results table at the turn limit) no game and the game's cursor.
void clearGameScreen(gameState& gs) {
  setGameMenusEnabled(gs.screen.shell.menus, false);
  gs.screen.shell.mapViewVisible = false;
  clearStatusLines(gs);
  gs.titleShown = 0;
}
void leaveGame(gameState& gs) {
  gs.uiMode = UI_NO_GAME;
  gs.screen.shell.busyCursor = false;
}
void closeGameScreen(gameState& gs) {
  clearGameScreen(gs);
  leaveGame(gs);
}

void finishGameEnd(gameState& gs, Host& host) {
  // The FILE menu comes back, the driver's timer stops and phaseEndBusy is cleared, so the cycle
  // takes no further step after a game's end.
  setFileMenuEnabled(gs.screen.shell.menus, true);
  host.stopTimer(TimerId::ComThinkTimer);
  gs.phaseEndBusy = NO;
}

void hideToolWindowNow(gameState& gs, Host& host, int slot) {
  setToolVisible(gs, slot, false);
  host.hideWindow(toolWindowId(slot));
}

// The turn limit is reached with both sides still afloat and no victory.
void endByTurnLimit(gameState& gs, Host& host) {
  for (int slot : {TOOL_UNIT_INFO, TOOL_OWN_LIST, TOOL_ENEMY_LIST, TOOL_MESSAGE_LOG, TOOL_WORLD_MAP})
    hideToolWindowNow(gs, host, slot);
  gs.worldMapShown = NO;
  clearGameScreen(gs);
  // The results table is shown while uiMode still marks a running game; leaveGame follows it.
  showResultsTable(gs, host);
  leaveGame(gs);
  host.messageBox(TURN_LIMIT_TEXT, GAME_END_CAPTION, MessageIcon::Critical, MessageButtons::Ok);
  finishGameEnd(gs, host);
}

// Victory of side r (0, 1) or a draw (2).
void endWithResult(gameState& gs, Host& host, int r) {
  hideSideWindows(gs, host);
  showResultsTable(gs, host);
  const i16 side = gs.phaseSide;
  // buildGameBattleRecord works on the phase side, so phaseSide is switched to each side in turn
  // and restored afterwards.
  for (int s = 0; s < SIDES; ++s) {
    gs.phaseSide = to16(s);
    buildGameBattleRecord(gs, host);
  }
  gs.phaseSide = side;
  closeGameScreen(gs);
  clearMessageLog(gs);
  gs.screen.shell.formTextview.caption = GAME_END_CAPTION;
  showTextWindowModal(gs, host, victoryText(gs, r), GAME_END_CAPTION);
  if (r == 2) {
    host.messageBox(DRAW_TEXT, GAME_END_CAPTION, MessageIcon::None, MessageButtons::Ok);
  } else {
    host.messageBox(gs.countryName[static_cast<std::size_t>(r)] + VICTORY_TEXT, GAME_END_CAPTION,
                    MessageIcon::None, MessageButtons::Ok);
    // A career win is counted only when the winner is user-played and the loser computer-played.
    if (!computerPlays(gs, r) && computerPlays(gs, (r + 1) % SIDES)) recordUserWin(gs, host);
  }
  finishGameEnd(gs, host);
}

}  // namespace

// Weather values 1 to 3 each have their own text; any other value gives an empty announcement.
std::string weatherAnnouncement(int weather) {
  switch (weather) {
    case 1: return "  快晴です ";
    case 2: return "  霧が出ています ";
    case 3: return "  嵐です ";
    default: return "";
  }
}

bool computerPlays(const gameState& gs, int side) {
  return gs.controller[static_cast<std::size_t>(sideIndex(side))] == NO;
}

int toolWindowBit(int slot) {
  // Slot k maps to bit 1 << k; an out-of-range slot gives 0, so it never tests as open.
  static constexpr int BITS[TOOL_WINDOWS] = {1, 2, 4, 8, 16, 32};
  return slot >= 0 && slot < TOOL_WINDOWS ? BITS[slot] : 0;
}

WindowId toolWindowId(int slot) {
  static constexpr WindowId IDS[TOOL_WINDOWS] = {WindowId::FormUnitinfo, WindowId::FormUnitlist,
                                                 WindowId::FormElist, WindowId::Formfleetlist,
                                                 WindowId::WmapForm, WindowId::FormTextview};
  // An out-of-range slot falls back to slot 0's window, the unit information window.
  return IDS[slot >= 0 && slot < TOOL_WINDOWS ? slot : 0];
}

void hideSideWindows(gameState& gs, Host& host) {
  const int side = sideIndex(gs.phaseSide);
  const int open = gs.openWindows[static_cast<std::size_t>(side)];
  for (int slot : {TOOL_MESSAGE_LOG, TOOL_WORLD_MAP, TOOL_UNIT_INFO, TOOL_OWN_LIST,
                   TOOL_FLEET_LIST, TOOL_ENEMY_LIST}) {
    // Only windows whose bits are set are touched, and the bits are left set so that
    // reopenSideWindows knows what to show in the side's next phase.
    if ((open & toolWindowBit(slot)) == 0) continue;
    if (slot == TOOL_MESSAGE_LOG) clearMessageLog(gs);
    if (slot == TOOL_WORLD_MAP) {
      redrawWorldMap(gs);
      gs.worldMapShown = NO;
    }
    // Only a window on screen stands where this side left it: the phase start hides the
    // new side's windows again after the other side may have used and moved them.
    if (toolScreen(gs, slot).visible) {
      gs.windowLeft[static_cast<std::size_t>(slot)][static_cast<std::size_t>(side)] = toolScreen(gs, slot).left;
      gs.windowTop[static_cast<std::size_t>(slot)][static_cast<std::size_t>(side)] = toolScreen(gs, slot).top;
    }
    hideToolWindowNow(gs, host, slot);
  }
}

void reopenSideWindows(gameState& gs, Host& host) {
  const int side = sideIndex(gs.phaseSide);
  // A computer side's windows stay hidden, but their bits stay set for a later hand-over to a
  // user.
  if (computerPlays(gs, side)) return;
  // A minimised or maximised main window leaves the tool windows hidden.
  if (gs.screen.shell.mainWindowState != MainWindowState::Normal) return;
  const int open = gs.openWindows[static_cast<std::size_t>(side)];
  for (int slot : {TOOL_MESSAGE_LOG, TOOL_WORLD_MAP, TOOL_ENEMY_LIST, TOOL_OWN_LIST,
                   TOOL_FLEET_LIST, TOOL_UNIT_INFO}) {
    if ((open & toolWindowBit(slot)) == 0) continue;
    ToolWindowScreen& w = toolScreen(gs, slot);
    w.left = gs.windowLeft[static_cast<std::size_t>(slot)][static_cast<std::size_t>(side)];
    w.top = gs.windowTop[static_cast<std::size_t>(slot)][static_cast<std::size_t>(side)];
    if (slot == TOOL_WORLD_MAP) {
      redrawWorldMap(gs);
      gs.worldMapShown = YES;
    }
    switch (slot) {
      case TOOL_ENEMY_LIST: rebuildEnemyList(gs, host); break;
      case TOOL_OWN_LIST: rebuildOwnList(gs, host); break;
      case TOOL_FLEET_LIST:
        // Flagships are handed over before the fleet list is rebuilt, so a sunk flagship's fleet
        // is listed under its successor.
        handOverFlagships(gs);
        rebuildFleetList(gs, host);
        break;
      // The information window opens on the side's first unit slot.
      case TOOL_UNIT_INFO: showUnitInfo(gs, host, side * UNITS_PER_SIDE); break;
      default: break;
    }
    setToolVisible(gs, slot, true);
    host.showWindow(toolWindowId(slot));
  }
}

bool userEndsPhase(gameState& gs, Host& host) {
  std::string title = gs.countryName[static_cast<std::size_t>(sideIndex(gs.phaseSide))];
  // On any answer other than YES, nothing changes and the user keeps the phase.
  if (askChoice(gs, host, END_PHASE_QUESTION, 0, title) != YES) return false;
  hideSideWindows(gs, host);
  gs.messageBusy = NO;
  // The driver is not called here; ComThinkTimer runs it THINK_INTERVAL_MS later.
  host.startTimer(TimerId::ComThinkTimer, THINK_INTERVAL_MS);
  return true;
}

void onComThinkTimer(gameState& gs, Host& host) {
  // While endPhase runs, phaseEndBusy is set and ticks are ignored. The timer is stopped before
  // the driver runs, so each start of the timer gives one run of the driver.
  if (gs.phaseEndBusy != NO) return;  // fires again
  host.stopTimer(TimerId::ComThinkTimer);
  runComputerPhase(gs, host);
}

void onNextturnTimer(gameState& gs, Host& host) {
  // The phase ends only once the computer, animations, messages and text windows are all idle.
  if (gs.computerBusy != NO || gs.animationBusy != NO || gs.messageBusy != NO ||
      gs.textBusy != NO)
    return;  // fires again
  host.stopTimer(TimerId::NextturnTimer);
  endPhase(gs, host);
}

void advancePhase(gameState& gs, bool stay) {
  if (!stay) {
    // For example, from side 1 of turn 3 the next phase is side 0 of turn 4; the wrap back to side
    // 0 is what counts a new turn.
    gs.phaseSide = to16((gs.phaseSide + 1) % SIDES);
    if (gs.phaseSide == 0) gs.turnNo = to16(gs.turnNo + 1);
    // Events 9 and 16 are logged only when phaseNo() is nonzero.
    if (gs.phaseNo() != 0) {
      logEvent(gs, 9, gs.phaseNo(), 0, 0);
      logEvent(gs, 16, gs.phaseNo(), gs.weather, 0);
    }
  }
  setOriginToCapital(gs);
}

void beginPhase(gameState& gs, Host& host) {
  // phaseSide is already the new side here, so these are the windows it left open at the end of
  // its previous phase.
  hideSideWindows(gs, host);
  resetUnitsForPhase(gs);
  updateExposure(gs);
  // Weather changes once a turn, at side 0's phase, and never in the first turn.
  if (gs.phaseSide == 0 && gs.turnNo > 0) changeWeather(gs);
  decaySmoke(gs);
  const bool user = !computerPlays(gs, gs.phaseSide);
  setFileMenuEnabled(gs.screen.shell.menus, user);
  setGameMenusEnabled(gs.screen.shell.menus, user);
  showPhaseStartStatus(gs);
  clearMessageLog(gs);
  if (user) {
    // messageBusy set to YES keeps onNextturnTimer from ending the phase while the weather message
    // is up.
    gs.messageBusy = YES;
    playEffect(gs, host, EFFECT_SOUND, PHASE_START_SOUND);
    // The battle-information box's own timer must not close the weather message early.
    gs.screen.shell.formText.timerEnabled = false;
    host.stopTimer(TimerId::FormTextTimer1);
    postGameMessage(gs, host, weatherAnnouncement(gs.weather), WEATHER_TITLE);
    host.startTimer(TimerId::AnimeEndTimer, ANIME_END_INTERVAL_MS);
  }
  reopenSideWindows(gs, host);
  placeUnitIcons(gs);
  for (auto& row : gs.cmdmap2) row.fill(0);
  // The weather drawn in changeWeather above came from the generator before this reseed.
  gs.random.reseedForPhase(gs.phaseNo());
}

void endPhase(gameState& gs, Host& host) {
  // Set first, so that ComThinkTimer ticks arriving during the hand-over question or the game-end
  // boxes do nothing.
  gs.phaseEndBusy = YES;
  int r = evaluateVictory(gs, host);
  // The last phase is side 1 of turn MAX_TURNS-1. With MAX_TURNS 10, turn 9 side 0 goes on, while
  // turn 9 side 1 ends the game.
  const bool goesOn = gs.turnNo < gs.MAX_TURNS - 1 || gs.phaseSide < SIDES - 1;
  if (r == -1 && goesOn && gs.shipsLeft[0] > 0 && gs.shipsLeft[1] > 0) {
    const int played = sideIndex(gs.phaseSide);
    const int n = (played + 1) % SIDES;
    // The hand-over question is asked only when at least one side is computer-played, and it is
    // asked for the side about to play.
    if (computerPlays(gs, 0) || computerPlays(gs, 1)) askHandOver(gs, host, n);
    // A computer phase's messages are shown only when a user plays next, and they are cleared in
    // every case.
    if (computerPlays(gs, played) && !computerPlays(gs, n)) showPhaseMessages(gs, host);
    clearPhaseMessages(gs);
    advancePhase(gs, false);
    beginPhase(gs, host);
    searchForSide(gs, host, gs.phaseSide);
    computeUserSide(gs);
    computeViewSide(gs);
    redrawMap(gs);
    host.repaintNow();
    placeUnitIcons(gs);
    // A user's phase waits for input. A computer's phase gets the busy cursor and starts
    // ComThinkTimer, whose driver plays the phase.
    if (!computerPlays(gs, gs.phaseSide)) {
      updateFleetTotals(gs);
      handOverFlagships(gs);
      gs.screen.shell.busyCursor = false;
    } else {
      gs.screen.shell.busyCursor = true;
      gs.messageBusy = NO;
      host.startTimer(TimerId::ComThinkTimer, THINK_INTERVAL_MS);
    }
    gs.phaseEndBusy = NO;
    return;
  }
  // No victory, but the game cannot go on: either a side has no ships left or the turn limit is
  // reached.
  if (r == -1) {
    int lost = -1;
    for (int s = 0; s < SIDES && lost < 0; ++s)
      if (gs.shipsLeft[static_cast<std::size_t>(s)] <= 0) lost = s;
    if (lost < 0) {
      endByTurnLimit(gs, host);
      return;
    }
    host.messageBox(gs.countryName2[static_cast<std::size_t>(lost)] + ANNIHILATED_TEXT,
                    GAME_END_CAPTION, MessageIcon::Critical, MessageButtons::Ok);
    // Wiping out a computer-played side earns the user a win of its own, on top of the
    // victory counted below.
    countAnnihilationWin(gs, lost);
    // The other side wins: if side 0 is lost, r = 1.
    r = (lost + 1) % SIDES;
  }
  endWithResult(gs, host, r);
}

void openHandOver(gameState& gs, int side) {
  FormPlayerScreen& form = gs.screen.shell.formPlayer;
  const int n = sideIndex(side);
  form.caption = gs.countryName[static_cast<std::size_t>(n)] + HAND_OVER_SUFFIX;
  // The button starts on the side's current controller, so a question that times out unanswered
  // keeps the controller unchanged.
  gs.nextController = gs.controller[static_cast<std::size_t>(n)];
  form.buttonCaption = gs.nextController == NO ? HAND_OVER_COMPUTER : HAND_OVER_USER;
  form.left = centredLeft(gs, form.width);
  form.top = centredTop(gs, form.height);
  form.timerInterval = HAND_OVER_WAIT_MS;
  form.visible = true;
}

void onHandOverToggle(gameState& gs) {
  // Each press flips nextController between NO (computer) and YES (user) and relabels the button
  // to match.
  gs.nextController = gs.nextController == NO ? YES : NO;
  gs.screen.shell.formPlayer.buttonCaption =
      gs.nextController == NO ? HAND_OVER_COMPUTER : HAND_OVER_USER;
}

void onHandOverTimer(gameState& gs, Host& host) {
  FormPlayerScreen& form = gs.screen.shell.formPlayer;
  // Closes the form when its wait runs out, leaving nextController as it stands.
  form.timerEnabled = false;
  form.visible = false;
  host.hideWindow(WindowId::FormPlayer);
}

void clearMessageLog(gameState& gs) {
  clearMessageLogList(gs);
  // The selection is reset together with the list, so no stale index points past the now-empty
  // list.
  gs.screen.shell.formTextview.selected = -1;
}

void showTextWindowModal(gameState& gs, Host& host, const std::vector<std::string>& lines,
                         const std::string& caption) {
  FormTextviewScreen& w = gs.screen.shell.formTextview;
  w.lines = lines;
  // The last line is selected; an empty list selects nothing (-1).
  w.selected = lines.empty() ? -1 : static_cast<int>(lines.size()) - 1;
  w.caption = caption;
  w.centred = true;
  w.visible = true;
  host.showModal(WindowId::FormTextview);
}

}  // namespace volcane
