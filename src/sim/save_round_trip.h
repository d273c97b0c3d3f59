// Saving a game played without windows and setting it going again: the slot written and
// read through the game's own saveGame and loadGame, and the save round trip that checks a
// running game survives a save, a load into a fresh state and a second save unchanged.
//
// A slot holds no state of the random source. With a fixed seed every phase start reseeds
// from the seed and the phase number alone (RandomSource::reseedForPhase), and a loaded game
// is reseeded for the phase it was saved in. A game saved at the start of a computer-played
// phase (after its weather, search and reseed, before the computer's first order) therefore
// plays on exactly as the game that was never saved: the same draws, moves, shots and end.
// A save made later in a phase loads and plays on, but draws afresh for the rest of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <vector>

#include "host/headless_host.h"
#include "sim/headless_game.h"
#include "state/game_state.h"

namespace volcane {

// Sets a game that loadGame has just put in place going again on host, as a headless new
// game is set going: both sides played by the computer (a user side of the slot is handed
// over), no message boxes, animations or sounds, the random source given `seed` and reseeded
// for the loaded phase, every timer stopped and the computer player started for the phase.
void resumeLoadedGame(gameState& gs, Host& host, std::optional<std::uint64_t> seed);

// Saves gs into slot of slotDir without showing anything; false (problem says why) when the
// slot could not be written.
bool saveHeadlessSlot(gameState& gs, const std::filesystem::path& slotDir, int slot, std::string* problem);

// Loads slot of slotDir into gs, reading the scenario's data set from dataDir (the slot's
// files are first copied there when the two directories differ); false (problem says why)
// when the slot is missing or damaged, gs then untouched. Resume the game with
// resumeLoadedGame once its host exists.
bool loadHeadlessSlot(gameState& gs, const std::filesystem::path& dataDir, const std::filesystem::path& slotDir,
                      int slot, std::string* problem);

// Copies the files of a slot from one working directory to another; a slot without its
// message log is copied without it. False (error says why) when a file cannot be copied.
bool copySlotFiles(const std::filesystem::path& from, const std::filesystem::path& to, int slot,
                   std::string* error = nullptr);

// The first difference between slot `a` and slot `b` of dir, as "umap.sv: byte 812 (3 / 0)"
// or "unitrec.sv: 96 / 104 bytes"; empty when all seventeen files are byte-identical.
std::string slotDifference(const std::filesystem::path& dir, int a, int b);

struct SaveRoundTrip {
  bool saved = false;      // the running game was saved
  bool loaded = false;     // and loaded into a fresh state, which now plays on in its place
  bool identical = false;  // and saved again into byte-identical files
  std::string problem;     // otherwise what went wrong, in one line
};

// The round trip: saves gs into a scratch working directory that holds a copy of the
// scenario's data set from dataDir, loads the slot into a fresh state, saves that into a
// second slot and compares the two slots byte for byte. Once loaded, the fresh game takes
// gs's place and is resumed on host with the running game's seed, so the rest of the game
// is played by the loaded one. The scratch directory is private to the call, so games on
// other threads may make round trips at the same time.
SaveRoundTrip saveRoundTrip(gameState& gs, HeadlessHost& host, const std::filesystem::path& dataDir);

// The phase of a game of `phases` phases (numbered from 0) at which a soak makes the round
// trip of the game played with `seed`: spread over the whole game, the same for the same seed.
int roundTripPhaseFor(std::uint64_t seed, int phases);

// The round trip checked against the game that was never interrupted: the game of options
// played again with the round trip at `phase`. What went wrong, a line each: the round trip
// not made, slots that differ, a phase report or the end that differs from uninterrupted and
// its phases. Empty when all agree.
std::vector<std::string> roundTripDifferences(HeadlessGameOptions options, int phase,
                                              const HeadlessGameResult& uninterrupted,
                                              const std::vector<PhaseReport>& phases);

}  // namespace volcane
