// The pretend phone: a number pad to type on and a call button, and a sea friend who rings in
// every 8 seconds of idling. `CallingViewCS` switches the screen between three layers: the pad,
// the calling layer (ringing or dialling) and the in-call layer (the friend talking).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/render.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui.h"

namespace activities {

class CallingViewCS : public engine::Script<CallingViewCS> {
public:
    engine::Ref<engine::GameObject> NumberPad;
    engine::Ref<engine::Text> TextNumber;
    std::string str;
    engine::Ref<engine::GameObject> CallingCanvas;
    /// Each name carries its own trailing space when it should read apart from "is Calling ...".
    std::vector<std::string> CharsName;
    /// Its count is the number of characters.
    std::vector<const engine::Sprite*> CharsSprites;
    engine::Ref<engine::SpriteRenderer> callChar;
    engine::Ref<engine::GameObject> OnCall;
    std::vector<const engine::AudioClip*> AnimalSounds;
    /// Entries 0 and 1 belong to an incoming call, entry 2 to an outgoing one.
    std::vector<engine::Ref<engine::GameObject>> CallingChars;
    /// One state per character: "CallingCharAnim 0", "CallingCharAnim 1", ...
    engine::Ref<engine::Animator> charAnim;
    engine::Ref<engine::Text> DialName;
    engine::Ref<engine::AudioSource> Audio;
    const engine::AudioClip* DialTone = nullptr;
    const engine::AudioClip* DialRing = nullptr;
    std::vector<const engine::AudioClip*> DialTalking;
    int currentCharIndex = 0;
    /// An outgoing or answered call is up; incoming calls wait while it is.
    bool onCallPop = false;
    /// A call rang in and was neither declined nor hung up; stays true once answered.
    bool inCommingCall = false;
    engine::Ref<engine::GameObject> Vibrateobject;
    const engine::AudioClip* HintSound = nullptr;
    engine::SequenceHandle Tween;

    CallingViewCS();
    void start() override;

    /// A pad key: 0 to 9 the digits, 10 the star, 11 clear.
    void NumbersbtnTap(int index);
    void CallbtnTap();
    void AcceptCall();
    /// Hangs up whatever call is up and restarts the 8-second cycle.
    void DeclineCall();

    void incomingCall();
    void ShowAnim();
    void MakeCall(int index);
    void Vibrate();
    /// Ends every running tween of the game, not only the shake.
    void stopVibrate();

private:
    int randomCharIndex();
    void showLayers(bool calling, bool onCall, bool numberPad);
    void showCallingChars(bool incoming);
};

/// Shows the press of a button whose hit area is an invisible widget and whose picture is a
/// world sprite, so that the hint hand can be drawn over the picture.
class PhoneButtonLook : public engine::Script<PhoneButtonLook> {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SpriteRenderer> art;
    engine::Color pressedColor{0.85f, 0.85f, 0.85f, 1};

    void update() override;
};

}  // namespace activities
