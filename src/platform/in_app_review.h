// The platform's in-app review: the information a review needs is requested first, then the review
// is launched with it; either step may fail. Answers arrive on the main thread, maybe frames later.
#pragma once

#include <functional>

namespace manifesto {

class InAppReview {
 public:
  virtual ~InAppReview() = default;
  virtual void RequestReviewInfo(std::function<void(bool ok)> done) = 0;
  virtual void LaunchReview(std::function<void(bool ok)> done) = 0;
};

// Desktop, headless runs and tests: there is no store to review in, so each step answers at once,
// with success unless told otherwise.
class ImmediateReview final : public InAppReview {
 public:
  bool requestSucceeds = true;
  bool launchSucceeds = true;

  void RequestReviewInfo(std::function<void(bool ok)> done) override {
    ++requests_;
    if (done) done(requestSucceeds);
  }
  void LaunchReview(std::function<void(bool ok)> done) override {
    ++launches_;
    if (done) done(launchSucceeds);
  }
  int Requests() const { return requests_; }
  int Launches() const { return launches_; }

 private:
  int requests_ = 0;
  int launches_ = 0;
};

}  // namespace manifesto
