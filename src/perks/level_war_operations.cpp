// The armed actions aimed at the map: Imperialism's state coup and military operation, with
// their prices, animation, outcome and announcement, and the arming of Militarism's resistance
// removal.
#include <cstdint>
#include <optional>
#include <string>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "news/news_item.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween_manager.h"

namespace manifesto {

namespace {

// Each use makes the next one dearer.
constexpr int kWarPriceStep = 10;
// The nation's picture blinks to this opacity and back, one half-second leg at a time, ten legs
// (five game seconds); then it fades back to full opacity in a second.
constexpr float kBlinkOpacity = 0.8f;
constexpr float kBlinkLegSeconds = 0.5f;
constexpr int kBlinkLegs = 10;
constexpr float kFadeBackSeconds = 1;
// A coup succeeds when the nation's share of followers, multiplied by the military factor,
// reaches this.
constexpr float kCoupThreshold = 0.7f;
// Military power for each step of the coup factor, and against each vote of a nation.
constexpr int kPowerPerCoupStep = 25;
constexpr int kPowerPerVote = 10;

struct OperationNews {
  int announcement;
  int followUp;
};

OperationNews NewsOf(bool isMilitaryOperation, bool succeeded) {
  if (isMilitaryOperation) return succeeded ? OperationNews{-10, 297} : OperationNews{-12, 298};
  return succeeded ? OperationNews{-9, 295} : OperationNews{-11, 296};
}

// The announcement is released at once; the follow-up, which completes the operation, waits for
// its own release. A news missing from the catalogue is skipped.
void Announce(LevelManager& level, OperationNews news, const Nation* nation) {
  if (NewsItem* announcement = level.GetNewsItemById(news.announcement)) {
    announcement->isAvailable = true;
    level.NewsRelease(announcement);
  } else {
    LogError("War operation: the catalogue has no news " + std::to_string(news.announcement));
  }
  if (NewsItem* followUp = level.GetNewsItemById(news.followUp)) {
    followUp->isAvailable = true;
    followUp->nationItem = nation ? std::optional(nation->NationItem().id) : std::nullopt;
  } else {
    LogError("War operation: the catalogue has no news " + std::to_string(news.followUp));
  }
}

}  // namespace

bool LevelManager::ActivateStateCoup() {
  if (income_.Money < war_.StateCoupPrice) return false;
  war_.stateCoupPerkIsActive = true;
  OnHighlightMap.Raise(true);
  return true;
}

bool LevelManager::ActivateMilitaryOperation() {
  if (income_.Money < war_.MilitaryOperationPrice) return false;
  war_.militaryOperationPerkIsActive = true;
  OnHighlightMap.Raise(true);
  return true;
}

bool LevelManager::ActivateResistancePerk() {
  if (income_.Money < war_.ResistancePrice || ResistancedNationsCount() <= 0) return false;
  war_.resistancePerkIsActive = true;
  OnResistancePerkEnabled.Raise(true);
  return true;
}

void LevelManager::TryToUseImperialWarPerk(Nation* nation) {
  // With both armed the military operation is used, as the tap handling promises.
  const bool isCoup = war_.stateCoupPerkIsActive && !war_.militaryOperationPerkIsActive;
  war_.stateCoupPerkIsActive = false;
  war_.militaryOperationPerkIsActive = false;
  OnHighlightMap.Raise(false);
  if (!nation) return;

  Preferences& preferences = engine().preferences();
  const std::string nationName(NationIdName(nation->NationItem().id));
  if (isCoup) {
    war_.stateCoupInUseNation = nation;
    Write(preferences, keys::StateCoupInUseNation, nationName);
    OnStateCoupPerkDisabled.Raise(false);
  } else {
    war_.militaryOperationInUseNation = nation;
    Write(preferences, keys::MilitaryOperationInUseNation, nationName);
    OnMilitaryOperationPerkDisabled.Raise(false);
  }

  income_.Money -= isCoup ? war_.StateCoupPrice : war_.MilitaryOperationPrice;
  StoreMoney();
  moneyChanged.Raise();

  const StoredKey& priceKey = isCoup ? keys::StateCoupPrice : keys::MilitaryOperationPrice;
  const int price = ReadInt(preferences, priceKey) + kWarPriceStep;
  Write(preferences, priceKey, price);
  (isCoup ? war_.StateCoupPrice : war_.MilitaryOperationPrice) = static_cast<float>(price);
  OnWarPriceChanged.Raise();

  (isCoup ? war_.IsStateCoupPerkBlocked : war_.IsMilitaryOperationPerkBlocked) = true;
  PlaySound(isCoup ? coupSound : militaryOperationSound);

  TweenManager& tweens = engine().tweens();
  const auto opacity = [nation] { return nation->rend.color.a; };
  const auto setOpacity = [nation](float alpha) { nation->rend.color.a = alpha; };
  tweens.To(opacity, setOpacity, kBlinkOpacity, kBlinkLegSeconds)
      .SetLoops(kBlinkLegs, LoopType::Yoyo)
      .SetTarget(nation)
      .OnComplete([this, nation, isCoup, opacity, setOpacity] {
        engine().tweens().To(opacity, setOpacity, 1.0f, kFadeBackSeconds).SetTarget(nation);
        const bool succeeded = isCoup ? CheckSucsessOfStateCoup() : CheckSucsessOfMilitaryOperation();
        if (succeeded) {
          SuscessfullOperation(!isCoup, nation);
        } else {
          UnSuscessfullOperation(!isCoup, nation);
        }
      });
}

bool LevelManager::CheckSucsessOfStateCoup() const {
  const Nation* nation = war_.stateCoupInUseNation;
  if (!nation || nation->NationItem().population <= 0) return false;
  // The share is taken in whole percent, as the coup's odds are shown to the player.
  const std::int64_t percent =
      static_cast<std::int64_t>(nation->nationData.followers) * 100 / nation->NationItem().population;
  const float share = static_cast<float>(percent) / 100;
  const int factor = MilitaryPower() / kPowerPerCoupStep + 1;
  return share * static_cast<float>(factor) >= kCoupThreshold;
}

bool LevelManager::CheckSucsessOfMilitaryOperation() const {
  const Nation* nation = war_.militaryOperationInUseNation;
  if (!nation) return false;
  return MilitaryPower() - nation->NationItem().votes * kPowerPerVote > 0;
}

void LevelManager::SuscessfullOperation(bool isMilitaryOperation, Nation* nation) {
  Announce(*this, NewsOf(isMilitaryOperation, true), nation);
}

void LevelManager::UnSuscessfullOperation(bool isMilitaryOperation, Nation* nation) {
  Announce(*this, NewsOf(isMilitaryOperation, false), nation);
}

void LevelManager::EndStateCoup() {
  war_.stateCoupInUseNation = nullptr;
  war_.IsStateCoupPerkBlocked = false;
  OnStateCoupPerkDisabled.Raise(true);
}

void LevelManager::EndMilitaryOperation() {
  war_.militaryOperationInUseNation = nullptr;
  war_.IsMilitaryOperationPerkBlocked = false;
  OnMilitaryOperationPerkDisabled.Raise(true);
}

}  // namespace manifesto
