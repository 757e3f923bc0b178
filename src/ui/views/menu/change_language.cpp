/*
 * Keeps an index into the shipped languages and moves it with the arrows. Init must run first: it
 * copies the codes, restores the stored index and, on a first start, applies a language at once.
 * Until then languagesCount is 0, which turns the other methods into no-ops before they reach the
 * null pointers.
 */
#include "ui/views/menu/change_language.h"

#include <algorithm>

#include "game/stored_keys.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "ui/text.h"

namespace manifesto {

void ChangeLanguage::Init(Localization& localization, Preferences& preferences) {
  localization_ = &localization;
  preferences_ = &preferences;
  languages.clear();
  for (const LanguageInfo& language : localization.Languages()) languages.push_back(language.code);
  languagesCount = languages.size();
  if (languagesCount == 0) {
    LogError("ChangeLanguage: no languages are shipped");
    return;
  }
  const int stored = ReadInt(preferences, keys::LanguageIndex);
  languageIndex = 0;
  if (stored >= 0 && static_cast<std::size_t>(stored) < languagesCount) {
    languageIndex = static_cast<std::size_t>(stored);
  } else {
    LogError("ChangeLanguage: stored LanguageIndex " + std::to_string(stored) + " is not a shipped language; using 0");
  }
  // Runs until a choice has been stored. SetLanguage is called even if the device's language isn't
  // shipped, so the index chosen above is then applied and stored.
  if (ReadInt(preferences, keys::LanguageIsSet) == 0) {
    const std::string device = localization.DeviceLanguage();
    if (std::ranges::find(languages, device) != languages.end()) {
      languageIndex = 0;
      for (std::size_t index = 0; index < languagesCount; ++index) {
        if (device.find(languages[index]) != std::string::npos) {
          languageIndex = index;
          break;
        }
      }
    }
    SetLanguage();
  }
  ShowName();
}

void ChangeLanguage::NextLanguage() {
  if (languageIndex + 1 >= languagesCount) return;
  ++languageIndex;
  ShowName();
}

void ChangeLanguage::PrevLanguage() {
  // The index is unsigned, so a step below 0 would wrap to a huge value.
  if (languageIndex > 0) --languageIndex;
  ShowName();
}

void ChangeLanguage::SetLanguage() {
  if (!localization_ || languageIndex >= languagesCount) return;
  localization_->SetCurrentLanguage(languages[languageIndex]);
  // The position in the shipped list is stored, not the code, so the order of that list is part of
  // the saved data.
  Write(*preferences_, keys::LanguageIndex, static_cast<int>(languageIndex));
  Write(*preferences_, keys::LanguageIsSet, 1);
}

void ChangeLanguage::ShowName() {
  if (languageIndex >= languagesCount) return;
  // Each language is named in its own tongue, so the texts are literal.
  const std::string& name = localization_->Languages()[languageIndex].name;
  if (languageText) languageText->SetLiteral(name);
  if (settingsLanguageText) settingsLanguageText->SetLiteral(name);
}

}  // namespace manifesto
