// The public leaderboard page: plain HTML and CSS, a tab per board and period, readable on a phone.
#pragma once

#include "server/leaderboard.h"

#include <string>
#include <string_view>
#include <vector>

namespace manifesto::server {

std::string EscapeHtml(std::string_view text);

// `board` and `period` ("all" or "week") are known names; entries are already ranked.
std::string RenderLeaderboardPage(std::string_view board, std::string_view period,
                                  const std::vector<RankedEntry>& entries);

}  // namespace manifesto::server
