/*
 * Defines two popups as templates, each a name with a function that builds the object tree when it
 * is run. Each function puts a script on the root canvas, draws a dimmed backdrop and a card, then
 * binds the buttons to that script and stores them in its fields. From then on a tap goes straight
 * from the button to the script, which finds its widgets through those fields.
 */
#include "screens/kit/exit_popup.h"

#include "platform/engine/animator.h"
#include "screens/kit/kit.h"
#include "shell/parental_gate.h"
#include "shell/ui_manager.h"

namespace screens {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// The card pops in (its entry, the animator's first state) and then sways gently while it waits.
engine::Animator& cardAnimator(GameObject& elements) {
    // The empty path animates the object holding the animator, and "Friend" names its child, so
    // renaming that child would stop the sway.
    engine::AnimationClip entry;
    entry.scale(
        "",
        {{0, {0, 0, 1}}, {0.3f, {1.1f, 1.1f, 1}}, {0.45f, {0.96f, 0.96f, 1}}, {0.6f, {1, 1, 1}}});
    engine::AnimationClip idle;
    // The loop's first and last keys are equal, so it repeats without a jump, and it starts at the
    // scale of 1 on which the entry ends.
    idle.loop = true;
    idle.rotation("Friend",
                  {{0, {0, 0, 0}}, {0.8f, {0, 0, 6}}, {2.4f, {0, 0, -6}}, {3.2f, {0, 0, 0}}});
    idle.scale("", {{0, {1, 1, 1}}, {1.6f, {1.02f, 1.02f, 1}}, {3.2f, {1, 1, 1}}});
    auto& anim = elements.addComponent<engine::Animator>();
    anim.addState("Entry", entry).addState("idleExitAnim", idle);
    // Starts switched off: the card stays at zero scale until the animator is enabled and plays
    // its entry.
    anim.setEnabled(false);
    return anim;
}

}  // namespace

// The card is 1040 tall and centred at 665 + 520 = 1185, so its top edge lies at 665, which is 40
// below the 625-pixel ad. Changing the card's height means changing the 520 as well.
engine::Template exitPopupTemplate() {
    return {"ExitPopup", [](engine::World& w) -> GameObject& {
                Kit kit(w, "common");
                GameObject& root = kit.canvas("ExitPopup", 70);
                auto& popup = root.addComponent<shell::ExitPopScript>();
                // The activity stays in view, dimmed, and takes no taps while the popup is up.
                kit.image("Dim", root, Place::fill(), Look::plain(Color::hex(0x0B4F6C, 0.65f)));
                // Below the medium rectangle that the ad manager shows at the top meanwhile
                // (625 pixels tall), so the ad never covers the card.
                GameObject& elements = kit.uiObject(
                    "Elements", root, Place::centred({0.5f, 0}, {900, 1040}, {0, 665 + 520}));
                elements.transform().localScale = Vec3{0, 0, 1};  // until the entry animation
                cardAnimator(elements);
                kit.picture("Card", elements, Place::fill(), {"panel", Color::hex(0xE8F7F7)});
                kit.picture("Friend", elements, Place::centred({0.5f, 0}, {420, 420}, {0, 250}),
                            Look::of("shell/title_turtle"));
                kit.label("Question", elements, Place::centred({0.5f, 0}, {820, 120}, {0, 540}),
                          {68, Color::hex(0x0B4F6C)}, "Leave this game?");
                // A row ties a button to its handler and to the script field that must hold it.
                // The buttons are 210 wide and 250 apart, which leaves gaps of 40.
                struct Choice {
                    const char* name;
                    const char* sprite;
                    float x;
                    void (shell::ExitPopScript::*action)();
                    engine::Ref<engine::Button> shell::ExitPopScript::*field;
                };
                const Choice choices[] = {
                    {"BtnNo", "btn_no", -250, &shell::ExitPopScript::noBtn,
                     &shell::ExitPopScript::btn_No},
                    {"BtnMore", "btn_more_apps", 0, &shell::ExitPopScript::MoreBtn,
                     &shell::ExitPopScript::btn_More},
                    {"BtnYes", "btn_yes", 250, &shell::ExitPopScript::yesBtn,
                     &shell::ExitPopScript::btn_Yes},
                };
                for (const Choice& c : choices) {
                    engine::Button& b = kit.imageButton(
                        c.name, elements, Place::centred({0.5f, 1}, {210, 210}, {c.x, -190}),
                        c.sprite);
                    b.onClick.addPersistentListener(popup, c.action);
                    // Writes through the member pointer, so the row for "BtnNo" fills btn_No.
                    popup.*c.field = &b;
                }
                return root;
            }};
}

engine::Template parentalGateTemplate() {
    return {"ParentalGate", [](engine::World& w) -> GameObject& {
                Kit kit(w, "common");
                GameObject& root = kit.canvas("ParentalGate", kParentalGateOrder);
                // Over the ads, the banner's strip included: nothing below takes a tap meanwhile.
                root.getComponent<engine::Canvas>()->coversBottomInset = true;
                auto& gate = root.addComponent<shell::ParentalGate>();
                // Made with image() and not picture(), because a picture does not take taps and
                // would let them through to whatever lies below.
                kit.image("Dim", root, Place::fill(), Look::plain(Color::hex(0x0B4F6C, 0.8f)));
                GameObject& card =
                    kit.uiObject("Card", root, Place::centred({0.5f, 0.5f}, {940, 1180}));
                kit.picture("Back", card, Place::fill(), {"panel", Color::hex(0xE8F7F7)});
                // The question and the number labels are given no text here; they are handed to
                // the gate through its fields.
                gate.question =
                    &kit.label("Question", card, Place::centred({0.5f, 0}, {840, 200}, {0, 150}),
                               {48, Color::hex(0x0B4F6C)});
                // Lays the numbers out row by row in three columns. For i = 5 the column is 5 % 3
                // = 2 and the row 5 / 3 = 1, so x = 260 and y = 610. The division must stay an
                // integer one, before the cast, or the rows would slant.
                for (int i = 0; i < 9; ++i) {
                    float x = -260 + 260 * static_cast<float>(i % 3);
                    float y = 380 + 230 * static_cast<float>(i / 3);
                    engine::Button& b = kit.imageButton(
                        "Number" + std::to_string(i), card,
                        Place::centred({0.5f, 0}, {190, 190}, {x, y}), "btn_number");
                    // Captures i by value, since the loop variable is gone when the tap comes.
                    b.onClick.addPersistentListener<shell::ParentalGate>(
                        gate, [i](shell::ParentalGate& g) { g.tapped(i); });
                    // Buttons and labels are pushed in the same pass, so index i in either list
                    // matches the number passed to tapped().
                    gate.buttons.push_back(&b);
                    gate.labels.push_back(
                        &kit.label("Label", b.gameObject(), Place::fill(), {88, Color::white()}));
                }
                kit.imageButton("CloseBtn", card, Place::centred({1, 0}, {150, 150}, {-90, 90}),
                                "btn_close")
                    .onClick.addPersistentListener(gate, &shell::ParentalGate::close);
                return root;
            }};
}

}  // namespace screens
