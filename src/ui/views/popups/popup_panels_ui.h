// The level's modal panels over a shared dimmed background: the start information, the perk and
// locked-perk panels, the news panel, the first-completed-nation, special-perk and war-operations
// panels, the settings with the music and sound switches, the end of the game with its score and
// its charts, the rating prompt after the first victory, and the bonus panels.
// Most pause the level while they are shown; it only reads the level and calls its operations, and
// tells the HUD below through its events.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/ideology_item.h"
#include "game/ideology_rules.h"
#include "platform/audio.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "platform/routine.h"
#include "ui/canvas.h"
#include "ui/views/common/news_popups_switch.h"
#include "ui/views/popups/popup_texts.h"

namespace manifesto {

class EffectProgressBarUI;
class EndGameCharts;
class LevelManager;
class PerkSlot;
struct BonusItem;
class BonusOfferPanel;
class BonusSelectionPanel;
struct NewsItem;
struct PerkItem;

namespace ui {
class Button;
class Icon;
class Panel;
class Text;
class Toggle;
}  // namespace ui

class PopupPanelsUI : public ui::Canvas {
 public:
  // Above the HUD, which has the default order.
  static constexpr int kSortOrder = 10;
  static constexpr std::size_t kEffectBarCount = 7;
  enum EffectBar { Propaganda, Appeal, Community, Reaction, MilitaryPower, Fake, Fear };
  static constexpr int kRatingStars = 5;
  // Real seconds between a low rating and the return to the menu.
  static constexpr float kLowRatingDelay = 1.5f;
  // Real seconds a panel the level opened by itself ignores taps and keys, so that a tap meant for
  // what was under it never closes it unread.
  static constexpr float kInputGuardSeconds = 0.4f;

  explicit PopupPanelsUI(LevelManager& level);
  ~PopupPanelsUI() override;

  // A perk bought in the perk panel, by id, for the HUD to show what it opens.
  Event<int> perkBought;
  // The HUD's requests, followed for the popups' life: its full-screen news list shown or hidden,
  // Escape over a popup it may close, Escape with nothing open.
  void FollowHud(Event<bool>& newsListShown, Event<ui::Widget&>& popupEscaped, Event<>& leaveAsked);

  EndGameDefaults endGameTerms;
  std::string freedomModeStartTerm = "Popup/FreedomStart";
  Color activeToggleTextColor{0.93f, 0.93f, 0.95f, 1};
  Color inactiveToggleTextColor{0.50f, 0.52f, 0.58f, 1};
  SoundId clickSound = 0;
  SoundId newsSound = 0;
  SoundId soundOnSound = 0;

  // The panel stack.
  void OpenPanel(ui::Widget& panel);
  void ClosePanel(ui::Widget& panel);
  void CloseOpenedPanel();
  void CloseOwnPanel(ui::Widget& panel);
  const std::vector<ui::Widget*>& OpenedPanels() const { return openedPanels; }
  // The settings button sits over the HUD, so the HUD's own full-screen panels hide it.
  void ShowSettingsButton(bool shown);

  // A news that arrives while another is shown waits for it to be closed; the player's choice of
  // news popups may keep it in the ticker only.
  void OpenNewsInfoPanel(NewsItem* news);
  void CloseNewsInfoPanel();
  std::size_t QueuedNewsCount() const { return newsQueue_.size(); }
  // False while a panel the level opened by itself is still too new to take input.
  bool AcceptsInput() const { return !inputGuarded_; }
  // Shares the news's own text, without a screenshot.
  void ClickShareNews();
  void OpenPerkPanel(PerkSlot* slot);
  void OpenPerkLockedPanel(PerkSlot& slot);
  void BuyPerk();
  void OpenFirstNationCompletedPanel();
  void OpenSpecCategoryPerkPanel(PerkItem* perk);
  void CheckFirstOpenImerialismWar();
  void CloseStartInfoPanel();
  void OpenSettingsPanel();
  // Asks before the level is left; the settings panel's "Save and quit" leaves at once.
  void OpenQuitPanel();
  void OpenEndGamePanel(bool victory, std::int64_t score);
  void RestartGame();
  // A high rating goes on to the in-app review and back to the menu once it was shown; a failed
  // review leaves the prompt open.
  void ToRateTheGame(int rating);
  void CloseRatingPanel();
  void OpenChartsPanel();
  void CloseChartsPanel();
  void FillChartsData();
  // The game's summary with a screenshot of the charts.
  void ShareCharts();
  void OpenBonusesPanel();
  void OpenBonusOfferPanel(const BonusItem* item);
  void ExitToMainMenu();
  void ChangeMusicVolume(bool on);
  void ChangeSoundVolume(bool on);

  bool IsVictory() const { return isVictory; }
  PerkSlot* SelectedSlot() const { return selectedSlot; }
  const NewsItem* CurrentReleasedNews() const { return _currentReleasedNews; }
  // Panels the level opened by itself and that paused it (news, first complete nation, special
  // perk), since the level started: how often play is interrupted.
  int PausingPopupsShown() const { return pausingPopupsShown_; }
  EffectProgressBarUI& PerkEffectBar(EffectBar bar) { return *perkEffectBars[bar]; }
  EndGameCharts& Charts() { return *charts_; }
  const BonusItem* OfferedBonus() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  ui::Panel& AddPanel(std::string id, Vector2 size);
  ui::Button& AddButton(ui::Widget& parent, std::string id, std::string term, Color color);
  struct ShownNews {
    NewsItem* news = nullptr;
    // Translated when the news came, as the level names another nation or perk with the next one.
    std::vector<TermParameter> parameters;
  };

