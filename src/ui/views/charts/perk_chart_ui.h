// The popularity chart of the perk view's additional tab in Libertarianism and Imperialism levels:
// for the last months, the share of the people who follow the ideology against the opposition,
// in the first nation until it is completed and in the whole world after. Imperialism adds the
// public's fear and delusion.
#pragma once

#include "game/ideology_item.h"
#include "platform/math_types.h"
#include "ui/canvas.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

class LevelManager;
class LevelUI;

namespace ui {
class LineChart;
class Text;
}  // namespace ui

class PerkChartUI : public ui::Canvas {
 public:
  // Over the HUD, under the popups.
  static constexpr int kSortOrder = 5;

  PerkChartUI(LevelManager& level, LevelUI& hud);

  Color _chartOpositionColor = palette::kMuted;
  Color _chartLibertarianColor = hud_style::kMoney;

  // Fills the chart from the level's log and shows it, or hides it when no month has ended yet.
  void OpenAndFillPerkChart();
  bool IsShown() const;

  void Awake() override;
  void Update() override;

 private:
  void Build();
  // Only while the perk view shows the additional tab of an ideology that has the chart, once the
  // first-visit note that takes the same column is closed.
  bool Wanted() const;

  LevelManager* level_ = nullptr;
  LevelUI* levelUI_ = nullptr;
  // The HUD's perk view, which the news list hides without leaving it.
  const ui::Widget* perkView_ = nullptr;
  IdeologyType ideology_ = IdeologyType::Communism;
  bool wanted_ = false;

  ui::Widget* _perkChartParent = nullptr;
  ui::LineChart* _perksChart = nullptr;
  ui::Text* _popularityText = nullptr;
  ui::Text* _initialCountryText = nullptr;
  ui::Text* _fearText = nullptr;
  ui::Text* _delusionText = nullptr;
  ui::Text* _monthCountText = nullptr;
  ui::Text* _legendOne = nullptr;
  ui::Text* _legendTwo = nullptr;
};

}  // namespace manifesto
