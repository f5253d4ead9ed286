// A compiled scene data file as the game reads it in place of the JSON: the format itself, then
// the objects it records built with every component type the game registers, their designer-set
// fields and the resources they name (the shipped ones). What it is stamped with is not checked
// here, so that every seed reaches the objects. Anything but a built scene must be a refusal.
#include "FuzzScratch.h"
#include "GameRuntime.h"
#include "platform/core/SceneObject.h"
#include "platform/data/CompiledDataFormat.h"
#include "platform/data/ObjectBuilder.h"

#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

sky::Runtime& runtime() {
    static sky::Runtime shared(sky::fuzz::gameRuntimeOptions(SKYBRAWL_SOURCE_DIR "/data"));
    return shared;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sky::Runtime& game = runtime();
    std::string error;
    const auto compiled = sky::CompiledDataFormat::decode(
        std::string_view(reinterpret_cast<const char*>(data), size), game.registry(), error);
    if (!compiled) {
        if (error.empty()) std::abort(); // a refusal says why
        return 0;
    }
    sky::LoadContext context(game.engine(), game.resources(), game.registry());
    sky::ObjectBuilder builder(context, "scenes/Fuzz.json");
    std::vector<std::unique_ptr<sky::SceneObject>> roots;
    std::vector<sky::SceneObject*> built;
    try {
        for (const auto& object : compiled->objects)
            built.push_back(roots.emplace_back(builder.build(object)).get());
        builder.finish(built);
    } catch (const std::exception&) { // DataError (a value of the wrong shape, a reference to
                                      // nothing), or a value the JSON library refused
    }
    return 0;
}
