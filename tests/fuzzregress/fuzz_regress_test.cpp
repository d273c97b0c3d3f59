// Every input a fuzz target once failed on, and every seed of its corpus, fed through the
// target's entry function in the normal build: the game must cope with each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_input.h"

namespace {

namespace fs = std::filesystem;
using Entry = std::string (*)(std::string_view);

// A target and the input format it reads: the kept inputs and seeds of a format are in
// fuzz/regressions/<format>/ and fuzz/corpus/<format>/, and every target of the format
// replays them (the read-and-check target and the one that plays on from it).
struct Target {
  const char* name;
  const char* format;
  Entry entry;
};

const Target TARGETS[] = {
    {"scenario_set", "scenario_set", volcane::fuzz::scenarioSetEntry},
    {"scenario_set_play", "scenario_set", volcane::fuzz::scenarioSetPlayEntry},
    {"saved_game", "saved_game", volcane::fuzz::savedGameEntry},
    {"saved_game_play", "saved_game", volcane::fuzz::savedGamePlayEntry},
    {"victory_script", "victory_script", volcane::fuzz::victoryScriptEntry},
    {"scenario_source", "scenario_source", volcane::fuzz::scenarioSourceEntry},
    {"cp932_text", "cp932_text", volcane::fuzz::cp932TextEntry},
    {"career_file", "career_file", volcane::fuzz::careerFileEntry},
};

std::vector<fs::path> inputsOf(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().filename().string().front() != '.') files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, KeptInputsAndSeedsPass) {
  const Target& t = GetParam();
  const fs::path fuzz = fs::path(VOLCANE_SOURCE_DIR) / "fuzz";
  auto inputs = inputsOf(fuzz / "regressions" / t.format);
  const auto seeds = inputsOf(fuzz / "corpus" / t.format);
  ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << t.format;
  inputs.insert(inputs.end(), seeds.begin(), seeds.end());
  for (const auto& file : inputs) {
    const std::string bytes = volcane::fuzz::readFile(file);
    EXPECT_EQ(t.entry(bytes), "") << file.string();
  }
}

// An input kept under a folder no target reads would never be replayed.
TEST(FuzzRegressionFolders, EveryFolderIsAFormatOfATarget) {
  const fs::path regressions = fs::path(VOLCANE_SOURCE_DIR) / "fuzz" / "regressions";
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(regressions, ec)) {
    if (!e.is_directory()) continue;
    const std::string folder = e.path().filename().string();
    EXPECT_TRUE(std::any_of(std::begin(TARGETS), std::end(TARGETS),
                            [&](const Target& t) { return folder == t.format; }))
        << folder << " is read by no target";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(TARGETS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
