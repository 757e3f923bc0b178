// Stored preferences: values, types and defaults on both back ends; saving, reopening, bad files and failures.
#include "platform/preferences.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory_preferences.h"
#include "platform/sqlite_preferences.h"
#include "platform/support/log_capture.h"
#include "platform/support/raw_database.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::NanSensitiveFloatEq;
using ::testing::SizeIs;

// The three defaults differ from the built-in ones (0, 0.0f and "") and from the values in
// kAccessCases, so a read that ignores the caller's default or returns a leftover value cannot
// pass by chance.
constexpr int kIntDefault = -7;
constexpr float kFloatDefault = 1.5f;
constexpr std::string_view kStringDefault = "fallback";

// As a step: a write, or DeleteAll when `type` is empty. As an expectation: the key's value, or
// a missing key when `type` is empty.
struct KeyValue {
  std::string_view key;
  std::optional<PreferenceType> type;
  int intValue = 0;
  float floatValue = 0.0f;
  // A view, not a copy: the text must outlive the KeyValue, so steps and expectations point at
  // literals or at constants such as kLongText.
  std::string_view stringValue;
};

KeyValue Int(std::string_view key, int value) { return {key, PreferenceType::Int, value, 0.0f, {}}; }
KeyValue Float(std::string_view key, float value) { return {key, PreferenceType::Float, 0, value, {}}; }
KeyValue Text(std::string_view key, std::string_view value) { return {key, PreferenceType::String, 0, 0.0f, value}; }
KeyValue Missing(std::string_view key) { return {key, std::nullopt, 0, 0.0f, {}}; }
// Apply looks at the key only after it has found a type, so the empty key here is never used. By
// the same rule, Missing("Day") used as a step would clear the whole store, not just "Day".
const KeyValue kDeleteAll = Missing({});

void Apply(Preferences& store, const KeyValue& step) {
  if (!step.type) return store.DeleteAll();
  switch (*step.type) {
    case PreferenceType::Int: return store.SetInt(step.key, step.intValue);
    case PreferenceType::Float: return store.SetFloat(step.key, step.floatValue);
    case PreferenceType::String: return store.SetString(step.key, step.stringValue);
  }
}

// Checks every read of `expected.key`, with and without defaults, by name and interned.
void ExpectReads(Preferences& store, const KeyValue& expected) {
  SCOPED_TRACE("key \"" + std::string(expected.key) + "\"");
  // An empty optional equals no PreferenceType, so for a missing key every typed read below is
  // expected to give its default.
  auto is = [&](PreferenceType type) { return expected.type == type; };
  // Generic because it runs once with a string_view and once with a PreferenceKey. A key of
  // another type must read like a missing one: after Text("Money", "five"), HasKey is true while
  // GetInt gives 0, or -7 when that default is passed.
  auto check = [&](auto key) {
    EXPECT_EQ(store.HasKey(key), expected.type.has_value());
    EXPECT_EQ(store.GetInt(key), is(PreferenceType::Int) ? expected.intValue : 0);
    EXPECT_EQ(store.GetInt(key, kIntDefault), is(PreferenceType::Int) ? expected.intValue : kIntDefault);
    // NaN does not equal itself, so EXPECT_EQ would fail on the "NotANumber" row even when the
    // store is right. This matcher accepts NaN for NaN.
    EXPECT_THAT(store.GetFloat(key), NanSensitiveFloatEq(is(PreferenceType::Float) ? expected.floatValue : 0.0f));
    EXPECT_THAT(store.GetFloat(key, kFloatDefault),
                NanSensitiveFloatEq(is(PreferenceType::Float) ? expected.floatValue : kFloatDefault));
    EXPECT_EQ(store.GetString(key), is(PreferenceType::String) ? expected.stringValue : "");
    EXPECT_EQ(store.GetString(key, kStringDefault),
              is(PreferenceType::String) ? expected.stringValue : kStringDefault);
  };
  // Names go first, so a missing key is read before this function interns it. The second pass then
  // also shows that interning did not make HasKey true.
  check(expected.key);
  check(store.Intern(expected.key));
}

