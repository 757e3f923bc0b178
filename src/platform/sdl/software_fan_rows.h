// The pixels SDL's software renderer fills for a convex triangle fan, worked out row by row.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <SDL.h>

#include "platform/math_types.h"

namespace manifesto {

// SDL's software renderer tests every pixel of each triangle's bounding box, and a fan over a
// large rounded panel has dozens of triangles reaching from its centre to its edge, so filling one
// panel visits its area many times over. This follows the same rule (vertices truncated to whole
// pixels, a pixel filled when its centre is inside, the top-left rule on shared edges) but solves
// each triangle's edges once per row, so the fan can be drawn as plain rectangles with exactly the
// pixels the triangles would have given.
class SoftwareFanRows {
 public:
  // The fan is (centre, outline[i], outline[i + 1]) for every i, the last triangle closing the
  // outline, cut to `clip` (in pixels, right and bottom excluded). False when its pixels are not
  // one run per row with every triangle turning the same way; it must then be drawn as triangles.
  bool Compute(Vector2 centre, std::span<const Vector2> outline, const SDL_Rect& clip);

  // The filled pixels as rectangles, rows with equal runs merged.
  const std::vector<SDL_Rect>& Rectangles() const { return rectangles_; }

 private:
  // Vertices in SDL's fixed point: whole pixels times two, so that pixel centres are whole too.
  struct FixedPoint {
    long long x;
    long long y;
  };

  // False when the triangle turns the other way from the fan's first one.
  bool AddTriangle(FixedPoint first, FixedPoint second, FixedPoint third, const SDL_Rect& clip);

  int top_ = 0;
  int turn_ = 0;  // 1 or -1 once a triangle with an area was added
  std::vector<int> left_, right_, covered_;  // by row from top_; right excluded
  std::vector<SDL_Rect> rectangles_;
};

// The rectangles of the fans drawn lately, so that a panel drawn in the same place frame after
// frame is worked out once.
class SoftwareFanRowsCache {
 public:
  static constexpr std::size_t kCapacity = 512;

  // The fan's rectangles, or null when it must be drawn as triangles (see SoftwareFanRows).
  const std::vector<SDL_Rect>* Find(Vector2 centre, std::span<const Vector2> outline, const SDL_Rect& clip);

 private:
  struct Entry {
    Vector2 centre;
    std::vector<Vector2> outline;
    SDL_Rect clip;
    bool fillable;
    std::vector<SDL_Rect> rectangles;
    std::uint64_t lastUse;
  };

  SoftwareFanRows rows_;
  std::vector<Entry> entries_;
  std::uint64_t uses_ = 0;
};

}  // namespace manifesto
