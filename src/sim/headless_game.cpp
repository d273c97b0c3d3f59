#include "sim/headless_game.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "files/scenario_files.h"
#include "files/scenario_reader.h"
#include "game/computer_driver.h"
#include "game/phase_cycle.h"
#include "host/headless_host.h"
#include "reports/battle_record.h"
#include "reports/war_results.h"
#include "shell/settings_window.h"
#include "shell/timer_dispatch.h"
#include "sim/save_round_trip.h"
#include "state/event_records.h"
#include "state/game_state.h"

namespace volcane {

namespace {

// Passes every timer on to the game's own handlers, except that a computer phase, when
// decisions are skipped, ends at once as the driver would end it.
class SkipDecisions : public TimerHandlers {
 public:
  SkipDecisions(gameState& gs, Host& host, TimerHandlers& game) : gs_(gs), host_(host), game_(game) {}
  void onTimer(TimerId id) override {
    if (id != TimerId::ComThinkTimer) return game_.onTimer(id);
    if (gs_.phaseEndBusy != NO) return;  // fires again
    host_.stopTimer(TimerId::ComThinkTimer);
    gs_.computerBusy = NO;
    if (computerPlays(gs_, gs_.phaseSide)) gs_.messageBusy = NO;
    host_.startTimer(TimerId::NextturnTimer, NEXTTURN_INTERVAL_MS);
  }

