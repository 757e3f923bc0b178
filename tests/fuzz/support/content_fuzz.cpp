/*
 * Writes each fuzz input over one file of a temporary copy of the content folder, then runs the
 * given loader on that copy. The copy is made at the first input and shared by later ones, so the
 * source folder is never written to.
 */
#include "support/content_fuzz.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace manifesto {

namespace {

// Made once per process, removed at its exit.
class ContentCopy {
 public:
  ContentCopy() {
    std::string pattern = (std::filesystem::temp_directory_path() / "manifesto-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    root_ = pattern;
    std::filesystem::copy(MANIFESTO_SOURCE_DIR "/content", root_ / "content",
                          std::filesystem::copy_options::recursive);
  }
  ~ContentCopy() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
  }
  std::filesystem::path Content() const { return root_ / "content"; }

 private:
  std::filesystem::path root_;
};

}  // namespace

int FuzzContentFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size, const ContentLoad& load) {
  static const ContentCopy copy;
  const std::filesystem::path file = copy.Content() / relativePath;
  {
    // The inner scope closes the stream, so the bytes are flushed before the loader opens the
    // file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ContentErrors errors(ContentErrors::Logging::Off);
  load(copy.Content().string(), errors);
  return 0;
}

}  // namespace manifesto
