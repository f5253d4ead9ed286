/*
 * Lists the light's colour, intensity and ambient share as fields for component data.
 */
#include "platform/render/Light.h"

#include "platform/data/ComponentDescription.h"

namespace sky {

void Light::describe(ComponentDescription<Light>& d) {
    d.field("color", &Light::color).field("intensity", &Light::intensity).field("ambient", &Light::ambient);
}

} // namespace sky
