/*
 * Rasterises a closed outline into an 8-bit coverage mask by scanning 4 × 4 samples per pixel. The
 * edges are scaled into sample space, each sample row collects its edge crossings, and spans of
 * non-zero winding are tallied per pixel. Each pixel row is then written as the rounded share of
 * its 16 samples.
 */
#include "paint/lasso_mask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tsl {

namespace {

constexpr int kScale = 4;  // samples per pixel side
constexpr int kSamples = kScale * kScale;

struct Edge {
  double x0, y0, x1, y1;
  int direction;  // +1 going down, -1 going up
};

struct Crossing {
  double x;
  int direction;
  bool operator<(const Crossing& o) const { return x < o.x; }
};

}  // namespace

Rect boundingBox(std::span<const Point> path) {
  if (path.empty()) return {};
  int l = std::numeric_limits<int>::max(), t = l, r = std::numeric_limits<int>::min(), b = r;
  for (const Point& p : path) l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
  // Width and height reach the farthest point without a + 1, so a single point gives a 0 × 0 box.
  return {l, t, r - l, b - t};
}

std::optional<PackedBitmap> lassoMask(std::span<const Point> path, const Rect& box) {
  if (box.empty()) return {};
  auto mask = PackedBitmap::create(box.width, box.height, standardPalette(8), 8);
  // Fewer than three points enclose nothing, so the mask comes back as it was created.
  if (!mask || path.size() < 3) return mask;

  // Edges in sample space relative to the box, horizontal ones dropped (they cross no row).
  std::vector<Edge> edges;
  edges.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Point& a = path[i];
    const Point& b = path[(i + 1) % path.size()];
    if (a.y == b.y) continue;
    edges.push_back({double(a.x - box.x) * kScale, double(a.y - box.y) * kScale,
                     double(b.x - box.x) * kScale, double(b.y - box.y) * kScale, b.y > a.y ? 1 : -1});
  }
  // Edges sorted by their upper end, so each sample row looks only at those it can cross.
  std::sort(edges.begin(), edges.end(),
            [](const Edge& p, const Edge& q) { return std::min(p.y0, p.y1) < std::min(q.y0, q.y1); });

  const int samplesWide = box.width * kScale;
  std::vector<int> count(box.width + 1);  // samples covered per pixel of the current row
  std::vector<int> full(box.width + 1);   // whole-pixel runs as differences: +4 per sample row
  std::vector<Crossing> crossings;
  std::vector<const Edge*> active;
  std::size_t next = 0;

  for (int row = 0; row < box.height; ++row) {
    std::fill(count.begin(), count.end(), 0);
    std::fill(full.begin(), full.end(), 0);
    for (int sub = 0; sub < kScale; ++sub) {
      // Vertices land on multiples of 4 while sample rows sit at .5, so no row passes exactly
      // through an edge's end and no vertex is counted twice.
      const double y = row * kScale + sub + 0.5;
      while (next < edges.size() && std::min(edges[next].y0, edges[next].y1) <= y) active.push_back(&edges[next++]);
      // An edge stays active while top <= y < bottom.
      std::erase_if(active, [y](const Edge* e) { return std::max(e->y0, e->y1) <= y; });
      crossings.clear();
      for (const Edge* e : active) {
        const double lo = std::min(e->y0, e->y1);
        if (y < lo) continue;
        crossings.push_back({e->x0 + (y - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0), e->direction});
      }
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += crossings[i].direction;
        if (winding == 0) continue;
        // Samples whose centre s + 0.5 lies in [x_i, x_i+1).
        const int a = std::clamp(static_cast<int>(std::ceil(crossings[i].x - 0.5)), 0, samplesWide);
        const int b = std::clamp(static_cast<int>(std::ceil(crossings[i + 1].x - 0.5)), 0, samplesWide);
        if (a >= b) continue;
        const int pa = a / kScale, pb = (b - 1) / kScale;
        if (pa == pb) {
          count[pa] += b - a;
          continue;
        }
        // For a span across pixels, a = 3 and b = 14 give 1 sample in pixel 0 and 2 in pixel 3,
        // while the difference array adds whole pixels 1 and 2, 11 samples in all.
        count[pa] += kScale - a % kScale;
        count[pb] += (b - 1) % kScale + 1;
        full[pa + 1] += kScale;
        full[pb] -= kScale;
      }
    }
    std::uint8_t* out = mask->row(row);
    int run = 0;
    for (int x = 0; x < box.width; ++x) {
      run += full[x];
      // The count is rounded to 0 ... 255: 16 samples give 255, and 11 give (2805 + 8) / 16 = 175.
      out[x] = static_cast<std::uint8_t>(((count[x] + run) * 255 + kSamples / 2) / kSamples);
    }
  }
  return mask;
}

}  // namespace tsl
