// Building, showing and filling the popularity chart.
#include "ui/views/charts/perk_chart_ui.h"

#include <memory>
#include <string>
#include <vector>

#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "nations/nation_id.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "ui/line_chart.h"
#include "ui/list_layout.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/charts/chart_samples.h"
#include "ui/views/charts/chart_style.h"
#include "ui/views/common/helpers.h"
#include "ui/views/hud/level_ui.h"

namespace manifesto {

namespace {

constexpr Vector2 kPanelSize{330, 450};
constexpr float kInset = 16;

// The value must already be on the 0 to 100 scale; halves round away from zero, so 41.5 becomes
// "42%". A share from 0 to 1 has to be multiplied by 100 first.
std::string Percent(float value) {
  std::string text;
  FormatNumber(value, 0, kInvariantCulture, text);
  return text + "%";
}

// Each line spans the panel between its insets, 330 - 2 * 16 = 298 pixels, in a box 8 pixels
// taller than its font size.
ui::Text& AddLine(ui::Widget& parent, std::string id, float y, float size, Color color,
                  FontKind font = FontKind::Text) {
  ui::Text& text = hud_style::AddText(parent, std::move(id), size, font, color);
  text.Place({0, 0}, {kPanelSize.x - 2 * kInset, size + 8}, {kInset, y});
  return text;
}

}  // namespace

// Only the addresses are kept, so the level and the HUD must outlive this canvas.
PerkChartUI::PerkChartUI(LevelManager& level, LevelUI& hud)
    : ui::Canvas("PerkChartUI", DrawLayer::Interface, kSortOrder), level_(&level), levelUI_(&hud) {}

// The perk view is looked up once, so the HUD must have built it before this runs. With a null
// result Wanted() stays false and Update() never opens the chart. Without a game manager the
// ideology keeps its default.
void PerkChartUI::Awake() {
  ui::Canvas::Awake();
  perkView_ = levelUI_->Root().Find("hud/perkView");
  if (const MyGameManager* manager = MyGameManager::Instance()) ideology_ = manager->Ideology().ideologyType;
  Build();
}

// Creates the widgets once and leaves the panel hidden; the texts and points come later from
// OpenAndFillPerkChart(), which reuses these widgets at each opening.
void PerkChartUI::Build() {
  auto& panel = Root().Add<ui::Panel>("hud/perkChart", hud_style::kPanel);
  panel.cornerRadius = 12;
  panel.Place({1, 0.5f}, kPanelSize, {-16, 24});
  _perkChartParent = &panel;

  auto& legends = panel.Add<ui::Widget>("hud/perkChart/legends");
  legends.Place({0, 0}, {kPanelSize.x - 2 * kInset, 24}, {kInset, 12});
  auto layout = std::make_unique<ui::ListLayout>();
  layout->direction = ui::ListDirection::Horizontal;
  layout->spacing = 10;
  legends.SetChildLayout(std::move(layout));
  // The two legends and the spacing fill the row exactly, 120 + 10 + 168 = 298, so widening one
  // means narrowing the other.
  _legendOne = &chart_style::AddLegend(legends, "hud/perkChart/legendOne", _chartOpositionColor, "PerksChart/Oposition",
                                       120);
  _legendTwo = &chart_style::AddLegend(legends, "hud/perkChart/legendTwo", _chartLibertarianColor, "Libertarianism",
                                       168);

  _popularityText = &AddLine(panel, "hud/perkChart/popularity", 44, 20, hud_style::kMoney, FontKind::Bold);
  _initialCountryText = &AddLine(panel, "hud/perkChart/initialCountry", 74, 16, palette::kText);
  _perksChart = &panel.Add<ui::LineChart>("hud/perkChart/chart");
  _perksChart->Place({0, 0}, {kPanelSize.x - kInset, 240}, {kInset / 2, 104});
  chart_style::StylePercentChart(*_perksChart);
  _perksChart->SetMaximum(100);
  _monthCountText = &AddLine(panel, "hud/perkChart/monthCount", 350, 15, palette::kMuted);
  _fearText = &AddLine(panel, "hud/perkChart/fear", 380, 16, palette::kText);
  _delusionText = &AddLine(panel, "hud/perkChart/delusion", 408, 16, palette::kText);
  // Hidden until a fill finds out whether the ideology wages war.
  _fearText->SetVisible(false);
  _delusionText->SetVisible(false);
  panel.SetVisible(false);
}

// Needs Awake() to have run, as the panel pointer is null before Build().
bool PerkChartUI::IsShown() const { return _perkChartParent->IsVisible(); }

bool PerkChartUI::Wanted() const {
  return RulesOf(ideology_).additionalTabChart && perkView_ && perkView_->IsVisibleInHierarchy() &&
         levelUI_->ActivePerkTab() == LevelUI::PerkTab::Additional && !levelUI_->FirstEnterInfoShown();
}

void PerkChartUI::Update() {
  // Filled as the tab opens; while it stays open it keeps the months it showed.
  const bool wanted = Wanted();
  // Acts only on a change. The flag records that the tab is open, not that the panel is visible:
  // if the fill finds no months, the panel stays hidden and is not tried again until the tab is
  // left and reopened.
  if (wanted == wanted_) return;
  wanted_ = wanted;
  if (wanted) {
    OpenAndFillPerkChart();
  } else {
    _perkChartParent->SetVisible(false);
  }
}

// Reduces both day logs to month ends, lets BuildPopularityChart() choose the series and the
// figures, then copies the result into the widgets.
void PerkChartUI::OpenAndFillPerkChart() {
  // Cleared before the early returns, so that a fill that ends without data leaves no old lines
  // behind and a new one doesn't add to them.
  _perksChart->ClearDataSets();
  _perksChart->SetChanged();
  if (!level_) {
    _perkChartParent->SetVisible(false);
    return;
  }
  const LevelManager& level = *level_;
  const Localization& localization = engine().localization();
  const std::vector<DayLog> world = CollectMonthEnds(level.LevelState.DayLogs);
  const std::vector<DayLog> first = CollectMonthEnds(level.LevelState.FirstCountryDayLogs);
  const int firstIndex = level.FirstSelectedNationIndex();
  // The index is checked before the cast because a negative one means that no first nation is
  // selected. The null nation then counts as a population of 0 and hides the country line.
  const Nation* nation =
      firstIndex >= 0 && firstIndex < kNationCount ? level.GetNationById(static_cast<NationId>(firstIndex)) : nullptr;

  PopularityInput input;
  input.worldMonths = world;
  input.firstNationMonths = first;
  input.firstNationSelected = firstIndex >= 0;
  input.firstNationCompleted = level.FirstNationIsCompleted();
  input.totalAlivePopulation = level.TotalAlivePopulation();
  input.firstNationPopulation = nation ? nation->NationItem().population : 0;
  const PopularityChart chart = BuildPopularityChart(input);
  if (chart.Empty()) {
    _perkChartParent->SetVisible(false);
    return;
  }

  // The ideology's line is added first although its legend stands second; the shared colours, not
  // the order, tie lines to legends.
  _perksChart->AddDataSet(_chartLibertarianColor).points = chart.ideology;
  _perksChart->AddDataSet(_chartOpositionColor).points = chart.opposition;
  // The month names under their points serve as the horizontal axis.
  std::vector<ui::ChartLabel> months;
  // Without a calendar the points still get their labels, with empty text.
  const TimeManager* calendar = TimeManager::Instance();
  for (std::size_t i = 0; i < chart.months.size(); ++i) {
    const std::string_view name = calendar ? calendar->GetMonthNameByNumber(chart.months[i]) : std::string_view{};
    months.push_back({chart.monthX[i], Helpers::FirstLetterToUpper(name)});
  }
  _perksChart->SetXLabels(std::move(months));
  _perksChart->SetChanged();

  _popularityText->SetLiteral(localization.GetTranslation("PerksChart/Popularity") + ": " + Percent(chart.popularity));
  // Set on every fill, in both directions, since the widget may still be showing the country from
  // an earlier opening.
  _initialCountryText->SetVisible(chart.firstNationOnly && nation);
  if (chart.firstNationOnly && nation) {
    const std::string nationTerm = "Nations/Nation_" + std::string(NationIdName(nation->NationItem().id));
    _initialCountryText->SetLiteral(localization.GetTranslation("PerksChart/InitialCountry") + ": " +
                                    localization.GetTranslation(nationTerm));
  }
  // The count serves twice: it picks the plural form of the term and replaces COUNT in the text.
  const auto monthCount = static_cast<std::int64_t>(chart.months.size());
  _monthCountText->SetTerm(engine().localization().CountedTerm("PerksChart/MonthCount", monthCount),
                           {{"COUNT", std::to_string(monthCount)}});
  _legendOne->SetTerm("PerksChart/Oposition");
  // The ideology against the opposition, and the war's own statistics where it wages one.
  _legendTwo->SetTerm(std::string(IdeologyTypeName(ideology_)));
  const bool war = RulesOf(ideology_).warOperations;
  _fearText->SetVisible(war);
  _delusionText->SetVisible(war);
  if (war) {
    // Fear and delusion are scaled here, so 0.37 shows as "37%", while the popularity above is
    // passed on unscaled.
    _fearText->SetLiteral(localization.GetTranslation("PublicFear") + ": " + Percent(level.Fear() * 100));
    _delusionText->SetLiteral(localization.GetTranslation("PublicDelusion") + ": " + Percent(level.Fake() * 100));
  }
  // Shown last, once the points, labels and texts all belong to the same fill.
  _perkChartParent->SetVisible(true);
}

}  // namespace manifesto
