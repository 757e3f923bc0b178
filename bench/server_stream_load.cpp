// Load test: 1,000 change-stream listeners and 200 writers on one in-process service over loopback for a
// bounded time; every acknowledged write must reach its listener. Usage: server_stream_load [sqlite|postgres] [SECONDS]
#include "server/support/http_client.h"
#include "server/support/running_service.h"
#include "server/support/test_storage.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

using namespace manifesto::server;
using namespace manifesto::server::testing;
using Clock = std::chrono::steady_clock;

namespace {

// Measures how fast increments are acknowledged while every changed node has a listening stream,
// and checks the deliveries against the acknowledgements. Each player gets a record and an open
// stream; one reader thread serves all the streams through epoll, while the writer threads post
// increments and count the 200 replies per node. The order of shutdown matters: writers stop
// first, late events get time to arrive, then the reader stops and the totals are compared. The
// exit code tells whether the two sides agree.
constexpr int kListeners = 1000;
constexpr int kWriters = 200;

struct Listener {
  int socket = -1;
  std::string pending;
  long events = 0;
  // The newest counter value shows what was lost, while the number of events shows what came
  // twice; neither alone would tell both.
  long lastValue = 0;
};

// Only sends the request. The reply's status line and headers are left to the reader thread, where
// Consume passes over them because they do not start with "data: ".
int OpenStream(std::uint16_t port, const Player& player) {
  const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  const std::string request = "GET /db/bonuses/" + player.id + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/event-stream\r\n"
                              "Authorization: Bearer " + player.token + "\r\n\r\n";
  if (send(descriptor, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size())) return -1;
  return descriptor;
}

// Counts the events in what arrived; a data line carries {"key":..,"value":N}.
void Consume(Listener& listener) {
  std::size_t newline;
  // Takes complete lines only; a line cut off by the end of a read stays in pending until the rest
  // arrives.
  while ((newline = listener.pending.find('\n')) != std::string::npos) {
    const std::string line = listener.pending.substr(0, newline);
    listener.pending.erase(0, newline + 1);
    if (line.rfind("data: ", 0) == 0) {
      // With exceptions turned off, malformed JSON gives a discarded value, which is not an object
      // and so is not counted.
      const auto data = nlohmann::json::parse(line.substr(6), nullptr, false);
      if (data.is_object() && data["value"].is_number_integer()) {
        ++listener.events;
        listener.lastValue = data["value"].get<long>();
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Each figure shows as soon as it is measured, also when the output goes to a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const StorageKind kind = argc > 1 && std::string(argv[1]) == "postgres" ? StorageKind::Postgres : StorageKind::Sqlite;
  const int seconds = argc > 2 ? std::max(1, std::min(600, std::atoi(argv[2]))) : 60;
  const std::string folder = NewTemporaryFolder();
  auto options = RunningService::TestOptions(FreshStorage(kind, folder));
  options.keepAliveSeconds = 15;
  options.threads = 4;
  RunningService service(options);
  const auto port = service.Port();

  std::vector<Player> players(kListeners);
  {
    HttpClient client(port);
    for (auto& player : players) {
      player = SignIn(client);
      client.Send("PUT", "/db/bonuses/" + player.id, BonusRecord(0), player.token);
    }
  }
  std::vector<Listener> listeners(kListeners);
  const int poller = epoll_create1(0);
  for (int i = 0; i < kListeners; ++i) {
    listeners[i].socket = OpenStream(port, players[i]);
    if (listeners[i].socket < 0) {
      std::fprintf(stderr, "cannot open stream %d\n", i);
      return 1;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    // The index leads the reader from a ready socket back to its listener.
    event.data.u32 = static_cast<std::uint32_t>(i);
    epoll_ctl(poller, EPOLL_CTL_ADD, listeners[i].socket, &event);
  }
  std::atomic<bool> writing{true};
  std::atomic<bool> reading{true};
  std::thread reader([&] {
    epoll_event ready[256];
    char buffer[16384];
    while (reading) {
      // The 100 ms timeout lets the loop notice that reading was cleared even when no stream has
      // data. Epoll is level-triggered here, so bytes beyond one buffer are reported again.
      const int count = epoll_wait(poller, ready, 256, 100);
      for (int r = 0; r < count; ++r) {
        Listener& listener = listeners[ready[r].data.u32];
        const ssize_t read = recv(listener.socket, buffer, sizeof buffer, 0);
        if (read > 0) {
          listener.pending.append(buffer, static_cast<std::size_t>(read));
          Consume(listener);
        }
      }
    }
  });

  // Writer w increments the nodes w, w + 200, w + 400 ... in turn; acknowledged counts are kept per node.
  std::vector<std::atomic<long>> acknowledged(kListeners);
  std::atomic<long> failed{0};
  // One vector per writer, so the threads append without a lock; they are merged after the joins.
  std::vector<std::vector<double>> latencies(kWriters);
  std::vector<std::thread> writers;
  const auto started = Clock::now();
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      HttpClient client(port);
      for (long turn = 0; writing; ++turn) {
        // Writer 7 visits 7, 207, 407, 607, 807 and then 7 again. No two writers share a node, so
        // its increments come one after another. The listener count must stay a multiple of the
        // writer count, or some nodes would never be written.
        const int node = w + kWriters * static_cast<int>(turn % (kListeners / kWriters));
        const auto sent = Clock::now();
        const auto reply = client.Send("POST", "/db/bonuses/" + players[node].id + "/addMoney/increment", R"({"by":1})",
                                       players[node].token);
        if (reply.status == 200) {
          ++acknowledged[node];
          latencies[w].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        } else {
          ++failed;
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  // The flag is read only between requests, so each writer finishes and counts the one in flight
  // before it joins.
  writing = false;
  for (auto& writer : writers) writer.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();

  long total = 0;
  for (const auto& count : acknowledged) total += count;
  // Deliveries still under way get a bounded time to arrive.
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  auto missing = [&] {
    long lost = 0;
    // A node with 12 acknowledged writes whose listener last saw 9 is missing 3. This relies on
    // counters that start at zero and grow by one per write. The floor of zero keeps one node's
    // surplus from hiding another's loss.
    for (int i = 0; i < kListeners; ++i) lost += std::max(0L, acknowledged[i] - listeners[i].lastValue);
    return lost;
  };
  while (missing() > 0 && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  reading = false;
  // Once the reader has joined, nothing else touches the listeners, so they can be totalled and
  // closed.
  reader.join();
  long delivered = 0;
  long extra = 0;
  for (int i = 0; i < kListeners; ++i) {
    delivered += listeners[i].events;
    extra += std::max(0L, listeners[i].events - acknowledged[i]);
    close(listeners[i].socket);
  }
  std::vector<double> all;
  for (const auto& writer : latencies) all.insert(all.end(), writer.begin(), writer.end());
  std::sort(all.begin(), all.end());
  // Picks from the sorted times by rounding the index down: of 1,000 times, 0.99 gives index 989
  // and 1 gives the last. With no times it gives 0.
  auto at = [&](double fraction) { return all.empty() ? 0 : all[static_cast<std::size_t>(fraction * (all.size() - 1))]; };
  std::printf("storage=%s listeners=%d writers=%d seconds=%.1f acknowledged=%ld (%.0f/s) refused=%ld delivered=%ld "
              "lost=%ld duplicated=%ld write p50=%.2fms p99=%.2fms max=%.2fms\n",
              StorageName(kind).c_str(), kListeners, kWriters, elapsed, total, total / elapsed, failed.load(), delivered,
              missing(), extra, at(0.5), at(0.99), at(1));
  std::filesystem::remove_all(folder);
  // Refused writes are printed but do not fail the run; only lost or surplus events do.
  return missing() == 0 && extra == 0 ? 0 : 1;
}
