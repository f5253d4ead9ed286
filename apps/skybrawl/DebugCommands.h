#pragma once

namespace sky {

class Runtime;
class ScenarioRunner;

/// The game's debug scenario commands: "defeat-enemies" (every active enemy takes lethal
/// damage) and "damage-hero AMOUNT", which go through the kits' own damage paths, so deaths
/// are reported exactly as in play; "ad-plan interstitial|rewarded|native PLACEMENT NAME..."
/// and "ad-identifiers SLOT=IDENTIFIER...", which configure the live ad controller as the
/// remote ad configuration does.
void addDebugCommands(ScenarioRunner& runner, Runtime& runtime);

} // namespace sky
