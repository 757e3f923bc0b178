// The pixels SDL's software renderer fills for a convex triangle fan, worked out row by row.
#include "platform/sdl/software_fan_rows.h"

#include <algorithm>
#include <cmath>

namespace manifesto {

namespace {

// Far beyond any window; larger coordinates are left to SDL.
constexpr float kCoordinateLimit = 1 << 20;

// C++ division rounds towards zero, so with a remainder and unlike signs the quotient is one too
// high: -7 / 2 gives -3, corrected here to -4. The denominator must not be zero.
long long FloorDivide(long long numerator, long long denominator) {
  long long quotient = numerator / denominator;
  if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) --quotient;
  return quotient;
}

long long CeilDivide(long long numerator, long long denominator) { return -FloorDivide(-numerator, denominator); }

// AB × AC, as SDL's rasteriser computes it.
long long Cross(long long ax, long long ay, long long bx, long long by, long long cx, long long cy) {
  return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Whether edge A→B is a top or left edge of a triangle turning this way: pixel centres exactly on
// it are filled, on the other edges they are not.
bool IsTopLeft(long long ax, long long ay, long long bx, long long by, bool clockwise) {
  // With y growing downwards, a clockwise triangle's top edge runs right and its left edges run
  // up; the other turn reverses both.
  if (clockwise) return (ay == by && ax < bx) || by < ay;
  return (ay == by && bx < ax) || ay < by;
}

}  // namespace

bool SoftwareFanRows::Compute(Vector2 centre, std::span<const Vector2> outline, const SDL_Rect& clip) {
  rectangles_.clear();
  turn_ = 0;
  // Truncates towards zero, so 3.7 becomes 3 and then 6. Casting a float outside int's range is
  // undefined, so a point must pass `reasonable` first.
  const auto fixed = [](Vector2 point) {
    return FixedPoint{static_cast<long long>(static_cast<int>(point.x)) * 2,
                      static_cast<long long>(static_cast<int>(point.y)) * 2};
  };
  const auto reasonable = [](Vector2 point) {
    // Comparisons with NaN are false, so a NaN coordinate is refused here too.
    return std::fabs(point.x) < kCoordinateLimit && std::fabs(point.y) < kCoordinateLimit;
  };
  if (outline.size() < 2 || !reasonable(centre)) return false;
  long long top = fixed(centre).y, bottom = top;
  for (const Vector2 point : outline) {
    if (!reasonable(point)) return false;
    top = std::min(top, fixed(point).y);
    bottom = std::max(bottom, fixed(point).y);
  }
  top_ = std::max(static_cast<int>(top / 2), clip.y);
  const int rows = std::min(static_cast<int>(bottom / 2), clip.y + clip.h) - top_;
  // No visible rows is a success with no rectangles, not a reason to fall back to triangles.
  if (rows <= 0) return true;
  left_.assign(static_cast<std::size_t>(rows), 0);
  right_.assign(static_cast<std::size_t>(rows), 0);
  covered_.assign(static_cast<std::size_t>(rows), 0);
  const FixedPoint middle = fixed(centre);
  for (std::size_t index = 0; index < outline.size(); ++index)
    if (!AddTriangle(middle, fixed(outline[index]), fixed(outline[(index + 1) % outline.size()]), clip)) return false;

  for (int row = 0; row < rows; ++row) {
    const auto at = static_cast<std::size_t>(row);
    if (covered_[at] == 0) continue;
    // A gap makes the summed widths smaller than the span: runs [2, 5) and [6, 9) cover 6 of 7
    // pixels, and one rectangle would fill the missing one.
    if (covered_[at] != right_[at] - left_[at]) return false;
    SDL_Rect* last = rectangles_.empty() ? nullptr : &rectangles_.back();
    // Rows 10 and 11 with the run [4, 9) become {4, 10, 5, 2}; an empty row in between starts a
    // new rectangle.
    if (last && last->y + last->h == top_ + row && last->x == left_[at] && last->w == right_[at] - left_[at])
      ++last->h;
    else
      rectangles_.push_back({left_[at], top_ + row, right_[at] - left_[at], 1});
  }
  return true;
}

bool SoftwareFanRows::AddTriangle(FixedPoint first, FixedPoint second, FixedPoint third, const SDL_Rect& clip) {
  const long long area = Cross(first.x, first.y, second.x, second.y, third.x, third.y);
  if (area == 0) return true;  // SDL draws nothing for a flat triangle
  const bool clockwise = area > 0;
  const int turn = clockwise ? 1 : -1;
  // Flat triangles have already returned, so they neither set the turn nor break it.
  if (turn_ != 0 && turn != turn_) return false;
  turn_ = turn;

  // The bounding box in whole pixels, right and bottom excluded, cut to the clip.
  const int boxLeft = static_cast<int>(std::min({first.x, second.x, third.x}) / 2);
  const int boxTop = static_cast<int>(std::min({first.y, second.y, third.y}) / 2);
  const int boxRight = static_cast<int>(std::max({first.x, second.x, third.x}) / 2);
  const int boxBottom = static_cast<int>(std::max({first.y, second.y, third.y}) / 2);
  const int columnFrom = std::max(boxLeft, clip.x), columnTo = std::min(boxRight, clip.x + clip.w);
  // Keeps row - top_ a valid index into the per-row vectors.
  const int rowFrom = std::max(boxTop, top_), rowTo = std::min(boxBottom, top_ + static_cast<int>(left_.size()));
  if (columnFrom >= columnTo) return true;

  struct Edge {
    FixedPoint from, to;
    long long bias;
  };
  // A bias of -1 makes a cross product of exactly zero fail; the products are whole, so 1 or more
  // still passes.
  const Edge edges[3]{
      {second, third, IsTopLeft(second.x, second.y, third.x, third.y, clockwise) ? 0 : -1},
      {third, first, IsTopLeft(third.x, third.y, first.x, first.y, clockwise) ? 0 : -1},
      {first, second, IsTopLeft(first.x, first.y, second.x, second.y, clockwise) ? 0 : -1},
  };
  for (int row = rowFrom; row < rowTo; ++row) {
    const long long sampleY = 2LL * row + 1;
    int from = columnFrom, to = columnTo;
    for (const Edge& edge : edges) {
      // The pixel centre (sampleX, sampleY) is in when turn × cross + bias ≥ 0, which is
      // constant − slope × sampleX ≥ 0 along the row; pixel centres are sampleX = 2x + 1.
      const long long slope = turn * (edge.to.y - edge.from.y);
      const long long constant =
          turn * ((edge.to.x - edge.from.x) * (sampleY - edge.from.y) + (edge.to.y - edge.from.y) * edge.from.x) +
          edge.bias;
      if (slope == 0) {
        // A horizontal edge has the whole row on one side. Later edges can only raise `from` or
        // lower `to`, so the emptied run stays empty.
        if (constant < 0) to = from;
      } else if (slope > 0) {
        // Solves 2x + 1 ≤ constant / slope. With constant 23 and slope 4 the quotient is 5, the
        // last pixel 2 and `to` at most 3.
        const long long last = FloorDivide(FloorDivide(constant, slope) - 1, 2);
        to = static_cast<int>(std::min<long long>(to, last + 1));
      } else {
        // Dividing by a negative slope turns the bound round: constant -22 and slope -4 need
        // sampleX ≥ 6, so the first pixel is 3, with its centre at 7.
        const long long firstIn = CeilDivide(CeilDivide(constant, slope) - 1, 2);
        from = static_cast<int>(std::max<long long>(from, firstIn));
      }
    }
    if (from >= to) continue;
    const auto at = static_cast<std::size_t>(row - top_);
    // The zeros from assign are no real bounds, so the first run in a row replaces them instead of
    // being merged.
    if (covered_[at] == 0) {
      left_[at] = from;
      right_[at] = to;
    } else {
      left_[at] = std::min(left_[at], from);
      right_[at] = std::max(right_[at], to);
    }
    covered_[at] += to - from;
  }
  return true;
}

// The returned pointer leads into entries_, and a later miss may reallocate that vector or
// overwrite the entry, so use it before the next call.
const std::vector<SDL_Rect>* SoftwareFanRowsCache::Find(Vector2 centre, std::span<const Vector2> outline,
                                                       const SDL_Rect& clip) {
  ++uses_;
  for (Entry& entry : entries_) {
    if (entry.centre != centre || !SDL_RectEquals(&entry.clip, &clip) ||
        !std::equal(entry.outline.begin(), entry.outline.end(), outline.begin(), outline.end()))
      continue;
    entry.lastUse = uses_;
    // Fans that must be drawn as triangles are remembered too, which spares working them out
    // again.
    return entry.fillable ? &entry.rectangles : nullptr;
  }
  Entry* entry = nullptr;
  if (entries_.size() < kCapacity) {
    entry = &entries_.emplace_back();
  } else {
    entry = &*std::min_element(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
  }
  entry->centre = centre;
  entry->outline.assign(outline.begin(), outline.end());
  entry->clip = clip;
  entry->fillable = rows_.Compute(centre, outline, clip);
  // Copied because the next Compute clears the list. After a false result it may hold just the
  // first rows, so `fillable` decides whether it is handed out.
  entry->rectangles = rows_.Rectangles();
  entry->lastUse = uses_;
  return entry->fillable ? &entry->rectangles : nullptr;
}

}  // namespace manifesto
