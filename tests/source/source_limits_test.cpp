// The limits of a scenario source: a file too large, a line too long, tables, keys and lists
// nested too deep, a path that is no regular file. Each is refused with a problem before
// the TOML reader sees it; the deep inputs below once overflowed that reader's stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../files/no_wait.h"
#include "../files/sample_data_set.h"
#include "files/scenario_build.h"
#include "files/scenario_source.h"
#include "source_fixture.h"

using namespace volcane;
using volcane::filetest::endsWithoutWaiting;
using volcane::filetest::makeFifo;
using volcane::filetest::ScratchDir;
using volcane::test::fixtureSource;

namespace {

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

const SourceProblem* nestingProblem(const std::vector<SourceProblem>& problems) {
  const auto it = std::find_if(problems.begin(), problems.end(),
                               [](const SourceProblem& p) { return p.message.find("入れ子") != std::string::npos; });
  return it == problems.end() ? nullptr : &*it;
}

std::string describe(const std::vector<SourceProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += formatProblem(p) + "\n";
  return out;
}

// The fixture with `text` put in as line 2 (a top-level line, before the first table).
std::string fixtureWith(const std::string& text) {
  std::string source = fixtureSource();
  return source.insert(source.find('\n') + 1, text + "\n");
}

}  // namespace

TEST(SourceLimits, NestingPastTheLimitIsRefusedWhereItHappens) {
  const std::size_t deep = 40000;  // each of these crashed the checker
  const struct {
    const char* what;
    std::string text;
    int line;  // of the nesting problem; 0: none
  } cases[] = {
      {"dotted key", repeat("a.", deep) + "x = 1", 2},
      {"table header", "[" + repeat("q.", deep) + "q]", 2},
      {"table list header", "[[" + repeat("q.", deep) + "q]]", 2},
      {"lists", "x = " + repeat("[", deep), 2},
      {"inline tables", "x = " + repeat("{a=", deep), 2},
      {"lists of inline tables with dotted keys", "x = " + repeat("[{a.b.c=", deep), 2},
      // Within the line limit: 64 deep passes, 65 does not.
      {"key of 64 parts", repeat("a.", 63) + "x = 1", 0},
      {"key of 65 parts", repeat("a.", 64) + "x = 1", 2},
      {"header of 64 parts and a key in it", "[" + repeat("a.", 63) + "a]\nx = 1", 3},
      // A list of lists over many lines: the 64th bracket makes items 65 deep.
      {"lists over lines", "x = " + repeat("[\n", 100), 65},
      {"inline tables in lists", "x = [" + repeat("{a = [", 31) + "1", 0},
      {"inline tables in lists, one more", "x = [" + repeat("{a = [", 32) + "1", 2},
      // Dots and brackets in strings and comments are no nesting.
      {"strings and comments", "x = \"" + repeat("a.[{", 1000) + "\" # " + repeat("[{.", 1000) + "\n" +
                                   repeat("\"a.b\".", 20) + "y = '''\n" + repeat("[[a.b.c]]\n", 100) + "'''",
       0},
  };
  for (const auto& c : cases) {
    const auto problems = checkScenarioSource(parseScenarioSource(fixtureWith(c.text), "deep.toml"));
    const SourceProblem* nesting = nestingProblem(problems);
    if (c.line == 0) {
      EXPECT_EQ(nesting, nullptr) << c.what << "\n" << describe(problems);
      continue;
    }
    ASSERT_NE(nesting, nullptr) << c.what << "\n" << describe(problems);
    EXPECT_EQ(formatProblem(*nesting),
              "deep.toml:" + std::to_string(c.line) + ": toml: 表、キー、リストの入れ子が深すぎます（64 段まで）")
        << c.what;
  }
}

TEST(SourceLimits, ALineTooLongIsRefused) {
  const std::string atLimit = "# " + std::string(MAX_SOURCE_LINE_BYTES - 2, 'x');
  EXPECT_EQ(checkScenarioSource(parseScenarioSource(fixtureWith(atLimit), "long.toml")),
            std::vector<SourceProblem>{});
  const auto problems = checkScenarioSource(parseScenarioSource(fixtureWith(atLimit + "x"), "long.toml"));
  ASSERT_EQ(problems.size(), 1u) << describe(problems);
  EXPECT_EQ(formatProblem(problems[0]), "long.toml:2: toml: 行が長すぎます（16384 バイトまで）");
}

