/*
 * Checks that a QApplication instance exists when the tests run.
 */
#include <gtest/gtest.h>

#include <QApplication>

TEST(Windows, ApplicationRunsOffscreen) {
  EXPECT_NE(QApplication::instance(), nullptr);
}
