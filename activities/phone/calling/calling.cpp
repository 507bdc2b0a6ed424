/*
 * Runs the pretend phone from a repeating timer and two flags: onCallPop marks a dialled or
 * answered call, inCommingCall one that rang in. Both kinds go through MakeCall, which shows a
 * caller and shakes the phone; ShowAnim then swaps to the talking friend, 2 seconds later when
 * dialled, at once on AcceptCall. DeclineCall ends either kind, clears both flags and restarts the
 * timer. inCommingCall must be set before MakeCall, which reads it to choose between ringing and
 * dialling.
 */
#include "activities/phone/calling/calling.h"

#include "platform/engine/engine.h"
#include "shell/services.h"

namespace activities {

namespace {

void setShown(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->setActive(shown);
}

}  // namespace

CallingViewCS::CallingViewCS() {
    bind("incomingCall", &CallingViewCS::incomingCall);
    bind("ShowAnim", &CallingViewCS::ShowAnim);
}

void CallingViewCS::start() {
    invokeRepeating("incomingCall", 8, 8);
    shell::showPressHandHint(engine::Vec2{0, -4.46f});
    shell::playSound(HintSound);
}

void CallingViewCS::NumbersbtnTap(int index) {
    if (Audio) Audio->playOneShot(DialTone);
    engine().log().info("Number Tapped : " + std::to_string(index));
    if (!TextNumber) return;
    if (index == 11) {
        TextNumber->text.clear();
        return;
    }
    str = TextNumber->text + (index == 10 ? std::string("*") : std::to_string(index));
    // A tap adds one character, so dropping the oldest keeps the last 8: 12345678 and then 9 gives
    // 23456789.
    if (str.size() > 8) str.erase(0, 1);
    TextNumber->text = str;
}

void CallingViewCS::CallbtnTap() {
    onCallPop = true;
    inCommingCall = false;
    if (Audio) Audio->playOneShot(DialTone);
    engine().log().info("Called");
    showLayers(true, false, false);
    showCallingChars(false);
    MakeCall(randomCharIndex());
}

void CallingViewCS::MakeCall(int index) {
    shell::hideHandHint();
    Vibrate();
    const bool known = index >= 0 && index < static_cast<int>(CharsSprites.size());
    // An index outside the list clears the picture instead of reading past the end.
    if (callChar) callChar->sprite = known ? CharsSprites[static_cast<size_t>(index)] : nullptr;
    showLayers(true, false, false);
    currentCharIndex = index;
    const std::string name = index >= 0 && index < static_cast<int>(CharsName.size())
                                 ? CharsName[static_cast<size_t>(index)]
                                 : std::string();
    if (inCommingCall) {
        if (DialName) DialName->text = name + "is Calling ...";
        showCallingChars(true);
        if (Audio) {
            Audio->clip = DialRing;
            Audio->loop = true;
            Audio->play();
        }
    } else {
        showCallingChars(false);
        if (DialName) DialName->text = "Calling " + name + "...";
        invoke("ShowAnim", 2);
        if (Audio) {
            Audio->clip = DialRing;
            Audio->loop = false;
            Audio->play();
        }
    }
}

void CallingViewCS::Vibrate() {
    if (!Vibrateobject) return;
    auto& tw = engine().tweens();
    engine::GameObject& phone = *Vibrateobject;
    // Owned by this component, so an endless shake cannot outlive the screen.
    tw.sequence(engine::Ref<engine::Object>(this))
        .append(tw.rotate(phone, {0, 0, -2}, 0.25f))
        .append(tw.rotate(phone, {0, 0, 0}, 0.25f))
        .append(tw.rotate(phone, {0, 0, 2}, 0.25f))
        .append(tw.rotate(phone, {0, 0, 0}, 0.25f))
        .setLoops(-1, engine::LoopType::Restart);
}

void CallingViewCS::stopVibrate() {
    engine().tweens().killAll();
    // A shake killed midway leaves the phone tilted, so it is set upright here.
    if (Vibrateobject) Vibrateobject->transform().localEulerAngles = {0, 0, 0};
}

void CallingViewCS::ShowAnim() {
    stopVibrate();
    if (Audio) {
        Audio->stop();
        if (!DialTalking.empty()) {
            int pick = engine().random().range(0, static_cast<int>(DialTalking.size()));
            Audio->clip = DialTalking[static_cast<size_t>(pick)];
            Audio->loop = true;
            Audio->play();
        }
    }
    showLayers(false, true, false);
    if (charAnim) charAnim->play("CallingCharAnim " + std::to_string(currentCharIndex));
}

void CallingViewCS::AcceptCall() {
    if (!inCommingCall) return;
    stopVibrate();
    // Makes the timer's incomingCall return early; inCommingCall stays true, so without this the
    // next tick would hang up on the friend.
    onCallPop = true;
    if (Audio) {
        Audio->stop();
        Audio->loop = false;
        Audio->playOneShot(DialTone);
    }
    showLayers(false, true, false);
    ShowAnim();
    engine().log().info("Call picked");
}

void CallingViewCS::DeclineCall() {
    stopVibrate();
    onCallPop = false;
    inCommingCall = false;
    if (TextNumber) TextNumber->text.clear();
    if (Audio) Audio->stop();
    // Drops a ShowAnim still pending from dialling, which would open the talking layer after the
    // hang-up, and the old timer, so the next ring is a full 8 seconds away.
    cancelInvoke();
    invokeRepeating("incomingCall", 8, 8);
    if (Audio) Audio->playOneShot(DialTone);
    showLayers(false, false, true);
    engine().log().info("Call End");
}

void CallingViewCS::incomingCall() {
    if (onCallPop) return;
    // A ring still unanswered at the next tick is hung up: left alone, the phone rings at 8
    // seconds, stops at 16 and rings again at 24.
    if (inCommingCall) {
        DeclineCall();
        return;
    }
    inCommingCall = true;
    MakeCall(randomCharIndex());
}

int CallingViewCS::randomCharIndex() {
    return engine().random().range(0, static_cast<int>(CharsSprites.size()));
}

void CallingViewCS::showLayers(bool calling, bool onCall, bool numberPad) {
    setShown(CallingCanvas, calling);
    setShown(OnCall, onCall);
    setShown(NumberPad, numberPad);
}

void CallingViewCS::showCallingChars(bool incoming) {
    // When incoming is true, entries 0 and 1 show and later ones hide; when false, the reverse.
    for (size_t i = 0; i < CallingChars.size(); ++i) setShown(CallingChars[i], (i < 2) == incoming);
}

// Sets the colour on each update, so a tint given to the art elsewhere does not last.
void PhoneButtonLook::update() {
    if (!button || !art) return;
    art->color =
        button->state() == engine::Button::State::Pressed ? pressedColor : engine::Color::white();
}

}  // namespace activities
