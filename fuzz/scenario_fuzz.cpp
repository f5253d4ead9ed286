// A scenario script, parsed and checked against the program's commands (the debug commands
// included): a malformed line is refused with its number, and every line accepted has a command
// the runner knows with arguments its grammar allows.
#include "FuzzScratch.h"
#include "apps/skybrawl/DebugCommands.h"
#include "game/GameComponents.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scenario.h"
#include "platform/runtime/ScenarioRunner.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

sky::ScenarioRunner& runner() {
    static sky::Runtime game([] {
        sky::RuntimeOptions options;
        options.gameData = SKYBRAWL_SOURCE_DIR "/data";
        options.persistentData = sky::fuzz::FuzzScratch::path() / "persistent";
        options.registerComponents = sky::registerGameComponents;
        return options;
    }());
    // Made in place: its commands hold on to it.
    static sky::ScenarioRunner shared(game);
    static const bool withDebugCommands = (sky::addDebugCommands(shared, game), true);
    (void)withDebugCommands;
    return shared;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto grammar = runner().grammar();
    std::string error;
    const auto scenario =
        sky::Scenario::parse(std::string(reinterpret_cast<const char*>(data), size), grammar, error);
    if (!scenario) {
        if (!error.starts_with("line ")) std::abort();
        return 0;
    }
    for (const sky::ScenarioLine& line : scenario->lines()) {
        const sky::Scenario::Grammar* rules = grammar(line.command);
        const auto count = static_cast<int>(line.arguments.size());
        if (!rules || count < rules->minArguments || count > rules->maxArguments) std::abort();
        if (rules->check && !rules->check(line.arguments).empty()) std::abort();
    }
    return 0;
}
