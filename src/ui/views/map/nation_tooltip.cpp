/*
 * Fills a two-line panel with a nation's name and follower share and puts it beside the pointer.
 * ShowFor compares its input with what it last wrote, so a call with the same nation and count
 * only moves the panel. Hide leaves those remembered values alone, and the next ShowFor can reuse
 * the texts.
 */
#include "ui/views/map/nation_tooltip.h"

#include <algorithm>
#include <utility>

#include "nations/nation.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/number_format.h"
#include "ui/views/common/palette.h"

namespace manifesto {

NationTooltip::NationTooltip(std::string id) : ui::Panel(id, hud_style::kPanel) {
  cornerRadius = 8;
  // A pointer over the panel still points at the map under it.
  SetBlocksRaycasts(false);
  Place({0, 0}, kSize);
  name_ = &hud_style::AddText(*this, id + "/name", 17, FontKind::Bold, palette::kTitle);
  name_->SetBestFit(true, 12);
  name_->SetWordWrap(false);
  name_->Place({0, 0}, {kSize.x - 24, 26}, {12, 6});
  share_ = &hud_style::AddText(*this, id + "/share", 15, FontKind::Text, hud_style::kFollowers);
  share_->SetWordWrap(false);
  share_->Place({0, 0}, {kSize.x - 24, 22}, {12, 32});
  for (ui::Widget* text : {static_cast<ui::Widget*>(name_), static_cast<ui::Widget*>(share_)}) {
    text->SetBlocksRaycasts(false);
  }
  SetVisible(false);
}

void NationTooltip::ShowFor(const Nation& nation, Vector2 pointer, Vector2 canvasSize, float scale,
                            const NumberCulture& culture) {
  if (&nation != nation_) {
    nation_ = &nation;
    name_->SetTerm(nation.NationItem().name);
    // No follower count equals -1, so the share is rewritten for the new nation even when both
    // nations have equally many followers.
    shownFollowers_ = -1;
  }
  const auto followers = static_cast<double>(nation.nationData.followers);
  if (followers != shownFollowers_) {
    shownFollowers_ = followers;
    const double population = nation.NationItem().population;
    FormatCount(followers, count_);
    // A population of 0 gives 0 instead of a division by zero. 50 followers of 200 give 0.25, and
    // 250 of 200 are held at 1.
    FormatPercent(population > 0 ? std::clamp(followers / population, 0.0, 1.0) : 0, percent_, culture);
    share_->SetTerm("Hud/NationTooltipShare", {{"COUNT", count_}, {"SHARE", percent_}});
  }
  // Below and right of the pointer, or on its other side where the window ends.
  const Vector2 at = scale > 0 ? pointer / scale : pointer;
  float x = at.x + kPointerGap;
  float y = at.y + kPointerGap;
  // With a canvas 1920 wide and the pointer at 1700, the panel would end at 2018, so it starts at
  // 1700 - 18 - 300 = 1382.
  if (x + kSize.x > canvasSize.x) x = at.x - kPointerGap - kSize.x;
  if (y + kSize.y > canvasSize.y) y = at.y - kPointerGap - kSize.y;
  const Vector2 position{std::max(0.0f, x), std::max(0.0f, y)};
  if (position.x != AnchoredPosition().x || position.y != AnchoredPosition().y) SetAnchoredPosition(position);
  SetVisible(true);
}

void NationTooltip::Hide() {
  if (IsVisible()) SetVisible(false);
}

}  // namespace manifesto
