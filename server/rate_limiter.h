// Token buckets per key (a player id or an address): `rate` requests a second, bursts of twice that.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace manifesto::server {

class RateLimiter {
 public:
  explicit RateLimiter(double ratePerSecond) : rate_(ratePerSecond), burst_(ratePerSecond * 2) {}

  // A rate of 0 allows everything.
  bool Allow(const std::string& key, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point refilled;
  };
  void ForgetFullBuckets(std::chrono::steady_clock::time_point now);

  double rate_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace manifesto::server
