/*
 * Keeps the name of the viewer's current model in a per-engine slot and, when the component
 * starts, instantiates the first model if its template can be had. The name is set and logged even
 * when no object was created.
 */
#include "game/common/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/JsonTemplate.h"

namespace sky {

namespace {
constexpr const char* kFirstModel = "Alien10";
} // namespace

void GameManager::SetCurrent(std::string newCurrentName) {
    currentName.set(std::move(newCurrentName));
}

std::optional<std::string> GameManager::GetCurrent() {
    return currentName.get();
}

void GameManager::onStart() {
    if (auto* resources = engine().service<Resources>())
        if (auto model = resources->tryGet<ObjectTemplate>(kFirstModel)) engine().instantiate(*model);
    currentName.set(kFirstModel);
    log().info(std::string("Current model set to ") + kFirstModel);
}

} // namespace sky
