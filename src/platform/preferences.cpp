// In-memory side of the stored preferences: values, change tracking and the Save protocol.
#include "platform/preferences.h"

#include <bit>

#include "platform/log.h"

namespace manifesto {

// A waiting text is produced before the entry is returned, so the caller's presence and type
// checks see the final state. Null means the name was never interned; an interned name without a
// value gives an entry that is not present.
const Preferences::Entry* Preferences::Find(std::string_view key) const {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  Entry& entry = entries_[found->second];
  Produce(entry);
  return &entry;
}

const Preferences::Entry* Preferences::Find(PreferenceKey key) const {
  if (key.index_ >= entries_.size()) return nullptr;
  Entry& entry = entries_[key.index_];
  Produce(entry);
  return &entry;
}

// Unlike the const overloads, this one leaves a waiting source alone, so a write does not format a
// text it is about to replace. The bounds test also covers a default-constructed key, whose index
// is the largest uint32.
Preferences::Entry* Preferences::Find(PreferenceKey key) {
  return key.index_ < entries_.size() ? &entries_[key.index_] : nullptr;
}

Preferences::Entry* Preferences::Writable(PreferenceKey key) {
  Entry* entry = Find(key);
  if (entry) {
    // The index may stay in waiting_ with queued still set; ProduceAll then finds no source and
    // passes over it.
    entry->source = nullptr;
    // Forgetting the owner makes a source attached later get ownText false, since the text may no
    // longer be its own.
    entry->textOwner = nullptr;
  }
  return entry;
}

void Preferences::Produce(Entry& entry) const {
  PreferenceSource* source = entry.source;
  if (!source) return;
  // One attachment produces once; the source has to be set again after its record changes.
  entry.source = nullptr;
  const bool wasText = entry.present && entry.type == PreferenceType::String;
  // Text left from before a DeleteAll or a change of type must not reach the source as if it were
  // stored.
  if (!wasText) entry.stringValue.clear();
  const bool changed = source->Produce(entry.stringValue, wasText && entry.textOwner == source);
  entry.textOwner = source;
  // An unchanged text causes no save. If the key held no text before, it is marked whatever the
  // source returned, because its presence or type is new.
  if (!changed && wasText) return;
  entry.type = PreferenceType::String;
  MarkChanged(entry);
}

// Sources must not attach sources or intern keys in this store from their Produce: growing
// waiting_ or entries_ would invalidate the loop or the entry in use.
void Preferences::ProduceAll() const {
  for (std::uint32_t index : waiting_) {
    entries_[index].queued = false;
    Produce(entries_[index]);
  }
  waiting_.clear();
}

void Preferences::SetStringSource(PreferenceKey key, PreferenceSource& source) {
  Entry* entry = Find(key);
  if (!entry || entry->source == &source) return;
  // A read can produce the text early and leave the index listed, so queued, not source, tells
  // whether to add it. This keeps each index in waiting_ at most once.
  if (!entry->queued) waiting_.push_back(key.index_);
  entry->queued = true;
  entry->source = &source;
}

void Preferences::Settle(PreferenceKey key) {
  if (Entry* entry = Find(key)) Produce(*entry);
}

PreferenceKey Preferences::Intern(std::string_view key) {
  if (auto found = index_.find(key); found != index_.end()) return PreferenceKey(found->second);
  auto index = static_cast<std::uint32_t>(entries_.size());
  // The entry's name views the map's own key, which stays in place when the map rehashes. Entries
  // are never removed, so an index remains valid, but adding one can move the others: hold no
  // Entry pointer across this call.
  auto [inserted, unused] = index_.emplace(std::string(key), index);
  entries_.emplace_back().name = inserted->first;
  return PreferenceKey(index);
}

int Preferences::IntOr(const Entry* entry, int defaultValue) {
  return entry && entry->present && entry->type == PreferenceType::Int ? entry->intValue : defaultValue;
}

float Preferences::FloatOr(const Entry* entry, float defaultValue) {
  return entry && entry->present && entry->type == PreferenceType::Float ? entry->floatValue : defaultValue;
}

std::string Preferences::StringOr(const Entry* entry, std::string_view defaultValue) {
  return entry && entry->present && entry->type == PreferenceType::String ? entry->stringValue
                                                                           : std::string(defaultValue);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const { return IntOr(Find(key), defaultValue); }
float Preferences::GetFloat(std::string_view key, float defaultValue) const { return FloatOr(Find(key), defaultValue); }
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  return StringOr(Find(key), defaultValue);
}
bool Preferences::HasKey(std::string_view key) const { return Exists(Find(key)); }

int Preferences::GetInt(PreferenceKey key, int defaultValue) const { return IntOr(Find(key), defaultValue); }
float Preferences::GetFloat(PreferenceKey key, float defaultValue) const { return FloatOr(Find(key), defaultValue); }
std::string Preferences::GetString(PreferenceKey key, std::string_view defaultValue) const {
  return StringOr(Find(key), defaultValue);
}
bool Preferences::HasKey(PreferenceKey key) const { return Exists(Find(key)); }

void Preferences::SetInt(std::string_view key, int value) { SetInt(Intern(key), value); }
void Preferences::SetFloat(std::string_view key, float value) { SetFloat(Intern(key), value); }
void Preferences::SetString(std::string_view key, std::string_view value) { SetString(Intern(key), value); }

// Const because a read can end up here through Produce; the members it touches are mutable.
void Preferences::MarkChanged(Entry& entry) const {
  entry.present = true;
  entry.changed = true;
  pending_ = true;
}

void Preferences::SetInt(PreferenceKey key, int value) {
  Entry* entry = Writable(key);
  if (!entry) return;
  // Presence is part of the test: after SetInt 5, DeleteAll and SetInt 5 again, the value is
  // marked and gets written after the deletion.
  if (entry->present && entry->type == PreferenceType::Int && entry->intValue == value) return;
  entry->type = PreferenceType::Int;
  entry->intValue = value;
  MarkChanged(*entry);
}

void Preferences::SetFloat(PreferenceKey key, float value) {
  Entry* entry = Writable(key);
  if (!entry) return;
  // Bitwise, so that rewriting a NaN is no change and -0 versus 0 is one.
  if (entry->present && entry->type == PreferenceType::Float &&
      std::bit_cast<std::uint32_t>(entry->floatValue) == std::bit_cast<std::uint32_t>(value)) {
    return;
  }
  entry->type = PreferenceType::Float;
  entry->floatValue = value;
  MarkChanged(*entry);
}

void Preferences::SetString(PreferenceKey key, std::string_view value) {
  Entry* entry = Writable(key);
  if (!entry) return;
  // The comparison is with the text last stored or produced; that of a source just dropped was
  // never made.
  if (entry->present && entry->type == PreferenceType::String && entry->stringValue == value) return;
  entry->type = PreferenceType::String;
  entry->stringValue.assign(value);
  MarkChanged(*entry);
}

// Entries stay with their names, so interned keys keep working. Clearing the changed marks drops
// earlier unsaved writes, leaving only later ones to follow the deletion.
void Preferences::DeleteAll() {
  for (Entry& entry : entries_) {
    entry.present = false;
    entry.changed = false;
    entry.source = nullptr;
    entry.textOwner = nullptr;
    entry.queued = false;
  }
  waiting_.clear();
  deleteAllPending_ = true;
  pending_ = true;
}

bool Preferences::HasPendingChanges() const {
  // A waiting text marks nothing until it is produced, so pending_ alone could miss it.
  ProduceAll();
  return pending_;
}

bool Preferences::Save() { return Flush(false); }

bool Preferences::SaveBeforeExit() { return Flush(true); }

bool Preferences::Flush(bool last) {
  // Has to come before the pending_ test, which producing a text can turn true.
  ProduceAll();
  if (!pending_) return true;
  changes_.deleteAll = deleteAllPending_;
  changes_.written.clear();
  // A changed entry is always present: DeleteAll clears the marks of what it removes.
  for (const Entry& entry : entries_) {
    if (!entry.changed) continue;
    // The record views the entry's name and text without copying, so it holds only until the
    // entries are next modified.
    changes_.written.push_back(PreferenceRecord{.key = entry.name,
                                                .type = entry.type,
                                                .intValue = entry.intValue,
                                                .floatValue = entry.floatValue,
                                                .stringValue = entry.stringValue});
  }
  std::string error;
  // A failed commit leaves the marks in place, and the next Save collects current values anew: a
  // key that failed with 2 and was then set to 3 is written once, as 3.
  if (!Commit(changes_, error)) {
    std::size_t count = changes_.written.size();
    const std::string what = std::to_string(count) + (count == 1 ? " changed key" : " changed keys") +
                             (changes_.deleteAll ? " and a delete-all" : "");
    // One key alone reads "1 changed key is lost"; with a deletion it becomes "1 changed key and a
    // delete-all are lost".
    LogError("Preferences: save failed (" + error + "); " +
             (last ? what + (count == 1 && !changes_.deleteAll ? " is" : " are") + " lost"
                   : "keeping " + what + " for the next save"));
    return false;
  }
  for (Entry& entry : entries_) entry.changed = false;
  deleteAllPending_ = false;
  pending_ = false;
  return true;
}

void Preferences::Restore(const PreferenceRecord& record) {
  // Never null, as the key was interned just before. The fields are set directly instead of
  // through the setters, which would mark the entry for saving.
  Entry& entry = *Writable(Intern(record.key));
  entry.type = record.type;
  entry.intValue = record.intValue;
  entry.floatValue = record.floatValue;
  entry.stringValue.assign(record.stringValue);
  entry.present = true;
}

}  // namespace manifesto
