#include "platform/runtime/ScenarioRunner.h"

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenarioGrammar.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <cmath>
#include <iostream>

namespace sky {

namespace {

using Args = std::vector<std::string>;
using Outcome = std::optional<std::string>;

Outcome unexpected(const std::string& what, const std::string& expected, const std::string& found) {
    return what + ": expected " + expected + ", found " + found;
}

} // namespace

ScenarioRunner::ScenarioRunner(Runtime& runtime) : runtime_(runtime) {
    addBuiltIns();
    addInputCommands();
    addWidgetCommands();
    addExpectations();
    addAdCommands();
}

void ScenarioRunner::addCommand(const std::string& name, Scenario::Grammar grammar, Handler handler) {
    commands_[name] = {std::move(grammar), std::move(handler)};
}

Scenario::GrammarLookup ScenarioRunner::grammar() const {
    return [this](const std::string& name) -> const Scenario::Grammar* {
        auto it = commands_.find(name);
        return it == commands_.end() ? nullptr : &it->second.grammar;
    };
}

int ScenarioRunner::run(const Scenario& scenario) {
    for (const auto& line : scenario.lines()) {
        if (quit_) break;
        const Outcome failure = commands_.at(line.command).handler(line.arguments);
        if (failure) {
            std::cerr << "scenario line " << line.number << ": " << line.command << " failed: " << *failure
                      << "\n";
            log().error("Scenario failed at line " + std::to_string(line.number) + ": " + *failure);
            return 1;
        }
    }
    return 0;
}

void ScenarioRunner::runFrames(int count) {
    for (int i = 0; i < count && !quit_; ++i) {
        runtime_.frame(kFrameSeconds);
        quit_ = runtime_.engine().quitRequested();
    }
}

SceneObject* ScenarioRunner::find(const std::string& pathOrName, bool activeOnly) const {
    Engine& engine = runtime_.engine();
    const auto slash = pathOrName.find('/');
    SceneObject* found = nullptr;
    if (slash == std::string::npos) {
        found = engine.findByName(pathOrName, !activeOnly);
    } else if (!(found = engine.findByPath(pathOrName))) {
        // Not from the top: under the first object named by the first step ("3/btn" for an icon).
        SceneObject* first = engine.findByName(pathOrName.substr(0, slash), !activeOnly);
        found = first ? first->findPath(pathOrName.substr(slash + 1)) : nullptr;
    }
    if (found && activeOnly && !found->activeInHierarchy()) return nullptr;
    return found;
}

void ScenarioRunner::addBuiltIns() {
    addCommand("wait", ScenarioGrammar::takes(1, 1, false, {"number"}), [this](const Args& a) -> Outcome {
        runFrames(static_cast<int>(std::lround(ScenarioGrammar::number(a[0]) / kFrameSeconds)));
        return std::nullopt;
    });
    addCommand("frames", ScenarioGrammar::takes(1, 1, false, {"whole"}), [this](const Args& a) -> Outcome {
        runFrames(ScenarioGrammar::whole(a[0]));
        return std::nullopt;
    });
    addCommand("set", ScenarioGrammar::takes(2, 2, true), [this](const Args& a) -> Outcome {
        runtime_.settings().set(a[0], a[1]);
        return std::nullopt;
    });
    addCommand("quit", ScenarioGrammar::takes(0, 0, false), [this](const Args&) -> Outcome {
        runtime_.engine().requestQuit();
        quit_ = true;
        return std::nullopt;
    });
}

void ScenarioRunner::addInputCommands() {
    addCommand("key", ScenarioGrammar::takes(2, 2, false, {"down|up|press"}),
               [this](const Args& a) -> Outcome {
                   Input& input = runtime_.input();
                   if (a[0] != "up") input.pressKey(a[1]);
                   if (a[0] == "press") runFrames(1);
                   if (a[0] != "down") input.releaseKey(a[1]);
                   return std::nullopt;
               });
    addCommand(
        "pointer", ScenarioGrammar::takes(2, 3, false, {"down|up|move"}), [this](const Args& a) -> Outcome {
            Input& input = runtime_.input();
            if (a[0] == "move") {
                if (a.size() != 3 || !ScenarioGrammar::isNumber(a[1]) || !ScenarioGrammar::isNumber(a[2]))
                    return "pointer move needs DX DY";
                input.movePointer({ScenarioGrammar::number(a[1]), ScenarioGrammar::number(a[2])});
                return std::nullopt;
            }
            if (a.size() != 2 || !ScenarioGrammar::isWhole(a[1]))
                return "pointer down|up needs a button number";
            if (a[0] == "down")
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
    addCommand("button", ScenarioGrammar::takes(2, 2, false, {"down|up"}), [this](const Args& a) -> Outcome {
        if (a[0] == "down")
            runtime_.virtualInput().pressButton(a[1]);
        else
            runtime_.virtualInput().releaseButton(a[1]);
        return std::nullopt;
    });
}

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
        if (toggle->isOn() != (a[1] == "true")) toggle->press();
        return std::nullopt;
    });
    addCommand("slider", ScenarioGrammar::takes(2, 2, false, {"", "number"}),
               [this](const Args& a) -> Outcome {
                   SceneObject* object = find(a[0], true);
                   Slider* slider = object ? object->getComponent<Slider>() : nullptr;
                   if (!slider || !slider->drag(ScenarioGrammar::number(a[1])))
                       log().info("slider: no active slider at '" + a[0] + "'");
                   return std::nullopt;
               });
}

