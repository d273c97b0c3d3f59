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

struct Target {
  const char* name;
  Entry entry;
};

const Target TARGETS[] = {
    {"scenario_set", volcane::fuzz::scenarioSetEntry},
    {"saved_game", volcane::fuzz::savedGameEntry},
    {"victory_script", volcane::fuzz::victoryScriptEntry},
    {"scenario_source", volcane::fuzz::scenarioSourceEntry},
    {"cp932_text", volcane::fuzz::cp932TextEntry},
    {"career_file", volcane::fuzz::careerFileEntry},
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
  auto inputs = inputsOf(fuzz / "regressions" / t.name);
  const auto seeds = inputsOf(fuzz / "corpus" / t.name);
  ASSERT_FALSE(seeds.empty()) << "no seed corpus for " << t.name;
  inputs.insert(inputs.end(), seeds.begin(), seeds.end());
  for (const auto& file : inputs) {
    const std::string bytes = volcane::fuzz::readFile(file);
    EXPECT_EQ(t.entry(bytes), "") << file.string();
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(TARGETS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
