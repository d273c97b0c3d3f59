// A check of a victory script for scenario authors: reads the script exactly as the game
// does (same tokens, same terms, same groups) and reports what the game would stumble on or
// silently read differently from what the author probably meant.
#pragma once

#include <string>
#include <vector>

namespace volcane {

struct ScriptProblem {
  int line = 0;         // 1-based; 0 for the script as a whole
  std::string message;
};

// A UNIT n term, so that a caller holding the order of battle can test that slot n holds a
// ship.
struct ScriptUnitReference {
  int line = 0;  // 1-based
  int unit = 0;  // the slot number as written (taken to the nearest integer)
};

struct VictoryScriptCheck {
  std::vector<ScriptProblem> problems;    // in line order, whole-script problems last
  std::vector<ScriptUnitReference> units; // in the order they appear
};

// Checks the lines of a victory script (as read from the file, without line ends). Reports:
// operators that are not one of the eight, missing or malformed numbers, attributes after
// UNIT n that are not X, Y, SUNK, DAMEGE, CANTFIRE or CANFIRE, slot numbers outside
// 0..101, tokens swallowed where EndUnit belongs, unknown words inside a condition block,
// terms that cannot reach the result, unbalanced brackets, condition blocks without their
// END line or in the wrong order, missing text blocks and text blocks without their end.
VictoryScriptCheck checkVictoryScript(const std::vector<std::string>& lines);

}  // namespace volcane
