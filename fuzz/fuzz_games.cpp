/*
 * Holds the game that the fuzz targets share. FuzzGame owns a heap game state and wires the
 * headless host's timers to the game's dispatch. KeptGame snapshots that game once it is set up
 * and rebuilds it from the snapshot after each input. startComputerGame and playOnePhase drive a
 * game through the settings handlers and the host's timers. The remaining helpers supply the
 * scenario folders and a small hand-built scenario.
 */
#include "fuzz_games.h"

#include <cstdlib>
#include <new>
#include <sstream>

#include "files/scenario_build.h"
#include "game/computer_driver.h"
#include "game/new_game.h"
#include "host/host.h"
#include "shell/settings_window.h"

#ifndef VOLCANE_SOURCE_DIR
// Without a build-defined source folder, scenarioSourceDir resolves against the working directory.
#define VOLCANE_SOURCE_DIR "."
#endif

namespace volcane::fuzz {

// The header declares holder before gs and host before dispatch, so gs binds to a live object and
// dispatch gets a constructed host.
FuzzGame::FuzzGame() : holder(std::make_unique<gameState>()), gs(*holder), dispatch(gs, &host) {
  // The computer player's steps are hooks installed before any game; installing them again
  // changes nothing.
  installComputerPlayer();
  allocateGameState(gs);
  host.setHandlers(&dispatch);
  // Every input starts from the same dice, since each Use restores from a copy taken after this
  // seed.
  gs.random.setFixedSeed(1);
}

KeptGame::KeptGame(void (*setUp)(FuzzGame&)) {
  if (setUp) setUp(game_);
  // The copies are taken after setUp, so every Use ends back at the set-up game and not at a bare
  // FuzzGame.
  made_ = std::make_unique<const gameState>(game_.gs);
  madeHost_ = std::make_unique<const HeadlessHost>(game_.host);
}

KeptGame::Use::Use(KeptGame& kept) : game(kept.game_), kept_(kept) {
  // A second Use while one is open aborts, because its end would overwrite the game the first one
  // still holds.
  if (kept_.inUse_) std::abort();
  kept_.inUse_ = true;
}

KeptGame::Use::~Use() {
  // Made again from the copies rather than assigned: an assignment would keep the memory
  // the input's texts and lists grew into.
  gameState& gs = game.gs;
  // The object keeps its address, so the gs reference and holder stay valid across the rebuild.
  gs.~gameState();
  new (&gs) gameState(*kept_.made_);
  game.host.~HeadlessHost();
  new (&game.host) HeadlessHost(*kept_.madeHost_);
  kept_.inUse_ = false;
}

void startComputerGame(FuzzGame& game) {
  gameState& gs = game.gs;
  gs.uiMode = UI_NO_GAME;
  onPlayer1Option(gs, 1);
  onPlayer2Option(gs, 3);
  onDisplayTimeSelected(gs, TIME_HIDDEN);
  onAnimeCheck(gs, false);
  onSoundCheck(gs, false);
  onSettingsOk(gs, game.host);
}

bool playOnePhase(FuzzGame& game, int maxFirings) {
  gameState& gs = game.gs;
  // Controllers are set before assignUnitControl, so unit control follows the new setting.
  for (int s = 0; s < SIDES; ++s) setController(gs, s, NO);
  assignUnitControl(gs);
  gs.messagesOn = NO;
  gs.animationOn = NO;
  gs.soundOn = NO;
  // The think timer starts only when neither timer is pending, so a phase already under way does
  // not get a second timer chain.
  if (!game.host.timerRunning(TimerId::ComThinkTimer) && !game.host.timerRunning(TimerId::NextturnTimer))
    game.host.startTimer(TimerId::ComThinkTimer, 20);
  const int phase = gs.phaseNo();
  for (int i = 0; i < maxFirings; ++i) {
    // The check comes before each firing. When fireNext reports nothing left to fire, the loop
    // ends and the final check decides the result.
    if (gs.uiMode == UI_NO_GAME || gs.phaseNo() != phase) return true;
    if (!game.host.fireNext()) break;
  }
  return gs.uiMode == UI_NO_GAME || gs.phaseNo() != phase;
}

std::filesystem::path scenarioSourceDir() {
  return std::filesystem::path(VOLCANE_SOURCE_DIR) / "data" / "scenarios";
}

bool buildInstalledScenarios(const std::filesystem::path& dir) {
  std::ostringstream messages;
  // Build messages go to a stream that is dropped, so only the returned flag reports failure.
  return buildScenarioSources(scenarioSourcesIn(scenarioSourceDir()), dir, messages, nullptr);
}

ScenarioData smallScenario() {
  ScenarioData d;
  d.capitalX = {10, 40};
  d.capitalY = {10, 40};
  d.mapinit[0] = {2, 2, 1, 0, 0};
  d.mapinit[1] = {3, 3, 1, 0, 0};
  // Every hex is zeroed before the ships are placed.
  for (auto& row : d.hexmap) row.fill(0);
  d.portX[0] = {5, 45};
  d.portY[0] = {5, 45};
  auto ship = [&](int slot, int col, int row, int durability, int speed) {
    d.unit[0][slot] = static_cast<i16>(col);
    d.unit[1][slot] = static_cast<i16>(row);
    d.unit[2][slot] = 16;
    d.unit[3][slot] = static_cast<i16>(slot / UNITS_PER_SIDE);
    d.unit[4][slot] = 6;
    d.unit[5][slot] = 4;
    d.unit[7][slot] = static_cast<i16>(durability);
    d.unit[8][slot] = static_cast<i16>(speed);
    d.unit[14][slot] = 10;
    d.unit[18][slot] = 10;
    d.unit[24][slot] = 2;
    d.unit[31][slot] = 8;
    d.unit[40][slot] = 3;
  };
  ship(0, 10, 10, 7, 5);
  ship(1, 11, 10, 8, 4);
  ship(51, 20, 12, 10, 6);
  ship(52, 21, 12, 12, 3);
  ship(53, 22, 12, 9, 2);
  d.fleet[1][0] = 1; d.fleet[3][0] = 1; d.fleet[13][0] = 2;
  d.fleet[1][1] = 1; d.fleet[2][1] = 1; d.fleet[3][1] = 2;
  d.fleet[1][51] = 1; d.fleet[3][51] = 52; d.fleet[13][51] = 3;
  d.fleet[1][52] = 1; d.fleet[2][52] = 1; d.fleet[3][52] = 53;
  d.fleet[1][53] = 1; d.fleet[2][53] = 1; d.fleet[3][53] = 54;
  d.unitNames = {"長門           0000長門型戦艦", "陸奥           0000長門型戦艦",
                 "Hood           0000Admiral", "Renown         0000Renown", "Repulse        0000Renown"};
  d.countryNames = {"日本", "日本海軍", "連合艦隊", "英国", "英国海軍", "本国艦隊"};
  d.titleLine = "No.09  試験海域";
  return d;
}

}  // namespace volcane::fuzz
