#include "platform/engine/physics.h"

namespace engine {

void Physics2D::contactPass() { (void)engine_; }
void Physics2D::pointerEvents() {}

}  // namespace engine
