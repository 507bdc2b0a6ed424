/*
 * The opening parade and the later replacements both make their vehicles through makeVehicle,
 * which picks a picture, copies the parking place and kind into the vehicle and sends it in. From
 * then on the vehicle runs itself: a tap sends it off, and when that tween ends it asks the
 * manager for a successor with its own kind and place, then destroys itself. The per-kind counters
 * are shared by both paths, while count follows the parade alone.
 */
#include "activities/toys/vehicles/vehicles.h"

#include <algorithm>
#include <string>

#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/tween.h"
#include "shell/data_manager.h"
#include "shell/services.h"

namespace activities {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

/// The screen data of one kind, and its counter.
struct Kind {
    const std::vector<const engine::Sprite*>& pictures;
    const std::vector<const engine::AudioClip*>& sounds;
    const std::vector<Vec2>& places;
    // A reference into the manager, so raising it in makeVehicle changes countRoad, countAir or
    // countWater directly. A Kind must not outlive its manager.
    int& made;
};

Kind kindOf(VehicleManager& m, int objectType) {
    if (objectType == 3) return {m.waterObjects, m.waterSound, m.waterPosition, m.countWater};
    if (objectType == 2) return {m.airObjects, m.airSound, m.airPosition, m.countAir};
    return {m.roadObjects, m.roadSound, m.roadPosition, m.countRoad};
}

}  // namespace

// ---- VehicleManager ----

VehicleManager* VehicleManager::instance = nullptr;

void VehicleManager::awake() {
    instance = this;
}

void VehicleManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void VehicleManager::start() {
    startRoutine(parade());
}

engine::Routine VehicleManager::parade() {
    while (true) {
        const int objectType = count < 2 ? 1 : count < 4 ? 2 : 3;
        Kind kind = kindOf(*this, objectType);
        const std::vector<Vec2>& places = kind.places;
        // Read before makeVehicle raises the counter: the first of a kind sees 0 and parks at
        // places[0], the second sees 1.
        const size_t c = static_cast<size_t>(kind.made);
        GameObject* made = nullptr;
        if (places.empty()) {
            engine().log().error("VehicleManager: the screen gives no parking places of kind " +
                                 std::to_string(objectType));
        } else {
            // A replacement that came in before the opening was done has taken this kind's
            // next place already; the last place is used again rather than none.
            made = makeVehicle(objectType, places[std::min(c, places.size() - 1)]);
        }
        engine::Ref<GameObject> vehicle = made;
        // Counts the turn even when no vehicle could be made, so missing screen data cannot keep
        // the parade from ending after six turns.
        count += 1;

        co_await engine::seconds(2);

        // Tested after the wait: the drive in takes 1 s of the 2, so the hand points at a vehicle
        // that has already parked.
        if (count == 6) {
            if (vehicle) shell::showPressHandHint(vehicle->transform().position());
            if (shell::DataManager::instance) shell::DataManager::instance->TouchedEnabled = true;
            co_return;
        }
    }
}

void VehicleManager::SpawnObj(int objectType, Vec2 vector) {
    makeVehicle(objectType, vector);
}

GameObject* VehicleManager::makeVehicle(int objectType, Vec2 parking) {
    Kind kind = kindOf(*this, objectType);
    if (kind.pictures.empty() || !Object) {
        engine().log().error("VehicleManager: the screen gives no vehicle of kind " +
                             std::to_string(objectType));
        return nullptr;
    }
    GameObject& o = world().instantiate(Object);
    VehicleObjCS* vehicle = o.getComponent<VehicleObjCS>();
    int i = engine().random().range(0, static_cast<int>(kind.pictures.size()));
    if (vehicle) {
        if (vehicle->sP) vehicle->sP->sprite = kind.pictures[static_cast<size_t>(i)];
        vehicle->aC = static_cast<size_t>(i) < kind.sounds.size()
                          ? kind.sounds[static_cast<size_t>(i)]
                          : nullptr;
        // Place and kind must be set before ObjectComeInside, which reads the place at once; both
        // are read again when the vehicle leaves.
        vehicle->comeInsidePostion = parking;
        vehicle->objectType = objectType;
        vehicle->ObjectComeInside();
    }
    kind.made += 1;
    return &o;
}

// ---- VehicleObjCS ----

void VehicleObjCS::ObjectComeInside() {
    const Vec2 p = comeInsidePostion;
    // The sign of x picks the side of entry. A place at x = -1.6 is entered from minX, so the
    // vehicle heads right and its picture is mirrored; one at 1.6 is entered from maxX,
    // unmirrored.
    if (p.x < 0) {
        if (sP) sP->flipX = true;
        transform().setPosition({minX, p.y, 0});
    } else if (p.x > 0) {
        if (sP) sP->flipX = false;
        transform().setPosition({maxX, p.y, 0});
    } else {
        transform().setPosition({0, 0, 0});
    }
    shell::playSound(aC);
    engine().tweens().move(gameObject(), {p.x, p.y, 0}, 1);
}

void VehicleObjCS::onPointerDown() {
    if (shell::checkBackTouch()) return;
    shell::hideHandHint();
    // Without its collider the leaving vehicle takes no second tap, which would start another exit
    // and bring a second replacement.
    if (auto* box = gameObject().getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    ObjectGoOutside();
}

void VehicleObjCS::ObjectGoOutside() {
    const Vec2 p = comeInsidePostion;
    // The exit is opposite the entry, so the vehicle keeps its direction and flipX needs no
    // change.
    const Vec3 target = p.x < 0 ? Vec3{maxX, p.y, 0} : p.x > 0 ? Vec3{minX, p.y, 0} : Vec3{0, 0, 0};
    shell::playSound(aC);
    engine().tweens().move(gameObject(), target, 2).onComplete([this] {
        // The successor is requested before the destroy, while this object's kind and place can
        // still be read.
        if (VehicleManager* manager = VehicleManager::instance)
            manager->SpawnObj(objectType, comeInsidePostion);
        world().destroy(gameObject());
    });
}

}  // namespace activities
