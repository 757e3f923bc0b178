// The global parameters resolve from the game manager and the stored values, and reach every
// translated text once the provider is registered.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "platform/localization.h"
#include "support/startup_scenes.h"
#include "support/test_engine.h"
#include "ui/views/common/localization_global_parameters.h"

namespace manifesto {
namespace {

class GlobalParametersTest : public ::testing::Test {
 protected:
  GlobalParametersTest() {
    // The scenes must be registered before one can be loaded by its name. Loading the startup
    // scene and running a frame comes before the tests, which dereference
    // MyGameManager::Instance() without a null check.
    RegisterStartupScenes(engine_, true);
    engine_.scenes().LoadScene(kStartupScene);
    engine_.RunFrame(1.0f / 60);
    // The fixture only borrows the provider. The frame after this lets it settle in before a test
    // resolves parameters through the localization.
    provider_ = &LocalizationGlobalParameters::For(engine_);
    engine_.RunFrame(1.0f / 60);
  }

  TestEngine engine_;
  LocalizationGlobalParameters* provider_ = nullptr;
};

TEST_F(GlobalParametersTest, TheIdeologyParametersComeFromTheGameManager) {
  MyGameManager& manager = *MyGameManager::Instance();
  manager.SelectIdeology(IdeologyType::Imperialism);
  manager.SetIdeologyCustomName("Red Dawn");
  // The value is the ideology's term and not a translated name, while the custom name below is
  // passed on as the player's own text.
  EXPECT_EQ(provider_->GetParameterValue("IDEOLOGY_NAME"), "Ideologies/1");
  EXPECT_EQ(provider_->GetParameterValue("IDEOLOGY_CUSTOM_NAME"), "Red Dawn");
  EXPECT_EQ(engine_.localization().ApplyParameters("We are {[IDEOLOGY_CUSTOM_NAME]}."), "We are Red Dawn.");
}

TEST_F(GlobalParametersTest, ThePreviousDifficultyReadsOnlyTheTwoLowerLevels) {
  const std::pair<int, std::optional<std::string>> cases[] = {
      {0, "LOW"}, {1, "NORMAL"}, {2, std::nullopt}, {-1, std::nullopt}};
  for (const auto& [stored, expected] : cases) {
    // Each row overwrites the same key and asks the same provider, so the value has to be read
    // anew at each call. Indices outside 0 and 1 give no value, not a nearest level.
    Write(engine_.preferences(), keys::PrevDifficultIndex, stored);
    EXPECT_EQ(provider_->GetParameterValue("PREV_DIFFICULT"), expected) << stored;
  }
}

TEST_F(GlobalParametersTest, UnknownAndNotYetKnownParametersAreNone) {
  EXPECT_EQ(provider_->GetParameterValue("NO_SUCH_PARAMETER"), std::nullopt);
  EXPECT_EQ(provider_->GetParameterValue(""), std::nullopt);
  // No level runs, so no first nation is known; no game was played before.
  EXPECT_EQ(provider_->GetParameterValue("FIRST_SELECTED_NATION"), std::nullopt);
  EXPECT_EQ(provider_->GetParameterValue("PREV_IDEOLOGY_NAME"), std::nullopt);
  // No value differs from an empty one: the placeholder stays in the text as written instead of
  // vanishing.
  EXPECT_EQ(engine_.localization().ApplyParameters("{[NO_SUCH_PARAMETER]}"), "{[NO_SUCH_PARAMETER]}");
}

TEST_F(GlobalParametersTest, OneProviderServesTheEngineAcrossSceneLoads) {
  engine_.scenes().LoadScene(kMenuScene);
  engine_.RunFrame(1.0f / 60);
  // The addresses are compared, so a second provider with equal values would not pass. The rename
  // below then shows that the one provider still reaches the current manager after the load.
  EXPECT_EQ(&LocalizationGlobalParameters::For(engine_), provider_);
  MyGameManager::Instance()->SetIdeologyCustomName("Green");
  EXPECT_EQ(engine_.localization().ApplyParameters("{[IDEOLOGY_CUSTOM_NAME]}"), "Green");
}

}  // namespace
}  // namespace manifesto
