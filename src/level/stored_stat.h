// A level statistic tied to its stored key, its clamp and its change event, so that every writer
// clamps, stores and announces it the same way.
#pragma once

#include <algorithm>
#include <optional>

#include "game/stored_keys.h"
#include "platform/event.h"

namespace manifesto {

template <class T>
class StoredStat {
 public:
  // `changed` belongs to the owner and outlives the statistic; null for one nobody watches. The
  // initial value is taken as it is: a fresh level reads it before its start sets it. The clamp is
  // a floor, inline rather than a call, as some statistics are set by every nation's tick.
  constexpr StoredStat(const StoredKey& key, T initial, std::optional<T> floor = std::nullopt,
                       Event<>* changed = nullptr)
      : key_(&key), changed_(changed), value_(initial), floor_(floor.value_or(T{})), hasFloor_(floor.has_value()) {}

  T Value() const { return value_; }
  const StoredKey& Key() const { return *key_; }

  // Clamped; neither stored nor announced (reading the store, the rules' own steps).
  // The floor comes first so that a NaN written by mistake reads as the floor.
  void Set(T value) { value_ = hasFloor_ ? std::max(floor_, value) : value; }
  void Store(Preferences& preferences) const { Write(preferences, *key_, value_); }
  void Announce() const {
    if (changed_) changed_->Raise();
  }
  // What an effect does: clamp, store, then announce.
  void Change(Preferences& preferences, T value) {
    Set(value);
    Store(preferences);
    Announce();
  }

 private:
  const StoredKey* key_;
  Event<>* changed_;
  T value_;
  T floor_;
  bool hasFloor_;
};

}  // namespace manifesto