// One table row: the steps run in order on an empty store, then each expected key is read. Keys
// that are not listed in `expected` are not checked. The name becomes part of the test's name, so
// it must be unique and hold only letters, digits and underscores.
struct AccessCase {
  const char* name;
  std::vector<KeyValue> steps;
  std::vector<KeyValue> expected;
};

// Must stay above kAccessCases: the table holds views into this string, and globals of one file
// are initialized from top to bottom.
const std::string kLongText(20000, 'x');
// The length is given because a view built from the bare literal would stop at the NUL and hold
// only "a". The five bytes are a, NUL, a single quote, b and a double quote, so both a cut at the
// NUL and bad SQL quoting would show.
constexpr std::string_view kTextWithNul("a\0'b\"", 5);

const AccessCase kAccessCases[] = {
    {"FreshStoreHasNoKeys", {}, {Missing("Money"), Missing("")}},
    {"IntReadsOnlyAsInt", {Int("Day", 12)}, {Int("Day", 12), Missing("Month")}},
    {"FloatReadsOnlyAsFloat", {Float("Money", 0.05f)}, {Float("Money", 0.05f)}},
    {"StringReadsOnlyAsString", {Text("IdeologyCustomName", "Свобода")}, {Text("IdeologyCustomName", "Свобода")}},
    {"IntExtremes",
     {Int("Low", std::numeric_limits<int>::min()), Int("High", std::numeric_limits<int>::max())},
     {Int("Low", std::numeric_limits<int>::min()), Int("High", std::numeric_limits<int>::max())}},
    {"FloatExtremes",
     {Float("Mute", -80.0f), Float("Tiny", std::numeric_limits<float>::denorm_min()),
      Float("Big", std::numeric_limits<float>::max()), Float("Infinite", -std::numeric_limits<float>::infinity()),
      Float("NotANumber", std::numeric_limits<float>::quiet_NaN())},
     {Float("Mute", -80.0f), Float("Tiny", std::numeric_limits<float>::denorm_min()),
      Float("Big", std::numeric_limits<float>::max()), Float("Infinite", -std::numeric_limits<float>::infinity()),
      Float("NotANumber", std::numeric_limits<float>::quiet_NaN())}},
    {"EmptyStringIsAValue", {Text("FreedomModeData", "")}, {Text("FreedomModeData", "")}},
    {"StringsKeepEveryByte", {Text("Raw", kTextWithNul), Text("Long", kLongText)},
     {Text("Raw", kTextWithNul), Text("Long", kLongText)}},
    {"LatestWriteWins", {Int("Money", 1), Int("Money", 2)}, {Int("Money", 2)}},
    {"WriteOfAnotherTypeReplaces",
     {Int("Money", 5), Text("Money", "five"), Float("Day", 1.0f), Int("Day", 1)},
     {Text("Money", "five"), Int("Day", 1)}},
    {"KeysAreCaseSensitive", {Int("day", 1)}, {Int("day", 1), Missing("Day")}},
    {"EmptyKeyIsAKey", {Int("", 3)}, {Int("", 3)}},
    {"DeleteAllRemovesEveryKey", {Int("Day", 1), Float("Money", 2.0f), Text("Name", "x"), kDeleteAll},
     {Missing("Day"), Missing("Money"), Missing("Name")}},
    {"WritesAfterDeleteAllStay", {Int("Day", 1), Text("Name", "x"), kDeleteAll, Int("Day", 2)},
     {Int("Day", 2), Missing("Name")}},
};

// Sqlite reads from the store that took the writes. SqliteReopened saves, closes and opens the
// file again first, so its reads come from disk. Create treats the two alike; the reopening is
// done in the body of AccessTest's test.
enum class Backend { Memory, Sqlite, SqliteReopened };

