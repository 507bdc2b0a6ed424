#include "platform/engine/particles.h"

namespace engine {

void ParticleSystems::step(float) { (void)engine_; }
void ParticleSystems::appendDrawItems(DrawList&) {}

}  // namespace engine
