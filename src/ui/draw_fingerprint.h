// A renderer that draws nothing and sums up every call it is given in one number, so that a
// widget tree drawn through it twice tells whether its picture changed. Sizes of textures and
// texts come from the real renderer, since drawing code lays itself out with them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/renderer.h"

namespace manifesto::ui {

class DrawFingerprint : public Renderer {
 public:
  // Starts a new sum; the queries go to `real`.
  void Begin(Renderer& real);
  std::uint64_t Value() const { return hash_; }

  Vector2 OutputSize() const override { return real_->OutputSize(); }
  void BeginFrame(Color) override {}
  void EndFrame() override {}

  void FillRect(const Rect& rect, Color color) override;
  void FillRoundedRect(const Rect& rect, float radius, Color color) override;
  void OutlineRect(const Rect& rect, float thickness, Color color) override;
  void FillTriangles(std::span<const Vector2> vertices, Color color) override;
  void DrawLine(Vector2 from, Vector2 to, float thickness, Color color) override;
  void FillCircle(Vector2 center, float radius, Color color) override;

  TextureId LoadTexture(const std::string& path) override { return real_->LoadTexture(path); }
  Vector2 TextureSize(TextureId texture) const override { return real_->TextureSize(texture); }
  void DrawTexture(TextureId texture, const Rect& destination, Color tint) override;

  // Drawing through the fingerprint never reaches a texture.
  TextureId CreateTargetTexture(Vector2, bool) override { return 0; }
  void DestroyTargetTexture(TextureId) override {}
  bool SetTarget(TextureId, bool) override { return false; }
  void ResetTarget() override {}

  Vector2 MeasureText(std::string_view text, const TextStyle& style) override {
    return real_->MeasureText(text, style);
  }
  void DrawText(std::string_view text, Vector2 topLeft, const TextStyle& style) override;
  void DrawIcon(char32_t glyph, const Rect& box, Color color) override;

  void SetClip(const Rect& clip) override;
  void ClearClip() override;

  bool SaveScreenshot(const std::string&) override { return false; }

 private:
  enum class Call : std::uint8_t { Rect, RoundedRect, Outline, Triangles, Line, Circle, Texture, Text, Icon, Clip, NoClip };

  void Add(const void* bytes, std::size_t size);
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  void Add(Call call) { Add(static_cast<std::uint8_t>(call)); }
  void Add(const Rect& rect);
  void Add(Vector2 point);
  void Add(Color color);

  Renderer* real_ = nullptr;
  std::uint64_t hash_ = 0;
};

}  // namespace manifesto::ui
