// Fuzz targets report problems by the thousand; the log stays silent so that only crashes speak.
#include "platform/log.h"

namespace {

const bool kQuiet = [] {
  manifesto::Log::Current().SetEchoToStderr(false);
  return true;
}();

}  // namespace
