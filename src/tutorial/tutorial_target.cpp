/*
 * Turns an authored target name into a kind with its nation or widget id, trying the prefixed
 * forms first and taking a plain path as a widget.
 */
#include "tutorial/tutorial_target.h"

namespace manifesto {

namespace {

constexpr std::string_view kNationPrefix = "nation:";
constexpr std::string_view kMarkerPrefix = "marker:completed:";
constexpr std::string_view kAccessibleSlot = "perkSlot:accessible";

}  // namespace

std::optional<TutorialTarget> ParseTutorialTarget(std::string_view name) {
  TutorialTarget target;
  // No target is a valid result of Kind::None, not a failure; it also makes front() and back()
  // below valid to call.
  if (name.empty()) return target;
  const auto nationAfter = [&](std::string_view prefix, TutorialTarget::Kind kind) -> std::optional<TutorialTarget> {
    const std::optional<NationId> nation = ParseNationId(name.substr(prefix.size()));
    // A known prefix with an unknown nation fails outright and is not tried as a widget.
    if (!nation) return std::nullopt;
    target.kind = kind;
    target.nation = *nation;
    return target;
  };
  if (name.starts_with(kMarkerPrefix)) return nationAfter(kMarkerPrefix, TutorialTarget::Kind::CompletedMarker);
  if (name.starts_with(kNationPrefix)) return nationAfter(kNationPrefix, TutorialTarget::Kind::Nation);
  if (name == kAccessibleSlot) {
    target.kind = TutorialTarget::Kind::AccessiblePerkSlot;
    return target;
  }
  // Widget ids are paths of letters, digits and slashes ("hud/bonusPanel/MaximumPropaganda").
  if (name.find(':') != std::string_view::npos || name.front() == '/' || name.back() == '/') return std::nullopt;
  // A misspelt form such as "perkSlot:other" has been refused above for its colon. Whether the
  // widget exists is not checked here.
  target.kind = TutorialTarget::Kind::Widget;
  target.widgetId = std::string(name);
  return target;
}

}  // namespace manifesto
