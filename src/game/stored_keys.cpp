/*
 * Reads and writes the preferences through the key table, so that callers get usable values even
 * from damaged storage. Numbers outside a key's range are logged and replaced by its default, and
 * long texts are cut. The checks sit on the reading side only: writes store what they are given.
 */
#include "game/stored_keys.h"

#include <cmath>
#include <cstdio>

#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/utf8.h"

namespace manifesto {

namespace {

// Ten significant digits keep log lines short: 20 prints as 20, and 1e15 as 1e+15.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// Both bounds are inclusive, so the largest float, which ReactionWarningValue may hold, still
// passes.
bool InRange(const StoredKey& key, double value) {
  return std::isfinite(value) && value >= key.lowest && value <= key.highest;
}

void LogOutOfRange(const StoredKey& key, double value) {
  LogError("Stored \"" + std::string(key.name) + "\" holds " + Number(value) + ", not a number from " +
           Number(key.lowest) + " to " + Number(key.highest) + "; using " + Number(key.defaultValue));
}

}  // namespace

// A stored Year of 0 is below 1 and reads as 2023. The bad value stays stored until something
// writes the key.
int ReadInt(const Preferences& preferences, const StoredKey& key) {
  const int fallback = static_cast<int>(key.defaultValue);
  const int value = preferences.GetInt(key.name, fallback);
  if (InRange(key, value)) return value;
  LogOutOfRange(key, value);
  return fallback;
}

float ReadFloat(const Preferences& preferences, const StoredKey& key) {
  const float value = preferences.GetFloat(key.name, key.defaultValue);
  if (InRange(key, value)) return value;
  LogOutOfRange(key, value);
  return key.defaultValue;
}

std::string ReadString(const Preferences& preferences, const StoredKey& key) {
  std::string text = preferences.GetString(key.name);
  // A maxLength of 0 means no limit.
  if (key.maxLength == 0 || CountCodePoints(text) <= key.maxLength) return text;
  LogError("Stored \"" + std::string(key.name) + "\" is " + std::to_string(text.size()) + " bytes long; cut to " +
           std::to_string(key.maxLength) + " characters");
  // The limit counts code points but resize takes bytes: 30 two-byte characters under a limit of
  // 24 are cut to 48 bytes.
  text.resize(PrefixBytes(text, key.maxLength));
  return text;
}

bool ReadFlag(const Preferences& preferences, const StoredKey& key) { return ReadInt(preferences, key) == 1; }

bool Has(const Preferences& preferences, const StoredKey& key) { return preferences.HasKey(key.name); }

// The overload picks the stored type, not key.type, so the argument must have the type the table
// gives.
void Write(Preferences& preferences, const StoredKey& key, int value) { preferences.SetInt(key.name, value); }

void Write(Preferences& preferences, const StoredKey& key, float value) { preferences.SetFloat(key.name, value); }

void Write(Preferences& preferences, const StoredKey& key, std::string_view value) {
  preferences.SetString(key.name, value);
}

void WriteFlag(Preferences& preferences, const StoredKey& key, bool value) { Write(preferences, key, value ? 1 : 0); }

}  // namespace manifesto
