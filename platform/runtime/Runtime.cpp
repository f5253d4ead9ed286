#include "platform/runtime/Runtime.h"

#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/core/BlockPool.h"
#include "platform/core/Log.h"
#include "platform/kits/KitComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/sdk/AdCover.h"
#include "platform/store/AtomicFile.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/UiComponents.h"

namespace sky {

namespace {
// Far longer than any save takes, so that another game process's save under way is left alone.
constexpr std::chrono::seconds kStaleTemporaryAge{60};

ComponentRegistry& withComponents(ComponentRegistry& registry, const RuntimeOptions& options) {
    registerUiComponents(registry);
    registerAudioComponents(registry);
    registerPhysicsComponents(registry);
    registerKitComponents(registry);
    registerAnimComponents(registry);
    registerRenderComponents(registry);
    if (options.registerComponents) options.registerComponents(registry);
    return registry;
}

std::optional<CompiledDataFolder> compiledFolder(const RuntimeOptions& options,
                                                 const ComponentRegistry& registry) {
    if (options.compiledData.empty()) return std::nullopt;
    return CompiledDataFolder(options.compiledData, registry);
}

const CompiledDataFolder* compiledOrNull(const std::optional<CompiledDataFolder>& folder) {
    return folder ? &*folder : nullptr;
}

std::unique_ptr<AudioOutput> outputFor(const RuntimeOptions& options) {
    std::unique_ptr<AudioOutput> output = options.audioOutput ? options.audioOutput() : nullptr;
    return output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}
} // namespace

Runtime::Runtime(RuntimeOptions options)
    : settings_(std::move(options.settings)), compiledData_(compiledFolder(options, registry_)),
      resources_(options.gameData / "resources", withComponents(registry_, options),
                 compiledOrNull(compiledData_)),
      scenes_(options.gameData, resources_, compiledOrNull(compiledData_)),
      dataDirectory_(options.persistentData), audio_(outputFor(options)),
      webPageOpener_(settings_.getBool("web.launch", false)), engine_(std::make_unique<Engine>()) {
    log().adoptThread();
    (void)BlockPool::adoptThread();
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
    engine_->provide(&pointer_);
    physics_ = std::make_unique<PhysicsWorld>(*engine_);
    engine_->provide(&webPageOpener_);
    engine_->provide(&webRequests_);
    // Finished requests resume their routines in the same frame.
    engine_->addFrameHook([this] { webRequests_.poll(); });
    engine_->provide(&adSdks_);
    adSdks_.attach(*engine_, registry_);
    engine_->provide(&androidBridge_);
}

Runtime::~Runtime() {
    shutDown();
}

void Runtime::seedRandom() {
    if (!settings_.has("random.seed")) return;
    engine_->random().seed(static_cast<std::uint32_t>(settings_.getInt("random.seed", 0)));
}

bool Runtime::start(const std::string& firstScene) {
    // Without a data directory the session plays on saving nothing, as without a preference store
    // that can be written: each says so once.
    if (dataDirectory_.ensure()) (void)sweepStaleTemporaries(dataDirectory_.path(), kStaleTemporaryAge);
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
    // Working out the screen searches the scene for its scaler: only a pressed key needs it.
    if (input_.anyKeyPressed()) KeyShortcut::applyAll(*engine_, input_, pointer_, screenPixels());
    engine_->tick(realSeconds);
    audio_.endFrame();
    input_.endFrame();
    virtualInput_.endFrame();
    // The ad SDKs' threads and the Android bridge's run alongside the frame; by its end they have
    // delivered what they were handed and their log lines are in, so between frames the state is
    // whole and those lines join the log at the same place in every run.
    adSdks_.settle();
    androidBridge_.settle();
    log().collect();
}

void Runtime::pressKey(std::string_view key) {
    if (!AdCover::takesKeys(adSdks_.screen())) {
        input_.pressKey(key);
        return;
    }
    log().debug("Key '" + std::string(key) + "': covered by a full-screen ad");
}

glm::vec2 Runtime::screenPixels() const {
    if (screen_) return *screen_;
    return engine_ ? InterfaceLayout::referenceResolution(*engine_) : CanvasScaler::kDefaultReference;
}

void Runtime::shutDown() {
    if (!engine_) return;
    // The world leaves the engine first: its colliders find no world as they go.
    physics_.reset();
    engine_.reset();
    prefs_.reset();
}

} // namespace sky
