// Building the menu's panels and what each button does.
#include "ui/views/menu/main_menu_ui.h"

#include <algorithm>
#include <memory>

#include "game/my_game_manager.h"
#include "game/stored_level.h"
#include "game/stored_keys.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "ui/button.h"
#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/text_field.h"
#include "ui/toggle.h"
#include "ui/views/menu/day_reward_panel.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/menu/ideology_slot_ui.h"
#include "ui/views/menu/menu_button.h"
#include "ui/views/common/palette.h"
#include "ui/views/menu/menu_screen.h"
#include "ui/views/common/volume_switch.h"
#include "ui/widget_animations.h"

namespace manifesto {

namespace {

constexpr Vector2 kIdeologyButtonSize{372, 92};
constexpr float kIdeologyGap = 22;
// The room the ideology grid has, from the reference screen's top and bottom: below the title,
// above the back button.
constexpr float kIdeologyListTop = 100;
constexpr float kIdeologyListBottom = 80;
constexpr Vector2 kMenuButtonSize{340, 56};
// A button's height plus the row gap: 56 + 12.
constexpr float kMenuButtonStep = 68;
constexpr float kStartButtonY = 236;
constexpr float kRowGap = 12;
constexpr Vector2 kSharedStartButtonSize{240, 56};
constexpr float kMargin = 28;
constexpr float kButtonHeight = 56;
// Real seconds the dimmed background takes to appear.
constexpr float kFadeSeconds = 0.15f;

// Font Awesome 4.7.
constexpr char32_t kLogoGlyph = 0xf0a1;
constexpr char32_t kInfoGlyph = 0xf05a;
constexpr char32_t kMusicGlyph = 0xf001;
constexpr char32_t kSoundGlyph = 0xf028;
constexpr char32_t kPrevGlyph = 0xf053;
constexpr char32_t kNextGlyph = 0xf054;

// An empty term leaves the text blank for callers that fill it later, such as the version line,
// the ideology name and the language rows.
ui::Text& AddText(ui::Widget& parent, std::string id, std::string term, float size, FontKind font, Color color) {
  ui::Text& text = hud_style::AddText(parent, std::move(id), size, font, color, TextAlign::Center);
  if (!term.empty()) text.SetTerm(std::move(term));
  return text;
}

// The inset is taken off all four sides of the icon, so 12 in a 48-unit button leaves a 24-unit
// glyph area.
ui::Button& AddIconButton(ui::Widget& parent, std::string id, char32_t glyph, float inset) {
  auto& button = parent.Add<ui::Button>(std::move(id));
  hud_style::StyleButton(button, palette::kQuiet);
  button.cornerRadius = 12;
  button.SetIcon(glyph).Stretch({inset, inset, inset, inset});
  return button;
}

// The previous / name / next row of a language choice.
ui::Text& AddLanguageRow(ui::Widget& parent, const std::string& id, float y, ChangeLanguage& language) {
  auto& prev = AddIconButton(parent, id + "Prev", kPrevGlyph, 12);
  prev.Place({0.5f, 0}, {48, 48}, {-150, y});
  // The language object is captured by reference and has to outlive the row; both callers pass the
  // menu's own member.
  prev.onClick.Add([&language] { language.PrevLanguage(); });
  auto& next = AddIconButton(parent, id + "Next", kNextGlyph, 12);
  next.Place({0.5f, 0}, {48, 48}, {150, y});
  next.onClick.Add([&language] { language.NextLanguage(); });
  auto& name = AddText(parent, id, "", 26, FontKind::Bold, palette::kText);
  // Returned so that the caller can hand it to ChangeLanguage, which is given one such text for
  // the settings and one for the first start.
  name.Place({0.5f, 0}, {220, 48}, {0, y});
  return name;
}

}  // namespace

MainMenuUI::MainMenuUI() : ui::Canvas("MainMenuUI") {}

MainMenuUI::~MainMenuUI() = default;

// The build order matters. The sounds are loaded first because AddMenuButton hands hoverSound to
// the buttons it makes, and the popup parent has to exist before AddPopup and the gift panel
// attach to it. ChangeLanguage is initialised last, once both language rows have given it their
// texts.
void MainMenuUI::Awake() {
  ui::Canvas::Awake();
  Audio& audio = engine().audio();
  clickSound = audio.LoadSound("sounds/click.ogg");
  hoverSound = clickSound;
  soundOnSound = audio.LoadSound("sounds/coin.ogg");

  auto& background = Root().Add<ui::Panel>("menu/background", palette::kMenuBackground);
  background.Stretch();
  BuildStartPanel();
  BuildIdeologyPanel();
  popupParentPanel = &Root().Add<ui::Widget>("menu/popup");
  popupParentPanel->Stretch();
  popupParentPanel->Add<ui::Panel>("menu/popup/background", palette::kShade).MakeModalBlocker();
  BuildDifficultPanel();
  BuildSettingsPanel();
  BuildInfoPanel();
  BuildMessagePopups();
  popupParentPanel->SetVisible(false);
  BuildStartLanguagePanel();

  // Set directly rather than through OpenPanel, which would play a click as the menu appears.
  openedPanel = startPanel;
  versionText->SetLiteral("v" MANIFESTO_VERSION);
  changeLanguage.Init(engine().localization(), engine().preferences());
}

void MainMenuUI::OnEnable() {
  ui::Canvas::OnEnable();
  if (MyGameManager* manager = MyGameManager::Instance()) {
    // The difficulty popup opens in answer to this event, so the code that selects an ideology
    // does not open it itself. Without a manager at this moment nothing is hooked until the next
    // enable.
    ideologySelected_ = manager->onIdeologySelected.AddScoped([this] { OpenDifficultPanel(); });
  }
}

void MainMenuUI::OnDisable() {
  ui::Canvas::OnDisable();
  // Replacing the subscription with an empty one drops the handler, so a disabled menu no longer
  // reacts and enabling it again does not hook it twice.
  ideologySelected_ = {};
}

void MainMenuUI::Start() {
  Preferences& preferences = engine().preferences();
  // The start button's handler and OpenFreedomMode read the flag set here when clicked, so it is
  // enough to set it after the panels are built. It is not refreshed later in the menu's life.
  if (HasStoredLevel(preferences)) {
    resumeSavedLevel_ = true;
    LogInfo("Difficult loaded from save: " + std::to_string(ReadInt(preferences, keys::Difficult)));
    startGameButton->Label().SetTerm("Menu/Continue");
    // Continue and New game share the start button's row.
    startGameButton->Place({0.5f, 0}, kSharedStartButtonSize, {-(kSharedStartButtonSize.x + kRowGap) / 2, kStartButtonY});
    newGameButton->SetVisible(true);
  }
  // Without a stored level the switches and the mixer stay as they are.
  musicToggle->SetIsOnWithoutNotify(volume_switch::StoredOn(preferences, keys::MusicVolume, musicToggle->IsOn()));
  // Set without notifying: otherwise ChangeSoundVolume would run and play its confirming sound
  // merely because the menu opened.
  soundToggle->SetIsOnWithoutNotify(volume_switch::StoredOn(preferences, keys::SoundVolume, soundToggle->IsOn()));
  // Hooked once every screen has woken and built its panel.
  HookScreen("menu/howToPlay", rulesScreen);
  HookScreen("menu/bestScores", statisticsScreen);
  // An index of 0 or more means there is news of a completed difficulty. Writing -1 straight after
  // opening the popup makes the announcement appear once instead of on every return to the menu.
  if (Has(preferences, keys::PrevIdeologyIndex) && ReadInt(preferences, keys::PrevIdeologyIndex) >= 0) {
    OpenPopupPanel(*newDifficultUnlockedPanel);
    Write(preferences, keys::PrevIdeologyIndex, -1);
  }
  // The flag is read before it is written. A 1 left by an earlier start removes the language
  // panel; otherwise the panel stays until its Apply button is pressed. Writing first would remove
  // it on the very first start too.
  if (ReadInt(preferences, keys::FirstEnter) == 1) CloseStartLanguagePanel();
  Write(preferences, keys::FirstEnter, 1);
}

void MainMenuUI::HookScreen(std::string_view buttonId, MenuScreen* screen) {
  // The cast is unchecked, so the id has to belong to a button. Find's result is tested below
  // together with the screen, and if either is null the error is logged and the button stays
  // without an action.
  auto* button = static_cast<ui::Button*>(startPanel->Find(buttonId));
  if (!screen || !button) {
    LogError("MainMenuUI: no screen behind " + std::string(buttonId));
    return;
  }
  // The screen's panel goes through OpenPanel like the menu's own, so it becomes openedPanel and
  // is hidden again when the closed event brings the start panel back. The screen pointer is kept
  // in the handler, so the screen must live as long as the button can be clicked.
  button->onClick.Add([this, screen] {
    OpenPanel(screen->Panel());
    screen->Open();
  });
  screen->closed.Add([this] { OpenPanel(*startPanel); });
}

void MainMenuUI::Update() {
  MyGameManager* manager = MyGameManager::Instance();
  // Polled each frame. While the tutorial value is not 1 the reward flag is left set, so the gift
  // is postponed rather than lost.
  if (!manager || !manager->BonusReward || ReadInt(engine().preferences(), keys::Tutorial) != 1) return;
  // The gift waits for the popup that is open (a won difficulty's news), rather than replacing it.
  if (openedPopupPanel) return;
  // Cleared before the popup opens; left set, it would bring the gift back as soon as the popup
  // closed.
  manager->BonusReward = false;
  ShowDailyGift();
}

// Building.

MenuButton& MainMenuUI::AddMenuButton(ui::Widget& parent, std::string id, std::string term, Color color) {
  auto& button = parent.Add<MenuButton>(std::move(id));
  hud_style::StyleButton(button, color);
  button.cornerRadius = 12;
  button.onClickSound = hoverSound;
  button.Label().SetTerm(std::move(term));
  button.Label().SetFont(FontKind::Bold);
  button.Label().SetFontSize(24);
  // Best fit with word wrap off keeps a long translation on one line by shrinking it, with 12 as
  // the limit.
  button.Label().SetBestFit(true, 12);
  button.Label().SetWordWrap(false);
  button.Label().color = palette::kText;
  return button;
}

ui::Panel& MainMenuUI::AddPopup(std::string id, Vector2 size, std::string titleTerm, std::string textTerm) {
  auto& panel = popupParentPanel->Add<ui::Panel>(id, palette::kPopup);
  panel.cornerRadius = 16;
  panel.SetBlocksRaycasts(true);
  panel.Place({0.5f, 0.5f}, size);
  // Popups are built hidden, and OpenPopupPanel shows them together with their shared parent.
  panel.SetVisible(false);
  auto& title = AddText(panel, id + "/title", std::move(titleTerm), 30, FontKind::Bold, palette::kTitle);
  title.Place({0.5f, 0}, {size.x - 2 * kMargin, 44}, {0, kMargin});
  // Popups with their own controls pass an empty text term and get just the title, leaving the
  // space below it to the caller.
  if (!textTerm.empty()) {
    auto& text = AddText(panel, id + "/text", std::move(textTerm), 21, FontKind::Text, palette::kText);
    text.SetVerticalAlignment(ui::VerticalAlign::Top);
    text.SetLineSpacing(1.1f);
    // The height is what remains after the margins, title, button row and 40 units of spacing. For
    // the 380-high information popup that is 380 - 56 - 44 - 56 - 40 = 184, so the text runs from
    // 88 to 272 and the buttons start at 296.
    text.Place({0.5f, 0}, {size.x - 2 * kMargin, size.y - 2 * kMargin - 44 - kButtonHeight - 40}, {0, kMargin + 60});
  }
  return panel;
}

void MainMenuUI::BuildStartPanel() {
  startPanel = &Root().Add<ui::Widget>("menu/startPanel");
  startPanel->Stretch();
  ui::Widget& panel = *startPanel;
  auto& logo = AddIconButton(panel, "menu/logo", kLogoGlyph, 14);
  logo.GetIcon()->color = palette::kAccent;
  logo.Place({0, 0}, {64, 64}, {kMargin, kMargin});
  logo.onClick.Add([this] { OpenLink(links.logo, "logo"); });
  AddText(panel, "menu/title", "Game/Title", 72, FontKind::Bold, palette::kTitle).Place({0.5f, 0}, {900, 96}, {0, 64});
  AddText(panel, "menu/tagline", "Game/Tagline", 22, FontKind::Text, palette::kMuted)
      .Place({0.5f, 0}, {900, 32}, {0, 160});

  startGameButton = &AddMenuButton(panel, "menu/start", "Menu/Play", palette::kAccent);
  startGameButton->SetShortcut(Key::Enter);
  // The choice is made at click time, because Start sets the flag after this handler has been
  // added.
  startGameButton->onClick.Add([this] {
    if (resumeSavedLevel_) {
      ResumeGame();
    } else {
      OpenPanel(*selectingIdeologyPanel);
    }
  });
  struct Entry {
    const char* id;
    const char* term;
  };
  // Listed from top to bottom. The ids are also lookup keys: two are found again below and the
  // other two by HookScreen in Start, so a renamed id has to change in both places.
  const Entry entries[] = {{"menu/freedomMode", "Menu/FreedomMode"},
                           {"menu/howToPlay", "Menu/HowToPlay"},
                           {"menu/bestScores", "Menu/BestScores"},
                           {"menu/settings", "Menu/Settings"}};
  startGameButton->Place({0.5f, 0}, kMenuButtonSize, {0, kStartButtonY});
  newGameButton = &AddMenuButton(panel, "menu/newGame", "Menu/NewGame", palette::kCard);
  // Half of 240 + 12 puts the centre 126 to the right. Start moves the other button 126 to the
  // left, which leaves the 12-unit gap between them.
  newGameButton->Place({0.5f, 0}, kSharedStartButtonSize, {(kSharedStartButtonSize.x + kRowGap) / 2, kStartButtonY});
  newGameButton->onClick.Add([this] { AskToAbandon(AbandonFor::IdeologyList); });
  newGameButton->SetVisible(false);
  // The entries follow below the start row, at 304, 372, 440 and 508.
  float y = kStartButtonY + kMenuButtonStep;
  for (const Entry& entry : entries) {
    AddMenuButton(panel, entry.id, entry.term, palette::kCard).Place({0.5f, 0}, kMenuButtonSize, {0, y});
    y += kMenuButtonStep;
  }
  static_cast<ui::Button*>(panel.Find("menu/freedomMode"))->onClick.Add([this] { OpenFreedomMode(); });
  static_cast<ui::Button*>(panel.Find("menu/settings"))->onClick.Add([this] { OpenPopupPanel(*settingsPanel); });

  auto& info = AddIconButton(panel, "menu/info", kInfoGlyph, 12);
  info.Place({0, 1}, {52, 52}, {kMargin, -kMargin});
  info.onClick.Add([this] { OpenPopupPanel(*infoPanel); });
  versionText = &AddText(panel, "menu/version", "", 16, FontKind::Text, palette::kMuted);
  versionText->Place({0.5f, 1}, {300, 24}, {0, -kMargin});
  auto& quit = AddMenuButton(panel, "menu/quit", "Menu/Quit", palette::kQuiet);
  quit.Place({1, 1}, {160, 52}, {-kMargin, -kMargin});
  quit.onClick.Add([this] { engine().RequestQuit(); });
}

void MainMenuUI::BuildIdeologyPanel() {
  selectingIdeologyPanel = &Root().Add<ui::Widget>("menu/ideologyPanel");
  selectingIdeologyPanel->Stretch();
  AddText(*selectingIdeologyPanel, "menu/ideologyPanel/title", "Menu/ChooseIdeology", 36, FontKind::Bold,
          palette::kTitle)
      .Place({0.5f, 0}, {900, 52}, {0, 48});
  auto& back = AddMenuButton(*selectingIdeologyPanel, "menu/ideologyPanel/back", "Menu/Back", palette::kQuiet);
  back.Place({0.5f, 1}, {220, 52}, {0, -kMargin});
  back.SetShortcut(Key::Escape);
  back.onClick.Add([this] { OpenPanel(*startPanel); });
  selectingIdeologyPanel->SetVisible(false);
  MyGameManager* manager = MyGameManager::Instance();
  // The title and the back button already exist at this point, so even an empty list can be left
  // again. The slots are created just once, here, so the manager's items have to be filled before
  // the menu wakes.
  if (!manager) {
    LogError("MainMenuUI: no game manager; the ideology list stays empty");
    return;
  }
  // Three columns: 3 * 372 + 2 * 22 = 1160.
  const float gridWidth = 3 * kIdeologyButtonSize.x + 2 * kIdeologyGap;
  // Centred between the title and the back button rather than hung under the title.
  const float rows = static_cast<float>((manager->ideologyItems.size() + 2) / 3);
  // The row count is rounded up: 7 items give (7 + 2) / 3 = 3 rows and a height of 3 * 92 + 2 * 22
  // = 320. The max keeps an empty list from subtracting a gap.
  const float gridHeight = rows * kIdeologyButtonSize.y + std::max(0.0f, rows - 1) * kIdeologyGap;
  const float gridTop = (kIdeologyListTop + ui::Canvas::kReferenceSize.y - kIdeologyListBottom - gridHeight) / 2;
  for (std::size_t i = 0; i < manager->ideologyItems.size(); ++i) {
    const IdeologyItem& item = manager->ideologyItems[i];
    const float column = static_cast<float>(i % 3);
    const float row = static_cast<float>(i / 3);
    auto& slot = selectingIdeologyPanel->Add<IdeologySlotUI>(
        "menu/ideology/" + std::string(IdeologyTypeName(item.ideologyType)), item);
    hud_style::StyleButton(slot, palette::kCard);
    slot.cornerRadius = 12;
    // The x offset is that of the button's centre: -580 + 186 = -394 for the first column, then 0
    // and 394.
    slot.Place({0.5f, 0}, kIdeologyButtonSize,
               {-gridWidth / 2 + kIdeologyButtonSize.x / 2 + column * (kIdeologyButtonSize.x + kIdeologyGap),
                gridTop + row * (kIdeologyButtonSize.y + kIdeologyGap)});
    slot.Label().SetFontSize(24);
    slot.Label().SetBestFit(true, 12);
    // Gives the slot its first state; OpenPanel repeats this whenever the list is shown.
    slot.UpdateUI();
  }
}

void MainMenuUI::BuildDifficultPanel() {
  constexpr Vector2 size{560, 500};
  selectDifficultPanel = &AddPopup("menu/difficultyPanel", size, "Difficulty/Choose", "");
  ui::Panel& box = *selectDifficultPanel;
  difficultIdeologyName_ = &AddText(box, "menu/difficulty/ideology", "", 22, FontKind::Text, palette::kMuted);
  difficultIdeologyName_->Place({0.5f, 0}, {size.x - 2 * kMargin, 32}, {0, 72});
  ideologyNameField_ = &box.Add<ui::TextField>("menu/difficulty/name");
  ideologyNameField_->Place({0.5f, 0}, {400, 48}, {0, 116});
  // The limit comes from the preference key itself, so the field accepts no more than the key's
  // own maximum.
  ideologyNameField_->SetMaxLength(keys::IdeologyCustomName.maxLength);
  ideologyNameField_->Placeholder().SetTerm("Menu/NamePlaceholder");
  ideologyNameField_->onEndEdit.Add([this](const std::string& name) { SetIdeologyName(name); });

  const char* terms[] = {"Difficulty/Easy", "Difficulty/Normal", "Difficulty/Hard"};
  const Key shortcuts[] = {Key::Digit1, Key::Digit2, Key::Digit3};
  // The index selects the term, the shortcut, the colour and the GameDifficult value alike. All of
  // them have to keep the same order, and the two local arrays need an entry for each difficulty.
  for (int i = 0; i < kDifficultyCount; ++i) {
    const auto difficult = static_cast<GameDifficult>(i);
    auto& button = AddMenuButton(box, "menu/difficulty/" + std::string(GameDifficultName(difficult)), terms[i],
                                 palette::kDifficulty[static_cast<std::size_t>(i)]);
    // Tops at 184, 256 and 328. The last button ends at 386, clear of the back button, which
    // starts at 500 - 22 - 48 = 430.
    button.Place({0.5f, 0}, {360, 58}, {0, 184 + static_cast<float>(i) * 72});
    button.SetShortcut(shortcuts[i]);
    button.onClick.Add([this, i] { StartGame(i); });
  }
  auto& back = AddMenuButton(box, "menu/difficulty/back", "Menu/Back", palette::kQuiet);
  back.Place({0.5f, 1}, {200, 48}, {0, -22});
  back.SetShortcut(Key::Escape);
  back.onClick.Add([this] { ClosePopupPanel(); });
}

void MainMenuUI::BuildSettingsPanel() {
  settingsPanel = &AddPopup("menu/settingsPanel", {560, 510}, "Menu/Settings", "");
  ui::Panel& panel = *settingsPanel;
  musicToggle = &volume_switch::AddSwitch(panel, "menu/settings/music", "Popup/Music", kMusicGlyph, {160, 96});
  musicToggle->onValueChanged.Add([this](bool on) { ChangeMusicVolume(on); });
  soundToggle = &volume_switch::AddSwitch(panel, "menu/settings/sound", "Popup/Sound", kSoundGlyph, {160, 152});
  soundToggle->onValueChanged.Add([this](bool on) { ChangeSoundVolume(on); });
  newsPopupsSwitch.Build(panel, "menu/settings/newsPopups", 212, engine().preferences());

  AddText(panel, "menu/settings/languageTitle", "Menu/Language", 20, FontKind::Text, palette::kMuted)
      .Place({0.5f, 0}, {400, 28}, {0, 302});
  changeLanguage.settingsLanguageText = &AddLanguageRow(panel, "menu/settings/language", 334, changeLanguage);
  auto& apply = AddMenuButton(panel, "menu/settings/languageApply", "Menu/Apply", hud_style::kActive);
  apply.Place({0, 1}, {230, kButtonHeight}, {kMargin, -kMargin});
  // Applies the language and leaves the settings open, unlike the first-start panel, whose Apply
  // also closes it.
  apply.onClick.Add([this] {
    PlayClick();
    changeLanguage.SetLanguage();
  });
  auto& close = AddMenuButton(panel, "menu/settings/close", "Hud/Close", palette::kQuiet);
  close.Place({1, 1}, {230, kButtonHeight}, {-kMargin, -kMargin});
  close.SetShortcut(Key::Escape);
  close.onClick.Add([this] { ClosePopupPanel(); });
}

void MainMenuUI::BuildInfoPanel() {
  infoPanel = &AddPopup("menu/infoPanel", {680, 380}, "Menu/InfoTitle", "Menu/InfoText");
  auto& link = AddMenuButton(*infoPanel, "menu/infoPanel/link", "Menu/InfoLink", hud_style::kActive);
  link.Place({0, 1}, {290, kButtonHeight}, {kMargin, -kMargin});
  link.onClick.Add([this] { OpenLink(links.help, "help"); });
  auto& close = AddMenuButton(*infoPanel, "menu/infoPanel/close", "Hud/Close", palette::kQuiet);
  close.Place({1, 1}, {290, kButtonHeight}, {-kMargin, -kMargin});
  close.SetShortcut(Key::Escape);
  close.onClick.Add([this] { ClosePopupPanel(); });
}

void MainMenuUI::BuildMessagePopups() {
  newDifficultUnlockedPanel = &AddPopup("menu/completedPanel", {640, 290}, "Menu/CompletedTitle", "Menu/CompletedText");
  auto& ok = AddMenuButton(*newDifficultUnlockedPanel, "menu/completedPanel/ok", "Popup/Continue", hud_style::kActive);
  ok.Place({0.5f, 1}, {240, kButtonHeight}, {0, -kMargin});
  ok.SetShortcut(Key::Escape);
  ok.onClick.Add([this] { ClosePopupPanel(); });

  abandonPanel = &AddPopup("menu/abandonPanel", {640, 300}, "Menu/AbandonTitle", "Menu/AbandonText");
  auto& confirm = AddMenuButton(*abandonPanel, "menu/abandonPanel/confirm", "Menu/AbandonConfirm", hud_style::kActive);
  confirm.Place({0, 1}, {270, kButtonHeight}, {kMargin, -kMargin});
  // Confirming wipes nothing yet: it just leads on to the ideology list or to Freedom mode, and
  // StartGame discards the saved level. Opening the list closes this popup as part of OpenPanel.
  confirm.onClick.Add([this] {
    if (abandonFor_ == AbandonFor::IdeologyList) {
      OpenPanel(*selectingIdeologyPanel);
    } else if (MyGameManager* manager = MyGameManager::Instance()) {
      manager->SelectIdeology(IdeologyType::FreedomMode);
    }
  });
  auto& cancel = AddMenuButton(*abandonPanel, "menu/abandonPanel/cancel", "Menu/Back", palette::kQuiet);
  cancel.Place({1, 1}, {270, kButtonHeight}, {-kMargin, -kMargin});
  cancel.SetShortcut(Key::Escape);
  cancel.onClick.Add([this] { ClosePopupPanel(); });

  dayRewardPanel = &popupParentPanel->Add<DayRewardPanel>("menu/gift");
  dayRewardPanel->onCollected = [this] { ClosePopupPanel(); };
}

// Built on every start, because the first-start flag is not read until Start, which removes the
// panel again when it is not needed.
void MainMenuUI::BuildStartLanguagePanel() {
  startLanguagePanel = &Root().Add<ui::Panel>("menu/startLanguage", palette::kMenuBackground);
  // The member is declared as a plain widget, hence the cast back to the panel type it was just
  // created with.
  static_cast<ui::Panel*>(startLanguagePanel)->MakeModalBlocker();
  auto& box = startLanguagePanel->Add<ui::Panel>("menu/startLanguage/box", palette::kPopup);
  box.cornerRadius = 16;
  box.Place({0.5f, 0.5f}, {560, 300});
  AddText(box, "menu/startLanguage/title", "Menu/ChooseLanguage", 30, FontKind::Bold, palette::kTitle)
      .Place({0.5f, 0}, {500, 44}, {0, kMargin});
  changeLanguage.languageText = &AddLanguageRow(box, "menu/startLanguage/language", 110, changeLanguage);
  auto& apply = AddMenuButton(box, "menu/startLanguage/apply", "Menu/Apply", hud_style::kActive);
  apply.Place({0.5f, 1}, {260, kButtonHeight}, {0, -kMargin});
  apply.SetShortcut(Key::Enter);
  // The language is applied before closing, since closing detaches the language text and removes
  // the panel.
  apply.onClick.Add([this] {
    changeLanguage.SetLanguage();
    CloseStartLanguagePanel();
  });
}

// Panels.

void MainMenuUI::PlayClick() { engine().audio().PlayOneShot(clickSound); }

void MainMenuUI::OpenPanel(ui::Widget& panel) {
  PlayClick();
  // The old panel is hidden before the new one is shown, so passing the panel that is already open
  // leaves it visible.
  if (openedPanel) openedPanel->SetVisible(false);
  openedPanel = &panel;
  panel.SetVisible(true);
  if (openedPopupPanel) openedPopupPanel->SetVisible(false);
  openedPopupPanel = nullptr;
  popupParentPanel->SetVisible(false);
  // The slots were filled when the menu was built, so they are refreshed here to show the current
  // state. The cast skips the title and the back button, which are children too.
  if (&panel == selectingIdeologyPanel) {
    for (const auto& child : panel.Children()) {
      if (auto* slot = dynamic_cast<IdeologySlotUI*>(child.get())) slot->UpdateUI();
    }
  }
}

void MainMenuUI::OpenPopupPanel(ui::Widget& panel) {
  PlayClick();
  // Hidden first, so reopening the current popup, as the second gift does, still ends with it
  // visible.
  if (openedPopupPanel) openedPopupPanel->SetVisible(false);
  openedPopupPanel = &panel;
  // Fades just when no popup was up, so switching between popups does not flash the background.
  // The test has to come before the parent is made visible on the next line.
  if (!popupParentPanel->IsVisible()) ui::FadeIn(*popupParentPanel, kFadeSeconds);
  popupParentPanel->SetVisible(true);
  panel.SetVisible(true);
}

// Leaves openedPanel alone, so the full-screen panel underneath is simply uncovered. With no popup
// open it still plays the click and hides the parent.
void MainMenuUI::ClosePopupPanel() {
  PlayClick();
  popupParentPanel->SetVisible(false);
  if (openedPopupPanel) openedPopupPanel->SetVisible(false);
  openedPopupPanel = nullptr;
}

void MainMenuUI::CloseStartLanguagePanel() {
  // Can be called again after the panel has gone; the null pointer is also what
  // StartLanguagePanelShown reports.
  if (!startLanguagePanel) return;
  // Cleared before the panel is removed, so ChangeLanguage does not keep a pointer to a text that
  // goes with it.
  changeLanguage.languageText = nullptr;
  Root().RemoveChild(*startLanguagePanel);
  startLanguagePanel = nullptr;
}

void MainMenuUI::OpenDifficultPanel() {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager) return;
  // Freedom mode's own setup panel does not exist yet; it takes the difficulty panel meanwhile.
  difficultIdeologyName_->SetTerm(manager->Ideology().nameTerm);
  // Without a custom name the field is emptied, which also removes a name left from the ideology
  // chosen before.
  ideologyNameField_->SetValue(manager->HasIdeologyCustomName() ? manager->IdeologyCustomName() : std::string());
  OpenPopupPanel(*selectDifficultPanel);
}

