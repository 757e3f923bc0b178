#include "app/runtime/text_fit_check.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/runtime/screen_text_fit.h"
#include "game/content_errors.h"
#include "game/game_content.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/sdl/sdl_platform.h"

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
  PlatformOptions platformOptions;
  platformOptions.headless = true;
  platformOptions.contentDir = contentDir;
  std::string error;
  const auto platform = SdlPlatform::Create(platformOptions, error);
  if (!platform) {
    out << "text fit: skipped, no renderer: " << error << "\n";
    return;
  }
  EngineOptions options;
  options.seed = 1;
  options.fixedStep = true;
  options.contentDir = contentDir;
  EngineServices services;
  services.renderer = &platform->renderer();
  services.audio = &platform->audio();
  GameContent content;
  content.contentDir = contentDir;
  // Declared before the engine: its scenes read them until it is gone.
  ContentErrors loadErrors;
  Engine engine(options, std::move(services));
  // The levels' own log lines are not the check's business; warnings and errors still show.
  engine.log().SetEchoToStderr(false);
  const int sink = engine.log().AddSink([](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  });
  engine.localization().Load(contentDir);
  for (const ui::TextMisfit& misfit : MeasureScreens(engine, content, loadErrors, {})) Report(misfit, errors);
  engine.log().RemoveSink(sink);
  out << "text fit: every screen at 1280×720 in " << engine.localization().Languages().size() << " languages\n";
}

}  // namespace manifesto
