// Loading of the per-language term files, translation fallbacks and parameter filling.
#include "platform/localization.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/log.h"

namespace manifesto {

namespace {

// Builds one term table per listed language from JSON files and turns a term into display text by
// lookup, fallback and placeholder filling. Load fills the language list first and then the
// tables, which are matched by index, so both must change together. Reading goes through FindText,
// which the translation, plural and name-form lookups share; GetTranslation adds the fallbacks and
// ApplyParameters fills in the values. Bad input is logged and reported as false while the usable
// rest stays loaded.
constexpr std::string_view kOpenPlaceholder = "{[";
constexpr std::string_view kClosePlaceholder = "]}";

bool IsAsciiLetter(char character) {
  return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

// Codes name files, so they are kept to letters, digits, '-' and '_'.
bool IsValidLanguageCode(std::string_view code) {
  // The explicit test for empty is needed because all_of is true for an empty range.
  return !code.empty() && std::all_of(code.begin(), code.end(), [](char character) {
    return IsAsciiLetter(character) || (character >= '0' && character <= '9') || character == '-' || character == '_';
  });
}

// An unreadable file gives nullopt, while an empty one gives an empty string that later fails as
// invalid JSON, so the two cases are logged differently.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return std::nullopt;
  return text;
}

// The parsed file, or a discarded value after logging why it could not be read.
nlohmann::json ReadJsonFile(const std::string& path) {
  const auto text = ReadFile(path);
  if (!text) {
    LogError("Localization: cannot read \"" + path + "\"");
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  // The last argument turns parse exceptions off, so malformed text comes back as a discarded
  // value that callers must test for before using it.
  auto document = nlohmann::json::parse(*text, nullptr, false);
  if (document.is_discarded()) LogError("Localization: \"" + path + "\" is not valid JSON");
  return document;
}

// Null when the value is not an object, lacks the member or holds something other than a string
// there. The pointer refers into the JSON document and is valid only while that document lives.
const std::string* StringMember(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : found->get_ptr<const std::string*>();
}

}  // namespace

std::string LanguageCodeFromLocale(std::string_view locale) {
  // Without a separator the whole name is kept. "pt_BR.UTF-8" is cut at index 2 to "pt", while
  // "C.UTF-8" leaves "C", which is too short for a language code and gives the fallback.
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@-"));
  if (language.size() < 2 || language.size() > 3 || !std::all_of(language.begin(), language.end(), IsAsciiLetter)) {
    return std::string(Localization::kFallbackLanguage);
  }
  std::string code(language);
  std::transform(code.begin(), code.end(), code.begin(),
                 [](char character) { return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character; });
  return code;
}

namespace {

// A screen may keep its texts in <code>/<screen>.json beside the language's main file; sorted so
// a repeated term always resolves the same way.
std::vector<std::string> TermFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  // With the error code, a folder that cannot be opened yields an empty list instead of an
  // exception, so a language without extra screen files is not a failure.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

bool Localization::Load(const std::string& contentDir) {
  languages_.clear();
  tables_.clear();
  warnedMissing_.clear();
  const std::filesystem::path folder = std::filesystem::path(contentDir) / "i18n";
  bool loaded = LoadLanguageList((folder / "languages.json").string());
  // The tables get their final size before any is filled, one for each accepted language, so an
  // index found in one list is valid in the other.
  tables_.resize(languages_.size());
  for (std::size_t index = 0; index < languages_.size(); ++index) {
    const std::string& code = languages_[index].code;
    // The call stands before "&& loaded" so that it still runs after an earlier failure; the other
    // way round, one bad file would stop all later ones from loading. The main file goes first, so
    // its text wins over a repeat in the language's folder.
    loaded = LoadTerms((folder / (code + ".json")).string(), tables_[index]) && loaded;
    for (const std::string& extra : TermFilesIn(folder / code)) loaded = LoadTerms(extra, tables_[index]) && loaded;
  }
  KeepCurrentLanguageIfListed();
  return loaded;
}

// The current language, the device language and the registered providers of this object stay; only
// texts are replaced. Clearing the warnings lets a term missing from the new texts be reported
// again.
void Localization::TakeTexts(Localization&& loaded) {
  languages_ = std::move(loaded.languages_);
  tables_ = std::move(loaded.tables_);
  warnedMissing_.clear();
  KeepCurrentLanguageIfListed();
}

void Localization::KeepCurrentLanguageIfListed() {
  const bool currentListed = std::any_of(languages_.begin(), languages_.end(),
                                         [this](const LanguageInfo& language) { return language.code == currentLanguage_; });
  // With an empty list the current language becomes the fallback code although it is not listed;
  // lookups then find no table and return the term itself.
  if (!currentListed) currentLanguage_ = languages_.empty() ? std::string(kFallbackLanguage) : languages_.front().code;
}

bool Localization::LoadLanguageList(const std::string& path) {
  const auto document = ReadJsonFile(path);
  if (document.is_discarded()) return false;
  if (!document.is_array()) {
    LogError("Localization: \"" + path + "\" is not a JSON array");
    return false;
  }
  bool valid = true;
  for (std::size_t index = 0; index < document.size(); ++index) {
    const auto& entry = document[index];
    const std::string* code = StringMember(entry, "code");
    const std::string* name = StringMember(entry, "name");
    const std::string position = "entry " + std::to_string(index) + " of \"" + path + "\"";
    if (!code || !name || !IsValidLanguageCode(*code)) {
      LogError("Localization: " + position + " needs a string \"name\" and a \"code\" of letters, digits, '-' or '_'");
      valid = false;
    } else if (std::any_of(languages_.begin(), languages_.end(),
                           [code](const LanguageInfo& language) { return language.code == *code; })) {
      LogError("Localization: " + position + " repeats the language \"" + *code + "\"");
      valid = false;
    } else {
      PluralRule plural = PluralRule::OneOther;
      // Only an object can get here, since StringMember returned null for anything else and the
      // first branch caught it. A bad rule makes the result false but still lists the language,
      // unlike a bad or repeated code, which drops the entry.
      if (entry.contains("plural")) {
        const std::string* ruleName = StringMember(entry, "plural");
        const std::optional<PluralRule> parsed = ruleName ? ParsePluralRule(*ruleName) : std::nullopt;
        if (parsed) {
          plural = *parsed;
        } else {
          LogError("Localization: " + position + " has a \"plural\" that is not \"one-other\" or \"one-few-many\"; " +
                   "one-other is used");
          valid = false;
        }
      }
      languages_.push_back({*code, *name, plural});
    }
  }
  return valid;
}

bool Localization::LoadTerms(const std::string& path, TermTable& table) {
  const auto document = ReadJsonFile(path);
  if (document.is_discarded()) return false;
  if (!document.is_object()) {
    LogError("Localization: \"" + path + "\" is not a JSON object");
    return false;
  }
  bool valid = true;
  for (const auto& [term, text] : document.items()) {
    if (const auto* value = text.get_ptr<const std::string*>()) {
      // emplace leaves an existing entry alone, which is what keeps the first text. The table is
      // shared by all files of the language, so repeats across files are noticed too.
      if (!table.emplace(term, *value).second) {
        LogError("Localization: term \"" + term + "\" in \"" + path + "\" is already defined; the first text is kept");
        valid = false;
      }
    } else {
      LogError("Localization: term \"" + term + "\" in \"" + path + "\" is not a string");
      valid = false;
    }
  }
  return valid;
}

bool Localization::SetCurrentLanguage(std::string_view code) {
  const bool listed = std::any_of(languages_.begin(), languages_.end(),
                                  [code](const LanguageInfo& language) { return language.code == code; });
  if (listed) currentLanguage_ = code;
  return listed;
}

std::string Localization::DeviceLanguage() const {
  if (!deviceLanguage_.empty()) return deviceLanguage_;
  // The POSIX order of precedence for message texts.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and not empty decides, even if it names no language: LC_ALL=C
    // gives "en" without looking at LANG.
    if (value && *value) return LanguageCodeFromLocale(value);
  }
  return std::string(kFallbackLanguage);
}

// Null for an unlisted language, an unknown term or an empty text. It neither falls back nor
// warns, so callers can probe with it. The pointer refers into the table and must not be kept
// across Load or TakeTexts.
const std::string* Localization::FindText(std::string_view languageCode, std::string_view term) const {
  for (std::size_t index = 0; index < languages_.size(); ++index) {
    if (languages_[index].code != languageCode) continue;
    const auto found = tables_[index].find(term);
    return found == tables_[index].end() || found->second.empty() ? nullptr : &found->second;
  }
  return nullptr;
}

std::vector<std::pair<std::string, std::string>> Localization::Texts(std::string_view languageCode) const {
  std::vector<std::pair<std::string, std::string>> texts;
  for (std::size_t index = 0; index < languages_.size(); ++index) {
    if (languages_[index].code != languageCode) continue;
    // Entries with an empty text are included here, although FindText treats them as missing.
    texts.assign(tables_[index].begin(), tables_[index].end());
  }
  return texts;
}

bool Localization::HasTranslation(std::string_view term) const { return FindText(currentLanguage_, term) != nullptr; }

bool Localization::HasTranslation(std::string_view term, std::string_view languageCode) const {
  return FindText(languageCode, term) != nullptr;
}

std::string Localization::GetTranslation(std::string_view term) const { return GetTranslation(term, currentLanguage_); }

std::string Localization::GetTranslation(std::string_view term, std::string_view languageCode) const {
  if (const std::string* text = FindText(languageCode, term)) return *text;
  std::string warnedKey = std::string(languageCode) + ":" + std::string(term);
  // insert reports whether the key is new, so repeated lookups of the same missing text stay
  // quiet. The set is mutable because this happens in a const method.
  if (warnedMissing_.insert(std::move(warnedKey)).second) {
    LogWarning("Localization: missing \"" + std::string(languageCode) + "\" translation of \"" + std::string(term) + "\"");
  }
  if (languageCode != kFallbackLanguage) {
    if (const std::string* text = FindText(kFallbackLanguage, term)) return *text;
  }
  return std::string(term);
}

std::string Localization::Translate(std::string_view term, std::span<const TermParameter> parameters) const {
  return ApplyParameters(GetTranslation(term), parameters);
}

// The forms are probed with HasTranslation in the current language only, so a form the language
// lacks causes no warning and no switch to the fallback language's forms.
std::string Localization::CountedTerm(std::string_view term, std::int64_t count) const {
  const PluralForm form = PluralFormOf(PluralRuleOf(currentLanguage_), count);
  std::string counted = std::string(term) + "/" + std::string(PluralFormName(form));
  if (HasTranslation(counted)) return counted;
  std::string other = std::string(term) + "/" + std::string(PluralFormName(PluralForm::Other));
  if (HasTranslation(other)) return other;
  return std::string(term);
}

PluralRule Localization::PluralRuleOf(std::string_view languageCode) const {
  for (const LanguageInfo& language : languages_) {
    if (language.code == languageCode) return language.plural;
  }
  return PluralRule::OneOther;
}

bool Localization::FindParameter(std::string_view name, std::span<const TermParameter> parameters,
                                 std::string& value) const {
  for (const auto& parameter : parameters) {
    if (parameter.name == name) {
      value = parameter.value;
      return true;
    }
  }
  // any_of stops at the first provider that returns true, and that provider has filled `value`.
  // Local parameters were tried before, so they hide a global one of the same name.
  return std::any_of(providers_.begin(), providers_.end(),
                     [&](const GlobalParameterProvider* provider) { return provider->TryGetParameter(name, value); });
}

bool HideUnfilledPlaceholders(std::string& text) {
  bool hidden = false;
  std::size_t open = 0;
  // `open` is not moved after a replacement; the search resumes at the ellipsis, which contains no
  // opening, so the loop ends. An opening that is never closed stays in the text.
  while ((open = text.find(kOpenPlaceholder, open)) != std::string::npos) {
    const std::size_t close = text.find(kClosePlaceholder, open + kOpenPlaceholder.size());
    if (close == std::string::npos) break;
    text.replace(open, close + kClosePlaceholder.size() - open, "\u2026");
    hidden = true;
  }
  return hidden;
}

bool Localization::FindNameForm(std::string_view name, std::string_view form,
                                std::span<const TermParameter> parameters, std::string& value) const {
  for (const auto& parameter : parameters) {
    if (parameter.name != name || parameter.term.empty()) continue;
    std::string formTerm = parameter.term;
    formTerm += kNameFormSeparator;
    formTerm += form;
    const std::string* text = FindText(currentLanguage_, formTerm);
    // A missing form ends the search, and ApplyParameters then uses the plain value of the name.
    // The first parameter with this name and a term decides; later ones are not tried.
    if (!text) return false;
    value = *text;
    return true;
  }
  return false;
}

std::string Localization::ApplyParameters(std::string_view text, std::span<const TermParameter> parameters) const {
  std::string result;
  result.reserve(text.size());
  std::string value;
  std::size_t position = 0;
  while (true) {
    // Searching starts after the previous placeholder in the source text, so inserted values are
    // never scanned for placeholders themselves.
    const std::size_t firstOpen = text.find(kOpenPlaceholder, position);
    if (firstOpen == std::string_view::npos) break;
    const std::size_t close = text.find(kClosePlaceholder, firstOpen + kOpenPlaceholder.size());
    if (close == std::string_view::npos) break;
    // In "{[a {[B]}" only the innermost opening belongs to the placeholder.
    const std::size_t open = text.rfind(kOpenPlaceholder, close - kOpenPlaceholder.size());
    // For "{[RANDOM_NATION#gen]}" open is 0, close is 19 and end is 21; the name is
    // "RANDOM_NATION" and the form "gen". In "{[a {[B]}" close is 7 and open is 4, so "{[a " is
    // copied as ordinary text.
    const std::size_t end = close + kClosePlaceholder.size();
    result.append(text.substr(position, open - position));
    const std::string_view placeholder =
        text.substr(open + kOpenPlaceholder.size(), close - open - kOpenPlaceholder.size());
    const std::size_t separator = placeholder.find(kNameFormSeparator);
    const std::string_view name = placeholder.substr(0, separator);
    const std::string_view form =
        separator == std::string_view::npos ? std::string_view() : placeholder.substr(separator + 1);
    if ((!form.empty() && FindNameForm(name, form, parameters, value)) || FindParameter(name, parameters, value)) {
      // Forms are written as they stand inside a sentence ("the Balkans").
      const bool opensText = open == 0 && !form.empty();
      // The capital also applies when the form was not found and the plain value is used. Only a
      // to z change; other first bytes, such as those of multi-byte letters, are left alone.
      if (opensText && !value.empty() && value[0] >= 'a' && value[0] <= 'z') value[0] = static_cast<char>(value[0] - 'a' + 'A');
      result += value;
    } else {
      result.append(text.substr(open, end - open));
    }
    position = end;
  }
  result.append(text.substr(position));
  return result;
}

void Localization::RegisterGlobalParameterProvider(const GlobalParameterProvider* provider) {
  // Null and repeated registrations are ignored, so a provider is in the list once at most and one
  // unregistration removes it.
  if (provider && std::find(providers_.begin(), providers_.end(), provider) == providers_.end()) {
    providers_.push_back(provider);
  }
}

void Localization::UnregisterGlobalParameterProvider(const GlobalParameterProvider* provider) {
  std::erase(providers_, provider);
}

}  // namespace manifesto
