/*
 * Plays the balance levels, measures them and writes balance.md with its charts into the report
 * folder. WriteBalanceReport runs the steps in order: folder, levels, charts, text. Cells groups
 * the runs by bot, ideology and difficulty; the targets, charts and tables read through it, while
 * the news coverage goes over the runs directly. Cells keeps pointers, so the vector of runs must
 * outlive it and stay unchanged. A negative number stands for a missing value and is printed as a
 * dash.
 */
#include "app/runtime/balance_report.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

#include "app/runtime/balance_charts.h"
#include "app/runtime/data_folder.h"
#include "app/runtime/sim_coverage.h"
#include "game/content_errors.h"
#include "news/news_content.h"
#include "news/news_item.h"
#include "perks/perk_content.h"

namespace manifesto {

namespace {

// The order is relied on: Charts uses the index as the x position under the labels Easy, Normal
// and Hard. The names are also lookup keys for Cells, so they must match the difficulty text in
// the runs.
constexpr const char* kDifficulties[] = {"easy", "normal", "hard"};
constexpr const char* kPlanner = "planner";
// The days the reaction table reads, and the last day its chart shows.
constexpr int kReactionDays[] = {30, 90, 180, 365, 730};
constexpr int kReactionChartDays = 730;
// Shared by PerkTable's bold marks and PerkTarget; the 90 % in BalanceMarkdown's target row is
// plain text and has to be changed with it.
constexpr double kRootlessPickLimit = 0.9;
// Beyond any level's length: stands for a day a level never reached.
constexpr double kNever = 1e9;

using Runs = std::vector<const BalanceRun*>;

class Cells {
 public:
  // Stores the address of each element, in the order of the vector, without copying a run. If the
  // vector reallocates or is destroyed, these pointers dangle.
  explicit Cells(const std::vector<BalanceRun>& runs) {
    for (const BalanceRun& run : runs) cells_[{run.bot, run.ideology, run.difficulty}].push_back(&run);
  }
  // Empty for a cell that was not played (Freedom mode under Easy and Hard).
  const Runs& Of(const std::string& bot, const std::string& ideology, const std::string& difficulty) const {
    static const Runs kNone;
    const auto found = cells_.find({bot, ideology, difficulty});
    return found == cells_.end() ? kNone : found->second;
  }

