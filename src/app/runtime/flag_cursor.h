// Walks a command line flag by flag for the executables' parsers: values follow their flag, and
// numbers must be the whole of their text.
#pragma once

#include <charconv>
#include <string>
#include <vector>

namespace manifesto {

class FlagCursor {
 public:
  explicit FlagCursor(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  // Moves to the next flag; false after the last.
  bool Next() {
    if (next_ >= arguments_.size()) return false;
    flag_ = &arguments_[next_++];
    return true;
  }
  const std::string& Flag() const { return *flag_; }
  // Takes the value after the flag; false, with the error set, when another flag, an empty text or
  // nothing follows.
  bool Value(std::string& out, std::string& error) {
    if (next_ >= arguments_.size() || arguments_[next_].starts_with("--")) {
      error = Flag() + " needs a value";
      return false;
    }
    // An empty value is a mistake, often an unset variable: "--data-dir $DIR" must never mean the default.
    if (arguments_[next_].empty()) {
      error = Flag() + " needs a value, not an empty text";
      return false;
    }
    out = arguments_[next_++];
    return true;
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
  const std::string* flag_ = nullptr;
};

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace manifesto
