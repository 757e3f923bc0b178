// The record JSON reader on arbitrary text, as every stored record: a text either reads or leaves
// the default record, and a record that reads writes back to a text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/freedom_mode_data.h"
#include "game/ideology_data.h"
#include "level/level_state.h"
#include "nations/nation_data.h"
#include "news/released_news_data.h"
#include "platform/record_json.h"

namespace manifesto {
namespace {

template <class Record>
void RoundTrip(std::string_view text) {
  Record read;
  if (!FromJson(text, read, "fuzz")) return;
  const std::string written = ToJson(read);
  Record again;
  if (!FromJson(written, again, "fuzz") || ToJson(again) != written) std::abort();
}

}  // namespace
}  // namespace manifesto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace manifesto;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<NationData>(text);
  RoundTrip<LevelState>(text);
  RoundTrip<ReleasedNewsData>(text);
  RoundTrip<IdeologyData>(text);
  RoundTrip<FreedomModeData>(text);
  return 0;
}
