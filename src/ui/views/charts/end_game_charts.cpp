// Building and filling the end-of-game charts.
#include "ui/views/charts/end_game_charts.h"

#include <memory>
#include <string>
#include <vector>

#include "level/level_state.h"
#include "level/time_manager.h"
#include "platform/localization.h"
#include "ui/button.h"
#include "ui/line_chart.h"
#include "ui/list_layout.h"
#include "ui/text.h"
#include "ui/views/charts/chart_samples.h"
#include "ui/views/charts/chart_style.h"
#include "ui/views/common/helpers.h"
#include "ui/views/common/palette.h"
#include "ui/views/popups/popup_texts.h"

namespace manifesto {

namespace {

constexpr float kMargin = 28;
constexpr float kHolderWidth = 540;
// Reference pixels from the panel's top to the charts, below the title and the description.
constexpr float kChartsTop = kMargin + 88;
// The holders' centres lie 570 apart, which leaves a gap of 30 between two cards 540 wide.
constexpr float kHolderX = 285;
constexpr float kLegendWidth = 150;
// Levels shorter than this many days label their time axis with days of the month.
constexpr float kDaysLabelledByDay = 120;

// The row hangs from the holder's top edge, from 10 to 36 pixels down. The charts are inset by 44
// at the top to start below it.
ui::Widget& AddLegendRow(ui::Widget& holder, const std::string& id) {
  auto& row = holder.Add<ui::Widget>(id);
  row.SetAnchors({0, 0}, {1, 0});
  row.SetOffsets({16, 10}, {-16, 36});
  auto layout = std::make_unique<ui::ListLayout>();
  layout->direction = ui::ListDirection::Horizontal;
  layout->spacing = 12;
  row.SetChildLayout(std::move(layout));
  return row;
}

}  // namespace

// The whole card is a button, so a tap anywhere on it can select its chart. It is anchored to the
// panel's centre, which makes x 0 the middle that AnimationsController moves a selected chart to.
ui::Button& EndGameCharts::AddHolder(ui::Widget& panel, std::string id, Vector2 size, Vector2 position) {
  auto& holder = panel.Add<ui::Button>(std::move(id));
  hud_style::StyleButton(holder, palette::kCard);
  holder.cornerRadius = 12;
  holder.Place({0.5f, 0.5f}, size, position);
  return holder;
}

// Has to run once before Fill, which writes to the text and charts created here. The panel must
// already have its size, since the layout is computed from it, and `localization` must outlive the
// right chart, whose formatter keeps a reference to it.
void EndGameCharts::Build(ui::Widget& panel, float bottom, IdeologyType ideology, const Localization& localization) {
  auto& title = hud_style::AddText(panel, "popup/charts/title", 30, FontKind::Bold, palette::kTitle, TextAlign::Center);
  title.SetTerm("Chart/GameStatistics");
  title.SetAnchors({0, 0}, {1, 0});
  title.SetOffsets({kMargin, kMargin - 8}, {-kMargin, kMargin + 36});
  _descriptionText =
      &hud_style::AddText(panel, "popup/charts/description", 19, FontKind::Text, palette::kMuted, TextAlign::Center);
  _descriptionText->SetAnchors({0, 0}, {1, 0});
  _descriptionText->SetOffsets({kMargin, kMargin + 40}, {-kMargin, kChartsTop - 4});

  // As tall as the charts may be for the enlarged one to stay clear of the buttons below.
  const float panelHeight = panel.SizeDelta().y;
  // A chart grows about its centre, which rests half a height below kChartsTop, and at scale 1.6
  // reaches 0.8 of a height further down: 1.3 heights in all. With a panel 720 high and `bottom`
  // 84, 520 pixels remain below the top of 116, so the charts are 400 high and the enlarged one
  // ends at 636, just where the bottom strip begins.
  const float enlargedReach = 0.5f + AnimationsController::kSelectedScale / 2;
  const Vector2 size{kHolderWidth, (panelHeight - bottom - kChartsTop) / enlargedReach};
  // Turns the charts' centre from a distance below the panel's top into an offset from its centre:
  // 116 + 200 - 360 = -44 in the same example, a little above the middle.
  const float middle = kChartsTop + size.y / 2 - panelHeight / 2;
  leftHolder_ = &AddHolder(panel, "popup/charts/left", size, {-kHolderX, middle});
  ui::Widget& leftLegends = AddLegendRow(*leftHolder_, "popup/charts/left/legends");
  // The appeal's name is the longest of the three in Russian.
  chart_style::AddLegend(leftLegends, "popup/charts/left/propaganda", _chartPropagandaColor, "Propaganda",
                         kLegendWidth - 10);
  // The three widths, 140, 200 and 144, with two gaps of 12 fill exactly the 508 pixels the row
  // has inside a holder of 540. Widening one legend means narrowing another.
  chart_style::AddLegend(leftLegends, "popup/charts/left/appeal", _chartAppealColor, "Appeal", kLegendWidth + 50);
  chart_style::AddLegend(leftLegends, "popup/charts/left/reaction", _chartReactionColor, ReactionTerm(ideology),
                         kLegendWidth - 6);
  _leftChart = &leftHolder_->Add<ui::LineChart>("popup/charts/left/chart");
  _leftChart->Stretch({10, 44, 16, 12});
  chart_style::StylePercentChart(*_leftChart);

  rightHolder_ = &AddHolder(panel, "popup/charts/right", size, {kHolderX, middle});
  ui::Widget& rightLegends = AddLegendRow(*rightHolder_, "popup/charts/right/legends");
  chart_style::AddLegend(rightLegends, "popup/charts/right/followers", _chartPopulationInvolvedColor, "Hud/Followers",
                         kLegendWidth * 2);
  _rightChart = &rightHolder_->Add<ui::LineChart>("popup/charts/right/chart");
  _rightChart->Stretch({10, 44, 16, 12});
  chart_style::StyleCountChart(*_rightChart, localization);

  // The panel is passed twice because it both fades and scales as a whole. The charts' resting
  // places are not read here but in InstantfadeInTween, which must therefore run before the first
  // tap, or the chart not chosen would be sent to an unset position.
  animations_ = std::make_unique<AnimationsController>(panel, panel, *leftHolder_, *rightHolder_);
  // The handlers capture `this`, so this object must stay in place for as long as the buttons can
  // be tapped.
  leftHolder_->onClick.Add([this] { animations_->SelectedChartLeft(); });
  rightHolder_->onClick.Add([this] { animations_->SelectedChartRight(); });
}

void EndGameCharts::Fill(const LevelState& state, float maxReaction, std::int64_t totalAlivePopulation,
                         const Localization& localization) {
  const std::size_t days = state.DayLogs.size();
  // The term is chosen by the number of days, so that the wording agrees with it. The number then
  // replaces the placeholder, and the finished sentence is set as literal text, not as a term.
  const std::string description =
      localization.GetTranslation(localization.CountedTerm(descriptionTerm, static_cast<std::int64_t>(days)));
  _descriptionText->SetLiteral(ReplaceAll(description, kDaysPlaceholder, std::to_string(days)));

  EndGameSeries series = SampleEndGameCharts(state.DayLogs, maxReaction);
  std::vector<ui::ChartLabel> times;
  const TimeManager* calendar = TimeManager::Instance();
  // Empty for fewer than 16 days, which leaves both charts without time labels. The ticks' x is an
  // index into the day log, as in the samples, so labels and points line up. For 100 days they
  // stand at 0, 32, 64 and 96, and the last being under 120 selects day labels.
  const std::vector<TimeTick> ticks = EndGameTimeTicks(state.DayLogs);
  // A short level would repeat its month: its ticks name the day instead of the year.
  const bool byDay = !ticks.empty() && ticks.back().x < kDaysLabelledByDay;
  for (const TimeTick& tick : ticks) {
    const std::string month =
        Helpers::FirstLetterToUpper(calendar ? calendar->GetMonthNameByNumber(tick.date.Month) : std::string_view{});
    times.push_back({tick.x, byDay ? std::to_string(tick.date.Day) + " " + month
                                   : month + " " + std::to_string(tick.date.Year)});
  }
  // Both charts share one time axis. The left one is given the labels first, as the move leaves
  // nothing to reuse.
  _leftChart->SetXLabels(times);
  _rightChart->SetXLabels(std::move(times));
  // Clearing first lets Fill run again without the previous lines staying beside the new ones. The
  // colours must match those given to the legends in Build.
  _leftChart->ClearDataSets();
  _leftChart->AddDataSet(_chartPropagandaColor).points = std::move(series.propaganda);
  _leftChart->AddDataSet(_chartAppealColor).points = std::move(series.appeal);
  _leftChart->AddDataSet(_chartReactionColor).points = std::move(series.reaction);
  // The points are assigned after AddDataSet has returned, directly into the data set, so the
  // chart is told of the change once all three are in.
  _leftChart->SetChanged();

  _rightChart->ClearDataSets();
  _rightChart->AddDataSet(_chartPopulationInvolvedColor, _chartPopulationInvolvedColor.WithAlpha(0.35f)).points =
      std::move(series.followers);
  // The axis ends at the whole living population rather than at the highest sample, so the line's
  // height shows what share of the people follow.
  _rightChart->SetMaximum(static_cast<float>(totalAlivePopulation));
  // The followers chart is marked changed as well, so that it shows this level's data.
  _rightChart->SetChanged();
}

}  // namespace manifesto
