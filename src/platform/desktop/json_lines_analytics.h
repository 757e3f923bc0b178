// Desktop analytics: one JSON object per event, appended to a file in the data folder.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "platform/analytics.h"

namespace manifesto {

class JsonLinesAnalytics final : public Analytics {
 public:
  // `now` gives the event's time stamp in Unix seconds (injected for tests).
  JsonLinesAnalytics(std::string path, std::function<long long()> now);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

 private:
  std::string path_;
  std::function<long long()> now_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace manifesto
