/*
 * Builds the whole leaderboard page as one string. The header carries two rows of links, one for
 * periods and one for boards, and the table or a short note follows. The links carry the whole
 * state in their query, so the page needs no script. Entries are printed in the order and with the
 * ranks they come with.
 */
#include "server/leaderboard_page.h"

namespace manifesto::server {
namespace {

constexpr const char* kStyle = R"(
*{box-sizing:border-box}
body{margin:0;font-family:system-ui,sans-serif;background:#111;color:#eee}
main{max-width:40rem;margin:0 auto;padding:1rem}
h1{font-size:1.5rem;margin:0 0 .75rem}
nav{display:flex;flex-wrap:wrap;gap:.4rem;margin-bottom:.75rem}
nav a{padding:.35rem .6rem;border-radius:.4rem;background:#2a2a2a;color:#ddd;text-decoration:none;font-size:.9rem}
nav a[aria-current]{background:#c62828;color:#fff}
table{width:100%;border-collapse:collapse;table-layout:fixed}
th,td{padding:.45rem .3rem;border-bottom:1px solid #333;text-align:left}
th.rank,td.rank{width:3.5rem}
th.score,td.score{width:7rem;text-align:right}
td.name{overflow-wrap:anywhere}
p.empty{color:#aaa}
)";

// Boards are named by the score record's keys, which are not all the ideologies' names.
std::string_view Label(std::string_view board) {
  // The text shown can differ from the key: the key "capitalism" is shown as Libertarianism, and
  // "consumerism" as Capitalism. Changing a label leaves links and stored boards alone.
  static constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"global", "Global"},         {"communism", "Communism"},     {"imperialism", "Imperialism"},
      {"anarchy", "Anarchy"},       {"capitalism", "Libertarianism"}, {"militarizm", "Militarism"},
      {"ecologizm", "Ecologism"},   {"pacifism", "Pacifism"},       {"consumerism", "Capitalism"},
      {"freedomMode", "Freedom mode"}};
  for (const auto& [key, label] : kLabels) {
    if (key == board) return label;
  }
  // A board without a label is shown under its own key.
  return board;
}

// Only the text is escaped. Board, period and id go into the attributes as they are, so they must
// be known names without quotes or ampersands.
std::string Link(std::string_view board, std::string_view period, std::string_view text, bool current,
                 std::string_view id) {
  std::string html = "<a id=\"" + std::string(id) + "\" href=\"/leaderboard?board=" + std::string(board) +
                     "&amp;period=" + std::string(period) + "\"";
  // Marks the open tab for screen readers and is also what the style sheet selects to colour it.
  if (current) html += " aria-current=\"page\"";
  return html + ">" + EscapeHtml(text) + "</a>";
}

}  // namespace

// Covers text content and quoted attributes with either kind of quote. Going once through the
// input keeps the ampersands it adds from being escaped again: a<b becomes a&lt;b.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  // Enough when nothing needs escaping; otherwise the string grows.
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RenderLeaderboardPage(std::string_view board, std::string_view period,
                                  const std::vector<RankedEntry>& entries) {
  std::string html =
      "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>Manifesto leaderboard</title><style>";
  html += kStyle;
  html += "</style></head><body><main><h1>Manifesto leaderboard</h1><nav id=\"periods\">";
  // A period link keeps the open board, and the board links below keep the open period, so one
  // choice does not reset the other.
  html += Link(board, "all", "All time", period == "all", "period-all");
  html += Link(board, "week", "This week", period == "week", "period-week");
  html += "</nav><nav id=\"boards\">";
  html += Link(kGlobalBoard, period, Label(kGlobalBoard), board == kGlobalBoard, "board-global");
  for (auto ideology : kIdeologyBoards) {
    html += Link(ideology, period, Label(ideology), board == ideology, "board-" + std::string(ideology));
  }
  html += "</nav>";
  if (entries.empty()) {
    html += "<p class=\"empty\">No scores yet.</p>";
  } else {
    html += "<table id=\"entries\"><thead><tr><th class=\"rank\">#</th><th>Name</th><th class=\"score\">Score</th>"
            "</tr></thead><tbody>";
    for (const auto& entry : entries) {
      // The name is free text and must be escaped; rank and score are numbers.
      html += "<tr><td class=\"rank\">" + std::to_string(entry.rank) + "</td><td class=\"name\">" +
              EscapeHtml(entry.name) + "</td><td class=\"score\">" + std::to_string(entry.score) + "</td></tr>";
    }
    html += "</tbody></table>";
  }
  return html + "</main></body></html>";
}

}  // namespace manifesto::server
