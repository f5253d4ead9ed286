/*
 * Plays a scenario against a Runtime by looking up each line's command in one table and calling
 * its handler. The constructor fills that table, and grammar() hands its grammars to the parser,
 * so a scenario has to be parsed with the grammar of a runner that knows the same commands. A
 * handler returns an Outcome: empty to go on, or a text that ends the run with status 1. Frames go
 * through runFrames(), which also notices a quit, after which no further line starts. The log and
 * ad SDK expectations each keep a mark behind their last match, so their order in the script
 * matters.
 */
#include "platform/runtime/ScenarioRunner.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenarioGrammar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <sstream>
#include <thread>

namespace sky {

namespace {

using Args = std::vector<std::string>;
using Outcome = std::optional<std::string>;

// Makes a failed Outcome, such as: scene: expected "Menu", found "Game".
Outcome unexpected(const std::string& what, const std::string& expected, const std::string& found) {
    return what + ": expected " + expected + ", found " + found;
}

// The tolerance is on the straight distance, not on each axis: being off by 0.006 on all three
// axes is about 0.0104 away and fails. A missing object fails too.
Outcome positionOutcome(const SceneObject* object, const Args& a) {
    // A hundredth of a unit: what a player could tell apart, and more than a float's drift.
    constexpr float kTolerance = 0.01f;
    // The message repeats the numbers as the script wrote them, not as they were parsed.
    const std::string wanted = a[1] + " " + a[2] + " " + a[3];
    if (!object) return unexpected(a[0], wanted, "no such object");
    const glm::vec3 expected{ScenarioGrammar::number(a[1]), ScenarioGrammar::number(a[2]),
                             ScenarioGrammar::number(a[3])};
    const glm::vec3 actual = object->transform().position();
    if (glm::distance(actual, expected) <= kTolerance) return std::nullopt;
    std::ostringstream seen;
    seen << actual.x << " " << actual.y << " " << actual.z;
    return unexpected(a[0], wanted, seen.str());
}

} // namespace

ScenarioRunner::ScenarioRunner(Runtime& runtime) : runtime_(runtime), taps_(runtime) {
    // The frame step returns whether to go on; a false would end the scenario in runFrames(). This
    // one leaves quitting to the engine's own request. It refers to the runtime, which must
    // outlive the runner.
    frameStep_ = [&runtime](float seconds) {
        runtime.frame(seconds);
        return true;
    };
    addBuiltIns();
    addInputCommands();
    addWidgetCommands();
    addPointerCommands();
    addExpectations();
    addAdCommands();
}

// A name that is already in the table is replaced, grammar and handler together, so a command
// added after construction can take the place of a built-in one.
void ScenarioRunner::addCommand(const std::string& name, Scenario::Grammar grammar, Handler handler) {
    commands_[name] = {std::move(grammar), std::move(handler)};
}

// The lookup refers to this runner and returns pointers into its table, so it must not be used
// after the runner is gone. An unknown name gives null, which the parser reports as an unknown
// command.
Scenario::GrammarLookup ScenarioRunner::grammar() const {
    return [this](const std::string& name) -> const Scenario::Grammar* {
        auto it = commands_.find(name);
        return it == commands_.end() ? nullptr : &it->second.grammar;
    };
}

int ScenarioRunner::run(const Scenario& scenario) {
    for (const auto& line : scenario.lines()) {
        if (quit_) break;
        // at() throws for a name missing from the table; parsing with grammar() has already ruled
        // that out.
        const Outcome failure = commands_.at(line.command).handler(line.arguments);
        if (failure) {
            std::cerr << "scenario line " << line.number << ": " << line.command << " failed: " << *failure
                      << "\n";
            log().error("Scenario failed at line " + std::to_string(line.number) + ": " + *failure);
            return 1;
        }
    }
    // A quit counts as success, even with lines left to play.
    return 0;
}

// Stops after the frame in which the game quits, so a long wait does not keep running a finished
// game. A count of 0 runs nothing.
void ScenarioRunner::runFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i)
        quit_ = !frameStep_(kFrameSeconds) || runtime_.engine().quitRequested();
}

