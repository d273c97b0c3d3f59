// Reading a scenario source: TOML into a ScenarioSource, keeping the line of every field.
#include "files/scenario_source.h"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "files/scenario_source_detail.h"
#include "text/cp932.h"

namespace volcane {

using namespace source_detail;

namespace {

class Reader {
 public:
  Reader(ScenarioSource& src, const std::string& text) : src_(src), raw_(splitLines(text)) {}

  void read(const toml::table& root) {
    unknownKeys(root, "", {"number", "title", "description", "priority_target", "map", "side",
                           "class", "ship", "fleet", "victory"});
    const int rootLine = 1;
    if (auto* n = need(root, "", "number", rootLine)) {
      src_.numberLine = lineOf(*n);
      if (auto v = integer(*n, "number")) src_.number = *v;
    }
    if (auto* n = need(root, "", "title", rootLine)) {
      src_.titleLine = lineOf(*n);
      if (auto v = string(*n, "title")) src_.title = *v;
    }
    if (auto* n = root.get("description")) {
      if (auto v = string(*n, "description")) {
        auto lines = textLines(*n, *v);
        if (!lines.empty() && lines.back().text.empty()) lines.pop_back();
        src_.description = lines;
      }
    }
    if (auto* n = root.get("priority_target")) readPriority(*n);
    if (auto* n = need(root, "", "map", rootLine)) readMap(*n);
    readArray(root, "side", rootLine, [&](const toml::table& t, const std::string& p) { readSide(t, p); });
    readArray(root, "class", rootLine, [&](const toml::table& t, const std::string& p) { readClass(t, p); });
    readArray(root, "ship", rootLine, [&](const toml::table& t, const std::string& p) { readShip(t, p); });
    readArray(root, "fleet", rootLine, [&](const toml::table& t, const std::string& p) { readFleet(t, p); });
    if (auto* n = root.get("victory")) readVictory(*n);
  }

 private:
  ScenarioSource& src_;
  std::vector<std::string> raw_;

  void problem(int line, const std::string& field, const std::string& message) {
    src_.readProblems.push_back({src_.file, line, field, message});
  }

  static int lineOf(const toml::node& n) {
    return std::max(1, static_cast<int>(n.source().begin.line));
  }

  static std::string join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

  void unknownKeys(const toml::table& t, const std::string& path,
                   std::initializer_list<std::string_view> known) {
    for (auto&& [k, v] : t) {
      const std::string key(k.str());
      src_.fieldLines[join(path, key)] = lineOf(v);
      if (std::find(known.begin(), known.end(), key) == known.end())
        problem(lineOf(v), join(path, key), "不明な項目です");
    }
  }

  const toml::node* need(const toml::table& t, const std::string& path, const std::string& key,
                         int tableLine) {
    const toml::node* n = t.get(key);
    if (!n) problem(tableLine, join(path, key), "必須の項目がありません");
    return n;
  }

  std::optional<long long> integer(const toml::node& n, const std::string& field) {
    if (auto* v = n.as_integer()) return v->get();
    problem(lineOf(n), field, "整数でなければなりません");
    return std::nullopt;
  }

  std::optional<double> number(const toml::node& n, const std::string& field) {
    if (auto* v = n.as_integer()) return static_cast<double>(v->get());
    if (auto* v = n.as_floating_point()) {
      if (std::isfinite(v->get())) return v->get();
    }
    problem(lineOf(n), field, "数値でなければなりません");
    return std::nullopt;
  }

  std::optional<std::string> string(const toml::node& n, const std::string& field) {
    if (auto* v = n.as_string()) return v->get();
    problem(lineOf(n), field, "文字列でなければなりません");
    return std::nullopt;
  }

  std::optional<bool> boolean(const toml::node& n, const std::string& field) {
    if (auto* v = n.as_boolean()) return v->get();
    problem(lineOf(n), field, "true か false でなければなりません");
    return std::nullopt;
  }

  // [a, b] of two integers within 16 bits.
  std::optional<SourceHex> pair(const toml::node& n, const std::string& field) {
    const toml::array* a = n.as_array();
    if (!a || a->size() != 2 || !(*a)[0].as_integer() || !(*a)[1].as_integer()) {
      problem(lineOf(n), field, "整数の組 [列, 行] でなければなりません");
      return std::nullopt;
    }
    const long long c = (*a)[0].as_integer()->get(), r = (*a)[1].as_integer()->get();
    if (c < -32768 || c > 32767 || r < -32768 || r > 32767) {
      problem(lineOf(n), field, "16 ビットの範囲 (-32768..32767) を超えています");
      return std::nullopt;
    }
    return SourceHex{static_cast<int>(c), static_cast<int>(r), lineOf(n)};
  }

