// Stored preferences: per-frame key writes (time and heap allocations) and a Save of 100 changed keys on SQLite.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/memory_preferences.h"
#include "platform/sqlite_preferences.h"
#include "support/allocation_counter.h"


namespace manifesto {
namespace {

// What a running level writes every frame: the calendar and the money.
constexpr std::array<const char*, 5> kCalendarKeys = {"Day", "Month", "Year", "SecondsFromStart", "DaysFromStart"};
// The five calendar keys and "Money", so six writes per iteration.
constexpr int kFrameKeys = static_cast<int>(kCalendarKeys.size()) + 1;

// Call it straight after the loop: the allocations are the difference between the counter now and
// the value taken before the loop, so anything allocated in between would be counted.
void ReportFrameCounters(benchmark::State& state, std::uint64_t allocationsBefore) {
  state.counters["allocations_per_iteration"] = benchmark::Counter(
      static_cast<double>(HeapAllocations() - allocationsBefore), benchmark::Counter::kAvgIterations);
  // The rate is keys per second over all iterations, and kInvert turns it into seconds per key: an
  // iteration of 120 ns shows as 20 ns.
  state.counters["time_per_key"] =
      benchmark::Counter(kFrameKeys, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InternedFrameWrites(benchmark::State& state) {
  MemoryPreferences store;
  std::array<PreferenceKey, kCalendarKeys.size()> calendar;
  // The names are resolved once, before the loop, so the measured writes carry only the interned
  // keys.
  for (std::size_t index = 0; index < calendar.size(); ++index) calendar[index] = store.Intern(kCalendarKeys[index]);
  PreferenceKey money = store.Intern("Money");
  int seconds = 0;
  // Taken after interning, which keeps the allocations of creating the keys out of the result.
  std::uint64_t allocationsBefore = HeapAllocations();
  for (auto _ : state) {
    ++seconds;
    // One iteration stands for one game second, with months of 30 days and years of 360. Day 400
    // gives day 11, month 2, year 1991. Until iteration 86400 the day, month and year repeat 1, 1
    // and 1990, while the seconds change every time.
    int days = seconds / 86400;
    store.SetInt(calendar[0], days % 30 + 1);
    store.SetInt(calendar[1], days / 30 % 12 + 1);
    store.SetInt(calendar[2], 1990 + days / 360);
    store.SetInt(calendar[3], seconds);
    store.SetInt(calendar[4], days);
    store.SetFloat(money, static_cast<float>(seconds) * 0.25f);
    // Makes the compiler treat memory as observed, so it cannot drop the writes as unused.
    benchmark::ClobberMemory();
  }
  ReportFrameCounters(state, allocationsBefore);
}
BENCHMARK(BM_InternedFrameWrites);

// The same writes by name, once the keys exist: the lookup must not build a string either.
void BM_NamedFrameWrites(benchmark::State& state) {
  MemoryPreferences store;
  // Creates every key before the allocation count starts, so the loop measures only writes to
  // existing keys.
  for (const char* key : kCalendarKeys) store.SetInt(key, 0);
  store.SetFloat("Money", 0.0f);
  int seconds = 0;
  std::uint64_t allocationsBefore = HeapAllocations();
  for (auto _ : state) {
    ++seconds;
    int days = seconds / 86400;
    store.SetInt("Day", days % 30 + 1);
    store.SetInt("Month", days / 30 % 12 + 1);
    store.SetInt("Year", 1990 + days / 360);
    store.SetInt("SecondsFromStart", seconds);
    store.SetInt("DaysFromStart", days);
    store.SetFloat("Money", static_cast<float>(seconds) * 0.25f);
    benchmark::ClobberMemory();
  }
  ReportFrameCounters(state, allocationsBefore);
}
BENCHMARK(BM_NamedFrameWrites);

// Removed with its content when the benchmark ends, however it ends.
class BenchDirectory {
 public:
  // mkdtemp replaces the six X characters in place, so path_ ends up holding the real directory
  // name.
  BenchDirectory() : path_((std::filesystem::temp_directory_path() / "manifesto-bench-XXXXXX").string()) {
    // An empty path marks the failure: the destructor then removes nothing and the benchmark
    // skips.
    if (!mkdtemp(path_.data())) path_.clear();
  }
  ~BenchDirectory() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same directory a second time.
  BenchDirectory(const BenchDirectory&) = delete;
  BenchDirectory& operator=(const BenchDirectory&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void BM_SqliteSaveOfHundredChangedKeys(benchmark::State& state) {
  // Declared before the store, so the store is destroyed before its directory is removed.
  BenchDirectory directory;
  if (directory.path().empty()) return state.SkipWithError("cannot make a temporary directory");
  std::string error;
  auto store = SqlitePreferences::Open(directory.path() + "/preferences.db", error);
  if (!store) return state.SkipWithError(error.c_str());

  // A level's mix: mostly numbers, some JSON records.
  constexpr int kKeys = 100;
  std::vector<PreferenceKey> keys;
  for (int index = 0; index < kKeys; ++index) keys.push_back(store->Intern("Key" + std::to_string(index)));
  // Every fifth key holds a record: keys 4, 9, up to 99 map to records 0 to 19.
  std::vector<std::string> records(kKeys / 5, std::string(300, '{'));
  std::vector<double> microseconds;
  microseconds.reserve(1 << 16);

  int round = 0;
  for (auto _ : state) {
    // Each value depends on the round, so every key differs from what the last Save stored.
    ++round;
    for (int index = 0; index < kKeys; ++index) {
      switch (index % 5) {
        case 0: store->SetInt(keys[index], round + index); break;
        case 4:
          records[index / 5].back() = static_cast<char>('a' + round % 26);
          store->SetString(keys[index], records[index / 5]);
          break;
        default: store->SetFloat(keys[index], static_cast<float>(round) + static_cast<float>(index) * 0.5f); break;
      }
    }
    // Only Save is inside this timing; the benchmark's own time per iteration also includes the
    // hundred writes above.
    auto start = std::chrono::steady_clock::now();
    if (!store->Save()) return state.SkipWithError("save failed");
    // Sampling stops when the reserved space is full, so the vector never reallocates.
    if (microseconds.size() < microseconds.capacity()) {
      microseconds.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::nth_element(microseconds.begin(), microseconds.begin() + microseconds.size() / 2, microseconds.end());
  state.counters["median_save_us"] = microseconds[microseconds.size() / 2];
}
BENCHMARK(BM_SqliteSaveOfHundredChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace manifesto
