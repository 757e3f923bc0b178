/*
 * Fills a loaded level's HUD and popups with their hardest contents and collects the texts that do
 * not fit. One LevelContents object serves a single call: it gathers the perk slots and their
 * perks, then walks the counters, news, perks, nations, war status and end panels. A step sets
 * values on the level, has the HUD or a popup show them, and measures. Keys shared between calls
 * skip contents already measured in the same language. Money, prices and slot states are not put
 * back, so the level must be one loaded for measuring, not one being played.
 */
#include "app/runtime/level_text_fit.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>

#include "app/scenes/level_scene.h"
#include "game/ideology_rules.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "news/news_item.h"
#include "news/released_news_data.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "perks/perk_terms.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/renderer.h"
#include "ui/text.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/hud/news_slot_ui.h"
#include "ui/views/popups/popup_panels_ui.h"
#include "ui/views/popups/popup_texts.h"

namespace manifesto {

namespace {

// What a purchase can fail with, as the perk panel says it.
constexpr const char* kPurchaseFailureTerms[] = {"Popup/NotEnoughMoney", "Popup/PerkIsLocked", "Hud/Purchased"};
// The counters' extremes: a fiftieth of the world won over each second, and large savings.
constexpr std::int64_t kShareFollowingPerSecond = 50;
constexpr float kLargeMoney = 999'999;
constexpr float kLargeMoneyPerSecond = 999.99f;
constexpr float kLargePrice = 99'999;
// One military power in each band of the war status.
constexpr int kMilitaryPowers[] = {10, 11, 21, 31, 41, 51};
constexpr PerkSlot::SlotLockedState kLockedStates[] = {
    PerkSlot::SlotLockedState::LowPopulationOrTime, PerkSlot::SlotLockedState::ExclusionPerk,
    PerkSlot::SlotLockedState::RequiredPerk, PerkSlot::SlotLockedState::LowStats};

class LevelContents {
 public:
  // Dereferences the level, HUD and popups at once, so the caller must have checked them for null.
  // Slots without a perk stay in slots_ but add nothing to perks_, which is why later loops over
  // slots_ test GetPerkItem again.
  LevelContents(Engine& engine, const LevelSceneObjects& level, const ui::TextFitOptions& options,
                MeasuredContents& measured, std::vector<ui::TextMisfit>& misfits)
      : engine_(engine),
        localization_(engine.localization()),
        options_(options),
        measured_(measured),
        misfits_(misfits),
        level_(*level.level),
        hud_(*level.hud),
        popups_(*level.popups),
        slots_(engine.scenes().FindAll<PerkSlot>()) {
    for (PerkSlot* slot : slots_) {
      if (PerkItem* perk = slot->GetPerkItem()) perks_.push_back(perk);
    }
  }

  void Measure() {
    Counters();
    News();
    Perks();
    LockedPerks();
    Nations();
    WarStatus();
    EndOfGame();
  }

 private:
  // The top bar's counters late in a level: the whole world following, fast, and savings spent
  // slowly; and the prices of the ideologies' own operations after many uses.
  void Counters() {
    // Keyed by ideology, since the operations priced below differ with it: a second level of the
    // same ideology skips the counters in that language.
    if (!FirstTime("counters", std::to_string(static_cast<int>(MyGameManager::Instance()->Ideology().ideologyType)))) {
      return;
    }
    // Summed in 64 bits, because a world population passes what an int can hold.
    std::int64_t world = 0;
    for (const Nation* nation : level_.nations) world += nation->NationItem().population;
    // Gains and losses are both measured, as the sign changes the text's width.
    for (const int sign : {1, -1}) {
      level_.SetFollowers(world);
      // The clamp comes before the sign, so the negative case stays within int too. A world of
      // 8,000,000,000 gives 160,000,000 a second; the clamp only acts above about 107 billion
      // people.
      level_.SetFollowersPerSecond(sign * static_cast<int>(std::min<std::int64_t>(world / kShareFollowingPerSecond, INT32_MAX)));
      level_.SetMoney(kLargeMoney);
      level_.SetMoneyPerSecond(sign * kLargeMoneyPerSecond);
      level_.SetResistancePrice(kLargePrice);
      hud_.UpdateFollowersUI();
      hud_.UpdateMoneyUI();
      hud_.UpdateResistancePrice();
      ui::MeasureShownTexts(hud_.Root(), options_, misfits_);
    }
    level_.SetMilitaryOperationPrice(kLargePrice);
    level_.SetStateCoupPrice(kLargePrice);
    hud_.ChangeUIPrice();
    if (ui::Widget* war = hud_.Root().Find("hud/warPanel")) ui::MeasureAsShown(*war, options_, misfits_);
  }

