// Every key the game keeps in the stored preferences: its text, type, default and family.
// Profile keys survive the wipe that ends a level; level keys are deleted by it.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>

namespace manifesto {

class Preferences;

// Decides which of the three values read for a key ResetLevelData writes back, so it must match
// the type the key is written with.
enum class StoredType { Int, Float, String };
// A level value marked Profile would carry over into the next game, and a profile value marked
// Level would be lost when a level ends.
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
  // The values the key can hold; a stored number outside them, or not finite, reads as the default.
  double lowest = std::numeric_limits<float>::lowest();
  double highest = std::numeric_limits<float>::max();
  // Texts are cut to this many code points on read, the most the interface shows.
  std::size_t maxLength = 0;
};

namespace keys {
using enum StoredType;
using enum KeyFamily;

// Profile.
inline constexpr StoredKey IdeologiesData{"IdeologiesData", String, Profile};
inline constexpr StoredKey IdeologyIndex{"IdeologyIndex", Int, Profile};
inline constexpr StoredKey Difficult{.name = "Difficult", .type = Int, .family = Profile, .lowest = 0, .highest = 2};
// -1: no previous level to show.
inline constexpr StoredKey PrevIdeologyIndex{.name = "PrevIdeologyIndex",
                                             .type = Int,
                                             .family = Profile,
                                             .defaultValue = -1,
                                             .onlyIfPresent = true,
                                             .lowest = -1,
                                             .highest = 8};
inline constexpr StoredKey PrevDifficultIndex{
    .name = "PrevDifficultIndex", .type = Int, .family = Profile, .lowest = -1, .highest = 2};
inline constexpr StoredKey FreedomModeData{"FreedomModeData", String, Profile};
inline constexpr StoredKey FirstEnter{"FirstEnter", Int, Profile};
inline constexpr StoredKey Tutorial{"Tutorial", Int, Profile};
// The settings' "Replay tutorial" switch: the next new level sets "Tutorial" back to 0.
inline constexpr StoredKey ReplayTutorial{.name = "ReplayTutorial", .type = Int, .family = Profile, .lowest = 0, .highest = 1};
inline constexpr StoredKey FirstSuccefullGame{"FirstSuccefullGame", Int, Profile};
inline constexpr StoredKey LanguageIndex{"LanguageIndex", Int, Profile};
inline constexpr StoredKey LanguageIsSet{"LanguageIsSet", Int, Profile};
// Mixer levels in decibels, from off (-80) to full (0).
inline constexpr StoredKey MusicVolume{
    .name = "MusicVolume", .type = Float, .family = Profile, .onlyIfPresent = true, .lowest = -80, .highest = 0};
inline constexpr StoredKey SoundVolume{
    .name = "SoundVolume", .type = Float, .family = Profile, .onlyIfPresent = true, .lowest = -80, .highest = 0};
inline constexpr StoredKey RewarderAdsCount{"RewarderAdsCount", Int, Profile};
inline constexpr StoredKey RewarderAdsStartTime{"RewarderAdsStartTime", String, Profile, 0, true};
// Which released news open their popup: 0 all, 1 important, 2 none (NewsPopupChoice).
inline constexpr StoredKey NewsPopups{"NewsPopups", Int, Profile};

// Level.
inline constexpr StoredKey ResumeGame{"ResumeGame", Int, Level};
// The menu's name field takes at most this many characters.
inline constexpr StoredKey IdeologyCustomName{
    .name = "IdeologyCustomName", .type = String, .family = Level, .onlyIfPresent = true, .maxLength = 24};
inline constexpr StoredKey LevelState{"LevelState", String, Level, 0, true};
inline constexpr StoredKey ReleasedNews{"ReleasedNews", String, Level};
inline constexpr StoredKey NationData{"NationData_", String, Level, 0, false, true};
inline constexpr StoredKey SlotData{"SlotData_", Int, Level, 0, true, true};
inline constexpr StoredKey Money{.name = "Money", .type = Float, .family = Level, .lowest = 0, .highest = 1e15};
inline constexpr StoredKey MoneyPerSecond{
    .name = "MoneyPerSecond", .type = Float, .family = Level, .lowest = -1e12, .highest = 1e12};
inline constexpr StoredKey Propaganda{.name = "Propaganda", .type = Float, .family = Level, .lowest = 0, .highest = 1e6};
inline constexpr StoredKey Appeal{.name = "Appeal", .type = Float, .family = Level, .lowest = 0, .highest = 1e6};
inline constexpr StoredKey Community{.name = "Community", .type = Float, .family = Level, .lowest = 0, .highest = 1e6};
// A reaction can reach the world's population (Pacifism's limit).
inline constexpr StoredKey Reaction{.name = "Reaction", .type = Float, .family = Level, .lowest = 0, .highest = 1e12};
// The largest float once the last warning has been given.
inline constexpr StoredKey ReactionWarningValue{
    .name = "ReactionWarningValue", .type = Float, .family = Level, .onlyIfPresent = true, .lowest = 0};
inline constexpr StoredKey ReactionByPerksModifier{"ReactionByPerksModifier", Float, Level, 0, true};
inline constexpr StoredKey ProbabilityDiscontent{"probabilityDiscontent", Float, Level, 0, true};
inline constexpr StoredKey ResistanceProbability{"resistanceProbability", Float, Level, 0, true};
inline constexpr StoredKey ResistancePrice{
    .name = "ResistancePrice", .type = Float, .family = Level, .onlyIfPresent = true, .lowest = 0, .highest = 1e15};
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
inline constexpr StoredKey MilitaryPower{.name = "militaryPower", .type = Int, .family = Level, .lowest = 0, .highest = 1e9};
inline constexpr StoredKey StateCoupPrice{
    .name = "stateCoupPrice", .type = Int, .family = Level, .defaultValue = 20, .lowest = 0, .highest = 1e9};
inline constexpr StoredKey MilitaryOperationPrice{
    .name = "militaryOperationPrice", .type = Int, .family = Level, .defaultValue = 20, .lowest = 0, .highest = 1e9};
inline constexpr StoredKey StateCoupInUseNation{"stateCoupInUseNation", String, Level, 0, true};
inline constexpr StoredKey MilitaryOperationInUseNation{"militaryOperationInUseNation", String, Level, 0, true};
inline constexpr StoredKey FirstNationIsCompleted{"FirstNationIsCompleted", Int, Level};
inline constexpr StoredKey FirstSelectedNation{"FirstSelectedNation", Int, Level, 0, true};
inline constexpr StoredKey FirstResistanceNation{"firstResistanceNation", Int, Level};
inline constexpr StoredKey NationCompleteNewsReleased{"nationCompleteNewsReleased", Int, Level};
inline constexpr StoredKey PropagandaReactionCompleted{"PropagandaReactionCompleted", Int, Level};
inline constexpr StoredKey AppealReactionCompleted{"AppealReactionCompleted", Int, Level};
// The calendar's bounds keep a year, a day count and a second count of a very long level far
// from the end of an int.
// A value out of range reads as the level's start date, 1 January 2023.
inline constexpr StoredKey Day{
    .name = "Day", .type = Int, .family = Level, .defaultValue = 1, .onlyIfPresent = true, .lowest = 1, .highest = 31};
inline constexpr StoredKey Month{
    .name = "Month", .type = Int, .family = Level, .defaultValue = 1, .onlyIfPresent = true, .lowest = 1, .highest = 12};
inline constexpr StoredKey Year{.name = "Year",
                                .type = Int,
                                .family = Level,
                                .defaultValue = 2023,
                                .onlyIfPresent = true,
                                .lowest = 1,
                                .highest = 1e6};
inline constexpr StoredKey DaysFromStart{
    .name = "DaysFromStart", .type = Int, .family = Level, .onlyIfPresent = true, .lowest = 0, .highest = 1e8};
inline constexpr StoredKey SecondsFromStart{
    .name = "SecondsFromStart", .type = Int, .family = Level, .onlyIfPresent = true, .lowest = 0, .highest = 1e9};
// The default of 1 makes a missing key read as a set flag, so a wipe sets it again until another
// value is written. The next key works the same way.
inline constexpr StoredKey NewGamePerksFirstEnter{"NewGamePerksFirstEnter", Int, Level, 1};
inline constexpr StoredKey FirstImperialWarOpen{"FirstImperialWarOpen", Int, Level, 1};
}  // namespace keys

