// libFuzzer target: raw bytes through the HTTP request parser, the target splitter and every record check.
#include "server/record_writes.h"
#include "server/request_target.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <cstdint>
#include <string>

namespace {

namespace http = boost::beast::http;
using namespace manifesto::server;

// A well-formed bonuses record, used as the existing record for the child and increment plans.
const std::string kBonuses = R"({"addMoney":5,"maximumAppeal":5,"maximumPropaganda":5,"stopReaction":5,"timeStamp":0})";

// Runs the write planners for both record kinds and traps when an accepted result fails
// CheckRecord. The child plans' results are dropped, so those calls look only for crashes.
void CheckWrites(const std::string& body, const std::string& key) {
  for (const RecordKind kind : {RecordKind::Bonuses, RecordKind::Scores}) {
    const MutationPlan whole = PlanWholeWrite(kind, body);
    // Whatever is accepted must read back as a valid record.
    if (whole.refusalStatus == 0 && CheckRecord(kind, nlohmann::json::parse(whole.value))) __builtin_trap();
    PlanChildWrite(kind, key, body, kBonuses);
    // Here the fuzzed text also takes the place of the existing record, so a broken one is
    // exercised too.
    PlanChildWrite(kind, key, body, body);
    const MutationPlan sum = PlanIncrement(kind, key, body, kBonuses);
    if (sum.refusalStatus == 0 && CheckRecord(kind, nlohmann::json::parse(sum.value))) __builtin_trap();
  }
  CheckName(body, kMaxDisplayNameCharacters);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  http::request_parser<http::string_body> parser;
  parser.body_limit(4096);
  parser.header_limit(8192);
  // Eager parsing lets the single put below go on from the header into the body.
  parser.eager(true);
  boost::beast::error_code error;
  // The error is not examined; the parser's state below tells how far it got.
  parser.put(boost::asio::buffer(bytes), error);
  std::string key = "addMoney";
  if (parser.is_header_done()) {
    if (const auto target = RequestTarget::Parse(std::string(parser.get().target()))) {
      if (target->segments.size() > 3) key = target->segments[3];
      target->Query("period");
    }
  }
  // Input that is no complete request goes to the record checks as raw bytes, so plain JSON
  // reaches them without an HTTP wrapper.
  CheckWrites(parser.is_done() ? parser.get().body() : bytes, key);
  return 0;
}
