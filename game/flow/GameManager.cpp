/*
 * Keeps one current model name for the whole program in a static optional, which is empty until
 * SetCurrent or onStart fills it. Starting the component instantiates the first model when its
 * template is found, and in either case replaces any earlier name.
 */
#include "game/flow/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/JsonTemplate.h"

namespace sky {

namespace {
constexpr const char* kFirstModel = "Alien10";
} // namespace

std::optional<std::string> GameManager::currentName;

void GameManager::SetCurrent(std::string newCurrentName) {
    currentName = std::move(newCurrentName);
}

std::optional<std::string> GameManager::GetCurrent() {
    return currentName;
}

void GameManager::onStart() {
    if (auto* resources = engine().service<Resources>())
        if (auto model = resources->tryGet<ObjectTemplate>(kFirstModel)) engine().instantiate(*model);
    currentName = kFirstModel;
    log().info(std::string("Current model set to ") + kFirstModel);
}

} // namespace sky
