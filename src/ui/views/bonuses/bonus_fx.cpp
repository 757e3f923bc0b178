/*
 * Draws the bonus effects from plain circles and lines, with no textures and no state kept between
 * draws beyond a public progress value and a frame counter. The glow and the burst work from the
 * widget's transformed rectangle alone, while the lightning also reads another widget's screen
 * rectangle. Whoever plays the burst must move `progress` itself, but the lightning changes shape
 * by its own `Advance`.
 */
#include "ui/views/bonuses/bonus_fx.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/renderer.h"
#include "ui/draw_context.h"

namespace manifesto {

namespace {

constexpr int kSparks = 12;
constexpr int kLightningSegments = 9;

Vector2 Centre(const Rect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

// A small hash, so each frame's strand is another shape without a random source.
float Jitter(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352dU;
  value ^= value >> 15;
  value *= 0x846ca68bU;
  value ^= value >> 16;
  // The remainder 0 to 2000 becomes -1 to 1 in steps of 0.001, so 500 gives -0.5.
  return static_cast<float>(value % 2001) / 1000.0f - 1.0f;
}

}  // namespace

GlowImage::GlowImage(std::string id, Color tint) : ui::Widget(std::move(id)), color(tint) {}

void GlowImage::DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const {
  const Rect rect = transform.Apply(LayoutRect());
  const float radius = std::min(rect.width, rect.height) / 2;
  const Vector2 centre = Centre(rect);
  // The radii are 1, 0.8, 0.6 and 0.4 of the full one. All four faint discs overlap only in the
  // innermost, which makes the middle strongest.
  for (int ring = 0; ring < 4; ++ring) {
    const float share = 1.0f - 0.2f * static_cast<float>(ring);
    context.renderer().FillCircle(centre, radius * share, ui::Faded(color.WithAlpha(color.a * 0.22f), alpha));
  }
}

BonusBurst::BonusBurst(std::string id) : ui::Widget(std::move(id)) {}

void BonusBurst::DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const {
  // Both ends draw nothing, so a burst left at 0 or 1 is invisible even if the widget is shown.
  if (progress <= 0 || progress >= 1) return;
  Renderer& renderer = context.renderer();
  const Rect rect = transform.Apply(LayoutRect());
  const Vector2 centre = Centre(rect);
  const float reach = std::max(rect.width, rect.height);
  const float fade = 1 - progress;
  renderer.FillCircle(centre, reach * (0.3f + 0.4f * progress), ui::Faded(color.WithAlpha(0.35f * fade), alpha));
  for (int spark = 0; spark < kSparks; ++spark) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(spark) / kSparks;
    // With a reach of 100 and progress 0.5, the sparks are 70 from the centre with radius 4, and
    // the flash has radius 50.
    const float distance = reach * (0.25f + 0.9f * progress);
    const Vector2 at{centre.x + std::cos(angle) * distance, centre.y + std::sin(angle) * distance};
    renderer.FillCircle(at, reach * 0.06f * fade + 1, ui::Faded(color.WithAlpha(fade), alpha));
  }
}

BonusLightning::BonusLightning(std::string id, const ui::Widget* target, std::uint32_t seed)
    : ui::Widget(std::move(id)), _target(target), seed_(seed) {}

// Counts calls, not seconds, so the shape changes at the same rate whatever time step is passed.
void BonusLightning::Advance(float) { ++frame_; }

void BonusLightning::DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const {
  if (!_target) return;
  const Vector2 from = Centre(transform.Apply(LayoutRect()));
  // Read anew at each draw, so the strand follows a moving target. The target is not owned and
  // must stay alive while this pointer is set.
  const Vector2 to = Centre(_target->ScreenRect());
  const Vector2 along{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  // Keeps the division by `length` below away from zero when the two centres coincide.
  if (length < 1) return;
  const Vector2 across{-along.y / length, along.x / length};
  const float thickness = 2.5f * LayoutScale();
  Vector2 previous = from;
  for (int segment = 1; segment <= kLightningSegments; ++segment) {
    const float share = static_cast<float>(segment) / kLightningSegments;
    // The last point gets no swing, so the strand ends exactly on the target's centre. The others
    // stray at most 6% of the length: 12 pixels either way for a strand of 200.
    const float swing = segment == kLightningSegments
                            ? 0
                            : Jitter(seed_ * 7919U + frame_ * 131U + static_cast<std::uint32_t>(segment)) * length * 0.06f;
    const Vector2 point{from.x + along.x * share + across.x * swing, from.y + along.y * share + across.y * swing};
    // The wide, faint line goes first so that the segment's bright core lies over its own halo.
    context.renderer().DrawLine(previous, point, thickness * 2.5f, ui::Faded(_color.WithAlpha(0.3f), alpha));
    context.renderer().DrawLine(previous, point, thickness, ui::Faded(_color, alpha));
    previous = point;
  }
}

}  // namespace manifesto