  std::vector<SourceHex> pairList(const toml::node& n, const std::string& field) {
    std::vector<SourceHex> out;
    const toml::array* a = n.as_array();
    if (!a) {
      problem(lineOf(n), field, "[列, 行] の組のリストでなければなりません");
      return out;
    }
    for (std::size_t i = 0; i < a->size(); ++i)
      if (auto h = pair((*a)[i], field + "[" + std::to_string(i) + "]")) out.push_back(*h);
    return out;
  }

  // The lines of a string value with the source line of each.
  std::vector<SourceLine> textLines(const toml::node& n, const std::string& text) {
    const int line = lineOf(n);
    int first = line;
    bool multiline = false;
    const int col = static_cast<int>(n.source().begin.column);
    if (line - 1 < static_cast<int>(raw_.size()) && col >= 1) {
      const std::string& raw = raw_[static_cast<std::size_t>(line - 1)];
      const std::size_t pos = static_cast<std::size_t>(col - 1);
      if (pos < raw.size() && (raw.compare(pos, 3, "\"\"\"") == 0 || raw.compare(pos, 3, "'''") == 0)) {
        multiline = true;
        // A line break right after the opening quotes is not part of the text.
        if (rtrim(raw.substr(pos + 3)).empty()) first = line + 1;
      }
    }
    std::vector<SourceLine> out;
    const auto lines = splitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
      out.push_back({lines[i], multiline ? first + static_cast<int>(i) : line});
    return out;
  }

  template <typename F>
  void readArray(const toml::table& root, const std::string& key, int rootLine, F&& each) {
    const toml::node* n = root.get(key);
    if (!n) {
      problem(rootLine, key, "[[" + key + "]] の表が一つもありません");
      return;
    }
    const toml::array* a = n->as_array();
    if (!a || !a->is_array_of_tables()) {
      problem(lineOf(*n), key, "[[" + key + "]] の表として書いてください");
      return;
    }
    for (std::size_t i = 0; i < a->size(); ++i)
      each(*(*a)[i].as_table(), key + "[" + std::to_string(i) + "]");
  }

  void readPriority(const toml::node& n) {
    src_.priorityTargetLine = lineOf(n);
    const toml::array* a = n.as_array();
    if (!a || a->size() != 2 || !(*a)[0].as_string() || !(*a)[1].as_string()) {
      problem(lineOf(n), "priority_target", "艦 id 二つのリストでなければなりません（なしは \"\"）");
      return;
    }
    src_.priorityTarget = {(*a)[0].as_string()->get(), (*a)[1].as_string()->get()};
  }

  std::vector<SourceLine> drawing(const toml::node& n, const std::string& field) {
    std::vector<SourceLine> rows;
    auto text = string(n, field);
    if (!text) return rows;
    rows = textLines(n, *text);
    for (auto& r : rows) r.text = rtrim(r.text);
    while (!rows.empty() && rows.front().text.empty()) rows.erase(rows.begin());
    while (!rows.empty() && rows.back().text.empty()) rows.pop_back();
    return rows;
  }

  void readMap(const toml::node& n) {
    const toml::table* t = n.as_table();
    if (!t) {
      problem(lineOf(n), "map", "表 [map] でなければなりません");
      return;
    }
    unknownKeys(*t, "map", {"terrain", "watch"});
    const int line = lineOf(*t);
    if (auto* d = need(*t, "map", "terrain", line)) {
      src_.terrainLine = lineOf(*d);
      src_.terrain = drawing(*d, "map.terrain");
    }
    if (auto* d = need(*t, "map", "watch", line)) {
      src_.watchLine = lineOf(*d);
      src_.watch = drawing(*d, "map.watch");
    }
  }

