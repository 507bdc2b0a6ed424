// Links the game opens for the player (after the grown-up gate) go to the system's browser or
// store through SDL, which knows each platform's way of opening them.
#pragma once

#include "platform/services/services.h"

namespace sdl {

class UrlOpener : public services::AddressOpener {
public:
    /// Only http and https addresses are handed on; false for the rest or when SDL cannot.
    bool open(const std::string& address) override;
};

}  // namespace sdl
