#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace sky {

/// The thread on which an SDK stand-in (an ad network, the Android bridge) delivers its events:
/// tasks run one at a time, in the order they were posted. A task that throws is logged and the
/// thread goes on. The thread starts with the first task posted: a run whose SDKs never call
/// back makes none.
class CallbackThread {
  public:
    CallbackThread() = default;
    /// Runs what is still posted, then ends the thread.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    /// Any thread.
    void post(std::function<void()> task);
    /// Waits until every task posted so far, and every task those posted, has run. Called on the
    /// thread itself it returns at once.
    void settle() {
        // Acquire: what the last task did is seen once its end is. Most frames hand nothing over,
        // and that is all they ask.
        if (unfinished_.load(std::memory_order_acquire) != 0) waitUntilIdle();
    }

  private:
    void run();
    void waitUntilIdle();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    // Posted and not yet run to the end, so that settling with nothing handed over (most
    // frames) takes no lock. A task that posts another counts it before its own end is counted.
    std::atomic<std::size_t> unfinished_{0};
    bool stopping_ = false;
    // Started under the mutex by the first post; its identity is kept apart so that settle()
    // may tell it from any thread without the lock.
    std::thread thread_;
    std::atomic<std::thread::id> threadId_{};
};

} // namespace sky
