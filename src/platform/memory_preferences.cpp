// In-memory back end of the stored preferences: records each commit instead of writing it.
#include "platform/memory_preferences.h"

namespace manifesto {

bool MemoryPreferences::Commit(const PreferenceChanges& changes, std::string&) {
  ++saveCount_;
  lastSaveDeletedAll_ = changes.deleteAll;
  lastSavedKeys_.clear();
  for (const PreferenceRecord& record : changes.written) lastSavedKeys_.emplace_back(record.key);
  return true;
}

}  // namespace manifesto