std::string BackendName(Backend backend) {
  switch (backend) {
    case Backend::Memory: return "Memory";
    case Backend::Sqlite: return "Sqlite";
    case Backend::SqliteReopened: return "SqliteReopened";
  }
  // Reached only by a value outside the enumerators. With no default label in the switch,
  // compilers can warn when a new back end is left out.
  return {};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own directory and no
// database. Within a test, opening path_ again reopens the same file.
class StoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePreferences> OpenSqlite() {
    std::string error;
    auto store = SqlitePreferences::Open(path_, error);
    // ASSERT_TRUE works only in functions that return void, so a failed open is recorded here with
    // its error text and null is still returned. Tests that take a store through Create assert on
    // the pointer themselves.
    EXPECT_TRUE(store) << error;
    return store;
  }

  std::unique_ptr<Preferences> Create(Backend backend) {
    if (backend == Backend::Memory) return std::make_unique<MemoryPreferences>();
    return OpenSqlite();
  }

  // Must be declared before path_, whose initializer calls it: members are initialized in order of
  // declaration.
  TemporaryDirectory directory_;
  std::string path_ = directory_.File("preferences.db");
};

// Uses WithParamInterface because StoreTest already derives from ::testing::Test; TestWithParam
// would bring in a second copy of that base.
class AccessTest : public StoreTest, public ::testing::WithParamInterface<std::tuple<Backend, AccessCase>> {};

TEST_P(AccessTest, ReadsGiveWrittenValuesOrDefaults) {
  const auto& [backend, access] = GetParam();
  std::unique_ptr<Preferences> store = Create(backend);
  ASSERT_TRUE(store);
  for (const KeyValue& step : access.steps) Apply(*store, step);
  if (backend == Backend::SqliteReopened) {
    ASSERT_TRUE(store->Save());
    // The old store must be gone before the file is opened again. Assigning the result of Create
    // directly would open the second store while the first still held the database.
    store.reset();
    store = Create(backend);
    ASSERT_TRUE(store);
  }
  for (const KeyValue& expected : access.expected) ExpectReads(*store, expected);
}

// Combine pairs each back end with each table row, which gives names such as
// "SqliteReopened_IntExtremes". A new row in kAccessCases is therefore run three times without
// further changes.
INSTANTIATE_TEST_SUITE_P(
    Table, AccessTest,
    ::testing::Combine(::testing::Values(Backend::Memory, Backend::Sqlite, Backend::SqliteReopened),
                       ::testing::ValuesIn(kAccessCases)),
    [](const auto& test) { return BackendName(std::get<0>(test.param)) + "_" + std::get<1>(test.param).name; });

class BackendTest : public StoreTest, public ::testing::WithParamInterface<Backend> {
 protected:
  // The store is opened here and not in a constructor so that ASSERT_TRUE can be used. A fatal
  // failure in SetUp makes GoogleTest skip the test body, so the tests may use store_ without
  // checking it.
  void SetUp() override {
    store_ = Create(GetParam());
    ASSERT_TRUE(store_);
  }
  // Destroyed before the members of StoreTest, so the database is closed while directory_ still
  // exists.
  std::unique_ptr<Preferences> store_;
};

TEST_P(BackendTest, InternedKeysShareValuesWithNamesAndOutliveDeleteAll) {
  PreferenceKey day = store_->Intern("Day");
  EXPECT_FALSE(store_->HasKey("Day")) << "interning alone must not create the key";
  store_->SetInt(day, 5);
  EXPECT_EQ(store_->GetInt("Day"), 5);
  store_->SetInt("Day", 6);
  EXPECT_EQ(store_->GetInt(day), 6);
  // Interning a name again must lead to the same value as the first handle, whichever of the two
  // was used to write it.
  EXPECT_EQ(store_->GetInt(store_->Intern("Day")), 6);
  store_->DeleteAll();
  EXPECT_FALSE(store_->HasKey(day));
  // The handle taken before DeleteAll is still good for writing, and the value it names may change
  // type, here from int to float to string.
  store_->SetFloat(day, 2.5f);
  EXPECT_EQ(store_->GetFloat("Day"), 2.5f);
  store_->SetString(day, "text");
  EXPECT_EQ(store_->GetString("Day"), "text");
}

