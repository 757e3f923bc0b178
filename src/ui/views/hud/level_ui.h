// The level's permanent overlay: ideology name, the four statistic bars, followers and money with
// their rates, the date and the speed buttons, the nation panel, the news list and ticker, the
// switch between the map and the perk tree, and each ideology's extra controls. It only reads the
// level, listens to its events and calls its operations. The popups above it are reached through its
// events and the list of their open panels, which the level scene's builder hands over.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ideology_item.h"
#include "game/ideology_rules.h"
#include "level/game_speed_state.h"
#include "platform/audio.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "ui/canvas.h"
#include "ui/views/hud/collapse_warning.h"
#include "ui/views/common/language_numbers.h"

namespace manifesto {

class BonusBar;
class DateUI;
class LevelManager;
class MapCamera;
class Nation;
class NationInfoPanel;
class NationTooltip;
class NewsSlotUI;
class NewsTicker;
class PerkTreeView;
class ProgressBarUI;
class SpeedButtons;
struct NewsItem;
struct ReleasedNewsEntry;

namespace ui {
class Button;
class Panel;
class ScrollList;
class Text;
}  // namespace ui

class LevelUI : public ui::Canvas {
 public:
  static constexpr int kNewsCount = 30;
  static constexpr float kWarTabsLeftPadding = 330;

  enum class PerkTab { Main, Additional, War };

  // `camera` is the map's, whose view the perk tree swaps in; null without a map.
  LevelUI(LevelManager& level, MapCamera* camera);
  ~LevelUI() override;

  // The popups over the HUD: their open panels, newest last, and their perk purchases, followed
  // for the HUD's life. Without popups none is ever open.
  void FollowPopups(const std::vector<ui::Widget*>& openPanels, Event<int>& perkBought);
  // The news list takes the whole screen, so the popups' settings button hides while it is open.
  Event<bool> newsListShown;
  // Escape over a popup that it may close.
  Event<ui::Widget&> popupEscaped;
  // Escape with nothing open: the player is asked before the level is left.
  Event<> leaveAsked;

  int newsCount = kNewsCount;
  bool isInitialized = false;
  int newsSlotIndex = 0;
  Nation* selectedNation = nullptr;
  SoundId clickSound = 0;

  // Called once at the start, after the level's own start.
  void Init();

  void UpdatePropagandaUI();
  void UpdateAppealUI();
  void UpdateCommunityUI();
  void UpdateReactionUI();
  void UpdateFollowersUI();
  void UpdateMoneyUI();
  void UpdateResistancePrice();
  void AddNews(const ReleasedNewsEntry& entry, NewsItem* news);
  // A tap on no nation, or on the one shown, closes the panel.
  void ShowNationInfoPanel(Nation* nation);
  void HideNationInfoPanel();
  // The hover note of a nation as the mouse pointer at `pointer` (window pixels) would show it.
  void ShowNationTooltip(const Nation& nation, Vector2 pointer);
  void HighlightMap(bool highlighted);
  void DisableStateCoupButton(bool interactable);
  void DisableMilitaryOperationButton(bool interactable);
  void ChangeUIPrice();
  void FillWarTexts();
  void UpdateImperialismWarPerks();

  void OpenMap();
  void OpenPerks();
  void SelectPerkTab(PerkTab tab);
  void OpenNewsPanel();
  void CloseNewsPanel();
  void EnablePause();
  void NormalTimeSpeed();
  void EnableFastSpeed();

