// The sim's level: bots take their first nation through a tap, runs repeat exactly, the day
// limit holds, a stored level resumes or is abandoned as asked, and taps reach the map through
// any affine camera.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "app/bots/nation_tap.h"
#include "app/runtime/data_folder.h"
#include "app/runtime/sim_level.h"
#include "app/runtime/sim_session.h"
#include "game/content_errors.h"
#include "game/freedom_mode_setup.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "level/world_camera.h"
#include "nations/nation.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

// Frames the tests reckon for one calendar day. Every frame limit below is a multiple of it with a
// day or two of slack, so a small change in when the calendar starts does not fail a test.
constexpr int kFramesPerDay = 120;

SimOptions Options(const std::string& bot, int maxDays) {
  SimOptions options;
  options.bot = bot;
  options.maxDays = maxDays;
  return options;
}

// An error is reported with EXPECT, so a failed run marks the test as failed but still hands back
// its report; the caller's own checks then run on whatever the report holds. Tests that leave out
// the seed all play seed 1.
LevelReport Play(const SimOptions& options, std::uint64_t seed = 1) {
  SimLevelResult result = PlaySimLevel(options, seed, stdout);
  EXPECT_EQ(result.error, "");
  return result.report;
}

// The NationId of the nation each bot is expected to tap first.
int MostPopulous(const LevelManager& level) {
  const Nation* best = nullptr;
  for (const Nation* nation : level.nations) {
    // The strict comparison keeps the first of several equally populous nations, so the result
    // depends on the order of level.nations only in a tie.
    if (!best || nation->NationItem().population > best->NationItem().population) best = nation;
  }
  // Needs a level with at least one nation: with an empty list best would still be null here.
  return static_cast<int>(best->NationItem().id);
}

// Covers the whole way of a bot's first move: a tap is made, the level takes it and the clock
// starts. "idle" is expected to end on nation id 0, "greedy" on the most populous nation.
TEST(SimLevel, BotsTapTheirFirstNation) {
  struct Case {
    const char* bot;
    bool mostPopulous;
  };
  for (const Case& test : {Case{"idle", false}, Case{"greedy", true}}) {
    SCOPED_TRACE(test.bot);
    std::string error;
    std::unique_ptr<SimSession> session = SimSession::Start(Options(test.bot, 10), 1, error);
    ASSERT_TRUE(session) << error;
    LevelManager& level = session->level();
    // The state is read before each step, so the loop ends as soon as the level runs and gives the
    // bot ten frames at most. The assertion after it stops the test if the tap never arrived.
    for (int frame = 0; frame < 10 && !level.ResumeGame(); ++frame) session->Step();
    ASSERT_TRUE(level.ResumeGame()) << "the tap on the first nation never reached the level";
    EXPECT_EQ(level.FirstSelectedNationIndex(), test.mostPopulous ? MostPopulous(level) : 0);
    // 360 frames are three days' worth, yet only day 2 is demanded, which leaves a day for the
    // start of the calendar.
    for (int frame = 0; frame < 3 * kFramesPerDay; ++frame) session->Step();
    EXPECT_GE(session->calendar().DaysFromStart, 2) << "the calendar runs once the first nation is taken";
  }
}

TEST(SimLevel, SameSeedSameReportAndTheDayLimitHolds) {
  const SimOptions options = Options("greedy", 25);
  LevelReport first = Play(options, 7);
  LevelReport second = Play(options, 7);
  // Both runs use seed 7 and stop at the limit of 25 days, so the outcome is "timeout" and not a
  // victory or defeat.
  EXPECT_EQ(first.outcome, "timeout");
  EXPECT_EQ(first.days, 25);
  EXPECT_EQ(first.seed, 7u);
  // Wall time differs between two runs of the same level. Setting it to zero in both reports lets
  // the texts be compared whole, so any other member that differs fails the test.
  first.wallMs = second.wallMs = 0;
  EXPECT_EQ(ReportJson(first), ReportJson(second));
}

