// FNV-1a over the calls' kinds and arguments, field by field so that padding never counts.
#include "ui/draw_fingerprint.h"

namespace manifesto::ui {

namespace {

// Folds each drawing call into one 64-bit hash: first a tag for its kind, then its arguments.
// Begin has to run before anything else, since it resets the hash and sets the renderer that
// answers size queries. Order counts, so the same shapes drawn in another order give another
// value.
constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

}  // namespace

void DrawFingerprint::Begin(Renderer& real) {
  real_ = &real;
  hash_ = kOffsetBasis;
}

void DrawFingerprint::Add(const void* bytes, std::size_t size) {
  const auto* byte = static_cast<const unsigned char*>(bytes);
  // Unsigned multiplication wraps, which the hash relies on. Values count by their bytes, so 0.0f
  // and -0.0f differ.
  for (std::size_t index = 0; index < size; ++index) hash_ = (hash_ ^ byte[index]) * kPrime;
}

void DrawFingerprint::Add(const Rect& rect) {
  Add(rect.x);
  Add(rect.y);
  Add(rect.width);
  Add(rect.height);
}

void DrawFingerprint::Add(Vector2 point) {
  Add(point.x);
  Add(point.y);
}

void DrawFingerprint::Add(Color color) {
  Add(color.r);
  Add(color.g);
  Add(color.b);
  Add(color.a);
}

void DrawFingerprint::FillRect(const Rect& rect, Color color) {
  Add(Call::Rect);
  Add(rect);
  Add(color);
}

void DrawFingerprint::FillRoundedRect(const Rect& rect, float radius, Color color) {
  Add(Call::RoundedRect);
  Add(rect);
  Add(radius);
  Add(color);
}

void DrawFingerprint::OutlineRect(const Rect& rect, float thickness, Color color) {
  Add(Call::Outline);
  Add(rect);
  Add(thickness);
  Add(color);
}

void DrawFingerprint::FillTriangles(std::span<const Vector2> vertices, Color color) {
  Add(Call::Triangles);
  // The count goes in ahead of the vertices, so that a list's length is part of the sum too.
  Add(vertices.size());
  for (const Vector2 vertex : vertices) Add(vertex);
  Add(color);
}

void DrawFingerprint::DrawLine(Vector2 from, Vector2 to, float thickness, Color color) {
  Add(Call::Line);
  Add(from);
  Add(to);
  Add(thickness);
  Add(color);
}

void DrawFingerprint::FillCircle(Vector2 center, float radius, Color color) {
  Add(Call::Circle);
  Add(center);
  Add(radius);
  Add(color);
}

void DrawFingerprint::DrawTexture(TextureId texture, const Rect& destination, Color tint) {
  Add(Call::Texture);
  Add(texture);
  Add(destination);
  Add(tint);
}

void DrawFingerprint::DrawText(std::string_view text, Vector2 topLeft, const TextStyle& style) {
  Add(Call::Text);
  Add(text.size());
  // Hashes the characters and not their address, so a string rebuilt each frame with equal text
  // leaves the sum unchanged.
  Add(text.data(), text.size());
  Add(topLeft);
  Add(style.font);
  Add(style.size);
  Add(style.color);
  Add(style.align);
}

void DrawFingerprint::DrawIcon(char32_t glyph, const Rect& box, Color color) {
  Add(Call::Icon);
  Add(glyph);
  Add(box);
  Add(color);
}

void DrawFingerprint::SetClip(const Rect& clip) {
  Add(Call::Clip);
  Add(clip);
}

// The tag alone marks where clipping ends, which changes how later shapes show.
void DrawFingerprint::ClearClip() { Add(Call::NoClip); }

}  // namespace manifesto::ui
