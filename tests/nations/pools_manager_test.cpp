// The object pools: first-in first-out reuse, creation on demand, parking, the Militarism marker,
// bad pool types and returns, the duplicate manager, and pooling objects that hide themselves.
#include "nations/pools_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "nations/cloud_sprite.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "nations/support/marker_scene.h"
#include "platform/support/case_name.h"
#include "platform/support/log_capture.h"

namespace manifesto {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Google Test builds a new fixture for each test, so every test starts with a new scene, empty
// pools and creation counts of zero. The scene is built with MarkerScene's defaults: Communism and
// no nations.
class PoolsManagerTest : public ::testing::Test {
 protected:
  // The result keeps the order of taking, so comparing two such lists checks both which objects
  // came back and in what order. A null from the pool is stored like any other result; the caller
  // has to check for it.
  std::vector<MapSprite*> Take(PoolType type, int count) {
    std::vector<MapSprite*> taken;
    for (int i = 0; i < count; ++i) taken.push_back(scene.pools().TakeFromPool(type));
    return taken;
  }

  MarkerScene scene;
};

TEST_F(PoolsManagerTest, ReusesReturnedObjectsFirstInFirstOut) {
  const std::vector<MapSprite*> first = Take(PoolType::InfoCloud, 3);
  EXPECT_EQ(scene.Made("info"), 3);
  ASSERT_THAT(first, ::testing::Each(::testing::NotNull()));
  // newObject points at the last object created, here the third of the three.
  EXPECT_EQ(scene.pools().newObject, first[2]);

  for (MapSprite* object : first) scene.pools().MoveToPool(object, PoolType::InfoCloud);
  EXPECT_EQ(scene.pools().infoCloudPool.Size(), 3u);
  // Vector equality compares the pointers one by one, so this holds only if the same three objects
  // come out in the order they went in. The count staying at 3 shows that no template ran for
  // them.
  EXPECT_EQ(Take(PoolType::InfoCloud, 3), first);
  EXPECT_EQ(scene.Made("info"), 3);

  // Returned in another order, they come back in that order.
  scene.pools().MoveToPool(first[2], PoolType::InfoCloud);
  scene.pools().MoveToPool(first[0], PoolType::InfoCloud);
  scene.pools().MoveToPool(first[1], PoolType::InfoCloud);
  // The returns were 2, 0, 1 and the takes must match. A last-in first-out pool would give 1, 0, 2
  // instead.
  EXPECT_THAT(Take(PoolType::InfoCloud, 3), ElementsAre(first[2], first[0], first[1]));
  EXPECT_EQ(scene.Made("info"), 3);
}

TEST_F(PoolsManagerTest, KeepsOrderAcrossManyCycles) {
  // More cycles than the ring's first size, so it wraps and grows with objects inside.
  const std::vector<MapSprite*> objects = Take(PoolType::InfectedCloud, 5);
  // After this the front of the queue is objects[0], which the modulo in the loop below relies on.
  for (MapSprite* object : objects) scene.pools().MoveToPool(object, PoolType::InfectedCloud);
  for (int cycle = 0; cycle < 40; ++cycle) {
    MapSprite* front = scene.pools().TakeFromPool(PoolType::InfectedCloud);
    // Each object goes to the back as soon as it is taken, so the front moves on by one per cycle:
    // cycle 7 must give objects[7 % 5], that is objects[2]. Forty cycles take the five objects
    // round eight times.
    ASSERT_EQ(front, objects[static_cast<std::size_t>(cycle) % objects.size()]) << "cycle " << cycle;
    scene.pools().MoveToPool(front, PoolType::InfectedCloud);
  }
  EXPECT_EQ(scene.Made("infected"), 5);
}

TEST_F(PoolsManagerTest, ParksIdleObjectsHiddenOffTheMap) {
  MapSprite* cloud = scene.pools().TakeFromPool(PoolType::InfoCloud);
  ASSERT_NE(cloud, nullptr);
  EXPECT_TRUE(cloud->visible);
  EXPECT_FALSE(cloud->IsInPool());
  // Values unlike the parked ones, so that the checks below can pass only if MoveToPool itself
  // writes position and depth.
  cloud->position = {3, 4};
  cloud->depth = 0;

  scene.pools().MoveToPool(cloud, PoolType::InfoCloud);
  EXPECT_EQ(cloud->position, Vector2(-10000, -10000));
  EXPECT_EQ(cloud->depth, -1);
  EXPECT_FALSE(cloud->visible);
  EXPECT_TRUE(cloud->IsInPool());
  // Parking moves and hides the object but does not deactivate it, so code that looks for idle
  // objects has to ask IsInPool and not IsActive.
  EXPECT_TRUE(cloud->IsActive());
}

// One pool type with the key its template is counted under. The key must be spelled as in
// MarkerScene::InstallTemplates, because Made answers 0 for an unknown key.
struct KindCase {
  std::string name;
  PoolType type;
  std::string kind;
};

class PoolsManagerKindTest : public PoolsManagerTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PoolsManagerKindTest, EachTypeMakesFromItsOwnTemplate) {
  const KindCase& tested = GetParam();
  MapSprite* object = scene.pools().TakeFromPool(tested.type);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->OwnPoolType(), tested.type);
  EXPECT_EQ(scene.Made(tested.kind), 1);
  // "resistance" has no case of its own, but it is in this list to show that the default ideology
  // does not use that template for type NationCompletedSprite.
  for (const char* kind : {"completed", "resistance", "info", "infected", "explosion"}) {
    // One side is a std::string, so this compares the texts and not the addresses.
    if (kind != tested.kind) {
      EXPECT_EQ(scene.Made(kind), 0) << kind;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Types, PoolsManagerKindTest,
                         ::testing::Values(KindCase{"NationCompletedSprite", PoolType::NationCompletedSprite, "completed"},
                                           KindCase{"InfoCloud", PoolType::InfoCloud, "info"},
                                           KindCase{"InfectedCloud", PoolType::InfectedCloud, "infected"},
                                           KindCase{"ExplosionSprite", PoolType::ExplosionSprite, "explosion"}),
                         CaseName{});

struct IdeologyCase {
  std::string name;
  IdeologyType ideology;
  bool resistanceMarker;
};

// Not derived from PoolsManagerTest, because that fixture has already built its scene with the
// default ideology. Here each case builds its own.
class PoolsManagerIdeologyTest : public ::testing::TestWithParam<IdeologyCase> {};

TEST_P(PoolsManagerIdeologyTest, TypeZeroIsTheResistanceMarkerOnlyUnderMilitarism) {
  const IdeologyCase& tested = GetParam();
  MarkerScene scene(tested.ideology);
  MapSprite* marker = scene.pools().TakeFromPool(PoolType::NationCompletedSprite);
  // A dynamic_cast of null gives null, so if no marker were made, one of these two checks would
  // fail in every case.
  EXPECT_EQ(dynamic_cast<NationResistanceSprite*>(marker) != nullptr, tested.resistanceMarker);
  EXPECT_EQ(dynamic_cast<NationCompletedSprite*>(marker) != nullptr, !tested.resistanceMarker);
}

INSTANTIATE_TEST_SUITE_P(Ideologies, PoolsManagerIdeologyTest,
                         ::testing::Values(IdeologyCase{"Communism", IdeologyType::Communism, false},
                                           IdeologyCase{"Imperialism", IdeologyType::Imperialism, false},
                                           IdeologyCase{"Anarchy", IdeologyType::Anarchy, false},
                                           IdeologyCase{"Libertarianism", IdeologyType::Libertarianism, false},
                                           IdeologyCase{"Ecologism", IdeologyType::Ecologism, false},
                                           IdeologyCase{"Militarism", IdeologyType::Militarism, true},
                                           IdeologyCase{"Pacifism", IdeologyType::Pacifism, false},
                                           IdeologyCase{"Capitalism", IdeologyType::Capitalism, false}),
                         CaseName{});

TEST_F(PoolsManagerTest, NoPoolTypeYieldsNoneAndIsIgnored) {
  MapSprite* cloud = scene.pools().TakeFromPool(PoolType::InfoCloud);
  LogCapture log;
  // The pool types run from 0 to 3, so -1 and 4 are the nearest values outside and 99 lies far
  // outside.
  for (int bad : {-1, 4, 99}) {
    EXPECT_EQ(scene.pools().TakeFromPool(static_cast<PoolType>(bad)), nullptr) << bad;
    // Moved back onto the map in each round; otherwise the check below would pass on the position
    // left by the round before.
    cloud->position = {1, 1};
    scene.pools().MoveToPool(cloud, static_cast<PoolType>(bad));
    EXPECT_EQ(cloud->position, scene.pools().defaultPos) << "parked all the same";
  }
  // Three bad values, each with one error for the take and one for the return, make 6.
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(6));
  EXPECT_EQ(scene.pools().infoCloudPool.Size(), 0u);
  EXPECT_EQ(scene.Made("info"), 1);
}

