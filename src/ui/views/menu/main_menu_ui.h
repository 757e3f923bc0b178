// The main menu: the start panel, the ideology list and the difficulty choice, resuming a saved
// level, the settings with the sound switches and the language, the information panel and the
// game's web page, the popups announcing a completed difficulty and the daily gift, and the
// language choice of the very first start.
#pragma once

#include <string>
#include <string_view>

#include "game/links.h"
#include "platform/audio.h"
#include "platform/event.h"
#include "platform/math_types.h"
#include "ui/canvas.h"
#include "ui/views/menu/change_language.h"
#include "ui/views/common/news_popups_switch.h"
#include "ui/views/menu/setup_freedom_mode_ui.h"

namespace manifesto {

class BonusOfferPanel;
class BonusSelectionPanel;
class UIDayRewardBehaviour;
struct BonusItem;
class MenuButton;
class MenuScreen;

namespace ui {
class Panel;
class Text;
class TextField;
class Toggle;
}  // namespace ui

class MainMenuUI : public ui::Canvas {
 public:
  MainMenuUI();
  ~MainMenuUI() override;

  // Set by the scene builder.
  Links links;
  FreedomModeSetup freedomModeSetup;
  // The help and the best scores, canvases of their own that the start panel's buttons open.
  MenuScreen* rulesScreen = nullptr;
  MenuScreen* statisticsScreen = nullptr;
  SoundId clickSound = 0;
  SoundId hoverSound = 0;
  SoundId soundOnSound = 0;

  // Full-screen panels: one shows at a time, and opening one closes any popup.
  void OpenPanel(ui::Widget& panel);
  // Popups over the dimmed background: one shows at a time.
  void OpenPopupPanel(ui::Widget& panel);
  void ClosePopupPanel();
  // The kind's rewarded-advertisement card, in place of the open popup.
  void OpenBonusOfferPanel(const BonusItem& item);
  void CloseStartLanguagePanel();
  void OpenDifficultPanel();
  // A new level from the difficulty panel; a saved level is wiped first, since the player has
  // confirmed abandoning it to get here.
  void StartGame(int difficultIndex);
  // The start button while a level is saved: that level, at its stored difficulty.
  void ResumeGame();
  // The setup panel, over a saved level after the abandon question.
  void OpenFreedomMode();
  void StartFreedomMode();
  void OpenSetupFreedomMode();
  // Where the abandon question leads once confirmed; the saved level is wiped only when the new
  // level starts, so backing out anywhere before keeps it.
  enum class AbandonFor { IdeologyList, FreedomMode };
  void AskToAbandon(AbandonFor next);
  void SetIdeologyName(const std::string& name);
  void ChangeMusicVolume(bool on);
  void ChangeSoundVolume(bool on);

  ui::Widget& StartPanel() { return *startPanel; }
  ui::Widget* OpenedPanel() const { return openedPanel; }
  ui::Widget* OpenedPopupPanel() const { return openedPopupPanel; }
  bool ResumesSavedLevel() const { return resumeSavedLevel_; }
  // The language choice of a very first start is still up, before anything else.
  bool StartLanguagePanelShown() const { return startLanguagePanel != nullptr; }
  ChangeLanguage& Language() { return changeLanguage; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  MenuButton& AddMenuButton(ui::Widget& parent, std::string id, std::string term, Color color);
  ui::Panel& AddPopup(std::string id, Vector2 size, std::string titleTerm, std::string textTerm);
  void BuildStartPanel();
  void BuildIdeologyPanel();
  void BuildDifficultPanel();
  void BuildSettingsPanel();
  void BuildInfoPanel();
  void BuildMessagePopups();
  void BuildFreedomModePanel();
  void BuildStartLanguagePanel();
  void BuildBonusPopups();
  void ShowDailyGift();
  void OpenLink(const std::string& address, const char* name);
  // The start panel's button opens the screen; the screen's back button returns to the start panel.
  void HookScreen(std::string_view buttonId, MenuScreen* screen);
  void PlayClick();

  ChangeLanguage changeLanguage;
  NewsPopupsSwitch newsPopupsSwitch;
  ui::Widget* startPanel = nullptr;
  ui::Widget* selectingIdeologyPanel = nullptr;
  ui::Widget* popupParentPanel = nullptr;
  ui::Panel* selectDifficultPanel = nullptr;
  ui::Panel* settingsPanel = nullptr;
  ui::Panel* infoPanel = nullptr;
  ui::Panel* newDifficultUnlockedPanel = nullptr;
  ui::Panel* abandonPanel = nullptr;
  UIDayRewardBehaviour* dayRewardPanel = nullptr;
  BonusSelectionPanel* bonusSelectionPanel = nullptr;
  BonusOfferPanel* bonusOfferPanel = nullptr;
  ui::Panel* freedomModePanel = nullptr;
  SetupFreedomModeUI setupFreedomMode_;
  // Freedom mode is being started from its panel: its selection opens no difficulty choice.
  bool startingFreedomMode_ = false;
  ui::Widget* startLanguagePanel = nullptr;
  ui::Widget* openedPanel = nullptr;
  ui::Widget* openedPopupPanel = nullptr;

  MenuButton* startGameButton = nullptr;
  // Beside Continue while a level is saved.
  MenuButton* newGameButton = nullptr;
  ui::Text* versionText = nullptr;
  ui::Text* difficultIdeologyName_ = nullptr;
  ui::TextField* ideologyNameField_ = nullptr;
  ui::Toggle* musicToggle = nullptr;
  ui::Toggle* soundToggle = nullptr;
  ui::Toggle* replayTutorialToggle = nullptr;

  bool resumeSavedLevel_ = false;
  AbandonFor abandonFor_ = AbandonFor::FreedomMode;
  Subscription ideologySelected_;
};

}  // namespace manifesto
