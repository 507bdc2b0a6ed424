// Screen data of the vehicles toy, "VehiclePlay": the sky at the top for the air vehicles, a road
// of two lanes across the middle, and the sea at the bottom for the boats. Each kind has a place
// on the left half and one on the right half, a little higher on the left, so the two of a kind
// pass each other without touching as they drive in and off.
#include "activities/toys/vehicles/vehicles.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "screens/kit/back_bar.h"
#include "screens/kit/kit.h"
#include "screens/kit/services.h"

namespace activities {

namespace {

using engine::Vec2;
using screens::Kit;

// The far lane of the road and the near one: the pictures' wheels sit 0.72 below their centre.
constexpr Vec2 kRoad[2] = {{-1.6f, 0.35f}, {1.6f, -1.25f}};
// Below the back and more-apps buttons.
constexpr Vec2 kAir[2] = {{-1.5f, 3.8f}, {1.5f, 2.2f}};
// The lower place first, so the sixth vehicle, the one the hand points at, is the upper one and
// the hand below it stays on the screen.
constexpr Vec2 kWater[2] = {{1.6f, -5.3f}, {-1.6f, -3.75f}};

// Well outside the 7.2-unit view and its bleed on wider screens, for a vehicle 3 units long.
constexpr float kOutsideX = 6.5f;
// The body of the vehicles, without the rotor tips and the water around the boats.
constexpr Vec2 kTapBox{2.7f, 1.5f};
constexpr int kVehicleOrder = 10;

engine::Template vehicleTemplate() {
    return {"Vehicle", [](engine::World& world) -> engine::GameObject& {
                engine::GameObject& o = world.createObject("Vehicle");
                auto& picture = o.addComponent<engine::SpriteRenderer>();
                picture.sortingOrder = kVehicleOrder;
                o.addComponent<engine::BoxCollider2D>().size = kTapBox;
                auto& vehicle = o.addComponent<VehicleObjCS>();
                vehicle.sP = &picture;
                vehicle.minX = -kOutsideX;
                vehicle.maxX = kOutsideX;
                return o;
            }};
}

void build(engine::World& w) {
    screens::addServices(w);
    Kit kit(w, "vehicles");
    kit.cameraAndBackdrop("backdrop");

    auto& manager = kit.object("VehicleManager").addComponent<VehicleManager>();
    manager.roadObjects = {kit.sprite("car"), kit.sprite("bus")};
    manager.roadSound = {kit.clip("car_vroom"), kit.clip("bus_honk")};
    manager.roadPosition = {kRoad[0], kRoad[1]};
    manager.airObjects = {kit.sprite("plane"), kit.sprite("helicopter")};
    manager.airSound = {kit.clip("plane_zoom"), kit.clip("helicopter_whirr")};
    manager.airPosition = {kAir[0], kAir[1]};
    manager.waterObjects = {kit.sprite("boat"), kit.sprite("submarine")};
    manager.waterSound = {kit.clip("boat_toot"), kit.clip("submarine_bubbles")};
    manager.waterPosition = {kWater[0], kWater[1]};
    manager.Object = vehicleTemplate();

    screens::addBackBar(kit);
}

}  // namespace

void registerVehiclePlayScreen(engine::Engine& engine) {
    engine.registerScreen("VehiclePlay", build);
}

}  // namespace activities
