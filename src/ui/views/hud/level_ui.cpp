// Building the HUD, following the level's events and forwarding the player's choices to it.
#include "ui/views/hud/level_ui.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/game_operations.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "level/world_camera.h"
#include "online/online_data_manager.h"
#include "nations/nation.h"
#include "news/news_item.h"
#include "news/released_news_data.h"
#include "perks/named_perks.h"
#include "perks/perk_item.h"
#include "perks/perks_view.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/hit_testing.h"
#include "platform/localization.h"
#include "platform/saturating_cast.h"
#include "tutorial/tutorial_manager.h"
#include "ui/button.h"
#include "ui/icon.h"
#include "ui/list_layout.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/scroll_list.h"
#include "ui/text.h"
#include "ui/views/bonuses/bonus_bar.h"
#include "ui/views/hud/date_ui.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/localization_global_parameters.h"
#include "ui/views/popups/nation_info_panel.h"
#include "ui/views/map/map_camera.h"
#include "ui/views/map/nation_tooltip.h"
#include "ui/views/hud/news_slot_ui.h"
#include "ui/views/popups/news_text.h"
#include "ui/views/hud/news_ticker.h"
#include "ui/views/common/number_format.h"
#include "ui/views/common/palette.h"
#include "ui/views/popups/perk_tree_view.h"
#include "ui/views/hud/progress_bar_ui.h"
#include "ui/views/hud/speed_buttons.h"
#include "ui/views/hud/war_status.h"

