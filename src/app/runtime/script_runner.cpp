#include "app/runtime/script_runner.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/bots/level_bots.h"
#include "app/runtime/data_folder.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "nations/nation_id.h"
#include "platform/engine.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "platform/input_state.h"
#include "platform/utf8.h"
#include "ui/views/popups/perk_tree_view.h"
#include "ui/views/popups/popup_panels_ui.h"
#include "ui/widget.h"
#include "ui/widget_automation.h"

namespace manifesto {

namespace {

// How long a command may wait for its widget or condition, in real seconds.
constexpr double kWidgetTimeout = 10.0;
// Frames a fast-forward waits on a paused game before it gives up.
constexpr int kPausedFrames = 60;

constexpr std::array<std::pair<std::string_view, Key>, 17> kKeyNames = {{
    {"escape", Key::Escape}, {"space", Key::Space}, {"tab", Key::Tab}, {"enter", Key::Enter},
    {"backspace", Key::Backspace}, {"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up},
    {"down", Key::Down}, {"1", Key::Digit1}, {"2", Key::Digit2}, {"3", Key::Digit3},
    {"p", Key::P}, {"m", Key::M}, {"n", Key::N}, {"f11", Key::F11}, {"paste", Key::Paste},
}};
// A frame's worth of typing, as the input state holds it.
constexpr std::size_t kTypedPerFrame = 16;

Key KeyByName(std::string_view name) {
  for (const auto& [keyName, key] : kKeyNames) {
    if (keyName == name) return key;
  }
  return Key::Unknown;
}

// Carriage returns go too, since getline splits at the line feed only and leaves them at the end
// of lines written on Windows. The result is a view into the caller's text and lives no longer
// than that.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Spaces inside the remainder are kept: "hud/title text=Year  1" splits into "hud/title" and
// "text=Year  1", both blanks intact. A single word gives an empty remainder.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = Trim(text);
  const std::size_t space = text.find_first_of(" \t");
  if (space == std::string_view::npos) return {text, {}};
  return {text.substr(0, space), Trim(text.substr(space + 1))};
}

// Longer than any script needs; "inf", "nan" and 1e308 would never end.
constexpr double kMaxWaitSeconds = 3600;
// Well past the longest level (4000 calendar days are 8000 game seconds).
constexpr double kMaxFastForwardSeconds = 100000;

bool ParseSeconds(std::string_view text, double& seconds, double most) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  return error == std::errc{} && end == text.data() + text.size() && seconds >= 0 && seconds <= most;
}

// A script line is shown as printable ASCII, whatever bytes it holds.
std::string Escaped(std::string_view text) {
  std::string shown;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown += character;
    } else {
      char code[5];
      std::snprintf(code, sizeof code, "\\x%02X", byte);
      shown += code;
    }
  }
  return shown;
}


// Empty when the name is known. Otherwise the list gathered during the search ends the message, as
// in "unknown bot 'c' (one of a, b)".
std::string BotNameProblem(std::string_view name) {
  std::string known;
  for (const std::string_view bot : LevelBotNames()) {
    if (bot == name) return {};
    known += (known.empty() ? "" : ", ") + std::string(bot);
  }
  return (name.empty() ? "bot needs a name" : "unknown bot '" + std::string(name) + "'") + " (one of " + known + ")";
}

// The end of the game pauses the level for good; nothing is left to fast-forward.
bool EndPanelShown(Engine& engine) {
  // The panel can exist while hidden, so finding it is not enough.
  const ui::Widget* panel = ui::FindWidget(engine, "popup/end");
  return panel && panel->IsVisibleInHierarchy();
}

// "1101" passes; 0, negative numbers, "1101x" and numbers too large for an int do not.
bool ParsePerkId(std::string_view text, int& id) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc{} && end == text.data() + text.size() && id > 0;
}

// Where a tap goes: an empty problem once the tap is aimed; `retry` while its target may still come.
struct Aiming {
  std::string problem;
  bool retry = false;
};

Aiming AimAtNation(Engine& engine, LevelManager* level, NationTap& tap, const std::string& name) {
  Nation* nation = level ? level->GetNationById(*ParseNationId(name)) : nullptr;
  if (!nation) return {"no level with the nation " + name, true};
  if (!tap.Aim(engine, *level, *nation)) return {"the nation " + name + " cannot be tapped", false};
  return {};
}

