// skybrawl-compile-data DATA OUT: writes the compiled form of the data folder's scenes and
// templates into OUT, built by the game's own loader, so that the game reads no JSON text at run
// time. A scene or template that does not build is left out (and said so): the game reads its
// JSON and reports the fault as it always has.
#include "game/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/data/CompiledDataFolder.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/data/JsonTemplate.h"
#include "platform/runtime/Runtime.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

bool writeOrSay(const sky::CompiledDataFolder& folder, const fs::path& data, const std::string& name,
                const std::vector<sky::CompiledObject>& objects) {
    std::string error;
    if (folder.write(name, data / name, objects, error)) return true;
    std::cerr << "skybrawl-compile-data: " << error << "\n";
    return false;
}

void sayWhyLeftOut(const std::string& name) {
    const auto& lines = sky::log().lines();
    std::cerr << "skybrawl-compile-data: " << name << " left out"
              << (lines.empty() ? "" : ": " + lines.back().text) << "\n";
}

bool compileScenes(sky::Runtime& runtime, const sky::CompiledDataFolder& folder, const fs::path& data) {
    sky::JsonSceneSource scenes(data, runtime.resources());
    bool written = true;
    for (const auto& scene : scenes.sceneNames()) {
        std::vector<std::unique_ptr<sky::SceneObject>> roots;
        const bool built = scenes.build(scene, runtime.engine(), roots);
        const auto* recorded = scenes.recorded(scene);
        if (!built || !recorded) {
            sayWhyLeftOut("scene " + scene);
            continue;
        }
        written = writeOrSay(folder, data, "scenes/" + scene + ".json", *recorded) && written;
    }
    return written;
}

// Any JSON resource that builds as an object is a template; the others (the settings asset,
// materials) are not, and are read as they are.
bool compileTemplates(sky::Runtime& runtime, const sky::CompiledDataFolder& folder, const fs::path& data) {
    bool written = true;
    const fs::path resources = data / "resources";
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        const std::string path = fs::relative(entry.path(), resources).replace_extension().generic_string();
        sky::JsonTemplate objectTemplate(path, runtime.resources().json(path), runtime.resources());
        const std::unique_ptr<sky::SceneObject> copy = objectTemplate.build(runtime.engine());
        if (!copy || !objectTemplate.recorded()) continue;
        written =
            writeOrSay(folder, data, "resources/" + path + ".json", {*objectTemplate.recorded()}) && written;
    }
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: skybrawl-compile-data DATA OUT\n";
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path out = argv[2];
    std::error_code error;
    fs::remove_all(out, error); // nothing of an earlier data folder may stay
    sky::RuntimeOptions options;
    options.gameData = data;
    options.persistentData = out / "unused";
    options.registerComponents = sky::registerGameComponents;
    try {
        sky::Runtime runtime(std::move(options));
        const sky::CompiledDataFolder folder(out, runtime.registry());
        const bool scenes = compileScenes(runtime, folder, data);
        const bool templates = compileTemplates(runtime, folder, data);
        return scenes && templates ? 0 : 1;
    } catch (const std::exception& e) { // a resource that cannot be read at all
        std::cerr << "skybrawl-compile-data: " << e.what() << "\n";
        return 1;
    }
}
