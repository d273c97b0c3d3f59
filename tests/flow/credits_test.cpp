/*
 * Checks the credit texts from volcane's credits functions: the title lines, the staff window's
 * roles and thanks, the admiral label and the version line. Widths are counted in UTF-8
 * characters, not in bytes.
 */
#include "shell/credits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
// once: a three-byte kana adds 1.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

TEST(Credits, TitleLinesNameTheMakersAndFitAStatusLabel) {
  const std::string credit = volcane::titleCreditLine();
  const std::string year = volcane::titleYearLine();
  EXPECT_NE(credit.find("ヴォルカネ開発チーム"), std::string::npos);
  EXPECT_NE(year.find("2026"), std::string::npos);
  // The smallest window's status label holds about 30 characters.
  EXPECT_LE(characters(credit), 30u);
  EXPECT_LE(characters(year), 30u);
}

TEST(Credits, StaffWindowCreditsEveryRoleAndThanksThePlayers) {
  const auto lines = volcane::staffLines();
  const auto& staff = volcane::staffWindow();
  EXPECT_EQ(staff.caption, "ヴォルカネ  for Windows 95  スタッフ");
  // Each role must start a line that also names the team.
  for (const char* role : {"企画", "プログラム", "グラフィック", "サウンド", "シナリオ", "テスト"}) {
    bool found = false;
    for (const auto& line : lines)
      found = found || (line.rfind(role, 0) == 0 && line.find("ヴォルカネ開発チーム") != std::string::npos);
    EXPECT_TRUE(found) << role;
  }
  // The thanks line is the last staff line.
  EXPECT_EQ(lines.back(), staff.thanks);
  // Names line up in one column: every credit line has its name after the same width.
  for (const auto& line : lines) {
    const auto at = line.find("ヴォルカネ開発チーム");
    if (at != std::string::npos) {
      // The text before the team name is 7 characters wide on every credit line, so the names line
      // up in one column.
      EXPECT_EQ(characters(line.substr(0, at)), 7u) << line;
    }
  }
}

TEST(Credits, AdmiralLabelOnlyWithAPlayerName) {
  // Rank and name are joined by two spaces, with a CR before the title. An empty name gives no
  // label at all.
  EXPECT_EQ(volcane::admiralLabel("少将", "山本"), "少将  山本\r艦隊司令官");
  EXPECT_EQ(volcane::admiralLabel("少将", ""), "");
  EXPECT_EQ(volcane::versionWindow().versionLine, " Version 1.32");
}

}  // namespace
