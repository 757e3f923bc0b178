/*
 * Checks that screen texts fit by turning what ScreenTextFit measures into content errors.
 * CheckTextFit starts the measuring engine, quiets its log, then hands each misfit to Report,
 * which words it by kind and adds it to ContentErrors. TermFiles works out which translation file
 * to blame and is shared by all reports of a run, so a language's folder is read once.
 */
#include "app/runtime/text_fit_check.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "app/runtime/screen_text_fit.h"
#include "game/content_errors.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"

namespace manifesto {

namespace {

// The file a language's text of a term comes from: the language's own file, or one of the screens'
// files in the language's folder.
class TermFiles {
 public:
  explicit TermFiles(const std::string& contentDir) : folder_(std::filesystem::path(contentDir) / "i18n") {}

  // Reads the language's folder on its first request and answers later ones from the cache. Files
  // are tried in name order, so a term held by two of them is charged to the first. A term in none
  // of them falls back to the language's own file, "i18n/de.json" for "de", without looking inside
  // it.
  std::string Of(const std::string& language, const std::string& term) {
    auto [screens, added] = screens_.try_emplace(language);
    if (added) screens->second = ReadScreenFiles(language);
    for (const auto& [name, terms] : screens->second) {
      if (terms.contains(term)) return "i18n/" + language + "/" + name;
    }
    return "i18n/" + language + ".json";
  }

 private:
  std::map<std::string, std::set<std::string>> ReadScreenFiles(const std::string& language) const {
    std::map<std::string, std::set<std::string>> files;
    std::error_code error;
    // With an error code, a language without a folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / language, error)) {
      if (entry.path().extension() != ".json") continue;
      // Parsing without exceptions turns broken JSON into a discarded value, which the object test
      // below passes over.
      const nlohmann::json texts = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
      if (!texts.is_object()) continue;
      std::set<std::string>& terms = files[entry.path().filename().string()];
      for (const auto& [term, text] : texts.items()) terms.insert(term);
    }
    return files;
  }

  std::filesystem::path folder_;
  std::map<std::string, std::map<std::string, std::set<std::string>>> screens_;
};

void Report(const ui::TextMisfit& misfit, TermFiles& files, ContentErrors& errors) {
  // Literal texts (numbers, names) belong to no language file.
  const std::string file = misfit.term.empty() ? "screens" : files.Of(misfit.language, misfit.term);
  const std::string record = misfit.term.empty() ? "\"" + misfit.text + "\"" : misfit.term;
  if (misfit.kind == ui::TextMisfit::Kind::Untranslated) {
    errors.Add(file, record, "has no text, and " + misfit.widgetId + " shows it");
    return;
  }
  // The text does fit here, but only at the font size named in the message.
  if (misfit.kind == ui::TextMisfit::Kind::TooSmall) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1f", misfit.fontSize);
    errors.Add(file, record,
               "fits " + misfit.widgetId + " only at " + size + " px (has " + ui::SizeText(misfit.available) + ")");
    return;
  }
  errors.Add(file, record,
             "does not fit " + misfit.widgetId + " (needs " + ui::SizeText(misfit.needed) + ", has " +
                 ui::SizeText(misfit.available) + ")");
}

}  // namespace

void CheckTextFit(const std::string& contentDir, ContentErrors& errors, std::ostream& out) {
  std::string error;
  const auto fit = ScreenTextFit::Create(contentDir, error);
  if (!fit) {
    out << "text fit: skipped, no renderer: " << error << "\n";
    return;
  }
  Log& log = fit->engine().log();
  // The levels' own log lines are not the check's business; warnings and errors still show.
  log.SetEchoToStderr(false);
  // A string_view need not end in a null character, so the length is passed to the format
  // explicitly.
  log.AddSink([](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  TermFiles files(contentDir);
  for (const ui::TextMisfit& misfit : fit->Measure({})) Report(misfit, files, errors);
  out << "text fit: every screen at 1280×720 in " << fit->engine().localization().Languages().size() << " languages\n";
}

}  // namespace manifesto
