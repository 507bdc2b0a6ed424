// Anything with a tint colour that colour and fade tweens and animator colour tracks can drive:
// sprite renderers and UI graphics.
#pragma once

#include "platform/engine/math.h"

namespace engine {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(Color c) = 0;
};

}  // namespace engine
