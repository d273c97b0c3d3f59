// The chart of a game's course: its legend marks each navy's colour even for a navy that lost
// nothing, it carries its heading and names, and volcane-sim writes it with the scenario's
// title, the seed and the navies' names.
#include "art/course_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace volcane::art;

namespace {

bool holdsColour(const QImage& image, const QColor& colour) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (rgb.pixelColor(x, y) == colour) return true;
  return false;
}

TEST(CourseChart, CarriesItsHeadingAndEachNavysColour) {
  CourseChart chart;
  chart.title = "No.05  ユトランド沖海戦 1916年5月31日　シード 1";
  chart.navies = {"英国海軍", "ドイツ帝国海軍"};
  chart.lostPerTurn = {{0, 0}, {0, 2}, {0, 1}};  // side 0 loses nothing: its colour is the legend's alone
  const QImage image = drawCourseChart(chart);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.text("Title"), QString::fromStdString(chart.title));
  EXPECT_EQ(image.text("Legend"), QStringLiteral("英国海軍\nドイツ帝国海軍"));
  EXPECT_TRUE(holdsColour(image, COURSE_CHART_COLOURS[0]));
  EXPECT_TRUE(holdsColour(image, COURSE_CHART_COLOURS[1]));

  // Fifty turns widen the chart past a short heading.
  chart.lostPerTurn.resize(51, {0, 0});
  EXPECT_GT(drawCourseChart(chart).width(), image.width());
}

TEST(CourseChart, VolcaneSimWritesTheScenarioTheSeedAndTheNavies) {
  const fs::path program = fs::path(VOLCANE_BINARY_DIR) / "volcane-sim";
  if (!fs::exists(program)) GTEST_SKIP() << "volcane-sim is not built";
  const fs::path dir = fs::temp_directory_path() / ("volcane-chart-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path png = dir / "course.png";
  const std::string run = "cd '" + dir.string() + "' && '" + program.string() +
                          "' play --scenario 5 --seed 3 --turns 2 --report '" + png.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0);
  const QImage image(QString::fromStdString(png.string()));
  fs::remove_all(dir);
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(image.text("Title").contains(QStringLiteral("ユトランド沖海戦"))) << image.text("Title").toStdString();
  EXPECT_TRUE(image.text("Title").endsWith(QStringLiteral("シード 3"))) << image.text("Title").toStdString();
  EXPECT_EQ(image.text("Legend"), QStringLiteral("英国海軍\nドイツ帝国海軍"));
}

}  // namespace
