/*
 * Swaps the viewed model and dresses it in the right material. A selection goes through
 * SelectAlien to showModel, which replaces the object, records the new name in GameManager and
 * then reuses OnTogglePushed to apply the current wireframe choice. The name held by GameManager
 * is the shared state: the model on show is found again through it, not through the current field.
 */
#include "game/world/SpawnAlien.h"

#include "game/common/GameManager.h"
#include "game/world/OrbitCamera2.h"
#include "platform/core/Engine.h"
#include "platform/data/ComponentDescription.h"
#include "platform/data/JsonTemplate.h"
#include "platform/render/MaterialLoader.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Toggle.h"

#include <algorithm>
#include <cctype>

namespace sky {

namespace {
constexpr const char* kCanvas = "Canvas";
constexpr const char* kWireframe = "Materials/Wireframe";
constexpr std::size_t kNameLetters = 5;
// The second active toggle of the canvas says whether a new model is framed at once.
constexpr std::size_t kAutoFrameToggle = 1;

// Gives the first unbroken run of digits, "ab12cd3" yielding "12", or an empty string when there
// is none.
std::string firstDigits(const std::string& text) {
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    auto start = std::find_if(text.begin(), text.end(), isDigit);
    auto end = std::find_if_not(start, text.end(), isDigit);
    return std::string(start, end);
}

// Depends on the recorded name plus "(Clone)" matching the object's name; null when no name is
// recorded or nothing matches.
SceneObject* shownModel(const Engine& engine) {
    const auto name = GameManager::GetCurrent();
    return name ? engine.findByName(*name + "(Clone)") : nullptr;
}
} // namespace

void SpawnAlien::SelectAlien(std::string name) {
    // With no name recorded yet the comparison also differs, so the first pick is shown. Picking
    // the same model again skips the rebuild but can still ask for framing.
    if (name != GameManager::GetCurrent()) showModel(name);
    if (autoFrameOn()) OrbitCamera2::SetNewResetCamPos(true);
}

void SpawnAlien::showModel(const std::string& name) {
    // Must run before SetCurrent, because the old model is found by the name still recorded there.
    if (SceneObject* old = shownModel(engine())) engine().destroy(*old);
    current = nullptr;
    if (auto* resources = engine().service<Resources>())
        if (auto model = resources->tryGet<ObjectTemplate>(name)) current = engine().instantiate(*model);
    GameManager::SetCurrent(name);
    // Comes after SetCurrent so that the lookup inside finds the new model, which takes on the
    // wireframe choice already in force.
    OnTogglePushed(state);
}

void SpawnAlien::OnTogglePushed(bool WireOn) {
    const auto name = GameManager::GetCurrent().value_or("");
    if (SceneObject* model = shownModel(engine())) {
        if (auto* body = model->getComponentInChildren<SkinnedMeshRenderer>()) body->setEnabled(true);
        if (auto* renderer = model->getComponentInChildren<Renderer>())
            renderer->material = materialFor(WireOn, name);
    }
    // Stored even when no model is found, so the next one shown follows the choice.
    state = WireOn;
}

std::shared_ptr<const Material> SpawnAlien::materialFor(bool wireframe, const std::string& modelName) const {
    auto* resources = engine().service<Resources>();
    if (!resources) return nullptr;
    return resources->tryGet<Material>(wireframe ? kWireframe : ownMaterialPath(modelName));
}

std::string SpawnAlien::ownMaterialPath(const std::string& modelName) {
    // "Alien12Big" gives "Materials/Alien12Mat". Digits among the first five characters appear
    // twice: "Bug7" gives "Materials/Bug77Mat".
    return "Materials/" + modelName.substr(0, kNameLetters) + firstDigits(modelName) + "Mat";
}

bool SpawnAlien::autoFrameOn() const {
    const SceneObject* canvas = engine().findByName(kCanvas);
    if (!canvas) return false;
    const auto toggles = canvas->getComponentsInChildren<Toggle>();
    // The size test comes first so that a canvas with fewer than two toggles reads as off.
    return toggles.size() > kAutoFrameToggle && toggles[kAutoFrameToggle]->isOn();
}

void SpawnAlien::describe(ComponentDescription<SpawnAlien>& d) {
    d.field("rend", &SpawnAlien::rend)
        .field("current", &SpawnAlien::current)
        .field("currentAlienName", &SpawnAlien::currentAlienName)
        .field("state", &SpawnAlien::state)
        .field("touchToggle", &SpawnAlien::touchToggle);
    d.operation("SelectAlien", &SpawnAlien::SelectAlien)
        .operation("OnTogglePushed", &SpawnAlien::OnTogglePushed);
}

} // namespace sky
