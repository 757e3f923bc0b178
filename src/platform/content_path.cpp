// Where a content file named by the game lives on disk.
#include "platform/content_path.h"

#include <filesystem>

namespace manifesto {

std::string ResolveContentPath(const std::string& contentDir, const std::string& path) {
  return (std::filesystem::path(contentDir) / path).string();
}

}  // namespace manifesto
