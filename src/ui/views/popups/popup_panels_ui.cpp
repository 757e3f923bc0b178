// Building the popups, the panel stack, and what each panel shows and does.
#include "ui/views/popups/popup_panels_ui.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ads/ads_manager.h"
#include "bonuses/bonus_item.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/game_speed_state.h"
#include "level/game_operations.h"
#include "level/level_manager.h"
#include "news/news_category.h"
#include "online/online_data_manager.h"
#include "news/news_item.h"
#include "news/news_popup_choice.h"
#include "perks/named_perks.h"
#include "perks/perk_category.h"
#include "perks/perk_item.h"
#include "perks/perk_purchase_result.h"
#include "perks/perk_slot.h"
#include "perks/perk_terms.h"
#include "perks/perks_view.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "ui/button.h"
#include "ui/grid_layout.h"
#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/toggle.h"
#include "ui/views/bonuses/bonus_panels.h"
#include "ui/views/bonuses/bonus_rewarded_slot_ui.h"
#include "ui/views/popups/effect_progress_bar_ui.h"
#include "ui/views/charts/end_game_charts.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/hud/level_ui.h"
#include "ui/views/popups/perk_description.h"
#include "ui/views/common/palette.h"
#include "ui/views/common/volume_switch.h"
#include "ui/widget_animations.h"

