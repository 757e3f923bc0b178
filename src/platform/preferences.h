// The stored preferences: int, float and string values under string keys, flushed to a back end by Save.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace manifesto {

enum class PreferenceType : std::uint8_t { Int, Float, String };

// A key looked up once, so that per-frame reads and writes are an index instead of a hash.
// Valid only for the store that interned it; a default-constructed key names nothing (reads
// give the default, writes are ignored).
class PreferenceKey {
 public:
  PreferenceKey() = default;
  bool IsValid() const { return index_ != kInvalid; }

 private:
  friend class Preferences;
  static constexpr std::uint32_t kInvalid = std::numeric_limits<std::uint32_t>::max();
  explicit PreferenceKey(std::uint32_t index) : index_(index) {}
  std::uint32_t index_ = kInvalid;
};

// One value as the back ends see it, without copies: the field matching `type` holds it.
struct PreferenceRecord {
  std::string_view key;
  PreferenceType type = PreferenceType::Int;
  std::int32_t intValue = 0;
  float floatValue = 0.0f;
  std::string_view stringValue;
};

// Everything changed since the last successful Save. When `deleteAll` is set, every stored
// key goes first and `written` is the whole content of the store afterwards.
struct PreferenceChanges {
  bool deleteAll = false;
  std::vector<PreferenceRecord> written;
};

// Produces a stored text when it is read or saved, so that a record changed every tick is
// formatted once per flush instead of once per change.
class PreferenceSource {
 public:
  // `value` holds the key's text: the one this source produced last when `ownText` is set,
  // otherwise whatever else was stored (possibly nothing). Leaves the new text in `value` and
  // returns whether it differs from what was there.
  virtual bool Produce(std::string& value, bool ownText) = 0;

 protected:
  ~PreferenceSource() = default;
};

class Preferences {
 public:
  virtual ~Preferences() = default;
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Reads give the default for a missing key and for a key stored with another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Allocates once per distinct name; the key stays valid for the life of the store, also
  // across DeleteAll. Interning alone does not make the key exist.
  PreferenceKey Intern(std::string_view key);
  int GetInt(PreferenceKey key, int defaultValue = 0) const;
  float GetFloat(PreferenceKey key, float defaultValue = 0.0f) const;
  std::string GetString(PreferenceKey key, std::string_view defaultValue = {}) const;
  bool HasKey(PreferenceKey key) const;
  void SetInt(PreferenceKey key, int value);
  void SetFloat(PreferenceKey key, float value);
  void SetString(PreferenceKey key, std::string_view value);
  // The key's text becomes what `source` produces at the next read of the key, Save or Settle;
  // a later write of the key or DeleteAll drops the source. The source must stay alive until
  // then: its owner settles the key before it goes.
  void SetStringSource(PreferenceKey key, PreferenceSource& source);
  void Settle(PreferenceKey key);

  void DeleteAll();

  // Commits every change since the last successful Save in one transaction. On failure the
  // changes stay pending for the next Save and one error line is logged.
  bool Save();
  // The same for the last save of the process: a failure says what is lost, as no save follows.
  bool SaveBeforeExit();
  bool HasPendingChanges() const;

 protected:
  Preferences() = default;

  // Back ends: fill the store from disk without marking anything changed.
  void Restore(const PreferenceRecord& record);
  // Writes `changes` atomically; on failure nothing of them may be kept and `error` says why.
  virtual bool Commit(const PreferenceChanges& changes, std::string& error) = 0;

 private:
  struct Entry {
    std::string_view name;  // points into the key of `index_`
    PreferenceType type = PreferenceType::Int;
    bool present = false;
    bool changed = false;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    PreferenceSource* source = nullptr;     // set while the text waits to be produced
    PreferenceSource* textOwner = nullptr;  // the source that produced stringValue, if one did
    bool queued = false;                    // listed in waiting_
  };

  // Transparent, so that lookups by string_view do not build a std::string.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  const Entry* Find(std::string_view key) const;
  const Entry* Find(PreferenceKey key) const;
  Entry* Find(PreferenceKey key);
  static int IntOr(const Entry* entry, int defaultValue);
  static float FloatOr(const Entry* entry, float defaultValue);
  static std::string StringOr(const Entry* entry, std::string_view defaultValue);
  static bool Exists(const Entry* entry) { return entry && entry->present; }
  void MarkChanged(Entry& entry) const;
  bool Flush(bool last);
  // For a write: the entry with any waiting source dropped, as the write replaces its text.
  Entry* Writable(PreferenceKey key);
  // Produces a waiting text; a read does it too, so the values are mutable.
  void Produce(Entry& entry) const;
  void ProduceAll() const;

  std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>> index_;
  mutable std::vector<Entry> entries_;
  mutable std::vector<std::uint32_t> waiting_;  // entries with a source, in the order they got it
  bool deleteAllPending_ = false;
  mutable bool pending_ = false;
  PreferenceChanges changes_;  // kept between saves so that its buffer is reused
};

}  // namespace manifesto
