// Every key the game keeps in the stored preferences: its text, type, default and family.
// Profile keys survive the wipe that ends a level; level keys are deleted by it.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace manifesto {

class Preferences;

enum class StoredType { Int, Float, String };
enum class KeyFamily { Profile, Level };

struct StoredKey {
  std::string_view name;
  StoredType type;
  KeyFamily family;
  // Read when the key is missing, unless the owner reads it only when present.
  float defaultValue = 0;
  bool onlyIfPresent = false;
  // Keys built as name + suffix ("NationData_US", "SlotData_1001").
  bool isPrefix = false;
};

namespace keys {
using enum StoredType;
using enum KeyFamily;

// Profile.
inline constexpr StoredKey IdeologiesData{"IdeologiesData", String, Profile};
inline constexpr StoredKey IdeologyIndex{"IdeologyIndex", Int, Profile};
inline constexpr StoredKey Difficult{"Difficult", Int, Profile};
inline constexpr StoredKey PrevIdeologyIndex{"PrevIdeologyIndex", Int, Profile, 0, true};
inline constexpr StoredKey PrevDifficultIndex{"PrevDifficultIndex", Int, Profile};
inline constexpr StoredKey FreedomModeData{"FreedomModeData", String, Profile};
inline constexpr StoredKey FirstEnter{"FirstEnter", Int, Profile};
inline constexpr StoredKey Tutorial{"Tutorial", Int, Profile};
inline constexpr StoredKey FirstSuccefullGame{"FirstSuccefullGame", Int, Profile};
inline constexpr StoredKey LanguageIndex{"LanguageIndex", Int, Profile};
inline constexpr StoredKey LanguageIsSet{"LanguageIsSet", Int, Profile};
inline constexpr StoredKey MusicVolume{"MusicVolume", Float, Profile, 0, true};
inline constexpr StoredKey SoundVolume{"SoundVolume", Float, Profile, 0, true};
inline constexpr StoredKey RewarderAdsCount{"RewarderAdsCount", Int, Profile};
inline constexpr StoredKey RewarderAdsStartTime{"RewarderAdsStartTime", String, Profile, 0, true};
// Which released news open their popup: 0 all, 1 important, 2 none (NewsPopupChoice).
inline constexpr StoredKey NewsPopups{"NewsPopups", Int, Profile};

// Level.
inline constexpr StoredKey ResumeGame{"ResumeGame", Int, Level};
inline constexpr StoredKey IdeologyCustomName{"IdeologyCustomName", String, Level, 0, true};
inline constexpr StoredKey LevelState{"LevelState", String, Level, 0, true};
inline constexpr StoredKey ReleasedNews{"ReleasedNews", String, Level};
inline constexpr StoredKey NationData{"NationData_", String, Level, 0, false, true};
inline constexpr StoredKey SlotData{"SlotData_", Int, Level, 0, true, true};
inline constexpr StoredKey Money{"Money", Float, Level};
inline constexpr StoredKey MoneyPerSecond{"MoneyPerSecond", Float, Level};
inline constexpr StoredKey Propaganda{"Propaganda", Float, Level};
inline constexpr StoredKey Appeal{"Appeal", Float, Level};
inline constexpr StoredKey Community{"Community", Float, Level};
inline constexpr StoredKey Reaction{"Reaction", Float, Level};
inline constexpr StoredKey ReactionWarningValue{"ReactionWarningValue", Float, Level, 0, true};
inline constexpr StoredKey ReactionByPerksModifier{"ReactionByPerksModifier", Float, Level, 0, true};
inline constexpr StoredKey ProbabilityDiscontent{"probabilityDiscontent", Float, Level, 0, true};
inline constexpr StoredKey ResistanceProbability{"resistanceProbability", Float, Level, 0, true};
inline constexpr StoredKey ResistancePrice{"ResistancePrice", Float, Level, 0, true};
inline constexpr StoredKey CommunityAdditionValue{"communityAdditionValue", Float, Level, 0, true};
inline constexpr StoredKey ReputationBonus{"reputationBonus", Float, Level};
inline constexpr StoredKey ReputationCalculated{"reputationCalculated", Float, Level};
inline constexpr StoredKey Recession{"recession", Float, Level};
inline constexpr StoredKey IncomeDecreaseMode{"incomeDecreaseMode", Int, Level};
inline constexpr StoredKey AppealDecreaseMode{"appealDecreaseMode", Int, Level, 0, true};
inline constexpr StoredKey AppealDecreaseValue{"appealDecreaseValue", Float, Level, 0, true};
inline constexpr StoredKey CommunityDecreaseMode{"communityDecreaseMode", Int, Level, 0, true};
inline constexpr StoredKey CommunityDecreaseValue{"communityDecreaseValue", Float, Level, 0, true};
inline constexpr StoredKey ExterminatedModifier{"exterminatedModifier", Float, Level, 0, true};
inline constexpr StoredKey Fake{"fake", Float, Level};
inline constexpr StoredKey Fear{"fear", Float, Level};
inline constexpr StoredKey MilitaryPower{"militaryPower", Int, Level};
inline constexpr StoredKey StateCoupPrice{"stateCoupPrice", Int, Level, 20};
inline constexpr StoredKey MilitaryOperationPrice{"militaryOperationPrice", Int, Level, 20};
inline constexpr StoredKey StateCoupInUseNation{"stateCoupInUseNation", String, Level, 0, true};
inline constexpr StoredKey MilitaryOperationInUseNation{"militaryOperationInUseNation", String, Level, 0, true};
inline constexpr StoredKey FirstNationIsCompleted{"FirstNationIsCompleted", Int, Level};
inline constexpr StoredKey FirstSelectedNation{"FirstSelectedNation", Int, Level, 0, true};
inline constexpr StoredKey FirstResistanceNation{"firstResistanceNation", Int, Level};
inline constexpr StoredKey NationCompleteNewsReleased{"nationCompleteNewsReleased", Int, Level};
inline constexpr StoredKey PropagandaReactionCompleted{"PropagandaReactionCompleted", Int, Level};
inline constexpr StoredKey AppealReactionCompleted{"AppealReactionCompleted", Int, Level};
inline constexpr StoredKey Day{"Day", Int, Level, 0, true};
inline constexpr StoredKey Month{"Month", Int, Level, 0, true};
inline constexpr StoredKey Year{"Year", Int, Level, 0, true};
inline constexpr StoredKey DaysFromStart{"DaysFromStart", Int, Level, 0, true};
inline constexpr StoredKey SecondsFromStart{"SecondsFromStart", Int, Level, 0, true};
inline constexpr StoredKey NewGamePerksFirstEnter{"NewGamePerksFirstEnter", Int, Level, 1};
inline constexpr StoredKey FirstImperialWarOpen{"FirstImperialWarOpen", Int, Level, 1};
}  // namespace keys