  bool PerksOpen() const { return perksOpen_; }
  bool MapHighlighted() const { return highlighted_; }
  PerkTab ActivePerkTab() const { return perkTab_; }
  // The perk view's first-visit note, which takes the right-hand column the popularity chart uses.
  bool FirstEnterInfoShown() const;
  // The news list's entries from the top; null where none was created yet.
  const std::array<NewsSlotUI*, kNewsCount>& NewsSlots() const { return newsSlots_; }
  ui::Widget& NewsListItems();
  ProgressBarUI& StatisticBar(int index) { return *progressBars_[static_cast<std::size_t>(index)]; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void BuildTopBar(ui::Widget& root);
  void BuildBottomBar(ui::Widget& root);
  void BuildPerkView(ui::Widget& root);
  void BuildNewsPanel(ui::Widget& root);
  void BuildIdeologyControls(ui::Widget& root);
  void SubscribeToLevel();
  void SelectSpeed(GameSpeedState speed);
  void ShowReactionPercent();
  void UpdateResistanceControls();
  void UpdateWarPanel();
  // Shown until the player picks the first nation, over the map only.
  void UpdateStartPrompt();
  const char* StartPromptTerm() const;
  // Over a nation on the map, with no interface under the mouse pointer, the nation's note follows it.
  void UpdateNationTooltip();
  // The outline marks the slot whose perk panel is open; it goes with the panel.
  void ClearPerkSelectionWithoutPanel();
  void PlayClick();
  bool PopupOpen() const;
  // Escape: the newest popup, else the HUD's open panel (the news list, the perk view's first-visit
  // note, the nation panel, the perk view), else back to the menu.
  void CloseTopPanel();
  // The first-visit note narrows the tree to keep it in view.
  void ShowFirstEnterInfo(bool shown);
  // The tree leaves the right-hand column free while the note or the popularity chart may be there.
  void FitPerkTree();
  bool HasPerkTabs() const;
  bool IsPurchased(int perkId) const;
  // A war operation's perk bought in its panel opens the war part of the tree.
  void ShowBoughtPerk(int perkId);
  const IdeologyRules& Rules() const { return RulesOf(ideology_); }

  LevelManager* level_ = nullptr;
  const std::vector<ui::Widget*>* openPopups_ = nullptr;
  IdeologyType ideology_ = IdeologyType::Communism;
  MapCamera* camera_ = nullptr;
  // The camera's zoom and position for each view, swapped when the view changes.
  struct CameraView {
    float size = 0;
    Vector2 position;
  };
  CameraView mapView_;
  CameraView perkView_;

  ui::Widget* mainPanel_ = nullptr;
  BonusBar* bonusPanel_ = nullptr;
  ui::Panel* perksParent_ = nullptr;
  ui::Button* mapButton_ = nullptr;
  ui::Button* perksButton_ = nullptr;
  ui::Text* ideologyNameText_ = nullptr;
  ui::Text* followersText_ = nullptr;
  // The start prompt tells where the money goes until the perk view is first opened in this run
  // of the level, once there is this much to spend.
  static constexpr float kSpendPromptMoney = 10;
  bool perksVisited_ = false;
  bool showsSpendPrompt_ = false;
  // The level tutorial showed at the last update, and the start prompt gave way to it.
  bool tutorialShown_ = false;
  CollapseWarning collapseWarning_;
  ui::Text* followersPerSecondText_ = nullptr;
  ui::Text* moneyText_ = nullptr;
  ui::Text* moneyPerSecondText_ = nullptr;
  ui::Widget* progressBarsRow_ = nullptr;
  std::array<ProgressBarUI*, 4> progressBars_{};
  NationInfoPanel* nationInfoPanel_ = nullptr;
  NationTooltip* nationTooltip_ = nullptr;
  SpeedButtons* speedButtons_ = nullptr;
  DateUI* date_ = nullptr;
  ui::Widget* resistanceControlParent_ = nullptr;
  ui::Button* resistanceButton_ = nullptr;
  ui::Text* resistancePrice_ = nullptr;
  ui::Panel* sendArmyInfoPanel_ = nullptr;
  ui::Panel* newsPanel_ = nullptr;
  ui::ScrollList* newsSlotsParent_ = nullptr;
  ui::Text* newsEmptyText_ = nullptr;
  NewsTicker* lastNewsPanel_ = nullptr;
  ui::Widget* perksTogglePanel_ = nullptr;
  ui::Button* mainPerksButton_ = nullptr;
  ui::Button* additionalPerksButton_ = nullptr;
  ui::Button* warPerksButton_ = nullptr;
  ui::Panel* perksNewGameFirstEnterInfoTab_ = nullptr;
  ui::Panel* startPrompt_ = nullptr;
  ui::Text* startPromptText_ = nullptr;
  PerkTreeView* perkTree_ = nullptr;
  ui::Widget* warTextsParent_ = nullptr;
  ui::Text* militaryPower_ = nullptr;
  ui::Text* warStatus_ = nullptr;
  ui::Widget* imperialismWarPanelParent_ = nullptr;
  ui::Button* militaryOperationButton_ = nullptr;
  ui::Text* militaryOperationPriceText_ = nullptr;
  ui::Button* stateCoupButton_ = nullptr;
  ui::Text* stateCoupPriceText_ = nullptr;
  ui::Panel* imperialismWarButtonsInfoPanel_ = nullptr;
  std::array<NewsSlotUI*, kNewsCount> newsSlots_{};

  bool perksOpen_ = false;
  bool highlighted_ = false;
  PerkTab perkTab_ = PerkTab::Main;
  // Disarmed by a war-operation event; the per-frame rules decide within that.
  bool militaryOperationAllowed_ = true;
  bool stateCoupAllowed_ = true;
  // Reused by the statistic texts, so that updating them does not allocate.
  std::string buffer_;
  // The language does not change while a level runs.
  LanguageNumbers numbers_;
  std::int64_t shownFollowers_ = -1;
  std::int64_t shownFollowersRate_ = INT64_MIN;
  std::int64_t shownMoney_ = -1;
  float shownMoneyRate_ = -1;
  float shownResistancePrice_ = -1;
  GameSpeedState shownSpeed_ = GameSpeedState::Played;
  std::shared_ptr<LevelUI*> selfToken_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace manifesto
