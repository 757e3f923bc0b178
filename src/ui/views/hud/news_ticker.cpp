// The ticker's slide on real time, independent of the game's speed.
#include "ui/views/hud/news_ticker.h"

#include <algorithm>

#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

NewsTicker::NewsTicker(std::string id) : ui::Panel(id, hud_style::kBar) {
  cornerRadius = 8;
  text_ = &hud_style::AddText(*this, id + "/text", 17, FontKind::Text);
  text_->SetBestFit(false);
  text_->SetWordWrap(false);
  // It slides past the panel's edges by design.
  text_->SetAllowOverflow(true);
  // Starts just past the right edge.
  text_->SetAnchors({1, 0}, {1, 1});
  text_->SetOffsets({0, 0}, {kTextWidth, 0});
  idleText_ = &hud_style::AddText(*this, id + "/idle", 15, FontKind::Text, palette::kMuted, TextAlign::Center);
  idleText_->SetWordWrap(false);
  idleText_->Stretch({12, 0, 12, 0});
  idleText_->SetTerm("Hud/NoNews");
}

void NewsTicker::Restart() {
  if (!hadNews_) {
    hadNews_ = true;
    idleText_->SetTerm("Hud/TickerIdle");
  }
  idleText_->SetVisible(false);
  offset_ = 0;
  elapsed_ = 0;
  moving_ = true;
}

void NewsTicker::Advance(float realSeconds) {
  if (!moving_) return;
  elapsed_ += realSeconds;
  const float t = movingDuration > 0 ? std::min(elapsed_ / movingDuration, 1.0f) : 1;
  offset_ = -Travel() * t;
  if (t >= 1) {
    moving_ = false;
    idleText_->SetVisible(true);
  }
}

// A fixed travel far longer than the text would flash a news past in a second and then show
// nothing for the rest of the pass; crossing exactly once keeps every news readable.
float NewsTicker::Travel() const {
  const float scale = LayoutScale() > 0 ? LayoutScale() : 1;
  return (LayoutRect().width + text_->NeededSize().x) / scale;
}

// Once the pass is over the news text is back past the right edge, out of sight, and the idle
// line stands still.
ui::VisualTransform NewsTicker::ContentTransform() const {
  return moving_ ? ui::VisualTransform::Translate({offset_ * LayoutScale(), 0}) : ui::VisualTransform{};
}

}  // namespace manifesto
