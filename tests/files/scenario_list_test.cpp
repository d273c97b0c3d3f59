/*
 * Tests the list of installed scenarios and the title cut from each entry. listInstalledScenarios
 * reads a title file for each number from 2 upward. It keeps the first line as the entry and notes
 * whether a description file exists. scenarioTitle takes the title from the eighth character of an
 * entry, counting characters rather than bytes.
 */
#include <gtest/gtest.h>

#include "files/scenario_files.h"
#include "files/scenario_list.h"
#include "sample_data_set.h"

using namespace volcane;
using volcane::filetest::putFile;
using volcane::filetest::ScratchDir;

namespace {
// Writes two lines so the tests show that only the first line of a title file becomes the entry.
void putTitle(const ScratchDir& dir, int n, const std::string& line) {
  ASSERT_TRUE(writeCp932Lines(dir / titleFileName(n), {line, "second line"}));
}
}  // namespace

TEST(ScenarioList, StopsAtTheFirstGap) {
  ScratchDir dir;
  // There is no title for 6, so 7 is never reached: the list holds 2 to 5.
  for (int n : {2, 3, 4, 5, 7}) putTitle(dir, n, "No." + std::to_string(n) + "   海戦" + std::to_string(n));
  ASSERT_TRUE(writeCp932Lines(dir / descriptionFileName(3), {"説明"}));

  const auto list = listInstalledScenarios(dir.path());
  ASSERT_EQ(list.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(list[i].number, i + 2);
    EXPECT_EQ(list[i].hasDescription, i + 2 == 3);
  }
  EXPECT_EQ(list[0].entry, "No.2   海戦2");
  // "No.2   " is seven characters, so the title starts right after it.
  EXPECT_EQ(list[0].title, "海戦2");
}

TEST(ScenarioList, NoScenarioTwoMeansAnEmptyList) {
  ScratchDir dir;
  putTitle(dir, 3, "No.03  x");
  EXPECT_TRUE(listInstalledScenarios(dir.path()).empty());
}

TEST(ScenarioList, EndsAtThirtyThree) {
  ScratchDir dir;
  // Title files exist up to 35, but the list stops at 33, giving 32 entries from 2.
  for (int n = 2; n <= 35; ++n) putTitle(dir, n, "No." + std::to_string(n));
  const auto list = listInstalledScenarios(dir.path());
  ASSERT_EQ(list.size(), 32u);
  EXPECT_EQ(list.back().number, 33);
}

TEST(ScenarioList, TitleStartsAtTheEighthCharacterNotByte) {
  // Half-width katakana take one byte in code page 932 but three in UTF-8. The title still starts
  // at the eighth character, so "ｸｹ" remains. An entry of seven characters or fewer gives an empty
  // title.
  const struct { const char* entry; const char* title; } cases[] = {
      {"No.02  ラプラタ沖海戦", "ラプラタ沖海戦"},
      {"第二次ソロモン海戦記録", "海戦記録"},   // seven two-byte characters skipped
      {"ｱｲｳｴｵｶｷｸｹ", "ｸｹ"},
      {"short", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(scenarioTitle(c.entry), c.title) << c.entry;

  ScratchDir dir;
  // An empty title file still counts as present, so the list goes on to 3.
  putFile(dir / "map2.ttl", "");  // an empty title file: an empty entry, still listed
  putTitle(dir, 3, "第二次ソロモン海戦記録");
  const auto list = listInstalledScenarios(dir.path());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].entry, "");
  EXPECT_EQ(list[1].title, "海戦記録");
}
