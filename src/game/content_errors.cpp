/*
 * Keeps authoring errors as owned strings, in the order found, and logs each as "file: record:
 * message" unless logging is off.
 */
#include "game/content_errors.h"

#include "platform/log.h"

namespace manifesto {

void ContentErrors::Add(std::string_view file, std::string_view recordId, std::string_view message) {
  errors_.push_back({std::string(file), std::string(recordId), std::string(message)});
  if (logging_ == Logging::On) LogError(std::string(file) + ": " + std::string(recordId) + ": " + std::string(message));
}

}  // namespace manifesto