TEST_P(BackendTest, DefaultKeyNamesNothing) {
  PreferenceKey none;
  EXPECT_FALSE(none.IsValid());
  // A write through a default-constructed key is dropped without an error. It must not leave a
  // pending change either, or the next Save would have something to write under no name.
  store_->SetInt(none, 3);
  EXPECT_EQ(store_->GetInt(none, kIntDefault), kIntDefault);
  EXPECT_FALSE(store_->HasKey(none));
  EXPECT_FALSE(store_->HasPendingChanges());
}

TEST_P(BackendTest, RewritingTheSameValueIsNoChange) {
  store_->SetInt("Day", 3);
  store_->SetFloat("Money", std::numeric_limits<float>::quiet_NaN());
  store_->SetString("Name", "Ann");
  ASSERT_TRUE(store_->Save());
  store_->SetInt("Day", 3);
  // Compared with ==, NaN always looks different from the stored NaN, and each rewrite would then
  // count as a change.
  store_->SetFloat("Money", std::numeric_limits<float>::quiet_NaN());
  store_->SetString("Name", "Ann");
  EXPECT_FALSE(store_->HasPendingChanges());

  // Saving after each step clears the pending state, so every check depends on its own change
  // alone. The list covers a new value, another type, a number in place of NaN, and a string that
  // only extends the old one.
  const KeyValue changes[] = {Int("Day", 4), Float("Day", 3.0f), Float("Money", 0.0f), Text("Name", "Anne")};
  for (const KeyValue& change : changes) {
    Apply(*store_, change);
    EXPECT_TRUE(store_->HasPendingChanges()) << change.key;
    ASSERT_TRUE(store_->Save());
  }
}

TEST_P(BackendTest, ZeroAndNegativeZeroAreDifferentFloats) {
  store_->SetFloat("Money", 0.0f);
  ASSERT_TRUE(store_->Save());
  // 0.0f == -0.0f is true, so a store that looked for changes with == would lose this write.
  // Together with the NaN case above, this asks for a comparison of the representation, not of the
  // numeric value.
  store_->SetFloat("Money", -0.0f);
  EXPECT_TRUE(store_->HasPendingChanges());
}

INSTANTIATE_TEST_SUITE_P(Both, BackendTest, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& test) { return BackendName(test.param); });

TEST(MemoryPreferencesTest, SaveCarriesOnlyChangedKeys) {
  MemoryPreferences store;
  store.SetInt("Day", 1);
  store.SetFloat("Money", 2.0f);
  store.SetString("Name", "x");
  ASSERT_TRUE(store.Save());
  EXPECT_THAT(store.LastSavedKeys(), ElementsAre("Day", "Money", "Name"));

  store.SetFloat("Money", 3.0f);
  // "Name" already holds "x", so this write is no change and only "Money" may appear in the next
  // save.
  store.SetString("Name", "x");
  ASSERT_TRUE(store.Save());
  EXPECT_THAT(store.LastSavedKeys(), ElementsAre("Money"));
  EXPECT_FALSE(store.LastSaveDeletedAll());

  EXPECT_TRUE(store.Save()) << "nothing pending still succeeds";
  EXPECT_EQ(store.SaveCount(), 2) << "a save with nothing pending reaches no back end";
}

TEST(MemoryPreferencesTest, SaveAfterDeleteAllCarriesTheDeleteAndLaterWritesOnly) {
  MemoryPreferences store;
  store.SetInt("Day", 1);
  store.SetInt("Month", 2);
  ASSERT_TRUE(store.Save());
  store.DeleteAll();
  store.SetInt("Year", 1990);
  ASSERT_TRUE(store.Save());
  EXPECT_TRUE(store.LastSaveDeletedAll());
  EXPECT_THAT(store.LastSavedKeys(), ElementsAre("Year"));

  // Needed to make the next Save reach the back end: with nothing pending, LastSaveDeletedAll
  // would still describe the save before it.
  store.SetInt("Day", 5);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.LastSaveDeletedAll()) << "the delete is committed once";
}

