#pragma once
// The reconstruction filters of the resampler, indexed as the user-facing list names them.
#include <array>
#include <optional>
#include <string_view>

namespace tsl {

// Kernel value at distance x (in source pixels); s is the entry's own support.
using FilterKernel = double (*)(double x, double s);

struct ResampleFilter {
  std::string_view name;
  FilterKernel kernel;  // null for Automatic, which is replaced before use
  double support;
};

inline constexpr int kFilterAutomatic = 0;
inline constexpr int kFilterPoint = 1;
inline constexpr int kFilterBox = 2;
inline constexpr int kFilterTriangle = 3;
inline constexpr int kFilterHermite = 4;
inline constexpr int kFilterHanning = 5;
inline constexpr int kFilterHamming = 6;
inline constexpr int kFilterBlackman = 7;
inline constexpr int kFilterGaussian = 8;
inline constexpr int kFilterQuadratic = 9;
inline constexpr int kFilterCubic = 10;
inline constexpr int kFilterCatrom = 11;
inline constexpr int kFilterMitchell = 12;
inline constexpr int kFilterLanczos = 13;
inline constexpr int kFilterBessel = 14;
inline constexpr int kFilterSinc = 15;
inline constexpr int kFilterCount = 16;

// The Bessel support is a single-precision constant widened to double.
inline constexpr double kBesselSupport = static_cast<double>(3.2383f);

extern const std::array<ResampleFilter, kFilterCount> kResampleFilters;

// Indices below 0 count as Automatic, above the last as Sinc.
int clampFilterIndex(int index);
// Case-insensitive lookup of a name of the list ("Automatic", "Lanczos", ...).
std::optional<int> filterIndexByName(std::string_view name);
// The names joined with ", ", for usage texts.
std::string_view filterNameList();

// Bessel function of the first kind, order one, to double precision.
double besselJ1(double x);

}  // namespace tsl
