// News effects: the effect vector, the per-nation pass and the hand-written rules chosen by id.
#include "news/news_effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "news/news_item.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/saturating_cast.h"

namespace manifesto {

namespace {

using Category = NewsCategory::Category;

constexpr float kStatisticFloor = LevelStatistics::kStatisticFloor;
// Head counts, not shares: Election takes them from the level's total and from the completed
// nation alike.
constexpr std::int64_t kCompletedLoss236 = 75'000'000;
constexpr std::int64_t kCompletedLoss242 = 30'000'000;
// Share of a nation that is not yet complete gained by rules 236 and 242.
constexpr double kOppositionGain = 0.1;
constexpr int kDonation252 = 75;
constexpr int kPerkTakenBy303 = 1251;

// The values are positions in an authored effect vector, so their order is part of the data
// format. Inserting or moving one would change the meaning of every existing vector. The last
// three sit at 12 to 14, past kRequiredEffects, and may be absent.
enum Entry : std::size_t {
  kPropaganda,
  kAppeal,
  kCommunity,
  kReaction,
  kReactionByPerks,
  kAppealDecrease,
  kCommunityDecrease,
  kResistance,
  kDiscontent,
  kCommunityAddition,
  kReputationBonus,
  kRecession,
  kFake,
  kFear,
  kMilitaryPower,
};

// The nearest integer, halves to the even one.
int Nearest(double value) { return SaturatingCast<int>(std::nearbyint(value)); }

// The level's total stops at zero, while the nation is handed the whole count, cut only to what an
// int holds. With a total of 20,000,000 and a count of 75,000,000 the total becomes 0 and the
// nation is still told to lose 75,000,000.
void LoseFollowers(LevelManager& level, Nation& nation, std::int64_t count) {
  level.SetFollowers(std::max<std::int64_t>(0, level.Followers() - count));
  nation.DecreaseFollowers(static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max())));
}

// A share of the followers of every nation still growing.
void ThinGrowingNations(LevelManager& level, double share) {
  for (Nation* nation : level.nations) {
    if (!nation || !nation->nationData.infected || nation->IsCompleted) continue;
    // The share is taken from each nation's own count and rounded: 1001 followers at 0.5 give
    // 500.5, which rounds to the even 500.
    LoseFollowers(level, *nation, Nearest(nation->nationData.followers * share));
  }
}

// The share is the part lost, not the part kept: 0.7 of 1000 followers leaves 300. Null comes back
// when there is no infected nation, and the caller then keeps the nation it had already named.
Nation* ThinRandomInfectedNation(LevelManager& level, double share) {
  Nation* nation = level.GetRandomInfectedNation();
  if (nation) LoseFollowers(level, *nation, Nearest(nation->nationData.followers * share));
  return nation;
}

// Rules 236 and 242: a nation the ideology governs loses a fixed number, one where it is in
// opposition gains a tenth.
void Election(LevelManager& level, Nation* nation, std::int64_t completedLoss, bool countWorldGain) {
  if (!nation || !nation->nationData.infected) return;
  if (nation->IsCompleted) {
    LoseFollowers(level, *nation, completedLoss);
    return;
  }
  const int gain = Nearest(nation->nationData.followers * kOppositionGain);
  // Only rule 242 passes true here, so only that rule raises the level's total in this function.
  // Both rules then hand the same gain to the nation, for example 24 for a nation of 240
  // followers.
  if (countWorldGain) level.SetFollowers(std::max<std::int64_t>(0, level.Followers() + gain));
  nation->IncreaseFollowers(gain);
}

// A vector of zeros as long as the news's own, with one entry set.
void ApplyOneEntry(LevelManager& level, const NewsItem& news, Entry entry, float value) {
  // The minimum length keeps the write below in bounds when the authored vector is short, as long
  // as the entry is one of the first twelve. The authored values themselves are not used, and
  // ApplyEffects passes over the zeros.
  std::vector<float> effects(std::max(news.effects.size(), kRequiredEffects), 0.0f);
  effects[entry] = value;
  level.ApplyEffects(effects);
}

bool Skips(const NewsItem& news, const Nation& nation) {
  if (news.nationItem && nation.NationItem().id != *news.nationItem) return true;
  if (!RegionAdmits(news.countryRegionFilter, nation.NationItem().continent)) return true;
  if (news.coastalNationsOnly && nation.NationItem().landlocked) return true;
  switch (news.nationCompletedFilter) {
    case NewsItem::NationCompletedFilter::NationNotCompleted:
      return nation.IsCompleted;
    case NewsItem::NationCompletedFilter::NationCompleted:
      return !nation.IsCompleted;
    case NewsItem::NationCompletedFilter::All:
      break;
  }
  return false;
}

