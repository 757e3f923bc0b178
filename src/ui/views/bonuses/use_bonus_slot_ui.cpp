#include "ui/views/bonuses/use_bonus_slot_ui.h"

#include <cmath>
#include <numbers>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "online/online_data_manager.h"
#include "platform/engine.h"
#include "platform/tween_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/views/bonuses/bonus_bar.h"
#include "ui/views/bonuses/bonus_fx.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

constexpr float kShakeDegrees = 5;
constexpr float kShakeSeconds = 1;
constexpr int kShakeVibrato = 10;
constexpr float kShakeElasticity = 0.1f;

// A punch: swings that die away over the shake, the ones back past the rest position shortened
// by the elasticity.
float PunchAt(float progress) {
  const float swing = std::sin(progress * kShakeVibrato * std::numbers::pi_v<float>);
  return kShakeDegrees * (1 - progress) * (swing < 0 ? swing * kShakeElasticity : swing);
}

}  // namespace

UseBonusSlotUI::UseBonusSlotUI(std::string id, const BonusItem* item, OnlineDataManager* store, LevelManager* level,
                               BonusBar& objectToShake, const std::vector<const ui::Widget*>& lightningTargets)
    : BonusSlotUI(std::move(id), item, store, Bare{}), ObjectToShake(&objectToShake), level_(level) {
  // The tile is a child, so the bar's sway can carry it through this widget's content transform.
  colors = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  auto& tile = Add<ui::Panel>(Id() + "/tile", hud_style::kPanel);
  tile.cornerRadius = 14;
  tile.SetBlocksRaycasts(false);
  tile.Place({0.5f, 0}, {kSize, kSize});
  // The glow's see-through rings cost more to fill than any other part of the HUD.
  tile.SetDrawCached(true);
  AddLook(tile, kSize);
  iconImage->Place({0.5f, 0.5f}, {kSize * 0.5f, kSize * 0.5f});
  glowImage->Place({0.5f, 0.5f}, {kSize, kSize});
  countText = &hud_style::AddText(tile, Id() + "/count", 15, FontKind::Bold, hud_style::kMoney, TextAlign::Right);
  countText->SetWordWrap(false);
  countText->Place({1, 1}, {40, 20}, {-5, -2});
  timeLeft_ = &Add<ui::ProgressBar>(Id() + "/timeLeft");
  timeLeft_->fillColor = item ? item->glowColor : palette::kAccent;
  timeLeft_->cornerRadius = 3;
  timeLeft_->Place({0.5f, 1}, {kSize - 8, 6});
  timeLeft_->SetVisible(false);

  BonusParticleObject = &Add<BonusBurst>(Id() + "/burst");
  BonusParticleObject->color = item ? item->glowColor : palette::kAccent;
  BonusParticleObject->Place({0.5f, 0}, {kSize, kSize});
  BonusParticleObject->SetVisible(false);
  std::uint32_t seed = 1;
  for (const ui::Widget* target : lightningTargets) {
    auto& strand = Add<BonusLightning>(Id() + "/lightning" + std::to_string(seed), target, seed);
    strand._color = item ? item->glowColor : palette::kAccent;
    strand.Place({0.5f, 0}, {kSize, kSize});
    strand.SetVisible(false);
    Lightings.push_back(&strand);
    ++seed;
  }

  SetInteractable(false);
  SetAlpha(0.4f);
  onClick.Add([this] { Use(); });
  FollowCounts();
  if (store_) connectionChanged_ = store_->connectionChanged.AddScoped([this](bool connected) { SetActive(connected); });
  UpdateUI();
}

bool UseBonusSlotUI::TutorialRuns() const {
  Engine* engine = SceneEngine();
  return engine && !TutorialManager::IsTutorialCompleted(engine->preferences());
}

void UseBonusSlotUI::SetActive(bool enabled) {
  const bool interactable = enabled || TutorialRuns();
  SetInteractable(interactable);
  // A disabled button is dimmed, so the player sees that bonuses wait for the connection.
  SetAlpha(interactable ? 1.0f : 0.4f);
  UpdateUI();
}

void UseBonusSlotUI::OnShown() { SetActive(store_ && store_->IsConnected()); }

void UseBonusSlotUI::Use() {
  if (!bonusItem) return;
  if (!TutorialRuns()) {
    // The store applies the bonus to the level once the database has taken the use.
    if (!store_ || !store_->UseBonus(bonusItem->type)) return;
  } else if (level_) {
    level_->ApplyBonus(bonusItem);
  }
  ShowFx(bonusItem->type);
}

void UseBonusSlotUI::ShowFx(BonusItem::BonusType type) {
  if (!bonusItem || type != bonusItem->type) return;
  Engine* engine = SceneEngine();
  BonusParticleObject->progress = 0;
  BonusParticleObject->SetVisible(true);
  for (BonusLightning* strand : Lightings) {
    strand->Restart();
    strand->SetVisible(true);
  }
  Shake();
  if (!engine) return;
  TweenManager& tweens = engine->tweens();
  // Game time, as the effects belong to the level: they wait while it stands still.
  BonusBurst* burst = BonusParticleObject;
  tweens.Kill(&burst->progress);
  tweens.To([burst] { return burst->progress; }, [burst](float value) { burst->progress = value; }, 1, kBurstSeconds)
      .SetTarget(&burst->progress)
      .OnComplete([burst] { burst->SetVisible(false); });
  tweens.Kill(&lightningTime_);
  lightningTime_ = 0;
  tweens.To([this] { return lightningTime_; }, [this](float value) { lightningTime_ = value; }, 1, kLightningSeconds)
      .SetTarget(&lightningTime_)
      .OnComplete([this] {
        for (BonusLightning* strand : Lightings) strand->SetVisible(false);
      });
}

void UseBonusSlotUI::Shake() {
  BonusBar* bar = ObjectToShake;
  if (!bar) return;
  shake_.Complete();
  Engine* engine = SceneEngine();
  if (!engine) return;
  // Real time: a bar left tilted while the level is paused would look broken.
  shake_ = engine->tweens()
               .To([] { return 0.0f; }, [bar](float progress) { bar->SetRotation(PunchAt(progress)); }, 1, kShakeSeconds)
               .SetTarget(bar)
               .SetUpdate(true)
               .OnComplete([bar] { bar->SetRotation(0); });
}

void UseBonusSlotUI::ShowTimeLeft(float share) {
  timeLeft_->SetVisible(share > 0);
  timeLeft_->SetValueImmediately(share);
}

ui::VisualTransform UseBonusSlotUI::ContentTransform() const {
  if (!ObjectToShake) return {};
  const Rect own = LayoutRect();
  const Rect bar = ObjectToShake->LayoutRect();
  const float height = (own.y + own.height / 2) - (bar.y + bar.height / 2);
  return ui::VisualTransform::Translate({ObjectToShake->SwayAt(height), 0});
}

}  // namespace manifesto
