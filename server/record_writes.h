// What each kind of write does to a stored record, as a plan the storage applies in one transaction.
#pragma once

#include "server/records.h"
#include "server/storage.h"

#include <optional>
#include <string>

namespace manifesto::server {

MutationPlan PlanWholeWrite(RecordKind kind, const std::string& body);
MutationPlan PlanChildWrite(RecordKind kind, const std::string& key, const std::string& body,
                            const std::optional<std::string>& current);
// Body {"by": N}; the child stays within 32 bits or nothing changes.
MutationPlan PlanIncrement(RecordKind kind, const std::string& key, const std::string& body,
                           const std::optional<std::string>& current);

}  // namespace manifesto::server
