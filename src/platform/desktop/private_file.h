// Small files the game keeps for the user in the data folder (its online account, the reminder
// schedule): read whole, and replaced at once through a temporary file readable by the user alone.
#pragma once

#include <optional>
#include <string>

namespace manifesto {

// None when the file cannot be read (a first run has none).
std::optional<std::string> ReadWholeFile(const std::string& path);
// False with `error` set when it could not be written; the old file is then left as it was.
bool WritePrivateFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace manifesto
