// Leaderboard reads with 1,000,000 stored players: top 100 and around-me latencies through the running
// service. Usage: server_leaderboard_scale [sqlite|postgres] [PLAYERS] [REQUESTS]
#include "server/support/http_client.h"
#include "server/support/running_service.h"
#include "server/support/test_storage.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace manifesto::server;
using namespace manifesto::server::testing;
using Clock = std::chrono::steady_clock;

namespace {

// Fills the board straight in the database, as a million sign-ins would take far longer than the reads.
void Fill(const std::string& storage, long players) {
  const std::string count = std::to_string(players);
  if (storage.starts_with("sqlite:")) {
    sqlite3* db = nullptr;
    sqlite3_open(storage.substr(7).c_str(), &db);
    const std::string sql =
        "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + count +
        ") INSERT INTO scores SELECT 'communism', 'all', printf('%032x', i), abs(random()) % 10000000, 'P' || i, i "
        "FROM n; COMMIT; ANALYZE;";
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return;
  }
  const std::string conninfo = storage.substr(9);
  PGconn* connection = PQconnectdb(conninfo.c_str());
  const std::string sql = "INSERT INTO scores SELECT 'communism', 'all', md5(i::text), (random() * 10000000)::bigint, "
                          "'P' || i, i FROM generate_series(1, " + count + ") i";
  PQclear(PQexec(connection, sql.c_str()));
  // What autovacuum would do to a table this size: without it the counts cannot use index-only scans.
  PQclear(PQexec(connection, "VACUUM ANALYZE scores"));
  PQfinish(connection);
}

struct Figures {
  double p50, p99, max;
};

template <typename Call>
Figures Time(int requests, Call call) {
  std::vector<double> times;
  for (int i = 0; i < requests; ++i) {
    const auto sent = Clock::now();
    call(i);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times[times.size() * 99 / 100], times.back()};
}

}  // namespace

int main(int argc, char** argv) {
  // Each figure shows as soon as it is measured, also when the output goes to a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const StorageKind kind = argc > 1 && std::string(argv[1]) == "postgres" ? StorageKind::Postgres : StorageKind::Sqlite;
  const long players = argc > 2 ? std::max(1L, std::min(5000000L, std::atol(argv[2]))) : 1000000;
  const int requests = argc > 3 ? std::max(10, std::min(100000, std::atoi(argv[3]))) : 1000;
  const std::string folder = NewTemporaryFolder();
  const std::string storage = FreshStorage(kind, folder);
  auto options = RunningService::TestOptions(storage);
  { RunningService schema(options); }
  const auto fillStarted = Clock::now();
  Fill(storage, players);
  // The restart counts the bulk-loaded board into its rank counts.
  RunningService service(options);
  HttpClient client(service.Port());
  const double fillSeconds = std::chrono::duration<double>(Clock::now() - fillStarted).count();

  // Three measured players: near the top, in the middle and at the bottom of the board.
  std::vector<Player> measured;
  for (const long score : {9999990L, 5000000L, 0L}) {
    measured.push_back(SignIn(client));
    const std::string body = R"({"board":"communism","score":)" + std::to_string(score) + R"(,"name":"Me"})";
    client.Send("POST", "/api/leaderboard", body, measured.back().token);
  }
  const auto top = Time(requests, [&](int) { client.Send("GET", "/api/leaderboard/communism?limit=100"); });
  std::printf("storage=%s players=%ld fill=%.1fs top100 p50=%.2fms p99=%.2fms max=%.2fms\n", StorageName(kind).c_str(),
              players, fillSeconds, top.p50, top.p99, top.max);
  const char* places[] = {"top", "middle", "bottom"};
  for (std::size_t m = 0; m < measured.size(); ++m) {
    const auto around = Time(requests / 4, [&](int) {
      client.Send("GET", "/api/leaderboard/communism/around-me?count=5", "", measured[m].token);
    });
    std::printf("storage=%s around-me(%s) p50=%.2fms p99=%.2fms max=%.2fms\n", StorageName(kind).c_str(), places[m],
                around.p50, around.p99, around.max);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