 private:
  std::map<std::tuple<std::string, std::string, std::string>, Runs> cells_;
};

Runs Winners(const Runs& runs) {
  Runs won;
  for (const BalanceRun* run : runs) {
    if (run->Won()) won.push_back(run);
  }
  return won;
}

// An empty cell gives 0, the same as a cell without a win, so a caller that shows the two
// differently checks for emptiness itself, as WinRateTable does.
double WinRate(const Runs& runs) {
  return runs.empty() ? 0 : 100.0 * static_cast<double>(Winners(runs).size()) / static_cast<double>(runs.size());
}

// The median of the values; -1 for none.
double Median(std::vector<double> values) {
  // The list is taken by value, so sorting leaves the caller's order alone. For 1, 3, 4 and 10 the
  // middle index is 2 and the result is (3 + 4) / 2 = 3.5; for three values it is the second.
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Drops negative values, which stand for a day never reached, so the result can be shorter than
// runs and no longer match it by index. EarlyGameTable uses the difference in length to count the
// levels left out.
template <class Field>
std::vector<double> Values(const Runs& runs, Field field) {
  std::vector<double> values;
  for (const BalanceRun* run : runs) {
    const double value = field(*run);
    if (value >= 0) values.push_back(value);
  }
  return values;
}

std::string Number(double value, int decimals = 0) {
  // This is how the -1 from Median, or from an early-game day that was not reached, shows up as a
  // dash in the tables.
  if (value < 0) return "—";
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::vector<std::string> Ideologies() {
  std::vector<std::string> names;
  for (int ideology = 0; ideology < kIdeologyCount; ++ideology) {
    names.emplace_back(IdeologyTypeName(static_cast<IdeologyType>(ideology)));
  }
  return names;
}

bool IsFreedom(const std::string& ideology) { return ideology == IdeologyTypeName(IdeologyType::FreedomMode); }

// Mean reaction share of the levels still running on each reaction step.
std::vector<Vector2> ReactionCurve(const Runs& runs, int lastDay) {
  std::vector<Vector2> points;
  for (int step = 0; step * BalanceRun::kReactionStepDays <= lastDay; ++step) {
    double sum = 0;
    int count = 0;
    for (const BalanceRun* run : runs) {
      if (static_cast<std::size_t>(step) >= run->reaction.size()) continue;
      sum += run->reaction[static_cast<std::size_t>(step)];
      ++count;
    }
    // Once no level has this step, none has a later one either, since each reaction list is
    // indexed from step 0. Stopping here leaves no gaps, so a point's index equals its step, which
    // ReactionTable relies on.
    if (count == 0) break;
    points.push_back({static_cast<float>(step * BalanceRun::kReactionStepDays), static_cast<float>(100 * sum / count)});
  }
  return points;
}

struct Target {
  std::string text;
  std::string result;
  bool holds = true;
};

class TargetCheck {
 public:
  void Add(std::string text, std::string result, bool holds) {
    targets_.push_back({std::move(text), std::move(result), holds});
  }
  void Write(std::ostringstream& out) const {
    out << "| target | measured | holds |\n|---|---|---|\n";
    for (const Target& target : targets_) {
      out << "| " << target.text << " | " << target.result << " | " << (target.holds ? "yes" : "**no**") << " |\n";
    }
  }

 private:
  std::vector<Target> targets_;
};

// The list of the cells failing a test, or "all" when none does.
class Misses {
 public:
  void Add(const std::string& what) { misses_ += (misses_.empty() ? "" : ", ") + what; }
  bool None() const { return misses_.empty(); }
  std::string Text() const { return misses_.empty() ? "all hold" : "missed: " + misses_; }

 private:
  std::string misses_;
};

// Each check either gathers its failing cells in a Misses list, whose text fills the measured
// column, or compares a single number. The rows are written in one go at the end with no blank
// line after them, since BalanceMarkdown adds one more row to the same table.
void CheckTargets(const Cells& cells, std::ostringstream& out) {
  TargetCheck check;
  const std::vector<std::string> ideologies = Ideologies();
  struct Band {
    const char* difficulty;
    double low, high;
  };
  for (const Band band : {Band{"easy", 90, 100}, Band{"normal", 50, 80}, Band{"hard", 15, 45}}) {
    Misses misses;
    for (const std::string& ideology : ideologies) {
      if (IsFreedom(ideology)) continue;
      const double rate = WinRate(cells.Of(kPlanner, ideology, band.difficulty));
      // Both ends of a band pass. The unrounded rate is compared: 43 of 48 levels won is 89.58 %,
      // which misses a lower end of 90 although it is printed as 90.
      if (rate < band.low || rate > band.high) misses.Add(ideology + " " + Number(rate) + " %");
    }
    check.Add(std::string("planner on ") + band.difficulty + ": " + Number(band.low) + "–" + Number(band.high) +
                  " % won, every ideology",
              misses.Text(), misses.None());
  }
  const double freedom = WinRate(cells.Of(kPlanner, "FreedomMode", "normal"));
  check.Add("planner, Freedom mode with its default settings: 50–90 % won", Number(freedom) + " %",
            freedom >= 50 && freedom <= 90);

  for (const char* bot : {"random", "idle"}) {
    Misses misses;
    for (const std::string& ideology : ideologies) {
      for (const char* difficulty : {"normal", "hard"}) {
        const Runs& runs = cells.Of(bot, ideology, difficulty);
        if (!runs.empty() && WinRate(runs) > 10) misses.Add(ideology + " " + difficulty + " " + Number(WinRate(runs)) + " %");
      }
    }
    check.Add(std::string(bot) + " bot: at most 10 % won on Normal and Hard", misses.Text(), misses.None());
  }

  Misses steps;
  Misses scores;
  for (const std::string& ideology : ideologies) {
    if (IsFreedom(ideology)) continue;
    const double easy = WinRate(cells.Of(kPlanner, ideology, "easy"));
    const double normal = WinRate(cells.Of(kPlanner, ideology, "normal"));
    const double hard = WinRate(cells.Of(kPlanner, ideology, "hard"));
    // The comparison is strict, so equal rates are a miss too: 100/100/40 is listed, 95/70/30
    // passes.
    if (!(easy > normal && normal > hard)) {
      steps.Add(ideology + " " + Number(easy) + "/" + Number(normal) + "/" + Number(hard));
    }
  }
  for (const char* difficulty : kDifficulties) {
    double lowest = -1;
    double highest = -1;
    for (const std::string& ideology : ideologies) {
      const Runs& runs = cells.Of(kPlanner, ideology, difficulty);
      const double median = Median(Values(Winners(runs), [](const BalanceRun& run) { return static_cast<double>(run.score); }));
      if (median < 0) continue;
      // Here -1 means nothing seen yet, so the first median replaces it; std::min alone would keep
      // the -1. The highest needs no such test, as each median that gets here is at least 0.
      lowest = lowest < 0 ? median : std::min(lowest, median);
      highest = std::max(highest, median);
    }
    // A median of 0 beside a scoring ideology is the widest spread of all, not none.
    if (lowest == 0 && highest > 0) scores.Add(std::string(difficulty) + " a median of 0");
    // Exactly three times the lowest still passes. Medians of 1000 and 3200 give 3.2 and a miss.
    // The test on lowest keeps the division away from zero and from the unset -1.
    if (lowest > 0 && highest > 3 * lowest) scores.Add(std::string(difficulty) + " " + Number(highest / lowest, 1) + "×");
  }
  check.Add("every difficulty step lowers the planner's win rate, every ideology", steps.Text(), steps.None());
  check.Add("median winning scores of the ideologies within 3× at each difficulty", scores.Text(), scores.None());

  // Takes the won levels of every bot, while the medians below use the planner on Normal alone. It
  // stays at -1 if nothing was won, which prints a dash and holds, whereas the median targets need
  // a value to hold.
  int shortest = -1;
  std::vector<double> normalDays;
  std::vector<double> secondNation;
  std::vector<double> firstComplete;
  for (const std::string& ideology : ideologies) {
    for (const std::string& bot : BalanceBots()) {
      for (const char* difficulty : kDifficulties) {
        for (const BalanceRun* run : Winners(cells.Of(bot, ideology, difficulty))) {
          shortest = shortest < 0 ? run->days : std::min(shortest, run->days);
        }
      }
    }
    const Runs& normal = cells.Of(kPlanner, ideology, "normal");
    for (const BalanceRun* run : Winners(normal)) normalDays.push_back(run->days);
    for (const BalanceRun* run : normal) {
      // A level that never got there counts as taking its whole length.
      secondNation.push_back(run->secondNationDay >= 0 ? run->secondNationDay : run->days);
      firstComplete.push_back(run->firstNationCompletedDay >= 0 ? run->firstNationCompletedDay : run->days);
    }
  }
  check.Add("no won level shorter than 90 days", "shortest " + Number(shortest) + " days", shortest < 0 || shortest >= 90);
  const double medianNormal = Median(normalDays);
  check.Add("a won Normal level (planner) lasts 180 days or more at the median",
            Number(medianNormal) + " days, " + Number(medianNormal / kDaysPerPlayMinute, 1) + " min",
            medianNormal >= 180);
  const double second = Median(secondNation);
  const double first = Median(firstComplete);
  check.Add("planner on Normal: a second nation within 45 days (median)", "day " + Number(second), second >= 0 && second <= 45);
  check.Add("planner on Normal: the first nation complete within 150 days (median)", "day " + Number(first),
            first >= 0 && first <= 150);
  out << "## Targets\n\n";
  check.Write(out);
}

void WinRateTable(const Cells& cells, std::ostringstream& out) {
  out << "\n## Win rate (% of levels won)\n\n| ideology |";
  for (const std::string& bot : BalanceBots()) {
    for (const char* difficulty : kDifficulties) out << " " << bot << " " << difficulty << " |";
  }
  out << "\n|---|";
  // The 3 stands for the entries of kDifficulties and has to follow them, as do the 9 in
  // LengthTable and the fixed separator in EarlyGameTable; a separator with another number of
  // columns than the header breaks the Markdown table.
  for (std::size_t column = 0; column < BalanceBots().size() * 3; ++column) out << "---:|";
  out << "\n";
  for (const std::string& ideology : Ideologies()) {
    out << "| " << ideology << " |";
    for (const std::string& bot : BalanceBots()) {
      for (const char* difficulty : kDifficulties) {
        const Runs& runs = cells.Of(bot, ideology, difficulty);
        out << " " << (runs.empty() ? "—" : Number(WinRate(runs))) << " |";
      }
    }
    out << "\n";
  }
}

void LengthTable(const Cells& cells, std::ostringstream& out) {
  out << "\n## The planner's won levels: length and score\n\n"
         "Median days (shortest–longest), the median in minutes at play speed ("
      << Number(kDaysPerPlayMinute) << " days a minute), and the median score.\n\n| ideology |";
  for (const char* difficulty : kDifficulties) out << " " << difficulty << " days | min | score |";
  out << "\n|---|";
  for (int column = 0; column < 9; ++column) out << "---:|";
  out << "\n";
  for (const std::string& ideology : Ideologies()) {
    out << "| " << ideology << " |";
    for (const char* difficulty : kDifficulties) {
      const Runs won = Winners(cells.Of(kPlanner, ideology, difficulty));
      std::vector<double> days = Values(won, [](const BalanceRun& run) { return static_cast<double>(run.days); });
      const double median = Median(days);
      if (median < 0) {
        out << " — | — | — |";
        continue;
      }
      // Median sorted a copy, so days is still unsorted and its ends have to be searched for. The
      // list cannot be empty here, since that gives a median of -1 and the dashes above;
      // dereferencing the two iterators depends on it.
      const auto [low, high] = std::minmax_element(days.begin(), days.end());
      out << " " << Number(median) << " (" << Number(*low) << "–" << Number(*high) << ") | "
          << Number(median / kDaysPerPlayMinute, 1) << " | "
          << Number(Median(Values(won, [](const BalanceRun& run) { return static_cast<double>(run.score); }))) << " |";
    }
    out << "\n";
  }
}

void EarlyGameTable(const Cells& cells, std::ostringstream& out) {
  out << "\n## The planner's early game\n\nMedian day on which a second nation is reached and the first nation "
         "is complete (— when fewer than half the levels got there).\n\n| ideology |";
  for (const char* difficulty : kDifficulties) out << " " << difficulty << " second | " << difficulty << " first complete |";
  out << "\n|---|---:|---:|---:|---:|---:|---:|\n";
  for (const std::string& ideology : Ideologies()) {
    out << "| " << ideology << " |";
    for (const char* difficulty : kDifficulties) {
      const Runs& runs = cells.Of(kPlanner, ideology, difficulty);
      // Ranks a level that never got there behind every real day, where CheckTargets puts in the
      // level's length instead, so the two medians can differ for the same cell.
      auto median = [&runs](auto field) {
        std::vector<double> values = Values(runs, field);
        // Levels that never got there sort last.
        for (std::size_t missing = values.size(); missing < runs.size(); ++missing) values.push_back(2 * kNever);
        // With days 20 and 30 and three levels missing, the middle value is 2e9 and the cell gets
        // a dash. With two of four missing, the mean of 30 and 2e9 is 1e9 + 15, still above
        // kNever; a filler of just kNever would let such a mean pass as a day.
        const double value = Median(values);
        return value >= kNever ? -1.0 : value;
      };
      out << " " << Number(median([](const BalanceRun& run) { return static_cast<double>(run.secondNationDay); })) << " | "
          << Number(median([](const BalanceRun& run) { return static_cast<double>(run.firstNationCompletedDay); }))
          << " |";
    }
    out << "\n";
  }
}

void ReactionTable(const Cells& cells, std::ostringstream& out) {
  out << "\n## Reaction of the planner's levels on Normal\n\nMean reaction as % of its limit among the levels "
         "still running on that day (— when none is).\n\n| ideology |";
  for (int day : kReactionDays) out << " day " << day << " |";
  out << "\n|---|";
  for (std::size_t column = 0; column < std::size(kReactionDays); ++column) out << "---:|";
  out << "\n";
  for (const std::string& ideology : Ideologies()) {
    const std::vector<Vector2> curve = ReactionCurve(cells.Of(kPlanner, ideology, "normal"), kReactionDays[4]);
    out << "| " << ideology << " |";
    for (int day : kReactionDays) {
      // Whole division picks the last step at or before the day. The curve has one point for each
      // step from day 0, so the step serves as its index; past the end no level was still running.
      const auto step = static_cast<std::size_t>(day / BalanceRun::kReactionStepDays);
      out << " " << (step < curve.size() ? Number(curve[step].y) : "—") << " |";
    }
    out << "\n";
  }
}

struct PerkPicks {
  std::size_t wonLevels = 0;
  // Perk id: the won levels that bought it at least once.
  std::map<int, int> levels;
};

// Every difficulty together.
PerkPicks PlannerPicks(const Cells& cells, const std::string& ideology) {
  PerkPicks picks;
  for (const char* difficulty : kDifficulties) {
    for (const BalanceRun* run : Winners(cells.Of(kPlanner, ideology, difficulty))) {
      ++picks.wonLevels;
      // The set drops repeats, so a perk bought three times in one level counts once and a share
      // cannot go above 100 %.
      for (int perk : std::set<int>(run->perks.begin(), run->perks.end())) ++picks.levels[perk];
    }
  }
  return picks;
}

void PerkTable(const Cells& cells, const std::set<int>& rootPerks, std::ostringstream& out) {
  out << "\n## Perks bought in the planner's won levels\n\nEvery difficulty together; the perks bought in half "
         "the won levels or more, the most frequent first (roots of the tree marked *).\n\n"
         "| ideology | won levels | perks (share of won levels) |\n|---|---:|---|\n";
  for (const std::string& ideology : Ideologies()) {
    const PerkPicks picks = PlannerPicks(cells, ideology);
    const std::size_t won = picks.wonLevels;
    std::vector<std::pair<int, int>> frequent;
    for (const auto& [perk, count] : picks.levels) {
      // Doubling avoids a fraction: with 5 won levels a count of 3 gives 6 and stays, a count of 2
      // gives 4 and is left out.
      if (2 * static_cast<std::size_t>(count) >= won) frequent.emplace_back(perk, count);
    }
    // The map runs by ascending perk id, and a stable sort keeps that order among equal counts, so
    // the same runs give the same row.
    std::stable_sort(frequent.begin(), frequent.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    out << "| " << ideology << " | " << won << " |";
    for (const auto& [perk, count] : frequent) {
      // The divisor is above 0 here: with no won level there are no picks and this loop has
      // nothing to go through.
      const double share = static_cast<double>(count) / static_cast<double>(won);
      const bool root = rootPerks.contains(perk);
      const bool flagged = !root && share > kRootlessPickLimit;
      out << " " << (flagged ? "**" : "") << perk << (root ? "*" : "") << " " << Number(100 * share) << " %"
          << (flagged ? "**" : "") << ";";
    }
    out << "\n";
  }
}

// Applies the test behind PerkTable's bold marks as a multiplication, so an ideology without won
// levels needs no special case. An empty result means the target holds, and BalanceMarkdown reads
// it that way.
std::string PerkTarget(const Cells& cells, const std::set<int>& rootPerks) {
  std::string misses;
  for (const std::string& ideology : Ideologies()) {
    const PerkPicks picks = PlannerPicks(cells, ideology);
    const std::size_t won = picks.wonLevels;
    for (const auto& [perk, count] : picks.levels) {
      if (!rootPerks.contains(perk) && static_cast<double>(count) > kRootlessPickLimit * static_cast<double>(won)) {
        misses += (misses.empty() ? "" : ", ") + ideology + " " + std::to_string(perk);
      }
    }
  }
  return misses;
}

// Pools the news of all levels, whatever the bot, ideology or difficulty. The items never released
// go to a second stream, because the sentence with the count comes before them in the report but
// is known only after the loop.
void CoverageSection(const std::vector<BalanceRun>& runs, const NewsContent& catalogue, std::ostringstream& out) {
  NewsCoverage coverage;
  for (const BalanceRun& run : runs) coverage.AddLevel(run.news);
  int released = 0;
  std::ostringstream never;
  for (const NewsItem& item : catalogue.items) {
    if (coverage.Released(item.id)) {
      ++released;
    } else {
      never << "- " << item.id << ": " << NewsCoverage::Reason(item) << "\n";
    }
  }
  const auto total = static_cast<double>(catalogue.items.size());
  out << "\n## News coverage\n\n" << released << " of " << catalogue.items.size()
      << " news records released at least once over all " << runs.size() << " levels ("
      << Number(total > 0 ? 100 * released / total : 0, 1) << " %). Never released:\n\n"
      << never.str();
}

std::set<int> RootPerks(const std::string& contentDir) {
  PerkContent perks;
  ContentErrors errors;
  LoadPerks(contentDir, perks, errors);
  std::set<int> roots;
  for (const AuthoredPerk& perk : perks.perks) {
    if (perk.item.requiredPerks.empty()) roots.insert(perk.item.id);
  }
  return roots;
}

std::vector<BalanceChart> Charts(const Cells& cells) {
  std::vector<BalanceChart> charts;
  const std::vector<std::string> ideologies = Ideologies();
  const std::vector<ui::ChartLabel> difficultyLabels{{0, "Easy"}, {1, "Normal"}, {2, "Hard"}};

  BalanceChart wins{"win-rate.png", "Planner: % of levels won by difficulty", {}, difficultyLabels, 100};
  BalanceChart reaction{"reaction-normal.png", "Planner on Normal: mean reaction, % of its limit, by day", {}, {}, 0};
  for (std::size_t index = 0; index < ideologies.size(); ++index) {
    const std::string& ideology = ideologies[index];
    BalanceChartLine line{ideology, BalanceLineColor(index), {}};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
      const Runs& runs = cells.Of(kPlanner, ideology, kDifficulties[difficulty]);
      if (!runs.empty()) line.points.push_back({static_cast<float>(difficulty), static_cast<float>(WinRate(runs))});
    }
    // Freedom mode has one difficulty: drawn level across the chart.
    if (line.points.size() == 1) line.points = {{0, line.points[0].y}, {2, line.points[0].y}};
    wins.lines.push_back(line);
    reaction.lines.push_back({ideology, BalanceLineColor(index), ReactionCurve(cells.Of(kPlanner, ideology, "normal"), kReactionChartDays)});
  }
  // Labels fall on 0, 90 and so on up to 720; the next, 810, lies past the chart's last day.
  for (int day = 0; day <= kReactionChartDays; day += 90) reaction.xLabels.push_back({static_cast<float>(day), std::to_string(day)});

  BalanceChart bots{"bots-normal.png", "Every bot on Normal: % of levels won by ideology", {}, {}, 100};
  for (std::size_t index = 0; index < ideologies.size(); ++index) {
    bots.xLabels.push_back({static_cast<float>(index), ideologies[index].substr(0, 5)});
  }
  for (std::size_t bot = 0; bot < BalanceBots().size(); ++bot) {
    // Bots take colours 0, 2, 4 and so on. Past the ninth colour the index wraps to the odd ones,
    // so up to nine bots still get different colours.
    BalanceChartLine line{BalanceBots()[bot], BalanceLineColor(bot * 2), {}};
    for (std::size_t index = 0; index < ideologies.size(); ++index) {
      line.points.push_back({static_cast<float>(index), static_cast<float>(WinRate(cells.Of(BalanceBots()[bot], ideologies[index], "normal")))});
    }
    bots.lines.push_back(line);
  }
  charts.push_back(std::move(wins));
  charts.push_back(std::move(reaction));
  charts.push_back(std::move(bots));
  return charts;
}

}  // namespace

// Builds the whole text in memory and touches no file; the caller draws the charts first and
// passes the names of the images to show.
std::string BalanceMarkdown(const std::vector<BalanceRun>& runs, std::uint64_t firstSeed, int seeds,
                            const std::string& command,
                            const std::vector<std::string>& chartFiles, const NewsContent& catalogue,
                            const std::set<int>& rootPerks) {
  const Cells cells(runs);
  std::ostringstream out;
  // Seed 5 with 3 seeds ends at 7, and the title reads seeds 5–7. Raising the count to at least 1
  // keeps a count of 0 from putting the last seed below the first.
  const std::uint64_t lastSeed = firstSeed + static_cast<std::uint64_t>(std::max(seeds, 1) - 1);
  out << "# Balance report: " << (lastSeed == firstSeed ? "seed " : "seeds ") << firstSeed;
  if (lastSeed != firstSeed) out << "–" << lastSeed;
  out << "\n\n" << runs.size() << " levels, " << seeds
      << " seeds for each ideology, difficulty and bot (Freedom mode, which has no difficulty, under Normal with "
         "its default settings), played by `manifesto-sim`. Regenerate with:\n\n```sh\n"
      << command << "\n```\n\nBots: `planner` plays to win, `greedy` buys the cheapest perk it can, `random` takes "
         "random legal actions, `idle` picks a first nation and waits.\n\n";
  CheckTargets(cells, out);
  const std::string perkMisses = PerkTarget(cells, rootPerks);
  // CheckTargets has just ended on a table row, so this one joins its table. Output between the
  // two, even a blank line, would cut it off.
  out << "| no perk but a root bought in more than 90 % of an ideology's won planner levels | "
      << (perkMisses.empty() ? "all hold" : "missed: " + perkMisses) << " | " << (perkMisses.empty() ? "yes" : "**no**")
      << " |\n\n";
  for (const std::string& file : chartFiles) out << "![" << file << "](" << file << ")\n";
  WinRateTable(cells, out);
  LengthTable(cells, out);
  EarlyGameTable(cells, out);
  ReactionTable(cells, out);
  PerkTable(cells, rootPerks, out);
  CoverageSection(runs, catalogue, out);
  return out.str();
}

// Returns 0 once the report is written and 1 if the folder, the levels or the report file failed.
// Charts that cannot be drawn only cost the report its pictures.
int WriteBalanceReport(const SimOptions& options, const std::string& command) {
  const std::string& dir = options.reportDir;
  std::error_code failure;
  std::filesystem::create_directories(dir, failure);
  if (failure) {
    std::fprintf(stderr, "manifesto-sim: cannot create %s: %s\n", dir.c_str(), failure.message().c_str());
    return 1;
  }
  const int seeds = options.runsGiven ? options.runs : SimOptions::kReportSeeds;
  // The standard lets hardware_concurrency return 0 when the number is unknown, so at least one
  // job is used.
  const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<BalanceRun> runs;
  std::string error;
  if (!PlayBalanceRuns(options, BalanceCells(), seeds, jobs, dir, runs, error)) {
    std::fprintf(stderr, "manifesto-sim: %s\n", error.c_str());
    return 1;
  }
  const Cells cells(runs);
  const std::vector<BalanceChart> charts = Charts(cells);
  std::vector<std::string> chartFiles;
  if (DrawBalanceCharts(charts, dir, ContentFolder(), error)) {
    // Plain file names work as links because the images lie in the same folder as balance.md. If
    // drawing failed none is listed, even when earlier images were saved.
    for (const BalanceChart& chart : charts) chartFiles.push_back(chart.file);
  } else {
    std::fprintf(stderr, "manifesto-sim: the charts were left out: %s\n", error.c_str());
  }
  ContentErrors errors;
  const NewsContent catalogue = LoadNewsContent(ContentFolder(), errors);
  const std::string path = dir + "/balance.md";
  std::ofstream file(path);
  file << BalanceMarkdown(runs, options.seed, seeds, command, chartFiles, catalogue, RootPerks(ContentFolder()));
  // Flushing before the test brings out a write error while it can still be reported, and a file
  // that could not be opened fails here too.
  if (!file.flush()) {
    std::fprintf(stderr, "manifesto-sim: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s: %zu levels\n", path.c_str(), runs.size());
  return 0;
}

}  // namespace manifesto
