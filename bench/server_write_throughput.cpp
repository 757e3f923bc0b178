// Single-value write throughput and latency of the service beside redis-benchmark's SET, same connection
// count, same session, loopback only. Usage: server_write_throughput [sqlite|postgres] [SECONDS] [CONNECTIONS] [THREADS]
// [STORAGE_THREADS] (0: the storage's default)
#include "server/support/http_client.h"
#include "server/support/running_service.h"
#include "server/support/test_storage.h"

#include <boost/asio/connect.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace manifesto::server;
using namespace manifesto::server::testing;
using Clock = std::chrono::steady_clock;
namespace http = boost::beast::http;
using boost::asio::ip::tcp;

namespace {

// One connection of the load, on the loader's single event loop as redis-benchmark runs its clients: it
// writes one value over its kept-alive connection, waits for the answer and writes the next.
class Writer {
 public:
  // Connects and builds the request once, so neither is part of the measured time. The running
  // flag is kept by reference and must outlive the writer.
  Writer(boost::asio::io_context& io, std::uint16_t port, const Player& player, const std::atomic<bool>& running)
      : socket_(io), running_(running) {
    socket_.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    // Without this, Nagle's algorithm could hold back a small write while earlier data is
    // unacknowledged, and that wait would show in the latencies.
    socket_.set_option(tcp::no_delay(true));
    request_ = {http::verb::put, "/db/bonuses/" + player.id + "/stopReaction", 11};
    request_.set(http::field::host, "127.0.0.1");
    request_.set(http::field::authorization, "Bearer " + player.token);
  }
  // Each finished answer calls Next again from the read handler, so a connection has at most one
  // request in flight. The handlers hold a plain this, so the writer must keep its address until
  // the loop has ended. Once running is false no new work is posted, which lets the loop drain.
  void Next() {
    if (!running_) return;
    // Cycles through 0 to 999, so successive writes carry different values: a count of 1000 sends
    // 0 again.
    request_.body() = std::to_string(sent_count_++ % 1000);
    // The body's length changes, as from 9 to 10, so Content-Length has to be set anew for each
    // request.
    request_.prepare_payload();
    sent_ = Clock::now();
    http::async_write(socket_, request_, [this](boost::system::error_code error, std::size_t) {
      if (error) return Fail();
      response_ = {};
      http::async_read(socket_, buffer_, response_, [this](boost::system::error_code readError, std::size_t) {
        if (readError) return Fail();
        // Only a 200 gives a latency, taken from just before the send until the whole answer is
        // read. Another status counts as refused and the connection carries on.
        if (response_.result_int() == 200) {
          latencies_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent_).count());
        } else {
          ++refused_;
        }
        Next();
      });
    });
  }
  const std::vector<double>& Latencies() const { return latencies_; }
  long Refused() const { return refused_; }

 private:
  // A transport error is counted once and ends this connection's chain, since Next is not called
  // again.
  void Fail() { ++refused_; }

  tcp::socket socket_;
  const std::atomic<bool>& running_;
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
  boost::beast::flat_buffer buffer_;
  Clock::time_point sent_;
  long sent_count_ = 0;
  long refused_ = 0;
  std::vector<double> latencies_;
};

// Takes the value at rank fraction * (n - 1), rounded down, without a full sort: 200 values at
// 0.99 give 197.01, so index 197. It reorders the caller's vector; an empty one gives 0.
double Percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0;
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(index), values.end());
  return values[index];
}

