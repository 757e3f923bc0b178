// Where a content file named by the game lives on disk.
#pragma once

#include <string>

namespace manifesto {

// A relative path is taken under contentDir; an absolute one, or any path when contentDir is empty, as given.
std::string ResolveContentPath(const std::string& contentDir, const std::string& path);

}  // namespace manifesto
