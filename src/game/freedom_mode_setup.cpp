/*
 * Reads the setup panel's ranges, switches and colours over built-in defaults, and derives the
 * first settings from them. LoadFreedomModeSetup starts with a default setup, and a part replaces
 * its default only after passing its checks, so a broken file still yields a usable panel. The
 * initial colour is read last because its upper bound is the size of the final colour list.
 */
#include "game/freedom_mode_setup.h"

#include "game/content_reader.h"
#include "platform/content_path.h"

namespace manifesto {

namespace {

constexpr std::string_view kFile = "freedom_mode.json";

// All or nothing: the three numbers go into a local range that is copied to `out` only when they
// also fit together, so file values and defaults never mix within one range.
void ReadRange(const nlohmann::json& json, std::string_view name, double lowest, double highest,
               FreedomModeSetup::Range& out, ContentErrors& errors) {
  if (!json.contains(name) || !json[std::string(name)].is_object()) {
    errors.Add(kFile, name, "must be an object with minimum, maximum and initial");
    return;
  }
  const nlohmann::json& value = json[std::string(name)];
  FreedomModeSetup::Range range;
  if (!value.contains("minimum") || !value.contains("maximum") || !value.contains("initial") ||
      !ContentNumber(value["minimum"], range.minimum, lowest, highest) ||
      !ContentNumber(value["maximum"], range.maximum, lowest, highest) ||
      !ContentNumber(value["initial"], range.initial, lowest, highest)) {
    errors.Add(kFile, name, "needs minimum, maximum and initial from " + std::to_string(lowest) + " to " + std::to_string(highest));
    return;
  }
  // The initial value may sit on either end, but the range needs a width: 0, 50 and 5 pass, while
  // 0, 50 and 60 or two equal ends are refused.
  if (range.minimum >= range.maximum || range.initial < range.minimum || range.initial > range.maximum) {
    errors.Add(kFile, name, "needs minimum < maximum and the initial value between them");
    return;
  }
  out = range;
}

}  // namespace

FreedomModeSetup LoadFreedomModeSetup(const std::string& contentDir, ContentErrors& errors) {
  FreedomModeSetup setup;
  const nlohmann::json json = ReadContentFile(ResolveContentPath(contentDir, std::string(kFile)), kFile, errors);
  if (json.is_discarded()) return setup;
  if (!json.is_object()) {
    errors.Add(kFile, "-", "must be an object");
    return setup;
  }
  ReadRange(json, "firstNationPercent", 0, 100, setup.firstNationPercent, errors);
  ReadRange(json, "maxReaction", 1, 1e9, setup.maxReaction, errors);
  const ContentRecord record(json, kFile, "setup", errors);
  record.Read("newsImpact", setup.newsImpact, 0, 2);
  record.Read("warMode", setup.warMode);
  std::vector<std::string> colors;
  if (json.contains("colors") && json["colors"].is_array()) {
    for (std::size_t i = 0; i < json["colors"].size(); ++i) {
      // Wrapping the text in a one-field object lets ContentRecord check it and report it by its
      // zero-based position, as "colors #2".
      const nlohmann::json entry = nlohmann::json{{"color", json["colors"][i]}};
      std::string color;
      const ContentRecord colorRecord(entry, kFile, "colors #" + std::to_string(i), errors);
      // Nine characters are "#" and eight digits. ReadColorText also accepts the seven of
      // "#RRGGBB", which lacks the alpha needed here.
      if (colorRecord.ReadColorText("color", color) && color.size() == 9) {
        colors.push_back(color);
      } else if (!color.empty()) {
        // The text is filled only when ReadColorText succeeded, so this reports just the wrong
        // length and does not repeat an error already added.
        colorRecord.Error("must be #RRGGBBAA");
      }
    }
  }
  if (colors.empty()) {
    errors.Add(kFile, "colors", "must list at least one colour");
  } else {
    setup.colors = std::move(colors);
  }
  record.Read("initialColor", setup.initialColor, 0, static_cast<int>(setup.colors.size()) - 1);
  return setup;
}

FreedomModeData InitialSettings(const FreedomModeSetup& setup) {
  // The values follow the declaration order of FreedomModeData's fields. The cast drops a
  // fraction, so an initial 5.5 becomes 5.
  FreedomModeData settings{static_cast<int>(setup.firstNationPercent.initial), setup.newsImpact, "", setup.warMode,
                           setup.maxReaction.initial};
  if (!setup.colors.empty()) {
    // Guards setups that did not come through the loader: an index outside the list picks the
    // first colour.
    const bool offered = setup.initialColor >= 0 && setup.initialColor < static_cast<int>(setup.colors.size());
    settings.IdeologyColor = setup.colors[offered ? static_cast<std::size_t>(setup.initialColor) : 0];
  }
  return settings;
}

}  // namespace manifesto