TEST(SimLevel, FreedomModeWithoutSettingsPlaysThePanelsInitialOnes) {
  SimOptions options = Options("idle", 10);
  // No freedom settings are given on purpose: the session has to fill them in, and the test reads
  // the expected values from the same content folder instead of repeating them here.
  options.ideology = IdeologyType::FreedomMode;
  std::string error;
  std::unique_ptr<SimSession> session = SimSession::Start(options, 1, error);
  ASSERT_TRUE(session) << error;
  ContentErrors errors;
  const FreedomModeSetup setup = LoadFreedomModeSetup(ContentFolder(), errors);
  // Both pointers are checked before the reference below is bound to what they lead to.
  ASSERT_TRUE(MyGameManager::Instance() && MyGameManager::Instance()->FreedomModeData());
  const FreedomModeData& played = *MyGameManager::Instance()->FreedomModeData();
  EXPECT_EQ(played.FirstNationFollowersPercent, static_cast<int>(setup.firstNationPercent.initial));
  EXPECT_EQ(played.MaxReaction, setup.maxReaction.initial);
  EXPECT_EQ(played.ImpactNewsProbability, setup.newsImpact);
  EXPECT_EQ(played.WarMode, setup.warMode);
  // The setup keeps its initial colour as an index into its list of colours, while the played data
  // holds the colour text itself, so the index is resolved before comparing.
  EXPECT_EQ(played.IdeologyColor, setup.colors[static_cast<std::size_t>(setup.initialColor)]);
}

TEST(SimLevel, StoredLevelResumesOnlyWhenAsked) {
  TemporaryDirectory directory;
  ASSERT_FALSE(directory.path().empty());
  SimOptions options = Options("greedy", 20);
  // All three runs below share this folder. The first leaves its level there, the second continues
  // it and the third has to set it aside.
  options.dataDir = directory.File("data");
  const LevelReport stored = Play(options);
  ASSERT_EQ(stored.days, 20);

  // Resumed: the twenty stored days are not played again.
  options.resume = true;
  // The limit counts from day 0 of the level, not from the moment of resuming: with 20 days
  // stored, a limit of 30 leaves ten days to play.
  options.maxDays = 30;
  const LevelReport resumed = Play(options);
  EXPECT_EQ(resumed.days, 30);
  // Ten days take about 1200 frames and the bound is 1440. Playing from day 0 would take about
  // 3600, so the frame count tells a resumed level from a new one where the day count cannot.
  EXPECT_LT(resumed.frames, 12 * kFramesPerDay);

  // Not resumed: the stored level is abandoned and a new one starts on day 0.
  options.resume = false;
  const LevelReport fresh = Play(options);
  EXPECT_EQ(fresh.days, 30);
  // More than 3480 frames means that nearly all thirty days were played in this run, although the
  // folder already held a level at day 30.
  EXPECT_GT(fresh.frames, 29 * kFramesPerDay);
}

// Screen pixels to map units: a scale, a flipped y axis and an offset, as a map camera has.
class TiltedCamera final : public WorldCamera {
 public:
  TiltedCamera(float scale, Vector2 offset) : scale_(scale), offset_(offset) {}
  Vector2 ScreenToWorld(Vector2 screen) const override {
    // With scale 0.35 and offset (-40, 720), the pixel (100, 200) becomes (35 - 40, -70 + 720) =
    // (-5, 650). The y axis runs the other way, so an inverse that ignores the sign fails the
    // round trip.
    return {screen.x * scale_ + offset_.x, -screen.y * scale_ + offset_.y};
  }

 private:
  float scale_;
  Vector2 offset_;
};

// WorldToScreen sees only the camera's forward mapping, so the test checks it by going back: the
// screen point it finds must lead to the world point it was asked for.
TEST(NationTap, WorldToScreenInvertsTheCamera) {
  const Vector2 points[] = {{0, 0}, {1000, 500}, {-250.5f, 1999}, {12.25f, -3}};
  const TiltedCamera cameras[] = {TiltedCamera(1, {0, 0}), TiltedCamera(0.35f, {-40, 720}),
                                  TiltedCamera(3, {1000, -12})};
  for (const TiltedCamera& camera : cameras) {
    for (const Vector2 world : points) {
      const std::optional<Vector2> screen = NationTap::WorldToScreen(&camera, world);
      ASSERT_TRUE(screen);
      const Vector2 back = camera.ScreenToWorld(*screen);
      // The tolerance allows for float rounding in both directions; world coordinates here go up
      // to 1999.
      EXPECT_NEAR(back.x, world.x, 1e-2f);
      EXPECT_NEAR(back.y, world.y, 1e-2f);
    }
  }
  EXPECT_EQ(NationTap::WorldToScreen(nullptr, {3, 4}), Vector2(3, 4)) << "without a camera the units are the same";
  // With scale 0 every pixel lands on (5, 5). No pixel leads to (1, 1), so the answer has to be an
  // empty optional and not a division by zero passed on as a point.
  const TiltedCamera flat(0, {5, 5});
  EXPECT_FALSE(NationTap::WorldToScreen(&flat, {1, 1})) << "a camera that maps everything onto one point";
}

}  // namespace
}  // namespace manifesto
