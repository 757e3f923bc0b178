/*
 * Turns a request body, and for partial writes the stored record, into a MutationPlan without
 * touching storage itself. Each planner stops at the first problem with a refusal that carries a
 * status and a message. A plan that succeeds holds the full new record, the changed children and
 * the reply.
 */
#include "server/record_writes.h"

#include <cstdint>
#include <limits>

namespace manifesto::server {
namespace {

using nlohmann::json;

MutationPlan Refuse(int status, std::string message) {
  MutationPlan plan;
  plan.refusalStatus = status;
  plan.refusalMessage = std::move(message);
  return plan;
}

std::optional<json> ParseBody(const std::string& body) {
  json value = json::parse(body, nullptr, false);
  if (value.is_discarded()) return std::nullopt;
  return value;
}

// A stored record that no longer reads is refused rather than overwritten piecemeal.
std::optional<json> StoredRecord(RecordKind kind, const std::optional<std::string>& current) {
  // Missing and unreadable records both come back as nothing, so the callers answer 404 for
  // either; a whole write, which never looks at the old record, still goes through.
  if (!current) return std::nullopt;
  auto record = ParseBody(*current);
  if (!record || CheckRecord(kind, *record)) return std::nullopt;
  return record;
}

}  // namespace

MutationPlan PlanWholeWrite(RecordKind kind, const std::string& body) {
  const auto record = ParseBody(body);
  if (!record) return Refuse(400, "the body is not JSON");
  if (auto error = CheckRecord(kind, *record)) return Refuse(400, *error);
  MutationPlan plan;
  plan.value = record->dump();
  for (const auto& [key, value] : record->items()) plan.changes.push_back({key, value.dump()});
  plan.reply = plan.value;
  return plan;
}

MutationPlan PlanChildWrite(RecordKind kind, const std::string& key, const std::string& body,
                            const std::optional<std::string>& current) {
  const auto value = ParseBody(body);
  if (!value) return Refuse(400, "the body is not JSON");
  // This accepts only the kind's own keys, and StoredRecord yields only records that hold all of
  // them, so the assignment below replaces a child and never adds one.
  if (auto error = CheckChild(kind, key, *value)) return Refuse(400, *error);
  auto record = StoredRecord(kind, current);
  if (!record) return Refuse(404, "no record to change; write the whole record first");
  (*record)[key] = *value;
  MutationPlan plan;
  plan.value = record->dump();
  plan.changes.push_back({key, value->dump()});
  plan.reply = value->dump();
  return plan;
}

MutationPlan PlanIncrement(RecordKind kind, const std::string& key, const std::string& body,
                           const std::optional<std::string>& current) {
  if (!IsCounterChild(kind, key)) return Refuse(404, "\"" + key + "\" is not a count");
  const auto request = ParseBody(body);
  if (!request) return Refuse(400, "the body is not JSON");
  // The contains test must run before the lookup, because operator[] on a const json object has no
  // defined result for a missing key.
  if (!request->is_object() || request->size() != 1 || !request->contains("by") ||
      CheckChild(kind, key, (*request)["by"])) {
    return Refuse(400, "the body must be {\"by\": a 32-bit integer}");
  }
  auto record = StoredRecord(kind, current);
  if (!record) return Refuse(404, "no record to change; write the whole record first");
  // Both numbers passed the 32-bit check, so the 64-bit sum cannot overflow: 2147483647 plus 1
  // gives 2147483648, which the next test refuses.
  const std::int64_t sum = (*record)[key].get<std::int64_t>() + (*request)["by"].get<std::int64_t>();
  if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max()) {
    return Refuse(400, "the sum leaves the 32-bit range");
  }
  (*record)[key] = sum;
  MutationPlan plan;
  plan.value = record->dump();
  plan.changes.push_back({key, std::to_string(sum)});
  plan.reply = json{{"value", sum}}.dump();
  return plan;
}

}  // namespace manifesto::server