// Looks up a plain name, or a path with '/' that is tried from the top of the scene first. Returns
// null when nothing fits, which callers have to handle.
SceneObject* ScenarioRunner::find(const std::string& pathOrName, bool activeOnly) const {
    Engine& engine = runtime_.engine();
    const auto slash = pathOrName.find('/');
    SceneObject* found = nullptr;
    if (slash == std::string::npos) {
        found = engine.findByName(pathOrName, !activeOnly);
    } else if (!(found = engine.findByPath(pathOrName))) {
        // Not from the top: under the first object named by the first step ("3/btn" for an icon).
        SceneObject* first = engine.findByName(pathOrName.substr(0, slash), !activeOnly);
        // For "3/btn" the first step is "3", and "btn" is then looked up below that object. Other
        // objects with the same first name are not tried.
        found = first ? first->findPath(pathOrName.substr(slash + 1)) : nullptr;
    }
    // The path lookups are not told about activeOnly, so their result is tested here. An active
    // object under an inactive parent is dropped as well.
    if (found && activeOnly && !found->activeInHierarchy()) return nullptr;
    return found;
}

void ScenarioRunner::addBuiltIns() {
    addCommand("wait", ScenarioGrammar::takes(1, 1, false, {"seconds"}), [this](const Args& a) -> Outcome {
        runFrames(ScenarioGrammar::frames(a[0]));
        return std::nullopt;
    });
    addCommand("frames", ScenarioGrammar::takes(1, 1, false, {"count"}), [this](const Args& a) -> Outcome {
        runFrames(ScenarioGrammar::whole(a[0]));
        return std::nullopt;
    });
    // The value is the rest of the line and may hold spaces. It reaches code that reads the
    // setting from now on; random.seed no longer reseeds the engine, because Runtime reads it in
    // its constructor.
    addCommand("set", ScenarioGrammar::takes(2, 2, true), [this](const Args& a) -> Outcome {
        runtime_.settings().set(a[0], a[1]);
        return std::nullopt;
    });
    addCommand("quit", ScenarioGrammar::takes(0, 0, false), [this](const Args&) -> Outcome {
        runtime_.engine().requestQuit();
        // Set directly because no frame runs here to pick up the request; otherwise the next line
        // would still be played.
        quit_ = true;
        return std::nullopt;
    });
}

void ScenarioRunner::addInputCommands() {
    addCommand("key", ScenarioGrammar::takes(2, 2, false, {"down|up|press"}),
               [this](const Args& a) -> Outcome {
                   // "press" takes all three steps: down, one frame in which the game can see the
                   // key, then up. "down" and "up" run no frame, so a later line has to. The press
                   // goes through Runtime::pressKey(), which drops it while a full-screen ad
                   // covers the game; the release always gets through.
                   if (a[0] != "up") runtime_.pressKey(a[1]);
                   if (a[0] == "press") runFrames(1);
                   if (a[0] != "down") runtime_.releaseKey(a[1]);
                   return std::nullopt;
               });
    const auto pointerForms = ScenarioGrammar::forms(
        false, {{"down", {"button"}}, {"up", {"button"}}, {"move", {"number", "number"}}});
    // Changes the input state and runs no frame, so a press and a release with no frame between
    // them fall into the same frame. The grammar has made sure that "move" comes with two numbers
    // and the others with one button.
    addCommand("pointer", pointerForms, [this](const Args& a) -> Outcome {
        Input& input = runtime_.input();
        if (a[0] == "move")
            input.movePointer({ScenarioGrammar::number(a[1]), ScenarioGrammar::number(a[2])});
        else if (a[0] == "down")
            input.pressPointer(ScenarioGrammar::whole(a[1]));
        else
            input.releasePointer(ScenarioGrammar::whole(a[1]));
        return std::nullopt;
    });
    addCommand("scroll", ScenarioGrammar::takes(1, 1, false, {"number"}), [this](const Args& a) -> Outcome {
        runtime_.input().scroll(ScenarioGrammar::number(a[0]));
        return std::nullopt;
    });
    addCommand("axis", ScenarioGrammar::takes(2, 2, false, {"", "number"}), [this](const Args& a) -> Outcome {
        // The pointer's axes belong to the input state; every other axis is a virtual one.
        if (a[0].rfind("Mouse ", 0) == 0)
            runtime_.input().setAxis(a[0], ScenarioGrammar::number(a[1]));
        else
            runtime_.virtualInput().setAxis(a[0], ScenarioGrammar::number(a[1]));
        return std::nullopt;
    });
    // The button's name has no rule, so a misspelt one is not reported as a malformed line.
    addCommand("button", ScenarioGrammar::takes(2, 2, false, {"down|up"}), [this](const Args& a) -> Outcome {
        if (a[0] == "down")
            runtime_.virtualInput().pressButton(a[1]);
        else
            runtime_.virtualInput().releaseButton(a[1]);
        return std::nullopt;
    });
}

