/*
 * Copies the saved total into a label on enabling; a later change to the store shows only at the
 * next enabling.
 */
#include "game/world/TotalScoreText.h"

#include "game/common/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ComponentDescription.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"

#include <string>

namespace sky {

void TotalScoreText::describe(ComponentDescription<TotalScoreText>&) {}

void TotalScoreText::onEnable() {
    Text* text = object().getComponent<Text>();
    const PrefStore* prefs = engine().service<PrefStore>();
    // Without a preference store the label reads "0".
    if (text) text->text = std::to_string(prefs ? prefs->getInt(PrefKeys::TotalScore) : 0);
}

} // namespace sky