void MainMenuUI::StartGame(int difficultIndex) {
  PlayClick();
  MyGameManager* manager = MyGameManager::Instance();
  // The index is checked before it is cast, so a value outside the difficulties starts nothing and
  // leaves the saved level untouched.
  if (!manager || difficultIndex < 0 || difficultIndex >= kDifficultyCount) return;
  // Asks the preferences again instead of using resumeSavedLevel_, so the reset depends on what is
  // stored at this moment. It runs before the new difficulty is set.
  if (HasStoredLevel(engine().preferences())) {
    LogInfo("MainMenuUI: the saved level is abandoned for a new one");
    manager->ResetLevelData();
  }
  manager->SetDifficult(static_cast<GameDifficult>(difficultIndex));
  manager->StartGame();
}

void MainMenuUI::ResumeGame() {
  PlayClick();
  if (MyGameManager* manager = MyGameManager::Instance()) manager->ContinueStoredLevel();
}

void MainMenuUI::AskToAbandon(AbandonFor next) {
  // Remembered for the confirm button, whose single handler serves both destinations.
  abandonFor_ = next;
  OpenPopupPanel(*abandonPanel);
}

void MainMenuUI::OpenFreedomMode() {
  // With a saved level the question comes first, and its confirm button then makes the same
  // selection as the last line here.
  if (resumeSavedLevel_) {
    AskToAbandon(AbandonFor::FreedomMode);
    return;
  }
  // FIXME: the setup panel is not built yet: Freedom mode starts with its stored or default settings.
  if (MyGameManager* manager = MyGameManager::Instance()) manager->SelectIdeology(IdeologyType::FreedomMode);
}

