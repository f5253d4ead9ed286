/*
 * Runs posted tasks one by one on a thread that the first post starts. The mutex guards the queue
 * and the busy and stopping flags, while the atomic count lets settle() skip the lock when nothing
 * is pending.
 */
#include "platform/sdk/CallbackThread.h"

#include "platform/core/Log.h"

#include <exception>

namespace sky {

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Without a first post there is no thread to wake or join.
        if (!thread_.joinable()) return;
    }
    wake_.notify_one();
    thread_.join();
}

void CallbackThread::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
            threadId_.store(thread_.get_id(), std::memory_order_relaxed);
        }
        // Release: the thread's identity is seen by a settle() that sees the task.
        unfinished_.fetch_add(1, std::memory_order_release);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void CallbackThread::waitUntilIdle() {
    // A task waiting here for its own thread would never return, since busy_ stays true until that
    // task ends.
    if (std::this_thread::get_id() == threadId_.load(std::memory_order_relaxed)) return;
    std::unique_lock lock(mutex_);
    // A running task has already left the queue, so an empty queue alone does not mean idle.
    idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void CallbackThread::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return; // stopping, and nothing is left to deliver
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        busy_ = true;
        // Released so that the task itself, or another thread, can post meanwhile.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {
            log().error(std::string("An SDK stand-in's callback failed: ") + e.what());
        } catch (...) {
            log().error("An SDK stand-in's callback failed");
        }
        task = nullptr; // whatever it holds goes before the thread counts as idle
        lock.lock();
        busy_ = false;
        unfinished_.fetch_sub(1, std::memory_order_release);
        if (tasks_.empty()) idle_.notify_all();
    }
}

} // namespace sky
