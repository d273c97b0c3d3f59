/*
 * Tests how a scenario number becomes file names, and how text files in code page 932 with CR LF
 * line ends convert to and from UTF-8 lines. scenarioSuffix and scenarioFileNames give the names.
 * readCp932Lines and writeCp932Lines do the text conversion, and readFixedBytes reads raw bytes.
 * Every test that touches the disk works in its own ScratchDir. Reads of FIFOs and devices run
 * through endsWithoutWaiting, so a reader that blocks fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include "files/scenario_files.h"
#include "no_wait.h"
#include "sample_data_set.h"

using namespace volcane;
using volcane::filetest::fileBytes;
using volcane::filetest::putFile;
using volcane::filetest::ScratchDir;

TEST(ScenarioFiles, SuffixIsDigitThenCapitalLetter) {
  // Numbers 0 to 9 give digits and 10 to 35 give capitals, so 10 is 'A' and 35 is 'Z'. Anything
  // outside 0 to 35 has no suffix.
  const struct { int n; std::optional<char> want; } cases[] = {
      {0, '0'}, {2, '2'}, {9, '9'}, {10, 'A'}, {12, 'C'}, {33, 'X'}, {35, 'Z'},
      {-1, std::nullopt}, {36, std::nullopt}, {1000, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(scenarioSuffix(c.n), c.want) << c.n;
}

TEST(ScenarioFiles, NamesOfADataSet) {
  const auto two = scenarioFileNames(2);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->hexmap, "hexmap.dt2");
  EXPECT_EQ(two->mapinit, "mapinit.dt2");
  EXPECT_EQ(two->uname, "uname.dt2");
  EXPECT_EQ(two->title, "map2.ttl");
  EXPECT_EQ(two->description, "map_2.txt");

  // The data files use the letter, the title and description the decimal number.
  const auto ten = scenarioFileNames(10);
  ASSERT_TRUE(ten);
  EXPECT_EQ(ten->hexmap, "hexmap.dtA");
  EXPECT_EQ(ten->victory, "victory.dtA");
  EXPECT_EQ(ten->title, "map10.ttl");
  EXPECT_EQ(ten->description, "map_10.txt");
  EXPECT_EQ(scenarioFileNames(12)->fleet, "fleet.dtC");
  EXPECT_FALSE(scenarioFileNames(36));
}

TEST(ScenarioFiles, LinesEndAtCrLfOrLfAndALastLineWithoutEndCounts) {
  ScratchDir dir;
  // An empty file has no lines, while a lone CR LF is one empty line. Only CR LF or LF ends a
  // line.
  const struct { std::string bytes; std::vector<std::string> want; } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\rb\r\n", {"a\rb"}},   // a lone CR stays in the line
      {"a\r\r\n", {"a\r"}},
      {"\x91\xE5\x98\x61\r\n\xB1", {"大和", "ｱ"}},
  };
  for (const auto& c : cases) {
    putFile(dir / "t.txt", c.bytes);
    const auto lines = readCp932Lines(dir / "t.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, c.want) << ::testing::PrintToString(c.bytes);
  }
  putFile(dir / "t.txt", "1\r\n2\r\n3\r\n4");
  // The second argument caps the number of lines returned. Here 2 keeps "1" and "2" of the four.
  EXPECT_EQ(*readCp932Lines(dir / "t.txt", 2), (std::vector<std::string>{"1", "2"}));

  std::string error;
  // SIZE_MAX leaves the line count uncapped so that the error argument can be passed. A failed
  // read names the file in its error text.
  EXPECT_FALSE(readCp932Lines(dir / "missing.txt", SIZE_MAX, &error));
  EXPECT_NE(error.find("missing.txt"), std::string::npos);
  EXPECT_FALSE(readCp932Lines(dir.path()));  // a directory is no text file
}

TEST(ScenarioFiles, DamagedBytesStillReadAsText) {
  ScratchDir dir;
  // The explicit length 8 keeps the embedded NUL, which a C string would end at. The stray lead
  // byte and the 0xFF must still give two lines, with the bad bytes turned into U+FFFD, the
  // replacement character.
  putFile(dir / "t.txt", std::string("A\x81\r\n\xFF\x00\xA0\r\n", 8));
  const auto lines = readCp932Lines(dir / "t.txt");
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u);
  EXPECT_EQ(lines->at(0).substr(0, 1), "A");
  EXPECT_NE(lines->at(1).find("\xEF\xBF\xBD"), std::string::npos);
}

TEST(ScenarioFiles, WritesCodePage932WithCrLf) {
  ScratchDir dir;
  // The empty middle line still gets its own CR LF. An empty line list gives an empty file.
  ASSERT_TRUE(writeCp932Lines(dir / "t.txt", {"大和", "", "ｱ"}));
  EXPECT_EQ(fileBytes(dir / "t.txt"), "\x91\xE5\x98\x61\r\n\r\n\xB1\r\n");
  ASSERT_TRUE(writeCp932Lines(dir / "empty.txt", {}));
  EXPECT_EQ(fileBytes(dir / "empty.txt"), "");
}

TEST(ScenarioFiles, UnwritableLineFailsNamingItAndLeavesNoFile) {
  ScratchDir dir;
  // A character code page 932 cannot hold, or a line end inside a line, must fail the whole write.
  // The error names the file and the line, counted from 1.
  const struct { std::vector<std::string> lines; const char* why; } cases[] = {
      {{"ok", "戦艦🚢"}, "t.txt line 2"},
      {{"a\r\nb"}, "t.txt line 1"},
      {{"x", "y", "a\nb"}, "t.txt line 3"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(writeCp932Lines(dir / "t.txt", c.lines, &error));
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // Checked after every case, so a partly written file from any case would show here.
    EXPECT_FALSE(std::filesystem::exists(dir / "t.txt"));
  }
}

// A FIFO or a device in place of a data set file is refused without waiting on it or
// reading it for ever; a regular file is read no further than the text limit.
TEST(ScenarioFiles, OnlyRegularFilesAreReadAndNeverPastTheLimit) {
  ScratchDir dir;
  ASSERT_TRUE(volcane::filetest::makeFifo(dir / "fifo.dt2"));
  // The symlink gives /dev/zero a data set name. The reader must refuse it as a non-regular file
  // rather than read its endless zeros.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.dt2");
  for (const char* name : {"fifo.dt2", "zero.dt2"}) {
    EXPECT_TRUE(volcane::filetest::endsWithoutWaiting(
        [&] {
          std::string error;
          EXPECT_FALSE(readCp932Lines(dir / name, 1, &error));
          EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
          EXPECT_FALSE(readFixedBytes(dir / name, 20));
        },
        {dir / "fifo.dt2"}))
        << name;
  }

  // A short first line, then more than the limit without a line end.
  putFile(dir / "big.txt", "first\r\n" + std::string(TEXT_FILE_LIMIT, 'x'));
  // Asking for one line succeeds because reading stops after "first". Asking for two must look for
  // the second line's end and hits TEXT_FILE_LIMIT.
  EXPECT_EQ(readCp932Lines(dir / "big.txt", 1), (std::vector<std::string>{"first"}));
  std::string error;
  EXPECT_FALSE(readCp932Lines(dir / "big.txt", 2, &error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  // Four gigabytes without a line end (sparse: they take no room on the disk).
  putFile(dir / "huge.txt", "");
  // A 2^32-byte file with no line end at all. A line read must fail, while a fixed read of 4 bytes
  // takes only its count.
  std::filesystem::resize_file(dir / "huge.txt", std::uintmax_t{1} << 32);
  EXPECT_FALSE(readCp932Lines(dir / "huge.txt", 1));
  EXPECT_EQ(readFixedBytes(dir / "huge.txt", 4), std::string(4, '\0'));
}
