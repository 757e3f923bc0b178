// Analytics events (tutorial begin and complete, level up) through a replaceable back end.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace manifesto {

struct AnalyticsParameter {
  std::string_view name;
  std::string_view value;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) = 0;
};

class NullAnalytics final : public Analytics {
 public:
  void LogEvent(std::string_view, std::span<const AnalyticsParameter>) override {}
};

}  // namespace manifesto
