// manifesto-sim: the level without video or audio, and the content check.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/runtime/content_check.h"
#include "app/runtime/data_folder.h"

namespace {

constexpr const char* kUsage =
    "usage: manifesto-sim [flags]\n"
    "  --check-content   validate every content file and print the counts\n"
    "  --help            show this help\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  bool checkContent = false;
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argument == "--check-content") {
      checkContent = true;
      continue;
    }
    std::fprintf(stderr, "manifesto-sim: unknown flag '%s' (see --help)\n", argument.c_str());
    return 2;
  }
  if (!checkContent) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return manifesto::CheckContent(manifesto::ContentFolder(), std::cout) == 0 ? 0 : 1;
}
