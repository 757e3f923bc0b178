/*
 * Refills a key's bucket from the time since its last call, then spends one token per allowed
 * request, under one lock for all keys.
 */
#include "server/rate_limiter.h"

#include <algorithm>

namespace manifesto::server {
namespace {

constexpr std::size_t kBucketsBeforeCleanup = 100000;

}  // namespace

bool RateLimiter::Allow(const std::string& key, std::chrono::steady_clock::time_point now) {
  if (rate_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= kBucketsBeforeCleanup) ForgetFullBuckets(now);
  auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  const double elapsed = std::chrono::duration<double>(now - bucket.refilled).count();
  // At a rate of 5 the burst is 10, so an empty bucket is full again after two seconds.
  bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, elapsed) * rate_);
  bucket.refilled = now;
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

void RateLimiter::ForgetFullBuckets(std::chrono::steady_clock::time_point now) {
  // A full bucket equals a newly made one, so dropping it changes no answer.
  std::erase_if(buckets_, [&](const auto& entry) {
    const double elapsed = std::chrono::duration<double>(now - entry.second.refilled).count();
    return entry.second.tokens + elapsed * rate_ >= burst_;
  });
}

}  // namespace manifesto::server