// Gives the effects to every receiving nation, or to the first one found from a random start
// with oneRandomNation; returns the nation that is named.
Nation* PerNationPass(LevelManager& level, NewsItem& news, ReleasePath path) {
  const int count = static_cast<int>(level.nations.size());
  // Only a pass for one random nation starts elsewhere than at the first and wraps around.
  const int start = news.oneRandomNation ? level.engine().random().Range(0, count) : 0;
  const bool skipExterminated = path == ReleasePath::RandomScan;
  for (int visit = 0; visit < count; ++visit) {
    // The modulo makes a pass that starts late wrap around and still visit each slot once: with 5
    // nations and a start of 3 the order is 3, 4, 0, 1, 2.
    Nation* nation = level.nations[static_cast<std::size_t>((start + visit) % count)];
    if (!nation || Skips(news, *nation)) continue;
    // This step precedes the completion tests below, so a nation that one of those tests then
    // passes over has already become rich.
    if (news.convertToRich) {
      nation->nationData.isRich = true;
      nation->UpdateIdeologyModifier();
      nation->SaveData();
    }
    if (news.clearInfectedNation) {
      // Only a completed nation can be taken away. One that fails the test gets no effects and
      // does not count as the one random nation, so the search moves on.
      if (!nation->IsCompleted || (skipExterminated && nation->IsExterminated)) continue;
      // The subtraction reads the nation's own count, so it has to come before the infection is
      // cleared.
      level.SetFollowers(std::max<std::int64_t>(0, level.Followers() - nation->nationData.followers));
      nation->ClearInfection();
    }
    if (news.forcedCompletedNation) {
      if (nation->IsCompleted || (skipExterminated && nation->IsExterminated)) continue;
      level.AddFollowers(0);
      nation->nationData.followers = nation->NationItem().population;
      nation->Infect();
      nation->SaveData();
    }
    // The level-wide part of the effects is applied once per receiving nation, so added entries
    // pile up: an appeal entry of 0.02 with three receiving nations is added to the level three
    // times.
    level.ApplyEffects(news.effects, nation);
    if (news.oneRandomNation) return nation;
  }
  // A pass over all nations names none of them, however many it changed. A single-nation pass ends
  // here only when no nation qualified.
  return nullptr;
}

void Name(LevelManager& level, const Nation* nation, NamedByNews& named) {
  if (!nation) return;
  named.nationId = static_cast<int>(nation->NationItem().id);
  level.SetRandomNationTerm(nation->NationItem().name);
}

}  // namespace

void LevelManager::ApplyEffects(std::span<const float> effects, Nation* nation) {
  // How an entry of the vector changes its statistic, in the order of the entries.
  enum class Combine {
    Add,
    // The decrease steps: the news sets the size of a step.
    Replace,
    // Reaction: the entry is a fraction of the reaction limit.
    AddLimitShare,
    // Military power, an integer: the fraction is dropped toward zero.
    AddWhole,
  };
  struct Row {
    StoredStat<float> LevelStatistics::*stat;
    Combine combine;
    // A setter with a rule of its own (a threshold announced once, Pacifism's bounds).
    void (LevelManager::*set)(float) = nullptr;
    // The value read and stored when it differs from the statistic (Militarism's propaganda).
    float (LevelManager::*shown)() const = nullptr;
    // The real value a running maximum mode holds back instead of the shown one.
    float* (TimedModes::*held)() = nullptr;
  };
  static constexpr std::array<Row, kMaximumEffects> kRows{{
      {&LevelStatistics::propaganda, Combine::Add, &LevelManager::SetPropaganda, &LevelManager::Propaganda,
       &TimedModes::HeldPropaganda},
      {&LevelStatistics::appeal, Combine::Add, &LevelManager::SetAppeal, &LevelManager::Appeal,
       &TimedModes::HeldAppeal},
      {&LevelStatistics::community, Combine::Add},
      {&LevelStatistics::reaction, Combine::AddLimitShare},
      {&LevelStatistics::reactionByPerksModifier, Combine::Add},
      {&LevelStatistics::appealDecreaseValue, Combine::Replace},
      {&LevelStatistics::communityDecreaseValue, Combine::Replace},
      {&LevelStatistics::resistanceProbability, Combine::Add, &LevelManager::SetResistanceProbability},
      {&LevelStatistics::probabilityDiscontent, Combine::Add, &LevelManager::SetProbabilityDiscontent},
      {&LevelStatistics::communityAdditionValue, Combine::Add},
      {&LevelStatistics::reputationBonus, Combine::Add},
      {&LevelStatistics::recession, Combine::Add},
      {&LevelStatistics::fake, Combine::Add},
      {&LevelStatistics::fear, Combine::Add},
      {nullptr, Combine::AddWhole},
  }};

  Preferences& preferences = engine().preferences();
  const std::size_t count = std::min(effects.size(), kMaximumEffects);
  for (std::size_t index = 0; index < count; ++index) {
    const float e = effects[index];
    if (e == 0) continue;
    const Row& row = kRows[index];
    if (row.combine == Combine::AddWhole) {
      StoredStat<int>& power = stats_.militaryPower;
      power.Change(preferences, SaturatingCast<int>(static_cast<double>(power.Value()) + std::trunc(e)));
      continue;
    }
    StoredStat<float>& stat = stats_.*row.stat;
    float* const held = row.held ? (modes_.*row.held)() : nullptr;
    if (held) {
      *held += e;
    } else {
      const float current = row.shown ? (this->*row.shown)() : stat.Value();
      const float next = row.combine == Combine::Replace         ? e
                         : row.combine == Combine::AddLimitShare ? current + e * MaxReaction()
                                                                 : current + e;
      if (row.set) {
        (this->*row.set)(next);
      } else {
        stat.Set(next);
      }
    }
    Write(preferences, stat.Key(), row.shown ? (this->*row.shown)() : stat.Value());
    if (!held) stat.Announce();
  }
  if (!nation) return;
  NationData& data = nation->nationData;
  if (count > kPropaganda && effects[kPropaganda] != 0) data.addPropaganda += effects[kPropaganda];
  if (count > kAppeal && effects[kAppeal] != 0) data.addAppeal += effects[kAppeal];
  if (count > kAppealDecrease && effects[kAppealDecrease] != 0) {
    data.ideologyModifier = std::max(kStatisticFloor, data.ideologyModifier + effects[kAppealDecrease]);
  }
  nation->SaveData();
}