inline constexpr std::array kStoredKeys = {
    keys::IdeologiesData, keys::IdeologyIndex, keys::Difficult, keys::PrevIdeologyIndex, keys::PrevDifficultIndex,
    keys::FreedomModeData, keys::FirstEnter, keys::Tutorial, keys::ReplayTutorial, keys::FirstSuccefullGame, keys::LanguageIndex,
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

// Typed reads that apply the table's default for a missing key, and for a stored number outside the
// key's range or not finite, with one logged line; texts come back cut to the key's length.
int ReadInt(const Preferences& preferences, const StoredKey& key);
float ReadFloat(const Preferences& preferences, const StoredKey& key);
// The numeric defaultValue is not used for text.
std::string ReadString(const Preferences& preferences, const StoredKey& key);
bool ReadFlag(const Preferences& preferences, const StoredKey& key);  // exactly 1
// Tells a missing key from one that holds its default value.
bool Has(const Preferences& preferences, const StoredKey& key);

// The overload follows the argument's C++ type, not key.type, so the caller has to pass the type
// the table names. The wipe reads the value back by that type.
void Write(Preferences& preferences, const StoredKey& key, int value);
void Write(Preferences& preferences, const StoredKey& key, float value);
void Write(Preferences& preferences, const StoredKey& key, std::string_view value);
// False is stored as 0 and not by deleting the key, so Has is true after either value.
void WriteFlag(Preferences& preferences, const StoredKey& key, bool value);

}  // namespace manifesto