TEST(SourceLimits, ASourceTooLargeIsRefusedUnread) {
  ScratchDir dir;
  // Padded with comment lines to the limit exactly: still a source like any other.
  std::string padded = fixtureSource();
  const std::string comment = "# " + std::string(1000, 'x') + "\n";
  while (padded.size() + comment.size() <= MAX_SOURCE_BYTES) padded += comment;
  padded += std::string(MAX_SOURCE_BYTES - padded.size(), '\n');
  ASSERT_EQ(padded.size(), MAX_SOURCE_BYTES);
  EXPECT_EQ(checkScenarioSource(parseScenarioSource(padded, "max.toml")), std::vector<SourceProblem>{});

  const auto problems = checkScenarioSource(parseScenarioSource(padded + "\n", "big.toml"));
  ASSERT_EQ(problems.size(), 1u) << describe(problems);
  EXPECT_EQ(formatProblem(problems[0]), "big.toml:0: file: 大きすぎます（4 MiB まで）");

  // A file of a gigabyte (sparse) is refused by its size, without reading it.
  const auto big = dir / "big.toml";
  std::ofstream(big) << fixtureSource();
  std::filesystem::resize_file(big, std::uintmax_t{1} << 30);
  const auto read = readScenarioSource(big);
  ASSERT_EQ(read.readProblems.size(), 1u);
  EXPECT_EQ(read.readProblems[0].message, "大きすぎます（4 MiB まで）");
}

TEST(SourceLimits, AFifoOrADeviceIsNoSource) {
  ScratchDir dir;
  const auto fifo = dir / "fifo.toml";
  ASSERT_TRUE(makeFifo(fifo));
  std::filesystem::create_symlink("/dev/zero", dir / "zero.toml");
  for (const std::filesystem::path& path : {fifo, dir / "zero.toml", std::filesystem::path("/dev/zero")}) {
    EXPECT_TRUE(endsWithoutWaiting(
        [&] {
          const auto problems = checkScenarioSource(readScenarioSource(path));
          ASSERT_EQ(problems.size(), 1u) << describe(problems);
          EXPECT_EQ(formatProblem(problems[0]), path.string() + ":0: file: 通常のファイルではありません");
        },
        {fifo}))
        << path;
  }
  // Building with such a file among the sources writes nothing.
  const auto good = dir / "good.toml";
  std::ofstream(good) << fixtureSource();
  std::ostringstream messages;
  EXPECT_TRUE(endsWithoutWaiting([&] { EXPECT_FALSE(buildScenarioSources({good, fifo}, dir / "out", messages)); },
                                 {fifo}));
  EXPECT_NE(messages.str().find("fifo.toml:0: file: 通常のファイルではありません"), std::string::npos)
      << messages.str();
  EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

// However many problems a file has, a hundred are printed and the rest counted.
TEST(SourceLimits, PrintedProblemsStopAtAHundredAndTheRestAreCounted) {
  ScratchDir dir;
  std::string keys;
  for (int i = 0; i < 150; ++i) keys += "unknown" + std::to_string(i) + " = 1\n";
  const auto bad = dir / "bad.toml";
  std::ofstream(bad) << fixtureWith(keys);
  std::ostringstream messages;
  EXPECT_FALSE(buildScenarioSources({bad}, dir / "out", messages));
  std::vector<std::string> lines;
  std::istringstream in(messages.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), MAX_PRINTED_PROBLEMS + 2) << messages.str();
  EXPECT_EQ(lines[0], bad.string() + ":2: unknown0: 不明な項目です");
  EXPECT_EQ(lines[99], bad.string() + ":101: unknown99: 不明な項目です");
  EXPECT_EQ(lines[100], bad.string() + ": ほかに問題が 50 件あります");
  EXPECT_EQ(lines[101], "問題が 150 件あります。何も書き出していません");

  // At the limit exactly nothing is left to count.
  std::ostringstream exact;
  printProblems(exact, std::vector<SourceProblem>(MAX_PRINTED_PROBLEMS, {"f.toml", 1, "x", "y"}));
  EXPECT_EQ(exact.str().find("ほかに"), std::string::npos);
}
