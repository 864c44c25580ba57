#pragma once
// An event that wakes one waiter and then resets itself, as the emulation
// and sound threads use to receive commands.
#include <chrono>
#include <condition_variable>
#include <mutex>

class AutoResetEvent {
 public:
  void Set() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      signalled_ = true;
    }
    changed_.notify_one();
  }

  // True (and reset) when the event was signalled; never waits.
  bool TryTake() {
    std::lock_guard<std::mutex> lock(mutex_);
    return Take();
  }

  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return signalled_; });
    signalled_ = false;
  }

  // False on time-out.
  bool WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [this] { return signalled_; })) return false;
    signalled_ = false;
    return true;
  }

 private:
  bool Take() {
    const bool was = signalled_;
    signalled_ = false;
    return was;
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  bool signalled_ = false;
};