  void BuildNewsPanel();
  void ShowNews(ShownNews shown);
  // Shows the next waiting news in the open news panel; false when none waits.
  bool ShowNextQueuedNews();
  void GuardInput();
  void BuildPerkPanel();
  void BuildLockedPerkPanel();
  void BuildMessagePanels();
  void BuildStartInfoPanel();
  void BuildSettingsPanel();
  void BuildQuitPanel();
  // "Save and quit" and "Continue" along the bottom of a leave panel.
  void AddLeaveButtons(ui::Panel& panel, std::string exitId, std::string stayId);
  void OpenPausingPanel(ui::Panel& panel);
  void BuildEndGamePanel();
  void BuildRatingPanel();
  void BuildChartsPanel();
  void BuildBonusPanels();
  void RemoveRatingPanel();
  // RestartGame of the game manager: the way out of a finished level.
  void ReturnToMenu();
  Routine ReturnToMenuAfter(float realSeconds);
  void RequestReview();
  // Adds the panel at the end of the list (unless it is there) and shows it and the background.
  void ShowAlso(ui::Widget& panel);
  // A panel that asks for the player's attention holds the level paused until it closes; the
  // list's every change ends here.
  bool PausesTheLevel(const ui::Widget& panel) const;
  void HoldLevelForOpenPanels();
  void RemoveStartInfo();
  void ShowVolume(bool on, ui::Toggle& toggle);
  void ShowPerkEffects(const PerkItem& perk);
  void ShowPriceOrOwned(const PerkSlot& slot);
  // Changes the button and the reason only when the state flips, unless `always`.
  void UpdateBuyButton(bool always);
  void PlayClick();

  LevelManager* level_ = nullptr;
  IdeologyType ideology_ = IdeologyType::Communism;
  const IdeologyRules& Rules() const { return RulesOf(ideology_); }

  std::vector<ui::Widget*> openedPanels;
  ui::Widget* popupPanelParent = nullptr;
  ui::Button* background_ = nullptr;
  ui::Button* settingsButton_ = nullptr;
  bool backgroundCloses_ = false;
  int pausingPopupsShown_ = 0;
  std::deque<ShownNews> newsQueue_;
  bool inputGuarded_ = false;
  double inputGuardEnd_ = 0;  // real seconds
  NewsPopupsSwitch newsPopupsSwitch_;
  PerkSlot* selectedSlot = nullptr;
  bool isVictory = false;
  NewsItem* _currentReleasedNews = nullptr;
  std::array<EffectProgressBarUI*, kEffectBarCount> perkEffectBars{};

  ui::Panel* newsPanel_ = nullptr;
  ui::Panel* newsBadge_ = nullptr;
  ui::Icon* newsIcon_ = nullptr;
  ui::Text* newsTitle_ = nullptr;
  ui::Text* newsDescription_ = nullptr;
  ui::Button* newsShareButton_ = nullptr;

  ui::Panel* perkPanel_ = nullptr;
  ui::Panel* perkGlow_ = nullptr;
  ui::Panel* perkIconBackground_ = nullptr;
  ui::Icon* perkIcon_ = nullptr;
  ui::Text* perkTitle_ = nullptr;
  ui::Text* perkDescription_ = nullptr;
  ui::Icon* perkPriceIcon_ = nullptr;
  ui::Text* perkPrice_ = nullptr;
  ui::Text* perkReason_ = nullptr;
  ui::Button* buyButton_ = nullptr;

  ui::Panel* lockedPanel_ = nullptr;
  ui::Panel* lockedBadge_ = nullptr;
  ui::Text* lockedTitle_ = nullptr;
  ui::Text* lockedDescription_ = nullptr;

  ui::Panel* firstNationPanel_ = nullptr;
  ui::Panel* specialPerkPanel_ = nullptr;
  ui::Text* specialPerkText_ = nullptr;
  ui::Panel* warInfoPanel_ = nullptr;
  ui::Panel* startInfoPanel_ = nullptr;
  ui::Panel* settingsPanel_ = nullptr;
  ui::Panel* quitPanel_ = nullptr;
  ui::Toggle* musicToggle_ = nullptr;
  ui::Toggle* soundToggle_ = nullptr;

  ui::Panel* endPanel_ = nullptr;
  ui::Text* endTitle_ = nullptr;
  ui::Text* endDescription_ = nullptr;
  ui::Text* endScore_ = nullptr;
  ui::Panel* ratingPanel_ = nullptr;
  std::array<ui::Button*, kRatingStars> ratingStars_{};
  ui::Panel* chartsPanel_ = nullptr;
  std::unique_ptr<EndGameCharts> charts_;
  BonusSelectionPanel* bonusesPanel_ = nullptr;
  BonusOfferPanel* bonusOfferPanel_ = nullptr;

  std::vector<Subscription> subscriptions_;
  // Answers of the review may come after the popups are gone; they check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace manifesto
