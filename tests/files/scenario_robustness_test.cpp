// Every file of a small valid data set, cut at many lengths and replaced by random bytes:
// the reader must come back without a crash, and nothing it leaves in the game state may
// point outside a table.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

#include "files/scenario_files.h"
#include "files/scenario_reader.h"
#include "files/scenario_writer.h"
#include "no_wait.h"
#include "sample_data_set.h"

using namespace volcane;
using volcane::filetest::fileBytes;
using volcane::filetest::putFile;
using volcane::filetest::sampleDataSet;
using volcane::filetest::ScratchDir;

namespace {

struct CheckingIcons : ScenarioIconSink {
  int bad = 0;
  void hideAllShipIcons() override {}
  void setShipIconPicture(int unit, int picture) override {
    if (!isUnitSlot(unit) || !isMapPicture(picture)) ++bad;
  }
  void setPortIconPicture(int picture) override {
    if (!isMapPicture(picture)) ++bad;
  }
};

class ReaderRobustness : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeScenarioDataSet(*sampleDataSet(), dir.path(), 2));
    const auto names = *scenarioFileNames(2);
    for (const auto* name : {&names.hexmap, &names.umap, &names.fleet, &names.defmap,
                             &names.portx, &names.porty, &names.capx, &names.capy, &names.unit,
                             &names.mapinit, &names.uname, &names.cntrynam, &names.victory})
      original.emplace_back(*name, fileBytes(dir / *name));
    gs = std::make_unique<gameState>();
  }

  // Reads the data set as it now lies and checks everything the reader left behind.
  void readAndCheck(const std::string& what) {
    allocateGameState(*gs);
    gs->scenarioNo = 2;
    gs->answer = 7;
    CheckingIcons icons;
    readScenario(*gs, dir.path(), &icons);
    ++reads;
    SCOPED_TRACE(what);
    ASSERT_TRUE(gs->answer == YES || gs->answer == NO);
    ASSERT_EQ(icons.bad, 0);
    for (int s = 0; s < SIDES; ++s) {
      ASSERT_GE(gs->unitCount[s], 0);
      ASSERT_LE(gs->unitCount[s], UNITS_PER_SIDE);
      ASSERT_GE(gs->portCount[s], 0);
      ASSERT_LE(gs->portCount[s], PORTS_PER_SIDE);
      ASSERT_GE(gs->priorityTarget[s], 0);
      ASSERT_LE(gs->priorityTarget[s], UNIT_SLOTS);
    }
    for (const auto& row : gs->umap)
      for (const i16 v : row) ASSERT_TRUE(v >= 0 && v <= UNIT_SLOTS) << v;
    ASSERT_GE(gs->victoryLines, 0);
    ASSERT_LE(gs->victoryLines, MAX_SCRIPT_LINES);
    ASSERT_EQ(gs->victoryScript.size(), static_cast<size_t>(MAX_SCRIPT_LINES));
    ASSERT_EQ(gs->unitName.size(), static_cast<size_t>(UNIT_SLOTS));
    ASSERT_EQ(gs->fp.size(), static_cast<size_t>(FLEET_PARAMS));
    if (gs->answer == YES) {
      // Every used ship on the map has its hex marked (by itself or by a later slot in
      // the same hex).
      for (int u = 0; u < UNIT_SLOTS; ++u) {
        if (gs->up[2][u] > 0 && onMap(gs->up[0][u], gs->up[1][u])) {
          ASSERT_GT(gs->umap[gs->up[1][u]][gs->up[0][u]], u);
        }
      }
    }
  }

  void restore() {
    for (const auto& [name, bytes] : original) putFile(dir / name, bytes);
  }

  ScratchDir dir;
  std::vector<std::pair<std::string, std::string>> original;
  std::unique_ptr<gameState> gs;
  int reads = 0;
};

std::string randomBytes(std::mt19937& rng, std::size_t size, int flavour) {
  std::string s(size, '\0');
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 9);
  for (auto& c : s) {
    switch (flavour) {
      case 0: c = static_cast<char>(byte(rng)); break;                    // anything
      case 1: c = static_cast<char>(byte(rng) | 0x80); break;             // high bits only
      case 2: c = pick(rng) < 7 ? '\0' : static_cast<char>(byte(rng)); break;  // mostly NUL
      case 3: c = pick(rng) < 3 ? '\r' : static_cast<char>(byte(rng)); break;  // lone CRs
      default: c = static_cast<char>(0xFF); break;                        // all -1 words
    }
  }
  return s;
}

}  // namespace

