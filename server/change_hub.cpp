/*
 * Keeps weak references to listeners by node name and wakes them when a node changes. Registering
 * does not keep a listener alive, and one mutex guards the map.
 */
#include "server/change_hub.h"

#include <algorithm>

namespace manifesto::server {

void ChangeHub::Add(const std::string& node, const std::shared_ptr<ChangeListener>& listener) {
  std::lock_guard lock(mutex_);
  listeners_[node].push_back(listener);
}

void ChangeHub::Remove(const std::string& node, const ChangeListener* listener) {
  std::lock_guard lock(mutex_);
  const auto found = listeners_.find(node);
  if (found == listeners_.end()) return;
  // Expired entries are swept out along with the given listener.
  std::erase_if(found->second, [&](const std::weak_ptr<ChangeListener>& weak) {
    const auto strong = weak.lock();
    return !strong || strong.get() == listener;
  });
  if (found->second.empty()) listeners_.erase(found);
}

void ChangeHub::Notify(const std::string& node) {
  std::vector<std::shared_ptr<ChangeListener>> woken;
  {
    std::lock_guard lock(mutex_);
    const auto found = listeners_.find(node);
    if (found == listeners_.end()) return;
    for (const auto& weak : found->second) {
      if (auto strong = weak.lock()) woken.push_back(std::move(strong));
    }
  }
  // Called outside the lock, so a listener may call Add or Remove without deadlock; the strong
  // references keep it alive meanwhile.
  for (const auto& listener : woken) listener->OnNodeChanged();
}

}  // namespace manifesto::server
