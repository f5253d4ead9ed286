#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Settings.h"
#include "platform/data/CompiledDataFolder.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/JsonSceneSource.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"
#include "platform/kits/KitEvents.h"
#include "platform/net/WebPageOpener.h"
#include "platform/net/WebRequests.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sdk/AdSdks.h"
#include "platform/sdk/AndroidBridge.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/InterfaceClicks.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sky {

struct RuntimeOptions {
    /// The shipped data folder (scene list, scenes, resources).
    std::filesystem::path gameData = "data";
    /// The persistent data directory; empty for the user's default.
    std::filesystem::path persistentData;
    Settings settings;
    /// Registers the game's component types next to the platform's.
    std::function<void(ComponentRegistry&)> registerComponents;
    /// Makes the output sounds play through (the window's device); silent when unset or when
    /// it makes none.
    std::function<std::unique_ptr<AudioOutput>()> audioOutput;
    /// The compiled forms of the game data's scenes and templates; empty to read only the JSON.
    std::filesystem::path compiledData;
};

/// Everything a running game needs, wired together: the engine with its scene list and
/// resources, the input state, the preference store, the settings, the ad SDK stand-ins
/// and the Android bridge.
/// Both hosts drive it, on the thread that made it: the frame thread.
class Runtime {
  public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Opens the preference store and loads the first scene (or the named one). False, with
    /// the reason logged, when either fails.
    bool start(const std::string& firstScene = {});
    /// One frame of the given real length; input that held for this frame only is cleared.
    void frame(float realSeconds);
    /// Closes the preference store; the engine stops running frames.
    void shutDown();

    [[nodiscard]] Engine& engine() { return *engine_; }
    [[nodiscard]] Input& input() { return input_; }
    /// A key the player presses: the game's, except while a full-screen ad covers the game.
    void pressKey(std::string_view key);
    /// Every release reaches the game, so a key held as an ad comes up never sticks.
    void releaseKey(std::string_view key) { input_.releaseKey(key); }
    [[nodiscard]] VirtualInput& virtualInput() { return virtualInput_; }
    [[nodiscard]] Settings& settings() { return settings_; }
    [[nodiscard]] PrefStore* prefs() { return prefs_.get(); }
    [[nodiscard]] const ComponentRegistry& registry() const { return registry_; }
    [[nodiscard]] Resources& resources() { return resources_; }
    [[nodiscard]] const DataDirectory& dataDirectory() const { return dataDirectory_; }
    [[nodiscard]] AudioSystem& audio() { return audio_; }
    [[nodiscard]] PhysicsWorld& physics() { return *physics_; }
    [[nodiscard]] KitEvents& kitEvents() { return kitEvents_; }
    [[nodiscard]] WebRequests& webRequests() { return webRequests_; }
    /// The interface's pointer: the window's mouse and touch and the scenarios' taps all press
    /// through it.
    [[nodiscard]] InterfaceClicks& pointer() { return pointer_; }
    /// The screen the interface is laid out on, in pixels: the one set (the window's drawable
    /// size), or else the reference resolution of the scene's canvas.
    [[nodiscard]] glm::vec2 screenPixels() const;
    void setScreenPixels(std::optional<glm::vec2> pixels) { screen_ = pixels; }
    [[nodiscard]] AdSdks& adSdks() { return adSdks_; }
    [[nodiscard]] AndroidBridge& androidBridge() { return androidBridge_; }

  private:
    void seedRandom();

    Settings settings_;
    ComponentRegistry registry_;
    std::optional<CompiledDataFolder> compiledData_;
    Resources resources_;
    JsonSceneSource scenes_;
    DataDirectory dataDirectory_;
    std::unique_ptr<PrefStore> prefs_;
    Input input_;
    VirtualInput virtualInput_;
    KeyBindings keyBindings_ = KeyBindings::standard();
    AudioSystem audio_;
    KitEvents kitEvents_;
    // Made with the engine, whose fixed steps it hooks into.
    std::unique_ptr<PhysicsWorld> physics_;
    WebPageOpener webPageOpener_;
    // Requests read their limits from the settings as they start.
    WebRequests webRequests_{settings_};
    InterfaceClicks pointer_;
    std::optional<glm::vec2> screen_;
    // Outlives the engine: the game's ad adapters hold its objects until their components go.
    AdSdks adSdks_{settings_};
    AndroidBridge androidBridge_{settings_};
    // Last, so that components go before the services they use.
    std::unique_ptr<Engine> engine_;
};

} // namespace sky
