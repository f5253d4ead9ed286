/*
 * Checks that a shared text and a shared event, both globals, start afresh with a new engine, and
 * that an event's handler list may change while it is being raised.
 */
#include "platform/core/SharedEvent.h"
#include "platform/core/SharedPerEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sky {
namespace {

SharedPerEngine<std::string> text{"Failed"};
SharedEvent event;

TEST(SharedEventTest, ValueAndHandlersStartAfreshWithEveryEngine) {
    int calls = 0;
    {
        Engine first;
        text.set("Loaded");
        event.add([&calls] { ++calls; });
        event.raise();
        EXPECT_EQ(text.get(), "Loaded");
    }
    Engine second;
    // The handler of the first engine must be gone, so the count stays at 1.
    event.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.handlerCount(), 0u);
    EXPECT_EQ(text.get(), "Failed");
}

TEST(SharedEventTest, AHandlerMayAddAndRemoveHandlersWhileItRuns) {
    Engine engine;
    std::vector<std::string> calls;
    SharedEvent::HandlerId self = 0;
    // The id is known only after add returns, so the handler captures self by reference. The
    // handler it adds first runs in the second raise.
    self = event.add([&] {
        calls.push_back("once");
        event.remove(self);
        event.add([&calls] { calls.push_back("added"); });
    });
    event.raise();
    event.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "added"}));
    event.remove(12345); // not registered: ignored
    EXPECT_EQ(event.handlerCount(), 1u);
}

} // namespace
} // namespace sky
