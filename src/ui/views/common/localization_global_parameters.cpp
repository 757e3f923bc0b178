// Each global parameter by name; anything unknown stays as written in the text.
#include "ui/views/common/localization_global_parameters.h"

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "platform/engine.h"
#include "platform/localization.h"

namespace manifesto {

LocalizationGlobalParameters& LocalizationGlobalParameters::For(Engine& engine) {
  // Looking for a living instance first keeps repeated calls from creating and registering a
  // second provider.
  if (LocalizationGlobalParameters* provider = engine.Instance<LocalizationGlobalParameters>()) return *provider;
  auto& provider = engine.scenes().Instantiate<LocalizationGlobalParameters>();
  provider.DontDestroyOnLoad();
  return provider;
}

// From here on the localization holds a pointer to this object, which OnDestroy() has to take
// back.
void LocalizationGlobalParameters::Awake() {
  engine().localization().RegisterGlobalParameterProvider(this);
  registered_ = true;
}

// Unregisters so that the localization isn't left with a pointer to a destroyed object. The flag
// skips this if Awake() never ran, and makes a second call harmless.
void LocalizationGlobalParameters::OnDestroy() {
  if (registered_) engine().localization().UnregisterGlobalParameterProvider(this);
  registered_ = false;
}

// Compares the name exactly, case included, and reads the value afresh at each call, so a changed
// ideology or nation shows up the next time a text is resolved.
std::optional<std::string> LocalizationGlobalParameters::GetParameterValue(std::string_view name) const {
  if (!Engine::Exists()) return std::nullopt;
  Engine& current = Engine::Current();
  const Localization& localization = current.localization();
  const MyGameManager* manager = MyGameManager::Instance();
  if (name == "IDEOLOGY_NAME") {
    if (!manager) return std::nullopt;
    return localization.GetTranslation(manager->Ideology().nameTerm);
  }
  if (name == "IDEOLOGY_CUSTOM_NAME") {
    if (!manager) return std::nullopt;
    // Returned as it is, without a translation, unlike the ideology's own name above.
    return manager->IdeologyCustomName();
  }
  if (name == "PREV_IDEOLOGY_NAME") {
    if (!manager || !manager->PrevIdeology()) return std::nullopt;
    return localization.GetTranslation(manager->PrevIdeology()->nameTerm);
  }
  if (name == "PREV_DIFFICULT") {
    // Only the stored indices 0 and 1 have a word; any other value leaves the parameter
    // unresolved.
    switch (ReadInt(current.preferences(), keys::PrevDifficultIndex)) {
      case 0: return localization.GetTranslation("LOW");
      case 1: return localization.GetTranslation("NORMAL");
      default: return std::nullopt;
    }
  }
  if (name == "FIRST_SELECTED_NATION") {
    const LevelManager* level = LevelManager::Instance();
    // The range is checked before the cast to NationId; a negative index means that no nation has
    // been selected.
    if (!level || level->FirstSelectedNationIndex() < 0 || level->FirstSelectedNationIndex() >= kNationCount) {
      return std::nullopt;
    }
    const Nation* nation = level->GetNationById(static_cast<NationId>(level->FirstSelectedNationIndex()));
    if (!nation) return std::nullopt;
    return localization.GetTranslation(nation->NationItem().name);
  }
  return std::nullopt;
}

// On failure `value` is left untouched, so the caller must go by the returned flag.
bool LocalizationGlobalParameters::TryGetParameter(std::string_view name, std::string& value) const {
  std::optional<std::string> found = GetParameterValue(name);
  if (!found) return false;
  value = std::move(*found);
  return true;
}

}  // namespace manifesto
