// An interface engine with the shipped texts, for the menu's own screens: clicks go by widget
// id through the same routing as a tap, and the click sounds and the browser are recorded.
#pragma once

#include <string_view>

#include "platform/browser.h"
#include "platform/silent_audio.h"
#include "ui/support/interface_fixture.h"
#include "ui/text.h"
#include "ui/widget_automation.h"

namespace manifesto {

class MenuScreenFixture : public ui::InterfaceFixture {
 protected:
  explicit MenuScreenFixture(Vector2 windowSize = {1280, 720}) : InterfaceFixture(windowSize) {
    engine_.localization().Load(MANIFESTO_SOURCE_DIR "/content");
  }

  ui::Widget& Widget(std::string_view id) {
    ui::Widget* widget = ui::FindWidget(engine_, id);
    EXPECT_NE(widget, nullptr) << id;
    static ui::Widget missing;
    return widget ? *widget : missing;
  }
  ui::Text& TextOf(std::string_view id) { return static_cast<ui::Text&>(Widget(id)); }
  std::string Shown(std::string_view id) { return ui::WidgetText(Widget(id)); }
  bool Visible(std::string_view id) { return Widget(id).IsVisibleInHierarchy(); }
  // Lays out first, so that a screen opened this frame can be clicked.
  bool Click(std::string_view id) {
    Frame();
    const bool clicked = ui::ClickWidget(engine_, id);
    Frame();
    return clicked;
  }
  void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / Clock::kFixedStep + 0.5f)); }

  SilentAudio& audio() { return static_cast<SilentAudio&>(engine_.audio()); }
  RecordingBrowser& browser() { return static_cast<RecordingBrowser&>(engine_.browser()); }
};

}  // namespace manifesto
