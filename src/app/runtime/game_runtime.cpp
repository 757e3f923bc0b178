/*
 * Runs the game from parsed options to exit code. It first claims the data folder and checks the
 * content, then builds the platform, the services and the engine, registers the scenes and enters
 * the frame loop. Each turn of the loop pumps events, lets the script act, runs one engine frame
 * and, when paced, sleeps until the next is due. Screenshots pass through one shared path variable
 * that the loop or the script fills and a frameDrawn handler empties. Objects are declared in the
 * order they depend on each other, since they are destroyed in reverse.
 */
#include "app/runtime/game_runtime.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/runtime/content_check.h"
#include "app/runtime/data_folder.h"
#include "app/runtime/online_services.h"
#include "app/runtime/script_runner.h"
#include "app/scenes/game_scenes.h"
#include "game/game_content.h"
#include "game/my_game_manager.h"
#include "platform/desktop/desktop_browser.h"
#include "platform/desktop/desktop_share_sheet.h"
#include "platform/desktop/json_lines_analytics.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/renderer.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sqlite_preferences.h"

namespace manifesto {

namespace {

// The game stays playable without its store; it just cannot remember this session.
std::unique_ptr<Preferences> OpenPreferences(const std::string& dataDir, std::string& error) {
  // When the store does not open, `error` keeps the reason while the caller still gets working
  // preferences, held in memory. RunGame therefore tests the text, not the pointer, to learn that
  // nothing will be saved.
  auto preferences = SqlitePreferences::Open(dataDir + "/preferences.db", error);
  if (preferences) return preferences;
  return std::make_unique<MemoryPreferences>();
}

long long UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

int RunGame(const GameOptions& options) {
  const std::string dataDir = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
  std::string error;
  if (!EnsureFolder(dataDir, error)) {
    std::fprintf(stderr, "manifesto: %s\n", error.c_str());
    return 2;
  }
  // Taken before the log, the store or the analytics file is touched, and declared early so that
  // it is released after the engine and its services are gone.
  const std::unique_ptr<DataFolderLock> lock = DataFolderLock::Acquire(dataDir, error);
  if (!lock) {
    std::fprintf(stderr, "manifesto: %s\n", error.c_str());
    return 2;
  }
  const std::string contentDir = ContentFolder();
  // Never a level on half a world: content that fails its loaders stops the game here.
  GameContent content;
  // Read once: the check's texts become the engine's.
  Localization texts;
  if (const std::string problem = LoadContentToPlay(contentDir, content, texts); !problem.empty()) {
    std::fprintf(stderr, "manifesto: %s\n", problem.c_str());
    return 2;
  }
  if (const std::string problem = MissingFolderOf(options.screenshot); !problem.empty()) {
    std::fprintf(stderr, "manifesto: --screenshot: %s\n", problem.c_str());
    return 2;
  }

  PlatformOptions platformOptions;
  platformOptions.width = options.windowWidth;
  platformOptions.height = options.windowHeight;
  platformOptions.fullscreen = options.fullscreen;
  platformOptions.headless = options.headless;
  platformOptions.contentDir = contentDir;
  auto platform = SdlPlatform::Create(platformOptions, error);
  if (!platform) {
    std::fprintf(stderr, "manifesto: %s\n", error.c_str());
    return 1;
  }

  EngineOptions engineOptions;
  // Without --seed the clock picks the seed, so two runs started in different seconds differ; a
  // given seed, 0 included, is used as it is.
  engineOptions.seed = options.seed.value_or(static_cast<std::uint64_t>(UnixSeconds()));
  engineOptions.fixedStep = options.fixedStep;
  engineOptions.showTutorial = options.script.empty() || options.tutorial;
  engineOptions.contentDir = contentDir;
  engineOptions.dataDir = dataDir;
  // Failures of the online part and of the store are kept in strings and do not end the run. They
  // are logged further down, once the engine has opened its log file.
  std::string onlineError;
  // Outlives the engine: the engine's network services talk to it until they go.
  OnlineServices online(options.server, dataDir, onlineError);
  std::string storeError;
  // What the store says while it opens (a file moved aside) also belongs in the log file.
  Log::Current().OpenFile(dataDir + "/manifesto.log");
  EngineServices services;
  services.preferences = OpenPreferences(dataDir, storeError);
  // The engine gets plain pointers to the renderer and the audio, which the platform owns; the
  // platform is declared earlier and so outlives it.
  services.renderer = &platform->renderer();
  services.audio = &platform->audio();
  services.textInput = platform->MakeTextInput();
  services.analytics = std::make_unique<JsonLinesAnalytics>(dataDir + "/analytics.jsonl", UnixSeconds);
  Renderer& renderer = platform->renderer();
  auto saveFrame = [&renderer](const std::string& path) { return renderer.SaveScreenshot(path); };
  auto shareSheet = std::make_unique<DesktopShareSheet>(
      dataDir + "/shared", DesktopShareSheet::Hooks{UnixSeconds, saveFrame, SetSdlClipboardText});
  // Taken before the pointer is moved into the services. The move hands over ownership but leaves
  // the object in place, so the frame handler below can go on using it.
  DesktopShareSheet& sharing = *shareSheet;
  services.shareSheet = std::move(shareSheet);
  // Headless runs keep the recording stand-in: automation never opens a real browser.
  if (!options.headless) services.browser = std::make_unique<DesktopBrowser>();
  online.Fill(services, dataDir, options.headless);
  Engine engine(engineOptions, std::move(services));
  if (!engine.log().OpenFile(dataDir + "/manifesto.log")) LogWarning("Cannot write the log file in " + dataDir);
  LogInfo("Manifesto starting; data folder " + dataDir);
  if (!onlineError.empty()) LogError("Online store unavailable in this run: " + onlineError);
  if (!storeError.empty()) LogError("Stored preferences unavailable, nothing will be saved: " + storeError);
  platform->onBackground = [&engine] { engine.OnApplicationBackground(); };
  platform->onActiveChanged = [&engine](bool active) { engine.OnApplicationActive(active); };

  ContentErrors contentErrors;
  // The texts are moved out of `texts`, which must not be read after this. They have to arrive
  // before --lang is checked on the next line.
  engine.localization().TakeTexts(std::move(texts));
  if (!options.language.empty() && !engine.localization().SetCurrentLanguage(options.language)) {
    std::fprintf(stderr, "manifesto: --lang '%s' is not a shipped language\n", options.language.c_str());
    return 2;
  }
  engine.localization().SetDeviceLanguage(options.language);
  // Shared by address: the scenes receive a pointer to it, and the script reads it in each Step to
  // reach the level on show.
  LevelSceneObjects shownLevel;
  RegisterGameScenes(engine, content, contentErrors, &shownLevel, online.BaseUrl());

  std::unique_ptr<ScriptRunner> script;
  if (!options.script.empty()) {
    script = ScriptRunner::Load(options.script, error);
    if (!script) {
      std::fprintf(stderr, "manifesto: %s\n", error.c_str());
      return 2;
    }
  }

  engine.scenes().LoadScene(kStartupScene);
  // --lang wins over the stored language index that the game manager applied at start-up.
  if (!options.language.empty()) engine.localization().SetCurrentLanguage(options.language);

  std::string pendingScreenshot;
  bool screenshotFailed = false;
  // The picture is taken from here because only a drawn frame can be saved. The path is cleared
  // even when saving fails, so each request is tried once and the failure is remembered for the
  // exit code.
  Subscription screenshotOnDraw = engine.frameDrawn.AddScoped([&] {
    if (pendingScreenshot.empty()) return;
    if (!engine.renderer().SaveScreenshot(pendingScreenshot)) {
      LogError("Cannot save the screenshot " + pendingScreenshot);
      screenshotFailed = true;
    }
    pendingScreenshot.clear();
  });
  Subscription shareOnDraw = engine.frameDrawn.AddScoped([&sharing] { sharing.OnFrameDrawn(); });

  using Steady = std::chrono::steady_clock;
  // Only a headless run with a fixed step goes unpaced: nobody watches it, and its game time does
  // not follow the clock. Either flag alone still sleeps between frames.
  const bool paced = !(options.headless && options.fixedStep);
  auto previous = Steady::now();
  int exitCode = 0;
  for (long long frame = 0;; ++frame) {
    platform->PumpEvents(engine.input());
    if (platform->QuitRequested() || engine.QuitRequested()) break;
    if (engine.input().KeyPressedThisFrame(Key::F11)) platform->ToggleFullscreen();
    // Frames count from 0, so with --frames 3 the last one is frame 2, where 2 + 1 >= 3. With 0
    // this stays false and the loop runs until something asks to quit.
    const bool lastFrame = options.frames > 0 && frame + 1 >= options.frames;
    // Requested before RunFrame, so that the handler finds the path when this very frame is drawn.
    if (lastFrame && !options.screenshot.empty()) pendingScreenshot = options.screenshot;
    if (script) script->Step(engine, shownLevel, pendingScreenshot);

    const auto now = Steady::now();
    engine.RunFrame(std::chrono::duration<float>(now - previous).count());
    previous = now;

    if (script && script->Finished()) {
      exitCode = script->ExitCode();
      // The script is seen to be finished only after its frame was drawn, too late to ask for that
      // picture, so one more frame is run for it. On the last frame the request was already made
      // above.
      if (!options.screenshot.empty() && !lastFrame) {
        pendingScreenshot = options.screenshot;
        engine.RunFrame(Clock::kFixedStep);
      }
      break;
    }
    if (lastFrame) break;
    // A script that is fast-forwarding skips the sleep, so its frames follow each other as quickly
    // as they can be run.
    if (paced && !(script && script->FastForwarding())) {
      // The wait is measured from `now`, taken before the frame ran, so the time spent on the
      // frame is part of its length. At a target of 50 a frame that took 5 ms sleeps about 15 ms.
      // The lower bound of 1 rules out dividing by zero or a negative rate.
      const auto frameLength = std::chrono::duration<double>(1.0 / std::max(1, engine.targetFrameRate));
      std::this_thread::sleep_until(now + std::chrono::duration_cast<Steady::duration>(frameLength));
    }
  }
  engine.OnApplicationQuit();
  LogInfo("Manifesto quitting");
  // A picture that was asked for and not written is a failed run, not a quiet one.
  return exitCode == 0 && screenshotFailed ? 2 : exitCode;
}

}  // namespace manifesto
