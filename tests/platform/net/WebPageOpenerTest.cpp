/*
 * Checks which addresses the opener accepts, and what open() returns and logs when an address is
 * refused, when the program starts and when it cannot. The log is shared by the whole process, so
 * the tests that read it clear it first.
 */
#include "platform/net/WebPageOpener.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(WebPageOpenerTest, OnlyWebAndStoreAddressesAreAllowed) {
    // The scheme is matched without regard to case, and something has to follow it. A space or
    // line break refuses the address, as does anything in front of the scheme, such as an option
    // for the opener program.
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example/store/apps/details?id=com.example.game", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=com.example.game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-e https://example.org", false},
        {"", false},
    };
    for (const auto& [address, allowed] : cases)
        EXPECT_EQ(WebPageOpener::isAllowed(address), allowed) << address;
}

TEST(WebPageOpenerTest, RefusedAddressesAreLoggedAndNeverStartTheOpener) {
    log().clear();
    // The program does not exist, so trying to start it would log that it did not start. That
    // line's absence shows the refusal came first.
    const WebPageOpener opener(true, "/nonexistent/opener");
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_TRUE(log().contains("Web address refused: file:///etc/passwd"));
    EXPECT_FALSE(log().contains("Web address could not be opened: /nonexistent/opener did not start"));
}

TEST(WebPageOpenerTest, StartsTheOpenerWithoutAShell) {
    log().clear();
    // The command true ignores its arguments and succeeds.
    EXPECT_TRUE(WebPageOpener(true, "true").open("https://example.org/?a=1;b=$(id)"));
    EXPECT_TRUE(log().contains("Opening web address: https://example.org/?a=1;b=$(id)"));
    EXPECT_FALSE(WebPageOpener(true, "/nonexistent/opener").open("https://example.org"));
    EXPECT_TRUE(log().contains("Web address could not be opened: /nonexistent/opener did not start"));
    // With false as the first argument open() succeeds even though the program is missing, so it
    // was not started.
    EXPECT_TRUE(WebPageOpener(false, "/nonexistent/opener").open("https://example.org"));
}

} // namespace
} // namespace sky
