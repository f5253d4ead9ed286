/*
 * Checks the scenario language and the command line that can name a script. Scenario text is
 * parsed first, where bad lines are refused with their number, and then run on a started runtime,
 * where failed expectations give status 1. The fixture keeps one runner and one error string for
 * all runs in a test, so state such as the log position carries over. The command-line test stands
 * alone and needs no runtime.
 */
#include "platform/core/Log.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

/// A runtime on the small scene data of the engine scenarios.
class ScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(runtime.start()); }

    // On failure the result is empty and the reason is left in error, which the tests read
    // afterwards.
    std::optional<Scenario> parse(const std::string& text) {
        return Scenario::parse(text, runner.grammar(), error);
    }
    int play(const std::string& text) {
        auto scenario = parse(text);
        EXPECT_TRUE(scenario) << error;
        return scenario ? runner.run(*scenario) : -1;
    }

    fixtures::TestRuntime runtime{{.gameData = SKYBRAWL_SOURCE_DIR "/tests/scenarios/engine/data"}};
    // Must follow runtime, since members are built in order. It is made before SetUp starts the
    // runtime, and parsing needs its grammar.
    ScenarioRunner runner{*runtime};
    std::string error;
};

TEST_F(ScenarioTest, MalformedLinesFailWithTheirLineNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"wait 1\nfly away", "line 2: unknown command 'fly'"},
        {"# comment\n\nwait soon", "line 3: wait: 'soon' is not a time from 0 to 35791395 seconds"},
        {"frames 2.5", "line 1: frames: '2.5' is not a whole number from 0 up"},
        // What the check lets through, the run must be able to read.
        {"wait 1e39", "line 1: wait: '1e39' is not a time from 0 to 35791395 seconds"},
        {"wait 1e30", "line 1: wait: '1e30' is not a time from 0 to 35791395 seconds"},
        {"wait -1", "line 1: wait: '-1' is not a time from 0 to 35791395 seconds"},
        {"frames 3000000000", "line 1: frames: '3000000000' is not a whole number from 0 up"},
        {"frames -5", "line 1: frames: '-5' is not a whole number from 0 up"},
        {"scroll 1e39", "line 1: scroll: '1e39' is not a number"},
        {"axis \"Mouse X\" 1e39", "line 1: axis: '1e39' is not a number"},
        {"axis Horizontal nan", "line 1: axis: 'nan' is not a number"},
        {"pointer down 99999999999", "line 1: pointer: '99999999999' is not a pointer button (0 to 2)"},
        {"pointer up 3", "line 1: pointer: '3' is not a pointer button (0 to 2)"},
        {"pointer move 1", "line 1: pointer: 'move' takes 2 arguments"},
        {"pointer down 0 1", "line 1: pointer: 'down' takes 1 argument"},
        {"pointer tap 0", "line 1: pointer: 'tap' is not one of down|up|move"},
        {"expect-pref int K 99999999999", "line 1: expect-pref: '99999999999' is not a whole number"},
        {"key hold Escape", "line 1: key: 'hold' is not one of down|up|press"},
        {"expect-active Secret maybe", "line 1: expect-active: 'maybe' is not true or false"},
        {"expect-pref bool K 1", "line 1: expect-pref: 'bool' is not one of int|string"},
        {"click", "line 1: too few arguments for click"},
        {"quit now", "line 1: too many arguments for quit"},
        {"click \"Canvas/Title", "line 1: unclosed quote"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows all the messages that differ.
    for (const auto& [text, message] : cases) {
        EXPECT_FALSE(parse(text)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST_F(ScenarioTest, TextArgumentsTakeTheRestOfTheLine) {
    auto scenario = parse("expect-text Canvas/Title Hello there\nexpect-pref string \"Some Key\" a b  c");
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(scenario->lines()[0].arguments, (std::vector<std::string>{"Canvas/Title", "Hello there"}));
    // The last argument keeps its inner spaces as written, two before the c, while quotes are
    // needed to hold a name with a space together and are not part of it.
    EXPECT_EQ(scenario->lines()[1].arguments, (std::vector<std::string>{"string", "Some Key", "a b  c"}));
}

TEST_F(ScenarioTest, ExpectLogMatchesInOrderAfterTheLastMatch) {
    log().info("first");
    log().info("second");
    // Each match moves the log position past the matched line, and the position outlasts the run
    // because the runner is shared.
    EXPECT_EQ(play("expect-log first\nexpect-log second"), 0);
    EXPECT_EQ(play("expect-log first"), 1); // already matched: only later lines count
    log().info("first");
    // The earlier "second" lies before the position, so expect-no-log passes; the new "first" lies
    // after it and matches.
    EXPECT_EQ(play("expect-no-log second\nexpect-log first"), 0);
}

TEST_F(ScenarioTest, FailingExpectationEndsTheRunWithStatusOne) {
    EXPECT_EQ(play("expect-scene First\nexpect-text Title Hello there"), 0);
    EXPECT_EQ(play("expect-text Title Goodbye\nquit"), 1);
    EXPECT_TRUE(
        log().contains("Scenario failed at line 1: Title: expected \"Goodbye\", found \"Hello there\""));
    EXPECT_FALSE(runtime.engine().quitRequested());
}

TEST_F(ScenarioTest, WidgetsAreUsedAsAUserWould) {
    // Clicking a button that cannot be clicked is logged and the run goes on with status 0. The
    // slider is asked for 70 and ends at 10.
    EXPECT_EQ(play("toggle Sound false\nslider Canvas/Speed 70\nclick Locked\nwait 1"), 0);
    EXPECT_FALSE(runtime.engine().findByName("Sound")->getComponent<Toggle>()->isOn());
    EXPECT_FLOAT_EQ(runtime.engine().findByName("Speed")->getComponent<Slider>()->value(), 10.f);
    EXPECT_TRUE(log().contains("click: no clickable button at 'Locked'"));
    // The one-second wait is all that moves the clock; the tolerance allows for summing frame
    // times.
    EXPECT_NEAR(runtime.engine().time().realTime, 1.0, 1e-3);
}

TEST(CommandLineTest, ParsesOptionsAndRefusesUnknownOnes) {
    std::string error;
    auto line = CommandLine::parse({"--headless", "--set", "random.seed=4", "--set", "a=b=c", "--script",
                                    "x.scenario", "--start-scene", "Loading", "--data-dir", "/tmp/d"},
                                   error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    // The split is at the first equals sign, so "a=b=c" gives the key a and the value b=c.
    EXPECT_EQ(line->overrides,
              (std::vector<std::pair<std::string, std::string>>{{"random.seed", "4"}, {"a", "b=c"}}));
    EXPECT_EQ(line->script, "x.scenario");
    EXPECT_EQ(line->startScene, "Loading");
    EXPECT_EQ(line->dataDir, "/tmp/d");
    EXPECT_FALSE(CommandLine::parse({"--fly"}, error));
    EXPECT_EQ(error, "unknown option '--fly'");
    // An override must have a key before the equals sign.
    EXPECT_FALSE(CommandLine::parse({"--set", "=1"}, error));
    EXPECT_FALSE(CommandLine::parse({"--script"}, error));
    EXPECT_EQ(error, "--script needs a value");
    // Each option is valid alone; the pair is refused after both have been read as known.
    EXPECT_FALSE(CommandLine::parse({"--window", "--headless"}, error));
    EXPECT_EQ(error, "--headless and --window exclude each other");
    // Both numbers must be present, whole and above zero, with nothing else around them: spaces, a
    // minus sign and an exponent are all refused.
    for (const char* size : {"800", "800x", "x480", "0x480", "800x-1", "800 x 480", "8e2x480"}) {
        EXPECT_FALSE(CommandLine::parse({"--window-size", size}, error)) << size;
        EXPECT_EQ(error, "--window-size needs WIDTHxHEIGHT, got '" + std::string(size) + "'");
    }
    // The earlier result is replaced, so the checks below see the options of this call alone.
    line = CommandLine::parse({"--window", "--window-size", "1920x1080", "--frame-stats"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->window && line->frameStats);
    EXPECT_EQ(line->windowWidth, 1920);
    EXPECT_EQ(line->windowHeight, 1080);
}

} // namespace
} // namespace sky
