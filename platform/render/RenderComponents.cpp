/*
 * Ties each drawing component's type to the name it is registered under; a new component needs its
 * own line here, with the registry passed in by the caller.
 */
#include "platform/render/RenderComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace sky {

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    registry.add<Light>("Light");
    registry.add<Camera>("Camera");
}

} // namespace sky
