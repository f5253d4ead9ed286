// A template object among the packaged resources, as a copy of it is built: its JSON, objects,
// components and the resources they name. Refusals are logged; the copy is built, not brought to
// life (see scene_data_fuzz.cpp).
#include "FuzzScratch.h"
#include "GameRuntime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/JsonTemplate.h"

#include <cstdlib>
#include <memory>

namespace {

sky::Runtime& runtime() {
    static sky::Runtime shared([] {
        // The shipped resources sit beside the template, so that it can name them.
        const auto resources = sky::fuzz::FuzzScratch::path() / "resources";
        std::filesystem::create_directories(resources);
        std::filesystem::copy(SKYBRAWL_SOURCE_DIR "/data/resources", resources,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        return sky::fuzz::gameRuntimeOptions(sky::fuzz::FuzzScratch::path());
    }());
    return shared;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sky::fuzz::FuzzScratch;
    sky::Runtime& game = runtime();
    sky::log().clear();
    FuzzScratch::write("resources/Fuzz.json", data, size);
    // A fresh cache each time: the template is read again.
    sky::Resources resources(FuzzScratch::path() / "resources", game.registry());
    const auto objectTemplate = resources.tryGet<sky::ObjectTemplate>("Fuzz");
    if (!objectTemplate) return 0;
    const std::unique_ptr<sky::SceneObject> copy = objectTemplate->build(game.engine());
    if (!copy && sky::log().lines().empty()) std::abort(); // a refusal says why
    return 0;
}
