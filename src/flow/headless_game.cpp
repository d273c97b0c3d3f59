/*
 * Plays one scenario to its end with no user present. It builds a game state, seeds its random
 * source with a fixed seed, reads the scenario and confirms the settings window with the computer
 * on both sides. It then fires the host's timers one at a time until the game is back in its
 * no-game mode or the firing limit is reached. Each phase change is passed to onPhase as a
 * PhaseReport. The result gathers the final turn, side and ships left, the messages of the last
 * firing and the record texts.
 */
#include "flow/headless_game.h"

#include <memory>

#include "files/scenario_reader.h"
#include "flow/settings_window.h"
#include "flow/timer_dispatch.h"
#include "host/headless_host.h"
#include "reports/battle_record.h"
#include "reports/war_results.h"
#include "state/game_state.h"

namespace volcane {

namespace {

PhaseReport reportOf(const gameState& gs) {
  PhaseReport r;
  r.turn = gs.turnNo;
  r.side = gs.phaseSide;
  r.weather = gs.weather;
  r.shipsLeft = {gs.shipsLeft[0], gs.shipsLeft[1]};
  r.eventCount = gs.eventCount;
  for (int u = 0; u < UNIT_SLOTS; ++u) {
    const auto su = static_cast<std::size_t>(u);
    // A slot counts as sunk when it is in use (up[2] > 0) and its up[12] is nonzero; u /
    // UNITS_PER_SIDE picks the side that owns the slot.
    if (gs.up[2][su] > 0 && gs.up[12][su] != 0) ++r.shipsSunk[static_cast<std::size_t>(u / UNITS_PER_SIDE)];
  }
  return r;
}

}  // namespace

HeadlessGameResult playHeadlessGame(const HeadlessGameOptions& options,
                                    const std::function<void(const PhaseReport&)>& onPhase) {
  HeadlessGameResult result;
  auto holder = std::make_unique<gameState>();
  gameState& gs = *holder;
  allocateGameState(gs);
  gs.random.setFixedSeed(options.seed);
  gs.scenarioNo = static_cast<i16>(options.scenario);
  readScenario(gs, options.dataDir);
  // If the scenario cannot be read, loaded stays false and every other result field keeps its
  // default.
  if (gs.answer != YES) return result;
  result.loaded = true;
  // A limit outside 1..DEFAULT_MAX_TURNS leaves the scenario's own turn limit in place.
  if (options.turnLimit >= 1 && options.turnLimit <= DEFAULT_MAX_TURNS)
    gs.MAX_TURNS = static_cast<i16>(options.turnLimit);

  HeadlessHost host;
  TimerDispatch dispatch(gs, &host);
  host.setHandlers(&dispatch);

  // The settings window, confirmed with the computer on both sides and no message boxes.
  gs.uiMode = UI_NO_GAME;
  onPlayer1Option(gs, 1);
  onPlayer2Option(gs, 3);
  onDisplayTimeSelected(gs, TIME_HIDDEN);
  onAnimeCheck(gs, false);
  onSoundCheck(gs, false);
  onSettingsOk(gs, host);

  // The opening phase is reported before any timer fires, so the phase count starts at 1.
  int lastPhase = gs.phaseNo();
  result.phases = 1;
  if (onPhase) onPhase(reportOf(gs));
  std::size_t messagesBefore = host.messages.size();
  while (result.firings < options.maxFirings && gs.uiMode != UI_NO_GAME) {
    // This is reset before every firing, so after the loop it marks where the last firing's
    // messages begin; when the game has finished, those messages are the end messages.
    messagesBefore = host.messages.size();
    if (!host.fireNext()) break;
    ++result.firings;
    // A phase change on the firing that ends the game is not reported, because uiMode is already
    // UI_NO_GAME.
    if (gs.uiMode != UI_NO_GAME && gs.phaseNo() != lastPhase) {
      lastPhase = gs.phaseNo();
      ++result.phases;
      if (onPhase) onPhase(reportOf(gs));
    }
  }
  result.finished = gs.uiMode == UI_NO_GAME;
  if (result.finished) {
    for (std::size_t i = messagesBefore; i < host.messages.size(); ++i)
      result.endMessages.emplace_back(host.messages[i].text, host.messages[i].caption);
    // The victory text is copied only when the text view still carries the end-of-game caption.
    if (gs.screen.shell.formTextview.caption == "ゲームの終了")
      result.victoryText = gs.screen.shell.formTextview.lines;
  }
  result.turn = gs.turnNo;
  result.side = gs.phaseSide;
  result.shipsLeft = {gs.shipsLeft[0], gs.shipsLeft[1]};
  result.eventCount = gs.eventCount;
  result.recordText = warResultsText(gs) + "\n" + navyRecordText(gs, 0) + "\n" + navyRecordText(gs, 1);
  return result;
}

}  // namespace volcane
