// The screen registry: every screen of the game registered under its scene name.
#pragma once

namespace engine {
class Engine;
}

namespace screens {

/// The screen the game starts on.
inline constexpr const char* kFirstScreen = "Loading";

/// Registers every built screen with the engine.
void registerAll(engine::Engine& engine);

}  // namespace screens
