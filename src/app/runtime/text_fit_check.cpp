#include "app/runtime/text_fit_check.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/runtime/screen_text_fit.h"
#include "game/content_errors.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"

namespace manifesto {

namespace {

std::string Size(Vector2 size) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.0f×%.0f", std::ceil(size.x), std::ceil(size.y));
  return buffer;
}

void Report(const ui::TextMisfit& misfit, ContentErrors& errors) {
  // Literal texts (numbers, names) belong to no language file.
  const std::string file = misfit.term.empty() ? "screens" : "i18n/" + misfit.language + ".json";
  const std::string record = misfit.term.empty() ? "\"" + misfit.text + "\"" : misfit.term;
  if (misfit.kind == ui::TextMisfit::Kind::Untranslated) {
    errors.Add(file, record, "has no text, and " + misfit.widgetId + " shows it");
    return;
  }
  if (misfit.kind == ui::TextMisfit::Kind::TooSmall) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1f", misfit.fontSize);
    errors.Add(file, record, "fits " + misfit.widgetId + " only at " + size + " px (has " + Size(misfit.available) + ")");
    return;
  }
  errors.Add(file, record,
             "does not fit " + misfit.widgetId + " (needs " + Size(misfit.needed) + ", has " + Size(misfit.available) + ")");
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
  log.AddSink([](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  for (const ui::TextMisfit& misfit : fit->Measure({})) Report(misfit, errors);
  out << "text fit: every screen at 1280×720 in " << fit->engine().localization().Languages().size() << " languages\n";
}

}  // namespace manifesto