Outcome ScenarioRunner::expectLog(const std::string& text) {
    const auto& lines = log().lines();
    for (std::size_t i = logMark_; i < lines.size(); ++i) {
        if (lines[i].text != text) continue;
        logMark_ = i + 1;
        return std::nullopt;
    }
    std::string seen;
    for (std::size_t i = logMark_; i < lines.size(); ++i)
        seen += "\n    " + lines[i].text;
    return "expected a log line \"" + text +
           "\"; lines since the last match:" + (seen.empty() ? " none" : seen);
}

Outcome ScenarioRunner::expectNoLog(const std::string& text) const {
    const auto& lines = log().lines();
    for (std::size_t i = logMark_; i < lines.size(); ++i)
        if (lines[i].text == text) return "expected no log line \"" + text + "\", but it was logged";
    return std::nullopt;
}

void ScenarioRunner::addExpectations() {
    addCommand("expect-log", ScenarioGrammar::takes(1, 1, true),
               [this](const Args& a) { return expectLog(a[0]); });
    addCommand("expect-no-log", ScenarioGrammar::takes(1, 1, true),
               [this](const Args& a) { return expectNoLog(a[0]); });
    addCommand("expect-scene", ScenarioGrammar::takes(1, 1, false), [this](const Args& a) -> Outcome {
        const std::string& scene = runtime_.engine().activeScene();
        if (scene == a[0]) return std::nullopt;
        return unexpected("scene", "\"" + a[0] + "\"", "\"" + scene + "\"");
    });
    addCommand("expect-pref", ScenarioGrammar::takes(3, 3, true, {"int|string"}),
               [this](const Args& a) -> Outcome {
                   PrefStore* prefs = runtime_.prefs();
                   if (!prefs) return "there is no preference store";
                   if (a[0] == "int") {
                       if (!ScenarioGrammar::isWhole(a[2])) return "'" + a[2] + "' is not a whole number";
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
                   if (!object) return unexpected(a[0], a[1], "no such object");
                   const bool active = object->activeInHierarchy();
                   if (active == (a[1] == "true")) return std::nullopt;
                   return unexpected(a[0], a[1], active ? "true" : "false");
               });
    addCommand("expect-text", ScenarioGrammar::takes(2, 2, true), [this](const Args& a) -> Outcome {
        SceneObject* object = find(a[0], false);
        Text* text = object ? object->getComponent<Text>() : nullptr;
        if (!text) return unexpected(a[0], "\"" + a[1] + "\"", "no text widget");
        if (text->text == a[1]) return std::nullopt;
        return unexpected(a[0], "\"" + a[1] + "\"", "\"" + text->text + "\"");
    });
}

Outcome ScenarioRunner::expectSdkCall(const std::string& text) {
    const std::vector<std::string> calls = runtime_.adSdks().journal().texts(sdkCallMark_);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i] != text) continue;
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
        if (!runtime_.adSdks().screen().closeTop()) log().info("close-ad: no ad on screen");
        return std::nullopt;
    });
    addCommand("expect-ad", ScenarioGrammar::takes(1, 1, true), [this](const Args& a) -> Outcome {
        const AdOnScreen* top = runtime_.adSdks().screen().top();
        const std::string found = top ? top->text() : "none";
        if (found == a[0]) return std::nullopt;
        return unexpected("ad on screen", "\"" + a[0] + "\"", "\"" + found + "\"");
    });
    addCommand("expect-sdk-call", ScenarioGrammar::takes(1, 1, true),
               [this](const Args& a) { return expectSdkCall(a[0]); });
    addCommand("expect-no-sdk-call", ScenarioGrammar::takes(1, 1, true), [this](const Args& a) -> Outcome {
        for (const std::string& call : runtime_.adSdks().journal().texts(sdkCallMark_))
            if (call == a[0]) return "expected no ad SDK call \"" + a[0] + "\", but it was made";
        return std::nullopt;
    });
}

} // namespace sky
