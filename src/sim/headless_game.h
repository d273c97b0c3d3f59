// A whole game without windows: both sides played by the computer, started and run through
// the same settings confirmation, timers and phase driver as on the screen, on a virtual
// clock. Deterministic for a fixed seed.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace volcane {

struct gameState;

struct HeadlessGameOptions {
  std::filesystem::path dataDir = ".";  // where the scenario data sets lie
  int scenario = 2;
  std::uint64_t seed = 1;
  int turnLimit = 50;                   // 1..50; the game's own limit when outside
  // A safety net against a game that never ends: timer firings before giving up.
  long maxFirings = 5'000'000;
  // Called with the whole state at the start of every phase and once more when the clock
  // stops; answering false stops the game there (the soak stops at a broken invariant).
  std::function<bool(const gameState&)> checkPhase;
  // False: the computer player makes no decisions (no port services, repairs or fleet
  // orders), so only the phase cycle with its search runs; the yardstick for measuring what
  // the computer's decisions cost.
  bool computerDecisions = true;

  // Saved games, slots 0..35. slotDir holds the slots; empty: dataDir, as the game keeps its
  // slots beside the data sets in its working directory.
  std::filesystem::path slotDir;
  // Continue the game saved in this slot instead of starting scenario: the slot's scenario
  // and turn limit hold, the computer plays both sides, and with the seed the game was
  // played with the rest of the game is played as it would have been without the save.
  int loadSlot = -1;
  // Save into saveSlot at the start of side 0's phase of turn saveAtTurn, after the
  // phase's weather, search and reseed and before the computer's first order.
  int saveSlot = -1;
  int saveAtTurn = -1;
  // Make the save round trip at the start of this phase (turn * 2 + side): saved, loaded
  // into a fresh state that plays on in the running game's place, and saved again.
  int roundTripAtPhase = -1;
};

// What a phase looked like when it began, and what happened in it.
struct PhaseReport {
  int turn = 0;
  int side = 0;
  int weather = 1;
  std::array<int, 2> shipsLeft{};
  std::array<int, 2> shipsSunk{};  // ships of each side sunk or scuttled so far
  int eventCount = 0;
  // What happened in the phase: attacks made, hits that damaged a ship, ships sunk or
  // scuttled. A phase is reported once it is over.
  int shots = 0, hits = 0, sunk = 0;
};

// How a game came to its end.
enum class GameEnd {
  Unfinished,    // the safety net or a phase check stopped it
  Victory,       // a side's victory condition held
  Annihilation,  // a side lost its last ship
  Draw,          // both sides' victory conditions held
  TurnLimit,     // the last turn ended with neither
};

struct HeadlessGameResult {
  bool loaded = false;      // the scenario could be read
  bool finished = false;    // the game came to its end
  int phases = 0;           // phases begun
  int turn = 0, side = 0;   // the last phase
  std::array<int, 2> shipsLeft{};
  int eventCount = 0;
  // The message boxes of the game's end, in order (text, caption).
  std::vector<std::pair<std::string, std::string>> endMessages;
  std::vector<std::string> victoryText;  // what the message log window showed at the end
  // The war results table and each navy's battle record as plain text, for a record file.
  std::string recordText;
  long firings = 0;
  bool stopped = false;     // a phase check answered false

  GameEnd end = GameEnd::Unfinished;
  int winner = -1;          // the side that won by victory or annihilation, else -1
  std::array<std::string, 2> sideNames;  // the sides' first name lines
  std::array<std::string, 2> navyNames;  // their second lines, the navies the status line names
  int scenario = 0;                      // the scenario played (a continued game's, from its slot)
  std::string scenarioTitle;             // its title file's first line, as the scenario list shows it
  std::array<int, 2> shipsSunk{};        // ships of each side sunk or scuttled
  std::array<int, 2> tonnageSunk{};      // their durability summed, the results table's tonnage
  int shots = 0;            // attacks of both sides: main guns, torpedoes, secondary guns

  bool saved = false;             // saved into saveSlot
  bool roundTripMade = false;     // the round trip saved the game and went on from there
  bool roundTripIdentical = false;  // and both of its saves gave the same bytes
  std::string slotProblem;        // why a slot could not be loaded or saved, or what differed
};

// Reads the scenario, has the computer play both sides and runs the clock until the game
// ends (or maxFirings is reached), calling onPhase at the start of every phase.
HeadlessGameResult playHeadlessGame(const HeadlessGameOptions& options,
                                    const std::function<void(const PhaseReport&)>& onPhase = {});

}  // namespace volcane
