// The server time's answers, which the real service always gives well formed: a fake HTTP client
// answers the probe and the time request as a misbehaving world-time service would.
#include "online/server_time_manager.h"

#include <gtest/gtest.h>

#include "online/online_data_manager.h"
#include "platform/http_client.h"
#include "support/test_engine.h"

namespace manifesto {
namespace {

// Feeds one canned answer per table row through the real request path and looks at what remains of
// it. The test hands a fake HTTP client to an engine, whose scene creates the store and the time
// manager. The manager's request then runs as a routine on the store while the test steps frames
// by hand. The fake queues each completion and hands it over at a later delivery, as a network
// would, and counts the requests that are not probes. A row passes when the stored time and the
// first error line match it.
struct TimeAnswer {
  const char* name;
  long status;
  const char* body;
  std::int32_t expected;  // ServerTime afterwards; it starts at 0
  bool logged;            // "ServerTime error: "
};

// Every probe is answered 200; a time request gets the case's answer, a frame later.
class CannedHttpClient final : public HttpClient {
 public:
  explicit CannedHttpClient(const TimeAnswer& answer) : answer_(answer) {}
  HttpRequestId Send(HttpRequest request, Completion done) override {
    HttpResponse response;
    const bool probe = request.method == HttpMethod::Head;
    response.status = probe ? 200 : answer_.status;
    response.body = probe ? "" : answer_.body;
    if (response.HttpError()) response.error = "HTTP " + std::to_string(response.status);
    // The bool adds 1 for a time request and 0 for a probe.
    timeRequests += !probe;
    due_.emplace_back(std::move(done), std::move(response));
    return ++sent_;
  }
  HttpRequestId OpenStream(HttpRequest request, StreamData, Completion ended) override {
    return Send(std::move(request), std::move(ended));
  }
  void Cancel(HttpRequestId) override {}
  void DeliverCompletions() override {
    // The queue is emptied before the first callback runs, so a request sent from inside a
    // callback lands in a fresh list and waits for the next delivery instead of growing the list
    // being walked.
    for (auto& [done, response] : std::exchange(due_, {})) done(std::move(response));
  }
  int timeRequests = 0;

 private:
  TimeAnswer answer_;
  std::vector<std::pair<Completion, HttpResponse>> due_;
  HttpRequestId sent_ = 0;
};

class ServerTimeTest : public ::testing::TestWithParam<TimeAnswer> {};

TEST_P(ServerTimeTest, ReadsTheUnixTimeOfAGoodAnswerOnly) {
  const TimeAnswer& answer = GetParam();
  auto owned = std::make_unique<CannedHttpClient>(answer);
  // Taken before ownership moves into the services; moving the pointer leaves the client at the
  // same address, so the count can still be read at the end.
  CannedHttpClient& http = *owned;
  EngineServices services;
  services.http = std::move(owned);
  Engine engine(TestEngineOptions(), std::move(services));
  std::vector<std::string> errors;
  engine.log().SetEchoToStderr(false);
  engine.log().AddSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  ServerTimeManager* time = nullptr;
  OnlineDataManager* store = nullptr;
  engine.scenes().Register(0, [&](SceneBuild& build) {
    OnlineDataSettings settings;
    settings.reachabilityUrl = "http://time.test/health";
    store = &build.Create<OnlineDataManager>(settings);
    time = &build.Create<ServerTimeManager>("http://time.test/api/timezone/Europe/Moscow");
  });
  engine.scenes().LoadScene(0);
  engine.RunFrame(Clock::kFixedStep);
  // The routine waits for the store's first reachability check, then asks once.
  bool ended = false;
  struct Runner {
    // Takes parameters instead of captures: the coroutine keeps its parameters across suspensions,
    // while a temporary lambda's captures would be gone.
    static Routine Run(ServerTimeManager* manager, bool& done) {
      co_await manager->SendRequest();
      done = true;
    }
  };
  store->StartRoutine(Runner::Run(time, ended));
  // The bound turns a request that does not finish into a failed assertion instead of an endless
  // loop.
  for (int frame = 0; frame < 30 && !ended; ++frame) engine.RunFrame(Clock::kFixedStep);
  ASSERT_TRUE(ended);
  EXPECT_EQ(http.timeRequests, 1);
  EXPECT_EQ(time->ServerTime(), answer.expected);
  const bool logged = !errors.empty() && errors[0].starts_with("ServerTime error: ");
  EXPECT_EQ(logged, answer.logged);
}

// A body without the field leaves 0 and logs nothing, unlike a field of the wrong type. The 503
// row carries a well-formed 5, so its expected 0 shows that the status counts before the body.
INSTANTIATE_TEST_SUITE_P(Answers, ServerTimeTest,
                         ::testing::Values(TimeAnswer{"Good", 200, R"({"unixtime": 1798800000, "timezone": "x"})", 1798800000, false},
                                           TimeAnswer{"NoUnixTime", 200, R"({"datetime": "2027-01-01"})", 0, false},
                                           TimeAnswer{"NotJson", 200, "<html>", 0, true},
                                           TimeAnswer{"NotAnInteger", 200, R"({"unixtime": "soon"})", 0, true},
                                           TimeAnswer{"ServerError", 503, R"({"unixtime": 5})", 0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace manifesto
