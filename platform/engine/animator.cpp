#include "platform/engine/animator.h"

namespace engine {

void AnimationSystem::step(float) { (void)engine_; }

}  // namespace engine
