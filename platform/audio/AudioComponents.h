#pragma once

namespace sky {
class ComponentRegistry;

/// Registers the audio component types that scene data may name.
void registerAudioComponents(ComponentRegistry& registry);
} // namespace sky
