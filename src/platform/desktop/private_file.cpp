/*
 * Reads a file whole, and replaces one through a temporary neighbour so that a reader of the path
 * finds either the old text or the new.
 */
#include "platform/desktop/private_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace manifesto {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream text;
  text << file.rdbuf();
  // An empty file gives an empty string, not nullopt.
  return text.str();
}

bool WritePrivateFile(const std::string& path, const std::string& text, std::string& error) {
  const std::string temporary = path + ".tmp";
  ::unlink(temporary.c_str());
  // Created with the user's rights only, before a byte of it is written.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot write " + temporary + ": " + std::strerror(errno);
    return false;
  }
  // A short write counts as failure, and fsync comes before the rename so that the path is not
  // switched to text still missing from the disk.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace manifesto
