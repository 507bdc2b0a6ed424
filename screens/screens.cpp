#include "screens/screens.h"

#include "platform/engine/engine.h"

namespace screens {

void registerSample(engine::Engine& engine);

void registerAll(engine::Engine& engine) { registerSample(engine); }

}  // namespace screens
