// The makers' own texts: the credit and year lines of the title screen, the version window
// and the staff window shown when the player quits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace volcane {

// Title screen, shown with the title text 4 s after start: the credit line goes to the upper
// status line (DSPunitinfo), the year line to the lower one (DSPxy). Both are short enough
// for a status label of the smallest window.
std::string titleCreditLine();
std::string titleYearLine();

// One role of the staff window and who holds it.
struct staffCredit {
  std::string role;                // e.g. "企画"
  std::vector<std::string> names;  // one or more credited names
};

// The staff window (FormStaff).
struct staffWindowText {
  std::string caption;               // the window caption
  std::string heading;               // the line above the roles
  std::vector<staffCredit> credits;  // by role, in the order shown
  std::string thanks;                // the closing line of thanks to the players
};
const staffWindowText& staffWindow();

// The staff window's text box as plain lines: a heading, one line per role
// ("企画　　　　ヴォルカネ開発チーム"; further names on their own indented lines), a blank
// line and the thanks.
std::vector<std::string> staffLines();

// The version window (FormVer).
struct versionWindowText {
  std::string caption;                  // "ﾊﾞｰｼﾞｮﾝ情報"
  std::string productLine;              // Label1, bold
  std::string versionLine;              // Label2
  std::vector<std::string> makerLines;  // the maker's lines under the version
};
const versionWindowText& versionWindow();

// The centred two-line label of the version window: the career rank, two blanks, the player
// name, a line break (character 13) and "艦隊司令官"; empty when no player name is known.
std::string admiralLabel(std::string_view careerRank, std::string_view playerName);

}  // namespace volcane
