// The parameters any translated text may embed ("{[IDEOLOGY_NAME]}"), resolved from the game
// manager, the stored preferences and the running level.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/global_parameter_provider.h"
#include "platform/scene_object.h"

namespace manifesto {

class Engine;

class LocalizationGlobalParameters : public SceneObject, public GlobalParameterProvider {
 public:
  LocalizationGlobalParameters() : SceneObject("LocalizationGlobalParameters") {}

  // The engine's provider, created, registered and kept across scene loads on first use.
  static LocalizationGlobalParameters& For(Engine& engine);

  // None for an unknown name or a value that cannot be known yet.
  std::optional<std::string> GetParameterValue(std::string_view name) const;
  bool TryGetParameter(std::string_view name, std::string& value) const override;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool registered_ = false;
};

}  // namespace manifesto
