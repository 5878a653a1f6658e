#pragma once
// Scaling a packed bitmap to any size with one of the reconstruction filters, in two
// separable passes.
#include <memory>
#include <optional>

#include "icon/packed_bitmap.h"

namespace tsl {

// 8-bit bitmaps are filtered as one channel (the stored byte), 24-bit as three, 32-bit as
// four with alpha filtered like the colours (straight, nothing premultiplied). Other depths
// give a zero-filled bitmap of the new size. The result has the source's depth and palette;
// the same size with blur 1 is an exact copy. None when a side is below 1, blur is not a
// positive number, or memory runs out.
std::optional<PackedBitmap> resample(const PackedBitmap& source, int width, int height, int filter,
                                     double blur = 1.0);

// Sides are trunc(side * percent * 0.01 + 0.5).
std::optional<PackedBitmap> resampleByPercent(const PackedBitmap& source, int xPercent, int yPercent,
                                              int filter);

// The same filters and passes on a 32-bit bitmap with the colour weighted by alpha, so the
// colour of transparent pixels does not bleed into visible ones. Colour times alpha and alpha
// are summed unclamped (the filters' lobes may overshoot either way) and the colour is divided
// by the alpha sum before both are held to 0 ... 255, so a uniform colour comes out exactly;
// where the alpha sum rounds to 0 the pixel is transparent black. Other depths are resampled as
// resample() does. A source more than twice as large as the larger of 1024 and four times the
// size made is first reduced to that by box means (within a level of the full filtering, far
// faster). None when memory runs out.
std::optional<PackedBitmap> resampleAlphaWeighted(const PackedBitmap& source, int width, int height,
                                                  int filter);

// resampleAlphaWeighted for several sizes from one source: the source is weighted once and
// the buffers are kept between sizes. `largestSide` is the largest side that will be asked for:
// it sets how far a large source may be reduced first (sizes above it come out softer). The
// source must outlive the resampler.
class AlphaWeightedResampler {
 public:
  explicit AlphaWeightedResampler(const PackedBitmap& source, int largestSide = kMaxBitmapSide);
  ~AlphaWeightedResampler();
  AlphaWeightedResampler(AlphaWeightedResampler&&) noexcept;
  AlphaWeightedResampler& operator=(AlphaWeightedResampler&&) = delete;

  std::optional<PackedBitmap> resample(int width, int height, int filter);

 private:
  struct Buffers;
  void weighSource();

  const PackedBitmap& source_;
  int largestSide_;
  std::unique_ptr<Buffers> buffers_;
};

// A 32-bit picture in the middle of a side x side square of transparency (a picture that is
// not square keeps its shape); none when memory runs out or it does not fit.
std::optional<PackedBitmap> centredOnTransparency(const PackedBitmap& picture32, int side);

struct FittedSize {
  int width = 0, height = 0;
};
// Scales (width, height) by one factor so it fits inside the requested box, rounding each
// side; a side may come out 0 for a very thin picture. A source side below 1 leaves the
// request as it is.
FittedSize fitProportionally(int width, int height, int requestedWidth, int requestedHeight);

}  // namespace tsl
