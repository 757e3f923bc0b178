/*
 * Chooses folders from environment variables, with an empty variable treated like an unset one,
 * and creates folders on request.
 */
#include "app/runtime/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace manifesto {

std::string DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/manifesto";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/manifesto";
  // With neither variable usable, the folder is relative to the working directory.
  return ".manifesto";
}

std::string ContentFolder() {
  if (const char* content = std::getenv("MANIFESTO_CONTENT_DIR"); content && *content) return content;
  return std::string(MANIFESTO_SOURCE_DIR) + "/content";
}

bool EnsureFolder(const std::string& path, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(path, code);
  // create_directories returns false for a folder that already exists, so success is judged by the
  // error code and the path itself.
  if (code || !std::filesystem::is_directory(path)) {
    error = "cannot create the folder " + path + ": " + (code ? code.message() : "not a folder");
    return false;
  }
  return true;
}

}  // namespace manifesto
