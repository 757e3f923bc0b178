// A headless SDL platform of a given window size, for tests that draw with SDL or feed it events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/sdl/sdl_platform.h"

namespace manifesto {

// Null, with the test failed, when SDL cannot start.
inline std::unique_ptr<SdlPlatform> MakeHeadlessPlatform(int width, int height) {
  PlatformOptions options;
  options.width = width;
  options.height = height;
  options.headless = true;
  std::string error;
  std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(options, error);
  if (!platform) ADD_FAILURE() << error;
  return platform;
}

}  // namespace manifesto
