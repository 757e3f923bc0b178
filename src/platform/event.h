// Multicast callbacks: subscribers are called in the order added; raising with none does nothing.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace manifesto {

namespace detail {
class EventStateBase {
 public:
  virtual ~EventStateBase() = default;
  virtual void Remove(int id) = 0;
};
}  // namespace detail

// Removes its callback from the event when destroyed, so a destroyed subscriber is never called.
// Safe when the event dies first.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::EventStateBase> state, int id) : state_(std::move(state)), id_(id) {}
  Subscription(Subscription&& other) noexcept : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      state_ = std::move(other.state_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }

  void Reset() {
    if (auto state = state_.lock(); state && id_ != 0) state->Remove(id_);
    state_.reset();
    id_ = 0;
  }

 private:
  std::weak_ptr<detail::EventStateBase> state_;
  int id_ = 0;
};

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Returns an id for Remove.
  int Add(Callback callback) { return State().Add(std::move(callback)); }
  void Remove(int id) {
    if (state_) state_->Remove(id);
  }
  // The callback stays subscribed while the returned token lives.
  [[nodiscard]] Subscription AddScoped(Callback callback) {
    const int id = Add(std::move(callback));
    return Subscription(state_, id);
  }
  // Callbacks added while raising are first called by the next raise; removed ones are not called again.
  void Raise(Args... args) {
    // Held for the raise: a callback may destroy the object that owns this event.
    if (auto state = state_) state->Raise(args...);
  }
  void Clear() {
    if (state_) state_->Clear();
  }
  bool HasSubscribers() const { return state_ && state_->Count() > 0; }

 private:
  class EventState final : public detail::EventStateBase {
   public:
    int Add(Callback callback) {
      entries_.push_back({nextId_, std::move(callback)});
      return nextId_++;
    }
    void Remove(int id) override {
      for (auto& entry : entries_) {
        if (entry.id == id) entry.id = 0;
      }
      Compact();
    }
    void Clear() {
      for (auto& entry : entries_) entry.id = 0;
      Compact();
    }
    void Raise(Args... args) {
      ++raising_;
      const std::size_t count = entries_.size();
      for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].id != 0) entries_[i].callback(args...);
      }
      --raising_;
      Compact();
    }
    std::size_t Count() const {
      std::size_t count = 0;
      for (const auto& entry : entries_) count += entry.id != 0;
      return count;
    }

   private:
    struct Entry {
      int id;
      Callback callback;
    };
    // Removal during a raise only marks the entry, so indexes stay valid until the raise ends.
    void Compact() {
      if (raising_ == 0) std::erase_if(entries_, [](const Entry& entry) { return entry.id == 0; });
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
    int raising_ = 0;
  };

  EventState& State() {
    if (!state_) state_ = std::make_shared<EventState>();
    return *state_;
  }

  std::shared_ptr<EventState> state_;
};

}  // namespace manifesto
