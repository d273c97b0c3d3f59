// Pieces shared by the reading, checking and compiling of scenario sources.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "files/scenario_source.h"
#include "text/cp932.h"

namespace volcane::source_detail {

inline constexpr int FIRST_SCENARIO = 2;
inline constexpr int LAST_SCENARIO = 33;
inline constexpr int NAME_BYTES = 15;
inline constexpr int MAX_OFFSET = 100;  // formation offsets are limited to this when used
inline constexpr int MAX_ORDER = 9;
inline constexpr int MAX_MISSION = 7;
// Written in place of a {ship-id} that names no ship (reported on its own).
inline constexpr int UNKNOWN_SHIP_UNIT = -1;

inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  lines.push_back(cur);
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

inline std::string rtrim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  return s;
}

inline std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Code points of a UTF-8 string (malformed bytes count one each).
inline std::vector<std::string> utf8Chars(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Replaces every {ship-id} of a line by the unit number; unknown ids are passed to `unknown`.
template <typename F>
std::string substituteIds(const std::string& line, const std::map<std::string, int>& units,
                          F&& unknown) {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '{') {
      const std::size_t close = line.find('}', i + 1);
      if (close != std::string::npos && close > i + 1) {
        const std::string id = line.substr(i + 1, close - i - 1);
        if (id.find_first_of(" \t{") == std::string::npos) {
          auto it = units.find(id);
          if (it != units.end()) {
            out += std::to_string(it->second);
          } else {
            unknown(id);
            out += std::to_string(UNKNOWN_SHIP_UNIT);
          }
          i = close + 1;
          continue;
        }
      }
    }
    out += line[i++];
  }
  return out;
}

inline std::map<std::string, int> unitNumbers(const ScenarioSource& s) {
  std::map<std::string, int> m;
  const auto slots = shipSlots(s);
  for (std::size_t i = 0; i < s.ships.size(); ++i)
    if (slots[i] >= 0) m.emplace(s.ships[i].id, slots[i]);
  return m;
}

inline std::string padName(const std::string& name) {
  const std::size_t len = cp932Length(name).value_or(name.size());
  std::string out = name;
  if (len < NAME_FIELD_BYTES) out.append(NAME_FIELD_BYTES - len, ' ');
  return out;
}


}  // namespace volcane::source_detail
