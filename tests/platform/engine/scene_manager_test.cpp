// Scenes: creation steps before start steps, deferred destruction and loads, persistent objects,
// asynchronous progress, and Instance() lookups that never outlive their engine.
#include "platform/scene_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace manifesto {
namespace {

// Records each lifecycle call as a phase and a name in a log owned by the test, so one comparison
// checks the order across several objects. The fixture runs an engine that does not draw, and
// Frame advances it by one fixed step. Scenes are registered under an index as build functions; a
// load runs them, and objects then start and update in later frames. Loads and destruction asked
// for during a frame wait for its end.
class Recorder : public SceneObject {
 public:
  Recorder(std::vector<std::string>& log, std::string name) : SceneObject(name), log_(log) {}
  void Awake() override { log_.push_back("awake " + Name()); }
  void Start() override { log_.push_back("start " + Name()); }
  void Update() override { log_.push_back("update " + Name()); }
  void OnDisable() override { log_.push_back("disable " + Name()); }
  void OnDestroy() override { log_.push_back("destroy " + Name()); }

 private:
  std::vector<std::string>& log_;
};

class Manager : public SceneObject {
 public:
  static Manager* Instance() { return Engine::Current().Instance<Manager>(); }
  void Awake() override {
    // The first copy finds itself and stays; a later copy finds the first and removes itself.
    if (Instance() != this) Destroy();
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void Frame() { engine.RunFrame(Clock::kFixedStep); }
  std::vector<std::string> log;  // outlives the engine, whose shutdown still records
  Engine engine{EngineOptions{.seed = 1, .fixedStep = true, .draw = false}, EngineServices{}};
};

TEST_F(SceneTest, EveryCreationStepRunsBeforeAnyStartStep) {
  engine.scenes().Register(1, [this](SceneBuild& build) {
    build.Create<Recorder>(log, "a");
    build.Create<Recorder>(log, "b");
  });
  engine.scenes().LoadScene(1);
  // Outside a frame LoadScene builds at once, so both awake lines are there before any Frame.
  EXPECT_EQ(log, (std::vector<std::string>{"awake a", "awake b"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"awake a", "awake b", "start a", "start b", "update a", "update b"}));
}

class Loader : public Recorder {
 public:
  using Recorder::Recorder;
  void Update() override {
    // Records the update before asking for the load, so the log shows what still runs after the
    // request.
    Recorder::Update();
    engine().scenes().LoadScene(2);
  }
};

TEST_F(SceneTest, ALoadAskedDuringAFrameTakesEffectAtItsEndAndKeepsPersistentObjects) {
  engine.scenes().Register(1, [this](SceneBuild& build) {
    build.Create<Loader>(log, "menu");
    build.Create<Recorder>(log, "after");
  });
  engine.scenes().Register(2, [this](SceneBuild& build) { build.Create<Recorder>(log, "level"); });
  auto& persistent = engine.scenes().Instantiate<Recorder>(log, "kept");
  persistent.DontDestroyOnLoad();
  engine.scenes().LoadScene(1);
  // Drops the awake lines, so the expected list begins with the first frame's start steps.
  log.clear();
  Frame();
  EXPECT_EQ(engine.scenes().ActiveSceneIndex(), 2);
  // "after" still updates although "menu" has already asked for scene 2. The old objects are then
  // disabled and destroyed one by one, "kept" is spared, and "level" is awake but starts only in a
  // later frame.
  EXPECT_EQ(log, (std::vector<std::string>{"start kept", "start menu", "start after", "update kept", "update menu",
                                           "update after", "disable menu", "destroy menu", "disable after",
                                           "destroy after", "awake level"}));
  EXPECT_EQ(engine.scenes().FindAll<Recorder>().size(), 2u);
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndStopsRoutines) {
  auto& object = engine.scenes().Instantiate<Recorder>(log, "x");
  int ticks = 0;
  // The coroutine reads its captures through this closure, so the closure must be a named local
  // that outlives the routine, not a temporary.
  auto counter = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  object.StartRoutine(counter());
  Frame();
  object.Destroy();
  // Lookups skip a destroyed object at once, although its OnDestroy runs only in the next frame.
  EXPECT_EQ(engine.scenes().Find<Recorder>(), nullptr);
  Frame();
  const int after = ticks;
  Frame();
  EXPECT_EQ(ticks, after);
  EXPECT_EQ(log.back(), "destroy x");
}

TEST_F(SceneTest, AsynchronousLoadReportsProgressStepByStep) {
  int stepsRun = 0;
  engine.scenes().Register(1, [&](SceneBuild& build) {
    // Progress counts these four steps, a quarter each: one runs in the call and three in the
    // frames that follow. Quarters are exact in a float, so the values can be compared for
    // equality.
    for (int i = 0; i < 4; ++i) build.AddStep([&] { ++stepsRun; });
    build.Create<Recorder>(log, "menu");
  });
  auto progress = engine.scenes().LoadSceneAsync(1);
  // The first step runs at once; the scene still waits for the end of a frame.
  std::vector<float> seen{progress->progress};
  EXPECT_TRUE(log.empty());
  while (!progress->isDone) {
    Frame();
    seen.push_back(progress->progress);
  }
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(stepsRun, 4);
  EXPECT_EQ(log, std::vector<std::string>{"awake menu"});
}

TEST_F(SceneTest, InstanceFindsTheFirstAndASecondCopyDestroysItself) {
  auto& first = engine.scenes().Instantiate<Manager>();
  auto& second = engine.scenes().Instantiate<Manager>();
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_TRUE(second.IsDestroyed());
  first.Destroy();
  Frame();
  // The second copy had already destroyed itself, so no Manager is left to take the first one's
  // place.
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SceneInstances, DoNotLeakBetweenEngines) {
  {
    Engine engine(EngineOptions{.draw = false}, EngineServices{});
    engine.scenes().Instantiate<Manager>();
    EXPECT_NE(Manager::Instance(), nullptr);
  }
  Engine engine(EngineOptions{.draw = false}, EngineServices{});
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
}  // namespace manifesto
