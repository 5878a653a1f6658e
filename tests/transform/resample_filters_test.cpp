/*
 * Tests the resample filter table: kernel values at chosen points, each filter's support, lookup
 * by name, clamping of filter indices, and besselJ1 against tabulated values.
 */
#include "transform/resample_filters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tsl {
namespace {

// One kernel evaluation to check: a filter index, a point and the value expected there.
struct KernelCase {
  int filter;
  double x;
  double expected;  // evaluated independently at 30 digits
};

// Each kernel at its centre, inside, and at or near the edge of its support.
const KernelCase kKernelCases[] = {
    {kFilterPoint, 0.0, 1.0},          {kFilterPoint, -0.5, 1.0},
    {kFilterPoint, 0.5, 0.0},          {kFilterBox, 0.25, 1.0},
    {kFilterBox, 0.5, 0.0},            {kFilterTriangle, 0.25, 0.75},
    {kFilterTriangle, 1.0, 0.0},       {kFilterHermite, 0.25, 0.84375},
    {kFilterHermite, -1.0, 0.0},       {kFilterHanning, 0.5, 0.5},
    {kFilterHanning, 1.0, 0.0},        {kFilterHamming, 0.25, 0.86526911934581186},
    {kFilterHamming, 1.0, 0.08},       {kFilterBlackman, 0.5, 0.34},
    {kFilterBlackman, 1.0, 0.0},       {kFilterGaussian, 0.0, 0.79788456080286536},
    {kFilterGaussian, 0.5, 0.4839414490382867},
    {kFilterGaussian, 1.25, 0.035056600987137075},
    {kFilterQuadratic, 0.0, 0.75},     {kFilterQuadratic, 0.5, 0.5},
    {kFilterQuadratic, 1.0, 0.125},    {kFilterQuadratic, 1.5, 0.0},
    {kFilterCubic, 0.0, 2.0 / 3.0},    {kFilterCubic, 1.0, 1.0 / 6.0},
    {kFilterCubic, 1.5, 1.0 / 48.0},   {kFilterCubic, 2.0, 0.0},
    {kFilterCatrom, 0.0, 1.0},         {kFilterCatrom, 0.5, 0.5625},
    {kFilterCatrom, 1.5, -0.0625},     {kFilterCatrom, 2.0, 0.0},
    {kFilterMitchell, 0.0, 8.0 / 9.0}, {kFilterMitchell, 0.5, 0.53472222222222222},
    {kFilterMitchell, 1.0, 1.0 / 18.0}, {kFilterMitchell, 1.5, -0.034722222222222222},
    {kFilterMitchell, 2.0, 0.0},       {kFilterLanczos, 0.0, 1.0},
    {kFilterLanczos, 0.5, 0.60792710185402663},
    {kFilterLanczos, 1.5, -0.13509491152311703},
    {kFilterLanczos, 2.5, 0.024317084074161065},
    {kFilterLanczos, 3.0, 0.0},        {kFilterBessel, 0.0, 0.78539816339744831},
    {kFilterBessel, 0.5, 0.51441357483824253},
    {kFilterBessel, 1.0, 0.095873154525439891},
    {kFilterBessel, -2.5, 0.0022770904707501583},
    {kFilterSinc, 0.0, 1.0},           {kFilterSinc, 0.5, 0.59747294588186983},
    {kFilterSinc, 1.5, -0.11772652384955133},
    {kFilterSinc, 3.5, -0.0013304240284952837},
};

TEST(ResampleFilters, KernelValues) {
  for (const auto& c : kKernelCases) {
    // Filters are indexed by their constant, and each kernel is called with the filter's own
    // support as its second argument.
    const ResampleFilter& f = kResampleFilters[c.filter];
    // A tolerance of 1e-14 allows only a few units in the last place for these values of order
    // one.
    EXPECT_NEAR(f.kernel(c.x, f.support), c.expected, 1e-14) << f.name << " at " << c.x;
  }
}

TEST(ResampleFilters, TableSupportsAndNames) {
  // One support per filter index, Automatic first with 0.0 and the last index, 15, with 4.0.
  const double supports[kFilterCount] = {0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0, 1.0,
                                         1.25, 1.5, 2.0, 2.0, 2.0, 3.0, 3.2383000850677490, 4.0};
  // Compared with exact equality, so the table must hold these very double values.
  for (int i = 0; i < kFilterCount; ++i) EXPECT_EQ(kResampleFilters[i].support, supports[i]) << i;
  // Automatic has no kernel of its own; a real filter is picked for it when resampling.
  EXPECT_EQ(kResampleFilters[kFilterAutomatic].kernel, nullptr);

  // Lookup ignores case and must match a whole name exactly, so "Lanczos3" and an empty name are
  // both rejected.
  EXPECT_EQ(filterIndexByName("Automatic"), 0);
  EXPECT_EQ(filterIndexByName("mitchell"), kFilterMitchell);
  EXPECT_EQ(filterIndexByName("SINC"), kFilterSinc);
  EXPECT_EQ(filterIndexByName("Lanczos3"), std::nullopt);
  EXPECT_EQ(filterIndexByName(""), std::nullopt);
  // Indices below 0 clamp to 0 and those above 15 clamp to 15.
  EXPECT_EQ(clampFilterIndex(-4), 0);
  EXPECT_EQ(clampFilterIndex(99), 15);
}

TEST(ResampleFilters, BesselJ1ToDoublePrecision) {
  // Tabulated values on both sides of the change of method near 8, and the odd symmetry.
  EXPECT_NEAR(besselJ1(1.0), 0.44005058574493351596, 4e-16);
  EXPECT_NEAR(besselJ1(3.141592653589793), 0.28461534317975275734, 4e-16);
  // Near and above 8 the tolerance widens to 1e-15.
  EXPECT_NEAR(besselJ1(7.5), 0.13524842757970551, 1e-15);
  EXPECT_NEAR(besselJ1(10.0), 0.043472746168861436670, 1e-15);
  // Exact equality: besselJ1 must be odd bit for bit, not just to within rounding.
  EXPECT_EQ(besselJ1(-2.0), -besselJ1(2.0));
}

}  // namespace
}  // namespace tsl