// Where the mouse would rest over a nation, or the problem; `retry` while the level may still come.
Aiming PointAtNation(Engine& engine, const LevelManager* level, const std::string& name, Vector2& screen) {
  Nation* nation = level ? level->GetNationById(*ParseNationId(name)) : nullptr;
  if (!nation) return {"no level with the nation " + name, true};
  const std::optional<Vector2> world = NationTap::HitPoint(engine, *nation, level->clickableMask);
  const std::optional<Vector2> point = world ? NationTap::WorldToScreen(level->cam, *world) : std::nullopt;
  if (!point) return {"no point of the nation " + name + " lies under the pointer's reach", false};
  screen = *point;
  return {};
}

// The perk view draws its slots itself, so the tap aims where the view put the slot.
Aiming AimAtPerk(Engine& engine, NationTap& tap, const std::string& id) {
  int perkId = 0;
  ParsePerkId(id, perkId);
  // A missing view, a hidden one and one without the perk all end in the same retry, so a script
  // may tap a perk while the view is still opening.
  const auto* tree = dynamic_cast<const PerkTreeView*>(ui::FindWidget(engine, "hud/perkTree"));
  if (tree && tree->IsVisibleInHierarchy()) {
    for (const PerkSlot* slot : tree->Slots()) {
      // Each slot of the tree must have its perk item by now, as it is read without a test.
      if (slot->GetPerkItem()->id != perkId) continue;
      tap.AimAt(tree->ScreenPosition(*slot));
      return {};
    }
  }
  return {"the perk view shows no slot of the perk " + id, true};
}

// The speed states by their script names.
std::optional<GameSpeedState> SpeedByName(std::string_view name) {
  if (name == "played") return GameSpeedState::Played;
  if (name == "paused") return GameSpeedState::Paused;
  if (name == "fast") return GameSpeedState::Fast;
  return std::nullopt;
}

std::string_view SpeedName(GameSpeedState speed) {
  switch (speed) {
    case GameSpeedState::Paused:
      return "paused";
    case GameSpeedState::Fast:
      return "fast";
    case GameSpeedState::Played:
      break;
  }
  return "played";
}

// Checks a command's arguments; an empty result means it is well formed.
std::string CheckCommand(const ScriptCommand& command) {
  const std::string& verb = command.verb;
  if (verb == "click" || verb == "click-if-shown") return command.argument.empty() ? verb + " needs a widget id" : "";
  if (verb == "key") return KeyByName(command.argument) == Key::Unknown ? "unknown key '" + command.argument + "'" : "";
  if (verb == "wait") {
    double seconds = 0;
    return ParseSeconds(command.argument, seconds, kMaxWaitSeconds) ? ""
                                                                    : "wait needs a number of seconds from 0 to 3600";
  }
  if (verb == "screenshot") {
    return command.argument.empty() ? "screenshot needs a file name" : MissingFolderOf(command.argument);
  }
  if (verb == "fast-forward") {
    double seconds = 0;
    return ParseSeconds(command.argument, seconds, kMaxFastForwardSeconds)
               ? ""
               : "fast-forward needs a number of game seconds from 0 to 100000";
  }
  if (verb == "tap-nation") {
    return ParseNationId(command.argument) ? "" : "tap-nation needs a nation id such as US, not '" + command.argument + "'";
  }
  if (verb == "tap-perk") {
    int id = 0;
    return ParsePerkId(command.argument, id) ? "" : "tap-perk needs a perk id such as 1101, not '" + command.argument + "'";
  }
  if (verb == "bot") return BotNameProblem(command.argument);
  if (verb == "type") return command.text.empty() ? "type needs the text to type" : "";
  if (verb == "hover") return command.argument.empty() ? "hover needs a widget id or off" : "";
  if (verb == "hover-nation") {
    return ParseNationId(command.argument) ? "" : "hover-nation needs a nation id such as US, not '" + command.argument + "'";
  }
  if (verb == "expect-calm") {
    double seconds = 0;
    return ParseSeconds(command.argument, seconds, kMaxWaitSeconds) && seconds > 0 ? "" : "expect-calm needs a number of real seconds";
  }
  if (verb == "expect-speed") {
    return SpeedByName(command.argument) && command.rest.empty() ? "" : "expect-speed needs paused, played or fast";
  }
  if (verb == "remember" || verb == "expect-remembered") {
    if (command.argument.empty() || command.rest.empty()) return verb + " needs a widget id and a file name";
    return verb == "remember" ? MissingFolderOf(command.rest) : "";
  }
  if (verb == "expect") {
    if (command.argument.empty()) return "expect needs a widget id";
    if (command.rest == "visible" || command.rest == "hidden" || command.rest.starts_with("text=")) return "";
    return "expect needs visible, hidden or text=<text>";
  }
  return "unknown command '" + verb + "'";
}

}  // namespace

