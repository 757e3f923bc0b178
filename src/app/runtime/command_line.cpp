/*
 * Turns the argument list into GameOptions in one pass, flag by flag, and stops at the first
 * mistake. A failed parse returns the options read so far together with a message, so the caller
 * has to look at the error before using any option. Values are checked here for form and range
 * only; whether a folder, script or language exists is left to the run.
 */
#include "app/runtime/command_line.h"

#include "platform/browser.h"

#include "app/runtime/flag_cursor.h"

namespace manifesto {

namespace {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  // Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
  // "720x2" is not wholly a number. Width and height may already be overwritten when a size out of
  // range is refused, as with "100x50".
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width >= 320 &&
         height >= 180 && width <= 16384 && height <= 16384;
}

bool IsServerSetting(const std::string& value) {
  return value == "embedded" || value == "off" || IsWebAddress(value);
}

}  // namespace

std::string GameUsage() {
  return "usage: manifesto [flags]\n"
         "  --data-dir DIR       saves, logs and shared images (default: the per-user data folder)\n"
         "  --server MODE        embedded (default), off, or the URL of a manifesto-server\n"
         "  --lang CODE          interface language (en)\n"
         "  --window WxH         window size (default 1280x720)\n"
         "  --fullscreen         start in fullscreen (F11 toggles)\n"
         "  --headless           offscreen video and silent audio\n"
         "  --seed N             seed of the random source\n"
         "  --fixed-step         every frame lasts 1/60 s of game time, whatever the clock says\n"
         "  --frames N           quit after N frames\n"
         "  --script FILE        run an automation script (click, tap-nation, tap-perk, key, wait,\n"
         "                       fast-forward, bot, screenshot, expect)\n"
         "  --screenshot FILE    save a PNG of the last frame before quitting\n"
         "  --help               show this help\n";
}

ParseResult ParseGameOptions(const std::vector<std::string>& arguments) {
  ParseResult result;
  GameOptions& options = result.options;
  FlagCursor cursor(arguments);
  while (cursor.Next()) {
    // Refers to the argument itself, so it still names this flag after Value has moved the cursor
    // past the flag's value.
    const std::string& flag = cursor.Flag();
    auto value = [&](std::string& out) { return cursor.Value(out, result.error); };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so a bad flag later on the line still gives an error.
      options.help = true;
    } else if (flag == "--data-dir") {
      if (!value(options.dataDir)) return result;
    } else if (flag == "--server") {
      if (!value(options.server)) return result;
      if (!IsServerSetting(options.server)) {
        result.error = "--server must be embedded, off or an http(s) URL, not '" + options.server + "'";
        return result;
      }
    } else if (flag == "--lang") {
      if (!value(options.language)) return result;
    } else if (flag == "--window") {
      if (!value(text)) return result;
      if (!ParseWindowSize(text, options.windowWidth, options.windowHeight)) {
        result.error = "--window must be WIDTHxHEIGHT (at least 320x180), not '" + text + "'";
        return result;
      }
    } else if (flag == "--fullscreen") {
      options.fullscreen = true;
    } else if (flag == "--headless") {
      options.headless = true;
    } else if (flag == "--seed") {
      if (!value(text)) return result;
      // Read into a local first, so that options.seed stays unset unless the whole text is a
      // number. Being unsigned, it refuses "-1" instead of wrapping it to a huge seed.
      std::uint64_t seed = 0;
      if (!ParseNumber(text, seed)) {
        result.error = "--seed must be a non-negative integer, not '" + text + "'";
        return result;
      }
      options.seed = seed;
    } else if (flag == "--fixed-step") {
      options.fixedStep = true;
    } else if (flag == "--frames") {
      if (!value(text)) return result;
      // Zero is refused because in GameOptions it stands for no limit, which is asked for by
      // leaving the flag out.
      if (!ParseNumber(text, options.frames) || options.frames <= 0) {
        result.error = "--frames must be a positive integer, not '" + text + "'";
        return result;
      }
    } else if (flag == "--script") {
      if (!value(options.script)) return result;
    } else if (flag == "--screenshot") {
      if (!value(options.screenshot)) return result;
    } else {
      result.error = "unknown flag '" + flag + "' (see --help)";
      return result;
    }
  }
  return result;
}

}  // namespace manifesto
