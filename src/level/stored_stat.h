// A level statistic tied to its stored key, its clamp and its change event, so that every writer
// clamps, stores and announces it the same way.
#pragma once

#include "game/stored_keys.h"
#include "platform/event.h"

namespace manifesto {

template <class T>
class StoredStat {
 public:
  using Clamp = T (*)(T);

  // `changed` belongs to the owner and outlives the statistic; null for one nobody watches. The
  // initial value is taken as it is: a fresh level reads it before its start sets it.
  constexpr StoredStat(const StoredKey& key, T initial, Clamp clamp = nullptr, Event<>* changed = nullptr)
      : key_(&key), clamp_(clamp), changed_(changed), value_(initial) {}

  T Value() const { return value_; }
  const StoredKey& Key() const { return *key_; }

  // Clamped; neither stored nor announced (reading the store, the rules' own steps).
  void Set(T value) { value_ = clamp_ ? clamp_(value) : value; }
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
  Clamp clamp_;
  Event<>* changed_;
  T value_;
};

}  // namespace manifesto