  // News name a nation and a perk: the widest names are the hardest case.
  void News() {
    std::vector<std::string> nationTerms;
    for (const Nation* nation : level_.nations) nationTerms.push_back(nation->NationItem().name);
    std::vector<std::string> perkTerms;
    for (const PerkItem* perk : perks_) perkTerms.push_back(PerkNameTerm(perk->id));
    // These terms are set before a news panel opens, so that texts naming a random nation or perk
    // get the widest name in the current language.
    level_.SetRandomNationTerm(Widest(nationTerms));
    level_.SetRandomPerkTerm(Widest(perkTerms));
    ReleasedNewsEntry entry;
    entry.day = 28;
    entry.month = 9;
    entry.year = 2024;
    if (!level_.nations.empty()) {
      // WidestIndex gives 0 for an empty list, so the emptiness check above is what keeps this
      // index valid. The perk below is guarded the same way.
      entry.nationId = static_cast<int>(level_.nations[static_cast<std::size_t>(WidestIndex(nationTerms))]->NationItem().id);
    }
    entry.perkId = perks_.empty() ? 0 : perks_[static_cast<std::size_t>(WidestIndex(perkTerms))]->id;
    const IdeologyType ideology = MyGameManager::Instance()->Ideology().ideologyType;
    for (NewsItem* news : level_.newsItems) {
      if (!Releasable(*news, ideology)) continue;
      // Keyed by the two terms and not by the news id: one item can read differently under another
      // ideology and is then measured again, while equal wording is measured once.
      if (FirstTime("news panel", NewsInfoTitleTerm(ideology, *news, localization_) + "\n" +
                                      NewsInfoDescriptionTerm(ideology, *news, localization_))) {
        popups_.OpenNewsInfoPanel(news);
        MeasureOpenPanels();
      }
      // The list reads the same under every ideology.
      if (!FirstTime("news list", std::to_string(news->id))) continue;
      entry.newsId = news->id;
      hud_.AddNews(entry, news);
      if (NewsSlotUI* top = hud_.NewsSlots()[0]) ui::MeasureAsShown(*top, options_, misfits_);
    }
    // Some of the HUD reads otherwise once news have come (the ticker's still line).
    ui::MeasureTextFit(hud_, options_, misfits_);
  }

  void Perks() {
    // With no money left, the purchase state the panel shows does not depend on what the counters
    // step left behind.
    level_.SetMoney(0);
    for (PerkSlot* slot : slots_) {
      PerkItem* perk = slot->GetPerkItem();
      if (!perk || !FirstTime("perk", std::to_string(perk->id))) continue;
      slot->SetState(PerkSlot::State::Accessible);
      popups_.OpenPerkPanel(slot);
      // The panel just opened is the last in the list. The failure reasons are put into it by
      // hand, one after another, because no purchase is really attempted here.
      ui::Widget* panel = popups_.OpenedPanels().empty() ? nullptr : popups_.OpenedPanels().back();
      if (auto* reason = panel ? dynamic_cast<ui::Text*>(panel->Find("popup/perk/reason")) : nullptr) {
        for (const char* term : kPurchaseFailureTerms) {
          reason->SetTerm(term);
          ui::MeasureShownTexts(*reason, options_, misfits_);
        }
      }
      MeasureOpenPanels();
      // The special panel opens only after the perk panel has been measured and closed, and only
      // for perks that have a purchase text.
      if (!perk->onPurchasedText.empty()) {
        popups_.OpenSpecCategoryPerkPanel(perk);
        MeasureOpenPanels();
      }
    }
  }

  void LockedPerks() {
    const IdeologyType ideology = MyGameManager::Instance()->Ideology().ideologyType;
    for (PerkSlot* slot : slots_) {
      if (!slot->GetPerkItem()) continue;
      slot->SetState(PerkSlot::State::Inaccessible);
      const PerkItem& perk = *slot->GetPerkItem();
      for (PerkSlot::SlotLockedState state : kLockedStates) {
        // Only the reasons the perk can have: a perk without prerequisites never lacks one.
        if (state == PerkSlot::SlotLockedState::ExclusionPerk && perk.exclusionPerks.empty()) continue;
        if (state == PerkSlot::SlotLockedState::RequiredPerk && perk.requiredPerks.empty()) continue;
        // The reason is set before the text is built, because LockedPerkText is given the slot and
        // not the reason.
        slot->LockedState = state;
        const PopupText text = LockedPerkText(*slot, ideology, level_, localization_);
        const std::string shown =
            PerkNameTerm(perk.id) + "\n" + localization_.Translate(text.term, text.parameters);
        // The key is the perk's name term with the translated reason, so two reasons that read the
        // same for one perk are measured once, and a reason that reads differently in a later
        // level is measured again.
        if (!FirstTime("locked perk", shown)) continue;
        popups_.OpenPerkLockedPanel(*slot);
        MeasureOpenPanels();
      }
    }
  }

  void Nations() {
    // The content is constant, so the nations are measured once per language over all levels that
    // share the same keys.
    if (!FirstTime("nations", "")) return;
    for (Nation* nation : level_.nations) {
      hud_.ShowNationInfoPanel(nation);
      if (ui::Widget* panel = hud_.Root().Find("hud/nationPanel")) ui::MeasureAsShown(*panel, options_, misfits_);
      // The hover note with the nation's largest count: all of it following.
      const int followers = nation->nationData.followers;
      // The real count is replaced only while the note is shown and is restored below, so later
      // steps and frames see the level's own followers.
      nation->nationData.followers = static_cast<int>(nation->NationItem().population);
      hud_.ShowNationTooltip(*nation, {0, 0});
      if (ui::Widget* note = hud_.Root().Find("hud/nationTooltip")) ui::MeasureAsShown(*note, options_, misfits_);
      nation->nationData.followers = followers;
    }
    hud_.HideNationInfoPanel();
  }

