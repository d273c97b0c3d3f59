// volcane-sim: the game without a window, for scenario authors and for measuring.
#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/sim_commands.h"
#include "art/course_chart.h"
#include "files/scenario_build.h"
#include "files/scenario_files.h"
#include "files/scenario_source.h"
#include "game/computer_driver.h"
#include "sim/headless_game.h"

namespace {

using namespace volcane;

// Checks every file and prints every problem; true when all are clean.
bool checkFiles(const std::vector<std::string>& files, std::vector<ScenarioSource>* sources) {
  // Both counts add up over all files, and every file is read and checked even after one has
  // problems, so one run reports everything; the ships of a file with problems still count.
  std::size_t problems = 0, ships = 0;
  for (const auto& file : files) {
    ScenarioSource src = readScenarioSource(file);
    const auto found = checkScenarioSource(src);
    printProblems(std::cout, found);
    problems += found.size();
    ships += src.ships.size();
    // The parsed source is kept only when the caller passes a vector; check passes null, so each
    // source is dropped after its own check.
    if (sources) sources->push_back(std::move(src));
  }
  if (problems > 0) {
    std::cout << files.size() << " ファイルに問題が " << problems << " 件あります\n";
    return false;
  }
  std::cout << "OK: " << files.size() << " ファイル、艦 " << ships << " 隻、問題はありません\n";
  return true;
}

// Turns a phase report's weather code into a one-character name; any code but 1, 2 or 3 prints
// "?".
const char* weatherName(int weather) {
  switch (weather) {
    case 1: return "晴";
    case 2: return "霧";
    case 3: return "嵐";
    default: return "?";
  }
}

// The chart of the game's course: the ships each navy lost per turn (the rise in ships sunk
// from one phase's start to the next, counted in the turn it was seen, and the last phase's
// in the last turn), under the scenario's title and the seed.
bool drawReport(const std::string& file, const HeadlessGameResult& r, std::uint64_t seed,
                const std::vector<PhaseReport>& phases) {
  art::CourseChart chart;
  // A scenario without a title is named by its number; a full-width space sets the seed apart.
  chart.title = (r.scenarioTitle.empty() ? "シナリオ " + std::to_string(r.scenario) : r.scenarioTitle) +
                "　シード " + std::to_string(seed);
  chart.navies = r.navyNames;
  // One entry per turn from 0 through r.turn inclusive, both navies at zero: r.turn 7 gives 8
  // entries, and a negative turn still gives one.
  chart.lostPerTurn.assign(static_cast<std::size_t>(std::max(r.turn, 0) + 1), {0, 0});
  // -1 means no phase seen yet for that navy, so the first phase only sets the starting count and
  // adds no loss.
  std::array<int, 2> before{-1, -1};
  for (const PhaseReport& p : phases) {
    // A phase whose turn lies outside the chart is skipped and does not move the starting count
    // either.
    if (p.turn < 0 || p.turn >= static_cast<int>(chart.lostPerTurn.size())) continue;
    for (std::size_t s = 0; s < 2; ++s) {
      // Only a rise counts: sunk counts of 2 and then 5 add 3 to the later phase's turn; a count
      // that stays or falls adds nothing but still becomes the new starting count.
      if (before[s] >= 0 && p.shipsSunk[s] > before[s])
        chart.lostPerTurn[static_cast<std::size_t>(p.turn)][s] += p.shipsSunk[s] - before[s];
      before[s] = p.shipsSunk[s];
    }
  }
  // What the last phase sank shows only in the game's end count.
  for (std::size_t s = 0; s < 2; ++s)
    if (before[s] >= 0 && r.shipsSunk[s] > before[s])
      chart.lostPerTurn[chart.lostPerTurn.size() - 1][s] += r.shipsSunk[s] - before[s];
  // QImage::save picks the format from the file's suffix; false when the picture cannot be
  // written.
  return art::drawCourseChart(chart).save(QString::fromStdString(file));
}

// Saving a game into a slot and continuing one; -1: not asked for.
struct SlotArgs {
  int saveAt = -1, slot = -1, load = -1, roundTripAt = -1;
};

// Returns 0 for a finished game, 2 when the turn limit ends it unfinished, and 1 when the data,
// the load, a requested save or round trip, the record or the report fails.
int play(const std::string& data, int scenario, std::uint64_t seed, int turns, const std::string& recordFile,
         const std::string& reportFile, const SlotArgs& slotArgs) {
  HeadlessGameOptions options;
  bool ownedData = false;
  // When ownedData comes back true the data directory was made here, and it is removed again once
  // the game is over.
  if (!dataDirFor(data, &options.dataDir, &ownedData)) return 1;
  options.scenario = scenario;
  options.seed = seed;
  options.turnLimit = turns;
  // Slots lie beside the data sets the game reads, or in the current directory when the
  // data sets are built afresh into a temporary one.
  if (data.empty()) options.slotDir = ".";
  options.loadSlot = slotArgs.load;
  // saveSlot is set only together with saveAtTurn; the command line makes --save-at and --slot
  // need each other.
  if (slotArgs.saveAt >= 0) {
    options.saveAtTurn = slotArgs.saveAt;
    options.saveSlot = slotArgs.slot;
  }
  options.roundTripAtPhase = slotArgs.roundTripAt;
  std::vector<PhaseReport> phases;
  // Each phase report is kept for the chart and printed as one line while the game plays.
  const HeadlessGameResult r = playHeadlessGame(options, [&phases](const PhaseReport& p) {
    phases.push_back(p);
    std::cout << "turn " << p.turn << " side " << p.side << " weather " << weatherName(p.weather)
              << " ships " << p.shipsLeft[0] << "/" << p.shipsLeft[1] << " events "
              << p.eventCount << " shots " << p.shots << " hits " << p.hits << " sunk " << p.sunk << "\n";
  });
  // Removed before the result is looked at, so a failed load or scenario read also cleans up.
  if (ownedData) std::filesystem::remove_all(options.dataDir);
  if (!r.loaded) {
    // A failed --load has its reason in slotProblem; otherwise the scenario's data could not be
    // read.
    if (slotArgs.load >= 0) std::cerr << "volcane-sim: " << r.slotProblem << "\n";
    else std::cerr << "volcane-sim: シナリオ " << scenario << " を読めません\n";
    return 1;
  }
  bool slotFailed = false;
  // A save asked for but not made with no slotProblem means the game ended before that turn.
  if (slotArgs.saveAt >= 0 && r.saved) {
    std::cout << "saved: slot " << slotArgs.slot << " at the start of turn " << slotArgs.saveAt << " side 0\n";
  } else if (slotArgs.saveAt >= 0) {
    std::cerr << "volcane-sim: "
              << (r.slotProblem.empty() ? "turn " + std::to_string(slotArgs.saveAt) + " was not reached; nothing saved"
                                        : r.slotProblem)
              << "\n";
    slotFailed = true;
  }
  if (slotArgs.roundTripAt >= 0) {
    // A round trip that did not give identical bytes makes the exit status 1, but the rest of the
    // output is still written.
    slotFailed = slotFailed || !r.roundTripIdentical;
    std::cout << "round trip at phase " << slotArgs.roundTripAt << ": "
              << (!r.roundTripMade && r.slotProblem.empty() ? "phase not reached"
                  : r.roundTripIdentical                    ? "the same bytes"
                                                            : r.slotProblem)
              << "\n";
  }
  if (!recordFile.empty()) {
    // Binary mode writes the record text's bytes without newline translation on any platform.
    std::ofstream out(recordFile, std::ios::binary);
    out << r.recordText;
    // Checked after the write, so a file that cannot be opened and a write that fails both end
    // here.
    if (!out) {
      std::cerr << "volcane-sim: " << recordFile << " に書けません\n";
      return 1;
    }
  }
  // The chart is drawn only after the record file has been written; a failed record returns first.
  if (!reportFile.empty() && !drawReport(reportFile, r, seed, phases)) {
    std::cerr << "volcane-sim: " << reportFile << " に書けません\n";
    return 1;
  }
  for (const auto& [text, caption] : r.endMessages)
    std::cout << "[" << caption << "] " << text << "\n";
  for (const auto& line : r.victoryText) std::cout << line << "\n";
  std::cout << (r.finished ? "result: finished" : "result: not finished") << " after "
            << r.phases << " phases, turn " << r.turn << " side " << r.side << ", ships left "
            << r.shipsLeft[0] << "/" << r.shipsLeft[1] << ", events " << r.eventCount << "\n";
  // Slot failures take precedence, so a finished game whose save or round trip failed still exits
  // with 1.
  if (slotFailed) return 1;
  return r.finished ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The computer player's hooks, once before any game, so that a game played here plays as
  // the same seed does in a batch or a soak.
  installComputerPlayer();
  // The computer player is installed before the command line is parsed, so every subcommand plays
  // with it.
  CLI::App app{"ヴォルカネ headless tool"};
  // Exactly one subcommand must be given; none or two is a parse error.
  app.require_subcommand(1);

  std::vector<std::string> checkInputs;
  CLI::App* check = app.add_subcommand("check", "check scenario sources and print every problem");
  check->add_option("FILE", checkInputs, "scenario source (.toml)")->required()->check(CLI::ExistingFile);

  CLI::App* build = app.add_subcommand("build", "check scenario sources and write their data sets");
  std::vector<std::string> buildInputs;
  std::string outDir;
  build->add_option("FILE", buildInputs, "scenario source (.toml)")->required()->check(CLI::ExistingFile);
  build->add_option("--out,-o", outDir, "directory to write the data sets into")->required();

  CLI::App* playCmd = app.add_subcommand("play", "play a scenario with the computer on both sides");
  int scenario = 2, turns = 50;
  std::uint64_t seed = 1;
  std::string dataDir;
  CLI::Option* scenarioOpt = playCmd->add_option("--scenario,-s", scenario, "scenario number")->check(CLI::Range(2, 33));
  playCmd->add_option("--seed", seed, "random seed (the same seed plays the same game)");
  CLI::Option* turnsOpt = playCmd->add_option("--turns", turns, "turn limit")->check(CLI::Range(1, 50));
  playCmd->add_option("--data", dataDir,
                      "directory with the data sets (default: the scenario sources, built afresh)");
  std::string recordFile, reportFile;
  playCmd->add_option("--report", reportFile, "draw the ships sunk per side and turn into this picture (.png)");
  playCmd->add_option("--record", recordFile, "write the war results and each navy's battle record to this text file");
  SlotArgs slotArgs;
  CLI::Option* saveAtOpt = playCmd->add_option(
      "--save-at", slotArgs.saveAt,
      "save the game into --slot as side 0's phase of turn TURN begins: after that phase's weather, "
      "search and reseed, before the computer's first order");
  // Turns are counted from 0, so 0..49 covers the most that --turns allows, 50 turns.
  saveAtOpt->type_name("TURN")->check(CLI::Range(0, 49));
  CLI::Option* slotOpt = playCmd->add_option("--slot", slotArgs.slot, "the slot (0..35) --save-at saves into");
  slotOpt->type_name("N")->check(CLI::Range(0, 35));
  // Each needs the other: a slot without a turn, or a turn without a slot, is refused.
  saveAtOpt->needs(slotOpt);
  slotOpt->needs(saveAtOpt);
  // The slot brings its own scenario and turn limit, so --scenario and --turns are refused beside
  // it.
  playCmd->add_option("--load", slotArgs.load,
                      "continue the game saved in slot N (its scenario and turn limit), with the computer "
                      "on both sides; give the --seed it was played with")
      ->type_name("N")
      ->check(CLI::Range(0, 35))
      ->excludes(scenarioOpt)
      ->excludes(turnsOpt);
  // Phase is turn * 2 + side: turn 3, side 1 is phase 7, and 0..99 covers 50 turns of two sides.
  playCmd->add_option("--round-trip-at", slotArgs.roundTripAt,
                      "as phase PHASE (turn * 2 + side) begins, save the game, load it into a fresh state that "
                      "plays on in its place, save it again and compare the two slots byte by byte")
      ->type_name("PHASE")
      ->check(CLI::Range(0, 99));
  playCmd->footer(
      "Slots are kept in the --data directory, or in the current directory when the data sets are built "
      "afresh. A slot holds no random generator state: with a fixed seed every phase start reseeds from "
      "the seed and the phase number alone, and a continued game is reseeded for the phase it was saved "
      "in. So `play --seed S --save-at T --slot N` followed by `play --seed S --load N` plays the same "
      "remaining turns, phase lines and end as `play --seed S` without the save.");

  int commandExit = 0;
  // The batch and soak commands do their work during parsing or return their status through
  // commandExit, which main returns when none of check, build and play ran.
  addBatchCommand(app, &commandExit);
  addSoakCommand(app, &commandExit);

  // On a parse error or --help the macro returns from main with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);

  if (*check) return checkFiles(checkInputs, nullptr) ? 0 : 1;
  if (*build) {
    std::vector<std::filesystem::path> files(buildInputs.begin(), buildInputs.end());
    return buildScenarioSources(files, outDir, std::cout, &std::cout) ? 0 : 1;
  }
  if (*playCmd) {
    // Text in the chart needs fonts, so a windowless application while it is drawn.
    if (!reportFile.empty()) {
      // A platform the user has set is kept; otherwise offscreen, so the chart can be drawn
      // without a display.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      // The application lives for this block only, around the whole game and the chart drawing.
      QGuiApplication qtApp(argc, argv);
      return play(dataDir, scenario, seed, turns, recordFile, reportFile, slotArgs);
    }
    return play(dataDir, scenario, seed, turns, recordFile, reportFile, slotArgs);
  }
  return commandExit;
}
