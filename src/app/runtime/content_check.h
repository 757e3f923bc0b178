// The content check of `manifesto-sim --check-content`: loads every content file, reports each
// authoring error with file and record, and prints the counts.
#pragma once

#include <iosfwd>
#include <string>

#include "game/content_errors.h"
#include "game/game_content.h"
#include "platform/localization.h"

namespace manifesto {

// Every content loader and the checks that tie the records together: what must hold to play.
void LoadEveryContentFile(const std::string& contentDir, Localization& localization, GameContent& content,
                          ContentErrors& errors);

// Loads the content a run plays with into `content` (whose scenes then load nothing again) and
// the texts into `localization`. Empty when every loader takes it; else one line naming the first
// error's file and record (and line and column of a JSON syntax error) and how many more there are.
std::string LoadContentToPlay(const std::string& contentDir, GameContent& content, Localization& localization);

// Returns the number of errors found; 0 means the content is good.
int CheckContent(const std::string& contentDir, std::ostream& out);

}  // namespace manifesto
