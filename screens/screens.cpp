/*
 * Builds the engine's list of screens by passing one engine through a fixed series of registration
 * functions: two of this namespace, the shell's own screens, then nineteen activities. The
 * functions declared by hand here must match their definitions in name, namespace and parameter; a
 * mismatch shows up when the program is linked. The menu in shell/screen_flow.cpp loads activities
 * by scene name and asks the engine first whether the name is known, so registration has to come
 * before the menu is used.
 */
#include "screens/screens.h"

#include "platform/engine/engine.h"
#include "shell/screens/shell_screens.h"

namespace activities {
void registerAnimalMatchingScreen(engine::Engine& engine);
void registerCallingViewScreen(engine::Engine& engine);
void registerChatViewScreen(engine::Engine& engine);
void registerCardMatchScreen(engine::Engine& engine);
void registerColoringMermaidScreen(engine::Engine& engine);
void registerMermaidHiddenObjectScreen(engine::Engine& engine);
void registerMermaidTankViewScreen(engine::Engine& engine);
void registerMermaidDressupScreen(engine::Engine& engine);
void registerShadowMatchingScreen(engine::Engine& engine);
void registerPegPuzzleScreen(engine::Engine& engine);
void registerMusicalNotesScreen(engine::Engine& engine);
void registerJigsawPuzzleScreen(engine::Engine& engine);
void registerSeaBubblePopScreen(engine::Engine& engine);
void registerMermaidRhymesScreen(engine::Engine& engine);
void registerVehiclePlayScreen(engine::Engine& engine);
void registerMusicalInstrumentScreen(engine::Engine& engine);
void registerGrabCoinScreen(engine::Engine& engine);
void registerPopitScreen(engine::Engine& engine);
void registerSupShellScreen(engine::Engine& engine);
}  // namespace activities

namespace screens {

void registerSample(engine::Engine& engine);
void registerGallery(engine::Engine& engine);

// A new activity needs three matching pieces: a declaration above, a call here and its scene name
// in activitySceneName. With the call left out the build still succeeds, but the name stays
// unknown to the engine, and LevelScreenCS::Redirect logs a warning and stays on the menu.
void registerAll(engine::Engine& engine) {
    registerSample(engine);
    registerGallery(engine);
    shell::registerShellScreens(engine);
    activities::registerAnimalMatchingScreen(engine);
    activities::registerCallingViewScreen(engine);
    activities::registerChatViewScreen(engine);
    activities::registerCardMatchScreen(engine);
    activities::registerColoringMermaidScreen(engine);
    activities::registerMermaidHiddenObjectScreen(engine);
    activities::registerMermaidTankViewScreen(engine);
    activities::registerMermaidDressupScreen(engine);
    activities::registerShadowMatchingScreen(engine);
    activities::registerPegPuzzleScreen(engine);
    activities::registerMusicalNotesScreen(engine);
    activities::registerJigsawPuzzleScreen(engine);
    activities::registerSeaBubblePopScreen(engine);
    activities::registerMermaidRhymesScreen(engine);
    activities::registerVehiclePlayScreen(engine);
    activities::registerMusicalInstrumentScreen(engine);
    activities::registerGrabCoinScreen(engine);
    activities::registerPopitScreen(engine);
    activities::registerSupShellScreen(engine);
}

}  // namespace screens