namespace manifesto {

namespace {

constexpr float kMargin = 28;
constexpr float kButtonHeight = 56;
constexpr float kTitleSize = 30;
constexpr float kBodySize = 21;
constexpr float kBadgeSize = 76;
// The settings panel and the quit question: wide enough for "Save and quit" at the buttons' full
// size in every language.
// Wide enough for "Save and quit" at the buttons' full size in every language; the settings add the
// news popups' switch.
constexpr Vector2 kLeavePanelSize{560, 330};
// The width must stay that of kLeavePanelSize, because AddLeaveButtons works out its two button
// widths from that constant for both panels. Only the height differs.
constexpr Vector2 kSettingsPanelSize{kLeavePanelSize.x, 390};
// Real seconds the dimmed background and its panels take to appear.
constexpr float kFadeSeconds = 0.15f;
// Colours the reason a perk cannot be bought and also the title of a lost game.
constexpr Color kWarning{1.0f, 0.55f, 0.45f, 1};
constexpr char32_t kSettingsGlyph = 0xf013;
constexpr char32_t kMusicGlyph = 0xf001;
constexpr char32_t kSoundGlyph = 0xf028;
constexpr char32_t kStarGlyph = 0xf005;
constexpr char32_t kShareGlyph = 0xf1e0;
constexpr char32_t kChartGlyph = 0xf201;
constexpr const char* kDefeatChartsDescription = "Chart/Defeat/GameStatisticsDescription";

// Indexed by the EffectBar values, in step with kEffectBarColors, so a new bar needs an entry in
// both tables at the same position. Start replaces the Reaction label with the ideology's own term
// and, where community counts as income, the Community label too.
constexpr const char* kEffectBarTerms[PopupPanelsUI::kEffectBarCount] = {
    "Propaganda", "Appeal", "Community", "Reaction", "MilitaryPower", "Delusion", "Fear"};
constexpr Color kEffectBarColors[PopupPanelsUI::kEffectBarCount] = {
    hud_style::kBarColors[0], hud_style::kBarColors[1], hud_style::kBarColors[2], hud_style::kBarColors[3],
    {0.75f, 0.55f, 0.35f, 1}, {0.45f, 0.70f, 0.90f, 1}, {0.70f, 0.30f, 0.40f, 1}};

// Turns the reason of a refused purchase into the term shown above the buy button. None leads to
// the empty string after the switch. With no default case, a compiler that checks enum switches
// can point out a newly added reason.
const char* PurchaseFailureTerm(PerkPurchaseFailure reason) {
  switch (reason) {
    case PerkPurchaseFailure::NotEnoughMoney:
      return "Popup/NotEnoughMoney";
    case PerkPurchaseFailure::Locked:
      return "Popup/PerkIsLocked";
    case PerkPurchaseFailure::AlreadyBought:
      return "Hud/Purchased";
    case PerkPurchaseFailure::None:
      break;
  }
  return "";
}

// Text is aligned to the top, so that its first line stays at the same height under the title
// however many lines a translation takes.
ui::Text& AddBody(ui::Widget& parent, std::string id, float size = kBodySize) {
  ui::Text& text = hud_style::AddText(parent, std::move(id), size, FontKind::Text, palette::kText, TextAlign::Center);
  text.SetVerticalAlignment(ui::VerticalAlign::Top);
  text.SetLineSpacing(1.1f);
  return text;
}

ui::Text& AddTitle(ui::Widget& parent, std::string id) {
  ui::Text& title =
      hud_style::AddText(parent, std::move(id), kTitleSize, FontKind::Bold, palette::kTitle, TextAlign::Center);
  title.SetBestFit(true, 16);
  return title;
}

}  // namespace

// Only the address of the level is kept, so the level must outlive this canvas. No widget exists
// yet: the panels are built in Awake, and the level's events are connected in Start.
PopupPanelsUI::PopupPanelsUI(LevelManager& level)
    : ui::Canvas("PopupPanelsUI", DrawLayer::Interface, kSortOrder), level_(&level) {}

// Defined here, where EndGameCharts is a complete type, because destroying charts_ needs its
// destructor.
PopupPanelsUI::~PopupPanelsUI() = default;

// Builds every panel once, hidden, under one common layer; opening a panel later only fills and
// shows it. Start relies on these widgets, so it has to run after this.
void PopupPanelsUI::Awake() {
  ui::Canvas::Awake();
  // Must be read before BuildChartsPanel, which passes the ideology on to the charts. Without a
  // manager ideology_ keeps its initial value.
  if (const MyGameManager* manager = MyGameManager::Instance()) ideology_ = manager->Ideology().ideologyType;
  Audio& audio = engine().audio();
  clickSound = audio.LoadSound("sounds/click.ogg");
  newsSound = audio.LoadSound("sounds/news.ogg");
  soundOnSound = audio.LoadSound("sounds/coin.ogg");

  settingsButton_ = &Root().Add<ui::Button>("popup/settingsButton");
  hud_style::StyleButton(*settingsButton_);
  settingsButton_->Place({0, 0}, {48, 48}, {12, 82});
  settingsButton_->SetIcon(kSettingsGlyph).Stretch({12, 12, 12, 12});
  settingsButton_->onClick.Add([this] { OpenSettingsPanel(); });

  popupPanelParent = &Root().Add<ui::Widget>("popup/layer");
  popupPanelParent->Stretch();
  // Added to the layer before any panel, so it lies behind them all and receives only the taps
  // that miss a panel.
  background_ = &popupPanelParent->Add<ui::Button>("popup/background");
  background_->Stretch();
  // Keeps the HUD's shortcuts from acting under an open panel.
  background_->SetModalBlocker(true);
  background_->cornerRadius = 0;
  // All the button states share one shade, so the dimmed background does not flicker when it is
  // hovered or pressed.
  background_->colors = {palette::kShade, palette::kShade, palette::kShade, palette::kShade};
  background_->onClick.Add([this] {
    // The flag is tested at the tap, not when the handler is added, because it changes during
    // play: RemoveStartInfo turns it on and OpenEndGamePanel turns it off. A tap beside the end
    // panel therefore leaves it open.
    if (backgroundCloses_) CloseOpenedPanel();
  });
  BuildNewsPanel();
  BuildPerkPanel();
  BuildLockedPerkPanel();
  BuildMessagePanels();
  BuildStartInfoPanel();
  BuildSettingsPanel();
  BuildQuitPanel();
  BuildEndGamePanel();
  BuildRatingPanel();
  BuildChartsPanel();
  BuildBonusPanels();
  popupPanelParent->SetVisible(false);
}

void PopupPanelsUI::ShowSettingsButton(bool shown) { settingsButton_->SetVisible(shown); }

// Ties the popups to three events of the HUD without either side holding the other. The scoped
// subscriptions are stored in subscriptions_, since dropping one would disconnect its handler. The
// settings button shows exactly when the news list does not.
void PopupPanelsUI::FollowHud(Event<bool>& newsListShown, Event<ui::Widget&>& popupEscaped, Event<>& leaveAsked) {
  subscriptions_.push_back(newsListShown.AddScoped([this](bool shown) { ShowSettingsButton(!shown); }));
  subscriptions_.push_back(popupEscaped.AddScoped([this](ui::Widget& panel) { ClosePanel(panel); }));
  subscriptions_.push_back(leaveAsked.AddScoped([this] { OpenQuitPanel(); }));
}

// Common start of most panels: centred, hidden and a child of popupPanelParent. The caller adds
// the contents, and ShowAlso makes the panel visible.
ui::Panel& PopupPanelsUI::AddPanel(std::string id, Vector2 size) {
  auto& panel = popupPanelParent->Add<ui::Panel>(std::move(id), palette::kPopup);
  panel.cornerRadius = 16;
  // Without this a tap on an empty part of the panel would fall through to the background button
  // and close a panel.
  panel.SetBlocksRaycasts(true);
  panel.Place({0.5f, 0.5f}, size);
  panel.SetVisible(false);
  return panel;
}

ui::Button& PopupPanelsUI::AddButton(ui::Widget& parent, std::string id, std::string term, Color color) {
  return hud_style::AddLabelledButton(parent, std::move(id), std::move(term), color, 22);
}

// The contents are stacked by fixed offsets from the top. The badge ends at 28 + 76 = 104, the
// title runs from 116 to 160 and the description from 170 to 290. The buttons start at 400 - 28 -
// 56 = 316, so a taller description has 26 pixels to grow into.
void PopupPanelsUI::BuildNewsPanel() {
  newsPanel_ = &AddPanel("popup/news", {680, 400});
  newsBadge_ = &newsPanel_->Add<ui::Panel>("popup/news/badge");
  // A radius of half the side turns the square panel into a circle.
  newsBadge_->cornerRadius = kBadgeSize / 2;
  newsBadge_->Place({0.5f, 0}, {kBadgeSize, kBadgeSize}, {0, kMargin});
  newsIcon_ = &newsBadge_->Add<ui::Icon>("popup/news/icon", 0, palette::kText);
  newsIcon_->Stretch({18, 18, 18, 18});
  newsTitle_ = &AddTitle(*newsPanel_, "popup/news/title");
  newsTitle_->Place({0.5f, 0}, {680 - 2 * kMargin, 44}, {0, kMargin + kBadgeSize + 12});
  newsDescription_ = &AddBody(*newsPanel_, "popup/news/description", 22);
  newsDescription_->SetBestFit(true, 14);
  newsDescription_->Place({0.5f, 0}, {680 - 2 * kMargin, 120}, {0, kMargin + kBadgeSize + 66});
  auto& close = AddButton(*newsPanel_, "popup/news/close", "Popup/Continue", hud_style::kActive);
  close.Place({0.5f, 1}, {260, kButtonHeight}, {0, -kMargin});
  close.SetShortcut(Key::Enter);
  close.onClick.Add([this] { CloseNewsInfoPanel(); });
  // Built for all news, but ShowNews shows it for a single category only.
  newsShareButton_ = &AddButton(*newsPanel_, "popup/news/share", "Popup/Share", hud_style::kButton);
  newsShareButton_->SetIcon(kShareGlyph, 22);
  newsShareButton_->Place({1, 1}, {170, kButtonHeight}, {-kMargin, -kMargin});
  newsShareButton_->onClick.Add([this] { ClickShareNews(); });
}

void PopupPanelsUI::BuildPerkPanel() {
  constexpr Vector2 size{780, 440};
  perkPanel_ = &AddPanel("popup/perk", size);
  // Added before the icon's background so that it is drawn behind it. It is 132 wide against 120
  // and starts 6 pixels further up and left, which leaves an even rim of 6 pixels around the icon.
  perkGlow_ = &perkPanel_->Add<ui::Panel>("popup/perk/glow");
  perkGlow_->cornerRadius = 24;
  perkGlow_->Place({0, 0}, {132, 132}, {kMargin - 6, kMargin - 6});
  perkIconBackground_ = &perkPanel_->Add<ui::Panel>("popup/perk/iconBackground");
  perkIconBackground_->cornerRadius = 18;
  perkIconBackground_->Place({0, 0}, {120, 120}, {kMargin, kMargin});
  perkIcon_ = &perkIconBackground_->Add<ui::Icon>("popup/perk/icon", 0, palette::kText);
  perkIcon_->Stretch({26, 26, 26, 26});
  perkTitle_ = &AddTitle(*perkPanel_, "popup/perk/title");
  perkTitle_->SetAlignment(TextAlign::Left);
  // The extra 48 keeps the title clear of the close button. The title starts at 2 * 28 + 120 = 176
  // and is 780 - 84 - 120 - 48 = 528 wide, so it ends at 704, while the button's left edge is at
  // 780 - 14 - 44 = 722.
  perkTitle_->Place({0, 0}, {size.x - 3 * kMargin - 120 - 48, 48}, {2 * kMargin + 120, kMargin});
  perkDescription_ = &AddBody(*perkPanel_, "popup/perk/description", 20);
  perkDescription_->SetAlignment(TextAlign::Left);
  perkDescription_->SetBestFit(true, 13);
  perkDescription_->Place({0, 0}, {size.x - 3 * kMargin - 120, 96}, {2 * kMargin + 120, kMargin + 54});

  auto& bars = perkPanel_->Add<ui::Widget>("popup/perk/bars");
  bars.Place({0.5f, 0}, {size.x - 2 * kMargin, 100}, {0, 190});
  auto grid = std::make_unique<ui::GridLayout>();
  grid->cellSize = {170, 48};
  grid->spacing = {12, 14};
  // Four cells fill a row: 4 * 170 + 3 * 12 = 716 of the 724 pixels available. A wider cell or gap
  // needs fewer columns or a wider panel.
  grid->columns = 4;
  grid->alignment = ui::LayoutAlignment::Center;
  bars.SetChildLayout(std::move(grid));
  for (std::size_t i = 0; i < kEffectBarCount; ++i) {
    auto& bar = bars.Add<EffectProgressBarUI>("popup/perk/bars/" + std::to_string(i));
    bar.Label().SetTerm(kEffectBarTerms[i]);
    bar.Label().SetFontSize(19);
    bar.SetColor(kEffectBarColors[i]);
    // Bars start hidden, and ShowPerkEffects shows those the opened perk touches. It relies on
    // this for the war bars, which it leaves alone when the rules have no war operations.
    bar.SetVisible(false);
    perkEffectBars[i] = &bar;
  }

  perkPriceIcon_ = &perkPanel_->Add<ui::Icon>("popup/perk/priceIcon", hud_style::kMoneyGlyph, hud_style::kMoney);
  perkPriceIcon_->Place({0, 1}, {30, 30}, {kMargin, -kMargin - 13});
  perkPrice_ = &hud_style::AddText(*perkPanel_, "popup/perk/price", 28, FontKind::Bold, hud_style::kMoney);
  perkPrice_->Place({0, 1}, {200, 40}, {kMargin + 40, -kMargin - 8});
  perkReason_ = &hud_style::AddText(*perkPanel_, "popup/perk/reason", 19, FontKind::Text, kWarning, TextAlign::Right);
  // Lies 8 pixels above the buy button, right-aligned with it, so that the reason reads as
  // belonging to the button.
  perkReason_->Place({1, 1}, {400, 30}, {-kMargin, -kMargin - kButtonHeight - 8});
  buyButton_ = &AddButton(*perkPanel_, "popup/perk/buy", "Hud/Buy", hud_style::kActive);
  buyButton_->Place({1, 1}, {280, kButtonHeight}, {-kMargin, -kMargin});
  buyButton_->SetShortcut(Key::Enter);
  buyButton_->onClick.Add([this] { BuyPerk(); });
  // The term is empty because the glyph set below takes the place of a label.
  auto& close = AddButton(*perkPanel_, "popup/perk/close", "", hud_style::kButton);
  close.SetIcon(hud_style::kCloseGlyph).Stretch({13, 13, 13, 13});
  close.Place({1, 0}, {44, 44}, {-14, 14});
  close.onClick.Add([this] { ClosePanel(*perkPanel_); });
}

void PopupPanelsUI::BuildLockedPerkPanel() {
  lockedPanel_ = &AddPanel("popup/perkLocked", {600, 360});
  lockedBadge_ = &lockedPanel_->Add<ui::Panel>("popup/perkLocked/badge", palette::kQuiet);
  lockedBadge_->cornerRadius = kBadgeSize / 2;
  lockedBadge_->Place({0.5f, 0}, {kBadgeSize, kBadgeSize}, {0, kMargin});
  auto& lock = lockedBadge_->Add<ui::Icon>("popup/perkLocked/icon", PerkSlot::kBlockedGlyph, palette::kText);
  lock.Stretch({20, 20, 20, 20});
  lockedTitle_ = &AddTitle(*lockedPanel_, "popup/perkLocked/title");
  lockedTitle_->Place({0.5f, 0}, {600 - 2 * kMargin, 44}, {0, kMargin + kBadgeSize + 12});
  lockedDescription_ = &AddBody(*lockedPanel_, "popup/perkLocked/description");
  lockedDescription_->SetBestFit(true, 13);
  lockedDescription_->Place({0.5f, 0}, {600 - 2 * kMargin, 84}, {0, kMargin + kBadgeSize + 64});
  auto& close = AddButton(*lockedPanel_, "popup/perkLocked/close", "Hud/Close", hud_style::kButton);
  close.Place({0.5f, 1}, {220, kButtonHeight}, {0, -kMargin});
  close.SetShortcut(Key::Enter);
  close.onClick.Add([this] { ClosePanel(*lockedPanel_); });
}

void PopupPanelsUI::BuildMessagePanels() {
  // A title, a text and a button that closes the earliest panel and restores the speed.
  auto message = [this](std::string id, std::string titleTerm, std::string textTerm) -> ui::Panel& {
    // The id is copied into the panel rather than moved, because the ids of the title, text and
    // button are still built from it below.
    ui::Panel& panel = AddPanel(id, {640, 330});
    if (!titleTerm.empty()) {
      auto& title = AddTitle(panel, id + "/title");
      title.SetTerm(std::move(titleTerm));
      title.Place({0.5f, 0}, {640 - 2 * kMargin, 48}, {0, kMargin});
    }
    auto& text = AddBody(panel, id + "/text");
    // An empty text term leaves the text blank for the code that opens the panel. The special
    // perk's panel uses this: its words depend on the perk just bought.
    if (!textTerm.empty()) text.SetTerm(std::move(textTerm));
    text.SetBestFit(true, 13);
    text.Place({0.5f, 0}, {640 - 2 * kMargin, 150}, {0, kMargin + 64});
    auto& ok = AddButton(panel, id + "/ok", "Popup/Continue", hud_style::kActive);
    ok.Place({0.5f, 1}, {240, kButtonHeight}, {0, -kMargin});
    ok.SetShortcut(Key::Enter);
    // Capturing panel by reference outlasts this function, since it refers to the widget owned by
    // popupPanelParent and not to a local variable.
    ok.onClick.Add([this, &panel] { CloseOwnPanel(panel); });
    return panel;
  };
  firstNationPanel_ = &message("popup/firstNation", "Popup/FirstNationTitle", "Popup/FirstNationText");
  specialPerkPanel_ = &message("popup/specialPerk", "Popup/SpecialPerkTitle", "");
  // The lambda returns only the panel, so its text is looked up by the id the lambda composed,
  // which is the panel's id followed by "/text". Renaming either side breaks the lookup, and
  // OpenSpecCategoryPerkPanel writes through this pointer.
  specialPerkText_ = static_cast<ui::Text*>(specialPerkPanel_->Find("popup/specialPerk/text"));
  warInfoPanel_ = &message("popup/warInfo", "Popup/WarOperationsTitle", "Popup/WarOperationsText");
}

// Title and description get no term here, because the ideology's record is read in Start. Start
// finds the title, the description and the start button by these ids, so the strings in both
// places must match.
void PopupPanelsUI::BuildStartInfoPanel() {
  // Sized for the longest ideology description, four lines, so a short one leaves no empty half.
  startInfoPanel_ = &AddPanel("popup/startInfo", {720, 340});
  AddTitle(*startInfoPanel_, "popup/startInfo/title").Place({0.5f, 0}, {720 - 2 * kMargin, 52}, {0, kMargin});
  auto& text = AddBody(*startInfoPanel_, "popup/startInfo/description");
  text.SetBestFit(true, 13);
  text.Place({0.5f, 0}, {720 - 2 * kMargin, 140}, {0, kMargin + 68});
  auto& start = AddButton(*startInfoPanel_, "popup/startInfo/start", "Popup/Start", hud_style::kActive);
  start.Place({0.5f, 1}, {280, kButtonHeight}, {0, -kMargin});
  start.SetShortcut(Key::Enter);
  start.onClick.Add([this] { CloseStartInfoPanel(); });
}

void PopupPanelsUI::BuildSettingsPanel() {
  constexpr float switchX = 160;
  settingsPanel_ = &AddPanel("popup/settings", kSettingsPanelSize);
  AddTitle(*settingsPanel_, "popup/settings/title").SetTerm("Popup/Settings");
  settingsPanel_->Find("popup/settings/title")->Place({0.5f, 0}, {kSettingsPanelSize.x - 2 * kMargin, 48}, {0, kMargin});
  // The three switches stand 60 pixels apart, at 100, 160 and 220. The leave buttons begin at 390
  // - 28 - 56 = 306, so a fourth switch would need a taller panel.
  musicToggle_ =
      &volume_switch::AddSwitch(*settingsPanel_, "popup/settings/music", "Popup/Music", kMusicGlyph, {switchX, 100});
  musicToggle_->onValueChanged.Add([this](bool on) { ChangeMusicVolume(on); });
  soundToggle_ =
      &volume_switch::AddSwitch(*settingsPanel_, "popup/settings/sound", "Popup/Sound", kSoundGlyph, {switchX, 160});
  soundToggle_->onValueChanged.Add([this](bool on) { ChangeSoundVolume(on); });
  newsPopupsSwitch_.Build(*settingsPanel_, "popup/settings/newsPopups", 220, engine().preferences());
  AddLeaveButtons(*settingsPanel_, "popup/settings/exit", "popup/settings/close");
}

// Escape with nothing open asks here first; leaving stays a deliberate second step.
void PopupPanelsUI::BuildQuitPanel() {
  quitPanel_ = &AddPanel("popup/quit", kLeavePanelSize);
  auto& title = AddTitle(*quitPanel_, "popup/quit/title");
  title.SetTerm("Popup/QuitTitle");
  title.Place({0.5f, 0}, {kLeavePanelSize.x - 2 * kMargin, 48}, {0, kMargin});
  auto& text = AddBody(*quitPanel_, "popup/quit/text");
  text.SetTerm("Popup/QuitText");
  text.SetBestFit(true, 13);
  text.Place({0.5f, 0}, {kLeavePanelSize.x - 2 * kMargin, 130}, {0, kMargin + 64});
  AddLeaveButtons(*quitPanel_, "popup/quit/exit", "popup/quit/stay");
}

void PopupPanelsUI::AddLeaveButtons(ui::Panel& panel, std::string exitId, std::string stayId) {
  // Two equal buttons with 20 pixels between them: (560 - 56 - 20) / 2 = 242 each. The panel
  // passed in must be as wide as kLeavePanelSize for that gap to come out.
  constexpr float buttonWidth = (kLeavePanelSize.x - 2 * kMargin - 20) / 2;
  auto& exit = AddButton(panel, std::move(exitId), "Popup/SaveAndQuit", hud_style::kButton);
  exit.Place({0, 1}, {buttonWidth, kButtonHeight}, {kMargin, -kMargin});
  exit.onClick.Add([this] { ExitToMainMenu(); });
  auto& stay = AddButton(panel, std::move(stayId), "Popup/Continue", hud_style::kActive);
  stay.Place({1, 1}, {buttonWidth, kButtonHeight}, {-kMargin, -kMargin});
  stay.SetShortcut(Key::Enter);
  stay.onClick.Add([this, &panel] { CloseOwnPanel(panel); });
}

void PopupPanelsUI::BuildEndGamePanel() {
  endPanel_ = &AddPanel("popup/end", {720, 420});
  endTitle_ = &AddTitle(*endPanel_, "popup/end/title");
  endTitle_->SetFontSize(38);
  endTitle_->Place({0.5f, 0}, {720 - 2 * kMargin, 56}, {0, kMargin});
  endDescription_ = &AddBody(*endPanel_, "popup/end/description");
  endDescription_->SetBestFit(true, 13);
  endDescription_->Place({0.5f, 0}, {720 - 2 * kMargin, 110}, {0, kMargin + 70});
  auto& scoreLabel =
      hud_style::AddText(*endPanel_, "popup/end/scoreLabel", 20, FontKind::Text, palette::kMuted, TextAlign::Center);
  scoreLabel.SetTerm("Popup/Score");
  scoreLabel.Place({0.5f, 0}, {400, 28}, {0, 216});
  endScore_ =
      &hud_style::AddText(*endPanel_, "popup/end/score", 44, FontKind::Bold, hud_style::kMoney, TextAlign::Center);
  endScore_->Place({0.5f, 0}, {400, 56}, {0, 244});
  // Three buttons of 210 take 630 of the 664 pixels between the margins, which leaves a gap of 17
  // on each side of the middle one. Longer labels have to fit inside the button, as there is
  // little room to widen it.
  constexpr float kEndButtonWidth = 210;
  // The ended level has nothing left to save: this one only leads back to the menu.
  auto& exit = AddButton(*endPanel_, "popup/end/exit", "Popup/ToMenu", hud_style::kButton);
  exit.Place({0, 1}, {kEndButtonWidth, kButtonHeight}, {kMargin, -kMargin});
  exit.onClick.Add([this] { ExitToMainMenu(); });
  auto& charts = AddButton(*endPanel_, "popup/end/charts", "Popup/Charts", hud_style::kButton);
  charts.SetIcon(kChartGlyph, 22);
  charts.Place({0.5f, 1}, {kEndButtonWidth, kButtonHeight}, {0, -kMargin});
  charts.onClick.Add([this] { OpenChartsPanel(); });
  auto& restart = AddButton(*endPanel_, "popup/end/restart", "Popup/Restart", hud_style::kActive);
  restart.Place({1, 1}, {kEndButtonWidth, kButtonHeight}, {-kMargin, -kMargin});
  restart.onClick.Add([this] { RestartGame(); });
}

void PopupPanelsUI::BuildRatingPanel() {
  ratingPanel_ = &AddPanel("popup/rating", {600, 320});
  auto& title = AddTitle(*ratingPanel_, "popup/rating/title");
  title.SetTerm("Popup/RateTitle");
  title.Place({0.5f, 0}, {600 - 2 * kMargin, 48}, {0, kMargin});
  auto& text = AddBody(*ratingPanel_, "popup/rating/text");
  text.SetTerm("Popup/RateText");
  text.Place({0.5f, 0}, {600 - 2 * kMargin, 60}, {0, kMargin + 56});
  constexpr float kStar = 64;
  constexpr float kStarGap = 12;
  for (int star = 1; star <= kRatingStars; ++star) {
    auto& button = ratingPanel_->Add<ui::Button>("popup/rating/star/" + std::to_string(star));
    // The button's own face is transparent at rest, so that only the star glyph is seen; hovering
    // and pressing tint it slightly.
    button.colors = {{0, 0, 0, 0}, {1, 1, 1, 0.08f}, {0, 0, 0, 0.2f}, {0, 0, 0, 0}};
    button.SetIcon(kStarGlyph).Stretch({8, 8, 8, 8});
    button.GetIcon()->color = palette::kMuted;
    // Centres the row on the panel: the middle star's number is (count + 1) / 2, and each step
    // away from it adds 76 pixels. In a row of five, star 1 lands at (1 - 3) * 76 = -152, star 3
    // at 0 and star 5 at 152.
    const float x = (static_cast<float>(star) - (kRatingStars + 1) / 2.0f) * (kStar + kStarGap);
    button.Place({0.5f, 0}, {kStar, kStar}, {x, 152});
    // The star is captured by value, so each button keeps its own number. Ratings count from 1,
    // while ratingStars_ counts from 0.
    button.onClick.Add([this, star] { ToRateTheGame(star); });
    ratingStars_[static_cast<std::size_t>(star - 1)] = &button;
  }
  auto& later = AddButton(*ratingPanel_, "popup/rating/close", "Popup/RateLater", hud_style::kButton);
  later.Place({0.5f, 1}, {240, 48}, {0, -kMargin + 6});
  later.onClick.Add([this] { CloseRatingPanel(); });
}

void PopupPanelsUI::BuildChartsPanel() {
  chartsPanel_ = &AddPanel("popup/charts", {1180, 620});
  // A tap on the panel beside the charts puts an enlarged chart back.
  auto& deselect = chartsPanel_->Add<ui::Button>("popup/charts/deselect");
  // Invisible in every state, yet it still takes taps. It is added before the charts and the other
  // buttons, so that it lies under them and gets only what they leave.
  deselect.colors = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  deselect.Stretch();
  charts_ = std::make_unique<EndGameCharts>();
  // The second argument is the height of the button row, its margin and a gap of 8: 28 + 56 + 8 =
  // 92. It must follow any change to the buttons below.
  charts_->Build(*chartsPanel_, kMargin + kButtonHeight + 8, ideology_, engine().localization());
  deselect.onClick.Add([this] { charts_->Animations().Deselect(); });
  auto& share = AddButton(*chartsPanel_, "popup/charts/share", "Popup/Share", hud_style::kButton);
  share.SetIcon(kShareGlyph, 22);
  share.Place({0, 1}, {240, kButtonHeight}, {kMargin, -kMargin});
  share.onClick.Add([this] { ShareCharts(); });
  auto& close = AddButton(*chartsPanel_, "popup/charts/close", "Popup/Continue", hud_style::kActive);
  close.Place({1, 1}, {240, kButtonHeight}, {-kMargin, -kMargin});
  close.SetShortcut(Key::Enter);
  close.onClick.Add([this] { CloseChartsPanel(); });
}

// The panels for getting more bonuses: a kind picked on the selection opens its offer.
void PopupPanelsUI::BuildBonusPanels() {
  // Static, so the fallback list outlives this call whatever the panel does with the reference it
  // is given.
  static const std::vector<BonusItem> kNoBonuses;
  const MyGameManager* manager = MyGameManager::Instance();
  OnlineDataManager* store = OnlineDataManager::Instance();
  bonusesPanel_ = &popupPanelParent->Add<BonusSelectionPanel>("popup/bonuses", manager ? manager->BonusItems() : kNoBonuses,
                                                              store);
  bonusesPanel_->picked = [this](const BonusItem& item) { OpenBonusOfferPanel(&item); };
  bonusesPanel_->closed = [this] { CloseOwnPanel(*bonusesPanel_); };
  bonusOfferPanel_ = &popupPanelParent->Add<BonusOfferPanel>("popup/bonusOffer", AdsManager::Instance());
  // An advertisement leaves the level paused and muted until the player closes the offer.
  bonusOfferPanel_->closed = [this] { CloseOwnPanel(*bonusOfferPanel_); };
  // When the store reports that the bonuses have run out, the selection opens by itself. Without a
  // store that event does not exist, and nothing is connected.
  if (store) subscriptions_.push_back(store->bonusIsEmpty.AddScoped([this] { OpenBonusesPanel(); }));
}

// The pointer leaves openedPanels before the widget is removed, so the list cannot keep a panel
// that is gone. RestartGame tests ratingPanel_ for null, and ToRateTheGame skips null stars, so
// both must be cleared here.
void PopupPanelsUI::RemoveRatingPanel() {
  std::erase(openedPanels, ratingPanel_);
  popupPanelParent->RemoveChild(*ratingPanel_);
  ratingPanel_ = nullptr;
  ratingStars_ = {};
}

// Runs once the panels exist: it shows the stored volumes, decides between a resumed and a fresh
// level, drops panels that will not be needed, adapts the bars to the ideology and finally
// connects the level's events.
void PopupPanelsUI::Start() {
  Preferences& preferences = engine().preferences();
  for (auto [key, toggle] : {std::pair{&keys::MusicVolume, musicToggle_}, std::pair{&keys::SoundVolume, soundToggle_}}) {
    const bool on = volume_switch::StoredOn(preferences, *key, true);
    // Shows the stored state without raising onValueChanged. Otherwise starting a level would run
    // the switches' handlers and play the coin sound as if the player had just turned the sound
    // on.
    ShowVolume(on, *toggle);
    volume_switch::ApplyToMixer(engine().audio(), *key, on);
  }

  const bool resumed = level_ && level_->ResumeGame();
  // The start information appears only for a fresh level, with the tutorial preference at 1 and an
  // ideology that does not start in power. In the other cases it is removed at once, which also
  // lets a background tap close panels.
  if (resumed || ReadInt(preferences, keys::Tutorial) != 1 || Rules().startsInPower) {
    RemoveStartInfo();
  } else if (const MyGameManager* manager = MyGameManager::Instance()) {
    const IdeologyItem& item = manager->Ideology();
    static_cast<ui::Text*>(startInfoPanel_->Find("popup/startInfo/title"))->SetTerm(item.nameTerm);
    static_cast<ui::Text*>(startInfoPanel_->Find("popup/startInfo/description"))->SetTerm(item.descriptionTerm);
    if (manager->IsFreedomMode()) {
      static_cast<ui::Button*>(startInfoPanel_->Find("popup/startInfo/start"))->Label().SetTerm(freedomModeStartTerm);
    }
    // ShowAlso is used rather than OpenPanel because the panel comes up without a tap, so no click
    // should sound.
    ShowAlso(*startInfoPanel_);
  } else {
    LogError("PopupPanelsUI: no game manager; the start information is left out");
    RemoveStartInfo();
  }

  // The preference becomes 1 once the player has rated or put the question off, so the panel has
  // no further use. RestartGame then goes straight to the menu.
  if (ReadInt(preferences, keys::FirstSuccefullGame) == 1) RemoveRatingPanel();

  perkEffectBars[Reaction]->Label().SetTerm(ReactionTerm(ideology_));
  if (Rules().communityIsIncome) {
    // Under this rule the same bar stands for income, so it takes another label and, if that perk
    // has a category, the category's colour. ShowPerkEffects still fills it as Community.
    perkEffectBars[Community]->Label().SetTerm("Income");
    const PerkItem* perk = level_ ? level_->GetPerkItem(kIncomeCategoryPerk) : nullptr;
    if (perk && perk->category) perkEffectBars[Community]->SetColor(perk->category->accessibleColor);
  }

  if (PerksView* view = PerksView::Instance()) {
    subscriptions_.push_back(view->OnImperialismWarOpened.AddScoped([this] { CheckFirstOpenImerialismWar(); }));
  }
  if (!level_) {
    LogError("PopupPanelsUI: no level; the popups never open");
    return;
  }
  LevelManager& level = *level_;
  // From here on the level drives the popups: each event leads to the method that fills and shows
  // its panel. The subscriptions are kept in the member list so that they end with this object.
  subscriptions_.push_back(level.onSlotSelected.AddScoped([this](PerkSlot* slot) { OpenPerkPanel(slot); }));
  subscriptions_.push_back(level.importantNewsAdded.AddScoped([this](NewsItem* news) { OpenNewsInfoPanel(news); }));
  subscriptions_.push_back(
      level.onSpecCategoryPerkPurchased.AddScoped([this](PerkItem* perk) { OpenSpecCategoryPerkPanel(perk); }));
  subscriptions_.push_back(level.firstNationOnCompleted.AddScoped([this] { OpenFirstNationCompletedPanel(); }));
  subscriptions_.push_back(
      level.endGameCallback.AddScoped([this](bool victory, std::int64_t score) { OpenEndGamePanel(victory, score); }));
}

void PopupPanelsUI::Update() {
  // Money changes while the panel is open, so the button is checked on every update. Passing false
  // makes that check do nothing unless the answer has changed.
  if (perkPanel_->IsVisible() && selectedSlot) UpdateBuyButton(false);
  // The guard is measured in real time because most popups that set it also pause the level.
  if (inputGuarded_ && engine().clock().RealTime() >= inputGuardEnd_) {
    inputGuarded_ = false;
    popupPanelParent->SetInteractable(true);
  }
}

// Does nothing to the panel on a second call, since the pointer is null by then, but it always
// enables closing by a background tap. Every branch of Start that skips the start information
// depends on that.
void PopupPanelsUI::RemoveStartInfo() {
  if (startInfoPanel_) {
    std::erase(openedPanels, startInfoPanel_);
    popupPanelParent->RemoveChild(*startInfoPanel_);
    startInfoPanel_ = nullptr;
  }
  backgroundCloses_ = true;
}

// The panel stack.

void PopupPanelsUI::ShowAlso(ui::Widget& panel) {
  // Fades only when the whole layer was hidden. A panel joining others would otherwise make the
  // ones already on screen fade in again.
  if (!popupPanelParent->IsVisible()) ui::FadeIn(*popupPanelParent, kFadeSeconds);
  // A panel that is already open is not listed twice, so one close is enough to remove it, and it
  // keeps its place in the order in which background taps close panels.
  if (std::ranges::find(openedPanels, &panel) == openedPanels.end()) {
    openedPanels.push_back(&panel);
    // The latest panel is drawn over the earlier ones.
    panel.SetSiblingIndex(popupPanelParent->Children().size());
  }
  panel.SetVisible(true);
  popupPanelParent->SetVisible(true);
  // Has to come after the panel was added to openedPanels, because the decision to pause is taken
  // from that list.
  HoldLevelForOpenPanels();
}

// These five hold the level while open. Other panels, such as the perk panel, leave it running, so
// prices and money stay live under them. A new panel that should stop the game must be added here.
bool PopupPanelsUI::PausesTheLevel(const ui::Widget& panel) const {
  for (const ui::Panel* pausing : {newsPanel_, firstNationPanel_, specialPerkPanel_, settingsPanel_, quitPanel_}) {
    if (&panel == pausing) return true;
  }
  return false;
}

// Decides afresh from the whole list instead of counting pauses, so openings and closings need not
// pair up. If settings and news are both open, closing one still finds the other and the pause
// stays. Only the Popup reason is touched; pauses for an advertisement or the level's end are
// separate.
void PopupPanelsUI::HoldLevelForOpenPanels() {
  if (!level_) return;
  GameOperations operations(*level_);
  if (std::ranges::any_of(openedPanels, [this](const ui::Widget* panel) { return PausesTheLevel(*panel); })) {
    operations.Pause(PauseReason::Popup);
  } else {
    operations.Resume(PauseReason::Popup);
  }
}

// Replaces whatever is open. The old panels are hidden directly and not through ClosePanel, so no
// queued news steps in and only one click sounds.
void PopupPanelsUI::OpenPanel(ui::Widget& panel) {
  for (ui::Widget* open : openedPanels) open->SetVisible(false);
  openedPanels.clear();
  ShowAlso(panel);
  PlayClick();
}

void PopupPanelsUI::ClosePanel(ui::Widget& panel) {
  // Closing the news with more waiting keeps the same panel open and fills it with the next one,
  // so nothing may be hidden or erased on this path.
  if (&panel == newsPanel_ && ShowNextQueuedNews()) {
    PlayClick();
    return;
  }
  // However the offer closes, an advertisement's pause ends with it: the player is back.
  if (&panel == bonusOfferPanel_) {
    bonusOfferPanel_->Slot().OnHidden();
    if (level_) GameOperations(*level_).Resume(PauseReason::Advertisement);
  }
  if (openedPanels.empty()) {
    popupPanelParent->SetVisible(false);
  } else {
    const std::size_t before = openedPanels.size();
    panel.SetVisible(false);
    std::erase(openedPanels, &panel);
    // The count is taken before the erase: one means this was the last panel and the shade goes
    // with it, while two or more keep the shade for the rest.
    if (before == 1) popupPanelParent->SetVisible(false);
  }
  // Follows the erase, since a panel still in the list would keep the level paused.
  HoldLevelForOpenPanels();
  PlayClick();
}

// Works from the front of the list, which is the panel opened first and not the one on top. If
// news arrives over an open perk panel, the first background tap closes the perk panel, and the
// news stays and keeps the level paused.
void PopupPanelsUI::CloseOpenedPanel() {
  if (openedPanels.empty()) {
    popupPanelParent->SetVisible(false);
    PlayClick();
    return;
  }
  ClosePanel(*openedPanels.front());
}

// A panel's own button closes that panel, wherever it stands in the list; the background's tap
// closes the earliest.
void PopupPanelsUI::CloseOwnPanel(ui::Widget& panel) {
  ClosePanel(panel);
}

// The news panel.

void PopupPanelsUI::OpenNewsInfoPanel(NewsItem* news) {
  if (!news) {
    LogError("PopupPanelsUI: an important news without its record is not shown");
    return;
  }
  // The player's stored choice is applied on arrival, so news filtered out here never reaches the
  // queue.
  if (!OpensNewsPopup(StoredNewsPopupChoice(engine().preferences()), *news)) return;
  const Localization& localization = engine().localization();
  // The nation and perk names are taken now and travel with the news. A queued item may be shown
  // much later, when the level could already hold other names. Only the pointer to the record is
  // kept, so the record must outlive its wait.
  ShownNews shown{news, {}};
  // A news that names no nation or perk leaves its term empty: there is nothing to translate.
  if (level_ && !level_->RandomNationTerm().empty()) {
    shown.parameters.push_back(
        {"RANDOM_NATION", localization.GetTranslation(level_->RandomNationTerm()), level_->RandomNationTerm()});
  }
  if (level_ && !level_->RandomPerkTerm().empty()) {
    shown.parameters.push_back(
        {"RANDOM_PERK", localization.GetTranslation(level_->RandomPerkTerm()), level_->RandomPerkTerm()});
  }
  // There is one news panel, so news arriving while it is visible waits its turn instead of
  // replacing the text being read.
  if (newsPanel_->IsVisible()) {
    newsQueue_.push_back(std::move(shown));
    return;
  }
  ShowNews(std::move(shown));
}

// Fills the panel for both new and queued news. The record is reached by reference and not through
// the copy, so the parameters can be moved out further down. A news without a category gets no
// glyph and a quiet badge.
void PopupPanelsUI::ShowNews(ShownNews shown) {
  NewsItem& news = *shown.news;
  const Localization& localization = engine().localization();
  newsIcon_->glyph = news.category ? news.category->icon : 0;
  newsBadge_->fill = news.category ? news.category->panelSprite : palette::kQuiet;
  newsTitle_->SetTerm(NewsInfoTitleTerm(ideology_, news, localization));
  // Remembered for ClickShareNews, which builds its text from the id of the news on screen.
  _currentReleasedNews = &news;
  newsShareButton_->SetVisible(news.Category() == NewsCategory::Category::EuroCommunism);
  newsDescription_->SetTerm(NewsInfoDescriptionTerm(ideology_, news, localization), std::move(shown.parameters));
  ShowAlso(*newsPanel_);
  GuardInput();
  ++pausingPopupsShown_;
  engine().audio().PlayOneShot(newsSound);
}

// Shows the oldest waiting news and returns true, which tells the caller that the panel is in use
// again and must stay open. With two in the queue, the player closes three times before the panel
// goes.
bool PopupPanelsUI::ShowNextQueuedNews() {
  if (newsQueue_.empty()) return false;
  ShownNews next = std::move(newsQueue_.front());
  newsQueue_.pop_front();
  ShowNews(std::move(next));
  return true;
}

// The panel's own button ends here, while Escape goes through ClosePanel; both offer the next
// queued news first. The layer is hidden only if no other panel is left.
void PopupPanelsUI::CloseNewsInfoPanel() {
  if (ShowNextQueuedNews()) {
    PlayClick();
    return;
  }
  newsPanel_->SetVisible(false);
  std::erase(openedPanels, newsPanel_);
  if (openedPanels.empty()) popupPanelParent->SetVisible(false);
  HoldLevelForOpenPanels();
  PlayClick();
}

// These popups appear unasked, possibly right under a finger or pointer, so the whole layer
// ignores input for a moment and a tap meant for the game does not dismiss them. A further call
// starts the time again, and Update ends it.
void PopupPanelsUI::GuardInput() {
  inputGuarded_ = true;
  inputGuardEnd_ = engine().clock().RealTime() + kInputGuardSeconds;
  popupPanelParent->SetInteractable(false);
}

// The perk panels.

void PopupPanelsUI::OpenPerkPanel(PerkSlot* slot) {
  if (!slot) return;
  // A slot that cannot be reached yet has nothing to buy, so it gets the panel that explains the
  // lock. selectedSlot is not changed on that path.
  if (slot->SlotState() == PerkSlot::State::Inaccessible) {
    OpenPerkLockedPanel(*slot);
    return;
  }
  const PerkItem* perk = slot->GetPerkItem();
  if (!perk) {
    LogError("PopupPanelsUI: a perk slot without a perk of this ideology is not shown");
    return;
  }
  // Set only once the slot is known to have a perk, and before UpdateBuyButton, which reads it
  // without a null check. It stays set after the panel closes, which is why Update also tests that
  // the panel is visible.
  selectedSlot = slot;
  ShowPerkEffects(*perk);
  perkIcon_->glyph = perk->icon;
  if (perk->category) {
    perkGlow_->fill = perk->category->glowColor.WithAlpha(0.6f);
    perkIconBackground_->fill = perk->category->accessibleColor;
  }
  perkTitle_->SetTerm(PerkNameTerm(perk->id));
  // The description arrives as finished, localized text, so it is set as a literal and not looked
  // up as a term.
  perkDescription_->SetLiteral(PerkDescriptionText(*perk, ideology_, engine().localization()));
  ShowPriceOrOwned(*slot);
  // Forced, because the reason line may still hold the message of the perk shown before, even if
  // the button's state happens to be the same.
  UpdateBuyButton(true);
  ShowAlso(*perkPanel_);
  PlayClick();
}

// A bought perk shows that it is owned where its price and the buy button were.
void PopupPanelsUI::ShowPriceOrOwned(const PerkSlot& slot) {
  const bool owned = slot.SlotState() == PerkSlot::State::Purchased;
  const PerkItem* perk = slot.GetPerkItem();
  perkPriceIcon_->glyph = owned ? hud_style::kOwnedGlyph : hud_style::kMoneyGlyph;
  perkPriceIcon_->color = owned ? hud_style::kOwned : hud_style::kMoney;
  perkPrice_->color = perkPriceIcon_->color;
  if (owned) {
    perkPrice_->SetTerm("Hud/PerkOwned");
  } else {
    perkPrice_->SetLiteral(perk ? std::to_string(perk->price) : std::string());
  }
  buyButton_->SetVisible(!owned);
}

// Each bar shows where its value would stand with the effect added to the level's present value,
// and the flag tells whether the effect raises it. A bar without an effect is hidden, so a perk
// shows only what it changes.
void PopupPanelsUI::ShowPerkEffects(const PerkItem& perk) {
  if (!level_) return;
  const LevelManager& level = *level_;
  auto bar = [this](EffectBar index) -> EffectProgressBarUI& { return *perkEffectBars[index]; };
  const auto e = [&perk](std::size_t index) { return perk.Effect(index); };
  bar(Propaganda).SetVisible(e(0) != 0);
  bar(Propaganda).SetFill(level.Propaganda() + e(0), e(0) > 0);
  bar(Appeal).SetVisible(e(1) != 0);
  bar(Appeal).SetFill(level.Appeal() + e(1), e(1) > 0);
  // The bar appears for either entry, but only entry 2 moves the fill. A perk with entry 9 alone
  // shows the present value, and the >= keeps such a zero from counting as a loss.
  bar(Community).SetVisible(e(2) != 0 || e(9) != 0);
  bar(Community).SetFill(level.Community() + e(2), e(2) >= 0);
  // Entry 3 is a share of the maximum, so it is scaled up before it is added and the sum is scaled
  // back to a fraction. With a reaction of 30, a maximum of 200 and an entry of 0.1, the result is
  // (30 + 20) / 200 = 0.25. A maximum of zero gives 0 instead of a division by zero.
  const float reaction = level.MaxReaction() > 0 ? (level.Reaction() + e(3) * level.MaxReaction()) / level.MaxReaction() : 0;
  bar(Reaction).SetVisible(e(3) != 0);
  bar(Reaction).SetFill(reaction, e(3) > 0);
  const bool deadCountedReaction =
      Rules().reactionCountsDead && perk.Category() == PerkCategory::Category::Reaction;
  // Runs after the ordinary case and overrides it: the bar shows even if entry 3 is zero, and its
  // direction comes from entry 4. Moving this above the lines for entry 3 would hide the bar
  // again.
  if (e(4) != 0 || deadCountedReaction) {
    bar(Reaction).SetVisible(true);
    bar(Reaction).SetFill(reaction, e(4) > 0);
  }
  const struct {
    std::size_t entry;
    EffectBar bar;
    float current;
  } imperial[] = {
      {12, Fake, level.Fake()}, {13, Fear, level.Fear()}, {14, MilitaryPower, static_cast<float>(level.MilitaryPower())}};
  // These values and their effects count in hundredths, while a bar's fill is a fraction. A Fear
  // of 40 with an entry of -15 gives 0.40 - 0.15 = 0.25, marked as falling.
  for (const auto& value : imperial) {
    const float entry = e(value.entry);
    if (entry == 0) {
      bar(value.bar).SetVisible(false);
    } else if (Rules().warOperations) {
      bar(value.bar).SetVisible(true);
      bar(value.bar).SetFill(value.current / 100 + entry / 100, entry > 0);
    }
  }
}

// Needs a selectedSlot that is not null. With always false it acts only when the perk becomes
// affordable or stops being so; with true it rewrites button and reason in any case.
void PopupPanelsUI::UpdateBuyButton(bool always) {
  const PerkItem* perk = selectedSlot->GetPerkItem();
  // Having exactly the price is enough: with a price of 12, the button is enabled at 12.0 and
  // disabled at 11.9.
  const bool enabled = perk && level_ && level_->Money() >= static_cast<float>(perk->price);
  // Returning early also protects the reason line. A message that BuyPerk has just written would
  // otherwise be cleared on the next update.
  if (!always && enabled == buyButton_->IsInteractable()) return;
  buyButton_->SetInteractable(enabled);
  if (enabled) {
    perkReason_->SetLiteral({});
  } else {
    perkReason_->SetTerm(PurchaseFailureTerm(PerkPurchaseFailure::NotEnoughMoney));
  }
}

// The outcome is decided by GameOperations and not by the button's state, so a refusal is possible
// even with the button enabled. It leaves the panel open with the reason shown.
void PopupPanelsUI::BuyPerk() {
  if (!selectedSlot || !level_) return;
  const PerkPurchaseResult result = GameOperations(*level_).BuyPerk(*selectedSlot);
  if (!result.ok) {
    perkReason_->SetTerm(PurchaseFailureTerm(result.reason));
    PlayClick();
    return;
  }
  ShowPriceOrOwned(*selectedSlot);
  // Militarism never stores "Tutorial"; its own tutorial's end counts, or its panel would stay open.
  if (level_->TutorialDone()) ClosePanel(*perkPanel_);
  // Raised last, when the panel already shows the new state or is closed, so listeners do not act
  // on a half-finished purchase.
  if (const PerkItem* perk = selectedSlot->GetPerkItem()) perkBought.Raise(perk->id);
}

void PopupPanelsUI::OpenPerkLockedPanel(PerkSlot& slot) {
  const PerkItem* perk = slot.GetPerkItem();
  if (perk && perk->category) lockedBadge_->fill = perk->category->inaccessibleColor;
  if (perk) lockedTitle_->SetTerm(PerkNameTerm(perk->id));
  if (level_) {
    PopupText text = LockedPerkText(slot, ideology_, *level_, engine().localization());
    lockedDescription_->SetTerm(std::move(text.term), std::move(text.parameters));
  }
  ShowAlso(*lockedPanel_);
  PlayClick();
}

// The other level panels.

void PopupPanelsUI::OpenFirstNationCompletedPanel() {
  // Held back unless the tutorial preference is 1, so that this message does not cut into the
  // tutorial.
  if (ReadInt(engine().preferences(), keys::Tutorial) != 1) return;
  ShowAlso(*firstNationPanel_);
  GuardInput();
  ++pausingPopupsShown_;
}

void PopupPanelsUI::OpenSpecCategoryPerkPanel(PerkItem* perk) {
  if (!perk) return;
  specialPerkText_->SetTerm(perk->onPurchasedText);
  ShowAlso(*specialPerkPanel_);
  GuardInput();
  ++pausingPopupsShown_;
}

void PopupPanelsUI::CheckFirstOpenImerialismWar() {
  if (!Rules().warOperations) return;
  Preferences& preferences = engine().preferences();
  // The preference works as a one-time ticket: 1 allows the message, and the 0 written below uses
  // it up. The panel does not pause the level, so pausingPopupsShown_ is not raised here.
  if (ReadInt(preferences, keys::FirstImperialWarOpen) != 1) return;
  ShowAlso(*warInfoPanel_);
  GuardInput();
  Write(preferences, keys::FirstImperialWarOpen, 0);
}

// Closing first gives the click and hides the layer if nothing else is open. Only then is the
// panel removed for good, which lets background taps close later panels.
void PopupPanelsUI::CloseStartInfoPanel() {
  CloseOpenedPanel();
  RemoveStartInfo();
}

void PopupPanelsUI::OpenSettingsPanel() {
  // Reads the stored choice again at each opening, so the switch does not show an outdated state.
  newsPopupsSwitch_.ShowStored();
  OpenPausingPanel(*settingsPanel_);
}

void PopupPanelsUI::OpenQuitPanel() { OpenPausingPanel(*quitPanel_); }

void PopupPanelsUI::OpenPausingPanel(ui::Panel& panel) {
  // The game's end takes precedence over settings and the quit question. A repeated request for a
  // panel already on screen is dropped too, without a second click sound.
  if (endPanel_->IsVisible() || panel.IsVisible()) return;
  ShowAlso(panel);
  PlayClick();
}

// The end of the game.

void PopupPanelsUI::OpenEndGamePanel(bool victory, std::int64_t score) {
  // The finished level stays paused under whatever follows, so that its calendar does not run on.
  if (level_) GameOperations(*level_).Pause(PauseReason::LevelOver);
  // Waiting news is dropped, or closing a panel later could bring it up over the result. The open
  // panels are hidden directly for the same reason.
  newsQueue_.clear();
  for (ui::Widget* open : openedPanels) open->SetVisible(false);
  openedPanels.clear();
  // The end panel does not count as pausing, so this call lifts the Popup pause. The LevelOver
  // pause set above is what keeps the level still.
  ShowAlso(*endPanel_);
  isVictory = victory;
  // The player has to choose one of the panel's buttons; a stray tap beside it must not lose the
  // result.
  backgroundCloses_ = false;
  const EndGameTerms terms = EndGameTermsFor(ideology_, victory, endGameTerms);
  endTitle_->SetTerm(terms.title);
  endTitle_->color = victory ? hud_style::kMoney : kWarning;
  endDescription_->SetTerm(terms.description);
  endScore_->SetLiteral(std::to_string(score));
  charts_->descriptionTerm = victory ? EndGameCharts::kDescriptionTerm : kDefeatChartsDescription;
}

// Leads to the menu, with one stop on the way: after a victory, a player who has not yet answered
// the rating question is asked first. The rating panel then returns to the menu by itself.
void PopupPanelsUI::RestartGame() {
  PlayClick();
  if (isVictory && ratingPanel_ && ReadInt(engine().preferences(), keys::FirstSuccefullGame) != 1) {
    OpenPanel(*ratingPanel_);
    return;
  }
  ReturnToMenu();
}

void PopupPanelsUI::OpenChartsPanel() {
  OpenPanel(*chartsPanel_);
  charts_->Animations().InstantfadeInTween();
  FillChartsData();
}

// Closing the charts does not bring back the end panel, which OpenPanel removed from the list. It
// goes on as the restart button would, to the rating question or the menu.
void PopupPanelsUI::CloseChartsPanel() {
  CloseOpenedPanel();
  RestartGame();
}

void PopupPanelsUI::FillChartsData() {
  if (!level_) return;
  charts_->Fill(level_->LevelState, level_->MaxReaction(), level_->TotalAlivePopulation(), engine().localization());
}

void PopupPanelsUI::ShareCharts() {
  PlayClick();
  // One log per day, so their number is the count of days played; without a level it is 0.
  const std::size_t days = level_ ? level_->LevelState.DayLogs.size() : 0;
  const MyGameManager* manager = MyGameManager::Instance();
  const std::string ideology = manager ? manager->Ideology().nameTerm : std::string();
  engine().shareSheet().Share({ChartsShareText(engine().localization(), days, ideology), true});
}

void PopupPanelsUI::ClickShareNews() {
  PlayClick();
  if (!_currentReleasedNews) return;
  // The term is composed from the number of the news: id 12 gives "News/News_12/ShareText". Each
  // news that can be shared needs a translation under that name.
  const std::string term = "News/News_" + std::to_string(_currentReleasedNews->id) + "/ShareText";
  engine().shareSheet().Share({engine().localization().GetTranslation(term), false});
}

void PopupPanelsUI::OpenBonusesPanel() {
  if (ReadInt(engine().preferences(), keys::Tutorial) != 1) return;
  bonusesPanel_->Show();
  ShowAlso(*bonusesPanel_);
}

// Replaces the selection it was picked from. The offer is filled before it becomes visible, so the
// previous item is not seen. ClosePanel later tells the slot that it was hidden.
void PopupPanelsUI::OpenBonusOfferPanel(const BonusItem* item) {
  for (ui::Widget* open : openedPanels) open->SetVisible(false);
  openedPanels.clear();
  bonusOfferPanel_->Show(item);
  ShowAlso(*bonusOfferPanel_);
  PlayClick();
}

const BonusItem* PopupPanelsUI::OfferedBonus() const { return bonusOfferPanel_->Slot().bonusItem; }

void PopupPanelsUI::ToRateTheGame(int rating) {
  PlayClick();
  // Written before anything else can fail, so the question is not asked again even if the review
  // never opens.
  Write(engine().preferences(), keys::FirstSuccefullGame, 1);
  // The stars keep the rating given and take no second one.
  for (int star = 0; star < kRatingStars; ++star) {
    ui::Button* button = ratingStars_[static_cast<std::size_t>(star)];
    if (!button) continue;
    // The loop counts from 0 and the rating from 1: a rating of 3 lights the stars 0, 1 and 2.
    button->GetIcon()->color = star < rating ? hud_style::kMoney : palette::kMuted;
    button->SetInteractable(false);
  }
  if (rating >= 4) {
    RequestReview();
    return;
  }
  // A low rating skips the review and waits a moment, so that the player sees the coloured stars
  // before the menu comes.
  StartRoutine(ReturnToMenuAfter(kLowRatingDelay));
}

void PopupPanelsUI::RequestReview() {
  // Both answers may arrive after this object is gone. The weak pointer expires with alive_, so
  // each callback checks it before touching any member.
  std::weak_ptr<bool> alive = alive_;
  engine().review().RequestReviewInfo([this, alive](bool ok) {
    // On a failure the rating panel simply stays. Its later button is still enabled, since only
    // the stars were switched off, so the player can go on from there.
    if (!ok || alive.expired()) return;
    engine().review().LaunchReview([this, alive](bool launched) {
      if (launched && !alive.expired()) ReturnToMenu();
    });
  });
}

void PopupPanelsUI::CloseRatingPanel() {
  PlayClick();
  // Putting the question off counts as an answer, so it does not return after the next victory.
  Write(engine().preferences(), keys::FirstSuccefullGame, 1);
  ReturnToMenu();
}

void PopupPanelsUI::ReturnToMenu() {
  if (MyGameManager* manager = MyGameManager::Instance()) {
    manager->RestartGame();
  } else {
    LogError("PopupPanelsUI: no game manager to return to the menu");
  }
}

Routine PopupPanelsUI::ReturnToMenuAfter(float realSeconds) {
  // Counts real seconds, because the finished level is paused while the rating panel is open.
  co_await RealSeconds{realSeconds};
  ReturnToMenu();
}

void PopupPanelsUI::ExitToMainMenu() {
  PlayClick();
  // Leaves through the level's own operations, unlike ReturnToMenu, which goes straight to the
  // manager. The quit, settings and end panels all use this way out.
  if (level_) GameOperations(*level_).Leave();
}

// The switches.

void PopupPanelsUI::ShowVolume(bool on, ui::Toggle& toggle) {
  // Changing the toggle without notifying keeps the handlers, which call this themselves, from
  // being raised again.
  toggle.SetIsOnWithoutNotify(on);
  toggle.Label().color = on ? activeToggleTextColor : inactiveToggleTextColor;
}

void PopupPanelsUI::ChangeMusicVolume(bool on) {
  ShowVolume(on, *musicToggle_);
  volume_switch::Change(engine().audio(), engine().preferences(), keys::MusicVolume, on);
}

void PopupPanelsUI::ChangeSoundVolume(bool on) {
  ShowVolume(on, *soundToggle_);
  volume_switch::Change(engine().audio(), engine().preferences(), keys::SoundVolume, on);
  // Played after the change has been applied, so the player hears the sound at its new volume.
  // Switching off stays silent.
  if (on) engine().audio().PlayOneShot(soundOnSound);
}

void PopupPanelsUI::PlayClick() { engine().audio().PlayOneShot(clickSound); }

}  // namespace manifesto