TEST_F(PoolsManagerTest, AReturnToAnotherPoolOnlyParks) {
  MapSprite* cloud = scene.pools().TakeFromPool(PoolType::InfoCloud);
  LogCapture log;
  scene.pools().MoveToPool(cloud, PoolType::ExplosionSprite);
  // ElementsAre with a single matcher also requires that there is exactly one error line.
  EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr("does not belong to pool type 3")));
  EXPECT_EQ(scene.pools().explosionSpritePool.Size(), 0u);
  EXPECT_EQ(cloud->position, scene.pools().defaultPos);
}

TEST_F(PoolsManagerTest, AnObjectReturnedTwiceIsQueuedOnce) {
  MapSprite* cloud = scene.pools().TakeFromPool(PoolType::InfoCloud);
  scene.pools().MoveToPool(cloud, PoolType::InfoCloud);
  // The capture starts after the first, proper return, so the one warning below belongs to the
  // second.
  LogCapture log;
  scene.pools().MoveToPool(cloud, PoolType::InfoCloud);
  EXPECT_THAT(log.Lines(LogLevel::Warning), ElementsAre(HasSubstr("already in pool type 1")));
  // With a size of 2 the queue would hold the same pointer twice and hand it to two users.
  EXPECT_EQ(scene.pools().infoCloudPool.Size(), 1u);
  // Two users never get the same object.
  EXPECT_NE(scene.pools().TakeFromPool(PoolType::InfoCloud), scene.pools().TakeFromPool(PoolType::InfoCloud));
}

