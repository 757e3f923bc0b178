// Who listens to which node: a write (here or, through the storage, on another instance) wakes its streams.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace manifesto::server {

class ChangeListener {
 public:
  virtual ~ChangeListener() = default;
  // May run on any thread; a listener moves the work onto its own.
  virtual void OnNodeChanged() = 0;
};

class ChangeHub {
 public:
  void Add(const std::string& node, const std::shared_ptr<ChangeListener>& listener);
  void Remove(const std::string& node, const ChangeListener* listener);
  void Notify(const std::string& node);

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::vector<std::weak_ptr<ChangeListener>>> listeners_;
};

}  // namespace manifesto::server
