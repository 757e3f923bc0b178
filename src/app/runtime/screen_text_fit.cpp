/*
 * Runs the real game without a window and measures the texts of its screens in each language.
 * Create builds the platform, engine and scenes; Measure then goes through the startup scene, the
 * menu, the tutorials and one level per ideology, moving on by running frames until the wanted
 * scene is active. The stored tutorial flag decides what a scene shows, so it is written before
 * the scene loads. Misfits gather in one list, and repeats are removed at the end.
 */
#include "app/runtime/screen_text_fit.h"

#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "app/runtime/level_text_fit.h"
#include "app/runtime/menu_text_fit.h"
#include "app/scenes/game_scenes.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/utf8.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/ui_tutorial_manager.h"
#include "ui/canvas.h"
#include "ui/widget_automation.h"

namespace manifesto {

namespace {

// Enough for the menu to load behind the loading screen, in fixed frames.
constexpr int kMaximumLoadingFrames = 3000;
// War mode shows the most: the dead and their bars.
const FreedomModeData kFreedomMode{.FirstNationFollowersPercent = 10,
                                   .ImpactNewsProbability = 1,
                                   .IdeologyColor = "#CC2229FF",
                                   .WarMode = true,
                                   .MaxReaction = 15000};

void Frame(Engine& engine) {
  engine.input().BeginFrame();
  engine.RunFrame(Clock::kFixedStep);
}

// The scene is tested before a frame is run, so one already loaded returns at once. IsLoading
// matters when one level follows another: the active index already matches while the next level is
// still loading. On false the caller gives up that screen.
bool RunUntilScene(Engine& engine, int scene) {
  for (int frame = 0; frame < kMaximumLoadingFrames; ++frame) {
    if (engine.scenes().ActiveSceneIndex() == scene && !engine.scenes().IsLoading()) return true;
    Frame(engine);
  }
  LogError("Text fit: scene " + std::to_string(scene) + " did not load");
  return false;
}

void ForEachLanguage(Engine& engine, const std::function<void()>& measure) {
  Localization& localization = engine.localization();
  // Kept as a copy, since the loop changes the current language; it is restored at the end so that
  // frames run afterwards use the same language as before.
  const std::string current = localization.CurrentLanguage();
  for (const LanguageInfo& language : localization.Languages()) {
    localization.SetCurrentLanguage(language.code);
    measure();
  }
  localization.SetCurrentLanguage(current);
}

void MeasureCanvases(Engine& engine, const ui::TextFitOptions& options, std::vector<ui::TextMisfit>& misfits) {
  for (ui::Canvas* canvas : engine.scenes().FindAll<ui::Canvas>()) ui::MeasureTextFit(*canvas, options, misfits);
}

// The player may keep the ideology's name as the movement's name, in any language: the longest one.
std::string LongestName(const Localization& localization, const IdeologyItem& item) {
  std::string longest;
  for (const LanguageInfo& language : localization.Languages()) {
    std::string name = localization.GetTranslation(item.nameTerm, language.code);
    // Counts code points and not bytes: a Cyrillic letter takes two bytes in UTF-8, so a
    // nine-letter name would count as 18 and beat a longer Latin one. On equal lengths the earlier
    // language wins.
    if (CountCodePoints(name) > CountCodePoints(longest)) longest = std::move(name);
  }
  return longest;
}

void MeasureMenu(Engine& engine, const ui::TextFitOptions& options, std::vector<ui::TextMisfit>& misfits) {
  // Filled before the first language is measured, so that the list has its scores in all of them.
  FillBestScores(engine);
  ForEachLanguage(engine, [&] {
    MeasureCanvases(engine, options, misfits);
    MeasureMenuContents(engine, options, misfits);
  });
}

// The menu's completed-level popup names the previous ideology: the longest name is the hard case.
void StoreLongestPreviousIdeology(Engine& engine, const std::string& contentDir) {
  GameContent ideologies;
  ideologies.contentDir = contentDir;
  ContentErrors ignored;
  // The ideologies are loaded here separately because this runs before the startup scene, when
  // there is no manager to ask. Loading errors are dropped, as this copy only serves to pick an
  // index; with an empty list the index stays 0.
  LoadIdeologies(ideologies, ignored);
  std::size_t longest = 0;
  for (std::size_t i = 0; i < ideologies.ideologies.size(); ++i) {
    const Localization& localization = engine.localization();
    if (CountCodePoints(LongestName(localization, ideologies.ideologies[i])) >
        CountCodePoints(LongestName(localization, ideologies.ideologies[longest]))) {
      longest = i;
    }
  }
  Write(engine.preferences(), keys::PrevIdeologyIndex, static_cast<int>(longest));
  Write(engine.preferences(), keys::PrevDifficultIndex, 1);
}

void MeasureLevel(Engine& engine, const LevelSceneObjects& level, MyGameManager& manager, const IdeologyItem& item,
                  const ui::TextFitOptions& options, MeasuredContents& measured, std::vector<ui::TextMisfit>& misfits) {
  // The old level's data is cleared first, since the choices below are what StartGame begins with.
  // The custom name comes after the selection it belongs to.
  manager.ResetLevelData();
  manager.SelectIdeology(item);
  if (item.ideologyType == IdeologyType::FreedomMode) manager.SetFreedomModeData(kFreedomMode);
  manager.SetIdeologyCustomName(LongestName(engine.localization(), item));
  manager.SetDifficult(GameDifficult::Normal);
  manager.StartGame();
  if (!RunUntilScene(engine, kLevelScene)) return;
  // The level and its screens start on the first frames.
  Frame(engine);
  Frame(engine);
  ForEachLanguage(engine, [&] {
    // `level` is the struct the scenes were registered with, so its pointers are read only here,
    // once the level scene has loaded.
    MeasureCanvases(engine, options, misfits);
    MeasureLevelContents(engine, level, options, measured, misfits);
  });
}

// Every step of the tutorial running on the screen, its text in its panel in each language, and the
// question before skipping it.
static void MeasureTutorialSteps(Engine& engine, TutorialSequencer* tutorial, const ui::TextFitOptions& options,
                          std::vector<ui::TextMisfit>& misfits) {
  if (!tutorial) {
    LogError("Text fit: no tutorial on the screen");
    return;
  }
  bool first = true;
  // The frame limit covers the whole tutorial, not one step. Frames in which no step is presented
  // yet only use it up, so a tutorial that gets stuck still ends the loop.
  for (int frame = 0; frame < kMaximumLoadingFrames && tutorial->Running(); ++frame) {
    Frame(engine);
    if (!tutorial->Presented()) continue;
    // The skip question is opened only with the first presented step and measured together with
    // it. It is cancelled only if the click opened it, so that the tutorial can go on.
    const bool asking = first && ui::ClickWidget(engine, "tutorial/skip");
    first = false;
    ForEachLanguage(engine, [&] { MeasureCanvases(engine, options, misfits); });
    if (asking) ui::ClickWidget(engine, "tutorial/skipPanel/cancel");
    // The last step's end destroys the tutorial at the end of this frame.
    if (tutorial->CurrentIndex() + 1 == static_cast<int>(tutorial->TutorialData().size())) break;
    tutorial->Next();
  }
}

static void MeasureLevelTutorial(Engine& engine, MyGameManager& manager, IdeologyType ideology, const ui::TextFitOptions& options,
                          std::vector<ui::TextMisfit>& misfits) {
  manager.ResetLevelData();
  manager.SelectIdeology(ideology);
  manager.SetDifficult(GameDifficult::Normal);
  manager.StartGame();
  if (!RunUntilScene(engine, kLevelScene)) return;
  Frame(engine);
  // The instance is asked for only after a frame has run in the level, because the tutorial
  // belongs to that scene.
  MeasureTutorialSteps(engine, TutorialManager::Instance(), options, misfits);
}

// Rows of a list ("hud/news/3/year") share their layout: one of them stands for all.
std::string WithoutNumbers(const std::string& id) {
  std::string shape;
  for (char c : id) {
    if (c < '0' || c > '9') {
      shape += c;
    } else if (shape.empty() || shape.back() != '#') {
      shape += '#';
    }
  }
  return shape;
}

void RemoveRepeats(std::vector<ui::TextMisfit>& misfits) {
  // The text and language are part of the key: rows 0 and 3 with the same text leave one misfit,
  // while different texts in the same column are both kept.
  std::set<std::tuple<std::string, std::string, std::string>> seen;
  std::erase_if(misfits, [&seen](const ui::TextMisfit& misfit) {
    return !seen.emplace(WithoutNumbers(misfit.widgetId), misfit.language, misfit.text).second;
  });
}

}  // namespace

std::unique_ptr<ScreenTextFit> ScreenTextFit::Create(const std::string& contentDir, std::string& error) {
  PlatformOptions platformOptions;
  platformOptions.headless = true;
  platformOptions.contentDir = contentDir;
  auto platform = SdlPlatform::Create(platformOptions, error);
  if (!platform) return nullptr;
  std::unique_ptr<ScreenTextFit> fit(new ScreenTextFit);
  fit->platform_ = std::move(platform);
  fit->content_.contentDir = contentDir;
  EngineOptions options;
  // A fixed seed and a fixed step make two runs see the same level, so their misfits can be
  // compared.
  options.seed = 1;
  options.fixedStep = true;
  options.contentDir = contentDir;
  EngineServices services;
  // The engine borrows the renderer and audio by pointer, so the platform has to outlive it.
  services.renderer = &fit->platform_->renderer();
  services.audio = &fit->platform_->audio();
  fit->engine_ = std::make_unique<Engine>(options, std::move(services));
  fit->engine_->localization().Load(contentDir);
  // The scenes receive the address of level_, so the object is already on the heap here and must
  // not be moved or copied afterwards.
  RegisterGameScenes(*fit->engine_, fit->content_, fit->errors_, &fit->level_);
  return fit;
}

ScreenTextFit::~ScreenTextFit() = default;

std::vector<ui::TextMisfit> ScreenTextFit::Measure(const ui::TextFitOptions& options) {
  Engine& engine = *engine_;
  std::vector<ui::TextMisfit> misfits;
  // Past the tutorial, as most levels are played; a fresh level then opens with its introduction
  // (the tutorials are measured on their own).
  Write(engine.preferences(), keys::Tutorial, 1);
  // Measuring needs the layout, not the picture, so the frames skip drawing.
  engine.SetDrawing(false);
  StoreLongestPreviousIdeology(engine, content_.contentDir);

  engine.scenes().LoadScene(kStartupScene);
  Frame(engine);
  ForEachLanguage(engine, [&] { MeasureCanvases(engine, options, misfits); });
  MyGameManager* manager = MyGameManager::Instance();
  // The manager is asked for after the startup scene has run. If the menu does not load, the
  // misfits found so far are returned.
  if (!manager || !RunUntilScene(engine, kMenuScene)) return misfits;
  MeasureMenu(engine, options, misfits);
  // The tutorials show until the level tutorial is done: the menu's first, then the level's and
  // Militarism's in levels.
  Write(engine.preferences(), keys::Tutorial, 0);
  // The menu is loaded again because the flag has just changed, and the tutorial has to start with
  // the scene.
  engine.scenes().LoadScene(kMenuScene);
  if (!RunUntilScene(engine, kMenuScene)) return misfits;
  Frame(engine);
  MeasureTutorialSteps(engine, UITutorialManager::Instance(), options, misfits);
  for (IdeologyType ideology : {IdeologyType::Communism, IdeologyType::Militarism}) {
    MeasureLevelTutorial(engine, *manager, ideology, options, misfits);
  }
  Write(engine.preferences(), keys::Tutorial, 1);
  // A copy, so the items passed to MeasureLevel stay valid whatever selecting and loading do to
  // the manager's own list.
  const std::vector<IdeologyItem> ideologies = manager->ideologyItems;
  // One set of keys for all levels: what the first ideology's level measured is skipped in the
  // later ones unless it reads differently there.
  MeasuredContents measured;
  for (const IdeologyItem& item : ideologies) MeasureLevel(engine, level_, *manager, item, options, measured, misfits);
  RemoveRepeats(misfits);
  return misfits;
}

}  // namespace manifesto