// Runs a throw-away redis-server on a free loopback port and redis-benchmark against it; answers SET/s.
double RedisSetThroughput(int connections) {
  if (access("/usr/bin/redis-server", X_OK) != 0 || access("/usr/bin/redis-benchmark", X_OK) != 0) return 0;
  const int port = 16000 + static_cast<int>(getpid() % 20000);
  const pid_t server = fork();
  if (server == 0) {
    // Its start-up notes are not the benchmark's output.
    std::freopen("/dev/null", "w", stdout);
    execl("/usr/bin/redis-server", "redis-server", "--port", std::to_string(port).c_str(), "--bind", "127.0.0.1",
          "--save", "", "--appendonly", "no", "--daemonize", "no", "--loglevel", "warning", nullptr);
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const std::string command = "/usr/bin/redis-benchmark -h 127.0.0.1 -p " + std::to_string(port) + " -t set -c " +
                              std::to_string(connections) + " -n 500000 -q --csv 2>/dev/null";
  double throughput = 0;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
      // "SET","123456.79",...
      const std::string text = line;
      // Seven characters stand before the first digit, and stod stops at the closing quote, so the
      // sample line gives 123456.79.
      if (text.rfind("\"SET\"", 0) == 0) throughput = std::stod(text.substr(7));
    }
    pclose(pipe);
  }
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  return throughput;
}

}  // namespace

int main(int argc, char** argv) {
  // Each figure shows as soon as it is measured, also when the output goes to a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const StorageKind kind = argc > 1 && std::string(argv[1]) == "postgres" ? StorageKind::Postgres : StorageKind::Sqlite;
  // atoi gives 0 for text that is no number, so such an argument ends at the lower bound of 1
  // second; 500 ends at 120.
  const int seconds = argc > 2 ? std::max(1, std::min(120, std::atoi(argv[2]))) : 10;
  const int connections = argc > 3 ? std::max(1, std::min(500, std::atoi(argv[3]))) : 50;
  const std::string folder = NewTemporaryFolder();
  auto options = RunningService::TestOptions(FreshStorage(kind, folder));
  options.threads = argc > 4 ? std::max(1, std::min(64, std::atoi(argv[4]))) : 4;
  options.storageThreads = argc > 5 ? std::max(0, std::min(256, std::atoi(argv[5]))) : 0;
  auto service = std::make_unique<RunningService>(options);
  const auto port = service->Port();

  std::vector<Player> players(static_cast<std::size_t>(connections));
  {
    HttpClient client(port);
    // One player per connection, so the writers address separate nodes; this set-up is over before
    // the clock starts.
    for (auto& player : players) {
      player = SignIn(client);
      client.Send("PUT", "/db/bonuses/" + player.id, BonusRecord(0), player.token);
    }
  }
  std::atomic<bool> running{true};
  boost::asio::io_context io;
  std::vector<std::unique_ptr<Writer>> writers;
  for (const auto& player : players) writers.push_back(std::make_unique<Writer>(io, port, player, running));
  const auto started = Clock::now();
  // The first requests are posted before the loop starts, because io.run() returns at once when it
  // has no work. From then until the join only the loader thread touches the writers, so their
  // counters need no lock.
  for (auto& writer : writers) writer->Next();
  std::thread loader([&] { io.run(); });
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  // Each connection finishes its request in flight, then the loop runs out of work.
  running = false;
  loader.join();
  // Taken after the join, so the time also covers the last answers, which are counted too.
  const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
  service.reset();
  std::filesystem::remove_all(folder);

  std::vector<double> all;
  long refused = 0;
  for (const auto& writer : writers) {
    all.insert(all.end(), writer->Latencies().begin(), writer->Latencies().end());
    refused += writer->Refused();
  }
  const double throughput = static_cast<double>(all.size()) / elapsed;
  const double p50 = Percentile(all, 0.50);
  const double p99 = Percentile(all, 0.99);
  const double max = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  const double redis = RedisSetThroughput(connections);
  std::printf("storage=%s storage_threads=%d connections=%d writes=%zu refused=%ld throughput=%.0f/s p50=%.2fms p99=%.2fms max=%.2fms redis_set=%.0f/s ratio=%s\n",
              StorageName(kind).c_str(), StorageThreads(options), connections, all.size(), refused, throughput, p50, p99, max, redis,
              redis > 0 ? (std::to_string(static_cast<int>(100 * throughput / redis)) + "%").c_str() : "n/a");
  return 0;
}
