/*
 * Works out the data and content folders from the environment, prepares folders, and holds a data
 * folder for one process through flock on a lock file. The folder must exist before Acquire is
 * called, because opening the lock file creates the file but not its parents.
 */
#include "app/runtime/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace manifesto {

std::string DefaultDataFolder() {
  // A variable that is set but empty counts as unset; otherwise the path would become "/manifesto"
  // at the root.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/manifesto";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/manifesto";
  return ".manifesto";
}

std::string ContentFolder() {
  if (const char* content = std::getenv("MANIFESTO_CONTENT_DIR"); content && *content) return content;
  return std::string(MANIFESTO_SOURCE_DIR) + "/content";
}

bool EnsureFolder(const std::string& path, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(path, code);
  if (code || !std::filesystem::is_directory(path)) {
    error = "cannot create the folder " + path + ": " + (code ? code.message() : "not a folder");
    return false;
  }
  return true;
}

std::string MissingFolderOf(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::error_code status;
  // A bare name such as "shot.png" has no parent path and goes to the working directory, so there
  // is nothing to miss.
  if (folder.empty() || std::filesystem::is_directory(folder, status)) return {};
  return "the folder " + folder.string() + " does not exist";
}

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& folder, std::string& error) {
  const std::string path = folder + "/manifesto.lock";
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would hold
  // the lock after the game has gone.
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Saved first because close may change errno.
    const int reason = errno;
    ::close(descriptor);
    error = reason == EWOULDBLOCK ? "the data folder " + folder + " is in use by another manifesto; close it first"
                                  : "cannot lock " + path + ": " + std::strerror(reason);
    return nullptr;
  }
  return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

// Closing the descriptor gives up the lock. The file stays behind, and its mere presence blocks
// nobody.
DataFolderLock::~DataFolderLock() { ::close(descriptor_); }

}  // namespace manifesto
