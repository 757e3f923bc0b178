/*
 * Turns the parsed nation list into a vector indexed by NationId, reporting each problem and
 * carrying on, so that one run can show many mistakes. LoadNations fetches the document and hands
 * it to ReadNations, which finds each record's slot by its id and lets ReadNation fill it. The
 * neighbour check runs last because it compares whole records with each other. The `present` array
 * ties the steps together: it is set when a record claims its slot, then tells which nations are
 * missing and which to leave out of the neighbour check. Records are returned even when errors
 * were added.
 */
#include "nations/nation_content.h"

#include <algorithm>
#include <array>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "game/content_errors.h"
#include "game/content_reader.h"
#include "game/game_content.h"
#include "platform/content_path.h"

namespace manifesto {

namespace {

constexpr int kFewestVotes = 1;
// The war's death rate weighs a nation by 7 - votes, which must stay positive.
constexpr int kMostVotes = 6;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// An array of enumeration names; unknown names are reported and left out.
template <class Enum, class Parse>
std::vector<Enum> ReadNames(const ContentRecord& record, std::string_view field, Parse parse, std::string_view kind) {
  std::vector<Enum> values;
  const auto found = record.Json().find(field);
  if (found == record.Json().end()) {
    record.Error("missing field " + Quoted(field));
    return values;
  }
  if (!found->is_array()) {
    record.Error("field " + Quoted(field) + " must be an array of " + std::string(kind) + " names");
    return values;
  }
  for (const nlohmann::json& entry : *found) {
    const std::string* name = entry.get_ptr<const std::string*>();
    // An entry that is not a string gives a null `name` and so no value; the message then shows
    // its raw JSON, such as 42, instead of a quoted name.
    const auto value = name ? parse(*name) : std::nullopt;
    if (!value) {
      record.Error("field " + Quoted(field) + " has " + (name ? Quoted(*name) : entry.dump()) + ", which is not a " +
                   std::string(kind));
      continue;
    }
    values.push_back(*value);
  }
  return values;
}

void ReadColors(const ContentRecord& record, NationColors& colors) {
  const auto found = record.Json().find("colors");
  // Without a usable object there is one error here rather than five, and the colours keep their
  // defaults.
  if (found == record.Json().end() || !found->is_object()) {
    record.Error("field \"colors\" must be an object of five colours");
    return;
  }
  const std::array<std::pair<std::string_view, Color*>, 5> fields = {{
      {"default", &colors.defaultColor},
      {"start", &colors.startNationColor},
      {"end", &colors.endNationColor},
      {"endEcologism", &colors.endNationColorEcologizm},
      {"exterminated", &colors.exterminatedColor},
  }};
  for (const auto& [name, color] : fields) {
    const auto value = found->find(name);
    const std::string* text = value == found->end() ? nullptr : value->get_ptr<const std::string*>();
    // A null `text` covers both a missing colour and one that is not a string. The loop goes on
    // after an error, so each bad colour gets its own message.
    if (!text || !color->ParseHex(text->c_str())) {
      record.Error("colour \"colors." + std::string(name) + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
  }
}

void ReadNation(const ContentRecord& record, NationItem& item) {
  std::string continent;
  if (record.Read("continent", continent)) {
    if (const auto parsed = ParseContinent(continent)) {
      item.continent = *parsed;
    } else {
      record.Error("unknown continent " + Quoted(continent));
    }
  }

  item.languages = ReadNames<NationLanguage>(record, "languages", ParseNationLanguage, "NationLanguage");
  // Unknown names were left out above, so a list made up only of misspelt languages ends here as
  // well.
  if (item.languages.empty()) record.Error("must speak at least one language");

  if (record.Read("name", item.name) && item.name.empty()) record.Error("field \"name\" must name a term");

  // Read into a local first, so that a value of 0 or less is reported without replacing the
  // default in the item.
  int population = 0;
  if (record.Read("population", population)) {
    if (population > 0) {
      item.population = population;
    } else {
      record.Error("field \"population\" must be above 0");
    }
  }
  record.Read("gross", item.gross);
  record.Read("rich", item.rich);
  record.Read("etatism", item.etatism);
  // The one optional field: it is read only when present, so a record may leave it out and keep
  // the default.
  if (record.Has("landlocked")) record.Read("landlocked", item.landlocked);

  int votes = 0;
  if (record.Read("votes", votes)) {
    if (votes >= kFewestVotes && votes <= kMostVotes) {
      item.votes = votes;
    } else {
      record.Error("field \"votes\" must be 1 to 6");
    }
  }

  // Unknown names are already gone from this list. Of a repeated neighbour the first mention
  // stays, and the later ones are only reported.
  for (NationId neighbor : ReadNames<NationId>(record, "neighbors", ParseNationId, "NationId")) {
    if (neighbor == item.id) {
      record.Error("lists itself as a neighbour");
    } else if (std::ranges::find(item.neighbors, neighbor) != item.neighbors.end()) {
      record.Error("lists the neighbour " + std::string(NationIdName(neighbor)) + " twice");
    } else {
      item.neighbors.push_back(neighbor);
    }
  }

  ReadColors(record, item.colors);
}

bool Lists(const NationItem& item, NationId neighbor) {
  return std::ranges::find(item.neighbors, neighbor) != item.neighbors.end();
}

// Neighbours must be mutual, and the ideology must be able to spread from US to every nation.
void CheckNeighbors(const std::vector<NationItem>& nations, const std::array<bool, kNationCount>& present,
                    ContentErrors& errors) {
  for (const NationItem& item : nations) {
    if (!present[static_cast<std::size_t>(item.id)]) continue;
    for (NationId neighbor : item.neighbors) {
      const NationItem& other = nations[static_cast<std::size_t>(neighbor)];
      // A missing nation has an empty neighbour list, so without the `present` test each nation
      // naming it would also be blamed for a one-sided entry.
      if (present[static_cast<std::size_t>(neighbor)] && !Lists(other, item.id)) {
        errors.Add(kNationsFile, NationIdName(item.id),
                   "lists " + std::string(NationIdName(neighbor)) + " as a neighbour, but " +
                       std::string(NationIdName(neighbor)) + " does not list it back");
      }
    }
  }

  std::array<bool, kNationCount> reached{};
  std::deque<NationId> frontier;
  const auto reach = [&](NationId id) {
    const auto index = static_cast<std::size_t>(id);
    // Marking a nation when it is queued, not when it is taken out, puts it in the queue at most
    // once; this ends the search although neighbours form cycles.
    if (!present[index] || reached[index]) return;
    reached[index] = true;
    frontier.push_back(id);
  };
  // If US itself is missing, nothing is queued and every nation present is reported as
  // unreachable, besides the error for US.
  reach(NationId::US);
  while (!frontier.empty()) {
    const NationId id = frontier.front();
    frontier.pop_front();
    // Either direction joins two nations, so a one-sided entry is reported once, above.
    for (NationId neighbor : nations[static_cast<std::size_t>(id)].neighbors) reach(neighbor);
    // Finds the nations that list `id` without being listed by it: if A names B but B does not
    // name A, the search still gets from B to A.
    for (const NationItem& other : nations) {
      if (Lists(other, id)) reach(other.id);
    }
  }
  for (std::size_t i = 0; i < nations.size(); ++i) {
    if (present[i] && !reached[i]) {
      errors.Add(kNationsFile, kNationIdNames[i], "cannot be reached from US through neighbours");
    }
  }
}

}  // namespace

std::vector<NationItem> ReadNations(const nlohmann::json& document, ContentErrors& errors) {
  if (!document.is_array()) {
    errors.Add(kNationsFile, "-", "must be an array of nations");
    return {};
  }
  std::vector<NationItem> nations(kNationCount);
  // Ids are set before any record is read: ReadNation compares neighbours with `item.id`, and the
  // slot of a missing nation must still carry its own id.
  for (std::size_t i = 0; i < nations.size(); ++i) nations[i].id = static_cast<NationId>(i);
  std::array<bool, kNationCount> present{};

  for (std::size_t position = 0; position < document.size(); ++position) {
    const nlohmann::json& json = document[position];
    // Until the id is known, errors can name the record only by its position; `named` below takes
    // over once the id has parsed.
    ContentRecord record(json, kNationsFile, "#" + std::to_string(position), errors);
    if (!json.is_object()) {
      record.Error("must be an object");
      continue;
    }
    std::string idName;
    if (!record.Read("id", idName)) continue;
    const auto id = ParseNationId(idName);
    if (!id) {
      errors.Add(kNationsFile, idName, "is not a NationId (record #" + std::to_string(position) + ")");
      continue;
    }
    const auto index = static_cast<std::size_t>(*id);
    ContentRecord named(json, kNationsFile, idName, errors);
    // The first record of an id wins; a repeat is reported and its fields are not read.
    if (present[index]) {
      named.Error("appears twice");
      continue;
    }
    // Set before the fields are read, so a record with bad fields still counts as present and is
    // not reported as missing too.
    present[index] = true;
    // Other records and stored levels refer to nations by position, so the order is the id order.
    if (position != index) {
      // A misplaced record is still stored under its own id: record #3 whose id has index 5 fills
      // `nations[5]`.
      named.Error("is record #" + std::to_string(position) + " but must be record #" + std::to_string(index));
    }
    ReadNation(named, nations[index]);
  }

  for (std::size_t i = 0; i < nations.size(); ++i) {
    if (!present[i]) errors.Add(kNationsFile, kNationIdNames[i], "is missing");
  }
  CheckNeighbors(nations, present, errors);
  return nations;
}

void LoadNations(GameContent& content, ContentErrors& errors) {
  const nlohmann::json document =
      ReadContentFile(ResolveContentPath(content.contentDir, std::string(kNationsFile)), kNationsFile, errors);
  // Leaves `content.nations` as it was, and spares an unreadable file the further error of not
  // being an array.
  if (document.is_discarded()) return;
  content.nations = ReadNations(document, errors);
}

}  // namespace manifesto
