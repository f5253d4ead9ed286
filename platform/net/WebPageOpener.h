#pragma once

#include <string>
#include <string_view>

namespace sky {

/// Opens web addresses in the system's browser or store app. Only http, https and store
/// ("market://") addresses are opened, and the opener program is started without a shell,
/// so an address can never become a command.
class WebPageOpener {
  public:
    /// When launch is false the address is only checked and logged (headless runs, tests).
    explicit WebPageOpener(bool launch, std::string program = "xdg-open")
        : launch_(launch), program_(std::move(program)) {}

    /// True when the address was accepted (and, when launching, the opener started).
    bool open(std::string_view address) const;

    [[nodiscard]] static bool isAllowed(std::string_view address);

  private:
    bool launch_;
    std::string program_;
};

} // namespace sky
