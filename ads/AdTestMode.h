#pragma once

namespace sky {

class SceneObject;

/// Whether the live ad controller asks its networks for test ads (its designer-set Test_Ads),
/// read at the moment of each request; no controller, no test mode. Frame thread only, like
/// everything that reaches the controller.
[[nodiscard]] bool adTestMode();

/// The live ad controller's scene object, through which some SDKs reach the game; null when
/// there is no controller. Frame thread only.
[[nodiscard]] SceneObject* adControllerObject();

} // namespace sky
