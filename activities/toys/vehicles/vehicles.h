// The vehicles toy: two road vehicles, two air vehicles and two water vehicles drive in one after
// another, each with its own sound. A tapped vehicle sounds again and drives off the far side;
// a random one of the same kind takes its place. It never ends.
#pragma once

#include <vector>

#include "platform/engine/assets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/render.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace activities {

/// The screen's one manager: the opening parade of six and the replacement of every vehicle
/// that drives off.
class VehicleManager : public engine::Script<VehicleManager> {
public:
    /// The manager of the screen that is up; empty once that screen is gone.
    static VehicleManager* instance;

    /// `airSound[i]` is the sound of `airObjects[i]`; `airPosition[j]` is where the opening
    /// parks its j-th air vehicle. The same for the road and the water.
    std::vector<const engine::Sprite*> airObjects;
    std::vector<const engine::AudioClip*> airSound;
    std::vector<engine::Vec2> airPosition;
    std::vector<const engine::Sprite*> roadObjects;
    std::vector<const engine::AudioClip*> roadSound;
    std::vector<engine::Vec2> roadPosition;
    std::vector<const engine::Sprite*> waterObjects;
    std::vector<const engine::AudioClip*> waterSound;
    std::vector<engine::Vec2> waterPosition;
    /// The vehicle template, carrying a `VehicleObjCS`, a sprite renderer and a box collider.
    engine::Template Object;
    /// Vehicles placed by the opening, 0 to 6.
    int count = 0;
    /// Vehicles of each kind made so far, by the opening and by replacements.
    int countAir = 0;
    int countWater = 0;
    int countRoad = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    /// A vehicle of the kind (1 road, 2 air, 3 water) with a random picture and its sound,
    /// driving in to `vector`.
    void SpawnObj(int objectType, engine::Vec2 vector);

private:
    /// One vehicle every 2 s, road, road, air, air, water, water; then the hint and the gate.
    engine::Routine parade();
    /// Makes a vehicle of the kind and drives it in; null when the screen gives no picture of
    /// that kind.
    engine::GameObject* makeVehicle(int objectType, engine::Vec2 parking);
};

/// One vehicle: drives in to its parking place, and off the far side when tapped.
class VehicleObjCS : public engine::Script<VehicleObjCS> {
public:
    engine::Ref<engine::SpriteRenderer> sP;
    const engine::AudioClip* aC = nullptr;
    /// The x of the points outside the screen where vehicles enter and leave.
    float minX = 0;
    float maxX = 0;
    engine::Vec2 comeInsidePostion;
    engine::Vec2 goOutsidePostion;
    /// 1 road, 2 air, 3 water.
    int objectType = 0;

    void onPointerDown() override;

    void ObjectComeInside();
    /// Drives off the screen; once gone, a new vehicle of the same kind takes the place.
    void ObjectGoOutside();
};

}  // namespace activities
