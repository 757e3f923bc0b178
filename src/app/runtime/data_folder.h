// Where the game keeps saves, logs and shared images, and where it reads its content.
#pragma once

#include <memory>
#include <string>

namespace manifesto {

// $XDG_DATA_HOME/manifesto, else ~/.local/share/manifesto.
std::string DefaultDataFolder();
// $MANIFESTO_CONTENT_DIR when set, else the content folder of the source tree the game was built from.
std::string ContentFolder();
// Creates the folder and its parents; false with the reason when it cannot.
bool EnsureFolder(const std::string& path, std::string& error);
// Empty when the folder a file is to be written to exists (or the path names none); else the
// problem, found before a run that would lose the file at its end.
std::string MissingFolderOf(const std::string& file);

// The data folder held by this process (an exclusive lock on its "manifesto.lock") until it is
// destroyed, so that a second game or simulator on the folder cannot overwrite the first one's level.
class DataFolderLock {
 public:
  // Null with the reason when another process holds the folder or the lock file cannot be made.
  static std::unique_ptr<DataFolderLock> Acquire(const std::string& folder, std::string& error);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}
  int descriptor_;
};

}  // namespace manifesto
