/*
 * Loads the whole content folder through one shared sequence of loaders and gathers what they
 * object to in a ContentErrors list. Starting a game uses that sequence alone and boils the list
 * down to one line. The full check goes on to collect the terms that content and interface use,
 * looks them up in each language, runs further checks on the texts, and only then prints errors
 * and counts. Loaders and checks add to the list and do not stop the sequence, so one run can show
 * problems from several files.
 */
#include "app/runtime/content_check.h"

#include <ostream>
#include <set>
#include <sstream>

#include "app/runtime/text_checks.h"
#include "app/runtime/text_fit_check.h"
#include "game/game_content.h"
#include "game/ideology_rules.h"
#include "game/freedom_mode_setup.h"
#include "game/links.h"
#include "nations/nation_content.h"
#include "nations/world_map.h"
#include "news/news_content.h"
#include "news/news_content_check.h"
#include "perks/perk_content.h"
#include "perks/perk_content_check.h"
#include "platform/localization.h"
#include "tutorial/tutorial_content.h"
#include "platform/log.h"
#include "perks/perk_terms.h"
#include "ui/views/common/interface_terms.h"
#include "ui/views/popups/perk_description.h"

namespace manifesto {

namespace {

// Every term the content and the interface use must have a text in every shipped language.
void CheckTerms(const Localization& localization, const std::set<std::string>& terms, ContentErrors& errors) {
  // A missing text is reported once per language, against that language's own file, with the term
  // in place of the record.
  for (const LanguageInfo& language : localization.Languages()) {
    const std::string file = "i18n/" + language.code + ".json";
    for (const std::string& term : terms) {
      if (!localization.HasTranslation(term, language.code)) errors.Add(file, term, "has no text");
    }
    // Counted terms need one text for each plural form of the language, stored under the term, a
    // slash and the form's name. How many are looked up therefore differs with the language's
    // plural rule.
    for (const std::string_view counted : kCountedTerms) {
      for (const PluralForm form : PluralFormsOf(language.plural)) {
        const std::string term = std::string(counted) + "/" + std::string(PluralFormName(form));
        if (!localization.HasTranslation(term, language.code)) errors.Add(file, term, "has no text for this plural form");
      }
    }
  }
}

}  // namespace

void LoadEveryContentFile(const std::string& contentDir, Localization& localization, GameContent& content,
                          ContentErrors& errors) {
  if (!localization.Load(contentDir)) errors.Add("i18n/languages.json", "-", "languages could not all be loaded");
  // Has to be set before the loaders below that receive only `content`, since they are passed no
  // folder of their own.
  content.contentDir = contentDir;
  LoadIdeologies(content, errors);
  LoadBonuses(content, errors);
  LoadLinks(contentDir, errors);
  content.ads = LoadAdsSettings(contentDir, errors);
  LoadNations(content, errors);
  LoadWorldMap(contentDir, content.map, errors);
  content.news = LoadNewsContent(contentDir, errors);
  // Each check follows the loader whose records it reads; run earlier, it would look at empty
  // content.
  CheckNewsReferences(content.news, errors);
  LoadPerks(contentDir, content.perks, errors);
  CheckPerkContent(content.perks, errors);
  content.tutorial = LoadTutorialContent(contentDir, errors);
  LoadFreedomModeSetup(contentDir, errors);
}

std::string LoadContentToPlay(const std::string& contentDir, GameContent& content, Localization& localization) {
  // The errors are reported here in one line, not once each in the log.
  ContentErrors errors(ContentErrors::Logging::Off);
  LoadEveryContentFile(contentDir, localization, content, errors);
  if (errors.Empty()) return {};
  // The list is not empty here, so front() is valid and size() - 1 below cannot wrap around. With
  // three errors the line names the first and adds "and 2 more". On this path `content` and
  // `localization` may be partly filled and should not be played with.
  const ContentError& first = errors.All().front();
  std::string problem = "the content cannot be loaded: " + contentDir + "/" + first.file + ": " + first.recordId + ": " +
                        first.message;
  if (const std::size_t more = errors.All().size() - 1; more > 0) {
    problem += " (and " + std::to_string(more) + " more; manifesto-sim --check-content lists them)";
  }
  return problem;
}

int CheckContent(const std::string& contentDir, std::ostream& out) {
  ContentErrors errors;
  Localization localization;
  GameContent content;
  LoadEveryContentFile(contentDir, localization, content, errors);
  const NewsContent& news = content.news;
  const PerkContent& perks = content.perks;

  // A set, so a term shared by several records is looked up, reported and counted once, and
  // missing texts come out in sorted order.
  std::set<std::string> terms(kInterfaceTerms.begin(), kInterfaceTerms.end());
  for (std::string_view term : IdeologyRuleTerms()) terms.emplace(term);
  for (const IdeologyItem& ideology : content.ideologies) {
    terms.insert(ideology.nameTerm);
    terms.insert(ideology.descriptionTerm);
  }
  for (const BonusItem& bonus : content.bonuses) {
    terms.insert(bonus.name);
    terms.insert(bonus.description);
  }
  for (const NationItem& nation : content.nations) terms.insert(nation.name);
  terms.merge(NewsTerms(news));
  CollectPerkTerms(perks, terms);
  terms.insert(PerkEffectTerms().begin(), PerkEffectTerms().end());
  terms.merge(TutorialTerms(content.tutorial));
  // A record without a name or description adds an empty term, which is no key to look up.
  terms.erase("");
  CheckTerms(localization, terms, errors);

  // Gathers the terms of the names by kind for CheckNameInsertion; the perk ids collected
  // alongside serve the flavour line check further down.
  NameValues names;
  for (const NationItem& nation : content.nations) names.nations.push_back(nation.name);
  std::vector<int> perkIds;
  for (const AuthoredPerk& perk : perks.perks) {
    perkIds.push_back(perk.item.id);
    names.perks.push_back(PerkNameTerm(perk.item.id));
  }
  for (const IdeologyItem& ideology : content.ideologies) names.ideologies.push_back(ideology.nameTerm);
  names.difficulties = {"LOW", "NORMAL"};
  CheckNameInsertion(localization, names, errors);
  CheckNamedPerkRules(localization, news, errors);
  CheckCoastalNews(localization, news, content.nations, errors);
  CheckPerkFlavourLines(localization, perkIds, errors);
  // Glossary warnings and the text fit output are held back in streams, because both checks must
  // run before the errors are printed and yet their text belongs below the counts. The warning
  // count is printed but not added to the result; only what CheckGlossary puts into `errors`
  // counts as a failure.
  std::ostringstream glossaryWarnings;
  const int glossaryCount = CheckGlossary(contentDir, localization, errors, glossaryWarnings);
  std::ostringstream textFit;
  CheckTextFit(contentDir, errors, textFit);

  // Nothing below adds to `errors`, so this list, the closing line and the returned number agree.
  for (const ContentError& error : errors.All()) {
    out << error.file << ": " << error.recordId << ": " << error.message << "\n";
  }
  out << "languages: " << localization.Languages().size() << "\n"
      << "ideologies: " << content.ideologies.size() << "\n"
      << "bonuses: " << content.bonuses.size() << "\n"
      << "nations: " << content.nations.size() << "\n";
  PrintNewsCounts(news, out);
  PrintPerkCounts(perks, out);
  out << "tutorial steps: " << content.tutorial.level.size() << " level, " << content.tutorial.militarism.size()
      << " Militarism, " << content.tutorial.menu.size() << " menu\n";
  out << textFit.str();
  out << glossaryWarnings.str() << "glossary warnings: " << glossaryCount << "\n";
  out << "terms: " << terms.size() << "\n"
      << (errors.Empty() ? "content check passed" : "content check failed: " + std::to_string(errors.All().size()) + " errors")
      << "\n";
  return static_cast<int>(errors.All().size());
}

}  // namespace manifesto
