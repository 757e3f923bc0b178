// The report line of one level: members in their fixed order, floats in their shortest exact text.
#include "app/runtime/sim_report.h"

#include <gtest/gtest.h>

namespace manifesto {
namespace {

// The one report both tests print. Its numbers sit where a narrower type would break: the seed is
// the largest unsigned 64-bit value, and 7900000000 followers do not fit 32 bits.
LevelReport SampleReport() {
  LevelReport report;
  report.ideology = "Pacifism";
  report.difficulty = "hard";
  report.seed = 18446744073709551615u;
  report.bot = "greedy";
  report.outcome = "defeat";
  report.days = 412;
  report.score = 1234;
  report.followers = 7900000000;
  // Widened to double, this float is about 0.0500000007; the tests expect the short "0.05", so it
  // has to be written as a float.
  report.reaction = 0.05f;
  report.maxReaction = 7.9e9f;
  report.newsReleased = 17;
  report.perksBought = 3;
  report.frames = 49440;
  report.wallMs = 12.5;
  return report;
}

// Compared as one text and not parsed, because parsing would hide a changed order of members.
TEST(SimReport, JsonHasTheMembersInOrder) {
  EXPECT_EQ(ReportJson(SampleReport()),
            "{\"ideology\":\"Pacifism\",\"difficulty\":\"hard\",\"seed\":18446744073709551615,\"bot\":\"greedy\","
            "\"outcome\":\"defeat\",\"days\":412,\"score\":1234,\"followers\":7900000000,\"reaction\":0.05,"
            "\"maxReaction\":7.9e+09,\"newsReleased\":17,\"perksBought\":3,\"frames\":49440,\"wallMs\":12.5}");
}

// The same report as a sentence; floats take the same short form here as in the JSON.
TEST(SimReport, TextNamesTheOutcome) {
  EXPECT_EQ(ReportText(SampleReport()),
            "Pacifism hard seed 18446744073709551615, greedy bot: defeat after 412 days, score 1234, followers "
            "7900000000, reaction 0.05 of 7.9e+09, 17 news, 3 perks, 49440 frames in 12.5 ms");
}

}  // namespace
}  // namespace manifesto