  void readSide(const toml::table& t, const std::string& p) {
    SourceSide s;
    s.line = lineOf(t);
    unknownKeys(t, p, {"names", "capital", "ports"});
    if (auto* n = need(t, p, "names", s.line)) {
      const toml::array* a = n->as_array();
      bool ok = a && a->size() == 3;
      if (ok)
        for (std::size_t i = 0; i < 3; ++i) ok = ok && (*a)[i].as_string();
      if (!ok)
        problem(lineOf(*n), p + ".names", "三つの文字列のリストでなければなりません");
      else
        for (std::size_t i = 0; i < 3; ++i) s.names[i] = (*a)[i].as_string()->get();
    }
    if (auto* n = need(t, p, "capital", s.line)) s.capital = pair(*n, p + ".capital");
    if (auto* n = t.get("ports")) s.ports = pairList(*n, p + ".ports");
    src_.sides.push_back(s);
  }

  std::vector<SourceValue> values(const toml::table& owner, const std::string& p) {
    std::vector<SourceValue> out;
    const toml::node* n = owner.get("values");
    if (!n) return out;
    const toml::table* t = n->as_table();
    if (!t) {
      problem(lineOf(*n), p + ".values", "ゲーム値の表でなければなりません");
      return out;
    }
    for (auto&& [k, v] : *t) {
      const std::string key(k.str());
      const std::string field = p + ".values." + key;
      src_.fieldLines[field] = lineOf(v);
      auto index = unitValueFromName(key);
      if (!index) {
        problem(lineOf(v), field, "不明なゲーム値です");
        continue;
      }
      if (auto x = integer(v, field)) out.push_back({key, *index, *x, lineOf(v)});
    }
    return out;
  }

  void readClass(const toml::table& t, const std::string& p) {
    SourceClass c;
    c.line = lineOf(t);
    unknownKeys(t, p, {"id", "name", "type", "displacement_t", "speed_kn", "main_calibre_mm",
                       "main_guns", "main_range_km", "secondary_calibre_mm", "secondary_guns",
                       "torpedo_tubes", "torpedo_calibre_mm", "belt_mm", "crew", "values"});
    if (auto* n = need(t, p, "id", c.line))
      if (auto v = string(*n, p + ".id")) c.id = *v;
    if (auto* n = need(t, p, "name", c.line))
      if (auto v = string(*n, p + ".name")) c.name = *v;
    if (auto* n = need(t, p, "type", c.line)) {
      if (auto v = string(*n, p + ".type")) {
        if (auto type = shipTypeFromName(*v)) {
          c.figures.type = *type;
          c.typeKnown = true;
        } else {
          problem(lineOf(*n), p + ".type", "不明な艦種 " + inQuotes(*v) + " です");
        }
      }
    }
    auto figure = [&](const char* key, double& into) {
      if (auto* n = need(t, p, key, c.line)) {
        const std::string field = p + "." + key;
        if (auto v = number(*n, field)) {
          if (*v < 0 || *v > 1e6)
            problem(lineOf(*n), field, "0 から 1000000 まででなければなりません");
          else
            into = *v;
        }
      }
    };
    auto count = [&](const char* key, int& into) {
      if (auto* n = need(t, p, key, c.line)) {
        const std::string field = p + "." + key;
        if (auto v = integer(*n, field)) {
          if (*v < 0 || *v > 1000)
            problem(lineOf(*n), field, "0 から 1000 まででなければなりません");
          else
            into = static_cast<int>(*v);
        }
      }
    };
    figure("displacement_t", c.figures.displacementT);
    figure("speed_kn", c.figures.speedKn);
    figure("main_calibre_mm", c.figures.mainCalibreMm);
    count("main_guns", c.figures.mainGuns);
    figure("main_range_km", c.figures.mainRangeKm);
    figure("secondary_calibre_mm", c.figures.secondaryCalibreMm);
    count("secondary_guns", c.figures.secondaryGuns);
    count("torpedo_tubes", c.figures.torpedoTubes);
    figure("torpedo_calibre_mm", c.figures.torpedoCalibreMm);
    figure("belt_mm", c.figures.beltMm);
    if (auto* n = t.get("crew")) {
      if (auto v = string(*n, p + ".crew")) {
        if (auto q = crewQualityFromName(*v))
          c.figures.crew = *q;
        else
          problem(lineOf(*n), p + ".crew",
                  "不明な練度 " + inQuotes(*v) + " です（green, trained, veteran, elite）");
      }
    }
    c.values = values(t, p);
    src_.classes.push_back(c);
  }

