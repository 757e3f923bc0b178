/*
 * Runs the service: network threads accept connections and hand each socket to a session, a timer
 * repeats the storage clean-up, and ServiceCore carries what they share. Start opens the listener,
 * arms the accept loop and the timer, and only then creates the threads. Stop ends the loop and
 * the timer, asks the open sessions to finish, lets the threads run out of work and waits for the
 * request pool. The storage watch ends last, and the destructor calls Stop too.
 */
#include "server/service.h"

#include "server/http_session.h"
#include "server/leaderboard.h"
#include "server/log.h"
#include "server/postgres_storage.h"
#include "server/service_core.h"
#include "server/sqlite_storage.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <thread>

namespace manifesto::server {
namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

constexpr auto kMaintenanceInterval = std::chrono::minutes(10);
constexpr auto kStopGrace = std::chrono::seconds(10);

}  // namespace

std::unique_ptr<Storage> OpenStorage(const ServiceOptions& options) {
  const std::string& storage = options.storage;
  if (storage.starts_with("sqlite:")) return std::make_unique<SqliteStorage>(storage.substr(7));
  if (storage.starts_with("postgres:")) {
    // A connection for every thread that may use one at once: the storage threads and the network threads
    // (change streams and the maintenance read there), so that none of them queues for the pool.
    return std::make_unique<PostgresStorage>(storage.substr(9), StorageThreads(options) + options.threads);
  }
  throw StorageError("unknown storage: expected sqlite:PATH or postgres:CONNINFO");
}

struct Service::Running {
  explicit Running(ServiceOptions options)
      : core(options, OpenStorage(options)), acceptor(io), maintenance(io), work(asio::make_work_guard(io)) {}

  void Accept() {
    // The strand keeps handlers that run on the new socket's executor from overlapping, although
    // several threads run io.
    acceptor.async_accept(asio::make_strand(io), [this](boost::system::error_code error, tcp::socket socket) {
      if (error) {
        // Either test ends the loop when the service stops. Other errors are logged and the next
        // accept is still armed, so one failed connection does not end the listening.
        if (error == asio::error::operation_aborted || core.stopping) return;
        LogLine(LogLevel::Warning, "accept_failed", {{"error", error.message()}});
      } else {
        std::make_shared<HttpSession>(std::move(socket), core)->Begin();
      }
      Accept();
    });
  }

  // Old change events are dropped, and past weeks' boards with them: that is the weekly reset.
  void Maintain() {
    // Caught here because an exception leaving a timer handler would leave io.run() and end the
    // process. The timer is armed again either way, so a failed round is retried at the next
    // interval.
    try {
      const std::int64_t now = core.api.Now();
      core.storage->DropEventsBefore(now - core.options.eventRetentionSeconds);
      core.storage->DropWeeksBefore(WeekPeriod(now));
    } catch (const StorageError& error) {
      LogLine(LogLevel::Error, "maintenance_failed", {{"error", error.what()}});
    }
    maintenance.expires_after(kMaintenanceInterval);
    maintenance.async_wait([this](boost::system::error_code error) {
      if (!error) Maintain();
    });
  }

  // Declared first and so destroyed last: handlers left in io can still own sessions that were
  // given this core.
  ServiceCore core;
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::steady_timer maintenance;
  // Keeps io.run() from returning while nothing is pending, until Stop resets it.
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::vector<std::thread> threads;
  std::uint16_t port = 0;
  // Makes Stop do nothing before Start, and on the destructor's call after an explicit Stop.
  bool started = false;
};

Service::Service(ServiceOptions options) : running_(std::make_unique<Running>(std::move(options))) {}

Service::~Service() { Stop(); }

void Service::Start() {
  auto& running = *running_;
  // make_address takes numeric addresses only; a host name makes it throw.
  const tcp::endpoint endpoint(asio::ip::make_address(running.core.options.host), running.core.options.port);
  running.acceptor.open(endpoint.protocol());
  running.acceptor.set_option(asio::socket_base::reuse_address(true));
  running.acceptor.bind(endpoint);
  running.acceptor.listen(asio::socket_base::max_listen_connections);
  // Read back from the socket, since with port 0 the system chooses the number.
  running.port = running.acceptor.local_endpoint().port();
  running.core.storage->WatchOtherInstances([&hub = running.core.hub](const std::string& node) { hub.Notify(node); });
  running.Accept();
  running.Maintain();
  for (int i = 0; i < running.core.options.threads; ++i) running.threads.emplace_back([&running] { running.io.run(); });
  running.started = true;
  LogLine(LogLevel::Info, "listening",
          {{"address", running.core.options.host + ":" + std::to_string(running.port)},
           {"storage", running.core.options.storage.substr(0, running.core.options.storage.find(':'))}});
}

void Service::Stop() {
  auto& running = *running_;
  if (!running.started) return;
  running.started = false;
  running.core.stopping = true;
  asio::post(running.io, [&running] {
    boost::system::error_code ignored;
    running.acceptor.close(ignored);
    running.maintenance.cancel();
  });
  // Sessions are held by shared_ptr and shut down after the lock is released: Unregister takes the
  // same mutex, so a session that unregistered itself during Shutdown would otherwise deadlock.
  std::vector<std::shared_ptr<Session>> open;
  {
    std::lock_guard lock(running.core.sessionsMutex);
    for (auto& [raw, weak] : running.core.sessions) {
      if (auto session = weak.lock()) open.push_back(std::move(session));
    }
  }
  for (const auto& session : open) session->Shutdown();
  open.clear();
  // From here io.run() returns as soon as the last pending handler is done, which also ends the
  // guard's wait early.
  running.work.reset();
  // Sessions end on their own once their answers are out; a peer that never reads does not hold the stop.
  std::thread guard([&running] {
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    while (!running.io.stopped() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    running.io.stop();
  });
  // The network threads are joined before the request pool.
  for (auto& thread : running.threads) thread.join();
  running.threads.clear();
  guard.join();
  // Requests still with the storage after the grace finish before it closes; their answers go nowhere.
  running.core.requestPool.join();
  running.core.storage->StopWatching();
  LogLine(LogLevel::Info, "stopped");
}

std::uint16_t Service::Port() const { return running_->port; }

}  // namespace manifesto::server
