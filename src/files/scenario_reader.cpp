#include "files/scenario_reader.h"

#include <algorithm>
#include <memory>
#include <system_error>

#include "files/scenario_files.h"

namespace volcane {

namespace {

int wordAt(const std::string& bytes, std::size_t index) {
  const auto lo = static_cast<unsigned char>(bytes[index * 2]);
  const auto hi = static_cast<unsigned char>(bytes[index * 2 + 1]);
  return static_cast<i16>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

// A table of rows of words, filled row after row from the file's words.
template <typename T, std::size_t Rows, std::size_t Cols>
void fillTable(Grid<T, Rows, Cols>& table, const std::string& bytes) {
  for (std::size_t r = 0; r < Rows; ++r)
    for (std::size_t c = 0; c < Cols; ++c) table[r][c] = to16(wordAt(bytes, r * Cols + c));
}

template <std::size_t N>
void fillTable(std::array<i16, N>& table, const std::string& bytes) {
  for (std::size_t i = 0; i < N; ++i) table[i] = to16(wordAt(bytes, i));
}

int clampCount(int count, int most) { return std::clamp(count, 0, most); }

// The files of one data set, read one at a time in the order the game reads them. Every
// step reads one file into `data` and says whether it could; `error` names what failed.
class DataSetFiles {
 public:
  DataSetFiles(const std::filesystem::path& dir, const ScenarioFileNames& names)
      : dir_(dir), names_(names) {}

  template <typename Table>
  bool binary(const std::string& name, std::size_t bytes, Table& table) {
    const auto data = readFixedBytes(dir_ / name, bytes);
    if (!data) return fail(name + ": file not found or unreadable");
    fillTable(table, *data);
    return true;
  }

  bool hexmap(ScenarioData& d) { return binary(names_.hexmap, HEXMAP_FILE_BYTES, d.hexmap); }
  bool umap(ScenarioData& d) { return binary(names_.umap, UMAP_FILE_BYTES, d.umap); }
  bool fleet(ScenarioData& d) { return binary(names_.fleet, FLEET_FILE_BYTES, d.fleet); }
  bool defmap(ScenarioData& d) { return binary(names_.defmap, DEFMAP_FILE_BYTES, d.defmap); }
  bool portx(ScenarioData& d) { return binary(names_.portx, PORT_FILE_BYTES, d.portX); }
  bool porty(ScenarioData& d) { return binary(names_.porty, PORT_FILE_BYTES, d.portY); }
  bool capx(ScenarioData& d) { return binary(names_.capx, CAPITAL_FILE_BYTES, d.capitalX); }
  bool capy(ScenarioData& d) { return binary(names_.capy, CAPITAL_FILE_BYTES, d.capitalY); }
  bool unit(ScenarioData& d) { return binary(names_.unit, UNIT_FILE_BYTES, d.unit); }
  bool mapinit(ScenarioData& d) {
    return binary(names_.mapinit, MAPINIT_FILE_BYTES, d.mapinit);
  }

  // uname: the lines of side 0, then those of side 1, for the side counts of mapinit kept
  // within 0..51. Too few lines is a damaged file.
  bool uname(ScenarioData& d) {
    const std::size_t wanted = static_cast<std::size_t>(unitLines(d, 0) + unitLines(d, 1));
    auto lines = readCp932Lines(dir_ / names_.uname, wanted, &error_);
    if (!lines) return false;
    if (lines->size() < wanted) return fail(names_.uname + ": fewer lines than ships");
    d.unitNames = std::move(*lines);
    return true;
  }

  bool cntrynam(ScenarioData& d) {
    auto lines = readCp932Lines(dir_ / names_.cntrynam, COUNTRY_NAME_LINES, &error_);
    if (!lines) return false;
    if (lines->size() < static_cast<std::size_t>(COUNTRY_NAME_LINES))
      return fail(names_.cntrynam + ": fewer than six name lines");
    std::copy_n(lines->begin(), COUNTRY_NAME_LINES, d.countryNames.begin());
    return true;
  }

  // victory: optional; a file that is there but cannot be read is an error.
  bool victory(ScenarioData& d) {
    return optionalText(names_.victory, MAX_SCRIPT_LINES, d.victoryLines);
  }

  bool title(ScenarioData& d) {
    auto lines = readCp932Lines(dir_ / names_.title, 1, &error_);
    if (!lines) return false;
    d.titleLine = lines->empty() ? std::string() : lines->front();
    return true;
  }

  bool description(ScenarioData& d) {
    return optionalText(names_.description, MAX_DESCRIPTION_LINES, d.description);
  }

  static int unitLines(const ScenarioData& d, int side) {
    return clampCount(d.mapinit[side][1], UNITS_PER_SIDE);
  }

  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }

  bool optionalText(const std::string& name, std::size_t maxLines,
                    std::optional<std::vector<std::string>>& out) {
    out.reset();
    std::error_code ec;
    if (!std::filesystem::exists(dir_ / name, ec)) return true;
    auto lines = readCp932Lines(dir_ / name, maxLines, &error_);
    if (!lines) return false;
    out = std::move(*lines);
    return true;
  }

  std::filesystem::path dir_;
  ScenarioFileNames names_;
  std::string error_;
};

}  // namespace

void readScenario(gameState& gs, const std::filesystem::path& dir, ScenarioIconSink* icons) {
  gs.answer = 0;
  if (icons) icons->hideAllShipIcons();
  const auto names = scenarioFileNames(gs.scenarioNo);
  if (!names) return;

  // A record that was never allocated still gets tables of the right size, so that nothing
  // below can index past them.
  if (gs.fp.size() < static_cast<std::size_t>(SCENARIO_FLEET_PARAMS))
    gs.fp.resize(FLEET_PARAMS, std::array<i16, FLEET_SLOTS>{});
  if (gs.unitName.size() < static_cast<std::size_t>(UNIT_SLOTS)) gs.unitName.resize(UNIT_SLOTS);
  if (gs.victoryScript.size() < static_cast<std::size_t>(MAX_SCRIPT_LINES))
    gs.victoryScript.resize(MAX_SCRIPT_LINES);

  DataSetFiles files(dir, *names);
  auto d = std::make_unique<ScenarioData>();

  // Each file goes into the game state as soon as it is read: a failed read keeps what
  // came before.
  if (!files.hexmap(*d)) return;
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c)
      for (int s = 0; s < SIDES; ++s) gs.hexmap[r][c][s] = gs.firemap[r][c][s] = d->hexmap[r][c];