TEST(MemoryPreferencesTest, DeleteAllAloneIsAChange) {
  MemoryPreferences store;
  // The store was empty already, yet the delete still counts as pending and must be carried by a
  // save that lists no keys.
  store.DeleteAll();
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.SaveCount(), 1);
  EXPECT_TRUE(store.LastSaveDeletedAll());
  EXPECT_THAT(store.LastSavedKeys(), IsEmpty());
}

// Produces "v<version>" and counts how often it was asked.
struct CountingSource final : PreferenceSource {
  int version = 1;
  int produced = 0;
  bool Produce(std::string& value, bool) override {
    // Counted before the comparison, so `produced` also includes calls that find the text
    // unchanged. Returning false means that `value` already held the right text and was left
    // alone.
    ++produced;
    const std::string text = "v" + std::to_string(version);
    if (value == text) return false;
    value = text;
    return true;
  }
};

TEST(MemoryPreferencesTest, SourceTextIsProducedOnlyWhenReadOrSaved) {
  MemoryPreferences store;
  CountingSource source;
  const PreferenceKey key = store.Intern("Record");
  // Registering the source again and again must cost nothing: after 50 calls `produced` is still
  // 0, and HasKey answers true without asking for the text.
  for (int tick = 0; tick < 50; ++tick) store.SetStringSource(key, source);
  EXPECT_EQ(source.produced, 0);
  EXPECT_TRUE(store.HasKey("Record"));
  EXPECT_EQ(store.GetString(key), "v1");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(source.produced, 1) << "the read produced the text; the save had nothing left to ask";
  EXPECT_THAT(store.LastSavedKeys(), ElementsAre("Record"));

  // The source is waiting again, so Save has to ask it and `produced` becomes 2. The answer is
  // still "v1", so nothing is left to write and SaveCount stays at 1.
  store.SetStringSource(key, source);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(source.produced, 2);
  EXPECT_EQ(store.SaveCount(), 1) << "the same text again is no change";

  source.version = 2;
  store.SetStringSource(key, source);
  ASSERT_TRUE(store.Save());
  EXPECT_THAT(store.LastSavedKeys(), ElementsAre("Record"));
  EXPECT_EQ(store.GetString(key), "v2");
}

TEST(MemoryPreferencesTest, WritesAndDeleteAllDropAWaitingSource) {
  MemoryPreferences store;
  CountingSource source;
  const PreferenceKey key = store.Intern("Record");
  store.SetStringSource(key, source);
  // Each of the three ways to drop a waiting source is tried in turn: SetString, DeleteAll and
  // SetInt. The count of 0 further down covers them all, since one forgotten source would have
  // been asked by a later read or by Save.
  store.SetString(key, "written");
  EXPECT_EQ(store.GetString(key), "written");
  store.SetStringSource(key, source);
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey(key));
  store.SetStringSource(key, source);
  store.SetInt(key, 4);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt(key), 4);
  EXPECT_EQ(source.produced, 0);
  store.SetStringSource(key, source);
  // Settle asks the source at once, with no read or save. The count is checked before GetString,
  // which could otherwise have been the call that produced the text.
  store.Settle(key);
  EXPECT_EQ(source.produced, 1);
  EXPECT_EQ(store.GetString(key), "v1");
}

class SqlitePreferencesTest : public StoreTest {
 protected:
  void WriteFile(const std::string& path, std::string_view content) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // whole content is in the file before a store opens it. Binary mode keeps the bytes unchanged.
    std::ofstream(path, std::ios::binary) << content;
  }
  std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  std::string RowCount(const std::string& path) {
    // Reads through a separate connection, so it sees what is committed in the file and not what a
    // store holds in memory. The count comes back as text, hence comparisons with "3" or "9".
    return RawDatabase(path).QueryText("SELECT count(*) FROM preferences");
  }
};