std::unique_ptr<ScriptRunner> ScriptRunner::Load(const std::string& path, std::string& error) {
  std::error_code status;
  if (std::filesystem::is_directory(path, status)) {
    error = path + ": is a folder, not a script";
    return nullptr;
  }
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot be read";
    return nullptr;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path, error);
}

std::unique_ptr<ScriptRunner> ScriptRunner::Parse(const std::string& text, const std::string& name, std::string& error) {
  auto runner = std::unique_ptr<ScriptRunner>(new ScriptRunner());
  runner->name_ = name;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string_view content = Trim(line);
    if (content.empty() || content.front() == '#') continue;
    const auto [verb, afterVerb] = SplitWord(content);
    const auto [argument, rest] = SplitWord(afterVerb);
    // Typed text keeps its spaces: all of it after the one that ends the verb.
    const std::string_view typed = content.size() > verb.size() ? content.substr(verb.size() + 1) : std::string_view();
    ScriptCommand command{number, std::string(verb), std::string(argument), std::string(rest), std::string(typed)};
    if (const std::string problem = CheckCommand(command); !problem.empty()) {
      error = name + ":" + std::to_string(number) + ": " + Escaped(problem);
      return nullptr;
    }
    runner->commands_.push_back(std::move(command));
  }
  return runner;
}

// Game seconds pass only while the game runs: a game paused for a second (a popup waiting for the
// player) ends the fast-forward early rather than hanging the script, and so does the end panel.
ScriptRunner::Outcome ScriptRunner::FastForward(const ScriptCommand& command, Engine& engine) {
  const double now = engine.clock().Time();
  if (fastForwardUntil_ < 0) {
    double seconds = 0;
    ParseSeconds(command.argument, seconds, kMaxFastForwardSeconds);
    fastForwardUntil_ = now + seconds;
    pausedFrames_ = 0;
    fixedStepBefore_ = engine.clock().FixedStep();
  }
  // A bot closes its popups within a few frames; only a pause that lasts ends the fast-forward.
  pausedFrames_ = engine.clock().TimeScale() == 0 ? pausedFrames_ + 1 : 0;
  const bool stopped = pausedFrames_ > kPausedFrames || (pausedFrames_ > 0 && EndPanelShown(engine));
  if (now < fastForwardUntil_ && !stopped) {
    engine.SetDrawing(false);
    engine.clock().SetFixedStep(true);
    return Outcome::Wait;
  }
  fastForwardUntil_ = -1;
  engine.SetDrawing(true);
  engine.clock().SetFixedStep(fixedStepBefore_);
  return Outcome::Done;
}

// The press goes in on one frame and the release on the next, as a player's short tap.
ScriptRunner::Outcome ScriptRunner::Tap(const ScriptCommand& command, Engine& engine, double waited) {
  if (tap_.Active()) {
    tap_.Feed(engine.input());
    return Outcome::Wait;
  }
  if (tapAimed_) {
    tapAimed_ = false;
    return Outcome::Done;
  }
  const Aiming aiming = command.verb == "tap-nation" ? AimAtNation(engine, level_->level, tap_, command.argument)
                                                     : AimAtPerk(engine, tap_, command.argument);
  if (!aiming.problem.empty()) {
    if (aiming.retry && waited < kWidgetTimeout) return Outcome::Wait;
    Fail(command, aiming.problem);
    return Outcome::Failed;
  }
  tapAimed_ = true;
  tap_.Feed(engine.input());
  return Outcome::Wait;
}

// Characters reach the game as the platform's text events do, and only while a focused field has
// switched text input on; the script waits for that as for a widget.
ScriptRunner::Outcome ScriptRunner::Type(const ScriptCommand& command, Engine& engine, double waited) {
  if (!engine.textInput().Active()) {
    if (waited < kWidgetTimeout) return Outcome::Wait;
    Fail(command, "no text field takes typing (text input is off)");
    return Outcome::Failed;
  }
  char32_t codepoint = 0;
  for (std::size_t count = 0; count < kTypedPerFrame && NextCodePoint(command.text, typed_, codepoint); ++count) {
    engine.input().OnTextInput(codepoint);
  }
  if (typed_ < command.text.size()) return Outcome::Wait;
  typed_ = 0;
  return Outcome::Done;
}

