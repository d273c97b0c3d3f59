// A small, complete scenario data set for the file tests, and a scratch directory that
// removes itself.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "files/scenario_data.h"

namespace volcane::filetest {

// Owns a fresh directory under the system temp directory for one test. The name joins the process
// id with a counter shared by every instance, so two scratch directories never collide, whether
// they are in one test program or in two programs running at once. Copying is deleted because two
// owners would both remove the same directory.
class ScratchDir {
 public:
  ScratchDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("volcane-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Clears a directory of the same name left behind by an earlier run with the same process id,
    // so each test starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // Uses the error_code overload so that a failed removal cannot throw out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Returns the whole file as raw bytes with no newline translation; this is what the byte-exact
// comparisons in the tests rely on.
inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The trunc flag makes a shorter content replace a longer one completely. The tests depend on this
// when they cut a file down to a prefix.
inline void putFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Side 0: ships in slots 0, 1, 2 and 3 (slot 3 holds a ship by count but no picture);
// side 1: slots 51 and 52. Every table holds values that tell its cells apart.
inline std::unique_ptr<ScenarioData> sampleDataSet() {
  auto d = std::make_unique<ScenarioData>();
  for (int r = 0; r < MAP_ROWS; ++r)
    for (int c = 0; c < MAP_COLS; ++c) {
      // Each cell gets its row-major index, wrapping, so neighbouring cells hold different words.
      d->hexmap[r][c] = to16((r * MAP_COLS + c) % 116);
      // Every third row holds -1 and the other rows cycle 0 to 3 by column, so negative words also
      // reach the file.
      d->defmap[r][c] = to16(r % 3 == 0 ? -1 : c % 4);
    }
  d->umap[40][30] = 3;  // a mark with no ship on it: kept
  // For example, parameter 2 of slot 5 holds 2005.
  for (int p = 0; p < SCENARIO_FLEET_PARAMS; ++p)
    for (int k = 0; k < FLEET_SLOTS; ++k) d->fleet[p][k] = to16(p * 1000 + k);
  for (int i = 0; i < PORTS_PER_SIDE; ++i)
    for (int s = 0; s < SIDES; ++s) {
      d->portX[i][s] = to16(i + s * 20);
      d->portY[i][s] = to16(-i - s * 20);
    }
  d->capitalX = {10, 40};
  d->capitalY = {12, -2};
  // Parameters 0 to 2 hold column, row and picture; they are set per ship below, so this loop
  // starts at 3.
  for (int p = 3; p < SCENARIO_UNIT_PARAMS; ++p)
    for (int u = 0; u < UNIT_SLOTS; ++u) d->unit[p][u] = to16(p * 300 + u);
  struct Ship { int slot, col, row, picture; };
  for (const Ship s : {Ship{0, 5, 6, 16}, Ship{1, 51, 53, 17}, Ship{2, 0, 0, 115},
                       Ship{3, 20, 20, 0}, Ship{51, 30, 31, 20}, Ship{52, 7, 8, 21}}) {
    d->unit[0][s.slot] = to16(s.col);
    d->unit[1][s.slot] = to16(s.row);
    d->unit[2][s.slot] = to16(s.picture);
  }
  // Read back, the second word of each side becomes its unit count, the third its port count and
  // the fourth its priority target. The reader test expects 4, 2 and 52 for side 0, and 2, 1 and 1
  // for side 1.
  d->mapinit[0] = {4, 4, 2, 52, 0};
  d->mapinit[1] = {2, 2, 1, 1, 0};
  // Six names for six ships, in slot order: the first four go to side 0, and the last two go to
  // slots 51 and 52.
  d->unitNames = {
      "大和           ABCD大和型戦艦",
      "Hood           xxxxAdmiral class",
      "短い",  // shorter than 20 bytes: no class
      "ｶﾀｶﾅ艦         1234特務艦",
      "Graf Spee      0000Deutschland級",
      "",
  };
  // The first three names belong to side 0 and the last three to side 1. In each group they give
  // the short name, the second name and the third name.
  d->countryNames = {"英国", "英国海軍", "英国南米艦隊", "独逸", "独逸海軍", "ｼｭﾍﾟｰ"};
  d->victoryLines = std::vector<std::string>{"START_C0", "  IF TURN > 3", "END"};
  d->titleLine = "No.02  ラプラタ沖海戦 1939年12月13日";
  d->description = std::vector<std::string>{"南大西洋。", "", "三隻で一隻を追う。"};
  return d;
}

}  // namespace volcane::filetest
