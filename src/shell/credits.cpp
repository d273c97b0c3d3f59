/*
 * Builds the fixed credit texts: the title screen's two lines, the staff window and version window
 * contents, and the career label. The staff and version texts are function-local statics, built on
 * the first call and then returned by reference. staffLines flattens the staff text into padded
 * lines, and the version window's maker lines reuse the two title lines.
 */
#include "shell/credits.h"

namespace volcane {

namespace {

constexpr std::string_view TEAM = "ヴォルカネ開発チーム";

// Width of the role column in the staff text box, in full-width characters.
constexpr std::size_t ROLE_COLUMN = 7;

// Counts the characters of a UTF-8 string (every role name is full-width).
std::size_t characterCount(std::string_view text) {
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so a three-byte full-width
  // character counts once: "企画" is 6 bytes and gives 2.
  std::size_t count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

}  // namespace

std::string titleCreditLine() { return "制作　" + std::string(TEAM); }

std::string titleYearLine() { return "(C) 2026 " + std::string(TEAM); }

const staffWindowText& staffWindow() {
  static const staffWindowText text{
      "ヴォルカネ  for Windows 95  スタッフ",
      "ヴォルカネ  開発・制作",
      {
          {"企画", {std::string(TEAM)}},
          {"プログラム", {std::string(TEAM)}},
          {"グラフィック", {std::string(TEAM)}},
          {"サウンド", {std::string(TEAM)}},
          {"シナリオ", {std::string(TEAM), "シナリオ監修　歴史考証担当"}},
          {"テスト", {std::string(TEAM), "テストプレイヤーの皆さん"}},
          {"制作", {std::string(TEAM)}},
      },
      "遊んでくださったすべての提督の皆さんに心から感謝します。",
  };
  return text;
}

std::vector<std::string> staffLines() {
  const staffWindowText& staff = staffWindow();
  std::vector<std::string> lines;
  lines.push_back(staff.heading);
  lines.emplace_back();
  std::string indent;
  // Seven full-width blanks, as wide as a padded role, so a role's later names line up under its
  // first.
  for (std::size_t i = 0; i < ROLE_COLUMN; ++i) indent += "　";
  for (const staffCredit& credit : staff.credits) {
    std::string role = credit.role;
    // Pads the role with full-width blanks up to ROLE_COLUMN characters: "企画" (2) gets 5 blanks. A
    // role of 7 or more characters gets none.
    for (std::size_t n = characterCount(role); n < ROLE_COLUMN; ++n) role += "　";
    for (std::size_t i = 0; i < credit.names.size(); ++i) {
      // Only the first name carries the role: "シナリオ" gives two lines, and the second starts with
      // the indent.
      lines.push_back((i == 0 ? role : indent) + credit.names[i]);
    }
  }
  lines.emplace_back();
  lines.push_back(staff.thanks);
  return lines;
}

const versionWindowText& versionWindow() {
  static const versionWindowText text{
      "ﾊﾞｰｼﾞｮﾝ情報",
      "ヴォルカネ for Windows95",
      " Version 1.32",
      {titleCreditLine(), titleYearLine()},
  };
  return text;
}

std::string admiralLabel(std::string_view careerRank, std::string_view playerName) {
  if (playerName.empty()) return {};
  std::string label(careerRank);
  label += "  ";
  label += playerName;
  // The break is a carriage return alone, with no line feed.
  label += '\r';
  label += "艦隊司令官";
  return label;
}

}  // namespace volcane