TEST_F(PoolsManagerTest, AMissingTemplateYieldsNone) {
  // Two ways to have no template: an empty function, which cannot be called, and below it one that
  // runs but makes nothing. Both must end in null and an error naming the pool type.
  scene.pools().explosionSpriteTemplate = {};
  scene.pools().infoCloudTemplate = [](SceneManager&) -> MapSprite* { return nullptr; };
  LogCapture log;
  EXPECT_EQ(scene.pools().TakeFromPool(PoolType::ExplosionSprite), nullptr);
  EXPECT_EQ(scene.pools().TakeFromPool(PoolType::InfoCloud), nullptr);
  EXPECT_THAT(log.Lines(LogLevel::Error),
              ElementsAre(HasSubstr("pool type 3 made no object"), HasSubstr("pool type 1 made no object")));
  scene.pools().MoveToPool(nullptr, PoolType::InfoCloud);
  // The capture still holds the two lines from above, so returning null adds exactly one.
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(3));
}

TEST_F(PoolsManagerTest, ASecondManagerDestroysItself) {
  PoolsManager& second = scene.engine().scenes().Instantiate<PoolsManager>();
  EXPECT_TRUE(second.IsDestroyed());
  // One fixed step rounds to a single frame, which lets the engine act on the destruction.
  // `second` is not touched after this, since the object it refers to may be gone.
  scene.Seconds(Clock::kFixedStep);
  EXPECT_EQ(PoolsManager::Instance(), &scene.pools());
}

// Clouds that carry a pooling object and find their own way back.
class PoolingObjectTest : public PoolsManagerTest {
 protected:
  // Differs from the default of 5 seconds, so a test can tell which of the two was used.
  static constexpr float kTimeToHide = 2;

  PoolingObjectTest() {
    // Replaces the template before anything is taken, so each info cloud in these tests carries a
    // pooling object. Counted keeps the creations under "info".
    scene.pools().infoCloudTemplate = scene.Counted("info", [](SceneManager& scenes) -> MapSprite* {
      CloudSprite& cloud = scenes.Instantiate<CloudSprite>(SpriteLook{});
      cloud.pooling.emplace(cloud, PoolType::InfoCloud, kTimeToHide);
      return &cloud;
    });
  }
};

