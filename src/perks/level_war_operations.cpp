// The level's side of the armed actions aimed at the map (their rules are in war_operations.cpp):
// Imperialism's state coup and military operation with their money, stored keys, animation and
// announcement, and the arming of Militarism's resistance removal.
#include <optional>
#include <string>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "news/named_news.h"
#include "news/news_item.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween_manager.h"

namespace manifesto {

namespace {

// The nation's picture blinks to this opacity and back, one half-second leg at a time, ten legs
// (five game seconds); then it fades back to full opacity in a second.
constexpr float kBlinkOpacity = 0.8f;
constexpr float kBlinkLegSeconds = 0.5f;
constexpr int kBlinkLegs = 10;
constexpr float kFadeBackSeconds = 1;

OperationNewsIds NewsOf(bool isMilitaryOperation, bool succeeded) {
  if (isMilitaryOperation) return succeeded ? kOperationSucceededNews : kOperationFailedNews;
  return succeeded ? kCoupSucceededNews : kCoupFailedNews;
}

// The announcement is released at once; the follow-up, which completes the operation, waits for
// its own release. A news missing from the catalogue is skipped.
void Announce(LevelManager& level, OperationNewsIds news, const Nation* nation) {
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
  if (!war_.ArmStateCoup(income_.Money())) return false;
  OnHighlightMap.Raise(true);
  return true;
}

bool LevelManager::ActivateMilitaryOperation() {
  if (!war_.ArmMilitaryOperation(income_.Money())) return false;
  OnHighlightMap.Raise(true);
  return true;
}

bool LevelManager::ActivateResistancePerk() {
  if (!war_.ArmResistance(income_.Money(), ResistancedNationsCount())) return false;
  OnResistancePerkEnabled.Raise(true);
  return true;
}

void LevelManager::TryToUseImperialWarPerk(Nation* nation) {
  const bool isCoup = war_.DisarmOperationsIsCoup();
  OnHighlightMap.Raise(false);
  if (!nation) return;

  Preferences& preferences = engine().preferences();
  const std::string nationName(NationIdName(nation->NationItem().id));
  war_.SetOperationNation(isCoup, nation);
  if (isCoup) {
    Write(preferences, keys::StateCoupInUseNation, nationName);
    OnStateCoupPerkDisabled.Raise(false);
  } else {
    Write(preferences, keys::MilitaryOperationInUseNation, nationName);
    OnMilitaryOperationPerkDisabled.Raise(false);
  }

  income_.SetMoney(income_.Money() - war_.OperationPrice(isCoup));
  StoreMoney();
  moneyChanged.Raise();

  const StoredKey& priceKey = isCoup ? keys::StateCoupPrice : keys::MilitaryOperationPrice;
  const int price = WarOperations::RaisedOperationPrice(ReadInt(preferences, priceKey));
  Write(preferences, priceKey, price);
  war_.SetOperationPrice(isCoup, static_cast<float>(price));
  OnWarPriceChanged.Raise();

  war_.BlockOperation(isCoup);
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

bool LevelManager::CheckSucsessOfStateCoup() const { return war_.StateCoupSucceeds(MilitaryPower()); }

bool LevelManager::CheckSucsessOfMilitaryOperation() const {
  return war_.MilitaryOperationSucceeds(MilitaryPower());
}

void LevelManager::SuscessfullOperation(bool isMilitaryOperation, Nation* nation) {
  Announce(*this, NewsOf(isMilitaryOperation, true), nation);
}

void LevelManager::UnSuscessfullOperation(bool isMilitaryOperation, Nation* nation) {
  Announce(*this, NewsOf(isMilitaryOperation, false), nation);
}

void LevelManager::EndStateCoup() {
  war_.EndStateCoup();
  OnStateCoupPerkDisabled.Raise(true);
}

void LevelManager::EndMilitaryOperation() {
  war_.EndMilitaryOperation();
  OnMilitaryOperationPerkDisabled.Raise(true);
}

}  // namespace manifesto
