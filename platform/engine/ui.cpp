#include "platform/engine/ui.h"

namespace engine {

void UISystem::pointerEvents() { (void)engine_; }
void UISystem::appendDrawItems(DrawList&) {}

}  // namespace engine
