// Stored preferences that live only in memory, for tests and tools; every Save succeeds.
#pragma once

#include <string>
#include <vector>

#include "platform/preferences.h"

namespace manifesto {

class MemoryPreferences final : public Preferences {
 public:
  int SaveCount() const { return saveCount_; }
  // What the last committed Save carried, in the order it was written.
  const std::vector<std::string>& LastSavedKeys() const { return lastSavedKeys_; }
  bool LastSaveDeletedAll() const { return lastSaveDeletedAll_; }

 protected:
  bool Commit(const PreferenceChanges& changes, std::string& error) override;

 private:
  int saveCount_ = 0;
  std::vector<std::string> lastSavedKeys_;
  bool lastSaveDeletedAll_ = false;
};

}  // namespace manifesto
