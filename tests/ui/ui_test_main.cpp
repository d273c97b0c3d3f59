// The window tests run the real widgets on the offscreen platform inside one QApplication.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Start-up reads and writes the career registry: keep it in a scratch folder, away from
  // the player's own settings.
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / ("volcane-ui-config-" + std::to_string(::getpid()));
  qputenv("VOLCANE_CONFIG_DIR", QByteArray::fromStdString(config.string()));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(config, ec);
  return result;
}