TEST_F(SqlitePreferencesTest, ReopenHoldsExactlyTheSavedValues) {
  auto store = OpenSqlite();
  store->SetInt("Day", 1);
  store->SetFloat("Money", 2.5f);
  store->SetString("Name", "Ann");
  ASSERT_TRUE(store->Save());
  store->SetInt("Day", 2);
  store->SetInt("Unsaved", 9);
  // Closing must not save: the second value of "Day" and the key "Unsaved" exist only in memory
  // and are lost here.
  store.reset();

  store = OpenSqlite();
  ExpectReads(*store, Int("Day", 1));
  ExpectReads(*store, Float("Money", 2.5f));
  ExpectReads(*store, Text("Name", "Ann"));
  ExpectReads(*store, Missing("Unsaved"));
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(RowCount(path_), "3");
}

TEST_F(SqlitePreferencesTest, SaveWritesOnlyTheChangedKeys) {
  auto store = OpenSqlite();
  store->SetInt("Day", 1);
  store->SetInt("Month", 1);
  ASSERT_TRUE(store->Save());
  // Changed behind the store's back: a save that rewrote every key would put 1 back.
  ASSERT_TRUE(RawDatabase(path_).Exec("UPDATE preferences SET value = 99 WHERE key = 'Day'"));
  // The store still remembers 1 for "Day", so this is no change to it although the file now holds
  // 99. Only "Month" may be written, and 99 must survive.
  store->SetInt("Day", 1);
  store->SetInt("Month", 2);
  ASSERT_TRUE(store->Save());
  store.reset();

  store = OpenSqlite();
  EXPECT_EQ(store->GetInt("Day"), 99);
  EXPECT_EQ(store->GetInt("Month"), 2);
}

TEST_F(SqlitePreferencesTest, DeleteAllThenSaveLeavesOnlyLaterWrites) {
  auto store = OpenSqlite();
  store->SetInt("Day", 1);
  store->SetString("Name", "Ann");
  ASSERT_TRUE(store->Save());
  store->DeleteAll();
  store->SetInt("FirstEnter", 1);
  ASSERT_TRUE(store->Save());
  store.reset();

  store = OpenSqlite();
  ExpectReads(*store, Missing("Day"));
  ExpectReads(*store, Missing("Name"));
  ExpectReads(*store, Int("FirstEnter", 1));
  EXPECT_EQ(RowCount(path_), "1");
}

TEST_F(SqlitePreferencesTest, UnsavedDeleteAllLeavesTheFileAsItWas) {
  auto store = OpenSqlite();
  store->SetInt("Day", 1);
  ASSERT_TRUE(store->Save());
  // DeleteAll alone changes only the store's memory; the rows go away with the next successful
  // Save, which never comes here.
  store->DeleteAll();
  store.reset();

  store = OpenSqlite();
  EXPECT_EQ(store->GetInt("Day"), 1);
}

TEST_F(SqlitePreferencesTest, FileIsInWriteAheadLogMode) {
  auto store = OpenSqlite();
  // Write-ahead logging is recorded in the database file itself, so a second connection reports
  // the mode that the store has set.
  EXPECT_EQ(RawDatabase(path_).QueryText("PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePreferencesTest, FailedSaveIsLoggedOnceAndRetriedByTheNextSave) {
  auto store = OpenSqlite();
  store->SetInt("Day", 1);
  store->SetInt("Month", 1);
  ASSERT_TRUE(store->Save());

  RawDatabase other(path_);
  // Takes SQLite's single write lock on a second connection, so the store's Save cannot start its
  // own write until the ROLLBACK below.
  ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE"));
  store->DeleteAll();
  store->SetInt("Day", 2);
  {
    LogCapture log;
    EXPECT_FALSE(store->Save());
    EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr("Preferences: save failed")));
  }
  // A failed Save must leave memory as it was: the new "Day", the missing "Month" and the pending
  // delete-all are all kept for the next try.
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(store->GetInt("Day"), 2);
  EXPECT_FALSE(store->HasKey("Month"));
  // Written between the failure and the retry, so the next Save has to carry the old pending
  // changes and this one together.
  store->SetInt("Year", 1990);
  ASSERT_TRUE(other.Exec("ROLLBACK"));

  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->HasPendingChanges());
  store.reset();
  store = OpenSqlite();
  EXPECT_EQ(store->GetInt("Day"), 2);
  EXPECT_EQ(store->GetInt("Year"), 1990);
  EXPECT_FALSE(store->HasKey("Month")) << "the pending delete-all must be retried too";
}

