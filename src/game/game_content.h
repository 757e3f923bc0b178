// The authored records of a run, loaded once and shared by every scene of the run.
#pragma once

#include <string>
#include <vector>

#include "ads/ads_settings.h"
#include "bonuses/bonus_item.h"
#include "game/content_errors.h"
#include "game/ideology_item.h"
#include "nations/nation_item.h"
#include "nations/world_map.h"
#include "news/news_content.h"
#include "perks/perk_content.h"
#include "tutorial/tutorial_item.h"

namespace manifesto {

struct GameContent {
  std::string contentDir;
  std::vector<IdeologyItem> ideologies;
  std::vector<BonusItem> bonuses;
  std::vector<NationItem> nations;  // one per NationId, in id order
  WorldMap map;
  NewsContent news;
  PerkContent perks;
  AdsSettings ads;
  TutorialContent tutorial;
};

// Each loader fills its part and reports authoring errors; a broken record is skipped.
void LoadIdeologies(GameContent& content, ContentErrors& errors);
void LoadBonuses(GameContent& content, ContentErrors& errors);

}  // namespace manifesto
