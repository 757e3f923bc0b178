/*
 * Turns the tutorial's JSON files into step lists and gathers the texts those steps show. Each
 * array element passes through the same stages: its id, its fields, then whether its target suits
 * the step and the kind of sequence. A step that fails a stage is reported to the shared error
 * list and skipped, while the steps after it are still read. One broken file therefore leaves its
 * own sequence empty and the other sequences unaffected.
 */
#include "tutorial/tutorial_content.h"

#include <algorithm>
#include <set>

#include "game/content_reader.h"
#include "platform/content_path.h"
#include "tutorial/tutorial_target.h"

namespace manifesto {

namespace {

// Offsets and sizes are in map units or reference pixels; the map is 2000 units wide.
constexpr double kVectorLimit = 100000;

// Leaves `out` untouched unless both numbers are good.
bool ReadVector(const ContentRecord& record, std::string_view field, Vector2& out) {
  const nlohmann::json& json = record.Json();
  if (!json.contains(field)) {
    record.Error("has no " + std::string(field));
    return false;
  }
  const nlohmann::json& value = json[std::string(field)];
  float x = 0, y = 0;
  // The array test and the size test come first, so the two elements are only indexed when they
  // exist.
  if (!value.is_array() || value.size() != 2 || !ContentNumber(value[0], x, -kVectorLimit, kVectorLimit) ||
      !ContentNumber(value[1], y, -kVectorLimit, kVectorLimit)) {
    record.Error(std::string(field) + " must be [x, y] with numbers within 100000");
    return false;
  }
  out = {x, y};
  return true;
}

bool ReadItem(const ContentRecord& record, TutorialItem& item) {
  bool complete = true;
  // The read stands before `&& complete`, so it runs even after an earlier field failed, and one
  // load reports every broken field of the step. Swapping the operands would stop at the first.
  const auto flag = [&](std::string_view name, bool& out) { complete = record.Read(name, out) && complete; };
  flag("timePaused", item.timePaused);
  flag("blockedAllRaycast", item.blockedAllRaycast);
  flag("disableGraphicMainUIRaycaster", item.disableGraphicMainUIRaycaster);
  flag("enableFadePanel", item.enableFadePanel);
  flag("disableContinueButton", item.disableContinueButton);
  flag("enableTextPanel", item.enableTextPanel);
  flag("targetIsCanvas", item.targetIsCanvas);
  flag("changingParent", item.changingParent);
  flag("masked", item.masked);
  complete = record.Read("text", item.text) && complete;
  complete = ReadVector(record, "offset", item.offset) && complete;
  complete = ReadVector(record, "size", item.size) && complete;
  // Judged only when every field was read, since otherwise the size may still hold its default.
  // Zero is allowed.
  if (complete && (item.size.x < 0 || item.size.y < 0)) {
    record.Error("size must not be negative");
    complete = false;
  }
  if (complete && item.enableTextPanel && item.text.empty()) {
    record.Error("shows the text panel without a text");
    complete = false;
  }
  return complete;
}

// Whether the target fits the step: interface targets are marked so, map targets are not, and
// the menu has no map.
bool CheckTarget(const ContentRecord& record, const TutorialTextEntry& entry, bool hasMap) {
  const std::optional<TutorialTarget> target = ParseTutorialTarget(entry.target);
  if (!target) {
    record.Error("target \"" + entry.target + "\" names no widget, nation, marker or perk slot");
    return false;
  }
  const TutorialItem& item = entry.tutorialItem;
  const bool isWidget = target->kind == TutorialTarget::Kind::Widget;
  // A step without a target is exempt, so its targetIsCanvas may have either value.
  if (target->kind != TutorialTarget::Kind::None && item.targetIsCanvas != isWidget) {
    record.Error(isWidget ? "an interface target needs targetIsCanvas" : "a map target must not set targetIsCanvas");
    return false;
  }
  if (!hasMap && target->kind != TutorialTarget::Kind::None && !isWidget) {
    record.Error("the menu has no map for the target \"" + entry.target + "\"");
    return false;
  }
  // With neither the continue button nor a target the step could never end.
  if (item.disableContinueButton && target->kind == TutorialTarget::Kind::None) {
    record.Error("hides the continue button but has no target to tap");
    return false;
  }
  return true;
}

// Returns the good steps of one file, or an empty list when the file cannot be parsed or is not an
// array.
std::vector<TutorialTextEntry> LoadSequence(const std::string& contentDir, const std::string& file, bool hasMap,
                                            ContentErrors& errors) {
  std::vector<TutorialTextEntry> entries;
  const nlohmann::json json = ReadContentFile(ResolveContentPath(contentDir, file), file, errors);
  if (json.is_discarded()) return entries;
  if (!json.is_array()) {
    errors.Add(file, "-", "must be an array of steps");
    return entries;
  }
  std::set<int> ids;
  for (std::size_t i = 0; i < json.size(); ++i) {
    // Until the id is known, errors name the step by its position from zero, such as "#3"; after
    // that they name it by its id.
    ContentRecord numbered(json[i], file, "#" + std::to_string(i), errors);
    TutorialTextEntry entry;
    if (!numbered.Read("id", entry.tutorialItem.id, 0, 1000000)) continue;
    ContentRecord record(json[i], file, std::to_string(entry.tutorialItem.id), errors);
    // The id is taken before the rest of the step is checked. If the first step with id 5 turns
    // out broken, a second one with id 5 is still reported as a duplicate, and neither is kept.
    if (!ids.insert(entry.tutorialItem.id).second) {
      record.Error("appears twice");
      continue;
    }
    // Stops at the first failure, so the target is read only once the item itself is complete.
    if (!ReadItem(record, entry.tutorialItem) || !record.Read("target", entry.target)) continue;
    if (!CheckTarget(record, entry, hasMap)) continue;
    entries.push_back(std::move(entry));
  }
  // The ids are unique by now, so the order in the file does not affect the result.
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

TutorialContent LoadTutorialContent(const std::string& contentDir, ContentErrors& errors) {
  TutorialContent content;
  content.level = LoadSequence(contentDir, "tutorial/level.json", true, errors);
  content.militarism = LoadSequence(contentDir, "tutorial/militarism.json", true, errors);
  // The menu is loaded with `hasMap` false, which rejects nation, marker and perk slot targets
  // there.
  content.menu = LoadSequence(contentDir, "tutorial/menu.json", false, errors);
  return content;
}

// Being a set, it holds a text shared by several steps once.
std::set<std::string> TutorialTerms(const TutorialContent& content) {
  std::set<std::string> terms{kTutorialNextTerm, kTutorialGotItTerm};
  terms.insert(std::begin(kTutorialSkipTerms), std::end(kTutorialSkipTerms));
  for (const auto* sequence : {&content.level, &content.militarism, &content.menu}) {
    for (const TutorialTextEntry& entry : *sequence) {
      // A step that hides its text panel may have an empty text, which is not a term.
      if (!entry.tutorialItem.text.empty()) terms.insert(entry.tutorialItem.text);
    }
  }
  return terms;
}

}  // namespace manifesto
