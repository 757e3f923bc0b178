// The HUD's colours, icon glyphs and the helpers its pieces build texts and buttons with.
#pragma once

#include <string>

#include "platform/math_types.h"
#include "platform/renderer.h"

namespace manifesto {

namespace ui {
class Button;
class Text;
class Widget;
}  // namespace ui

namespace hud_style {

inline constexpr Color kBar{0.06f, 0.07f, 0.10f, 1};
inline constexpr Color kPanel{0.10f, 0.11f, 0.15f, 0.95f};
inline constexpr Color kButton{0.20f, 0.23f, 0.31f, 1};
inline constexpr Color kActive{0.80f, 0.13f, 0.16f, 1};
inline constexpr Color kMoney{0.98f, 0.80f, 0.30f, 1};
inline constexpr Color kFollowers{0.55f, 0.82f, 1.00f, 1};
inline constexpr Color kRate{0.55f, 0.85f, 0.55f, 1};
// A rate below zero: the movement or its purse is shrinking.
inline constexpr Color kFallingRate{0.95f, 0.45f, 0.40f, 1};
inline constexpr Color kPerkBackground{0.05f, 0.06f, 0.09f, 1};
// The four statistic bars: propaganda, appeal, community, reaction.
inline constexpr Color kBarColors[4] = {{0.93f, 0.36f, 0.30f, 1}, {0.98f, 0.75f, 0.25f, 1},
                                        {0.40f, 0.78f, 0.45f, 1}, {0.60f, 0.45f, 0.90f, 1}};
inline constexpr Color kDeadBar{0.45f, 0.45f, 0.48f, 1};
// The mark of a bought perk, on its slot and in its panel.
inline constexpr Color kOwned{0.45f, 0.86f, 0.50f, 1};

// Font Awesome 4.7.
inline constexpr char32_t kPauseGlyph = 0xf04c;
inline constexpr char32_t kPlayGlyph = 0xf04b;
inline constexpr char32_t kFastGlyph = 0xf04e;
inline constexpr char32_t kFollowersGlyph = 0xf0c0;
inline constexpr char32_t kMoneyGlyph = 0xf0d6;
inline constexpr char32_t kNewsGlyph = 0xf1ea;
inline constexpr char32_t kMapGlyph = 0xf0ac;
inline constexpr char32_t kPerksGlyph = 0xf0e8;
inline constexpr char32_t kInfoGlyph = 0xf05a;
inline constexpr char32_t kCloseGlyph = 0xf00d;
inline constexpr char32_t kOwnedGlyph = 0xf00c;
inline constexpr char32_t kResistanceGlyph = 0xf132;
inline constexpr char32_t kMilitaryGlyph = 0xf05b;
inline constexpr char32_t kCoupGlyph = 0xf024;

// A text that does not take the pointer, shrinking to fit its box.
ui::Text& AddText(ui::Widget& parent, std::string id, float size, FontKind font = FontKind::Text,
                  Color color = {0.93f, 0.93f, 0.95f, 1}, TextAlign align = TextAlign::Left);
void StyleButton(ui::Button& button, Color normal = kButton);
// A rounded button of the popups and the tutorial with a bold one-line label; an empty term
// leaves the label to the caller (a button that shows an icon).
ui::Button& AddLabelledButton(ui::Widget& parent, std::string id, std::string term, Color color, float fontSize);

}  // namespace hud_style
}  // namespace manifesto