TEST_F(PoolingObjectTest, HidesAfterItsTimeOfGameTime) {
  MapSprite* cloud = scene.pools().TakeFromPool(PoolType::InfoCloud);
  ASSERT_TRUE(cloud->pooling.has_value());
  std::vector<PoolType> hidden;
  cloud->pooling->onHideCallback.Add([&hidden](MapSprite*, PoolType type) { hidden.push_back(type); });

  // 1.9 s is 114 frames, and the 0.2 s below adds 12 for 2.1 s in all, so the hide must fall
  // between the two checks.
  scene.Seconds(kTimeToHide - 0.1f);
  EXPECT_FALSE(cloud->IsInPool());
  scene.Seconds(0.2f);
  EXPECT_TRUE(cloud->IsInPool());
  // One entry: the callback was raised once, not again in the frames after the hide.
  EXPECT_THAT(hidden, ElementsAre(PoolType::InfoCloud));
  EXPECT_EQ(scene.pools().TakeFromPool(PoolType::InfoCloud), cloud);
}

TEST_F(PoolingObjectTest, WaitsWhileTheGameIsPaused) {
  MapSprite* cloud = scene.pools().TakeFromPool(PoolType::InfoCloud);
  scene.engine().clock().SetTimeScale(0);
  // Seconds counts real time, so 360 frames do run here, but at time scale 0 game time stands
  // still and the timer must not advance.
  scene.Seconds(kTimeToHide * 3);
  EXPECT_FALSE(cloud->IsInPool());
  scene.engine().clock().SetTimeScale(1);
  scene.Seconds(kTimeToHide + 0.1f);
  EXPECT_TRUE(cloud->IsInPool());
}

TEST_F(PoolingObjectTest, AnEarlyReturnCancelsTheHide) {
  MapSprite* cloud = scene.pools().TakeFromPool(PoolType::InfoCloud);
  scene.Seconds(kTimeToHide / 2);
  scene.pools().MoveToPool(cloud, PoolType::InfoCloud);
  // Its next user holds it for a whole time to hide, whatever the first timer said.
  ASSERT_EQ(scene.pools().TakeFromPool(PoolType::InfoCloud), cloud);
  // 1.5 s into the second use is 2.5 s after the first take. Had the first timer survived the
  // return, it would have hidden the cloud at 2 s.
  scene.Seconds(kTimeToHide * 0.75f);
  EXPECT_FALSE(cloud->IsInPool());
  // Brings the second use to 2.5 s, past its own 2 s.
  scene.Seconds(kTimeToHide * 0.5f);
  EXPECT_TRUE(cloud->IsInPool());
}

TEST_F(PoolingObjectTest, ABadTimeToHideIsTheDefault) {
  MapSprite* cloud = scene.pools().TakeFromPool(PoolType::InfoCloud);
  scene.pools().MoveToPool(cloud, PoolType::InfoCloud);
  // Set while the cloud is idle, because the value is checked when the object is taken: the error
  // below comes with the next TakeFromPool.
  cloud->pooling->timeToHide = -1;
  LogCapture log;
  scene.pools().TakeFromPool(PoolType::InfoCloud);
  EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr("timeToHide")));
  scene.Seconds(PoolingObject::kDefaultTimeToHide - 0.1f);
  EXPECT_FALSE(cloud->IsInPool());
  scene.Seconds(0.2f);
  EXPECT_TRUE(cloud->IsInPool());
}

TEST(PoolingObjectDefaults, HideRaisesTheObjectAndItsType) {
  MarkerScene scene;
  CloudSprite& cloud = scene.engine().scenes().Instantiate<CloudSprite>(SpriteLook{});
  cloud.pooling.emplace(cloud, PoolType::InfectedCloud);
  EXPECT_EQ(cloud.pooling->timeToHide, 5);
  EXPECT_EQ(cloud.pooling->tr, &cloud);
  std::vector<std::pair<MapSprite*, PoolType>> hidden;
  cloud.pooling->onHideCallback.Add([&hidden](MapSprite* object, PoolType type) { hidden.emplace_back(object, type); });
  // Called directly, with no timer and no pool involved, so the callback's arguments can come only
  // from what the pooling object was built with.
  cloud.pooling->Hide();
  EXPECT_THAT(hidden, ElementsAre(std::pair<MapSprite*, PoolType>(&cloud, PoolType::InfectedCloud)));
}

}  // namespace
}  // namespace manifesto
