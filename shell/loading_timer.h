// The loading indicator that covers the screen while the more-apps panel loads: a shared
// service, hidden until the more-apps request or the catalogue loader shows it.
#pragma once

#include "platform/engine/game_object.h"

namespace shell {

class LoadingTimerCS : public engine::Script<LoadingTimerCS> {
public:
    static LoadingTimerCS* instance;

    /// The keep-alive rule, then the shared indicator is hidden.
    void awake() override;
    void onDestroy() override;
    /// While the back key is held the indicator hides itself.
    void update() override;
};

}  // namespace shell
