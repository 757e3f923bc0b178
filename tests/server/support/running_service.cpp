/*
 * Runs the service inside the test process on a clock that the test controls. The clock takes the
 * system time once at construction and then moves only through AdvanceClock.
 */
#include "server/support/running_service.h"

#include <chrono>

namespace manifesto::server::testing {

ServiceOptions RunningService::TestOptions(const std::string& storage) {
  ServiceOptions options;
  options.host = "127.0.0.1";
  // With port 0 the system picks a free port, which Port() reports after the start.
  options.port = 0;
  options.storage = storage;
  options.threads = 4;
  options.playerRequestsPerSecond = 0;
  options.addressRequestsPerSecond = 0;
  options.keepAliveSeconds = 1;
  options.logLevel = LogLevel::Warning;
  return options;
}

RunningService::RunningService(ServiceOptions options)
    : clock_(std::make_shared<std::atomic<std::int64_t>>(
          std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count())),
      now_(*clock_) {
  SetLogLevel(options.logLevel);
  // The lambda shares ownership of the clock, so it stays valid for as long as the service holds
  // the function.
  options.clock = [clock = clock_] { return clock->load(); };
  service_ = std::make_unique<Service>(std::move(options));
  service_->Start();
}

RunningService::~RunningService() { service_->Stop(); }

}  // namespace manifesto::server::testing
