/*
 * Builds the set of web addresses from one JSON content file. LoadLinks reads the file, checks
 * that its root is an object, then passes each field to ReadAddress, which fills it or leaves it
 * empty. One bad address does not stop the others from loading.
 */
#include "game/links.h"

#include "game/content_reader.h"
#include "platform/browser.h"
#include "platform/content_path.h"

namespace manifesto {

namespace {

void ReadAddress(const ContentRecord& record, const char* field, std::string& out) {
  std::string address;
  // Without a value to read, out keeps what it held, here the empty string.
  if (!record.Read(field, address)) return;
  if (!IsWebAddress(address)) {
    record.Error(std::string(field) + " is not a plain http or https address");
    return;
  }
  out = std::move(address);
}

}  // namespace

Links LoadLinks(const std::string& contentDir, ContentErrors& errors) {
  Links links;
  const nlohmann::json json = ReadContentFile(ResolveContentPath(contentDir, std::string(kLinksFile)), kLinksFile, errors);
  if (json.is_discarded()) return links;
  if (!json.is_object()) {
    errors.Add(kLinksFile, "-", "must be an object of addresses");
    return links;
  }
  const ContentRecord record(json, kLinksFile, "links", errors);
  ReadAddress(record, "logo", links.logo);
  ReadAddress(record, "help", links.help);
  ReadAddress(record, "social", links.social);
  return links;
}

}  // namespace manifesto
