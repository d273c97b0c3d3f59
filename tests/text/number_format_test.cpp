/*
 * Checks the number helpers behind the status lines. nearest rounds halves to the even integer.
 * Str puts a space before a non-negative number and a minus before a negative one. R3 right-aligns
 * in three columns. In every case shown, R2 and A2 give the last two characters of the R3 form, so
 * 100 becomes "00" and -12 becomes "12". The last test joins them into whole status lines and
 * compares the text column for column.
 */
#include <gtest/gtest.h>

#include "text/number_format.h"

using namespace volcane;

TEST(NumberFormat, NearestRoundsHalvesToEven) {
  const struct { double x; int want; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
      {2.4999, 2}, {2.5001, 3}, {7.0, 7}, {-7.6, -8},
  };
  for (const auto& c : cases) EXPECT_EQ(nearest(c.x), c.want) << c.x;
}

// Each row gives one value and its four renderings: Str grows with the number of digits, while R3
// stays three columns wide and R2 and A2 stay two.
TEST(NumberFormat, FieldsAsTheStatusLinesShowThem) {
  const struct { long long x; const char* str; const char* r3; const char* r2; const char* a2; } cases[] = {
      {0, " 0", "  0", " 0", " 0"},
      {8, " 8", "  8", " 8", " 8"},
      {12, " 12", " 12", "12", "12"},
      {30, " 30", " 30", "30", "30"},
      {100, " 100", "100", "00", "00"},
      {123, " 123", "123", "23", "23"},
      {-3, "-3", " -3", "-3", "-3"},
      {-12, "-12", "-12", "12", "12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Str(c.x), c.str) << c.x;
    EXPECT_EQ(R3(c.x), c.r3) << c.x;
    EXPECT_EQ(R2(c.x), c.r2) << c.x;
    EXPECT_EQ(A2(c.x), c.a2) << c.x;
  }
}

TEST(NumberFormat, StatusLineExamples) {
  // Turn 0 at origin (8, 12); turn 3 over hex (5, 12); a ship with 12 AP on hex (30, 7).
  EXPECT_EQ(" Turn " + Str(0) + "  x =" + R3(8) + "  y =" + R3(12), " Turn  0  x =  8  y = 12");
  EXPECT_EQ(" Turn" + Str(3) + " x =" + R2(5) + " y =" + R2(12), " Turn 3 x = 5 y =12");
  EXPECT_EQ("  AP=" + A2(12) + " x =" + R2(30) + " y =" + R2(7), "  AP=12 x =30 y = 7");
}
