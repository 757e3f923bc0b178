/*
 * Searches the open popups from the newest back, clicks the button of the first one listed in the
 * table, and reports whether any popup is open. One call clicks at most one button.
 */
#include "app/bots/pausing_panels.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/engine.h"
#include "ui/views/popups/popup_panels_ui.h"
#include "ui/widget.h"
#include "ui/widget_automation.h"

namespace manifesto {

namespace {

// Each pausing panel and the button a player taps to go on.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPausingPanels = {{
    {"popup/news", "popup/news/close"},
    {"popup/firstNation", "popup/firstNation/ok"},
    {"popup/specialPerk", "popup/specialPerk/ok"},
    {"popup/warInfo", "popup/warInfo/ok"},
    {"popup/startInfo", "popup/startInfo/start"},
}};

std::string_view CloseButton(const ui::Widget& panel) {
  for (const auto& [panelId, buttonId] : kPausingPanels) {
    if (panel.Id() == panelId) return buttonId;
  }
  return {};
}

}  // namespace

bool ClosePausingPanel(Engine& engine, const PopupPanelsUI* popups) {
  if (!popups) return false;
  const auto& opened = popups->OpenedPanels();
  for (auto panel = opened.rbegin(); panel != opened.rend(); ++panel) {
    const std::string_view buttonId = CloseButton(**panel);
    // An unlisted popup is skipped, so a listed one opened before it is still found.
    if (buttonId.empty()) continue;
    const ui::Widget* button = (*panel)->Find(buttonId);
    // A panel still fading in takes the tap a frame later.
    if (button && button->IsVisibleInHierarchy() && button->IsInteractableInHierarchy()) ui::ClickWidget(engine, buttonId);
    // Stops here even if the button was not ready, so an older panel is not clicked first.
    break;
  }
  // True even when nothing was clicked, as with only unlisted popups open.
  return !opened.empty();
}

}  // namespace manifesto