void MainMenuUI::SetIdeologyName(const std::string& name) {
  // Leaving the field empty keeps the ideology's own name rather than naming it "".
  if (name.empty()) return;
  if (MyGameManager* manager = MyGameManager::Instance()) manager->SetIdeologyCustomName(name);
}

void MainMenuUI::ChangeMusicVolume(bool on) {
  volume_switch::Change(engine().audio(), engine().preferences(), keys::MusicVolume, on);
}

void MainMenuUI::ChangeSoundVolume(bool on) {
  volume_switch::Change(engine().audio(), engine().preferences(), keys::SoundVolume, on);
  // Played after the change, so the sound is heard at the restored volume; switching off stays
  // silent.
  if (on) engine().audio().PlayOneShot(soundOnSound);
}

// The name serves the warning alone. An empty address still gives the click but opens no browser.
void MainMenuUI::OpenLink(const std::string& address, const char* name) {
  PlayClick();
  if (address.empty()) {
    LogWarning(std::string("MainMenuUI: no ") + name + " address is configured");
    return;
  }
  engine().browser().Open(address);
}

void MainMenuUI::ShowDailyGift() {
  // Not checked for null: Update calls this right after testing the manager.
  MyGameManager* manager = MyGameManager::Instance();
  OpenPopupPanel(*dayRewardPanel);
  // The callback runs later, so it fetches the manager again instead of capturing it. If an
  // additional reward is due it reopens the panel, which onCollected closes, with a second reward.
  // That second Show passes no callback, so the chain ends after two.
  dayRewardPanel->Show(manager->GetRandomBonusReward(), "Daily gift", "Your Free Entry Bonus", [this] {
    MyGameManager* current = MyGameManager::Instance();
    if (!current || !current->AdditionalReward) return;
    OpenPopupPanel(*dayRewardPanel);
    dayRewardPanel->Show(current->GetRandomBonusReward(), "AdditionalReward/Title", "AdditionalReward/Desc");
  });
}

}  // namespace manifesto
