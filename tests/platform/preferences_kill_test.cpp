// Kills a process that keeps saving preferences at random moments: the store must always reopen to one whole Save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_preferences.h"
#include "platform/support/raw_database.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

constexpr int kKills = 250;
constexpr int kBatchKeys = 50;
// Long enough for a few dozen saves, so that kills fall before, inside and between transactions.
constexpr int kMaxDelayMicroseconds = 6000;

std::string KeyName(int index) { return "Key" + std::to_string(index); }

// Every value of a batch follows from its counter, so any mix of two batches is detectable.
int IntValue(int counter, int index) { return counter * 1000 + index; }
float FloatValue(int counter, int index) { return static_cast<float>(counter) + static_cast<float>(index) * 0.125f; }
std::string StringValue(int counter, int index) {
  return "batch " + std::to_string(counter) + " key " + std::to_string(index) +
         std::string(static_cast<std::size_t>(index % 5) * 40, static_cast<char>('a' + index % 26));
}

// Key `index` holds an int, a float or a string by its position. Even batches start with DeleteAll,
// and only odd batches write "Parity", so a torn delete-all shows as a stale "Parity".
void WriteBatch(Preferences& store, int counter) {
  if (counter % 2 == 0) store.DeleteAll();
  for (int index = 0; index < kBatchKeys; ++index) {
    switch (index % 3) {
      case 0: store.SetInt(KeyName(index), IntValue(counter, index)); break;
      case 1: store.SetFloat(KeyName(index), FloatValue(counter, index)); break;
      case 2: store.SetString(KeyName(index), StringValue(counter, index)); break;
    }
  }
  if (counter % 2 == 1) store.SetInt("Parity", counter);
  store.SetInt("counter", counter);
}

// Empty when `store` holds exactly batch `counter` (0: nothing at all); otherwise what differs.
std::string SnapshotMismatch(const Preferences& store, int counter) {
  std::string mismatch;
  for (int index = 0; index < kBatchKeys; ++index) {
    std::string key = KeyName(index);
    bool matches = counter == 0 ? !store.HasKey(key)
                   : index % 3 == 0 ? store.GetInt(key, -1) == IntValue(counter, index)
                   : index % 3 == 1 ? store.GetFloat(key, -1.0f) == FloatValue(counter, index)
                                    : store.GetString(key) == StringValue(counter, index);
    if (!matches) mismatch += " " + key;
  }
  bool parityMatches = counter % 2 == 1 ? store.GetInt("Parity") == counter : !store.HasKey("Parity");
  if (!parityMatches) mismatch += " Parity";
  return mismatch;
}

// The child: continues from whatever the store holds and reports each completed Save's counter.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
  std::string error;
  std::unique_ptr<SqlitePreferences> store = SqlitePreferences::Open(path, error);
  if (!store) _exit(2);
  for (int counter = store->GetInt("counter") + 1;; ++counter) {
    WriteBatch(*store, counter);
    if (!store->Save()) _exit(3);
    if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
  }
}

// Reads every report until the killed child's end of the pipe closes; `last` keeps its value when none came.
void ReadReports(int fd, int& last) {
  std::vector<char> bytes;
  char buffer[4096];
  for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) != 0;) {
    if (count > 0) {
      bytes.insert(bytes.end(), buffer, buffer + count);
    } else if (errno != EINTR) {
      break;
    }
  }
  if (bytes.size() >= sizeof last) std::memcpy(&last, bytes.data() + (bytes.size() / sizeof last - 1) * sizeof last, sizeof last);
}

TEST(PreferencesKillTest, StoreHoldsOneWholeSaveAfterEveryKill) {
  TemporaryDirectory directory;
  ASSERT_FALSE(directory.path().empty());
  const std::string path = directory.File("preferences.db");
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

  int stored = 0;
  int reportedButUnread = 0;
  for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      RunWriter(path, report[1]);
    }
    close(report[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    int lastReported = stored;
    ReadReports(report[0], lastReported);
    close(report[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with exit code " << WEXITSTATUS(status);

    std::string error;
    std::unique_ptr<SqlitePreferences> store = SqlitePreferences::Open(path, error);
    ASSERT_TRUE(store) << error;
    int counter = store->GetInt("counter");
    // One more than reported when the child was killed between a Save and its report.
    ASSERT_TRUE(counter == lastReported || counter == lastReported + 1)
        << "store holds batch " << counter << ", last reported " << lastReported;
    EXPECT_EQ(SnapshotMismatch(*store, counter), "") << "batch " << counter << " is torn";
    EXPECT_EQ(RawDatabase(path).QueryText("PRAGMA integrity_check"), "ok");
    if (counter == lastReported + 1) ++reportedButUnread;
    stored = counter;
  }
  EXPECT_GT(stored, 0) << "no Save ever completed, so nothing was tested";
  std::printf("%d kills, %d batches saved, %d kills between a Save and its report\n", kKills, stored,
              reportedButUnread);
}

}  // namespace
}  // namespace manifesto