// A save that finds no room says so (SQLite reports some of those as "disk I/O error"; here a file
// size limit stands in for the full disk), and the
// last save before exit says what is lost instead of promising a next save.
TEST_F(SqlitePreferencesTest, FullDiskAndTheLastSaveBeforeExitAreReportedAsSuch) {
  auto store = OpenSqlite();
  store->SetInt("Day", 1);
  ASSERT_TRUE(store->Save());
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // SIGXFSZ ends the process by default when a write crosses the limit. Ignored, it lets the write
  // fail with an error that SQLite can report.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  // No file may grow past its size now, as on a disk with no room left.
  const auto largest = std::max(std::filesystem::file_size(path_), std::filesystem::file_size(path_ + "-wal"));
  rlimit full = before;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without extra rights.
  full.rlim_cur = static_cast<rlim_t>(largest);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  // At 1 MiB this value cannot fit within the limit, which is the size of the larger of two files
  // that hold a single small int.
  store->SetString("Big", std::string(1 << 20, 'x'));
  // The lines are kept and checked only after the limit is restored, because the limit holds for
  // the whole process and would also hit test output written to a file.
  std::vector<std::string> saveLines;
  std::vector<std::string> exitLines;
  {
    LogCapture log;
    EXPECT_FALSE(store->Save());
    saveLines = log.Lines(LogLevel::Error);
  }
  {
    LogCapture log;
    EXPECT_FALSE(store->SaveBeforeExit());
    exitLines = log.Lines(LogLevel::Error);
  }
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previousHandler);
  // Just "Big" is pending, as "Day" was saved before the limit was set; hence the count of 1 and
  // the singular "key".
  EXPECT_THAT(saveLines, ElementsAre(AllOf(HasSubstr("no room left to save: the disk is full"), HasSubstr("keeping 1 changed key for the next save"))));
  EXPECT_THAT(exitLines, ElementsAre(AllOf(HasSubstr("no room left to save: the disk is full"), HasSubstr("; 1 changed key is lost"))));
  EXPECT_TRUE(store->Save());
}

TEST_F(SqlitePreferencesTest, FileThatIsNotADatabaseIsMovedAsideAndTheStoreStartsEmpty) {
  // A short text, two pages' worth of junk with no header, and a correct header followed by junk.
  // The last gets past a check of the header alone. Its length of 16 keeps the NUL that ends
  // SQLite's 15-character signature.
  const std::string contents[] = {"not a database", std::string(8192, 'g'),
                                  std::string("SQLite format 3\0", 16) + std::string(4096, '\x7f')};
  int number = 0;
  for (const std::string& content : contents) {
    ++number;
    SCOPED_TRACE(number);
    WriteFile(path_, content);
    // All rounds use the same path_, and files moved aside earlier stay in place, so the suffix
    // counts up: ".corrupt-1", then ".corrupt-2" and ".corrupt-3".
    std::string aside = path_ + ".corrupt-" + std::to_string(number);
    LogCapture log;
    auto store = OpenSqlite();
    ASSERT_TRUE(store);
    EXPECT_THAT(log.Lines(LogLevel::Error), ElementsAre(HasSubstr(aside)));
    EXPECT_EQ(ReadFile(aside), content) << "the bad file is kept as it was";
    EXPECT_FALSE(store->HasKey("Day"));
    store->SetInt("Day", 3);
    ASSERT_TRUE(store->Save());
    store.reset();
    // This store is a temporary and closes at the end of the statement, before the next round
    // writes over path_.
    EXPECT_EQ(OpenSqlite()->GetInt("Day"), 3);
  }
}

