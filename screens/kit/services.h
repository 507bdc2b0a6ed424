// The shared services template that every screen adds: game state, sound, hints and particles.
// Copies arriving with later screens discard themselves, so any screen can be started directly.
#pragma once

namespace engine {
class World;
class GameObject;
struct Template;
}  // namespace engine

namespace screens {

/// Adds the service objects to the screen being built; returns the game state's object.
engine::GameObject& addServices(engine::World& world);

/// The hand hint with its states "HandPressAnimation", "HandOneWay" and "HandTwoWay".
engine::Template handHintTemplate();
/// The bobbing arrow that points down at its spot.
engine::Template arrowHintTemplate();
/// The small star burst shown where something happened; it removes itself.
engine::Template eventBurstTemplate();
/// The full-screen confetti celebration; it removes itself.
engine::Template celebrationTemplate();

}  // namespace screens