TEST_F(ReaderRobustness, EveryFileCutAtEveryLength) {
  for (const auto& [name, bytes] : original) {
    std::set<std::size_t> lengths;
    const std::size_t size = bytes.size();
    const std::size_t stride = size > 200 ? 61 : 1;  // every length of the small files
    for (std::size_t n = 0; n <= size; n += stride) lengths.insert(n);
    for (std::size_t n = 0; n <= std::min<std::size_t>(64, size); ++n) {
      lengths.insert(n);
      lengths.insert(size - n);
    }
    for (const std::size_t n : lengths) {
      putFile(dir / name, bytes.substr(0, n));
      readAndCheck(name + " cut at " + std::to_string(n));
      if (HasFatalFailure()) return;
    }
    putFile(dir / name, bytes);
  }
  EXPECT_GT(reads, 1000);
}

TEST_F(ReaderRobustness, EveryFileReplacedByRandomBytes) {
  std::mt19937 rng(20240611);
  for (const auto& [name, bytes] : original) {
    const std::size_t size = bytes.size();
    for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3}, size / 2 + 1,
                                size > 0 ? size - 1 : 0, size, size + 1, size * 3 + 7,
                                std::size_t{70001}}) {
      for (int flavour = 0; flavour < 5; ++flavour) {
        putFile(dir / name, randomBytes(rng, n, flavour));
        readAndCheck(name + " random " + std::to_string(n) + " bytes, kind " +
                     std::to_string(flavour));
        if (HasFatalFailure()) return;
        // The file image reader meets the same files.
        const auto image = readScenarioDataSet(dir.path(), 2);
        if (image) {
          ASSERT_LE(image->unitNames.size(), static_cast<size_t>(UNIT_SLOTS));
        }
      }
    }
    putFile(dir / name, bytes);
  }
}

TEST_F(ReaderRobustness, WholeDataSetOfRandomBytes) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> kind(0, 4);
  for (int round = 0; round < 60; ++round) {
    for (const auto& [name, bytes] : original) {
      // Sizes around the real ones so that reading gets past every file often.
      const std::size_t n = round % 3 == 0 ? bytes.size() : bytes.size() * 2 + round;
      // Text files keep enough lines that the reading reaches the end.
      std::string text = randomBytes(rng, n, kind(rng));
      if (name.rfind("uname", 0) == 0 || name.rfind("cntrynam", 0) == 0)
        text += std::string(120, '\n');
      putFile(dir / name, text);
    }
    readAndCheck("random data set " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
  restore();
}

TEST_F(ReaderRobustness, HugeTextFiles) {
  // Ten lines of one megabyte of high-bit bytes, and ten megabytes of empty lines.
  std::mt19937 rng(3);
  std::string wide;
  for (int i = 0; i < 10; ++i) wide += randomBytes(rng, 1 << 20, 1) + "\r\n";
  std::string empties(10 << 20, '\n');
  for (const char* name : {"uname.dt2", "cntrynam.dt2", "victory.dt2"}) {
    for (const std::string* content : {&wide, &empties}) {
      putFile(dir / name, *content);
      readAndCheck(std::string(name) + " huge");
      if (HasFatalFailure()) return;
    }
    restore();
  }
  putFile(dir / "victory.dt2", empties);
  readAndCheck("victory of empty lines");
  EXPECT_EQ(gs->answer, YES);
  EXPECT_EQ(gs->victoryLines, MAX_SCRIPT_LINES);
}

// A FIFO, a device or a huge file in place of a file of the data set: the reading fails as
// for a damaged file (silently, answer NO) and never waits on the file or reads it whole.
TEST_F(ReaderRobustness, FifosDevicesAndHugeFilesFailWithoutWaiting) {
  const std::filesystem::path fifo = dir / "fifo";
  ASSERT_TRUE(volcane::filetest::makeFifo(fifo));
  for (const char* name : {"unit.dt2", "uname.dt2", "victory.dt2"}) {
    for (const char* target : {"fifo", "/dev/zero"}) {
      std::filesystem::remove(dir / name);
      std::filesystem::create_symlink(target, dir / name);
      EXPECT_TRUE(volcane::filetest::endsWithoutWaiting([&] { readAndCheck(std::string(name) + " -> " + target); },
                                                        {fifo}));
      EXPECT_EQ(gs->answer, NO) << name << " -> " << target;
    }
    std::filesystem::remove(dir / name);
    ASSERT_TRUE(volcane::filetest::makeFifo(dir / name));
    EXPECT_TRUE(volcane::filetest::endsWithoutWaiting([&] { readAndCheck(std::string(name) + " a FIFO"); },
                                                      {dir / name}));
    EXPECT_EQ(gs->answer, NO) << name;
    std::filesystem::remove(dir / name);
    restore();
  }
  // Four gigabytes of NUL bytes (a sparse file) in place of the names: no line ends within
  // the most a text file may hold.
  putFile(dir / "uname.dt2", "");
  std::filesystem::resize_file(dir / "uname.dt2", std::uintmax_t{1} << 32);
  readAndCheck("uname.dt2 of four gigabytes");
  EXPECT_EQ(gs->answer, NO);
  restore();
  readAndCheck("restored");
  EXPECT_EQ(gs->answer, YES);
}
