/*
 * Writes every installed art file into one temporary folder and checks that each name from the
 * list exists there as a regular file, that the list holds 146 names, and that four of the ship
 * pictures have the ship picture size.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include "art/installed_files.h"
#include "art/ship_pictures.h"

namespace fs = std::filesystem;

TEST(InstalledFiles, EveryPictureSoundAndHelpFileIsLaidOut) {
  const fs::path dir = fs::temp_directory_path() / "volcane_installed_art_test";
  // Clearing first means files left by an earlier run cannot satisfy the checks.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string error;
  ASSERT_TRUE(volcane::art::writeInstalledArt(dir, fs::path(VOLCANE_SOURCE_DIR) / "data" / "help",
                                              &error))
      << error;
  const auto names = volcane::art::installedArtFiles();
  EXPECT_EQ(names.size(), 116u + 20u + 10u);
  for (const auto& name : names) EXPECT_TRUE(fs::is_regular_file(dir / name)) << name;
  // The ship pictures the windows clip their frames from.
  for (const char* name : {"unit0.bmp", "unit255.bmp", "unit88.bmp", "unit98.bmp"}) {
    // Loaded through Qt, so the sizes are those the image reader finds in each BMP.
    const QImage img((dir / name).string().c_str());
    EXPECT_EQ(img.width(), volcane::SHIP_PICTURE_WIDTH) << name;
    EXPECT_EQ(img.height(), volcane::SHIP_PICTURE_HEIGHT) << name;
  }
  fs::remove_all(dir);
}
