/*
 * Builds a menu canvas with a three-column grid of ideologies and a hidden modal panel for the
 * difficulty. The two steps are joined through the game manager: a click in the grid calls
 * SelectIdeology, the manager's selection event opens the panel, and a difficulty button stores
 * the choice and starts the game. The panel reads the chosen ideology back from the manager, so
 * the grid passes nothing to it directly. If there is no manager during Awake, the grid stays
 * empty and the event is not subscribed to.
 */
#include "ui/views/main_menu.h"

#include <string>

#include "game/my_game_manager.h"
#include "platform/engine.h"
#include "ui/button.h"
#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/hud_style.h"
#include "ui/views/palette.h"

namespace manifesto {

namespace {

constexpr Vector2 kIdeologyButtonSize{372, 76};
constexpr float kIdeologyGap = 18;

// Menu texts are centred and may be localized.
ui::Text& AddText(ui::Widget& parent, std::string id, std::string term, float size, FontKind font, Color color) {
  ui::Text& text = hud_style::AddText(parent, std::move(id), size, font, color, TextAlign::Center);
  // An empty term leaves the text without one, for a caller that sets it later, as
  // OpenDifficultPanel does with the ideology name.
  if (!term.empty()) text.SetTerm(std::move(term));
  return text;
}

// The menu's buttons are the HUD's, a little rounder.
void StyleButton(ui::Button& button, Color normal) {
  hud_style::StyleButton(button, normal);
  button.cornerRadius = 12;
}

}  // namespace

void MainMenu::Awake() {
  ui::Canvas::Awake();
  ui::Widget& root = Root();
  auto& background = root.Add<ui::Panel>("menu/background", palette::kMenuBackground);
  background.Stretch();

  auto& title = AddText(root, "menu/title", "Game/Title", 64, FontKind::Bold, palette::kTitle);
  title.Place({0.5f, 0}, {900, 84}, {0, 36});
  auto& tagline = AddText(root, "menu/tagline", "Game/Tagline", 22, FontKind::Text, palette::kMuted);
  tagline.Place({0.5f, 0}, {900, 32}, {0, 122});
  auto& header = AddText(root, "menu/chooseIdeology", "Menu/ChooseIdeology", 28, FontKind::Bold, palette::kText);
  header.Place({0.5f, 0}, {900, 40}, {0, 190});

  BuildIdeologyList(root);

  auto& quit = root.Add<ui::Button>("menu/quit");
  StyleButton(quit, palette::kQuiet);
  quit.Place({1, 1}, {160, 52}, {-32, -28});
  quit.Label().SetTerm("Menu/Quit");
  quit.onClick.Add([this] { engine().RequestQuit(); });

  BuildDifficultPanel(root);

  if (MyGameManager* manager = MyGameManager::Instance()) {
    // The scoped subscription is held in a member, which ties the callback's life to this menu.
    ideologySelected_ = manager->onIdeologySelected.AddScoped([this] { OpenDifficultPanel(); });
  }
}

void MainMenu::BuildIdeologyList(ui::Widget& root) {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager) return;
  // Three 372-wide buttons and two 18-wide gaps make 1152.
  const float gridWidth = 3 * kIdeologyButtonSize.x + 2 * kIdeologyGap;
  for (std::size_t i = 0; i < manager->ideologyItems.size(); ++i) {
    const IdeologyItem& item = manager->ideologyItems[i];
    const float column = static_cast<float>(i % 3);
    const float row = static_cast<float>(i / 3);
    auto& button = root.Add<ui::Button>("menu/ideology/" + std::string(IdeologyTypeName(item.ideologyType)));
    StyleButton(button, palette::kCard);
    // Offsets run from the screen's top centre. Column 0 lies at -576 + 186 = -390, column 1 at 0
    // and column 2 at 390; rows start at 262 and follow every 94.
    button.Place({0.5f, 0}, kIdeologyButtonSize,
                 {-gridWidth / 2 + kIdeologyButtonSize.x / 2 + column * (kIdeologyButtonSize.x + kIdeologyGap),
                  262 + row * (kIdeologyButtonSize.y + kIdeologyGap)});
    Color accent = palette::kAccent;
    // The palette accent is the starting value over which the item's own hex colour is parsed.
    accent.ParseHex(item.color.c_str());
    button.SetIcon(item.icon, 44).color = accent;
    button.Label().SetTerm(item.nameTerm);
    button.Label().SetFontSize(24);
    // The type is copied so that the click handler holds a plain value and no reference into the
    // manager's list.
    const IdeologyType type = item.ideologyType;
    button.onClick.Add([type] {
      if (MyGameManager* selected = MyGameManager::Instance()) selected->SelectIdeology(type);
    });
  }
}

