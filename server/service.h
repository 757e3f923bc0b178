// The online service as an object: started on io threads of its own, stopped gracefully from code or a signal.
#pragma once

#include "server/service_options.h"
#include "server/storage.h"

#include <cstdint>
#include <memory>

namespace manifesto::server {

// Opens the storage that `options.storage` names; throws StorageError when it cannot.
std::unique_ptr<Storage> OpenStorage(const ServiceOptions& options);

class Service {
 public:
  // Opens the storage; throws StorageError when it cannot.
  explicit Service(ServiceOptions options);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Binds and starts serving; throws std::system_error when the address cannot be bound.
  void Start();
  // Stops accepting, lets answers under way finish, closes the streams and joins the threads.
  void Stop();
  std::uint16_t Port() const;

 private:
  struct Running;
  std::unique_ptr<Running> running_;
};

}  // namespace manifesto::server
