// The input model of one frame: the primary pointer (mouse or first touch), "Fire1" and the
// back key. Positions are screen pixels with the origin at the bottom left.
#pragma once

#include <string_view>

#include "platform/engine/math.h"

namespace engine {

/// What a backend reads from the device for one frame.
struct RawInput {
    bool pointerPressed = false;
    Vec2 pointerPosition;  // pixels, origin bottom left
    bool backPressed = false;
};

class Input {
public:
    /// Derives this frame's transitions from the device state.
    void beginFrame(const RawInput& raw) {
        pointerDown_ = raw.pointerPressed && !held_;
        pointerUp_ = !raw.pointerPressed && held_;
        held_ = raw.pointerPressed;
        backDown_ = raw.backPressed && !back_;
        back_ = raw.backPressed;
        position_ = raw.pointerPosition;
    }

    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return pointerUp_; }
    Vec2 pointerPosition() const { return position_; }
    /// "Fire1" is the primary pointer.
    bool getButton(std::string_view name) const { return name == "Fire1" && held_; }
    bool getButtonDown(std::string_view name) const { return name == "Fire1" && pointerDown_; }
    bool getButtonUp(std::string_view name) const { return name == "Fire1" && pointerUp_; }
    bool backHeld() const { return back_; }
    bool backDown() const { return backDown_; }

    /// Screen size in pixels.
    Vec2 screenSize() const { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

private:
    bool pointerDown_ = false, pointerUp_ = false, held_ = false;
    bool backDown_ = false, back_ = false;
    Vec2 position_;
    Vec2 screen_{1080, 1920};
};

}  // namespace engine
