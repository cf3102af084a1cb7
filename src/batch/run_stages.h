// What the threads of a run share, each piece safe by construction: places
// for chunks under way whose handles give themselves back, a queue that
// closes, results put back into input order, the first fault of any thread,
// and threads that are always joined. Every wait ends when the run's stop is
// requested.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace ponderon {

// A fixed number of places. A place is held by a move-only TPlace, which
// gives it back when it is destroyed, on whatever path and thread that is.
class TPlacePool {
public:
  class TPlace {
  public:
    TPlace() = default;
    TPlace(TPlace&& other) noexcept : pool_(std::exchange(other.pool_, nullptr)) {}
    TPlace& operator=(TPlace&& other) noexcept {
      if (this != &other) {
        Release();
        pool_ = std::exchange(other.pool_, nullptr);
      }
      return *this;
    }
    TPlace(const TPlace&) = delete;
    TPlace& operator=(const TPlace&) = delete;
    ~TPlace() { Release(); }
    explicit operator bool() const { return pool_ != nullptr; }

  private:
    friend class TPlacePool;
    explicit TPlace(TPlacePool* pool) : pool_(pool) {}
    void Release() {
      if (pool_ != nullptr) std::exchange(pool_, nullptr)->GiveBack();
    }
    TPlacePool* pool_ = nullptr;
  };

  explicit TPlacePool(std::size_t count) : free_(count) {}
  TPlacePool(const TPlacePool&) = delete;
  TPlacePool& operator=(const TPlacePool&) = delete;

  // Waits for a free place; an empty handle once `stop` is requested.
  TPlace Take(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    if (!freed_.wait(lock, stop, [this] { return free_ > 0; })) return {};
    --free_;
    return TPlace(this);
  }

private:
  void GiveBack() {
    {
      const std::lock_guard lock(mutex_);
      ++free_;
    }
    freed_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable_any freed_;
  std::size_t free_;
};

// A queue that hands its items to whoever waits, until it is closed and empty.
template <typename T>
class TClosingQueue {
public:
  void Push(T item) {
    {
      const std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    ready_.notify_one();
  }
  // The next item; nothing once the queue is closed and empty, or `stop` is
  // requested.
  std::optional<T> Pop(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    if (!ready_.wait(lock, stop, [this] { return !items_.empty() || closed_; }) || items_.empty())
      return std::nullopt;
    T item = std::move(items_.front());
    items_.pop_front();
    return item;
  }
  void Close() {
    {
      const std::lock_guard lock(mutex_);
      closed_ = true;
    }
    ready_.notify_all();
  }

private:
  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::deque<T> items_;
  bool closed_ = false;
};

// Results numbered in input order, put in by any thread in any order and
// taken out by one in order.
template <typename T>
class TInOrder {
public:
  enum class TWait { Got, Ended, Stopped, TimedOut };

  void Put(std::uint64_t number, T item) {
    {
      const std::lock_guard lock(mutex_);
      items_.emplace(number, std::move(item));
    }
    ready_.notify_all();
  }
  // No result numbered `count` or higher will come.
  void End(std::uint64_t count) {
    {
      const std::lock_guard lock(mutex_);
      end_ = count;
    }
    ready_.notify_all();
  }
  // Waits at most `slice` for result `number` and moves it into `item`.
  template <typename Duration>
  TWait Take(std::uint64_t number, T& item, const std::stop_token& stop, Duration slice) {
    std::unique_lock lock(mutex_);
    const bool ready = ready_.wait_for(lock, stop, slice, [&] {
      return items_.count(number) != 0 || (end_.has_value() && number >= *end_);
    });
    if (stop.stop_requested()) return TWait::Stopped;
    if (!ready) return TWait::TimedOut;
    const auto found = items_.find(number);
    if (found == items_.end()) return TWait::Ended;
    item = std::move(found->second);
    items_.erase(found);
    return TWait::Got;
  }

private:
  std::mutex mutex_;
  std::condition_variable_any ready_;
  std::map<std::uint64_t, T> items_;
  std::optional<std::uint64_t> end_;
};

// The first exception any thread of a run met, to be rethrown on the
// caller's thread once every thread has joined.
class TFirstFault {
public:
  void Keep(std::exception_ptr fault) {
    const std::lock_guard lock(mutex_);
    if (!fault_) fault_ = std::move(fault);
  }
  void RethrowIfAny() {
    std::exception_ptr fault;
    {
      const std::lock_guard lock(mutex_);
      fault = std::exchange(fault_, nullptr);
    }
    if (fault) std::rethrow_exception(fault);
  }

private:
  std::mutex mutex_;
  std::exception_ptr fault_;
};

// The threads of a run. A thread that throws keeps its fault and stops the
// run; the group's end (normal or by an exception) stops the run and joins
// every thread.
class TThreadGroup {
public:
  TThreadGroup(std::stop_source& stop, TFirstFault& fault) : stop_(stop), fault_(fault) {}
  TThreadGroup(const TThreadGroup&) = delete;
  TThreadGroup& operator=(const TThreadGroup&) = delete;
  ~TThreadGroup() {
    stop_.request_stop();
    threads_.clear();  // std::jthread joins
  }

  template <typename Body>
  void Start(Body body) {
    threads_.emplace_back([this, body = std::move(body)]() mutable {
      try {
        body(stop_.get_token());
      } catch (...) {
        fault_.Keep(std::current_exception());
        stop_.request_stop();
      }
    });
  }

private:
  std::stop_source& stop_;
  TFirstFault& fault_;
  std::vector<std::jthread> threads_;
};

}  // namespace ponderon
