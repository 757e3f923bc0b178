// Every content loader on arbitrary file text: the first byte picks the loader, the rest is the
// file it reads. None may crash, overflow or hang; errors are only reported.
#include <array>
#include <cstdint>
#include <string>

#include "game/game_content.h"
#include "game/links.h"
#include "nations/nation_content.h"
#include "nations/world_map.h"
#include "news/news_content.h"
#include "news/news_content_check.h"
#include "perks/perk_content.h"
#include "perks/perk_content_check.h"
#include "platform/localization.h"
#include "support/content_fuzz.h"

namespace manifesto {
namespace {

// Each load gets a fresh record with just its folder set, so nothing read from one input stays in
// memory for the next.
GameContent ContentAt(const std::string& dir) {
  GameContent content;
  content.contentDir = dir;
  return content;
}

// `file` is relative to the content folder and names the file the input replaces; `load` must read
// that same file, or the input goes untested.
struct Loader {
  const char* file;
  ContentLoad load;
};

// The position in this table is what an input's first byte selects, so inserting or reordering
// entries changes which loader the saved inputs reach.
const std::array<Loader, 10>& Loaders() {
  static const std::array<Loader, 10> loaders{{
      {"ideologies.json", [](const std::string& dir, ContentErrors& errors) {
         GameContent content = ContentAt(dir);
         LoadIdeologies(content, errors);
       }},
      {"bonuses.json", [](const std::string& dir, ContentErrors& errors) {
         GameContent content = ContentAt(dir);
         LoadBonuses(content, errors);
       }},
      {"links.json", [](const std::string& dir, ContentErrors& errors) { LoadLinks(dir, errors); }},
      {"nations.json", [](const std::string& dir, ContentErrors& errors) {
         GameContent content = ContentAt(dir);
         LoadNations(content, errors);
       }},
      {"map/world.json", [](const std::string& dir, ContentErrors& errors) {
         WorldMap map;
         LoadWorldMap(dir, map, errors);
       }},
      {"news/news.json", [](const std::string& dir, ContentErrors& errors) {
         // The loaded news goes straight into the reference check, so the check also meets
         // whatever a malformed file leaves behind.
         CheckNewsReferences(LoadNewsContent(dir, errors), errors);
       }},
      {"news/catalogue/world.json", [](const std::string& dir, ContentErrors& errors) {
         CheckNewsReferences(LoadNewsContent(dir, errors), errors);
       }},
      {"perks/communism.json", [](const std::string& dir, ContentErrors& errors) {
         PerkContent perks;
         LoadPerks(dir, perks, errors);
         CheckPerkContent(perks, errors);
       }},
      {"i18n/languages.json", [](const std::string& dir, ContentErrors&) { Localization().Load(dir); }},
      {"i18n/en.json", [](const std::string& dir, ContentErrors&) { Localization().Load(dir); }},
  }};
  return loaders;
}

}  // namespace
}  // namespace manifesto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace manifesto;
  // The selector byte must exist before it is read.
  if (size == 0) return 0;
  // The modulo maps each byte value to an entry: 13 % 10 = 3 picks nations.json. An input of that
  // one byte alone makes the file empty.
  const Loader& loader = Loaders()[data[0] % Loaders().size()];
  return FuzzContentFile(loader.file, data + 1, size - 1, loader.load);
}
