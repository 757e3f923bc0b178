// A nation of the world map: its stored record, the routines that change it each second of game
// time, its colour by progress, its tap collider, and the events through which the level follows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/ideology_item.h"
#include "game/ideology_rules.h"
#include "nations/nation_data.h"
#include "nations/nation_item.h"
#include "nations/sprite_renderer.h"
#include "platform/audio.h"
#include "platform/collider.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "platform/preferences.h"
#include "platform/renderer.h"
#include "platform/routine.h"
#include "platform/scene_object.h"
#include "platform/stored_record.h"

namespace manifesto {

class LevelManager;
class NationMarkers;
class NationResistanceSprite;

// The scene builder creates the LevelManager before the nations: a nation reads the level's
// nation list at creation, after the level has wiped a new level's stored records.
class Nation : public SceneObject {
 public:
  // Map units; the tap area of a nation whose builder gave no outline.
  static constexpr float kFallbackTapRadius = 0.5f;

  Nation() : SceneObject("Nation") {}

  // Set by the scene builder (SetContent fills the record and its colours).
  manifesto::NationItem nationItem;
  TextureId infectedSprite = 0;
  Color startNationColor;
  // Replaced at creation under Ecologism and Freedom mode.
  Color endNationColor;
  Color endNationColorEcologizm;
  Color exterminatedColor;
  SoundId nationCompletedSound = 0;
  // Where the nation is tapped, in map units: an outline of three points or more, otherwise a
  // circle of kFallbackTapRadius around `tr`. Tag and layer are the level's tap test's.
  std::vector<Vector2> tapShape;
  std::string tapTag;
  int tapLayer = 0;
  // The pools that draw the markers; without them markers are skipped and their callbacks run at once.
  NationMarkers* markers = nullptr;

  Audio* audioSource = nullptr;  // fetched at creation
  // Sum of the neighbours' followers at the last tick.
  std::int64_t neighborsFollowers = 0;
  int neighborsCount = 0;
  // Not stored: recomputed each second until the nation is reached.
  float infectedProbability = 0;
  // "NationData_" and the NationId name.
  std::string saveDataName;
  Color defaultColor;
  TextureId defaultSprite = 0;
  SpriteRenderer rend;
  // The nation's centre on the map, where markers and clouds go.
  Vector2 tr;
  NationResistanceSprite* resistanceSprite = nullptr;
  bool IsCompleted = false;
  // Changes of the last tick.
  int followersPerSecond = 0;
  int followersDeadPerSecond = 0;
  int unfollowersDeadPerSecond = 0;
  bool IsExterminated = false;
  NationData nationData;
  // Resolved at creation; an id that names no nation on the map leaves a null entry.
  std::vector<Nation*> neighbors;

  // Raised in this order by a tick: followersChanged (then deadsChanged in war mode), then
  // onCompleted when the tick finds the nation complete.
  Event<int> followersChanged;
  Event<int> deadsChanged;
  Event<> onInfected;
  Event<Nation*> onCompleted;
  Event<> onExterminated;
  // Raised when the infection probability reaches 1: the level answers with an infection cloud
  // (TransitionInfectedCloud), whose arrival calls Infect. Without a subscriber nothing flies.
  Event<Nation*> infectedCloudRequested;

  const manifesto::NationItem& NationItem() const { return nationItem; }
  // Copies the authored record and its colours into the editor fields; the shape is drawn in
  // the default colour until the ideology arrives.
  void SetContent(const manifesto::NationItem& item);

  std::int64_t DeadsCount() const;
  // Saturated to the int range, so a corrupt stored record cannot overflow it.
  int AlivePopulation() const;
  Vector2 GetTransform() const { return tr; }
  ColliderId Collider() const { return collider_; }
  void ActivateCollider(bool enabled);

  void Infect();
  void IncreaseFollowers(int count);
  void DecreaseFollowers(int count);
  void ClearInfection();
  void UpdateIdeologyModifier();
  // Skipped while the level is paused; the next tick stores the record.
  void SaveData();

  // Marker operations; the completed-nation sound plays even without markers.
  SceneObject* ShowCompletedSprite(std::function<void(SceneObject*)> onComplete = {}, bool paused = false);
  void ShowExplosionSprite(std::function<void()> onComplete = {});
  void ShowResistanceSprite();
  // Makes the nation resistant after `delay` game seconds: marker shown, record stored, then
  // `onCompleted`. Nothing for a nation that already resists.
  Routine ResistanceYield(float delay, std::function<void()> onCompleted = {});
  // Hides the resistance marker; when it has gone the resistance ends and onCompleted is raised,
  // so that the level tests for victory. The next tick stores the cleared flag.
  void ClearResistance();

  Routine ChangingFollowers();
  Routine ChangingFollowersMilitarizm();
  Routine ChangingPopulationAndFollowers();
  Routine InfectionProbability();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  const IdeologyRules& Rules() const { return RulesOf(ideology_); }
  bool TutorialDone() const;
  LevelManager* Level();
  void ReadData();
  void CreateData();
  void ResolveNeighbors();
  void ChooseEndColor();
  void RegisterCollider();

  // One growth routine and one infection routine at most per nation: a second one would make the
  // nation tick twice per second.
  void StartGrowth();
  void StartInfectionWatch();

  void GrowthTick(LevelManager& level);
  void MilitarismTick(LevelManager& level);
  void WarTick(LevelManager& level);
  void Exterminate();
  std::int64_t SumNeighborsFollowers() const;
  float EffectiveAppeal(const LevelManager& level) const;
  float EffectivePropaganda(const LevelManager& level) const;
  // Keeps the alpha the shape had before; remembers the best share, against which a nation that
  // lost most of it is drawn as lost.
  void ColorByProgress(std::int64_t followers, std::int64_t total);
  void Draw(TextureId sprite, Color color) { rend = {sprite, color}; }

  // The ideology of the level, fixed for its whole life.
  IdeologyType ideology_ = IdeologyType::Communism;
  bool warMode_ = false;
  // The largest share of its people this nation has had in this run; a resumed level starts again
  // from the share it was stored with.
  float bestShare_ = 0;
  LevelManager* level_ = nullptr;
  PreferenceKey saveKey_;
  StoredRecord<NationData> storedRecord_;
  PreferenceKey tutorialKey_;
  ColliderId collider_;
  RoutineHandle growthRoutine_;
  RoutineHandle infectionRoutine_;
};

}  // namespace manifesto
