#pragma once

#include "platform/core/Component.h"

namespace sky {

/// The loading screen: it hands over to the gameplay scene as soon as it starts.
class Loading : public Component {
  protected:
    void onStart() override;
};

} // namespace sky
