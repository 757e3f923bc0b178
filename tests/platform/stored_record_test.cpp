// A stored record's text: written when the store asks, the same text kept while the record is
// stored unchanged, and a new text for any change, down to the sign of a zero.
#include "platform/stored_record.h"

#include <gtest/gtest.h>

#include "platform/memory_preferences.h"

namespace manifesto {
namespace {

struct Setting {
  bool enabled = false;
  float volume = 0;
  int count = 0;
  MANIFESTO_RECORD_FIELDS(enabled, volume, count)
};

TEST(StoredRecordTest, EveryChangeAndOnlyTheRecordDecideTheText) {
  MemoryPreferences store;
  const PreferenceKey key = store.Intern("Setting");
  StoredRecord<Setting> stored;
  Setting setting{.enabled = true, .volume = 0, .count = 2};
  stored.Store(store, key, setting);
  EXPECT_EQ(store.GetString(key), R"({"enabled":true,"volume":0,"count":2})");
  stored.Store(store, key, setting);
  EXPECT_EQ(store.GetString(key), R"({"enabled":true,"volume":0,"count":2})");
  setting.volume = -0.0f;
  stored.Store(store, key, setting);
  EXPECT_EQ(store.GetString(key), R"({"enabled":true,"volume":-0,"count":2})");
  setting.count = 3;
  stored.Store(store, key, setting);
  EXPECT_EQ(store.GetString(key), R"({"enabled":true,"volume":-0,"count":3})");
  // Written over in between, the key gets the record's text back when the record is stored again.
  store.SetString(key, "{}");
  stored.Store(store, key, setting);
  EXPECT_EQ(store.GetString(key), R"({"enabled":true,"volume":-0,"count":3})");
}

}  // namespace
}  // namespace manifesto
