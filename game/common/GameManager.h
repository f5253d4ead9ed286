#pragma once

#include "platform/core/Component.h"
#include "platform/core/PerEngine.h"

#include <optional>
#include <string>

namespace sky {

/// Holds the name of the model the model viewer shows, and shows the first one when the
/// viewer scene starts.
class GameManager : public Component {
  public:
    static void SetCurrent(std::string newCurrentName);
    /// None until the viewer scene has started.
    [[nodiscard]] static std::optional<std::string> GetCurrent();

  protected:
    void onStart() override;

  private:
    static inline PerEngine<std::optional<std::string>> currentName;
};

} // namespace sky