  void readShip(const toml::table& t, const std::string& p) {
    SourceShip s;
    s.line = lineOf(t);
    unknownKeys(t, p, {"id", "name", "class", "side", "at", "values"});
    if (auto* n = need(t, p, "id", s.line))
      if (auto v = string(*n, p + ".id")) s.id = *v;
    if (auto* n = need(t, p, "name", s.line))
      if (auto v = string(*n, p + ".name")) s.name = *v;
    if (auto* n = need(t, p, "class", s.line))
      if (auto v = string(*n, p + ".class")) s.classId = *v;
    if (auto* n = need(t, p, "side", s.line))
      if (auto v = integer(*n, p + ".side")) {
        if (*v != 0 && *v != 1)
          problem(lineOf(*n), p + ".side", "0 か 1 でなければなりません");
        else
          s.side = static_cast<int>(*v);
      }
    if (auto* n = need(t, p, "at", s.line)) s.at = pair(*n, p + ".at");
    s.values = values(t, p);
    src_.ships.push_back(s);
  }

  void readFleet(const toml::table& t, const std::string& p) {
    SourceFleet f;
    f.line = lineOf(t);
    unknownKeys(t, p, {"side", "members", "offsets", "class", "mission", "order", "target",
                       "patrol", "home", "computer"});
    if (auto* n = need(t, p, "side", f.line))
      if (auto v = integer(*n, p + ".side")) {
        if (*v != 0 && *v != 1)
          problem(lineOf(*n), p + ".side", "0 か 1 でなければなりません");
        else
          f.side = static_cast<int>(*v);
      }
    if (auto* n = need(t, p, "members", f.line)) {
      f.membersLine = lineOf(*n);
      const toml::array* a = n->as_array();
      bool ok = a != nullptr;
      if (ok)
        for (auto&& e : *a) ok = ok && e.as_string();
      if (!ok)
        problem(lineOf(*n), p + ".members", "艦 id のリストでなければなりません");
      else
        for (auto&& e : *a) f.members.push_back(e.as_string()->get());
    }
    if (auto* n = need(t, p, "offsets", f.line)) {
      f.offsetsLine = lineOf(*n);
      f.offsets = pairList(*n, p + ".offsets");
    }
    auto code = [&](const char* key, long long& into) {
      if (auto* n = need(t, p, key, f.line))
        if (auto v = integer(*n, p + "." + key)) into = *v;
    };
    code("class", f.fleetClass);
    code("mission", f.mission);
    code("order", f.order);
    if (auto* n = need(t, p, "target", f.line)) f.target = pair(*n, p + ".target");
    if (auto* n = t.get("patrol")) f.patrol = pair(*n, p + ".patrol");
    if (auto* n = t.get("home")) f.home = pair(*n, p + ".home");
    if (auto* n = t.get("computer"))
      if (auto v = boolean(*n, p + ".computer")) f.computer = *v;
    src_.fleets.push_back(f);
  }

  void readVictory(const toml::node& n) {
    const toml::table* t = n.as_table();
    if (!t) {
      problem(lineOf(n), "victory", "表 [victory] でなければなりません");
      return;
    }
    unknownKeys(*t, "victory", {"script"});
    if (auto* s = need(*t, "victory", "script", lineOf(*t))) {
      src_.victoryLine = lineOf(*s);
      if (auto v = string(*s, "victory.script")) {
        auto lines = textLines(*s, *v);
        for (auto& l : lines) l.text = rtrim(l.text);
        while (!lines.empty() && lines.back().text.empty()) lines.pop_back();
        src_.victory = lines;
      }
    }
  }
};

}  // namespace

ScenarioSource parseScenarioSource(const std::string& text, const std::string& file) {
  ScenarioSource src;
  src.file = file;
#if TOML_EXCEPTIONS
  try {
    toml::table root = toml::parse(text, file);
    Reader(src, text).read(root);
  } catch (const toml::parse_error& e) {
    src.readProblems.push_back({file, std::max(1, static_cast<int>(e.source().begin.line)),
                                "toml", "TOML の書き方の誤り: " + std::string(e.description())});
  }
#else
  toml::parse_result r = toml::parse(text, file);
  if (!r) {
    const auto& e = r.error();
    src.readProblems.push_back({file, std::max(1, static_cast<int>(e.source().begin.line)),
                                "toml", "TOML の書き方の誤り: " + std::string(e.description())});
  } else {
    Reader(src, text).read(r.table());
  }
#endif
  return src;
}

ScenarioSource readScenarioSource(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScenarioSource src;
    src.file = path.string();
    src.readProblems.push_back({src.file, 0, "file", "読めません"});
    return src;
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  return parseScenarioSource(buf.str(), path.string());
}

}  // namespace volcane
