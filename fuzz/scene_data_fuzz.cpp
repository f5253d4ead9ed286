// A scene file as the scene loader reads it: the JSON, the objects, every component type the
// game registers with its designer-set fields, references and the resources they name (the
// shipped ones). Anything but a built scene must be a logged refusal. The scene is built, not
// brought to life: components trust their designer-set references, as scene data is complete.
#include "FuzzScratch.h"
#include "GameRuntime.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/JsonSceneSource.h"

#include <memory>
#include <string_view>

namespace {

sky::Runtime& runtime() {
    static const bool prepared = [] {
        const std::string_view list = R"({"scenes": ["Fuzz"]})";
        sky::fuzz::FuzzScratch::write("scenes.json", reinterpret_cast<const std::uint8_t*>(list.data()),
                                      list.size());
        return true;
    }();
    (void)prepared;
    static sky::Runtime shared(sky::fuzz::gameRuntimeOptions(SKYBRAWL_SOURCE_DIR "/data"));
    return shared;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using sky::fuzz::FuzzScratch;
    sky::Runtime& game = runtime();
    sky::log().clear();
    FuzzScratch::write("scenes/Fuzz.json", data, size);
    sky::JsonSceneSource source(FuzzScratch::path(), game.resources());
    std::vector<std::unique_ptr<sky::SceneObject>> roots;
    if (!source.build("Fuzz", game.engine(), roots) && (!roots.empty() || sky::log().lines().empty()))
        std::abort(); // a refusal leaves nothing half-built and says why
    return 0;
}
