#include "platform/runtime/Runtime.h"

#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Log.h"
#include "platform/kits/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/UiComponents.h"

namespace sky {

namespace {
ComponentRegistry& withComponents(ComponentRegistry& registry, const RuntimeOptions& options) {
    registerUiComponents(registry);
    registerAudioComponents(registry);
    registerPhysicsComponents(registry);
    registerKitComponents(registry);
    registerAnimComponents(registry);
    if (options.registerComponents) options.registerComponents(registry);
    return registry;
}
} // namespace

Runtime::Runtime(RuntimeOptions options)
    : settings_(std::move(options.settings)),
      resources_(options.gameData / "resources", withComponents(registry_, options)),
      scenes_(options.gameData, resources_), dataDirectory_(options.persistentData),
      webPageOpener_(settings_.getBool("web.launch", false)), engine_(std::make_unique<Engine>()) {
    log().adoptThread();
    engine_->setSceneSource(&scenes_);
    registry_.connect(*engine_);
    seedRandom();
    engine_->provide(&input_);
    engine_->provide(&virtualInput_);
    engine_->provide(&settings_);
    engine_->provide(&registry_);
    engine_->provide(&resources_);
    engine_->provide(&dataDirectory_);
    engine_->provide(&audio_);
    engine_->provide(&kitEvents_);
    physics_ = std::make_unique<PhysicsWorld>(*engine_);
    engine_->provide(&webPageOpener_);
    engine_->provide(&adSdks_);
    adSdks_.attach(*engine_, registry_);
}

Runtime::~Runtime() {
    shutDown();
}

void Runtime::seedRandom() {
    if (!settings_.has("random.seed")) return;
    engine_->random().seed(static_cast<std::uint32_t>(settings_.getInt("random.seed", 0)));
}

bool Runtime::start(const std::string& firstScene) {
    if (!dataDirectory_.ensure()) return false;
    prefs_ = PrefStore::open(dataDirectory_.prefStoreFile());
    if (!prefs_) return false;
    engine_->provide(prefs_.get());
    const auto& names = scenes_.sceneNames();
    const std::string scene = firstScene.empty() && !names.empty() ? names.front() : firstScene;
    if (scene.empty()) {
        log().error("There is no scene to start with");
        return false;
    }
    return engine_->loadSceneNow(scene);
}

void Runtime::frame(float realSeconds) {
    adSdks_.advance(realSeconds);
    // Sounds run in real time, so a paused game (time scale 0) still hears them through.
    audio_.advance(realSeconds);
    keyBindings_.apply(input_, virtualInput_);
    engine_->tick(realSeconds);
    input_.endFrame();
    virtualInput_.endFrame();
    // The ad SDKs' threads run alongside the frame; by its end they have delivered what they were
    // handed and their log lines are in, so between frames the state is whole and those lines
    // join the log at the same place in every run.
    adSdks_.settle();
    log().collect();
}

void Runtime::shutDown() {
    if (!engine_) return;
    // The world leaves the engine first: its colliders find no world as they go.
    physics_.reset();
    engine_.reset();
    prefs_.reset();
}

} // namespace sky
