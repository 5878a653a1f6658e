#include "transform/resample_filters.h"

#include <cctype>
#include <cmath>

namespace tsl {

namespace {

constexpr double kPi = 3.141592653589793;

double sinc(double x) {
  if (x == 0.0) return 1.0;
  return std::sin(kPi * x) / (kPi * x);
}

// 1 on [-0.5, 0.5); Point and Box share it and differ only in support.
double boxKernel(double x, double) { return x >= -0.5 && x < 0.5 ? 1.0 : 0.0; }

// 1 - |x|
double triangleKernel(double x, double) {
  const double a = std::fabs(x);
  return a < 1.0 ? 1.0 - a : 0.0;
}

// (2|x| - 3) x^2 + 1
double hermiteKernel(double x, double) {
  const double a = std::fabs(x);
  return a < 1.0 ? (2.0 * a - 3.0) * x * x + 1.0 : 0.0;
}

// 0.5 + 0.5 cos(pi x); the pass keeps x within the support
double hanningKernel(double x, double) { return 0.5 + 0.5 * std::cos(kPi * x); }

// 0.54 + 0.46 cos(pi x)
double hammingKernel(double x, double) { return 0.54 + 0.46 * std::cos(kPi * x); }

// 0.42 + 0.5 cos(pi x) + 0.08 cos(2 pi x)
double blackmanKernel(double x, double) {
  return 0.42 + 0.5 * std::cos(kPi * x) + 0.08 * std::cos(2.0 * kPi * x);
}

// exp(-2 x^2) sqrt(2 / pi)
double gaussianKernel(double x, double) { return std::exp(-2.0 * x * x) * std::sqrt(2.0 / kPi); }

// 0.75 - x^2 inside 0.5; 0.5 (|x| - 1.5)^2 out to 1.5
double quadraticKernel(double x, double) {
  const double a = std::fabs(x);
  if (a < 0.5) return 0.75 - x * x;
  if (a < 1.5) return 0.5 * (a - 1.5) * (a - 1.5);
  return 0.0;
}

// cubic B-spline: (3|x|^3 - 6x^2 + 4) / 6, then (2 - |x|)^3 / 6
double cubicKernel(double x, double) {
  const double a = std::fabs(x);
  if (a < 1.0) return (3.0 * a * a * a - 6.0 * x * x + 4.0) / 6.0;
  if (a < 2.0) return (2.0 - a) * (2.0 - a) * (2.0 - a) / 6.0;
  return 0.0;
}

// Catmull-Rom: 0.5 ((3|x| - 5) x^2 + 2), then 0.5 (((5 - |x|) |x| - 8) |x| + 4)
double catromKernel(double x, double) {
  const double a = std::fabs(x);
  if (a < 1.0) return 0.5 * ((3.0 * a - 5.0) * x * x + 2.0);
  if (a < 2.0) return 0.5 * (((5.0 - a) * a - 8.0) * a + 4.0);
  return 0.0;
}

// Mitchell-Netravali, B = C = 1/3: (7/6)|x|^3 - 2x^2 + 8/9, then -(7/18)|x|^3 + 2x^2 - (10/3)|x| + 16/9
double mitchellKernel(double x, double) {
  const double a = std::fabs(x);
  if (a < 1.0) return (7.0 / 6.0) * a * a * a - 2.0 * x * x + 8.0 / 9.0;
  if (a < 2.0) return -(7.0 / 18.0) * a * a * a + 2.0 * x * x - (10.0 / 3.0) * a + 16.0 / 9.0;
  return 0.0;
}

// sinc(x) sinc(x / 3)
double lanczosKernel(double x, double) {
  return std::fabs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

// J1(pi x) / (2x), pi/4 at 0, windowed by Blackman(x / s)
double besselKernel(double x, double s) {
  const double bessel = x == 0.0 ? kPi / 4.0 : besselJ1(kPi * x) / (2.0 * x);
  return bessel * blackmanKernel(x / s, s);
}

// sinc(x), windowed by Blackman(x / s)
double sincKernel(double x, double s) { return sinc(x) * blackmanKernel(x / s, s); }

constexpr std::string_view kNameList =
    "Automatic, Point, Box, Triangle, Hermite, Hanning, Hamming, Blackman, Gaussian, Quadratic, "
    "Cubic, Catrom, Mitchell, Lanczos, Bessel, Sinc";

}  // namespace

extern constexpr std::array<ResampleFilter, kFilterCount> kResampleFilters = {{
    {"Automatic", nullptr, 0.0},
    {"Point", boxKernel, 0.0},
    {"Box", boxKernel, 0.5},
    {"Triangle", triangleKernel, 1.0},
    {"Hermite", hermiteKernel, 1.0},
    {"Hanning", hanningKernel, 1.0},
    {"Hamming", hammingKernel, 1.0},
    {"Blackman", blackmanKernel, 1.0},
    {"Gaussian", gaussianKernel, 1.25},
    {"Quadratic", quadraticKernel, 1.5},
    {"Cubic", cubicKernel, 2.0},
    {"Catrom", catromKernel, 2.0},
    {"Mitchell", mitchellKernel, 2.0},
    {"Lanczos", lanczosKernel, 3.0},
    {"Bessel", besselKernel, kBesselSupport},
    {"Sinc", sincKernel, 4.0},
}};

namespace {

// The table's order is the users' numbering (stored settings hold the index): keep it in
// step with the name list.
constexpr bool tableMatchesNameList() {
  std::string_view rest = kNameList;
  for (const auto& f : kResampleFilters) {
    if (rest.substr(0, f.name.size()) != f.name) return false;
    rest.remove_prefix(f.name.size());
    if (rest.starts_with(", ")) rest.remove_prefix(2);
    else if (!rest.empty()) return false;
  }
  return rest.empty();
}
static_assert(tableMatchesNameList());
static_assert(kResampleFilters[kFilterMitchell].name == "Mitchell" &&
              kResampleFilters[kFilterLanczos].name == "Lanczos");

}  // namespace

int clampFilterIndex(int index) { return index < 0 ? 0 : index >= kFilterCount ? kFilterCount - 1 : index; }

std::optional<int> filterIndexByName(std::string_view name) {
  for (int i = 0; i < kFilterCount; ++i) {
    const std::string_view n = kResampleFilters[i].name;
    if (n.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < n.size() && same; ++k)
      same = std::tolower(static_cast<unsigned char>(n[k])) == std::tolower(static_cast<unsigned char>(name[k]));
    if (same) return i;
  }
  return std::nullopt;
}

std::string_view filterNameList() { return kNameList; }

// The C library's j1 is a rational approximation near zero and the asymptotic form with
// rational corrections beyond, accurate to double precision.
double besselJ1(double x) { return ::j1(x); }

}  // namespace tsl
