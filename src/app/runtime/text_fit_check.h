// The content check's measure pass: every screen at 1280×720 with the real fonts, in each shipped
// language; a text that does not fit is an error of its language's file.
#pragma once

#include <iosfwd>
#include <string>

namespace manifesto {

class ContentErrors;

// Without a renderer (SDL cannot start) says so in one line and adds no error.
void CheckTextFit(const std::string& contentDir, ContentErrors& errors, std::ostream& out);

}  // namespace manifesto