void MainMenu::BuildDifficultPanel(ui::Widget& root) {
  difficultPanel_ = &root.Add<ui::Panel>("menu/difficultyPanel", palette::kShade);
  difficultPanel_->MakeModalBlocker();
  auto& box = difficultPanel_->Add<ui::Panel>("menu/difficultyBox", palette::kPopup);
  box.cornerRadius = 18;
  box.Place({0.5f, 0.5f}, {560, 440});
  auto& header = AddText(box, "menu/difficulty/title", "Difficulty/Choose", 28, FontKind::Bold, palette::kText);
  header.Place({0.5f, 0}, {500, 40}, {0, 28});
  difficultIdeologyName_ = &AddText(box, "menu/difficulty/ideology", "", 22, FontKind::Text, palette::kMuted);
  difficultIdeologyName_->Place({0.5f, 0}, {500, 32}, {0, 72});

  const char* terms[] = {"Difficulty/Easy", "Difficulty/Normal", "Difficulty/Hard"};
  // Terms, shortcuts and palette colours are all indexed by the difficulty's number, so their
  // order must match the enum's.
  const Key shortcuts[] = {Key::Digit1, Key::Digit2, Key::Digit3};
  for (int i = 0; i < kDifficultyCount; ++i) {
    const auto difficult = static_cast<GameDifficult>(i);
    auto& button = box.Add<ui::Button>("menu/difficulty/" + std::string(GameDifficultName(difficult)));
    StyleButton(button, palette::kDifficulty[i]);
    // The tops fall at 126, 202 and 278, which leaves 14 between buttons 62 high.
    button.Place({0.5f, 0}, {360, 62}, {0, 126 + static_cast<float>(i) * 76});
    button.Label().SetTerm(terms[i]);
    button.Label().SetFontSize(24);
    button.SetShortcut(shortcuts[i]);
    button.onClick.Add([difficult] {
      MyGameManager* manager = MyGameManager::Instance();
      if (!manager) return;
      // The difficulty has to be set before StartGame, which takes no argument and so can learn of
      // it only through the manager.
      manager->SetDifficult(difficult);
      manager->StartGame();
    });
  }
  auto& back = box.Add<ui::Button>("menu/difficulty/back");
  StyleButton(back, palette::kQuiet);
  back.Place({0.5f, 1}, {200, 48}, {0, -22});
  back.Label().SetTerm("Menu/Back");
  back.SetShortcut(Key::Escape);
  back.onClick.Add([this] { CloseDifficultPanel(); });
  // Built once and kept hidden; opening and closing change just its visibility.
  difficultPanel_->SetVisible(false);
}

void MainMenu::OpenDifficultPanel() {
  MyGameManager* manager = MyGameManager::Instance();
  if (!manager || !difficultPanel_) return;
  // Set at each opening, since the selected ideology may differ from the last time.
  difficultIdeologyName_->SetTerm(manager->Ideology().nameTerm);
  difficultPanel_->SetVisible(true);
}

void MainMenu::CloseDifficultPanel() {
  if (difficultPanel_) difficultPanel_->SetVisible(false);
}

}  // namespace manifesto
