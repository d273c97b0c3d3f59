/*
 * Writes a scenario data set into a directory. It first checks the unit and port counts in
 * mapinit, the unit-name list and the line limits. It then builds every file's bytes in memory:
 * binary tables become 16-bit little-endian words row after row, and text goes through
 * encodeCp932Lines. Only after that does it write the files one by one and remove optional files
 * the set lacks. A set that fails a check or cannot be encoded therefore writes nothing.
 */
#include "files/scenario_writer.h"

#include <system_error>
#include <utility>
#include <vector>

#include "files/scenario_files.h"
#include "files/scenario_reader.h"

namespace volcane {

namespace {

void putWord(std::string& bytes, int v) {
  // Low byte first: 300 (0x012C) is written as 2C then 01, and -1 as FF FF.
  const auto w = static_cast<std::uint16_t>(static_cast<i16>(v));
  bytes += static_cast<char>(w & 0xFF);
  bytes += static_cast<char>(w >> 8);
}

// The words of a table, row after row: the byte layout of every binary file.
template <typename T, std::size_t Rows, std::size_t Cols>
std::string tableBytes(const Grid<T, Rows, Cols>& table) {
  std::string bytes;
  bytes.reserve(Rows * Cols * 2);
  for (const auto& row : table)
    for (const auto v : row) putWord(bytes, v);
  return bytes;
}

// Overload for flat arrays, giving the same word layout without rows.
template <std::size_t N>
std::string tableBytes(const std::array<i16, N>& table) {
  std::string bytes;
  for (const auto v : table) putWord(bytes, v);
  return bytes;
}

}  // namespace

bool writeScenarioDataSet(const ScenarioData& data, const std::filesystem::path& dir,
                          int scenarioNo, std::string* error) {
  // Stores the reason only when the caller passed a string, then returns false, so each check can
  // return it directly.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  const auto names = scenarioFileNames(scenarioNo);
  if (!names) return fail("scenario " + std::to_string(scenarioNo) + " has no file suffix");

  // Every ship on both sides needs exactly one name line: sides with 12 and 9 units need 21 names.
  int shipLines = 0;
  for (int s = 0; s < SIDES; ++s) {
    // Column 1 of a side's mapinit row is its unit count and column 2 its port count.
    const int units = data.mapinit[s][1], ports = data.mapinit[s][2];
    if (units < 0 || units > UNITS_PER_SIDE)
      return fail("side " + std::to_string(s) + ": unit count " + std::to_string(units) +
                  " outside 0.." + std::to_string(UNITS_PER_SIDE));
    if (ports < 0 || ports > PORTS_PER_SIDE)
      return fail("side " + std::to_string(s) + ": port count " + std::to_string(ports) +
                  " outside 0.." + std::to_string(PORTS_PER_SIDE));
    shipLines += units;
  }
  if (data.unitNames.size() != static_cast<std::size_t>(shipLines))
    return fail(names->uname + ": " + std::to_string(data.unitNames.size()) +
                " name lines for " + std::to_string(shipLines) + " ships");
  if (data.victoryLines && data.victoryLines->size() > static_cast<std::size_t>(MAX_SCRIPT_LINES))
    return fail(names->victory + ": more than " + std::to_string(MAX_SCRIPT_LINES) + " lines");

  if (data.description && data.description->size() > MAX_DESCRIPTION_LINES)
    return fail(names->description + ": more than " + std::to_string(MAX_DESCRIPTION_LINES) +
                " lines");

  // Every file's bytes are made before the first is written, so that a text that cannot be
  // written leaves the directory as it was.
  std::vector<std::pair<std::string, std::string>> files = {
      {names->hexmap, tableBytes(data.hexmap)},   {names->umap, tableBytes(data.umap)},
      {names->fleet, tableBytes(data.fleet)},     {names->defmap, tableBytes(data.defmap)},
      {names->portx, tableBytes(data.portX)},     {names->porty, tableBytes(data.portY)},
      {names->capx, tableBytes(data.capitalX)},   {names->capy, tableBytes(data.capitalY)},
      {names->unit, tableBytes(data.unit)},       {names->mapinit, tableBytes(data.mapinit)},
  };
  // Adds an encoded text file to the list, or returns false with error left to encodeCp932Lines.
  auto text = [&](const std::string& name, const std::vector<std::string>& lines) {
    auto bytes = encodeCp932Lines(name, lines, error);
    if (!bytes) return false;
    files.emplace_back(name, std::move(*bytes));
    return true;
  };
  // countryNames is copied into a vector because text takes a vector of lines.
  const std::vector<std::string> countryLines(data.countryNames.begin(), data.countryNames.end());
  if (!text(names->uname, data.unitNames) || !text(names->cntrynam, countryLines) ||
      !text(names->title, {data.titleLine}))
    return false;
  if (data.victoryLines && !text(names->victory, *data.victoryLines)) return false;
  if (data.description && !text(names->description, *data.description)) return false;

  // Writes in list order, binary files first; a failed write stops here and leaves the files
  // already written in place.
  for (const auto& [name, bytes] : files)
    if (!writeBytes(dir / name, bytes, error)) return false;
  // An optional file this set does not have must not survive from an earlier one.
  std::error_code ec;
  // The error_code form keeps a missing file or a failed removal from throwing or failing the
  // write.
  if (!data.victoryLines) std::filesystem::remove(dir / names->victory, ec);
  if (!data.description) std::filesystem::remove(dir / names->description, ec);
  return true;
}

}  // namespace volcane