// A widget that is missing or does not respond is logged and the scenario goes on. A script that
// depends on the effect has to follow up with an expectation.
void ScenarioRunner::addWidgetCommands() {
    addCommand("click", ScenarioGrammar::takes(1, 1, false), [this](const Args& a) -> Outcome {
        SceneObject* object = find(a[0], true);
        // An object whose button is one of its children (a level icon) is pressed there.
        Button* button = object ? object->getComponentInChildren<Button>() : nullptr;
        if (!button || !button->click()) log().info("click: no clickable button at '" + a[0] + "'");
        return std::nullopt;
    });
    addCommand("toggle", ScenarioGrammar::takes(2, 2, false, {"", "bool"}), [this](const Args& a) -> Outcome {
        SceneObject* object = find(a[0], true);
        Toggle* toggle = object ? object->getComponent<Toggle>() : nullptr;
        if (!toggle) {
            log().info("toggle: no active toggle at '" + a[0] + "'");
            return std::nullopt;
        }
        // The argument is the state wanted, not a press: "true" on a toggle that is already on
        // does nothing. A press is used to change it, as a player would.
        if (toggle->isOn() != (a[1] == "true")) toggle->press();
        return std::nullopt;
    });
    addCommand("slider", ScenarioGrammar::takes(2, 2, false, {"", "number"}),
               [this](const Args& a) -> Outcome {
                   SceneObject* object = find(a[0], true);
                   Slider* slider = object ? object->getComponent<Slider>() : nullptr;
                   // A missing slider and a refused drag share this message.
                   if (!slider || !slider->drag(ScenarioGrammar::number(a[1])))
                       log().info("slider: no active slider at '" + a[0] + "'");
                   return std::nullopt;
               });
}

void ScenarioRunner::addPointerCommands() {
    addCommand("tap", ScenarioGrammar::takes(1, 1, false), [this](const Args& a) -> Outcome {
        // The object may be null here, so the name from the script goes along with it.
        taps_.tap(find(a[0], true), a[0]);
        return std::nullopt;
    });
    addCommand("tap-at", ScenarioGrammar::takes(2, 2, false, {"number", "number"}),
               [this](const Args& a) -> Outcome {
                   taps_.tapAt({ScenarioGrammar::number(a[0]), ScenarioGrammar::number(a[1])});
                   return std::nullopt;
               });
    addCommand("expect-on-screen", ScenarioGrammar::takes(1, 1, false),
               [this](const Args& a) { return taps_.expectOnScreen(find(a[0], false), a[0]); });
    // Without a window the screen is only the size the interface is laid out on.
    addCommand("window-size", ScenarioGrammar::takes(2, 2, false, {"whole", "whole"}),
               [this](const Args& a) -> Outcome {
                   const glm::ivec2 size{ScenarioGrammar::whole(a[0]), ScenarioGrammar::whole(a[1])};
                   if (size.x <= 0 || size.y <= 0) return "a window is at least 1x1";
                   // From now on Runtime::screenPixels() returns this size instead of the
                   // reference resolution of the scene's canvas.
                   runtime_.setScreenPixels(glm::vec2(size));
                   return std::nullopt;
               });
    // Logs and passes, so a script that takes screenshots can still be played without a window.
    addCommand("screenshot", ScenarioGrammar::takes(1, 1, false), [](const Args& a) -> Outcome {
        log().info("screenshot: there is no window to take '" + a[0] + "' of");
        return std::nullopt;
    });
}

