// The content check of `manifesto-sim --check-content`: loads every content file, reports each
// authoring error with file and record, and prints the counts.
#pragma once

#include <iosfwd>
#include <string>

namespace manifesto {

// Returns the number of errors found; 0 means the content is good.
int CheckContent(const std::string& contentDir, std::ostream& out);

}  // namespace manifesto
