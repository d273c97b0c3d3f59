// The ship information window FormUnitinfo as plain data: the copy of one ship's values,
// every label's text and colour, and the gauge bars in twips. The window draws these.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace volcane {

struct InfoLabel {
  std::string name;  // Label_uname, Label_country, ...
  std::string text;
  unsigned rgb = 0;  // 0xRRGGBB; 0 is the window's ordinary text colour
  bool operator==(const InfoLabel&) const = default;
};

// One filled bar: from (x, y), `length` twips long and 200 high, drawn in list order.
struct InfoGauge {
  int x = 0, y = 0, length = 0;
  unsigned rgb = 0xFFFFFF;
  bool operator==(const InfoGauge&) const = default;
};

struct UnitInfoScreen {
  static constexpr int GAUGE_HEIGHT = 200;
  int unit = -1;
  std::array<std::int16_t, 52> up{};  // the copy taken at opening; entry 50: the fleet number
  std::vector<InfoLabel> labels;
  std::vector<InfoGauge> gauges;
  bool secondaryShown = true;  // the captions 副砲火力, 副砲射程, 副砲弾数
  bool torpedoShown = true;    // the captions 雷撃力, 魚雷残
  std::string pictureFile;     // unitN.bmp, or unit256.bmp when there is no such file
  bool centre = false;         // the window was closed: centre it on the main window
  bool visible = false;

  const InfoLabel* label(const std::string& n) const {
    for (const auto& l : labels)
      if (l.name == n) return &l;
    return nullptr;
  }
  std::string text(const std::string& n) const {
    const InfoLabel* l = label(n);
    return l ? l->text : std::string();
  }
};

}  // namespace volcane