inline constexpr std::array kStoredKeys = {
    keys::IdeologiesData, keys::IdeologyIndex, keys::Difficult, keys::PrevIdeologyIndex, keys::PrevDifficultIndex,
    keys::FreedomModeData, keys::FirstEnter, keys::Tutorial, keys::FirstSuccefullGame, keys::LanguageIndex,
    keys::LanguageIsSet, keys::MusicVolume, keys::SoundVolume, keys::RewarderAdsCount, keys::RewarderAdsStartTime,
    keys::NewsPopups,
    keys::ResumeGame, keys::IdeologyCustomName, keys::LevelState, keys::ReleasedNews, keys::NationData,
    keys::SlotData, keys::Money, keys::MoneyPerSecond, keys::Propaganda, keys::Appeal, keys::Community,
    keys::Reaction, keys::ReactionWarningValue, keys::ReactionByPerksModifier, keys::ProbabilityDiscontent,
    keys::ResistanceProbability, keys::ResistancePrice, keys::CommunityAdditionValue, keys::ReputationBonus,
    keys::ReputationCalculated, keys::Recession, keys::IncomeDecreaseMode, keys::AppealDecreaseMode,
    keys::AppealDecreaseValue, keys::CommunityDecreaseMode, keys::CommunityDecreaseValue, keys::ExterminatedModifier,
    keys::Fake, keys::Fear, keys::MilitaryPower, keys::StateCoupPrice, keys::MilitaryOperationPrice,
    keys::StateCoupInUseNation, keys::MilitaryOperationInUseNation, keys::FirstNationIsCompleted,
    keys::FirstSelectedNation, keys::FirstResistanceNation, keys::NationCompleteNewsReleased,
    keys::PropagandaReactionCompleted, keys::AppealReactionCompleted, keys::Day, keys::Month, keys::Year,
    keys::DaysFromStart, keys::SecondsFromStart, keys::NewGamePerksFirstEnter, keys::FirstImperialWarOpen,
};

// Typed reads that apply the table's default for a missing key.
int ReadInt(const Preferences& preferences, const StoredKey& key);
float ReadFloat(const Preferences& preferences, const StoredKey& key);
std::string ReadString(const Preferences& preferences, const StoredKey& key);
bool ReadFlag(const Preferences& preferences, const StoredKey& key);  // exactly 1
bool Has(const Preferences& preferences, const StoredKey& key);

void Write(Preferences& preferences, const StoredKey& key, int value);
void Write(Preferences& preferences, const StoredKey& key, float value);
void Write(Preferences& preferences, const StoredKey& key, std::string_view value);
void WriteFlag(Preferences& preferences, const StoredKey& key, bool value);

}  // namespace manifesto