// Looks for a line equal to the whole text, from the mark on, and moves the mark behind it. With
// the lines A, B, A, expecting B puts the mark at 2, the next A matches the last line, and a
// further A fails. Lines jumped over cannot be matched later. The mark is an index, so it relies
// on the log growing only at its end.
Outcome ScenarioRunner::expectLog(const std::string& text) {
    const auto& lines = log().lines();
    for (std::size_t i = logMark_; i < lines.size(); ++i) {
        if (lines[i].text != text) continue;
        logMark_ = i + 1;
        return std::nullopt;
    }
    // On a failure the mark stays where it was, which lets awaitLog() call this again and again.
    std::string seen;
    for (std::size_t i = logMark_; i < lines.size(); ++i)
        seen += "\n    " + lines[i].text;
    return "expected a log line \"" + text +
           "\"; lines since the last match:" + (seen.empty() ? " none" : seen);
}

// Looks only at what has been logged since the last match, and leaves the mark alone. After an
// expect-log of the same text it therefore asks whether the line came a second time. Lines logged
// later are not covered.
Outcome ScenarioRunner::expectNoLog(const std::string& text) const {
    const auto& lines = log().lines();
    for (std::size_t i = logMark_; i < lines.size(); ++i)
        if (lines[i].text == text) return "expected no log line \"" + text + "\", but it was logged";
    return std::nullopt;
}

// What the game waits for outside its frames (a web request) takes wall-clock time, which
// frames at the fixed step do not: run them, a little apart, until the line comes.
Outcome ScenarioRunner::awaitLog(const std::string& seconds, const std::string& text) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<float>(ScenarioGrammar::number(seconds));
    while (true) {
        Outcome missing = expectLog(text);
        if (!missing) return std::nullopt;
        // Tested after the lookup, so the log is searched at least once even with a time of 0. A
        // quit ends the wait as well, since runFrames() would do nothing from then on.
        if (quit_ || std::chrono::steady_clock::now() >= deadline)
            return "within " + seconds + " s, " + *missing;
        // Frame time and wall-clock time drift apart here: with a pause of 1 ms, one second of
        // waiting can hold up to about 1000 frames, which at 1/60 s each is nearly 17 s for the
        // game.
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The checks that read a scene object call find() without activeOnly, so an object that is
// switched off can still be examined. None of them runs a frame except await-log; the others judge
// the state as the last line left it.
void ScenarioRunner::addExpectations() {
    addCommand("expect-log", ScenarioGrammar::takes(1, 1, true),
               [this](const Args& a) { return expectLog(a[0]); });
    addCommand("await-log", ScenarioGrammar::takes(2, 2, true, {"number"}),
               [this](const Args& a) { return awaitLog(a[0], a[1]); });
    addCommand("expect-no-log", ScenarioGrammar::takes(1, 1, true),
               [this](const Args& a) { return expectNoLog(a[0]); });
    addCommand("expect-scene", ScenarioGrammar::takes(1, 1, false), [this](const Args& a) -> Outcome {
        const std::string& scene = runtime_.engine().activeScene();
        if (scene == a[0]) return std::nullopt;
        return unexpected("scene", "\"" + a[0] + "\"", "\"" + scene + "\"");
    });
    // The value is the rest of the line, so a string may hold spaces. In the "int" form that rest
    // must pass as a whole number.
    addCommand("expect-pref", ScenarioGrammar::forms(true, {{"int", {"", "whole"}}, {"string", {"", ""}}}),
               [this](const Args& a) -> Outcome {
                   PrefStore* prefs = runtime_.prefs();
                   // The store exists from Runtime::start() until the runtime shuts down.
                   if (!prefs) return "there is no preference store";
                   if (a[0] == "int") {
                       const int value = prefs->getInt(a[1]);
                       if (value == ScenarioGrammar::whole(a[2])) return std::nullopt;
                       return unexpected("int " + a[1], a[2], std::to_string(value));
                   }
                   const std::string value = prefs->getString(a[1]);
                   if (value == a[2]) return std::nullopt;
                   return unexpected("string " + a[1], "\"" + a[2] + "\"", "\"" + value + "\"");
               });
    addCommand("expect-active", ScenarioGrammar::takes(2, 2, false, {"", "bool"}),
               [this](const Args& a) -> Outcome {
                   SceneObject* object = find(a[0], false);
                   // A missing object fails for "false" too; absence is what expect-exists is for.
                   if (!object) return unexpected(a[0], a[1], "no such object");
                   const bool active = object->activeInHierarchy();
                   if (active == (a[1] == "true")) return std::nullopt;
                   return unexpected(a[0], a[1], active ? "true" : "false");
               });
    addCommand("expect-interactable", ScenarioGrammar::takes(2, 2, false, {"", "bool"}),
               [this](const Args& a) -> Outcome {
                   SceneObject* object = find(a[0], false);
                   // Looks at the object itself and not its children, unlike click: for an icon
                   // with its button on a child, the script has to name the child. Only the
                   // button's own flag is compared, not whether the object is active.
                   Button* button = object ? object->getComponent<Button>() : nullptr;
                   if (!button) return unexpected(a[0], a[1], "no button");
                   if (button->interactable == (a[1] == "true")) return std::nullopt;
                   return unexpected(a[0], a[1], button->interactable ? "true" : "false");
               });
    // The text must match exactly. To expect an empty one the script writes "", since a line that
    // ends after the name has too few arguments.
    addCommand("expect-text", ScenarioGrammar::takes(2, 2, true), [this](const Args& a) -> Outcome {
        SceneObject* object = find(a[0], false);
        Text* text = object ? object->getComponent<Text>() : nullptr;
        if (!text) return unexpected(a[0], "\"" + a[1] + "\"", "no text widget");
        if (text->text == a[1]) return std::nullopt;
        return unexpected(a[0], "\"" + a[1] + "\"", "\"" + text->text + "\"");
    });
    addCommand("expect-exists", ScenarioGrammar::takes(2, 2, false, {"", "bool"}),
               [this](const Args& a) -> Outcome {
                   // An inactive object counts as existing.
                   const bool exists = find(a[0], false) != nullptr;
                   if (exists == (a[1] == "true")) return std::nullopt;
                   return unexpected(a[0], a[1], exists ? "true" : "false");
               });
    addCommand("expect-position", ScenarioGrammar::takes(4, 4, false, {"", "number", "number", "number"}),
               [this](const Args& a) -> Outcome { return positionOutcome(find(a[0], false), a); });
}

// Works like expectLog(), on the journal of ad SDK calls and with a mark of its own, so log and
// SDK expectations do not move each other.
Outcome ScenarioRunner::expectSdkCall(const std::string& text) {
    const std::vector<std::string> calls = runtime_.adSdks().journal().texts(sdkCallMark_);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] != text) continue;
        // The list starts at the mark, so i counts from there and is added: with the mark at 3, a
        // match at i = 1 moves it to 5.
        sdkCallMark_ += i + 1;
        return std::nullopt;
    }
    std::string seen;
    for (const std::string& call : calls)
        seen += "\n    " + call;
    return "expected an ad SDK call \"" + text +
           "\"; calls since the last match:" + (seen.empty() ? " none" : seen);
}

