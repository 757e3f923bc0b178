// What a step's target names: a widget, a nation, the converted-nation marker over a nation or
// the first buyable perk slot of the open tree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nations/nation_id.h"

namespace manifesto {

struct TutorialTarget {
  enum class Kind { None, Widget, Nation, CompletedMarker, AccessiblePerkSlot };
  Kind kind = Kind::None;
  // The widget id for a widget.
  std::string widgetId;
  NationId nation = NationId::US;
};

// Null for a name that follows none of the forms.
std::optional<TutorialTarget> ParseTutorialTarget(std::string_view name);

}  // namespace manifesto
