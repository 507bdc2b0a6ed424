#include "platform/engine/tween.h"

namespace engine {

void TweenSystem::step(float) { (void)engine_; }

}  // namespace engine
