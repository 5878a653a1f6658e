#include "paint/shape_geometry.h"

#include <gtest/gtest.h>

namespace tsl {
namespace {

TEST(SquareOff, TheLargerSideWinsAndEachKeepsItsSign) {
  // Control from (10, 10) to (30, 15): 20 x 20.
  EXPECT_EQ(squareOff({20, 5}), (Point{20, 20}));
  EXPECT_EQ(squareOff({-3, 8}), (Point{-8, 8}));
  EXPECT_EQ(squareOff({6, -2}), (Point{6, -6}));
  EXPECT_EQ(squareOff({-4, -9}), (Point{-9, -9}));
  EXPECT_EQ(squareOff({0, -7}), (Point{7, -7}));
  EXPECT_EQ(squareOff({0, 0}), (Point{0, 0}));
}

TEST(LineDirection, ValuesFromTheStartSeenInEachQuadrant) {
  struct Case {
    Point end;
    int a;
  };
  const Case cases[] = {
      {{10, 3}, 352},    // n = 10, s = 9 x 90 / 100 = 8, down and right
      {{10, -10}, 45},   // n = 14, s = 100 x 90 / 196 = 45, up and right
      {{-10, -10}, 135},
      {{-10, 10}, 225},
      {{10, 10}, 315},
      {{3, -10}, 90},    // n = 10: s reaches 90, vertical
      {{-3, 10}, 270},
      {{10, 0}, 360},
      {{-10, 0}, 180},
      {{0, 0}, 360},     // n = 0: s = 0
  };
  for (const Case& c : cases) EXPECT_EQ(lineDirection({0, 0}, c.end), c.a) << c.end.x << "," << c.end.y;
  // Only the difference counts.
  EXPECT_EQ(lineDirection({100, 50}, {110, 53}), 352);
}

TEST(LineDirection, EachBoundaryOfTheTable) {
  // From (0, 0) with the end (7, -3): m = 7.
  const Point s{0, 0}, e{7, -3};
  const Point horizontal{7, 0}, vertical{0, -3};
  struct Case {
    int a;
    Point end;
  };
  const Case cases[] = {
      {0, horizontal},   {29, horizontal}, {30, {7, -7}},    {59, {7, -7}},   {60, vertical},
      {119, vertical},   {120, {-7, -7}},  {149, {-7, -7}},  {150, horizontal}, {209, horizontal},
      {210, {-7, 7}},    {239, {-7, 7}},   {240, vertical},  {299, vertical}, {300, {7, 7}},
      {329, {7, 7}},     {330, horizontal}, {360, horizontal},
  };
  for (const Case& c : cases) EXPECT_EQ(directedEnd(c.a, s, e), c.end) << "a = " << c.a;
}

TEST(ConstrainLine, TheTwoExamplesAndTheAxes) {
  EXPECT_EQ(constrainLine({0, 0}, {10, 3}), (Point{10, 0}));
  EXPECT_EQ(constrainLine({0, 0}, {10, -10}), (Point{10, -10}));
  EXPECT_EQ(constrainLine({0, 0}, {9, -10}), (Point{10, -10}));  // n = 13, s = 53: 45 degrees, m = 10
  EXPECT_EQ(constrainLine({5, 5}, {6, 40}), (Point{5, 40}));
  // Only an end off both axes is constrained.
  EXPECT_EQ(constrainLine({5, 5}, {5, 9}), (Point{5, 9}));
  EXPECT_EQ(constrainLine({5, 5}, {1, 5}), (Point{1, 5}));
}

TEST(BandStatus, BoxAndSize) {
  EXPECT_EQ(bandStatus(10, 10, 30, 30), "(10,10) - (30,30) [ 20,20 ]");
  EXPECT_EQ(bandStatus(0, 4, 3, 5), "(0,4) - (3,5) [ 3,1 ]");
}

}  // namespace
}  // namespace tsl
