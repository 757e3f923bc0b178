/*
 * Builds the level's screen once, in Awake: one bold text near the top left that carries the
 * ideology's custom name, and gets no literal when there is no MyGameManager.
 */
#include "ui/views/level_screen.h"

#include "game/my_game_manager.h"
#include "platform/engine.h"
#include "platform/preferences.h"
#include "ui/text.h"
#include "ui/views/palette.h"

namespace manifesto {

void LevelScreen::Awake() {
  ui::Canvas::Awake();
  ui::Widget& root = Root();
  auto& name = root.Add<ui::Text>("level/ideologyName");
  if (const MyGameManager* manager = MyGameManager::Instance()) name.SetLiteral(manager->IdeologyCustomName());
  name.SetFont(FontKind::Bold);
  name.SetFontSize(28);
  name.color = palette::kText;
  name.Place({0, 0}, {600, 40}, {24, 18});
}

}  // namespace manifesto
