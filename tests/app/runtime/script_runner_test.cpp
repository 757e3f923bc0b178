// Automation scripts: parsing names the failing line; commands wait and fail with the line; a
// bot handed the running level plays it to its end through the popups that pause it.
#include "app/runtime/script_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/data_folder.h"
#include "app/scenes/game_scenes.h"
#include "game/game_content.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "nations/nation_id.h"
#include "news/released_news_data.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/localization.h"
#include "platform/null_renderer.h"
#include "ui/widget.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

TEST(ScriptRunner, AcceptsEveryCommandAndSkipsCommentsAndBlankLines) {
  std::string error;
  auto runner = ScriptRunner::Parse(
      "# start\n\nclick menu/ideology/Communism\nkey escape\nwait 0.5\nscreenshot a.png\n"
      "expect menu/title visible\nexpect menu/title text=Manifesto here\nexpect panel hidden\n"
      "tap-nation US\ntap-perk 1301\nbot greedy\nbot idle\nfast-forward 120\ntype Лига\nkey paste\n"
      "hover-nation IN\nhover hud/perksButton\nhover off\nexpect-speed paused\nexpect-speed played\nexpect-speed fast\n",
      "s.txt", error);
  EXPECT_NE(runner, nullptr);
  EXPECT_EQ(error, "");
}

TEST(ScriptRunner, BadLinesAreNamed) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"click a\njump b\n", "s.txt:2: unknown command 'jump'"},
      {"\n\nclick\n", "s.txt:3: click needs a widget id"},
      {"key hyperspace\n", "s.txt:1: unknown key 'hyperspace'"},
      {"wait soon\n", "s.txt:1: wait needs a number of seconds from 0 to 3600"},
      {"wait -1\n", "s.txt:1: wait needs a number of seconds from 0 to 3600"},
      // Waits that would never end.
      {"wait inf\n", "s.txt:1: wait needs a number of seconds from 0 to 3600"},
      {"wait nan\n", "s.txt:1: wait needs a number of seconds from 0 to 3600"},
      {"fast-forward 1e308\n", "s.txt:1: fast-forward needs a number of game seconds from 0 to 100000"},
      {"fast-forward infinity\n", "s.txt:1: fast-forward needs a number of game seconds from 0 to 100000"},
      // Control bytes of a line are shown escaped, never sent to the terminal.
      {"ju\x1b[2Jmp\n", "s.txt:1: unknown command 'ju\\x1B[2Jmp'"},
      {"screenshot /nonexistent/folder/a.png\n", "s.txt:1: the folder /nonexistent/folder does not exist"},
      {"expect a\n", "s.txt:1: expect needs visible, hidden, enabled, disabled or text=<text>"},
      {"expect a shown\n", "s.txt:1: expect needs visible, hidden, enabled, disabled or text=<text>"},
      {"screenshot\n", "s.txt:1: screenshot needs a file name"},
      {"fast-forward later\n", "s.txt:1: fast-forward needs a number of game seconds from 0 to 100000"},
      {"tap-nation Atlantis\n", "s.txt:1: tap-nation needs a nation id such as US, not 'Atlantis'"},
      {"tap-perk first\n", "s.txt:1: tap-perk needs a perk id such as 1101, not 'first'"},
      {"tap-perk 0\n", "s.txt:1: tap-perk needs a perk id such as 1101, not '0'"},
      {"click a\nbot\n", "s.txt:2: bot needs a name (one of idle, greedy, planner, random)"},
      {"bot Greedy\n", "s.txt:1: unknown bot 'Greedy' (one of idle, greedy, planner, random)"},
      {"type\n", "s.txt:1: type needs the text to type"},
      {"hover\n", "s.txt:1: hover needs a widget id or off"},
      {"hover-nation Mars\n", "s.txt:1: hover-nation needs a nation id such as US, not 'Mars'"},
      {"expect-speed\n", "s.txt:1: expect-speed needs paused, played or fast"},
      {"expect-speed Paused\n", "s.txt:1: expect-speed needs paused, played or fast"},
      {"expect-speed fast now\n", "s.txt:1: expect-speed needs paused, played or fast"},
  };
  for (const Case& bad : cases) {
    std::string error;
    EXPECT_EQ(ScriptRunner::Parse(bad.text, "s.txt", error), nullptr);
    EXPECT_EQ(error, bad.error);
  }
}

TEST(ScriptRunner, MissingFileIsAnError) {
  std::string error;
  EXPECT_EQ(ScriptRunner::Load("/nonexistent/script.txt", error), nullptr);
  EXPECT_EQ(error, "/nonexistent/script.txt: cannot be read");
  EXPECT_EQ(ScriptRunner::Load("/tmp", error), nullptr);
  EXPECT_EQ(error, "/tmp: is a folder, not a script");
}

