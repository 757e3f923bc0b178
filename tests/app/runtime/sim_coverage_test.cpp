// News coverage: releases counted over levels, and the reason given for a record never released.
#include "app/runtime/sim_coverage.h"

#include <gtest/gtest.h>

#include "news/news_item.h"

namespace manifesto {
namespace {

TEST(NewsCoverage, ReasonNamesWhatTheRecordWaitsFor) {
  NewsItem item;
  EXPECT_EQ(NewsCoverage::Reason(item), "lost the draw to other records in every scan");
  item.useIdeologyFilter = true;
  item.ideologyFilter = IdeologyType::Pacifism;
  item.requiredPerks = {1115, 1125};
  item.isAvailable = false;
  const std::string reason = NewsCoverage::Reason(item);
  EXPECT_NE(reason.find("not available"), std::string::npos);
  EXPECT_NE(reason.find("only under Pacifism"), std::string::npos);
  EXPECT_NE(reason.find("needs 2 perk(s) bought"), std::string::npos);
}

}  // namespace
}  // namespace manifesto
