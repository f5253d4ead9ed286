#pragma once

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/sdk/AdSdks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sky::test {

/// The events a test's handlers heard, from whichever thread, each marked with whether it came
/// on the frame thread (the test's).
class EventTrail {
  public:
    /// A handler that writes the name down, whatever it is given.
    [[nodiscard]] auto note(std::string name) {
        return [this, name](auto&&...) { add(name); };
    }
    void add(const std::string& name) {
        std::lock_guard lock(mutex_);
        names_.push_back(name);
        onFrameThread_.push_back(std::this_thread::get_id() == frameThread_);
    }
    [[nodiscard]] std::vector<std::string> names() const {
        std::lock_guard lock(mutex_);
        return names_;
    }
    /// True when every event so far came on the frame thread, false when none did.
    [[nodiscard]] std::vector<bool> onFrameThread() const {
        std::lock_guard lock(mutex_);
        return onFrameThread_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        names_.clear();
        onFrameThread_.clear();
    }

  private:
    const std::thread::id frameThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::vector<std::string> names_;
    std::vector<bool> onFrameThread_;
};

/// The ad SDK stand-ins on settings of the test's own, stepped as the runtime steps them.
class SdkFixture : public ::testing::Test {
  protected:
    SdkFixture() {
        log().adoptThread();
        log().clear();
    }

    /// Changes settings, as a scenario's `set` does; they apply from the next step on, which
    /// this takes at once.
    void use(std::initializer_list<std::pair<const char*, const char*>> changes) {
        for (const auto& [key, value] : changes)
            settings.set(key, value);
        step();
    }
    /// One frame of that much real time, and everything it handed to the SDKs' threads
    /// delivered.
    void step(double seconds = 0.0) {
        sdks.settle();
        log().collect();
        sdks.advance(seconds);
        sdks.settle();
        log().collect();
    }
    /// The journal's texts from the given position on.
    [[nodiscard]] std::vector<std::string> calls(std::size_t first = 0) const {
        return sdks.journal().texts(first);
    }
    [[nodiscard]] std::string topAd() {
        const AdOnScreen* top = sdks.screen().top();
        return top ? top->text() : "none";
    }

    // Before the SDKs, so that it outlives what they still deliver as they go.
    EventTrail trail;
    Settings settings;
    AdSdks sdks{settings};
};

} // namespace sky::test