void ScenarioRunner::addAdCommands() {
    addCommand("close-ad", ScenarioGrammar::takes(0, 0, false), [this](const Args&) -> Outcome {
        // Closes the topmost ad alone; another one below it needs its own close-ad. With no ad up,
        // the line is logged and passes.
        if (!runtime_.adSdks().screen().closeTop()) log().info("close-ad: no ad on screen");
        return std::nullopt;
    });
    addCommand("expect-ad", ScenarioGrammar::takes(1, 1, true), [this](const Args& a) -> Outcome {
        const AdOnScreen* top = runtime_.adSdks().screen().top();
        // "expect-ad none" therefore checks that no ad is on screen.
        const std::string found = top ? top->text() : "none";
        if (found == a[0]) return std::nullopt;
        return unexpected("ad on screen", "\"" + a[0] + "\"", "\"" + found + "\"");
    });
    addCommand("expect-sdk-call", ScenarioGrammar::takes(1, 1, true),
               [this](const Args& a) { return expectSdkCall(a[0]); });
    // Covers the calls since the last expect-sdk-call match and leaves the mark in place, so the
    // same calls can still be expected afterwards.
    addCommand("expect-no-sdk-call", ScenarioGrammar::takes(1, 1, true), [this](const Args& a) -> Outcome {
        for (const std::string& call : runtime_.adSdks().journal().texts(sdkCallMark_))
            if (call == a[0]) return "expected no ad SDK call \"" + a[0] + "\", but it was made";
        return std::nullopt;
    });
}

} // namespace sky
