// A record stored as JSON under one key, formatted only when the store reads or saves it.
#pragma once

#include <string>

#include "platform/preferences.h"
#include "platform/record_equality.h"
#include "platform/record_json.h"

namespace manifesto {

template <class T>
class StoredRecord final : public PreferenceSource {
 public:
  // Keeps a copy, so the stored text is the record as it was here, whatever happens to it until
  // the store asks.
  void Store(Preferences& preferences, PreferenceKey key, const T& record) {
    snapshot_ = record;
    preferences.SetStringSource(key, *this);
  }

  bool Produce(std::string& value, bool) override {
    // Most records are stored again unchanged; their text is then the one formatted last time.
    if (!formatted_ || !SameRecordValue(snapshot_, formattedRecord_)) {
      text_.clear();
      record_json_detail::AppendValue(text_, snapshot_);
      formattedRecord_ = snapshot_;
      formatted_ = true;
    }
    if (text_ == value) return false;
    value.assign(text_);
    return true;
  }

 private:
  T snapshot_{};
  T formattedRecord_{};
  bool formatted_ = false;
  std::string text_;  // reused, so that formatting does not allocate
};

}  // namespace manifesto
