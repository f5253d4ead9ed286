/*
 * Checks the game's static events: who hears them, in which order, and what happens when listeners
 * come or go. Each listener is tied to a component in the test's own engine and records its calls
 * in a shared list of strings. The events outlive a single test, so each test here uses events
 * that no other one in the suite attaches to.
 */
#include "game/common/EventManagerSingleton.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

// Has no behaviour; it only serves as the owner that addListener asks for.
class Listener : public Component {};

class EventManagerSingletonTest : public ::testing::Test {
  protected:
    Listener& listener(const std::string& name) { return engine.createObject(name).addComponent<Listener>(); }

    Engine engine;
    std::vector<std::string> heard;
};

TEST_F(EventManagerSingletonTest, EventsStartWithoutListenersAndRaiseNothing) {
    EXPECT_EQ(EventManagerSingleton::OnGameStarted.listenerCount(), 0u);
    EXPECT_EQ(EventManagerSingleton::OnLevelCompleted.listenerCount(), 0u);
    EventManagerSingleton::OnGameStarted.invoke();
    EventManagerSingleton::OnLevelCompleted.invoke(3);
}

TEST_F(EventManagerSingletonTest, ListenersHearTheArgumentInTheOrderTheyAttached) {
    for (const char* name : {"a", "b", "c"})
        EventManagerSingleton::OnLevelStarted.addListener(
            listener(name), [this, name](int level) { heard.push_back(name + std::to_string(level)); });
    EventManagerSingleton::OnLevelStarted.invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2", "c2"}));
}

// The destroyed component attached first, so its listener would lead the list if it still ran.
// After the tick it is neither called nor counted.
TEST_F(EventManagerSingletonTest, ListenerOfARemovedComponentIsDropped) {
    auto& kept = listener("kept");
    auto& gone = listener("gone");
    EventManagerSingleton::OnLevelWon.addListener(gone, [this] { heard.push_back("gone"); });
    EventManagerSingleton::OnLevelWon.addListener(kept, [this] { heard.push_back("kept"); });
    engine.destroy(gone.object());
    engine.tick(0.1f);

    EventManagerSingleton::OnLevelWon.invoke();
    EXPECT_EQ(heard, std::vector<std::string>{"kept"});
    EXPECT_EQ(EventManagerSingleton::OnLevelWon.listenerCount(), 1u);
}

TEST_F(EventManagerSingletonTest, ListenerAttachedWhileTheEventRunsHearsTheNextOne) {
    auto& owner = listener("owner");
    // Every run attaches one more listener, which has to wait for the next invoke. The first
    // invoke records "first"; the second records "first" and "late", while the listener it adds
    // stays silent.
    EventManagerSingleton::OnAdShown.addListener(owner, [this, &owner] {
        heard.push_back("first");
        EventManagerSingleton::OnAdShown.addListener(owner, [this] { heard.push_back("late"); });
    });
    EventManagerSingleton::OnAdShown.invoke();
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EventManagerSingleton::OnAdShown.invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "late"}));
}

} // namespace
} // namespace sky