TEST_F(SqlitePreferencesTest, TableOfAnotherShapeIsMovedAside) {
  {
    // A sound database whose table has other columns. The inner scope closes this connection
    // before the store opens the file and moves it aside.
    RawDatabase foreign(path_);
    ASSERT_TRUE(foreign.Exec("CREATE TABLE preferences (name TEXT, data BLOB); INSERT INTO preferences VALUES ('a', 1)"));
  }
  LogCapture log;
  auto store = OpenSqlite();
  ASSERT_TRUE(store);
  EXPECT_THAT(log.Lines(LogLevel::Error), SizeIs(1));
  EXPECT_EQ(RawDatabase(path_ + ".corrupt-1").QueryText("SELECT name FROM preferences"), "a");
  store->SetInt("Day", 1);
  EXPECT_TRUE(store->Save());
}

TEST_F(SqlitePreferencesTest, RowsWithoutAValidValueReadAsMissingAndStayOnDisk) {
  // Opening once creates the empty table, so the rows below can be inserted with plain SQL while
  // no store is open.
  OpenSqlite().reset();
  // "Huge" is 2 to the power of 40, beyond a 32-bit int, and 1e300 is beyond the largest float,
  // about 3.4e38. "WholeFloat" holds an SQL integer and is still valid, as 3 converts to 3.0f.
  ASSERT_TRUE(RawDatabase(path_).Exec(
      "INSERT INTO preferences VALUES "
      "('Good', 'int', 5), ('Odd', 'blob', 1), ('WordInt', 'int', 'five'), ('Huge', 'int', 1099511627776), "
      "('FloatText', 'float', 'x'), ('FloatTooBig', 'float', 1e300), ('NumberString', 'string', 12), "
      "('WholeFloat', 'float', 3)"));
  LogCapture log;
  auto store = OpenSqlite();
  ASSERT_TRUE(store);
  ExpectReads(*store, Int("Good", 5));
  ExpectReads(*store, Float("WholeFloat", 3.0f));
  const char* bad[] = {"Odd", "WordInt", "Huge", "FloatText", "FloatTooBig", "NumberString"};
  for (const char* key : bad) ExpectReads(*store, Missing(key));
  std::vector<std::string> errors = log.Lines(LogLevel::Error);
  // One line for each bad row and no more, although ExpectReads has by now read each of those keys
  // many times.
  ASSERT_THAT(errors, SizeIs(std::size(bad)));
  for (const char* key : bad) {
    // The key is searched for with its quotes, so a short name such as "Odd" cannot match inside
    // some other word of the message.
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const std::string& line) { return line.find('"' + std::string(key) + '"') != std::string::npos; }))
        << key;
  }

  store->SetInt("Day", 1);
  ASSERT_TRUE(store->Save());
  // The eight inserted rows plus "Day" make nine: Save adds its own key and leaves the rows it
  // could not read.
  EXPECT_EQ(RowCount(path_), "9") << "unreadable rows are not thrown away";
}

TEST_F(SqlitePreferencesTest, PathThatCannotBeOpenedGivesAnError) {
  std::string error;
  // SQLite creates a missing file but not missing folders. Unlike a corrupt file, this is not
  // repaired: Open returns null and puts the reason in `error`.
  EXPECT_FALSE(SqlitePreferences::Open(directory_.File("missing/folder/preferences.db"), error));
  EXPECT_THAT(error, ::testing::Not(IsEmpty()));
}

}  // namespace
}  // namespace manifesto
