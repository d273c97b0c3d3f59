// The window tests run the real widgets on the offscreen platform inside one QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
constexpr int SCREEN_WIDTH = 1600, SCREEN_HEIGHT = 1200;
}

int main(int argc, char** argv) {
  // Start-up reads and writes the career registry: keep it in a scratch folder, away from
  // the player's own settings.
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / ("volcane-ui-config-" + std::to_string(::getpid()));
  qputenv("VOLCANE_CONFIG_DIR", QByteArray::fromStdString(config.string()));
  // The offscreen screen is a desktop of 1600 x 1200 pixels (work area included), so that
  // every map size fits at 1× and the largest do not at 2×.
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    std::filesystem::create_directories(config);
    const std::filesystem::path screens = config / "offscreen-screens.json";
    std::ofstream(screens)
        << R"({"screens": [{"name": "volcane", "x": 0, "y": 0, "width": )" << SCREEN_WIDTH
        << R"(, "height": )" << SCREEN_HEIGHT
        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") +
                                   QByteArray::fromStdString(screens.string()));
  }
  QApplication app(argc, argv);
  // The remembered display scale (QSettings) too: test programs running side by side must
  // not read each other's scale, nor write the player's.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(config.string()));
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(config, ec);
  return result;
}