// The game's own scenes and content, drawn into a null renderer, with a fresh in-memory store: a
// player's first level, with the tutorial ending at its first step, as the game runs a script.
class GameScript {
 public:
  GameScript() : renderer_({1280, 720}) {
    EngineOptions options;
    options.seed = 1;
    options.fixedStep = true;
    options.showTutorial = false;
    options.contentDir = ContentFolder();
    EngineServices services;
    services.renderer = &renderer_;
    engine_ = std::make_unique<Engine>(options, std::move(services));
    content_.contentDir = options.contentDir;
    engine_->localization().Load(options.contentDir);
    RegisterGameScenes(*engine_, content_, errors_, &level_);
    engine_->scenes().LoadScene(kStartupScene);
  }

  // Runs the script as the game's loop does, for at most `maxFrames`; its exit code.
  int Run(const std::string& text, int maxFrames) {
    std::string error;
    std::unique_ptr<ScriptRunner> runner = ScriptRunner::Parse(text, "s.txt", error);
    EXPECT_NE(runner, nullptr) << error;
    if (!runner) return -1;
    std::string screenshot;
    for (int frame = 0; frame < maxFrames && !runner->Finished(); ++frame) {
      engine_->input().BeginFrame();
      runner->Step(*engine_, level_, screenshot);
      engine_->RunFrame(Clock::kFixedStep);
    }
    EXPECT_TRUE(runner->Finished()) << "the script is still running";
    return runner->ExitCode();
  }

  bool Visible(std::string_view id) {
    const ui::Widget* widget = ui::FindWidget(*engine_, id);
    return widget && widget->IsVisibleInHierarchy();
  }

  Engine& engine() { return *engine_; }
  const LevelSceneObjects& level() const { return level_; }

 private:
  GameContent content_;
  ContentErrors errors_;
  LevelSceneObjects level_;
  NullRenderer renderer_;
  std::unique_ptr<Engine> engine_;
};

TEST(ScriptRunner, AGreedyBotPlaysANewLevelToItsEnd) {
  GameScript game;
  ASSERT_EQ(game.Run("click menu/startLanguage/apply\nclick menu/start\nclick menu/ideology/Communism\n"
                     "click menu/difficulty/Easy\nbot greedy\nfast-forward 100000\n",
                     60 * 60 * 60),
            0);
  const LevelManager* level = game.level().level;
  ASSERT_NE(level, nullptr);
  // A first level can only start where the tutorial does.
  EXPECT_EQ(level->FirstSelectedNationIndex(), static_cast<int>(NationId::US));
  EXPECT_GT(level->releasedNewsData() ? level->releasedNewsData()->news.size() : 0u, 0u);
  // The fast-forward ended with the level, not after its game seconds.
  EXPECT_TRUE(game.Visible("popup/end"));
  EXPECT_LT(game.engine().clock().Time(), 100000);
  EXPECT_FALSE(game.Visible("popup/news"));
}

// The settings popup pauses the level, and its save-and-quit leads to the menu: the pause must stay
// behind, or the menu's game-time animations (the credits roll) stand still.
TEST(ScriptRunner, ALevelLeftWhilePausedLeavesTheMenuClockRunning) {
  GameScript game;
  ASSERT_EQ(game.Run("click menu/startLanguage/apply\nclick menu/start\nclick menu/ideology/Communism\n"
                     "click menu/difficulty/Easy\ntap-nation US\nclick popup/settingsButton\n"
                     "click popup/settings/exit\nexpect menu/start visible\n",
                     60 * 60),
            0);
  EXPECT_EQ(game.engine().clock().TimeScale(), 1);
}

// The speed in force, checked in the frame after a key: the player's choice, then a pausing popup
// over it; a wrong speed, or no level at all, fails the script.
TEST(ScriptRunner, ExpectSpeedChecksTheSpeedInForce) {
  const std::string level =
      "click menu/startLanguage/apply\nclick menu/start\nclick menu/ideology/Communism\n"
      "click menu/difficulty/Easy\ntap-nation US\n";
  EXPECT_EQ(GameScript().Run(level + "expect-speed played\nkey 3\nexpect-speed fast\nkey space\n"
                                     "expect-speed paused\nkey space\nexpect-speed played\nkey escape\n"
                                     "expect popup/quit visible\nexpect-speed paused\n",
                             60 * 60),
            0);
  EXPECT_EQ(GameScript().Run(level + "key 3\nexpect-speed played\n", 60 * 60), 2);
  EXPECT_EQ(GameScript().Run("expect-speed played\n", 60), 2);
}

// Typing reaches a field only while its focus has switched text input on, as on the platform; the
// text keeps the spaces after the one that ends the verb.
TEST(ScriptRunner, TypingGoesToTheFocusedFieldOnly) {
  {
    GameScript game;
    EXPECT_EQ(game.Run("click menu/startLanguage/apply\ntype lost\n", 60 * 20), 2);
  }
  GameScript named;
  ASSERT_EQ(named.Run("click menu/startLanguage/apply\nclick menu/start\nclick menu/ideology/Communism\n"
                      "click menu/difficulty/name\ntype  Ёжи\nkey backspace\n"
                      "expect menu/difficulty/name text= Ёж\n",
                      60 * 20),
            0);
}

}  // namespace
}  // namespace manifesto
