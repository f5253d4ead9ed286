/*
 * Enters the interface components in a registry, each type under a fixed name.
 */
#include "platform/ui/UiComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/RectSize.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchControls.h"
#include "platform/ui/VerticalLayout.h"

namespace sky {

// The string is what the registry knows a component by, apart from its C++ type: renaming a class
// should leave it alone, and a new widget needs its own line here.
void registerUiComponents(ComponentRegistry& registry) {
    registry.add<Button>("Button");
    registry.add<Image>("Image");
    registry.add<Text>("Text");
    registry.add<Toggle>("Toggle");
    registry.add<Slider>("Slider");
    registry.add<RectSize>("RectSize");
    registry.add<VerticalLayout>("VerticalLayout");
    registry.add<CanvasScaler>("CanvasScaler");
    registry.add<KeyShortcut>("KeyShortcut");
    registry.add<TouchControls>("TouchControls");
}

} // namespace sky
