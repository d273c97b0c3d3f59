// The scenario source: one TOML file per scenario, as authors write it (the format is
// described in data/scenarios/FORMAT.md). This module reads such a file, checks it and
// compiles it into the data set image that the game reads.
//
// Reading keeps the line of every table and field, so that every problem can be reported
// with file, line and field. Reading never stops at the first problem: what cannot be read is
// recorded and left out, and the checker reports everything it finds.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "files/scenario_data.h"
#include "files/ship_rules.h"

namespace volcane {

struct SourceProblem {
  std::string file;
  int line = 0;         // 1-based; 0 when the problem has no line (an unreadable file)
  std::string field;    // dotted path: "ship[3].at", "map.terrain", "victory.script"
  std::string message;  // Japanese, for the scenario author
  bool operator==(const SourceProblem&) const = default;
};

// A hex as written, with its line.
struct SourceHex {
  int col = 0, row = 0;
  int line = 0;
};

// A game value set by name in a [class.values] or [ship.values] table.
struct SourceValue {
  std::string name;
  int index = 0;  // up[index]
  long long value = 0;
  int line = 0;
};

struct SourceSide {
  int line = 0;
  std::array<std::string, 3> names;
  std::optional<SourceHex> capital;
  std::vector<SourceHex> ports;
};

struct SourceClass {
  int line = 0;
  std::string id, name;
  ShipFigures figures;
  bool typeKnown = false;
  std::vector<SourceValue> values;
};

struct SourceShip {
  int line = 0;
  std::string id, name, classId;
  int side = -1;
  std::optional<SourceHex> at;
  std::vector<SourceValue> values;
};

struct SourceFleet {
  int line = 0;
  int side = -1;
  std::vector<std::string> members;
  int membersLine = 0;
  std::vector<SourceHex> offsets;  // col = ahead, row = to the left
  int offsetsLine = 0;
  long long fleetClass = 0, mission = 0, order = 0;
  std::optional<SourceHex> target, patrol, home;
  bool computer = false;
};

// A text drawing (map layers) or a multi-line text, one entry per line with its line.
struct SourceLine {
  std::string text;
  int line = 0;
};

struct ScenarioSource {
  std::string file;             // as given, for messages
  long long number = 0;
  int numberLine = 0;
  std::string title;
  int titleLine = 0;
  std::optional<std::vector<SourceLine>> description;
  std::array<std::string, 2> priorityTarget;  // ship ids, "" = none
  int priorityTargetLine = 0;
  std::vector<SourceLine> terrain, watch;     // drawing rows, blank edges removed
  int terrainLine = 0, watchLine = 0;
  std::vector<SourceSide> sides;
  std::vector<SourceClass> classes;
  std::vector<SourceShip> ships;
  std::vector<SourceFleet> fleets;
  std::optional<std::vector<SourceLine>> victory;  // script lines
  int victoryLine = 0;
  // The line of every field read, by its dotted path ("ship[0].name", "ship[0].values.speed").
  std::map<std::string, int> fieldLines;
  // Problems met while reading: syntax, missing or unknown fields, wrong types.
  std::vector<SourceProblem> readProblems;
};

// Limits of a source, far above any scenario's needs (the largest delivered one has 45 KB,
// lines of 240 bytes and tables, keys and lists five deep): what passes them is refused
// before the TOML reader sees it, so that a hostile file can exhaust neither its memory nor
// its stack.
inline constexpr std::size_t MAX_SOURCE_BYTES = std::size_t{4} << 20;  // 4 MiB
inline constexpr std::size_t MAX_SOURCE_LINE_BYTES = 16384;
// Tables, the parts of dotted keys and table headers, lists and inline tables within one
// another.
inline constexpr int MAX_SOURCE_NESTING = 64;
// The problems of one file that are printed; a line with the count of the rest follows.
inline constexpr std::size_t MAX_PRINTED_PROBLEMS = 100;

// Reads a TOML source from text; `file` names it in problems. A text past the limits above
// gives a problem for each limit it passes and is not read further.
ScenarioSource parseScenarioSource(const std::string& text, const std::string& file);
// Reads a TOML source file; a file that cannot be read, is not a regular file (a FIFO or a
// device is neither waited on nor read) or is larger than MAX_SOURCE_BYTES gives one
// problem with line 0.
ScenarioSource readScenarioSource(const std::filesystem::path& path);

// Every problem of a source: those met while reading and every rule the data breaks, in
// line order. Empty when the source compiles into a sound data set.
std::vector<SourceProblem> checkScenarioSource(const ScenarioSource& source);

// The data set image of a source. Meant for a source that checks clean; on a broken source
// it still returns without fault, leaving out what cannot be placed.
ScenarioData compileScenario(const ScenarioSource& source);

// The unit slot of every ship of a source (its side's slots in file order); -1 for a ship
// without a valid side or beyond the 51 slots of its side.
std::vector<int> shipSlots(const ScenarioSource& source);

// "FILE:LINE: field: message".
std::string formatProblem(const SourceProblem& problem);

// Prints the problems of one file, one formatted problem a line: the first
// MAX_PRINTED_PROBLEMS, then "FILE: ほかに問題が N 件あります" for the rest.
void printProblems(std::ostream& out, const std::vector<SourceProblem>& problems);

}  // namespace volcane
