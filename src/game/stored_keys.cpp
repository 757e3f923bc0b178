/*
 * Turns each read or write of a table key into the matching typed Preferences call, supplying the
 * key's text and, for numbers, its default.
 */
#include "game/stored_keys.h"

#include "platform/preferences.h"

namespace manifesto {

// Defaults are kept as float, so 20 comes back as the int 20 and a fraction would be cut off.
int ReadInt(const Preferences& preferences, const StoredKey& key) {
  return preferences.GetInt(key.name, static_cast<int>(key.defaultValue));
}

float ReadFloat(const Preferences& preferences, const StoredKey& key) {
  return preferences.GetFloat(key.name, key.defaultValue);
}

std::string ReadString(const Preferences& preferences, const StoredKey& key) { return preferences.GetString(key.name); }

// Values other than 1, such as 2 or -1, read as false.
bool ReadFlag(const Preferences& preferences, const StoredKey& key) { return ReadInt(preferences, key) == 1; }

bool Has(const Preferences& preferences, const StoredKey& key) { return preferences.HasKey(key.name); }

void Write(Preferences& preferences, const StoredKey& key, int value) { preferences.SetInt(key.name, value); }

void Write(Preferences& preferences, const StoredKey& key, float value) { preferences.SetFloat(key.name, value); }

void Write(Preferences& preferences, const StoredKey& key, std::string_view value) {
  preferences.SetString(key.name, value);
}

void WriteFlag(Preferences& preferences, const StoredKey& key, bool value) { Write(preferences, key, value ? 1 : 0); }

}  // namespace manifesto
