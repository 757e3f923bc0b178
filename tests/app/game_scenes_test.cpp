// The game's own start-up: the menu loads behind the loading screen, whose bar is full when the
// load is done, so that the menu shows on the fifth frame.
#include "app/scenes/game_scenes.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/runtime/data_folder.h"
#include "game/game_content.h"
#include "game/my_game_manager.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/null_renderer.h"
#include "ui/widget.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

TEST(GameScenes, TheMenuShowsOnTheFifthFrame) {
  NullRenderer renderer({1280, 720});
  EngineOptions options;
  options.fixedStep = true;
  options.contentDir = ContentFolder();
  EngineServices services;
  services.renderer = &renderer;
  GameContent content;
  content.contentDir = options.contentDir;
  ContentErrors errors;
  Engine engine(options, std::move(services));
  engine.localization().Load(options.contentDir);
  RegisterGameScenes(engine, content, errors);
  engine.scenes().LoadScene(kStartupScene);
  MyGameManager* manager = MyGameManager::Instance();
  ASSERT_NE(manager, nullptr);

  int frames = 0;
  for (; frames < 600 && manager->LoadingScreenShown(); ++frames) engine.RunFrame(Clock::kFixedStep);
  // The first step runs as the load starts, the other four one a frame; the bar is then full. Fewer
  // steps would leave it to creep to full at its slow rate for seconds.
  EXPECT_EQ(frames, 5) << "the menu's loading steps, one a frame, are five";
  EXPECT_EQ(engine.scenes().ActiveSceneIndex(), kMenuScene);
  const ui::Widget* loading = ui::FindWidget(engine, "loading/background");
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->IsVisibleInHierarchy()) << "the screen hides on the frame its routine hides it, not the next";
  EXPECT_TRUE(errors.Empty());
}

}  // namespace
}  // namespace manifesto
