// The chart of a game's course that `volcane-sim play --report` draws: the ships each navy
// lost, turn by turn, as pairs of bars under a heading naming the scenario and the seed, with
// the axes titled and a legend naming each navy in its colour.
#pragma once

#include <QColor>
#include <QImage>

#include <array>
#include <string>
#include <vector>

namespace volcane::art {

struct CourseChart {
  std::string title;                            // the heading: the scenario and the seed
  std::array<std::string, 2> navies;            // the legend: each side's navy, side 0 first
  std::vector<std::array<int, 2>> lostPerTurn;  // ships each side lost in turn t, t = 0, 1, ...
};

// The colours of side 0's and side 1's bars and legend marks.
inline const std::array<QColor, 2> COURSE_CHART_COLOURS = {QColor(40, 80, 200), QColor(200, 40, 40)};

// The chart as a picture, wide enough for every turn, the heading and the legend. The image
// also carries the heading as its "Title" text and the legend's names, one a line, as its
// "Legend" text, which a PNG keeps. Needs a QGuiApplication for its text (one is made when
// there is none).
QImage drawCourseChart(const CourseChart& chart);

}  // namespace volcane::art
