/*
 * Writes the sample data set from sampleDataSet into a scratch directory with writeScenarioDataSet
 * and checks the files byte by byte: the sizes of the fixed tables, little-endian 16-bit words at
 * offsets computed from their indices, and CRLF-ended text files. A second test spoils one field
 * per case and expects the write to fail, with a message naming the problem, before any file
 * exists. A third test checks that the victory script and the description are written only when
 * the data set holds them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "files/scenario_files.h"
#include "files/scenario_reader.h"
#include "files/scenario_writer.h"
#include "sample_data_set.h"

using namespace volcane;
using volcane::filetest::fileBytes;
using volcane::filetest::putFile;
using volcane::filetest::sampleDataSet;
using volcane::filetest::ScratchDir;

namespace {
// Joins the two bytes at offset low byte first, then narrows through i16 so the sign comes back:
// the bytes 0x34 0x12 give 0x1234, and 0xFE 0xFF give -2, as the fleet case below expects.
int wordAt(const std::string& bytes, std::size_t offset) {
  return static_cast<i16>(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                                     static_cast<unsigned char>(bytes[offset + 1]) << 8));
}
}  // namespace

TEST(ScenarioWriter, FilesHaveTheirSizesAndWordsTheirOffsets) {
  ScratchDir dir;
  auto d = sampleDataSet();
  // hexmap[53][51] sits at word 53 * 52 + 51 = 2807, the last of the 2808 words in the 5616-byte
  // file, so a wrong layout or a short table shows up here.
  d->hexmap[53][51] = 0x1234;
  d->umap[1][2] = 77;
  // At word 29 * 102 + 101 = 3059, the last word of fleet.dt2 (6120 bytes, 3060 words); -2 checks
  // that negative values survive the write.
  d->fleet[29][101] = -2;
  d->defmap[0][1] = 0x7F01;
  // Ports take two words each, so port 19's second word is at byte 19 * 4 + 2 = 78, the last word
  // of the 80-byte file.
  d->portX[19][1] = 50;
  d->portY[3][0] = -300;
  d->capitalY[1] = 53;
  // At word 49 * 102 + 101 = 5099, the last of unit.dt2's 5100 words.
  d->unit[49][101] = 0x0102;
  // mapinit holds five words per side, so side 1's word 4 is at byte 10 + 4 * 2 = 18, the end of
  // the 20-byte file.
  d->mapinit[1][4] = 9;
  std::string error;
  ASSERT_TRUE(writeScenarioDataSet(*d, dir.path(), 2, &error)) << error;

  // Offsets are the first index times the row length plus the second index, times two. Entries not
  // set above (hexmap[1][2] = 54, fleet[3][5] = 3005, capx 40, unit[2][51] = 20, mapinit[1][1] =
  // 2, mapinit[0][3] = 52) check values that come from sampleDataSet unchanged.
  const struct { const char* name; std::size_t size, offset; int word; } cases[] = {
      {"hexmap.dt2", 5616, (53 * 52 + 51) * 2, 0x1234},
      {"hexmap.dt2", 5616, (1 * 52 + 2) * 2, 54},
      {"umap.dt2", 5616, (1 * 52 + 2) * 2, 77},
      {"fleet.dt2", 6120, (29 * 102 + 101) * 2, -2},
      {"fleet.dt2", 6120, (3 * 102 + 5) * 2, 3005},
      {"defmap.dt2", 5616, 2, 0x7F01},
      {"portx.dt2", 80, 19 * 4 + 2, 50},
      {"porty.dt2", 80, 3 * 4, -300},
      {"capx.dt2", 4, 2, 40},
      {"capy.dt2", 4, 2, 53},
      {"unit.dt2", 10200, (49 * 102 + 101) * 2, 0x0102},
      {"unit.dt2", 10200, (2 * 102 + 51) * 2, 20},
      {"mapinit.dt2", 20, 10 + 1 * 2, 2},
      {"mapinit.dt2", 20, 10 + 4 * 2, 9},
      {"mapinit.dt2", 20, 3 * 2, 52},
  };
  for (const auto& c : cases) {
    const auto bytes = fileBytes(dir / c.name);
    // ASSERT ends the test on a wrong size, so wordAt never reads past the end of a short file.
    ASSERT_EQ(bytes.size(), c.size) << c.name;
    EXPECT_EQ(wordAt(bytes, c.offset), c.word) << c.name << " @" << c.offset;
  }
  // Little-endian: low byte first.
  EXPECT_EQ(fileBytes(dir / "hexmap.dt2").substr((53 * 52 + 51) * 2, 2), "\x34\x12");

  // Six names, each written as its raw bytes followed by CR LF.
  EXPECT_EQ(fileBytes(dir / "cntrynam.dt2"),
            "\x89\x70\x8D\x91\r\n\x89\x70\x8D\x91\x8A\x43\x8C\x52\r\n"
            "\x89\x70\x8D\x91\x93\xEC\x95\xC4\x8A\xCD\x91\xE0\r\n"
            "\x93\xC6\x88\xED\r\n\x93\xC6\x88\xED\x8A\x43\x8C\x52\r\n\xBC\xAD\xCD\xDF\xB0\r\n");
  // The suffix of scenario 2 is dt2; scenario 12 gets dtC in the last test.
  EXPECT_EQ(fileBytes(dir / "victory.dt2"), "START_C0\r\n  IF TURN > 3\r\nEND\r\n");
  const auto uname = fileBytes(dir / "uname.dt2");
  EXPECT_EQ(uname.substr(0, 4), "\x91\xE5\x98\x61");
  // Six line ends, and the file ends in two CRLFs because its last name is an empty line.
  EXPECT_EQ(std::count(uname.begin(), uname.end(), '\n'), 6);
  EXPECT_EQ(uname.substr(uname.size() - 4), "\r\n\r\n");  // the last ship has an empty line
  const auto title = fileBytes(dir / "map2.ttl");
  // The scenario number is two digits with a leading zero, followed by two spaces; the title is a
  // single CRLF-ended line.
  EXPECT_EQ(title.substr(0, 7), "No.02  ");
  EXPECT_EQ(title.substr(title.size() - 2), "\r\n");
  EXPECT_EQ(std::count(title.begin(), title.end(), '\n'), 1);
  // Unlike the title, the description file's name has no leading zero.
  EXPECT_TRUE(std::filesystem::exists(dir / "map_2.txt"));
}

// Every case must fail, name its problem in the error text, and leave the directory empty, so
// validation has to finish before the first file is created.
TEST(ScenarioWriter, RefusesASetTheGameCouldNotRead) {
  struct Case {
    const char* what;
    void (*spoil)(ScenarioData&);
    int scenarioNo;
    const char* message;
  };
  const Case cases[] = {
      {"no suffix", [](ScenarioData&) {}, 36, "suffix"},
      {"too many ships", [](ScenarioData& d) { d.mapinit[0][1] = 52; }, 2, "unit count"},
      {"negative ships", [](ScenarioData& d) { d.mapinit[1][1] = -1; }, 2, "unit count"},
      {"too many ports", [](ScenarioData& d) { d.mapinit[1][2] = 21; }, 2, "port count"},
      {"names short", [](ScenarioData& d) { d.unitNames.pop_back(); }, 2, "uname.dt2"},
      {"names long", [](ScenarioData& d) { d.unitNames.push_back("x"); }, 2, "uname.dt2"},
      {"long script", [](ScenarioData& d) { d.victoryLines->resize(257); }, 2, "victory.dt2"},
      {"long description", [](ScenarioData& d) { d.description->resize(MAX_DESCRIPTION_LINES + 1); }, 2, "map_2.txt"},
      {"no cp932", [](ScenarioData& d) { d.unitNames[3] = "한국"; }, 2, "uname.dt2 line 4"},
      {"line break", [](ScenarioData& d) { d.countryNames[5] = "a\nb"; }, 2, "cntrynam.dt2 line 6"},
      {"title", [](ScenarioData& d) { d.titleLine = "🚢"; }, 2, "map2.ttl line 1"},
      {"description", [](ScenarioData& d) { (*d.description)[2] = "🚢"; }, 2, "map_2.txt line 3"},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    auto d = sampleDataSet();
    // The captureless lambdas in the table convert to the plain function pointer spoil.
    c.spoil(*d);
    std::string error;
    EXPECT_FALSE(writeScenarioDataSet(*d, dir.path(), c.scenarioNo, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    // A fresh ScratchDir per case, so an empty directory means this write created nothing.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << c.what << ": nothing written";
  }
}

TEST(ScenarioWriter, OptionalFilesOnlyWhenPresent) {
  ScratchDir dir;
  auto d = sampleDataSet();
  ASSERT_TRUE(writeScenarioDataSet(*d, dir.path(), 12));
  EXPECT_TRUE(std::filesystem::exists(dir / "victory.dtC"));
  EXPECT_TRUE(std::filesystem::exists(dir / "map_12.txt"));
  d->victoryLines.reset();
  d->description.reset();
  // The second write goes to the same directory, so files left from the first write must be
  // removed, not just left untouched.
  ASSERT_TRUE(writeScenarioDataSet(*d, dir.path(), 12));
  EXPECT_FALSE(std::filesystem::exists(dir / "victory.dtC"));
  EXPECT_FALSE(std::filesystem::exists(dir / "map_12.txt"));
  // An empty script is still a script: the file is there, with no lines.
  d->victoryLines = std::vector<std::string>{};
  ASSERT_TRUE(writeScenarioDataSet(*d, dir.path(), 12));
  // An empty script still gets a file, with zero bytes.
  EXPECT_EQ(fileBytes(dir / "victory.dtC"), "");
}
