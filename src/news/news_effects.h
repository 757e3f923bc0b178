// What a release changes, shared by the two release paths: the special rule, the global effect or
// the per-nation pass, and what the news's text names.
#pragma once

namespace manifesto {

class LevelManager;
class Nation;
struct NewsItem;

// The random scan also leaves exterminated nations alone when a news takes a nation away or
// completes one, and names no perk with -1 instead of 0.
enum class ReleasePath { Tested, RandomScan };

struct NamedByNews {
  int nationId = -1;
  int perkId = 0;
};

// Nothing for an `Unknown` news or once every inhabitant follows; otherwise the special rule, the
// global effect or the per-nation pass. Sets the level's RandomNationTerm and RandomPerkTerm for
// what the news names.
NamedByNews ApplyReleaseEffects(LevelManager& level, NewsItem& news, ReleasePath path);

}  // namespace manifesto