  // Has no FirstTime check, so it runs for each level and language whose HUD has the war texts.
  // The military power is put back afterwards.
  void WarStatus() {
    ui::Widget* texts = hud_.Root().Find("hud/warTexts");
    if (!texts) return;
    const int power = level_.MilitaryPower();
    for (int value : kMilitaryPowers) {
      level_.SetMilitaryPower(value);
      hud_.FillWarTexts();
      ui::MeasureAsShown(*texts, options_, misfits_);
    }
    level_.SetMilitaryPower(power);
  }

  void EndOfGame() {
    for (bool victory : {true, false}) {
      // The score is beyond 32 bits, so it has to travel as a 64-bit value down to the panel.
      popups_.OpenEndGamePanel(victory, 9'876'543'210);
      MeasureOpenPanels();
    }
  }

  // The other ideologies' own news, and the reaction warnings of the other kind, never show here.
  bool Releasable(const NewsItem& news, IdeologyType ideology) const {
    // Two tests: a filtered item must match the ideology, and an item in the other kind's reaction
    // list is refused. For a pacifist ideology that is reactionNewsItems, for the rest
    // reactionNewsItemsPacifizm. News in neither list passes the second test.
    if (news.useIdeologyFilter && news.ideologyFilter != ideology) return false;
    const bool pacifist = RulesOf(ideology).reactionWarnings == ReactionWarnings::Pacifist;
    const auto listed = [&news](const std::vector<NewsItem*>& list) { return std::ranges::find(list, &news) != list.end(); };
    return !listed(pacifist ? level_.reactionNewsItems : level_.reactionNewsItemsPacifizm);
  }

  // Asking also records: the insert succeeds only for a new key, so a second call with the same
  // arguments returns false. Call it only when the measuring will follow, and after other
  // conditions. In a language "en", perk 12 gives the key "en", "perk", "12" joined by line
  // breaks, so kinds cannot collide.
  bool FirstTime(std::string_view kind, const std::string& content) {
    return measured_.keys.insert(localization_.CurrentLanguage() + "\n" + std::string(kind) + "\n" + content).second;
  }

  void MeasureOpenPanels() {
    // Ends only because ClosePanel takes the panel out of the opened list; the front is read anew
    // each round for that reason.
    while (!popups_.OpenedPanels().empty()) {
      ui::Widget& panel = *popups_.OpenedPanels().front();
      ui::MeasureShownTexts(panel, options_, misfits_);
      popups_.ClosePanel(panel);
    }
  }

  // A name as wide as its widest form ("the Sahel and Central Africa"), which texts may insert.
  float Width(const std::string& term) const {
    const auto measure = [this](const std::string& text) {
      // The font size only has to be the same for all names, as the widths are compared with each
      // other and never with a box.
      return engine_.renderer().MeasureText(text, TextStyle{FontKind::Text, 20}).x;
    };
    float widest = measure(localization_.GetTranslation(term));
    const std::string formPrefix = term + kNameFormSeparator;
    for (const auto& [other, text] : localization_.Texts(localization_.CurrentLanguage())) {
      if (other.starts_with(formPrefix)) widest = std::max(widest, measure(text));
    }
    return widest;
  }
  // On equal widths the first term wins. An empty list also gives 0, so callers check for
  // emptiness before indexing.
  int WidestIndex(const std::vector<std::string>& terms) const {
    int widest = 0;
    for (std::size_t i = 1; i < terms.size(); ++i) {
      if (Width(terms[i]) > Width(terms[static_cast<std::size_t>(widest)])) widest = static_cast<int>(i);
    }
    return widest;
  }
  std::string Widest(const std::vector<std::string>& terms) const {
    return terms.empty() ? std::string() : terms[static_cast<std::size_t>(WidestIndex(terms))];
  }

  Engine& engine_;
  const Localization& localization_;
  const ui::TextFitOptions& options_;
  MeasuredContents& measured_;
  std::vector<ui::TextMisfit>& misfits_;
  LevelManager& level_;
  LevelUI& hud_;
  PopupPanelsUI& popups_;
  std::vector<PerkSlot*> slots_;
  std::vector<PerkItem*> perks_;
};

}  // namespace

void MeasureLevelContents(Engine& engine, const LevelSceneObjects& level, const ui::TextFitOptions& options,
                          MeasuredContents& measured, std::vector<ui::TextMisfit>& misfits) {
  // A scene without a full level is skipped silently and leaves both the keys and the misfits
  // untouched.
  if (!level.level || !level.hud || !level.popups || !MyGameManager::Instance()) return;
  LevelContents(engine, level, options, measured, misfits).Measure();
}

}  // namespace manifesto