void LevelManager::ApplyNewsEffects(NewsItem& newsItem, int& nationId, int& perkId) {
  // News below 0 are announcements: they never change the world.
  const NamedByNews named = newsItem.id < 0 ? NamedByNews{} : ApplyReleaseEffects(*this, newsItem, ReleasePath::Tested);
  nationId = named.nationId;
  perkId = named.perkId;
}

void LevelManager::ApplySpecialRules(NewsItem& newsItem, Nation*& namedNation, int& perkId) {
  Nation* nation = newsItem.nationItem ? GetNationById(*newsItem.nationItem) : nullptr;
  namedNation = nation;
  perkId = 0;
  switch (newsItem.id) {
    case 232:
      for (Nation* poor : nations) {
        if (!poor || poor->nationData.isRich) continue;
        poor->nationData.ideologyModifier = 0.1f;
        poor->SaveData();
      }
      ApplyOneEntry(*this, newsItem, kReactionByPerks, 0.2f);
      break;
    case 233:
      if (!nation) break;
      if (nation->IsCompleted) {
        ApplyOneEntry(*this, newsItem, kCommunity, -0.1f);
      } else {
        ApplyOneEntry(*this, newsItem, kAppeal, 0.1f);
      }
      break;
    case 236:
      Election(*this, nation, kCompletedLoss236, false);
      break;
    case 242:
      Election(*this, nation, kCompletedLoss242, true);
      break;
    case 243:
      if (Nation* thinned = ThinRandomInfectedNation(*this, 0.7)) namedNation = thinned;
      break;
    case 255:
      if (Nation* thinned = ThinRandomInfectedNation(*this, 0.5)) namedNation = thinned;
      break;
    case 244:
    case 246:
    case 258:
      if (PerkSlot* slot = GetRandomPurchasedSlot(); slot && slot->GetPerkItem()) {
        perkId = slot->GetPerkItem()->id;
        DestroyEffects(slot);
      }
      break;
    case 252:
      income_.SetMoney(income_.Money() + kDonation252);
      Write(engine().preferences(), keys::Money, income_.Money());
      moneyChanged.Raise();
      break;
    case 256:
    case 257:
    case 261:
    case 267:
      ApplyEffects(newsItem.effects);
      ThinGrowingNations(*this, 0.5);
      break;
    case 260:
    case 262:
      ApplyEffects(newsItem.effects);
      ThinGrowingNations(*this, 0.25);
      break;
    case 303:
      DestroyEffects(GetPerkSlot(kPerkTakenBy303));
      break;
    default:
      break;
  }
}

NamedByNews ApplyReleaseEffects(LevelManager& level, NewsItem& news, ReleasePath path) {
  NamedByNews named;
  named.perkId = path == ReleasePath::RandomScan ? -1 : 0;
  level.ClearNewsTerms();
  if (news.Category() == Category::Unknown || level.Followers() >= level.TotalPopulation()) return named;
  if (news.specialRules) {
    Nation* nation = nullptr;
    int perk = 0;
    level.ApplySpecialRules(news, nation, perk);
    Name(level, nation, named);
    named.perkId = perk;
    if (perk >= 1) level.SetRandomPerkTerm("Perks/Perk_" + std::to_string(perk) + "_NAME");
  } else if (news.globalEffect) {
    level.ApplyEffects(news.effects);
  } else {
    Name(level, PerNationPass(level, news, path), named);
  }
  return named;
}

}  // namespace manifesto
