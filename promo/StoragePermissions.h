#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"

namespace sky {

/// Put beside the cross-promotion pop-up, which caches its pictures in the device's storage:
/// when it starts, it runs the storage permission request (nothing is asked off Android, or
/// when the game may already write).
class StoragePermissions : public Component {
  public:
    static void describe(ComponentDescription<StoragePermissions>& d);

  protected:
    void onStart() override;
};

} // namespace sky
