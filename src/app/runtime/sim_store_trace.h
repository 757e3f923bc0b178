// The trace of --trace-store: what a level took from the store when it was created, and each
// flush, so that a test can hold them against the store a killed run left behind.
#pragma once

#include <cstdio>

namespace manifesto {

class LevelManager;
class TimeManager;

// One line "start <key> <value>" per stored value the level and its nations restore, named and
// written as the store holds it, then the line "started".
void TraceLevelStart(std::FILE* out, const LevelManager& level, const TimeManager& calendar);
// "saved <DaysFromStart>" once the store holds that day on disk.
void TraceFlush(std::FILE* out, int daysFromStart);

}  // namespace manifesto