// The mouse rests over a nation or a widget without a press, as a desktop player's does; "off"
// takes it out of the window.
ScriptRunner::Outcome ScriptRunner::Hover(const ScriptCommand& command, Engine& engine, double waited) {
  InputState& input = engine.input();
  if (command.argument == "off" && command.verb == "hover") {
    input.OnHover(false);
    return Outcome::Done;
  }
  Vector2 point;
  std::string problem;
  bool retry = true;
  if (command.verb == "hover-nation") {
    const Aiming aiming = PointAtNation(engine, level_->level, command.argument, point);
    problem = aiming.problem;
    retry = aiming.retry;
  } else if (const ui::Widget* widget = ui::FindWidget(engine, command.argument);
             widget && widget->IsVisibleInHierarchy()) {
    point = widget->ScreenRect().Center();
  } else {
    problem = "no visible widget '" + command.argument + "'";
  }
  if (!problem.empty()) {
    if (retry && waited < kWidgetTimeout) return Outcome::Wait;
    Fail(command, problem);
    return Outcome::Failed;
  }
  input.OnPointerMoved(point);
  input.OnHover(true);
  return Outcome::Done;
}

void ScriptRunner::CountPlayedSeconds(Engine& engine) {
  const LevelManager* level = level_->level;
  if (level != playedLevel_) {
    playedLevel_ = level;
    playedSeconds_ = 0;
  }
  if (level && level->ResumeGame() && !level->IsPaused()) playedSeconds_ += engine.clock().UnscaledDeltaTime();
}

// On average at most one pausing popup per the given real seconds of play in the current level.
ScriptRunner::Outcome ScriptRunner::ExpectCalm(const ScriptCommand& command) {
  const PopupPanelsUI* popups = level_->popups;
  if (!popups) {
    Fail(command, "no level with popups");
    return Outcome::Failed;
  }
  double seconds = 0;
  ParseSeconds(command.argument, seconds, kMaxWaitSeconds);
  const int shown = popups->PausingPopupsShown();
  const double perPopup = shown > 0 ? playedSeconds_ / shown : playedSeconds_;
  std::printf("Pausing popups: %d in %.0f real seconds of play, one per %.1f s\n", shown, playedSeconds_, perPopup);
  if (shown > 0 && perPopup < seconds) {
    Fail(command, "one pausing popup per " + std::to_string(perPopup) + " real seconds, more often than one per " +
                      command.argument);
    return Outcome::Failed;
  }
  return Outcome::Done;
}

// The speed in force in the current level, checked at once: a key's effect shows in the frame
// before the next command runs.
ScriptRunner::Outcome ScriptRunner::ExpectSpeed(const ScriptCommand& command) {
  const LevelManager* level = level_->level;
  if (!level) {
    Fail(command, "no level whose speed to check");
    return Outcome::Failed;
  }
  const GameSpeedState speed = level->CurrentGameSpeed();
  if (speed == SpeedByName(command.argument)) return Outcome::Done;
  Fail(command, "the level is " + std::string(SpeedName(speed)) + ", not " + command.argument);
  return Outcome::Failed;
}

// next_ stays on the failed command, and finished_ is what keeps Step from trying it again. The
// message has the same name:line: form as the errors of Parse.
void ScriptRunner::Fail(const ScriptCommand& command, const std::string& reason) {
  std::fprintf(stderr, "%s:%d: %s\n", name_.c_str(), command.line, reason.c_str());
  finished_ = true;
  exitCode_ = 2;
}

void ScriptRunner::Step(Engine& engine, const LevelSceneObjects& level, std::string& screenshot) {
  level_ = &level;
  if (keyReleasePending_) {
    engine.input().OnKeyReleased(static_cast<Key>(pendingKey_));
    keyReleasePending_ = false;
  }
  CountPlayedSeconds(engine);
  bot_.Act(engine, level);
  while (!finished_ && next_ < commands_.size()) {
    const ScriptCommand& command = commands_[next_];
    if (commandStart_ < 0) commandStart_ = engine.clock().RealTime();
    const Outcome outcome = Run(command, engine, screenshot);
    if (outcome == Outcome::Wait) return;
    if (outcome == Outcome::Failed) return;
    ++next_;
    commandStart_ = -1;
    // What a command did shows in the next frame; the next command runs after it.
    if (command.verb != "wait") return;
  }
  if (next_ >= commands_.size()) finished_ = true;
}