namespace manifesto {

namespace {

// The popups Escape closes; the others (the start information, the end of the game and what follows
// it) wait for their own buttons.
constexpr std::array<std::string_view, 8> kEscapablePopups = {
    "popup/news", "popup/perk", "popup/perkLocked", "popup/firstNation", "popup/specialPerk", "popup/warInfo",
    "popup/settings", "popup/quit"};

constexpr float kTopBarHeight = 70;
constexpr float kBarsLeft = 285;
constexpr float kBarWidth = 140;
// Leaves a gap of 8 between bars 140 wide, so the row of four is 3 * 148 + 140 = 584 wide.
constexpr float kBarStep = 148;
// The nation panel takes the bars' place, so it ends where they do.
constexpr float kBarsRowWidth = 3 * kBarStep + kBarWidth;
// The counters' value boxes hold the largest numbers at their full size: the world's whole
// population (ten digits and three separators) and seven digits of money.
constexpr float kCounterIcon = 34;
constexpr float kFollowersValueWidth = 182;
constexpr float kMoneyValueWidth = 131;
constexpr float kCounterGap = 10;
constexpr float kTabWidth = 200;
// The perk tree's place in the perk view, and the right-hand column beside it that the first-visit
// note and the popularity chart share (the chart waits for the note).
constexpr float kTreeMargin = 20;
constexpr float kTreeTop = 70;
// Room kept free under the tree; FitPerkTree applies it together with the margins above.
constexpr float kTreeBottom = 84;
constexpr float kFirstEnterInfoWidth = 330;
constexpr float kTabGap = 10;
// Centres two tabs in the row; three tabs take kWarTabsLeftPadding.
constexpr float kTwoTabsLeftPadding = (ui::Canvas::kReferenceSize.x - 2 * kTabWidth - kTabGap) / 2;

// The operations' buttons (Militarism's resistance, Imperialism's war) with their prices inside and
// an information button beside them, in the bottom-left corner above the date.
constexpr float kOperationWidth = 300;
constexpr float kOperationHeight = 56;
constexpr float kOperationPriceWidth = 78;
// The button, a gap of 8 and the 36 wide information button: 344 in all.
constexpr float kOperationRowWidth = kOperationWidth + 8 + 36;
// Negative because it is measured upwards from the bottom edge: the date box's margin of 12, its
// height of 56 and a gap of 12 give -80.
constexpr float kOperationsBottom = -(12 + 56 + 12);

constexpr const char* kBarTerms[4] = {"Propaganda", "Appeal", "Community", "Reaction"};
constexpr const char* kBarIds[4] = {"hud/propagandaBar", "hud/appealBar", "hud/communityBar", "hud/reactionBar"};


// A rate of exactly 0 takes the ordinary colour, in line with the "+" that FormatRate puts before
// 0.
Color RateColor(double rate) { return rate < 0 ? hud_style::kFallingRate : hud_style::kRate; }

ui::Button& AddIconButton(ui::Widget& parent, std::string id, char32_t glyph, std::string term, Vector2 anchor,
                          Vector2 size, Vector2 position) {
  auto& button = parent.Add<ui::Button>(std::move(id));
  hud_style::StyleButton(button);
  button.Place(anchor, size, position);
  if (term.empty()) {
    const float inset = size.y * 0.24f;
    button.SetIcon(glyph).Stretch({inset, inset, inset, inset});
    return button;
  }
  button.SetIcon(glyph, size.y * 0.5f);
  button.Label().SetTerm(std::move(term));
  button.Label().SetFontSize(18);
  button.Label().SetBestFit(true, 9);
  return button;
}

// The note starts hidden, and its information button toggles it. It takes the pointer, so a tap on
// the note does not go through to what lies under it.
ui::Panel& AddInfoPanel(ui::Widget& parent, std::string id, std::string term, Vector2 anchor, Vector2 size,
                        Vector2 position) {
  auto& panel = parent.Add<ui::Panel>(id, hud_style::kPanel);
  panel.cornerRadius = 10;
  panel.SetBlocksRaycasts(true);
  panel.Place(anchor, size, position);
  auto& text = hud_style::AddText(panel, id + "/text", 15);
  text.SetTerm(std::move(term));
  text.SetVerticalAlignment(ui::VerticalAlign::Top);
  text.Stretch({12, 10, 12, 10});
  panel.SetVisible(false);
  return panel;
}

// The price of an operation at its button's right end, in room the label leaves free.
ui::Text& AddPrice(ui::Button& button, std::string id) {
  ui::Text& label = button.Label();
  // Just the right edge of the label moves, 78 in from the button's edge; the top and bottom
  // offsets are kept. The price is 68 wide and sits 10 from the edge, which fills exactly the room
  // freed here.
  label.SetOffsets(label.OffsetMin(), {-kOperationPriceWidth, label.OffsetMax().y});
  ui::Text& price = hud_style::AddText(button, std::move(id), 17, FontKind::Bold, hud_style::kMoney, TextAlign::Right);
  price.Place({1, 0.5f}, {kOperationPriceWidth - 10, 26}, {-10, 0});
  return price;
}

}  // namespace

// Stores the two pointers and builds nothing; the widgets come in Awake. The methods below test
// both pointers before calling through them, so the HUD can also be set up without a level or a
// camera.
LevelUI::LevelUI(LevelManager& level, MapCamera* camera) : ui::Canvas("LevelUI"), level_(&level), camera_(camera) {}

LevelUI::~LevelUI() = default;

ui::Widget& LevelUI::NewsListItems() { return *newsSlotsParent_; }

// Builds the whole widget tree, including the resistance and war controls that the ideology may
// not use; Init, called from Start, removes those and fills in the values. The level's events are
// attached last because their handlers write to widgets created by the Build methods.
void LevelUI::Awake() {
  ui::Canvas::Awake();
  numbers_.Read(engine().localization());
  LocalizationGlobalParameters::For(engine());
  if (const MyGameManager* manager = MyGameManager::Instance()) ideology_ = manager->Ideology().ideologyType;
  clickSound = engine().audio().LoadSound("sounds/click.ogg");

  ui::Widget& root = Root();
  BuildPerkView(root);
  mainPanel_ = &root.Add<ui::Widget>("hud/mainPanel");
  BuildTopBar(*mainPanel_);
  BuildBottomBar(*mainPanel_);
  BuildIdeologyControls(*mainPanel_);
  BuildNewsPanel(root);
  nationTooltip_ = &root.Add<NationTooltip>("hud/nationTooltip");
  SubscribeToLevel();
}

void LevelUI::Start() { Init(); }

void LevelUI::BuildTopBar(ui::Widget& parent) {
  auto& bar = parent.Add<ui::Panel>("hud/topBar", hud_style::kBar);
  bar.SetAnchors({0, 0}, {1, 0});
  bar.SetOffsets({0, 0}, {0, kTopBarHeight});
  bar.SetBlocksRaycasts(true);

  ideologyNameText_ = &hud_style::AddText(bar, "hud/ideologyName", 26, FontKind::Bold, palette::kTitle);
  ideologyNameText_->Place({0, 0.5f}, {250, 48}, {18, 0});

  progressBarsRow_ = &bar.Add<ui::Widget>("hud/bars");
  progressBarsRow_->Place({0, 0.5f}, {kBarsRowWidth, 40}, {kBarsLeft, 0});
  // The index fixes the meaning of a bar: 0 propaganda, 1 appeal, 2 community, 3 reaction. The
  // Update methods, Init and the bonus bar's targets use these numbers directly, so the order of
  // kBarIds and kBarTerms cannot change alone.
  for (std::size_t i = 0; i < progressBars_.size(); ++i) {
    auto& statistic = progressBarsRow_->Add<ProgressBarUI>(kBarIds[i]);
    statistic.Place({0, 0}, {kBarWidth, 40}, {static_cast<float>(i) * kBarStep, 0});
    statistic.Label().SetTerm(kBarTerms[i]);
    statistic.SetColor(hud_style::kBarColors[i]);
    progressBars_[i] = &statistic;
  }

  // Laid out from the right edge: money, then the followers to its left.
  float right = -kCounterGap;
  // `right` is captured by reference and moves left with each call. Money ends at -10 and is 34 +
  // 131 = 165 wide, so the followers end at -10 - 165 - 10 = -185. The text pointers are passed by
  // reference so that the lambda fills the members named in the call.
  auto addCounter = [&bar, &right](std::string id, char32_t glyph, Color color, float valueWidth, ui::Text*& value,
                                   ui::Text*& rate) {
    auto& group = bar.Add<ui::Widget>(id);
    group.Place({1, 0.5f}, {kCounterIcon + valueWidth, 56}, {right, 0});
    right -= kCounterIcon + valueWidth + kCounterGap;
    group.Add<ui::Icon>(id + "/icon", glyph, color).Place({0, 0.5f}, {26, 26}, {0, -8});
    value = &hud_style::AddText(group, id + "/value", 22, FontKind::Bold, palette::kText);
    value->SetWordWrap(false);
    value->Place({0, 0}, {valueWidth, 30}, {kCounterIcon, 2});
    rate = &hud_style::AddText(group, id + "/rate", 15, FontKind::Text, hud_style::kRate);
    rate->SetWordWrap(false);
    rate->Place({0, 0}, {valueWidth, 20}, {kCounterIcon, 33});
  };
  addCounter("hud/money", hud_style::kMoneyGlyph, hud_style::kMoney, kMoneyValueWidth, moneyText_,
             moneyPerSecondText_);
  addCounter("hud/followers", hud_style::kFollowersGlyph, hud_style::kFollowers, kFollowersValueWidth,
             followersText_, followersPerSecondText_);

  collapseWarning_.Build(parent);

  nationInfoPanel_ = &parent.Add<NationInfoPanel>("hud/nationPanel");
  nationInfoPanel_->Place({0, 0}, {kBarsRowWidth, 132}, {kBarsLeft, 6});
  nationInfoPanel_->SetVisible(false);

  // Stands in for the bonus list when there is no game manager; being static, it stays valid after
  // this method returns.
  static const std::vector<BonusItem> kNoBonuses;
  const MyGameManager* manager = MyGameManager::Instance();
  // The strands of each kind reach for what it changes: propaganda, appeal, the reaction, the money.
  const std::array<const ui::Widget*, 4> targets = {progressBars_[0], progressBars_[1], progressBars_[3], moneyText_};
  // The targets are the bars and the money text made above, so the bonus bar has to be added after
  // them.
  bonusPanel_ = &AddBonusBar(parent, "hud/bonusPanel", manager ? manager->BonusItems() : kNoBonuses,
                             OnlineDataManager::Instance(), level_, targets);
  bonusPanel_->SetAnchors({0, 0.5f}, {0, 0.5f});
  bonusPanel_->SetPivot({0, 0.5f});
  bonusPanel_->SetAnchoredPosition({20, 0});
}

void LevelUI::BuildBottomBar(ui::Widget& parent) {
  auto& dateBox = parent.Add<ui::Panel>("hud/dateBox", hud_style::kBar);
  dateBox.cornerRadius = 10;
  dateBox.SetBlocksRaycasts(true);
  dateBox.Place({0, 1}, {150, 56}, {12, -12});
  date_ = &dateBox.Add<DateUI>("hud/date");
  date_->Stretch({8, 2, 8, 2});

  speedButtons_ = &parent.Add<SpeedButtons>();
  speedButtons_->Place({0, 1}, {156, 48}, {172, -16});
  speedButtons_->pauseButton().onClick.Add([this] { EnablePause(); });
  speedButtons_->playButton().onClick.Add([this] { NormalTimeSpeed(); });
  speedButtons_->fastButton().onClick.Add([this] { EnableFastSpeed(); });

  lastNewsPanel_ = &parent.Add<NewsTicker>("hud/ticker");
  lastNewsPanel_->SetAnchors({0, 1}, {1, 1});
  // Fits between its neighbours: the speed buttons end at 172 + 156 = 328, leaving 12 on the left,
  // and the news button begins 172 + 56 = 228 from the right edge, leaving 18 there.
  lastNewsPanel_->SetOffsets({340, -62}, {-246, -14});
  lastNewsPanel_->SetBlocksRaycasts(true);

  auto& news = AddIconButton(parent, "hud/newsButton", hud_style::kNewsGlyph, "", {1, 1}, {56, 48}, {-172, -16});
  news.SetShortcut(Key::N);
  news.onClick.Add([this] { OpenNewsPanel(); });

  perksButton_ = &AddIconButton(parent, "hud/perksButton", hud_style::kPerksGlyph, "Hud/Perks", {1, 1}, {140, 48},
                                {-16, -16});
  perksButton_->SetShortcut(Key::P);
  perksButton_->onClick.Add([this] { OpenPerks(); });
  // Shares its corner and size with the perks button. OpenPerks and OpenMap swap the visibility of
  // the two, so the player sees one of them at a time.
  mapButton_ = &AddIconButton(parent, "hud/mapButton", hud_style::kMapGlyph, "Hud/Map", {1, 1}, {140, 48},
                              {-16, -16});
  mapButton_->SetShortcut(Key::M);
  mapButton_->onClick.Add([this] { OpenMap(); });
  mapButton_->SetVisible(false);

  // No member keeps this panel; HighlightMap looks it up by its id, so the id must stay the same
  // in both places.
  auto& hint = parent.Add<ui::Panel>("hud/targetHint", hud_style::kActive.WithAlpha(0.9f));
  hint.cornerRadius = 10;
  hint.SetDrawCached(true);
  hint.Place({0.5f, 0}, {460, 40}, {0, kTopBarHeight + 150});
  auto& hintText = hud_style::AddText(hint, "hud/targetHint/text", 18, FontKind::Bold, palette::kText,
                                      TextAlign::Center);
  hintText.SetTerm("Hud/ChooseTarget");
  hintText.Stretch({10, 0, 10, 0});
  hint.SetVisible(false);

  startPrompt_ = &parent.Add<ui::Panel>("hud/startPrompt", hud_style::kActive);
  startPrompt_->cornerRadius = 10;
  // Up for most of a level and as wide as half the screen; its words change a few times a level.
  startPrompt_->SetDrawCached(true);
  startPrompt_->Place({0.5f, 0}, {680, 44}, {0, kTopBarHeight + 16});
  startPromptText_ = &hud_style::AddText(*startPrompt_, "hud/startPrompt/text", 19, FontKind::Bold, palette::kText,
                                         TextAlign::Center);
  startPromptText_->SetWordWrap(false);
  startPromptText_->Stretch({12, 0, 12, 0});
  startPrompt_->SetVisible(false);
}

void LevelUI::BuildIdeologyControls(ui::Widget& parent) {
  // Above the date, over the open sea west of South America, so no nation lies under them; their
  // notes open upwards from there.
  resistanceControlParent_ = &parent.Add<ui::Widget>("hud/resistance");
  resistanceControlParent_->Place({0, 1}, {kOperationRowWidth, kOperationHeight}, {12, kOperationsBottom});
  resistanceButton_ = &AddIconButton(*resistanceControlParent_, "hud/resistanceButton", hud_style::kResistanceGlyph,
                                     "Hud/RemoveResistance", {0, 0}, {kOperationWidth, kOperationHeight}, {0, 0});
  // Init clears this pointer together with the row when the ideology has no resistance, which is
  // why UpdateResistancePrice tests it.
  resistancePrice_ = &AddPrice(*resistanceButton_, "hud/resistancePrice");
  auto& armyInfo = AddIconButton(*resistanceControlParent_, "hud/sendArmyInfoButton", hud_style::kInfoGlyph, "",
                                 {1, 0.5f}, {36, 36}, {0, 0});
  // The note is 110 high and placed at -118 from the row's top, so its lower edge ends 8 above the
  // row.
  sendArmyInfoPanel_ = &AddInfoPanel(*resistanceControlParent_, "hud/sendArmyInfoPanel", "Hud/SendArmyInfo",
                                     {0, 0}, {300, 110}, {0, -110 - 8});
  armyInfo.onClick.Add([this] { sendArmyInfoPanel_->SetVisible(!sendArmyInfoPanel_->IsVisible()); });

  // Two buttons and a gap of 8, 120 in all. The first button is anchored to the top of the parent
  // and the second to its bottom, which leaves the gap between them.
  constexpr float warHeight = 2 * kOperationHeight + 8;
  imperialismWarPanelParent_ = &parent.Add<ui::Widget>("hud/warPanel");
  imperialismWarPanelParent_->Place({0, 1}, {kOperationRowWidth, warHeight}, {12, kOperationsBottom});
  militaryOperationButton_ = &AddIconButton(*imperialismWarPanelParent_, "hud/militaryOperationButton",
                                            hud_style::kMilitaryGlyph, "Hud/MilitaryOperation", {0, 0},
                                            {kOperationWidth, kOperationHeight}, {0, 0});
  militaryOperationPriceText_ = &AddPrice(*militaryOperationButton_, "hud/militaryOperationPrice");
  stateCoupButton_ = &AddIconButton(*imperialismWarPanelParent_, "hud/stateCoupButton", hud_style::kCoupGlyph,
                                    "Hud/StateCoup", {0, 1}, {kOperationWidth, kOperationHeight}, {0, 0});
  stateCoupPriceText_ = &AddPrice(*stateCoupButton_, "hud/stateCoupPrice");
  auto& warInfo = AddIconButton(*imperialismWarPanelParent_, "hud/warInfoButton", hud_style::kInfoGlyph, "",
                                {1, 0.5f}, {36, 36}, {0, 0});
  imperialismWarButtonsInfoPanel_ = &AddInfoPanel(*imperialismWarPanelParent_, "hud/warInfoPanel", "Hud/WarInfo",
                                                  {0, 0}, {300, 130}, {0, -130 - 8});
  warInfo.onClick.Add([this] {
    imperialismWarButtonsInfoPanel_->SetVisible(!imperialismWarButtonsInfoPanel_->IsVisible());
  });
  // The hint to choose a target goes up only when the operation's result is ok; otherwise the tap
  // gives just the click sound. UpdateWarPanel decides each frame whether the button can be tapped
  // at all.
  militaryOperationButton_->onClick.Add([this] {
    PlayClick();
    if (level_ && GameOperations(*level_).UseMilitaryOperation().ok) HighlightMap(true);
  });
  stateCoupButton_->onClick.Add([this] {
    PlayClick();
    if (level_ && GameOperations(*level_).UseStateCoup().ok) HighlightMap(true);
  });
  // Stays hidden until UpdateWarPanel finds that one of the two war perks has been bought.
  imperialismWarPanelParent_->SetVisible(false);
}

// Creates the perk view with its tabs, tree, war texts and first-visit note, then hides it until
// OpenPerks. Which tabs are offered and how wide the tree may be is settled later, by Init,
// OpenPerks and FitPerkTree.
void LevelUI::BuildPerkView(ui::Widget& root) {
  perksParent_ = &root.Add<ui::Panel>("hud/perkView", hud_style::kPerkBackground);
  perksParent_->Stretch({0, kTopBarHeight, 0, 0});
  perksParent_->SetBlocksRaycasts(true);

  perksTogglePanel_ = &perksParent_->Add<ui::Widget>("hud/perkTabs");
  perksTogglePanel_->SetAnchors({0, 0}, {1, 0});
  perksTogglePanel_->SetOffsets({0, 14}, {0, 14 + 46});
  auto layout = std::make_unique<ui::ListLayout>();
  layout->direction = ui::ListDirection::Horizontal;
  layout->spacing = kTabGap;
  layout->stretchCross = true;
  perksTogglePanel_->SetChildLayout(std::move(layout));
  perksTogglePanel_->SetPadding({kTwoTabsLeftPadding, 0, 0, 0});
  auto addTab = [this](std::string id, std::string term, PerkTab tab) {
    auto& button = perksTogglePanel_->Add<ui::Button>(std::move(id));
    hud_style::StyleButton(button);
    button.SetSizeDelta({kTabWidth, 46});
    button.Label().SetTerm(std::move(term));
    button.Label().SetFont(FontKind::Bold);
    button.Label().SetBestFit(true, 9);
    button.Label().color = palette::kText;
    // The disabled colour marks the chosen tab: SelectPerkTab makes that tab's button
    // non-interactable, which gives it this colour and also stops it from being tapped again.
    button.colors.disabled = hud_style::kActive;
    button.onClick.Add([this, tab] { SelectPerkTab(tab); });
    return &button;
  };
  mainPerksButton_ = addTab("hud/perkTabs/main", "Hud/MainPerks", PerkTab::Main);
  // The term is empty here because it depends on the ideology's rules; Init sets it when the
  // ideology has perk tabs.
  additionalPerksButton_ = addTab("hud/perkTabs/additional", "", PerkTab::Additional);
  warPerksButton_ = addTab("hud/perkTabs/war", "Hud/WarPerks", PerkTab::War);
  warPerksButton_->SetVisible(false);

  perkTree_ = &perksParent_->Add<PerkTreeView>("hud/perkTree");
  // The popups show the tapped slot's perk panel; the tree only marks the slot.
  perkTree_->onSlotTapped.Add([this](PerkSlot* slot) {
    if (level_) GameOperations(*level_).SelectPerkSlot(slot);
  });

  warTextsParent_ = &perksParent_->Add<ui::Panel>("hud/warTexts", hud_style::kPanel);
  // The cast is needed to reach the corner radius through this member, and it holds because the
  // line above has just created a Panel.
  static_cast<ui::Panel*>(warTextsParent_)->cornerRadius = 10;
  warTextsParent_->Place({0, 0}, {340, 84}, {20, 74});
  militaryPower_ = &hud_style::AddText(*warTextsParent_, "hud/militaryPower", 20, FontKind::Bold);
  militaryPower_->Place({0, 0}, {316, 30}, {12, 8});
  warStatus_ = &hud_style::AddText(*warTextsParent_, "hud/warStatus", 16, FontKind::Text, palette::kMuted);
  warStatus_->Place({0, 0}, {316, 36}, {12, 40});
  warTextsParent_->SetVisible(false);

  // An opaque card beside the tree, which makes room for it rather than lying under it.
  perksNewGameFirstEnterInfoTab_ = &perksParent_->Add<ui::Panel>("hud/perksFirstEnterInfo", palette::kPopup);
  perksNewGameFirstEnterInfoTab_->cornerRadius = 14;
  perksNewGameFirstEnterInfoTab_->outlineColor = hud_style::kActive;
  perksNewGameFirstEnterInfoTab_->outlineThickness = 2;
  perksNewGameFirstEnterInfoTab_->SetBlocksRaycasts(true);
  perksNewGameFirstEnterInfoTab_->Place({1, 0}, {kFirstEnterInfoWidth, 224}, {-kTreeMargin, kTreeTop});
  auto& infoText = hud_style::AddText(*perksNewGameFirstEnterInfoTab_, "hud/perksFirstEnterInfo/text", 18);
  infoText.SetTerm("Hud/PerksFirstEnterInfo");
  infoText.SetVerticalAlignment(ui::VerticalAlign::Top);
  // The bottom inset of 76 clears the close button, which takes 44 plus its margin of 16, and
  // leaves 16 between the two.
  infoText.Stretch({20, 18, 20, 76});
  auto& close = perksNewGameFirstEnterInfoTab_->Add<ui::Button>("hud/perksFirstEnterInfo/close");
  hud_style::StyleButton(close, hud_style::kActive);
  close.Place({0.5f, 1}, {160, 44}, {0, -16});
  close.Label().SetTerm("Hud/Close");
  close.onClick.Add([this] { ShowFirstEnterInfo(false); });
  // ShowFirstEnterInfo also refits the tree, so this call has to come after both the tree and the
  // note exist.
  ShowFirstEnterInfo(false);

  perksParent_->SetVisible(false);
}

void LevelUI::BuildNewsPanel(ui::Widget& root) {
  newsPanel_ = &root.Add<ui::Panel>("hud/newsPanel", palette::kShade);
  newsPanel_->MakeModalBlocker();
  auto& box = newsPanel_->Add<ui::Panel>("hud/newsPanel/box", palette::kPopup);
  box.cornerRadius = 16;
  box.Place({0.5f, 0.5f}, {820, 620});
  auto& title = hud_style::AddText(box, "hud/newsPanel/title", 28, FontKind::Bold, palette::kTitle);
  title.SetTerm("Hud/News");
  title.Place({0, 0}, {600, 44}, {24, 14});
  auto& close = AddIconButton(box, "hud/newsPanel/close", hud_style::kCloseGlyph, "", {1, 0}, {44, 44}, {-16, 14});
  close.onClick.Add([this] { CloseNewsPanel(); });
  newsSlotsParent_ = &box.Add<ui::ScrollList>("hud/newsList");
  newsSlotsParent_->Stretch({20, 72, 20, 20});
  newsSlotsParent_->Items().spacing = 8;
  // Shown until the first accepted news item; AddNews hides it and nothing here brings it back,
  // since slots are reused rather than removed.
  newsEmptyText_ = &hud_style::AddText(box, "hud/newsPanel/empty", 20, FontKind::Text, palette::kMuted,
                                       TextAlign::Center);
  newsEmptyText_->SetTerm("Hud/NoNews");
  newsEmptyText_->Place({0.5f, 0.5f}, {600, 40});
  newsPanel_->SetVisible(false);
}

// Attaches the events for news, the selected nation, the map highlight and the war controls. The
// events behind the bars and counters are attached in Init, next to the first fill of those
// widgets. Without a level nothing is attached.
void LevelUI::SubscribeToLevel() {
  if (!level_) return;
  LevelManager& level = *level_;
  subscriptions_.push_back(level.newsAdded.AddScoped(
      [this](const ReleasedNewsEntry& entry, NewsItem* news) { AddNews(entry, news); }));
  // The level hands out plain ids for this one; a weak token keeps a destroyed HUD from being called.
  auto self = std::make_shared<LevelUI*>(this);
  // After this method returns the member keeps the token alive, and the callback below holds just
  // a weak pointer to it. Once the HUD's members are destroyed the lock fails and the callback
  // does nothing.
  selfToken_ = self;
  level.AddOnNationSelected([weak = std::weak_ptr<LevelUI*>(self)](Nation* nation) {
    if (auto alive = weak.lock()) (*alive)->ShowNationInfoPanel(nation);
  });
  subscriptions_.push_back(level.OnHighlightMap.AddScoped([this](bool on) { HighlightMap(on); }));
  subscriptions_.push_back(
      level.OnMilitaryOperationPerkDisabled.AddScoped([this](bool on) { DisableMilitaryOperationButton(on); }));
  subscriptions_.push_back(level.OnStateCoupPerkDisabled.AddScoped([this](bool on) { DisableStateCoupButton(on); }));
  subscriptions_.push_back(level.OnWarPriceChanged.AddScoped([this] { ChangeUIPrice(); }));
  subscriptions_.push_back(level.OnImperialSpecialValuesChanged.AddScoped([this] { FillWarTexts(); }));
}

// The visibility has to change first, because FitPerkTree reads it to decide how much room the
// tree gets.
void LevelUI::ShowFirstEnterInfo(bool shown) {
  perksNewGameFirstEnterInfoTab_->SetVisible(shown);
  FitPerkTree();
}

bool LevelUI::FirstEnterInfoShown() const { return perksNewGameFirstEnterInfoTab_->IsVisible(); }

// Depends on the current tab, the rules and whether the note is shown, so it must run again after
// a change to the tab or the note. With the note or the chart beside it, the tree stops 330 + 2 *
// 20 = 370 from the right edge; otherwise it stops 20 from it.
void LevelUI::FitPerkTree() {
  const bool chartTab = perkTab_ == PerkTab::Additional && Rules().additionalTabChart;
  const float right = FirstEnterInfoShown() || chartTab ? kFirstEnterInfoWidth + 2 * kTreeMargin : kTreeMargin;
  perkTree_->Stretch({kTreeMargin, kTreeTop, right, kTreeBottom});
}

bool LevelUI::HasPerkTabs() const { return Rules().ownPerkBranch; }

bool LevelUI::IsPurchased(int perkId) const { return level_ && level_->IsPerkPurchased(perkId); }

// Fits the built HUD to the ideology and brings it up to date with the level. It first sets the
// terms and removes controls the rules do not use, then subscribes to the level's changes, and
// then calls the Update methods once, since those events report later changes and not the present
// values. The flag at the start makes a second call harmless to the subscriptions and click
// handlers, which would otherwise be doubled.
void LevelUI::Init() {
  if (isInitialized) return;
  if (HasPerkTabs()) {
    additionalPerksButton_->Label().SetTerm(std::string(Rules().additionalTabTerm));
  } else {
    perksTogglePanel_->SetVisible(false);
  }
  if (OnlineDataManager* store = OnlineDataManager::Instance()) store->UpdateBonusesData();
  bonusPanel_->OnShown();
  ProgressBarUI& reactionBar = *progressBars_[3];
  reactionBar.Clicked().Add([this] { ShowReactionPercent(); });

  ui::Widget& controls = *mainPanel_;
  reactionBar.Label().SetTerm(std::string(Rules().reactionTerm));
  if (Rules().resistance) {
    resistanceButton_->onClick.Add([this] {
      PlayClick();
      if (level_ && GameOperations(*level_).UseResistanceRemoval().ok) HighlightMap(true);
    });
  } else {
    // The third bar is relabelled as income here and takes the colour of the income perk's
    // category when that perk and its category are found. Its fill still comes from the level's
    // Community value through UpdateCommunityUI.
    if (Rules().communityIsIncome) {
      ProgressBarUI& income = *progressBars_[2];
      income.Label().SetTerm("Income");
      const PerkItem* perk = level_ ? level_->GetPerkItem(kIncomeCategoryPerk) : nullptr;
      if (perk && perk->category) income.SetColor(perk->category->accessibleColor);
    }
    controls.RemoveChild(*resistanceControlParent_);
    // The row has been removed from the tree, so the pointers into it are cleared.
    // UpdateResistanceControls and UpdateResistancePrice treat null as an ideology without these
    // controls and return early.
    resistanceControlParent_ = nullptr;
    resistanceButton_ = nullptr;
    resistancePrice_ = nullptr;
    sendArmyInfoPanel_ = nullptr;
  }
  if (!Rules().warOperations) {
    controls.RemoveChild(*imperialismWarPanelParent_);
    // These are cleared for the same reason: UpdateWarPanel tests the parent,
    // UpdateImperialismWarPerks the buttons and ChangeUIPrice the price texts. A new method that
    // touches them needs such a test as well.
    imperialismWarPanelParent_ = nullptr;
    militaryOperationButton_ = nullptr;
    stateCoupButton_ = nullptr;
    militaryOperationPriceText_ = nullptr;
    stateCoupPriceText_ = nullptr;
    imperialismWarButtonsInfoPanel_ = nullptr;
  }

  if (camera_) {
    // Both views start from the camera's present size and position, so the first visit to the
    // perks does not make the camera jump.
    mapView_ = {camera_->OrthographicSize(), camera_->Position()};
    perkView_ = mapView_;
  }

  if (level_) {
    LevelManager& level = *level_;
    // These events carry no values; each handler reads the level again, which lets the same
    // methods serve for the first fill below.
    subscriptions_.push_back(level.propagandaChanged.AddScoped([this] { UpdatePropagandaUI(); }));
    subscriptions_.push_back(level.appealChanged.AddScoped([this] { UpdateAppealUI(); }));
    subscriptions_.push_back(level.communityChanged.AddScoped([this] { UpdateCommunityUI(); }));
    subscriptions_.push_back(level.reactionChanged.AddScoped([this] { UpdateReactionUI(); }));
    subscriptions_.push_back(level.followersChanged.AddScoped([this] { UpdateFollowersUI(); }));
    subscriptions_.push_back(level.moneyChanged.AddScoped([this] { UpdateMoneyUI(); }));
    subscriptions_.push_back(level.resistancePerkPriceChanged.AddScoped([this] { UpdateResistancePrice(); }));
    // Under the resistance rules the map highlight also follows the level's OnClicked event, in
    // addition to OnHighlightMap.
    if (Rules().resistance) {
      subscriptions_.push_back(level.OnClicked.AddScoped([this](bool on) { HighlightMap(on); }));
    }
  }
  if (Rules().warOperations) ChangeUIPrice();

  UpdatePropagandaUI();
  UpdateAppealUI();
  UpdateCommunityUI();
  UpdateReactionUI();
  UpdateFollowersUI();
  UpdateMoneyUI();
  UpdateResistancePrice();
  if (const MyGameManager* manager = MyGameManager::Instance()) {
    ideologyNameText_->SetLiteral(manager->IdeologyCustomName());
  }
  if (TimeManager* calendar = TimeManager::Instance()) date_->Bind(*calendar);
  // Without a level the buttons show normal speed. The value is remembered so that Update calls
  // Show again only after the level's speed differs from it.
  shownSpeed_ = level_ ? level_->SelectedGameSpeed() : GameSpeedState::Played;
  speedButtons_->Show(shownSpeed_);
  perksParent_->SetVisible(false);
  nationInfoPanel_->SetVisible(false);
  startPromptText_->SetTerm(StartPromptTerm());
  UpdateStartPrompt();
  // Set last, because Update returns at once until this is true and so cannot run on a
  // half-prepared HUD.
  isInitialized = true;
}

// Propaganda, appeal and community are handed to their bars as the level gives them; the reaction
// is first divided by its maximum.
void LevelUI::UpdatePropagandaUI() {
  if (level_) progressBars_[0]->SetFill(level_->Propaganda());
}

void LevelUI::UpdateAppealUI() {
  if (level_) progressBars_[1]->SetFill(level_->Appeal());
}

void LevelUI::UpdateCommunityUI() {
  if (level_) progressBars_[2]->SetFill(level_->Community());
}

// A maximum of 0 or less gives an empty bar instead of a division by zero.
void LevelUI::UpdateReactionUI() {
  if (!level_) return;
  progressBars_[3]->SetFill(level_->MaxReaction() > 0 ? level_->Reaction() / level_->MaxReaction() : 0);
}

// Uses the same ratio and the same zero guard as the bar, so the number matches the fill: a ratio
// of 0.25 reads "25.00%" with the invariant separators. `buffer_` is shared by all the number
// texts here and holds this text only until the next Format call.
void LevelUI::ShowReactionPercent() {
  if (!level_) return;
  FormatPercent(level_->MaxReaction() > 0 ? level_->Reaction() / level_->MaxReaction() : 0, buffer_, numbers_.Culture());
  progressBars_[3]->ShowValueText(buffer_);
}

// The count and the rate are compared with their last shown values separately, so a steady rate
// costs no formatting while the count climbs. Both use the Swedish grouping whatever the language:
// a rate of 1200 reads "+1 200" with a no-break space.
void LevelUI::UpdateFollowersUI() {
  if (!level_) return;
  if (level_->Followers() != shownFollowers_) {
    shownFollowers_ = level_->Followers();
    FormatCount(static_cast<double>(shownFollowers_), buffer_);
    followersText_->SetLiteral(buffer_);
  }
  if (level_->FollowersPerSecond() != shownFollowersRate_) {
    shownFollowersRate_ = level_->FollowersPerSecond();
    FormatRate(shownFollowersRate_, buffer_);
    followersPerSecondText_->SetLiteral(buffer_);
    followersPerSecondText_->color = RateColor(shownFollowersRate_);
  }
}

void LevelUI::UpdateMoneyUI() {
  if (!level_) return;
  // The comparison is made on the whole number that is displayed, so changes that leave this
  // integer the same do not rebuild the text.
  const auto money = SaturatingCast<std::int64_t>(level_->Money());
  if (money != shownMoney_) {
    shownMoney_ = money;
    FormatCount(static_cast<double>(money), buffer_);
    moneyText_->SetLiteral(buffer_);
  }
  // Compared without conversion to an integer, since this text shows two decimals. It follows the
  // language's separators, unlike the amount above it: 1234.5 reads "1,234.50" in the invariant
  // culture.
  if (level_->MoneyPerSecond() != shownMoneyRate_) {
    shownMoneyRate_ = level_->MoneyPerSecond();
    FormatMoneyRate(shownMoneyRate_, buffer_, numbers_.Culture());
    moneyPerSecondText_->SetLiteral(buffer_);
    moneyPerSecondText_->color = RateColor(shownMoneyRate_);
  }
}

// Returns early when the control was removed by Init or when the price is the one already shown.
void LevelUI::UpdateResistancePrice() {
  if (!level_ || !resistancePrice_ || level_->ResistancePrice() == shownResistancePrice_) return;
  shownResistancePrice_ = level_->ResistancePrice();
  FormatFloatPrice(shownResistancePrice_, buffer_);
  resistancePrice_->SetLiteral(buffer_);
}

// Puts a released item into the news list and into the ticker. The slots form a ring: with three
// of them in use, the fourth item goes into the slot of the first, so the list keeps the latest
// three. A negative id or a missing item is ignored and uses up no slot.
void LevelUI::AddNews(const ReleasedNewsEntry& entry, NewsItem* news) {
  if (entry.newsId < 0 || !news) return;
  const int count = std::clamp(newsCount, 1, kNewsCount);
  // Brings the index back to the start if it no longer fits the clamped count, which also keeps
  // the array access below within bounds.
  if (newsSlotIndex < 0 || newsSlotIndex >= count) newsSlotIndex = 0;
  // A reference to the array's pointer, so a slot created on the next line is stored in the array
  // and found again when the ring comes round.
  NewsSlotUI*& slot = newsSlots_[static_cast<std::size_t>(newsSlotIndex)];
  if (!slot) slot = &newsSlotsParent_->Add<NewsSlotUI>("hud/news/" + std::to_string(newsSlotIndex));
  const Localization& localization = engine().localization();
  slot->UpdateUI(entry, *news, level_, TimeManager::Instance(), localization);
  // Moves the slot to the front of the list, so the newest item comes first even when its slot is
  // an old one being reused.
  slot->SetSiblingIndex(0);
  newsSlotIndex = (newsSlotIndex + 1) % count;
  newsEmptyText_->SetVisible(false);

  // Built separately from the slot, from the same entry and item, so that the ticker repeats the
  // newest news.
  NewsText text = NewsTextOf(entry, *news, level_, localization);
  lastNewsPanel_->lastNewsText().SetTerm(std::move(text.term), std::move(text.parameters));
  lastNewsPanel_->Restart();
}

// Acts as a toggle: choosing the nation already shown closes the panel, as does a null nation.
// Choosing another one refills the panel in place. The statistic bars are hidden because the panel
// covers the same part of the top bar.
void LevelUI::ShowNationInfoPanel(Nation* nation) {
  if (!nation || nation == selectedNation) {
    HideNationInfoPanel();
    return;
  }
  selectedNation = nation;
  progressBarsRow_->SetVisible(false);
  nationInfoPanel_->SetVisible(true);
  nationInfoPanel_->Fill(*nation, engine().localization());
}

void LevelUI::HideNationInfoPanel() {
  // Clearing this lets a later tap on the same nation open the panel again, and it stops the
  // refresh of the nation's bars in Update.
  selectedNation = nullptr;
  nationInfoPanel_->SetVisible(false);
  progressBarsRow_->SetVisible(true);
}

void LevelUI::ShowNationTooltip(const Nation& nation, Vector2 pointer) {
  const Rect& rect = Root().LayoutRect();
  // The canvas size is divided by the scale to give reference pixels: a width of 1920 at a scale
  // of 1.5 becomes 1280. The pointer is passed as it came, together with the scale.
  nationTooltip_->ShowFor(nation, pointer, Vector2{rect.width, rect.height} / Scale(), Scale(), numbers_.Culture());
}

// Casts a ray from the pointer each frame while the map is in use, and hides the tooltip when no
// nation is hit. It skips the ray while the perks are open, when the pointer is not hovering or
// when an interface element is under it.
void LevelUI::UpdateNationTooltip() {
  const InputState& input = engine().input();
  const Nation* nation = nullptr;
  if (level_ && !perksOpen_ && input.PointerHovering() && !input.PointerOverInterfaceElement()) {
    const Vector2 pointer = input.PointerPosition();
    const std::optional<Hit> hit =
        engine().hitTesting().Raycast(level_->cam ? level_->cam->ScreenToWorld(pointer) : pointer, level_->clickableMask);
    // The tag is checked before the cast because the ray may hit something whose owner is not a
    // Nation.
    if (hit && hit->tag == level_->nationsTag) nation = static_cast<const Nation*>(hit->owner);
  }
  if (nation) {
    ShowNationTooltip(*nation, input.PointerPosition());
  } else {
    nationTooltip_->Hide();
  }
}

void LevelUI::HighlightMap(bool highlighted) {
  highlighted_ = highlighted;
  // A missing hint is tolerated; the flag above is set either way.
  if (ui::Widget* hint = Root().Find("hud/targetHint")) hint->SetVisible(highlighted);
}

// `true` makes the button available and `false` blocks it, whatever the method's name suggests.
void LevelUI::DisableStateCoupButton(bool interactable) {
  // The flag is kept as well because UpdateWarPanel recomputes the button each frame and would
  // otherwise undo this call.
  stateCoupAllowed_ = interactable;
  if (stateCoupButton_) stateCoupButton_->SetInteractable(interactable);
}

// Works like DisableStateCoupButton: `true` allows the button, and the flag carries the choice
// into UpdateWarPanel.
void LevelUI::DisableMilitaryOperationButton(bool interactable) {
  militaryOperationAllowed_ = interactable;
  if (militaryOperationButton_) militaryOperationButton_->SetInteractable(interactable);
}

void LevelUI::ChangeUIPrice() {
  // Both texts exist or are cleared together, so an ideology without war operations leaves here.
  // Without a level both prices read "0$".
  if (!militaryOperationPriceText_ || !stateCoupPriceText_) return;
  FormatPrice(SaturatingCast<int>(level_ ? level_->MilitaryOperationPrice() : 0.0f), buffer_);
  militaryOperationPriceText_->SetLiteral(buffer_);
  FormatPrice(SaturatingCast<int>(level_ ? level_->StateCoupPrice() : 0.0f), buffer_);
  stateCoupPriceText_->SetLiteral(buffer_);
}

// Runs when the war tab is chosen and when the level reports a change of its special values, so
// the texts are current whenever the tab is opened.
void LevelUI::FillWarTexts() {
  if (!level_) return;
  const Localization& localization = engine().localization();
  // Written as a literal, so the translation is the one in force at this call; the number needs a
  // new call to change.
  militaryPower_->SetLiteral(localization.GetTranslation("MilitaryPower") + ": " +
                             std::to_string(level_->MilitaryPower()));
  const std::string_view nationTerm = WarStatusNationTerm(level_->MilitaryPower());
  // An empty nation term means that the power is enough for no nation, and the text for a weak
  // army is shown instead.
  if (nationTerm.empty()) {
    warStatus_->SetLiteral(localization.GetTranslation("WarStatusWeak"));
  } else {
    std::string nation(nationTerm);
    warStatus_->SetTerm("WarStatusStrong", {{"NATION", localization.GetTranslation(nation), nation}});
  }
}

// Shows each button according to its own perk. The interactable state set here is provisional:
// UpdateWarPanel narrows it by money and by the level's blocks as soon as the panel is visible.
void LevelUI::UpdateImperialismWarPerks() {
  if (!militaryOperationButton_ || !stateCoupButton_) return;
  const bool military = IsPurchased(kMilitaryOperationPerk);
  const bool coup = IsPurchased(kStateCoupPerk);
  militaryOperationButton_->SetVisible(military);
  militaryOperationButton_->SetInteractable(military);
  stateCoupButton_->SetVisible(coup);
  stateCoupButton_->SetInteractable(coup);
}

void LevelUI::FollowPopups(const std::vector<ui::Widget*>& openPanels, Event<int>& perkBought) {
  // Keeps the address of the caller's list and reads it live, so the list must outlive its use by
  // this HUD. CloseTopPanel takes the last element as the newest popup. Until this is called the
  // HUD behaves as if no popup were open.
  openPopups_ = &openPanels;
  subscriptions_.push_back(perkBought.AddScoped([this](int perkId) { ShowBoughtPerk(perkId); }));
}

void LevelUI::ShowBoughtPerk(int perkId) {
  // Going through OpenPerks again makes the war tab appear at once, because that is where the
  // tab's visibility is worked out. The coup perk adds no tab and so just refreshes the operation
  // buttons.
  if (perkId == kMilitaryOperationPerk) OpenPerks();
  if (perkId == kMilitaryOperationPerk || perkId == kStateCoupPerk) UpdateImperialismWarPerks();
}

// Swaps the map for the perk view: panels, buttons, ticker, bonus bar and camera. It can run while
// the perks are already open, after the military perk is bought, so its steps must bear repeating.
void LevelUI::OpenPerks() {
  // Ends the prompt to spend money for the rest of this HUD's life, since nothing here resets it.
  perksVisited_ = true;
  if (level_) GameOperations(*level_).ShowPerkTree();
  perksParent_->SetVisible(true);
  mapButton_->SetVisible(true);
  perksButton_->SetVisible(false);
  if (HasPerkTabs()) {
    // OpenMap brings the ticker back under the same condition; the two must stay in step or the
    // ticker would remain hidden.
    lastNewsPanel_->SetVisible(false);
    perksTogglePanel_->SetVisible(true);
  }
  const bool warTab = Rules().warOperations && IsPurchased(kMilitaryOperationPerk);
  warPerksButton_->SetVisible(warTab);
  perksTogglePanel_->SetPadding({warTab ? kWarTabsLeftPadding : kTwoTabsLeftPadding, 0, 0, 0});
  Preferences& preferences = engine().preferences();
  // Shows the note once: it needs a non-zero tutorial value and a flag of 1, and the flag is then
  // written as 0, so later visits skip it.
  if (Rules().perksFirstEnterInfo && ReadInt(preferences, keys::Tutorial) != 0 &&
      ReadInt(preferences, keys::NewGamePerksFirstEnter) == 1) {
    ShowFirstEnterInfo(true);
    Write(preferences, keys::NewGamePerksFirstEnter, 0);
  }
  if (PerksView* view = PerksView::Instance()) view->Root().SetActive(true);
  bonusPanel_->SetVisible(false);
  // The guard matters when the perks are already open: without it the perk view's camera would be
  // saved as the map's, and OpenMap would return the player to the wrong place.
  if (camera_ && !perksOpen_) {
    mapView_ = {camera_->OrthographicSize(), camera_->Position()};
    camera_->SetOrthographicSize(perkView_.size);
    camera_->SetPosition(perkView_.position);
  }
  HideNationInfoPanel();
  perksOpen_ = true;
  PlayClick();
  // The last tab is remembered between visits, but a remembered war tab falls back to the main one
  // when the war tab is not available. SelectPerkTab also fits and refreshes the tree, so it is
  // called even if the tab has not changed.
  SelectPerkTab(perkTab_ == PerkTab::War && !warTab ? PerkTab::Main : perkTab_);
}

// Undoes OpenPerks step by step. CloseNewsPanel calls it too, possibly when the perks were not
// open, so it sets states outright instead of toggling them.
void LevelUI::OpenMap() {
  if (level_) GameOperations(*level_).ShowMap();
  perksParent_->SetVisible(false);
  warTextsParent_->SetVisible(false);
  perksButton_->SetVisible(true);
  mapButton_->SetVisible(false);
  if (HasPerkTabs()) lastNewsPanel_->SetVisible(true);
  if (PerksView* view = PerksView::Instance()) view->Root().SetActive(false);
  bonusPanel_->SetVisible(true);
  bonusPanel_->OnShown();
  // Must run before `perksOpen_` is cleared. When the map was already showing, the guard keeps the
  // map's camera from being stored as the perk view's.
  if (camera_ && perksOpen_) {
    perkView_ = {camera_->OrthographicSize(), camera_->Position()};
    camera_->SetOrthographicSize(mapView_.size);
    camera_->SetPosition(mapView_.position);
  }
  perksOpen_ = false;
  PlayClick();
}

// Stores the tab first, because FitPerkTree reads it, and then updates the view, the war texts,
// the tree and the tab buttons from it.
void LevelUI::SelectPerkTab(PerkTab tab) {
  perkTab_ = tab;
  // The additional tab is passed as false for both arguments, being neither the main tab nor the
  // war tab.
  if (PerksView* view = PerksView::Instance()) view->Show(tab == PerkTab::Main, tab == PerkTab::War);
  warTextsParent_->SetVisible(tab == PerkTab::War);
  if (tab == PerkTab::War) FillWarTexts();
  FitPerkTree();
  perkTree_->Refresh(PerksView::Instance());
  // The chosen tab's button is disabled and the other two are enabled, which also gives the chosen
  // one its highlight colour.
  mainPerksButton_->SetInteractable(tab != PerkTab::Main);
  additionalPerksButton_->SetInteractable(tab != PerkTab::Additional);
  warPerksButton_->SetInteractable(tab != PerkTab::War);
}

// Hides the perk view and the main panel but leaves `perksOpen_` as it is, so that CloseNewsPanel,
// going through OpenMap, still restores the map's camera if the perks were open.
void LevelUI::OpenNewsPanel() {
  perksParent_->SetVisible(false);
  mainPanel_->SetVisible(false);
  newsPanel_->SetVisible(true);
  // Back to the top of the list, where AddNews puts the newest item.
  newsSlotsParent_->SetScrollOffset(0);
  newsListShown.Raise(true);
  HideNationInfoPanel();
  PlayClick();
}

void LevelUI::CloseNewsPanel() {
  newsPanel_->SetVisible(false);
  // Closing the list leads to the map even if it was opened from the perks. The click sound comes
  // from this call, and listeners are told afterwards, once the main panel is visible again.
  OpenMap();
  mainPanel_->SetVisible(true);
  newsListShown.Raise(false);
}

// The buttons show the level's chosen speed in the frame's update, however it was chosen.
void LevelUI::SelectSpeed(GameSpeedState speed) {
  if (level_) GameOperations(*level_).SelectSpeed(speed);
}

void LevelUI::EnablePause() { SelectSpeed(GameSpeedState::Paused); }

void LevelUI::NormalTimeSpeed() { SelectSpeed(GameSpeedState::Played); }

void LevelUI::EnableFastSpeed() { SelectSpeed(GameSpeedState::Fast); }

void LevelUI::PlayClick() { engine().audio().PlayOneShot(clickSound); }

// Checked each frame because money changes all the time; having exactly the price is enough.
void LevelUI::UpdateResistanceControls() {
  if (!resistanceButton_ || !level_) return;
  resistanceButton_->SetInteractable(level_->Money() >= level_->ResistancePrice());
}

void LevelUI::UpdateWarPanel() {
  if (!imperialismWarPanelParent_ || !level_) return;
  const bool military = IsPurchased(kMilitaryOperationPerk);
  const bool coup = IsPurchased(kStateCoupPerk);
  // Runs on the first frame in which either perk is owned. The visibility test keeps it from
  // repeating, so a perk bought later gets its button through ShowBoughtPerk.
  if ((military || coup) && !imperialismWarPanelParent_->IsVisible()) {
    imperialismWarPanelParent_->SetVisible(true);
    UpdateImperialismWarPerks();
  }
  if (!imperialismWarPanelParent_->IsVisible()) return;
  // Four conditions must hold together: the level's last permission, no block on the perk, the
  // perk bought and money for the price. Any of them failing greys the button without hiding it.
  militaryOperationButton_->SetInteractable(militaryOperationAllowed_ && !level_->IsMilitaryOperationPerkBlocked() &&
                                            military && level_->Money() >= level_->MilitaryOperationPrice());
  stateCoupButton_->SetInteractable(stateCoupAllowed_ && !level_->IsStateCoupPerkBlocked() && coup &&
                                    level_->Money() >= level_->StateCoupPrice());
}

// Chooses between two prompts that cannot both apply, since one needs ResumeGame to be false and
// the other needs it to be true. Without a level neither applies and the panel stays hidden.
void LevelUI::UpdateStartPrompt() {
  // A level that starts in power has no first nation; every other level waits for the player's
  // first nation, then for the player to find where the money goes.
  const bool waiting = level_ && !level_->ResumeGame() && !Rules().startsInPower;
  // A collapse's warning has the top of the screen to itself.
  const bool unspent = level_ && level_->ResumeGame() && !Rules().startsInPower && !perksVisited_ &&
                       level_->Money() >= kSpendPromptMoney && !collapseWarning_.Shown();
  // The text is set just on the frame in which the condition becomes true, not on each frame while
  // it lasts.
  if (unspent && !showsSpendPrompt_) startPromptText_->SetTerm("Hud/SpendMoneyPrompt");
  showsSpendPrompt_ = unspent;
  // The level tutorial's text takes the prompt's place; a skip before the first nation brings the
  // prompt back, the first tap then free.
  const TutorialManager* tutorial = TutorialManager::Instance();
  const bool tutorialShows = tutorial && tutorial->Running();
  // Asks for the term again when the tutorial stops running, as its completion changes which start
  // prompt applies. A spend prompt set a moment ago is left in place.
  if (tutorialShown_ && !tutorialShows && !unspent) startPromptText_->SetTerm(StartPromptTerm());
  tutorialShown_ = tutorialShows;
  // The open perk view and the nation panel also suppress the prompt; it returns by itself once
  // they close, because this line runs each frame.
  startPrompt_->SetVisible((waiting || unspent) && !tutorialShows && !perksOpen_ && !nationInfoPanel_->IsVisible());
}

const char* LevelUI::StartPromptTerm() const {
  // While the tutorial is not completed, the first tap starts in the United States wherever it lands.
  return TutorialManager::IsTutorialCompleted(engine().preferences()) ? "Hud/StartPrompt" : "Hud/StartPromptTutorial";
}

// Runs each frame and drops the tree's mark once neither perk popup is open, however it was
// closed. The popups are recognised by id, so a renamed one would lose its mark on the next frame.
// Without a popup list the selection is left alone.
void LevelUI::ClearPerkSelectionWithoutPanel() {
  if (!openPopups_ || !perkTree_->Selected()) return;
  const bool panelOpen = std::ranges::any_of(*openPopups_, [](const ui::Widget* panel) {
    return panel->Id() == "popup/perk" || panel->Id() == "popup/perkLocked";
  });
  if (!panelOpen) perkTree_->Select(nullptr);
}

bool LevelUI::PopupOpen() const { return openPopups_ && !openPopups_->empty(); }

// Closes one layer per call, in this order: the newest popup, the news list, the first-visit note,
// the nation panel and the perk view. With nothing left to close it raises the request to leave.
void LevelUI::CloseTopPanel() {
  if (PopupOpen()) {
    ui::Widget& newest = *openPopups_->back();
    // A popup outside the list uses up the key press, so nothing beneath it closes while it waits
    // for its own button.
    if (std::ranges::find(kEscapablePopups, newest.Id()) == kEscapablePopups.end()) return;
    // The popup is not closed here; the event hands it to whoever listens.
    popupEscaped.Raise(newest);
    return;
  }
  if (newsPanel_->IsVisible()) {
    CloseNewsPanel();
  } else if (perksOpen_ && perksNewGameFirstEnterInfoTab_->IsVisible()) {
    // Closes the note and leaves the perk view open, so a second press is needed to return to the
    // map.
    ShowFirstEnterInfo(false);
  } else if (nationInfoPanel_->IsVisible()) {
    HideNationInfoPanel();
  } else if (perksOpen_) {
    OpenMap();
  } else {
    leaveAsked.Raise();
  }
}

// Handles the keys first and then brings the controls up to date with the level, so a change made
// by a key shows in the same frame. Values that have events are not polled here; the rest, such as
// the speed, affordability and the tooltip, are.
void LevelUI::Update() {
  if (!isInitialized) return;
  const InputState& input = engine().input();
  // The HUD's own shortcuts wait under a popup; its buttons' shortcuts are held back by the popups'
  // background.
  const bool shortcuts = !PopupOpen() && !newsPanel_->IsVisible();
  // `shortcuts` was worked out before this call, so Space or Tab pressed in the same frame as the
  // Escape that closes a popup is still ignored.
  if (input.KeyPressedThisFrame(Key::Escape)) CloseTopPanel();
  if (shortcuts) {
    if (input.KeyPressedThisFrame(Key::Space)) {
      // Space resumes at normal speed and not at the speed before the pause: from fast, two
      // presses lead to paused and then to played.
      if (level_ && level_->SelectedGameSpeed() == GameSpeedState::Paused) {
        NormalTimeSpeed();
      } else {
        EnablePause();
      }
    }
    if (input.KeyPressedThisFrame(Key::Tab)) {
      if (perksOpen_) {
        OpenMap();
      } else {
        OpenPerks();
      }
    }
  }
  // Catches changes from the keys, the buttons and the level alike, which is why SelectSpeed does
  // not touch the buttons itself.
  if (level_ && level_->SelectedGameSpeed() != shownSpeed_) {
    shownSpeed_ = level_->SelectedGameSpeed();
    speedButtons_->Show(shownSpeed_);
  }
  // Has to come before UpdateStartPrompt, which asks whether the warning is shown in this frame.
  if (level_) collapseWarning_.Update(level_->Followers(), level_->FollowersPerSecond(), engine().clock().RealTime());
  UpdateResistanceControls();
  UpdateWarPanel();
  UpdateStartPrompt();
  UpdateNationTooltip();
  ClearPerkSelectionWithoutPanel();
  // The panel's other contents are filled when the nation is chosen; the bars are refreshed each
  // frame while it stays selected.
  if (selectedNation) nationInfoPanel_->RefreshBars(*selectedNation);
}

}  // namespace manifesto