  if (!files.umap(*d)) return;
  // umap holds unit + 1; a value that names no unit slot would send its readers past the
  // unit table, so it reads as an empty hex.
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c) {
      const int v = d->umap[r][c];
      gs.umap[r][c] = v >= 0 && v <= UNIT_SLOTS ? to16(v) : NO;
    }

  if (!files.fleet(*d)) return;
  for (int p = 0; p < SCENARIO_FLEET_PARAMS; ++p) gs.fp[p] = d->fleet[p];

  if (!files.defmap(*d)) return;
  gs.defmap = d->defmap;
  if (!files.portx(*d)) return;
  gs.portX = d->portX;
  if (!files.porty(*d)) return;
  gs.portY = d->portY;
  if (!files.capx(*d)) return;
  gs.capitalX = d->capitalX;
  if (!files.capy(*d)) return;
  gs.capitalY = d->capitalY;

  if (!files.unit(*d)) return;
  for (int p = 0; p < SCENARIO_UNIT_PARAMS; ++p)
    for (int u = 0; u < UNIT_SLOTS; ++u) gs.up[p][u] = d->unit[p][u];

  if (!files.mapinit(*d)) return;
  for (int s = 0; s < SIDES; ++s) {
    gs.shipsLeft[s] = d->mapinit[s][0];
    // The counts bound loops over the side's slots and ports: kept within the tables.
    gs.unitCount[s] = to16(clampCount(d->mapinit[s][1], UNITS_PER_SIDE));
    gs.portCount[s] = to16(clampCount(d->mapinit[s][2], PORTS_PER_SIDE));
    const int target = d->mapinit[s][3];
    gs.priorityTarget[s] = target >= 0 && target <= UNIT_SLOTS ? to16(target) : NO;
  }

  if (!files.uname(*d)) return;
  const int side0 = gs.unitCount[0];
  for (int k = 0; k < side0; ++k) gs.unitName[k] = d->unitNames[k];
  for (int k = 0; k < gs.unitCount[1]; ++k)
    gs.unitName[UNITS_PER_SIDE + k] = d->unitNames[side0 + k];

  if (!files.cntrynam(*d)) return;
  for (int s = 0; s < SIDES; ++s) {
    gs.countryName[s] = d->countryNames[s * 3];
    gs.countryName2[s] = d->countryNames[s * 3 + 1];
    gs.countryName3[s] = d->countryNames[s * 3 + 2];
  }

  gs.victoryLines = 0;
  if (!files.victory(*d)) return;
  if (d->victoryLines) {
    const auto& lines = *d->victoryLines;  // at most MAX_SCRIPT_LINES were read
    for (std::size_t i = 0; i < lines.size(); ++i) gs.victoryScript[i] = lines[i];
    gs.victoryLines = to16(static_cast<int>(lines.size()));
  }

  // Ships in use stand on the map: their hexes name them, whatever umap.dt said there.
  for (int u = 0; u < UNIT_SLOTS; ++u) {
    const int picture = gs.up[2][u];
    if (picture <= 0) continue;
    if (icons && isMapPicture(picture)) icons->setShipIconPicture(u, picture);
    const int col = gs.up[0][u], row = gs.up[1][u];
    if (onMap(col, row)) gs.umap[row][col] = to16(u + 1);
  }
  if (icons) icons->setPortIconPicture(PORT_ICON_PICTURE);

  gs.smokemap = MapLayer{};
  gs.answer = YES;
}

std::optional<ScenarioData> readScenarioDataSet(const std::filesystem::path& dir,
                                                int scenarioNo, std::string* error) {
  const auto names = scenarioFileNames(scenarioNo);
  if (!names) {
    if (error) *error = "scenario " + std::to_string(scenarioNo) + " has no file suffix";
    return std::nullopt;
  }
  DataSetFiles files(dir, *names);
  ScenarioData d;
  const bool ok = files.hexmap(d) && files.umap(d) && files.fleet(d) && files.defmap(d) &&
                  files.portx(d) && files.porty(d) && files.capx(d) && files.capy(d) &&
                  files.unit(d) && files.mapinit(d) && files.uname(d) && files.cntrynam(d) &&
                  files.victory(d) && files.title(d) && files.description(d);
  if (!ok) {
    if (error) *error = files.error();
    return std::nullopt;
  }
  return d;
}

}  // namespace volcane
