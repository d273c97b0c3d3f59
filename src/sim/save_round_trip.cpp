/*
 * Writes and reads save slots for games played without windows, through the game's own saveGame
 * and loadGame, and runs the save round trip. saveRoundTrip builds a ScratchDir holding a copy of
 * the scenario's data set, and saves there into slot 0. It loads that slot into a freshly
 * allocated state, saves the state into slot 1 and compares the two slots with slotDifference. It
 * then moves the loaded state into gs and calls resumeLoadedGame. Each save and load uses its own
 * HeadlessHost, so failures are read from that host's last message. roundTripDifferences replays a
 * whole game with the round trip at one phase and compares it line by line with the uninterrupted
 * game.
 */
#include "sim/save_round_trip.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>
#include <vector>

#include "files/saved_game.h"
#include "files/scenario_files.h"
#include "game/new_game.h"
#include "game/phase_cycle.h"
#include "game/save_load.h"
#include "map/map_drawing.h"
#include "shell/settings_window.h"

namespace volcane {

namespace {

// Opens in binary mode so the bytes compared are exactly the file's. A file that cannot be opened
// gives nullopt, while an empty file gives an empty string, so the two cases stay apart.
std::optional<std::string> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A directory of its own under the system's temporary directory, removed when dropped.
class ScratchDir {
 public:
  // mkdtemp replaces the XXXXXX in place in the string's own buffer. If the temporary directory is
  // unknown or mkdtemp fails, path_ stays empty, and callers test for that.
  ScratchDir() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "volcane-roundtrip-XXXXXX").string();
    if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The files of scenario n's data set that exist in from, copied to to.
bool copyDataSet(const std::filesystem::path& from, const std::filesystem::path& to, int n) {
  // An unknown scenario number yields no file names and so false. Files absent from `from` are
  // skipped rather than failing. A copy error stops at once, and files already copied are left in
  // place.
  const auto names = scenarioFileNames(n);
  if (!names) return false;
  std::error_code ec;
  for (const std::string* name : {&names->hexmap, &names->umap, &names->fleet, &names->defmap, &names->portx,
                                  &names->porty, &names->capx, &names->capy, &names->unit, &names->mapinit,
                                  &names->uname, &names->cntrynam, &names->victory, &names->title,
                                  &names->description}) {
    if (!std::filesystem::exists(from / *name, ec)) continue;
    std::filesystem::copy_file(from / *name, to / *name, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return false;
  }
  return true;
}

}  // namespace

// Every timer is stopped first, so no timer from the state that was replaced fires into the loaded
// one.
void resumeLoadedGame(gameState& gs, Host& host, std::optional<std::uint64_t> seed) {
  for (int t = 0; t < TIMER_COUNT; ++t) host.stopTimer(static_cast<TimerId>(t));
  // When either side is not computer-played, both controllers are reset. Unit control, the user
  // side and the view side are then derived again from the new controllers.
  if (!computerPlays(gs, 0) || !computerPlays(gs, 1)) {
    gs.controller = {NO, NO};
    assignUnitControl(gs);
    computeUserSide(gs);
    computeViewSide(gs);
  }
  // What the settings window sets for a headless game; a slot saved headless holds the same.
  gs.messagesOn = NO;
  gs.displayWait = to16(displayTimeMs(TIME_HIDDEN));
  gs.animationOn = NO;
  gs.soundOn = NO;

  // setFixedSeed comes before reseedForPhase so that the loaded phase draws from this seed and the
  // saved phase number.
  gs.random.setFixedSeed(seed);
  gs.random.reseedForPhase(gs.phaseNo());
  // The end of a phase start that hands the phase to the computer.
  gs.phaseEndBusy = NO;
  gs.computerBusy = gs.animationBusy = gs.messageBusy = gs.textBusy = NO;
  gs.screen.shell.busyCursor = true;
  host.startTimer(TimerId::ComThinkTimer, THINK_INTERVAL_MS);
}

// A slot out of range fails before any file is touched.
bool copySlotFiles(const std::filesystem::path& from, const std::filesystem::path& to, int slot,
                   std::string* error) {
  if (!slotChar(slot)) {
    if (error) *error = "slot " + std::to_string(slot) + " is not 0..35";
    return false;
  }
  std::error_code ec;
  // When both paths name the same directory, nothing needs copying. Copying a file onto itself
  // would only risk the file.
  if (std::filesystem::equivalent(from, to, ec)) return true;
  for (int f = 0; f < SLOT_FILES; ++f) {
    const std::string name = slotFileName(slot, static_cast<SlotFile>(f));
    // The message log is the one slot file that may be missing. When it is absent in `from`, any
    // copy in `to` is removed, so the destination slot never pairs another save's log with these
    // files.
    if (f == SF_COMMSG && !std::filesystem::exists(from / name, ec)) {
      std::filesystem::remove(to / name, ec);
      continue;
    }
    std::filesystem::copy_file(from / name, to / name, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      if (error) *error = (from / name).string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

namespace {
// Adds the caption and text of the host's last message when it posted one; otherwise gives `what`
// alone.
std::string failure(const HeadlessHost& host, const std::string& what) {
  return host.messages.empty() ? what : what + ": " + host.messages.back().caption + ": " + host.messages.back().text;
}
}  // namespace

// The host is local, so the messages saveGame posts are shown to no one; only the last is kept for
// problem.
bool saveHeadlessSlot(gameState& gs, const std::filesystem::path& slotDir, int slot, std::string* problem) {
  HeadlessHost quiet;
  if (!slotChar(slot)) {
    if (problem) *problem = "slot " + std::to_string(slot) + " is not 0..35";
    return false;
  }
  if (saveGame(gs, quiet, slot, slotDir)) return true;
  if (problem) *problem = failure(quiet, "cannot save slot " + std::to_string(slot) + " in " + slotDir.string());
  return false;
}

bool loadHeadlessSlot(gameState& gs, const std::filesystem::path& dataDir, const std::filesystem::path& slotDir,
                      int slot, std::string* problem) {
  const std::string what = "cannot load slot " + std::to_string(slot) + " from " + slotDir.string();
  std::error_code ec;
  // A valid slot goes through finishStoppedSave before the presence of its hexmap file decides
  // whether the slot is empty.
  if (slotChar(slot)) finishStoppedSave(slotDir, slot);
  if (!slotChar(slot) || !std::filesystem::exists(slotDir / slotFileName(slot, SF_HEXMAP), ec)) {
    if (problem) *problem = what + ": the slot is empty";
    return false;
  }
  // loadGame reads from a single directory, so the slot's files go into dataDir next to the data
  // set. copySlotFiles fills problem itself on failure.
  if (!copySlotFiles(slotDir, dataDir, slot, problem)) return false;
  HeadlessHost quiet;
  if (loadGame(gs, quiet, gs.scenarioNo, slot, dataDir)) return true;
  if (problem) *problem = failure(quiet, what);
  return false;
}

// Files are compared in SLOT_FILE_INFO order, and only the first difference is reported. A file
// missing from both slots counts as equal.
std::string slotDifference(const std::filesystem::path& dir, int a, int b) {
  for (int f = 0; f < SLOT_FILES; ++f) {
    const auto file = static_cast<SlotFile>(f);
    const std::string stem = SLOT_FILE_INFO[static_cast<std::size_t>(f)].stem;
    const auto x = readAll(dir / slotFileName(a, file));
    const auto y = readAll(dir / slotFileName(b, file));
    if (!x || !y) {
      if (x.has_value() != y.has_value()) return stem + ": present in one slot only";
      continue;
    }
    if (*x == *y) continue;
    if (x->size() != y->size())
      return stem + ": " + std::to_string(x->size()) + " / " + std::to_string(y->size()) + " bytes";
    // The sizes are equal and the contents differ, so a differing byte exists before the end, and
    // the scan needs no bound. Bytes print as 0..255 through the unsigned char cast; for example,
    // "abc" against "abd" gives byte 2 (99 / 100).
    std::size_t i = 0;
    while ((*x)[i] == (*y)[i]) ++i;
    return stem + ": byte " + std::to_string(i) + " (" + std::to_string(static_cast<unsigned char>((*x)[i])) +
           " / " + std::to_string(static_cast<unsigned char>((*y)[i])) + ")";
  }
  return {};
}

SaveRoundTrip saveRoundTrip(gameState& gs, HeadlessHost& host, const std::filesystem::path& dataDir) {
  SaveRoundTrip trip;
  const ScratchDir scratch;
  // An empty path means the scratch directory could not be made.
  if (scratch.path().empty() || !copyDataSet(dataDir, scratch.path(), gs.scenarioNo)) {
    trip.problem = "no scratch directory with the data set of scenario " + std::to_string(gs.scenarioNo);
    return trip;
  }
  constexpr int FIRST = 0, SECOND = 1;
  // A fresh program of its own: the saves and the load show their errors there.
  HeadlessHost quiet;
  // Only the last message's text is used, with its caption left out.
  auto lastMessage = [&quiet] { return quiet.messages.empty() ? std::string() : quiet.messages.back().text; };
  if (!saveGame(gs, quiet, FIRST, scratch.path())) {
    trip.problem = "save failed: " + lastMessage();
    return trip;
  }
  trip.saved = true;

  // A zeroed state with no game running, as before any game is loaded.
  auto fresh = std::make_unique<gameState>();
  allocateGameState(*fresh);
  fresh->uiMode = UI_NO_GAME;
  // If the load fails, gs is left as it was and keeps playing; trip then shows saved but not
  // loaded.
  if (!loadGame(*fresh, quiet, gs.scenarioNo, FIRST, scratch.path())) {
    trip.problem = "load failed: " + lastMessage();
    return trip;
  }
  trip.loaded = true;
  // The loaded state is saved as it is. Byte-identical slots mean the load restored everything the
  // save wrote.
  if (!saveGame(*fresh, quiet, SECOND, scratch.path())) {
    trip.problem = "second save failed: " + lastMessage();
  } else {
    trip.problem = slotDifference(scratch.path(), FIRST, SECOND);
    trip.identical = trip.problem.empty();
  }

  // The seed is read before gs is overwritten. From here on, the loaded game replaces gs even when
  // the second save failed or the slots differ.
  const auto seed = gs.random.fixedSeed();
  gs = std::move(*fresh);
  resumeLoadedGame(gs, host, seed);
  return trip;
}

// For zero, one or a negative number of phases, the result is 0. Otherwise the splitmix64 mix
// spreads neighbouring seeds, and the remainder lies in 0..phases-1.
int roundTripPhaseFor(std::uint64_t seed, int phases) {
  if (phases <= 1) return 0;
  std::uint64_t x = seed + 0x9E3779B97F4A7C15ULL;  // one step of splitmix64
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  x ^= x >> 31;
  return static_cast<int>(x % static_cast<std::uint64_t>(phases));
}

namespace {
// Two phase reports count as equal when these lines match, so every field compared must appear
// here.
std::string phaseLine(const PhaseReport& p) {
  return "turn " + std::to_string(p.turn) + " side " + std::to_string(p.side) + " weather " +
         std::to_string(p.weather) + " ships " + std::to_string(p.shipsLeft[0]) + "/" + std::to_string(p.shipsLeft[1]) +
         " sunk " + std::to_string(p.shipsSunk[0]) + "/" + std::to_string(p.shipsSunk[1]) + " events " +
         std::to_string(p.eventCount);
}
std::string endLine(const HeadlessGameResult& r) {
  std::string line = (r.finished ? "finished" : "not finished") + std::string(" turn ") + std::to_string(r.turn) +
                     " side " + std::to_string(r.side) + " ships " + std::to_string(r.shipsLeft[0]) + "/" +
                     std::to_string(r.shipsLeft[1]) + " events " + std::to_string(r.eventCount) + " shots " +
                     std::to_string(r.shots);
  for (const auto& m : r.endMessages) line += " [" + m.second + "] " + m.first;
  return line;
}
}  // namespace

// options is taken by value, so changing the round-trip phase and the slots touches only this
// replay.
std::vector<std::string> roundTripDifferences(HeadlessGameOptions options, int phase,
                                              const HeadlessGameResult& uninterrupted,
                                              const std::vector<PhaseReport>& phases) {
  std::vector<std::string> found;
  options.roundTripAtPhase = phase;
  options.saveSlot = options.loadSlot = -1;
  std::vector<PhaseReport> again;
  const HeadlessGameResult r = playHeadlessGame(options, [&again](const PhaseReport& p) { again.push_back(p); });
  const std::string at = "save round trip at phase " + std::to_string(phase) + ": ";
  if (!r.roundTripMade) found.push_back(at + "not made" + (r.slotProblem.empty() ? "" : ": " + r.slotProblem));
  else if (!r.roundTripIdentical) found.push_back(at + "the second save differs: " + r.slotProblem);
  // Only phases reached by both games are compared. The first line that differs is reported and
  // the scan stops there.
  const std::size_t n = std::min(again.size(), phases.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (phaseLine(again[i]) == phaseLine(phases[i])) continue;
    found.push_back(at + "phase line " + std::to_string(i) + " is \"" + phaseLine(again[i]) + "\", was \"" +
                    phaseLine(phases[i]) + "\"");
    break;
  }
  // The end is compared by its summary line, the battle record text and the victory text.
  if (endLine(r) != endLine(uninterrupted) || r.recordText != uninterrupted.recordText ||
      r.victoryText != uninterrupted.victoryText)
    found.push_back(at + "the game ends \"" + endLine(r) + "\", was \"" + endLine(uninterrupted) + "\"");
  return found;
}

}  // namespace volcane
