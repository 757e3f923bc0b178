// Authoring errors found while loading content, each naming its file and record.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace manifesto {

struct ContentError {
  std::string file;
  std::string recordId;
  std::string message;
};

class ContentErrors {
 public:
  enum class Logging { On, Off };
  explicit ContentErrors(Logging logging = Logging::On) : logging_(logging) {}

  // Also logs the error (unless made with Logging::Off), so a player's log shows why a record fell
  // back to its default.
  void Add(std::string_view file, std::string_view recordId, std::string_view message);
  const std::vector<ContentError>& All() const { return errors_; }
  bool Empty() const { return errors_.empty(); }

 private:
  std::vector<ContentError> errors_;
  Logging logging_;
};

}  // namespace manifesto
