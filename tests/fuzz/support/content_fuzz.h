// Content loaders under fuzzing: each input becomes one file of a private copy of the shipped
// content, and the loader reads that copy with its error log silenced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "game/content_errors.h"

namespace manifesto {

using ContentLoad = std::function<void(const std::string& contentDir, ContentErrors& errors)>;

// Writes the input over `relativePath` of the copy and runs `load` on it; returns 0 for libFuzzer.
int FuzzContentFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size, const ContentLoad& load);

}  // namespace manifesto
