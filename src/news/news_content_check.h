// The news part of the content check: references between records, the records with fixed roles,
// the terms the news show, and the counts it prints.
#pragma once

#include <iosfwd>
#include <set>
#include <string>

namespace manifesto {

class ContentErrors;
struct NewsContent;

// Reports, with file and news id, every reference to a news id that is not in the catalogue, every
// missing or misauthored record of a fixed role, and role lists of the wrong length.
void CheckNewsReferences(const NewsContent& content, ContentErrors& errors);

// Every localization term the news content shows in some situation.
std::set<std::string> NewsTerms(const NewsContent& content);

void PrintNewsCounts(const NewsContent& content, std::ostream& out);

}  // namespace manifesto