ScriptRunner::Outcome ScriptRunner::Run(const ScriptCommand& command, Engine& engine, std::string& screenshot) {
  const double waited = engine.clock().RealTime() - commandStart_;
  const std::string& verb = command.verb;
  if (verb == "wait") {
    double seconds = 0;
    ParseSeconds(command.argument, seconds, kMaxWaitSeconds);
    return waited >= seconds ? Outcome::Done : Outcome::Wait;
  }
  if (verb == "screenshot") {
    screenshot = command.argument;
    return Outcome::Done;
  }
  if (verb == "key") {
    const Key key = KeyByName(command.argument);
    engine.input().OnKeyPressed(key);
    pendingKey_ = static_cast<int>(key);
    keyReleasePending_ = true;
    return Outcome::Done;
  }
  if (verb == "tap-nation" || verb == "tap-perk") return Tap(command, engine, waited);
  if (verb == "fast-forward") return FastForward(command, engine);
  if (verb == "type") return Type(command, engine, waited);
  if (verb == "hover" || verb == "hover-nation") return Hover(command, engine, waited);
  if (verb == "expect-calm") return ExpectCalm(command);
  if (verb == "expect-speed") return ExpectSpeed(command);
  if (verb == "bot") {
    if (bot_.Attach(engine, *level_, command.argument)) return Outcome::Done;
    if (waited < kWidgetTimeout) return Outcome::Wait;
    Fail(command, "no running level to hand to the bot " + command.argument);
    return Outcome::Failed;
  }
  if (verb == "click-if-shown") {
    // What only some runs show (the daily gift needs an online store): a click now, or nothing.
    const ui::Widget* widget = ui::FindWidget(engine, command.argument);
    if (widget && widget->IsVisibleInHierarchy() && widget->IsInteractableInHierarchy()) {
      ui::ClickWidget(engine, command.argument);
    }
    return Outcome::Done;
  }
  if (verb == "click") {
    // Until the widget can take the click (a scene may still be loading), wait rather than warn.
    const ui::Widget* widget = ui::FindWidget(engine, command.argument);
    const bool ready = widget && widget->IsVisibleInHierarchy() && widget->IsInteractableInHierarchy();
    if (ready && ui::ClickWidget(engine, command.argument)) return Outcome::Done;
    if (waited < kWidgetTimeout) return Outcome::Wait;
    Fail(command, "no visible, interactable widget '" + command.argument + "'");
    return Outcome::Failed;
  }
  // expect, expect-remembered and remember
  const ui::Widget* widget = ui::FindWidget(engine, command.argument);
  const bool visible = widget && widget->IsVisibleInHierarchy();
  std::string failure;
  if (verb == "remember") {
    if (!visible) {
      failure = "widget '" + command.argument + "' is not visible";
    } else if (std::ofstream file(command.rest, std::ios::trunc); !(file << ui::WidgetText(*widget))) {
      Fail(command, "cannot write " + command.rest);
      return Outcome::Failed;
    }
  } else if (verb == "expect-remembered") {
    std::ifstream file(command.rest);
    std::stringstream remembered;
    remembered << file.rdbuf();
    if (!file) {
      Fail(command, "nothing remembered in " + command.rest);
      return Outcome::Failed;
    }
    if (!visible) {
      failure = "widget '" + command.argument + "' is not visible";
    } else if (const std::string shown = ui::WidgetText(*widget); shown != remembered.str()) {
      failure = "widget '" + command.argument + "' shows '" + shown + "', not the remembered '" + remembered.str() + "'";
    }
  } else if (command.rest == "visible") {
    if (!visible) failure = "widget '" + command.argument + "' is not visible";
  } else if (command.rest == "hidden") {
    if (visible) failure = "widget '" + command.argument + "' is visible";
  } else {
    const std::string expected = command.rest.substr(5);
    if (!visible) {
      failure = "widget '" + command.argument + "' is not visible";
    } else if (const std::string shown = ui::WidgetText(*widget); shown != expected) {
      failure = "widget '" + command.argument + "' shows '" + shown + "', not '" + expected + "'";
    }
  }
  if (failure.empty()) return Outcome::Done;
  if (waited < kWidgetTimeout) return Outcome::Wait;
  Fail(command, failure);
  return Outcome::Failed;
}

}  // namespace manifesto
