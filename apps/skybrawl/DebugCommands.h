#pragma once

namespace sky {

class Runtime;
class ScenarioRunner;

/// The game's debug scenario commands: "defeat-enemies" (every active enemy takes lethal
/// damage) and "damage-hero AMOUNT". They go through the kits' own damage paths, so deaths
/// are reported exactly as in play.
void addDebugCommands(ScenarioRunner& runner, Runtime& runtime);

} // namespace sky
