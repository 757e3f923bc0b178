// What the sessions of one service share: settings, storage, routes, the change hub and the open sessions.
#pragma once

#include "server/api.h"
#include "server/change_hub.h"
#include "server/service_options.h"
#include "server/storage.h"

#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace manifesto::server {

// An open connection that a graceful stop must end.
class Session {
 public:
  virtual ~Session() = default;
  // Finishes what is under way, then closes; may be called from any thread.
  virtual void Shutdown() = 0;
};

struct ServiceCore {
  ServiceCore(ServiceOptions serviceOptions, std::unique_ptr<Storage> serviceStorage)
      : options(std::move(serviceOptions)), storage(std::move(serviceStorage)), api(options, *storage, hub) {}
  ~ServiceCore() { storage->StopWatching(); }

  void Register(const std::shared_ptr<Session>& session) {
    std::lock_guard lock(sessionsMutex);
    sessions[session.get()] = session;
  }
  void Unregister(const Session* session) {
    std::lock_guard lock(sessionsMutex);
    sessions.erase(session);
  }

  ServiceOptions options;
  std::unique_ptr<Storage> storage;
  ChangeHub hub;
  Api api;
  std::atomic<bool> stopping{false};
  std::mutex sessionsMutex;
  std::unordered_map<const Session*, std::weak_ptr<Session>> sessions;
  // Requests wait for the storage on these threads, so that a network thread never blocks on a commit and
  // writers arriving together share one (see SqliteStorage::Mutate).
  boost::asio::thread_pool requestPool{static_cast<std::size_t>(StorageThreads(options))};
};

}  // namespace manifesto::server
