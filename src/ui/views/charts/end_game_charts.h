// The end-of-game charts panel's contents: the description, the chart of propaganda, appeal and
// reaction, the chart of followers, their legends, and the animations when a chart is tapped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ideology_item.h"
#include "platform/math_types.h"
#include "ui/views/charts/animations_controller.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

class Localization;
struct LevelState;

namespace ui {
class Button;
class LineChart;
class Text;
class Widget;
}  // namespace ui

class EndGameCharts {
 public:
  Color _chartPropagandaColor = hud_style::kBarColors[0];
  Color _chartAppealColor = hud_style::kBarColors[1];
  Color _chartReactionColor = hud_style::kBarColors[3];
  Color _chartPopulationInvolvedColor = hud_style::kFollowers;
  static constexpr const char* kDescriptionTerm = "Chart/GameStatisticsDescription";

  // The description's term; "000" in its text becomes the number of days the level lasted.
  std::string descriptionTerm = kDescriptionTerm;

  // Builds the contents inside `panel`, above a strip of `bottom` reference pixels kept for its
  // buttons, which an enlarged chart leaves clear. The reaction's legend takes the ideology's word
  // for it.
  void Build(ui::Widget& panel, float bottom, IdeologyType ideology, const Localization& localization);

  // FillChartsData: the four data sets sampled from the log, the description with the days.
  void Fill(const LevelState& state, float maxReaction, std::int64_t totalAlivePopulation,
            const Localization& localization);

  AnimationsController& Animations() { return *animations_; }
  ui::LineChart& LeftChart() { return *_leftChart; }
  ui::LineChart& RightChart() { return *_rightChart; }
  ui::Button& LeftHolder() { return *leftHolder_; }
  ui::Button& RightHolder() { return *rightHolder_; }

 private:
  ui::Button& AddHolder(ui::Widget& panel, std::string id, Vector2 size, Vector2 position);

  ui::Text* _descriptionText = nullptr;
  ui::LineChart* _leftChart = nullptr;
  ui::LineChart* _rightChart = nullptr;
  ui::Button* leftHolder_ = nullptr;
  ui::Button* rightHolder_ = nullptr;
  std::unique_ptr<AnimationsController> animations_;
};

}  // namespace manifesto
