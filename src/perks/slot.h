// The base of the slots drawn over the map: a frame picture and an icon picture, with the
// operations a slot family overrides.
#pragma once

#include <string>
#include <utility>

#include "platform/math_types.h"
#include "platform/scene_object.h"

namespace manifesto {

// What one picture of a slot shows; the view draws it, the rules only set it.
struct SlotPicture {
  // An icon-font glyph; 0 draws the plain picture.
  char32_t glyph = 0;
  Color color;
  bool visible = true;
};

// The start-up hook of a slot is its creation step (Awake).
class Slot : public SceneObject {
 public:
  explicit Slot(std::string name) : SceneObject(std::move(name)) {}

  SlotPicture slotRend;
  SlotPicture iconRend;

  virtual void Use() {}
  virtual void UpdateUI() {}
};

}  // namespace manifesto
