// A service started in this process on a free 127.0.0.1 port, with a clock the test can move.
#pragma once

#include "server/service.h"

#include <atomic>
#include <memory>

namespace manifesto::server::testing {

class RunningService {
 public:
  // Limits are off unless the test sets them; streams send a keep-alive line every second.
  static ServiceOptions TestOptions(const std::string& storage);

  explicit RunningService(ServiceOptions options);
  ~RunningService();

  std::uint16_t Port() const { return service_->Port(); }
  void Stop() { service_->Stop(); }
  void AdvanceClock(std::int64_t seconds) { now_ += seconds; }
  std::int64_t Now() const { return now_; }

 private:
  std::shared_ptr<std::atomic<std::int64_t>> clock_;
  std::atomic<std::int64_t>& now_;
  std::unique_ptr<Service> service_;
};

}  // namespace manifesto::server::testing
