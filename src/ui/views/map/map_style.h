// The look of the world map: ocean, land, outlines, the highlight of armed actions and the markers.
#pragma once

#include "platform/math_types.h"

namespace manifesto::map_style {

// The ocean darkens from the equator towards the poles.
inline constexpr Color kOceanEquator{0.12f, 0.29f, 0.42f, 1};
inline constexpr Color kOceanPolar{0.05f, 0.12f, 0.21f, 1};
inline constexpr int kOceanBands = 40;
inline constexpr Color kGraticule{0.78f, 0.90f, 1.0f, 0.07f};
inline constexpr Color kEquator{0.78f, 0.90f, 1.0f, 0.16f};
// Degrees between drawn parallels and meridians.
inline constexpr int kGraticuleStep = 30;

// A nation without a nation object behind it (a map shown outside a level).
inline constexpr Color kLand{0.80f, 0.76f, 0.62f, 1};
// Outlines take the fill's colour times this.
inline constexpr float kOutlineShade = 0.68f;
// Outline width in pixels per pixel of one map unit, and its smallest width.
inline constexpr float kOutlineWidthPerUnit = 1.1f;
inline constexpr float kOutlineMinimumWidth = 1.0f;
// Points of an outline closer than this (pixels) to the last one kept are skipped.
inline constexpr float kOutlineMinimumStep = 2.5f;

// While an armed action waits for its target, the rest of the map darkens and the targets pulse.
inline constexpr Color kMask{0.01f, 0.02f, 0.05f, 0.55f};
inline constexpr Color kHighlight{1.0f, 0.90f, 0.45f, 1};
// Laid over the nation whose panel is open.
inline constexpr Color kSelectedTint{1, 1, 1, 0.22f};
inline constexpr float kHighlightPulsesPerSecond = 1.2f;  // real time
inline constexpr float kHighlightBrighten = 0.18f;
// A nation under a war operation blinks; its outline shows how far the blink is.
inline constexpr Color kFlash{1, 1, 1, 1};

// Markers never shrink below this many pixels across at full scale, so small screens can read them.
inline constexpr float kMarkerMinimumPixels = 22;
// Clouds are at least this share of the window's height across, so they keep to scale on small screens.
inline constexpr float kCloudMinimumShare = 0.05f;
inline constexpr Color kMarkerShadow{0, 0, 0, 0.35f};
inline constexpr Color kMarkerRim{0.98f, 0.97f, 0.93f, 1};
inline constexpr Color kCompletedFill{0.17f, 0.56f, 0.31f, 1};
inline constexpr Color kCompletedGlyph{1, 1, 1, 1};
inline constexpr Color kResistanceFill{0.76f, 0.16f, 0.12f, 1};
inline constexpr Color kResistanceGlyph{1.0f, 0.86f, 0.26f, 1};
// Flames reach beyond the explosion's sprite box.
inline constexpr float kExplosionReach = 1.5f;
inline constexpr Color kExplosionOuter{0.86f, 0.24f, 0.07f, 0.9f};
inline constexpr Color kExplosionMiddle{1.0f, 0.58f, 0.12f, 1};
inline constexpr Color kExplosionCore{1.0f, 0.92f, 0.55f, 1};
inline constexpr Color kCloudShadow{0, 0, 0, 0.16f};
// Height over width.
inline constexpr float kCloudAspect = 0.62f;
inline constexpr Color kInfectedCloud{1.0f, 0.66f, 0.58f, 1};

// Glyph sizes on the map are whole multiples of this many pixels.
inline constexpr float kGlyphSizeStep = 4;
// Icon-font glyphs (Font Awesome 4.7).
inline constexpr char32_t kCompletedIcon = 0xf00c;   // check
inline constexpr char32_t kResistanceIcon = 0xf0e7;  // bolt
inline constexpr char32_t kExplosionIcon = 0xf1e2;   // bomb

}  // namespace manifesto::map_style