 private:
  gameState& gs_;
  Host& host_;
  TimerHandlers& game_;
};

PhaseReport reportOf(const gameState& gs) {
  PhaseReport r;
  r.turn = gs.turnNo;
  r.side = gs.phaseSide;
  r.weather = gs.weather;
  r.shipsLeft = {gs.shipsLeft[0], gs.shipsLeft[1]};
  r.eventCount = gs.eventCount;
  for (int u = 0; u < UNIT_SLOTS; ++u) {
    const auto su = static_cast<std::size_t>(u);
    if (gs.up[2][su] > 0 && gs.up[12][su] != 0) ++r.shipsSunk[static_cast<std::size_t>(u / UNITS_PER_SIDE)];
  }
  return r;
}

// The report of a phase that is over: the attacks made in it, the hits that damaged a ship
// and the ships sunk or scuttled, from the records logged since it began.
PhaseReport closePhase(const gameState& gs, PhaseReport r) {
  const int end = std::min<int>(gs.eventCount, static_cast<int>(gs.eventLog.size()));
  for (int i = std::max(r.eventCount, 0); i < end; ++i) {
    switch (gs.eventLog[static_cast<std::size_t>(i)].kind) {
      case EVENT_MAIN_ATTACK:
      case EVENT_TORPEDO_ATTACK:
      case EVENT_SECONDARY_ATTACK: ++r.shots; break;
      case EVENT_DAMAGE: ++r.hits; break;
      case EVENT_SUNK:
      case EVENT_SCUTTLED: ++r.sunk; break;
      default: break;
    }
  }
  return r;
}

// The end as the game's last message boxes tell it: the turn limit, a draw, or the victory
// of the side named, after the annihilation of the other when that came first.
void readGameEnd(const gameState& gs, HeadlessGameResult& r) {
  bool annihilated = false;
  for (const auto& [text, caption] : r.endMessages) {
    if (caption != GAME_END_CAPTION) continue;
    if (text == TURN_LIMIT_TEXT) r.end = GameEnd::TurnLimit;
    if (text == DRAW_TEXT) r.end = GameEnd::Draw;
    if (text.ends_with(ANNIHILATED_TEXT)) annihilated = true;
    for (int s = SIDES - 1; s >= 0; --s)
      if (text == gs.countryName[static_cast<std::size_t>(s)] + VICTORY_TEXT) r.winner = s;
  }
  if (r.winner >= 0) r.end = annihilated ? GameEnd::Annihilation : GameEnd::Victory;
}

// Ships sunk and their tonnage per side, and the attacks in the event log.
void countLosses(const gameState& gs, HeadlessGameResult& r) {
  for (int u = 0; u < UNIT_SLOTS; ++u) {
    const auto su = static_cast<std::size_t>(u);
    if (gs.up[2][su] <= 0 || gs.up[12][su] == 0) continue;
    const auto side = static_cast<std::size_t>(u / UNITS_PER_SIDE);
    ++r.shipsSunk[side];
    r.tonnageSunk[side] += gs.up[7][su];
  }
  for (int i = 0; i < gs.eventCount && i < static_cast<int>(gs.eventLog.size()); ++i) {
    const int kind = gs.eventLog[static_cast<std::size_t>(i)].kind;
    if (kind == EVENT_MAIN_ATTACK || kind == EVENT_TORPEDO_ATTACK || kind == EVENT_SECONDARY_ATTACK) ++r.shots;
  }
}

}  // namespace

HeadlessGameResult playHeadlessGame(const HeadlessGameOptions& options,
                                    const std::function<void(const PhaseReport&)>& onPhase) {
  installComputerPlayer();
  HeadlessGameResult result;
  auto holder = std::make_unique<gameState>();
  gameState& gs = *holder;
  allocateGameState(gs);
  gs.random.setFixedSeed(options.seed);
  const std::filesystem::path slotDir = options.slotDir.empty() ? options.dataDir : options.slotDir;
  const bool continued = options.loadSlot >= 0;
  if (continued) {
    if (!loadHeadlessSlot(gs, options.dataDir, slotDir, options.loadSlot, &result.slotProblem)) return result;
  } else {
    gs.scenarioNo = static_cast<i16>(options.scenario);
    readScenario(gs, options.dataDir);
    if (gs.answer != YES) return result;
  }
  result.loaded = true;
  if (!continued && options.turnLimit >= 1 && options.turnLimit <= DEFAULT_MAX_TURNS)
    gs.MAX_TURNS = static_cast<i16>(options.turnLimit);

  HeadlessHost host;
  TimerDispatch dispatch(gs, &host);
  SkipDecisions skipping(gs, host, dispatch);
  if (options.computerDecisions) host.setHandlers(&dispatch);
  else host.setHandlers(&skipping);

  if (continued) {
    resumeLoadedGame(gs, host, options.seed);
  } else {
    // The settings window, confirmed with the computer on both sides and no message boxes.
    gs.uiMode = UI_NO_GAME;
    onPlayer1Option(gs, 1);
    onPlayer2Option(gs, 3);
    onDisplayTimeSelected(gs, TIME_HIDDEN);
    onAnimeCheck(gs, false);
    onSoundCheck(gs, false);
    onSettingsOk(gs, host);
  }

  // A save and the save round trip are made as a phase begins, before its first order.
  auto savePoint = [&] {
    if (options.saveSlot >= 0 && !result.saved && gs.turnNo == options.saveAtTurn && gs.phaseSide == 0)
      result.saved = saveHeadlessSlot(gs, slotDir, options.saveSlot, &result.slotProblem);
    if (!result.roundTripMade && gs.phaseNo() == options.roundTripAtPhase) {
      const SaveRoundTrip trip = saveRoundTrip(gs, host, options.dataDir);
      result.roundTripMade = trip.saved;
      result.roundTripIdentical = trip.identical;
      if (!trip.problem.empty()) result.slotProblem = trip.problem;
    }
  };

  int lastPhase = gs.phaseNo();
  result.phases = 1;
  savePoint();
  // A phase is reported once it is over, with what happened in it.
  std::optional<PhaseReport> pending;
  auto phaseBegun = [&] {
    if (pending && onPhase) onPhase(closePhase(gs, *pending));
    pending = reportOf(gs);
  };
  phaseBegun();
  if (options.checkPhase && !options.checkPhase(gs)) result.stopped = true;
  std::size_t messagesBefore = host.messages.size();
  while (!result.stopped && result.firings < options.maxFirings && gs.uiMode != UI_NO_GAME) {
    messagesBefore = host.messages.size();
    if (!host.fireNext()) break;
    ++result.firings;
    if (gs.uiMode != UI_NO_GAME && gs.phaseNo() != lastPhase) {
      lastPhase = gs.phaseNo();
      ++result.phases;
      savePoint();
      phaseBegun();
      if (options.checkPhase && !options.checkPhase(gs)) result.stopped = true;
    }
  }
  if (!result.stopped && options.checkPhase && !options.checkPhase(gs)) result.stopped = true;
  if (pending && onPhase) onPhase(closePhase(gs, *pending));
  result.finished = gs.uiMode == UI_NO_GAME;
  if (result.finished) {
    for (std::size_t i = messagesBefore; i < host.messages.size(); ++i)
      result.endMessages.emplace_back(host.messages[i].text, host.messages[i].caption);
    if (gs.screen.shell.formTextview.caption == "ゲームの終了")
      result.victoryText = gs.screen.shell.formTextview.lines;
  }
  result.turn = gs.turnNo;
  result.side = gs.phaseSide;
  result.shipsLeft = {gs.shipsLeft[0], gs.shipsLeft[1]};
  result.eventCount = gs.eventCount;
  for (std::size_t s = 0; s < SIDES; ++s) {
    result.sideNames[s] = gs.countryName[s];
    result.navyNames[s] = gs.countryName2[s];
  }
  result.scenario = gs.scenarioNo;
  if (const auto title = readCp932Lines(options.dataDir / titleFileName(gs.scenarioNo), 1); title && !title->empty())
    result.scenarioTitle = title->front();
  if (result.finished) readGameEnd(gs, result);
  countLosses(gs, result);
  result.recordText = warResultsText(gs) + "\n" + navyRecordText(gs, 0) + "\n" + navyRecordText(gs, 1);
  return result;
}

}  // namespace volcane
