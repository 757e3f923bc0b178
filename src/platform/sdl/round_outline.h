// The outlines the SDL renderer fills round shapes by, as a fan of triangles from their centre.
#pragma once

#include <vector>

#include "platform/math_types.h"

namespace manifesto {

// Replaces `points` by the outline of the rectangle with its corners rounded, clockwise on the
// screen, to be filled from rect.Center(). False, with no points, when the corner (the radius,
// at most half the shorter side) is under half a pixel: the rectangle is then filled square.
bool RoundedRectOutline(const Rect& rect, float radius, std::vector<Vector2>& points);

// Replaces `points` by the outline of the circle, to be filled from its centre.
void CircleOutline(Vector2 centre, float radius, std::vector<Vector2>& points);

}  // namespace manifesto
