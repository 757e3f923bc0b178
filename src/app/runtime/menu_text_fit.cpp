/*
 * Shows the main menu's panels with their possible contents, one after another, and measures the
 * texts in the current language. Panels are found by widget id over all canvases, and one that is
 * missing is skipped. Gift and bonus panels are hidden again after measuring, and the stored
 * difficulty is restored. The best-score list is filled by a separate call, which has to come
 * before the menu is measured.
 */
#include "app/runtime/menu_text_fit.h"

#include <algorithm>
#include <string>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "online/user_score_source.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "ui/canvas.h"
#include "ui/text.h"
#include "ui/views/bonuses/bonus_panels.h"
#include "ui/views/bonuses/ui_day_reward_behaviour.h"
#include "ui/views/menu/statistics_slot_ui.h"

namespace manifesto {

namespace {

// About the best a level can score: a quick win with no reaction left on Hard.
constexpr std::int64_t kHighScore = 9'999'999;

// The two ways a gift is announced: the daily one and the extra one.
constexpr const char* kGiftTerms[][2] = {{"Daily gift", "Your Free Entry Bonus"},
                                         {"AdditionalReward/Title", "AdditionalReward/Desc"}};

// Returns the first match in canvas order, or null. Callers can pass the result straight to
// dynamic_cast, which turns null into null.
ui::Widget* FindWidget(Engine& engine, std::string_view id) {
  for (ui::Canvas* canvas : engine.scenes().FindAll<ui::Canvas>()) {
    if (ui::Widget* widget = canvas->Root().Find(id)) return widget;
  }
  return nullptr;
}

// Walks the whole subtree, because the widget given is a panel and its texts may lie at any depth.
void RefreshTexts(ui::Widget& widget) {
  if (auto* text = dynamic_cast<ui::Text*>(&widget)) text->Refresh();
  for (const auto& child : widget.Children()) RefreshTexts(*child);
}

void MeasureIdeologyChoices(Engine& engine, MyGameManager& manager, const ui::TextFitOptions& options,
                            std::vector<ui::TextMisfit>& misfits) {
  // Choosing an ideology opens its difficulty (or Freedom mode) panel, which names it.
  for (const IdeologyItem& item : manager.ideologyItems) {
    // Nothing restores the selection: the last ideology in the list stays chosen on the manager,
    // so a caller that needs another one must select it again.
    manager.SelectIdeology(item);
    for (ui::Canvas* canvas : engine.scenes().FindAll<ui::Canvas>()) {
      ui::MeasureShownTexts(canvas->Root(), options, misfits);
    }
  }
}

void MeasureGifts(Engine& engine, MyGameManager& manager, const ui::TextFitOptions& options,
                  std::vector<ui::TextMisfit>& misfits) {
  auto* panel = dynamic_cast<UIDayRewardBehaviour*>(FindWidget(engine, "menu/gift"));
  if (!panel) return;
  // The widest case is a full row of cards that all carry the largest count. Rewards of 1, 2 and 3
  // give three cards of 3 each; an empty list still gives one card with a count of 1.
  const int count = manager.bonusReward.empty() ? 1 : *std::ranges::max_element(manager.bonusReward);
  const std::size_t cards = std::max<std::size_t>(1, manager.bonusReward.size());
  for (const BonusItem& item : manager.bonusItems) {
    for (const auto& terms : kGiftTerms) {
      // The reward holds a pointer to the item, so the loop must run over the manager's own items
      // by reference and not over copies.
      panel->Show(std::vector<BonusReward>(cards, BonusReward{&item, count}), terms[0], terms[1]);
      ui::MeasureAsShown(*panel, options, misfits);
      panel->SetVisible(false);
    }
  }
}

// The bonus selection with the player's counts, and the offer of each kind.
void MeasureBonusPanels(Engine& engine, MyGameManager& manager, const ui::TextFitOptions& options,
                        std::vector<ui::TextMisfit>& misfits) {
  if (auto* selection = dynamic_cast<BonusSelectionPanel*>(FindWidget(engine, "menu/bonusSelection"))) {
    selection->Show();
    ui::MeasureAsShown(*selection, options, misfits);
    selection->SetVisible(false);
  }
  auto* offer = dynamic_cast<BonusOfferPanel*>(FindWidget(engine, "menu/bonusOffer"));
  if (!offer) return;
  for (const BonusItem& item : manager.bonusItems) {
    offer->Show(&item);
    ui::MeasureAsShown(*offer, options, misfits);
    offer->Hide();
  }
}

// The completed-difficulty popup names the difficulty won, either of the two it can name.
void MeasureCompletedDifficulty(Engine& engine, const ui::TextFitOptions& options, std::vector<ui::TextMisfit>& misfits) {
  ui::Widget* panel = FindWidget(engine, "menu/completedPanel");
  if (!panel) return;
  Preferences& preferences = engine.preferences();
  // Read before the loop overwrites it and written back after, so measuring does not change which
  // difficulty the menu names.
  const int stored = ReadInt(preferences, keys::PrevDifficultIndex);
  for (int difficulty : {0, 1}) {
    Write(preferences, keys::PrevDifficultIndex, difficulty);
    // The refresh must follow the write, otherwise the texts would still be those of the former
    // value. The same pair is repeated after the loop for the restored value.
    RefreshTexts(*panel);
    ui::MeasureAsShown(*panel, options, misfits);
  }
  Write(preferences, keys::PrevDifficultIndex, stored);
  RefreshTexts(*panel);
}

// Every ideology's best score, high, under the movement's name the player kept: the ideology's own.
class HighScores final : public UserScoreSource {
 public:
  HighScores(const MyGameManager& manager, const Localization& localization)
      : manager_(manager), localization_(localization) {}

  std::optional<UserScoreEntry> GetUserScore(IdeologyType ideology) override {
    for (const IdeologyItem& item : manager_.ideologyItems) {
      if (item.ideologyType == ideology) return UserScoreEntry{kHighScore, localization_.GetTranslation(item.nameTerm)};
    }
    // An ideology the manager does not list has no score, so its slot gets the same answer as for
    // a player who never finished it.
    return std::nullopt;
  }

 private:
  const MyGameManager& manager_;
  const Localization& localization_;
};

// The score source lives only as long as the call in FillBestScores, so a slot has to take what it
// shows during UpdateUI.
void FillScoreSlots(ui::Widget& widget, UserScoreSource& scores) {
  if (auto* slot = dynamic_cast<StatisticsSlotUI*>(&widget)) slot->UpdateUI(scores);
  for (const auto& child : widget.Children()) FillScoreSlots(*child, scores);
}

}  // namespace

void MeasureMenuContents(Engine& engine, const ui::TextFitOptions& options, std::vector<ui::TextMisfit>& misfits) {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager) return;
  MeasureIdeologyChoices(engine, *manager, options, misfits);
  MeasureGifts(engine, *manager, options, misfits);
  MeasureBonusPanels(engine, *manager, options, misfits);
  MeasureCompletedDifficulty(engine, options, misfits);
}

void FillBestScores(Engine& engine) {
  const MyGameManager* manager = MyGameManager::Instance();
  if (!manager) return;
  HighScores scores(*manager, engine.localization());
  for (ui::Canvas* canvas : engine.scenes().FindAll<ui::Canvas>()) FillScoreSlots(canvas->Root(), scores);
}

}  // namespace manifesto
