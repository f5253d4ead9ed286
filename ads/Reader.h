#pragma once

#include "ads/AdNetworkIDs.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentDescriptionFwd.h"
#include "platform/core/PerEngine.h"

#include <memory>
#include <string>

namespace sky {

class AdConfigDocument;
class Settings;
class WebRequest;

/// The remote ad configuration reader. Each time it starts it tests the connection and
/// fetches the configuration document, which names the networks of every placement, the ad
/// identifiers and the promoted games; it hands them to the ad controller and to the
/// cross-promotion pop-up. When the fetch fails, the controller falls back to its built-in
/// plan and to the identifiers of the last successful fetch. It expects the controller to
/// have started by the time the answer arrives (a later frame than its own start).
class Reader : public Component {
  public:
    /// The configuration document's address; set when the reader starts.
    std::string url;
    /// The last document parsed, kept until the next successful fetch.
    static inline PerEngine<std::shared_ptr<const AdConfigDocument>> xmlObj;
    /// The identifier slots the document fills, shared by all its entries; empty at start.
    AdIdentifierArray Adids;

    /// Sets the address, tests the connection, and starts the fetch or reports that there is
    /// no connection.
    void seturl();
    void SendRequest();
    /// Waits for the fetch, then applies the fallback or the document.
    Routine WaitForRequest(std::shared_ptr<WebRequest> request);
    /// Applies the last document parsed.
    void getIDs();

    /// The settings' "ads.config.scheme" (http by default) "://" "ads.config.host"
    /// "/AdsXML/" "ads.config.package" ".xml".
    [[nodiscard]] static std::string configurationAddress(const Settings& settings);

    static void describe(ComponentDescription<Reader>& d);

  protected:
    void onStart() override;

  private:
    void applyFallback(const std::string& reason);
};

} // namespace sky
