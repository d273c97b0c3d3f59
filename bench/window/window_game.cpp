// The real main window through computer-against-computer games, for its memory: scenario 5
// on the 26 x 22 map with search on, no animations, sounds or battle reports, played until
// the given number of turns (50 by default) has been played; a game that ends sooner (by a
// victory, or at the scenario's last turn, 32) is followed by a new one through the menus.
// The game's dice are seeded alike every run (VOLCANE_SEED chooses another seed), so every
// run plays the same games. Prints the resident memory at the title and at the end, in kB,
// as "title_rss_kb N", "games G", "turns T", "end_rss_kb N", "peak_rss_kb N"; where the game
// stands goes to standard error every few seconds and once at the end.
//
//   volcane_window_game DIR [TURNS]     DIR: a working directory laid out by qrndatae
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "state/game_state.h"
#include "ui/main_window.h"
#include "ui/qt_host.h"
#include "window_driver.h"

using namespace volcane;
using tools::runUntil;
using tools::settle;
using tools::statusKb;

namespace {
constexpr int PROGRESS_MS = 5000;
constexpr int GAME_LIMIT_MS = 30 * 60 * 1000;
constexpr int GAME_SEED = 13;  // a game that lasts to the last turn
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: volcane_window_game DIR [TURNS]\n");
    return 2;
  }
  tools::chooseOffscreenPlatform();
  QApplication app(argc, argv);
  const QString dir = tools::enterWorkingDirectory(argv[1]);
  const int turns = argc > 2 ? std::atoi(argv[2]) : 50;

  auto gs = std::make_unique<gameState>();
  allocateGameState(*gs);
  // The same game every run; this one is played to the scenario's last turn.
  gs->random.setFixedSeed(qEnvironmentVariableIsSet("VOLCANE_SEED")
                              ? qEnvironmentVariableIntValue("VOLCANE_SEED")
                              : GAME_SEED);
  QtHost host;
  MainWindow window(*gs, host, dir.toStdString());
  if (!window.startUp("")) {
    std::fprintf(stderr, "volcane_window_game: %s is not laid out (run qrndatae)\n", argv[1]);
    return 1;
  }
  window.show();
  settle(500);  // the title painted and settled
  std::printf("title_rss_kb %ld\n", statusKb("VmRSS"));

  // Scenario 5 on the largest map with the computer on both sides, watched by nobody.
  tools::WindowDriver driver(window, *gs, host);
  driver.reportProgress(PROGRESS_MS);
  tools::GameSettings settings;
  settings.mapSizeOption = 6;
  settings.firstByComputer = settings.secondByComputer = true;
  if (!driver.startScenario(settings) || gs->scenarioNo != 5) {
    std::fprintf(stderr, "%s\nvolcane_window_game: scenario 5 did not start\n", driver.progressLine().c_str());
    return 1;
  }
  // A game that ends before the turns asked for is followed by another one, so that the
  // window has played as many turns whatever the game's victory conditions decide.
  int played = 0, games = 1;
  QElapsedTimer clock;
  clock.start();
  bool reached = false;
  for (;;) {
    const bool ended = runUntil(
        [&] { return played + gs->turnNo >= turns || gs->uiMode == UI_NO_GAME; },
        static_cast<int>(GAME_LIMIT_MS - clock.elapsed()));
    if (!ended) break;
    if (gs->uiMode != UI_NO_GAME) {
      reached = true;
      break;
    }
    played += gs->turnNo;
    if (played >= turns) {
      reached = true;
      break;
    }
    settle(100);
    ++games;
    if (!driver.startAgain()) {
      std::fprintf(stderr, "%s\nvolcane_window_game: game %d did not start\n", driver.progressLine().c_str(), games);
      return 1;
    }
  }
  if (gs->uiMode != UI_NO_GAME) played += gs->turnNo;
  settle(300);
  driver.reportProgress(0);
  std::printf("games %d\n", games);
  std::printf("turns %d%s\n", played, reached ? "" : " (timed out)");
  std::printf("end_rss_kb %ld\n", statusKb("VmRSS"));
  std::printf("peak_rss_kb %ld\n", statusKb("VmHWM"));
  std::fprintf(stderr, "%s\n", driver.progressLine().c_str());
  if (!reached) std::fprintf(stderr, "volcane_window_game: turn %d not reached\n", turns);
  return reached ? 0 : 1;
}
