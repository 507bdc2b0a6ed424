// The vehicles toy played as a child plays it: the opening parade of six, the hand on the last
// one, taps that send a vehicle off and bring a new one of its kind, and the taps it must ignore.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "activities/toys/vehicles/vehicles.h"
#include "platform/engine/collider.h"
#include "shell/data_manager.h"
#include "shell/hints.h"
#include "testkit/testkit.h"

using activities::VehicleManager;
using activities::VehicleObjCS;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kRoad = 1, kAir = 2, kWater = 3;
constexpr float kOutside = 6.5f;

// The parking places as the screen gives them, in the order the opening fills them.
const Vec2 kRoadPlaces[2] = {{-1.6f, 0.35f}, {1.6f, -1.25f}};
const Vec2 kAirPlaces[2] = {{-1.5f, 3.8f}, {1.5f, 2.2f}};
const Vec2 kWaterPlaces[2] = {{1.6f, -5.3f}, {-1.6f, -3.75f}};

struct Arrival {
    int kind;
    Vec2 place;
};
// The opening, one vehicle every 2 s from the screen's start.
const Arrival kParade[6] = {{kRoad, kRoadPlaces[0]},   {kRoad, kRoadPlaces[1]},
                            {kAir, kAirPlaces[0]},     {kAir, kAirPlaces[1]},
                            {kWater, kWaterPlaces[0]}, {kWater, kWaterPlaces[1]}};

class Vehicles : public ::testing::Test {
protected:
    testkit::Game game;
    double start = 0;

    void SetUp() override {
        game.loadScreen("VehiclePlay");
        start = game.now();
        ASSERT_NE(VehicleManager::instance, nullptr);
    }

    VehicleManager& manager() { return *VehicleManager::instance; }
    shell::DataManager& state() { return *shell::DataManager::instance; }
    engine::GameObject* hand() { return shell::HintHelperCS::instance->HandHint.get(); }

    /// The vehicles on the screen, oldest first, those that are leaving included.
    std::vector<VehicleObjCS*> vehicles() {
        std::vector<VehicleObjCS*> out;
        game.world().forEachObject([&](engine::GameObject& o) {
            if (auto* v = o.getComponent<VehicleObjCS>(); v && !o.destroyed()) out.push_back(v);
        });
        return out;
    }
    /// The newest vehicle parked (or driving in to park) at `place`.
    VehicleObjCS* parkedAt(Vec2 place) {
        VehicleObjCS* found = nullptr;
        for (VehicleObjCS* v : vehicles())
            if ((v->comeInsidePostion - place).length() < 1e-5f) found = v;
        return found;
    }
    static Vec2 at(const VehicleObjCS* v) { return v->transform().position().xy(); }
    static bool tappable(const VehicleObjCS* v) {
        return v->gameObject().getComponent<engine::BoxCollider2D>()->enabled();
    }

    const std::vector<const engine::Sprite*>& pictures(int kind) {
        return kind == kRoad  ? manager().roadObjects
               : kind == kAir ? manager().airObjects
                              : manager().waterObjects;
    }
    const std::vector<const engine::AudioClip*>& sounds(int kind) {
        return kind == kRoad  ? manager().roadSound
               : kind == kAir ? manager().airSound
                              : manager().waterSound;
    }
    int made(int kind) {
        return kind == kRoad  ? manager().countRoad
               : kind == kAir ? manager().countAir
                              : manager().countWater;
    }
    /// The vehicle shows one of its kind's pictures and carries that picture's sound.
    void expectOfKind(const VehicleObjCS* v, int kind) {
        const auto& pics = pictures(kind);
        auto it = std::find(pics.begin(), pics.end(), v->sP->sprite);
        ASSERT_NE(it, pics.end());
        EXPECT_EQ(v->aC, sounds(kind)[static_cast<size_t>(it - pics.begin())]);
        EXPECT_EQ(v->objectType, kind);
    }

    void advanceTo(double t) { game.advance(t - game.now()); }
    void waitForParade() { advanceTo(start + 12); }
    /// Taps the vehicle where it is; returns the time of the frame that took the press.
    double tap(const VehicleObjCS* v) {
        game.press(at(v));
        double pressed = game.now();
        game.release();
        return pressed;
    }
    int played(const engine::AudioClip* clip) {
        int n = 0;
        for (const std::string& s : game.soundsPlayed()) n += s == clip->name;
        return n;
    }
};

}  // namespace

TEST_F(Vehicles, TheOpeningBringsRoadRoadAirAirWaterWaterOneEveryTwoSeconds) {
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const Arrival& a = kParade[k];
        const double madeAt = start + 2 * k;
        if (k > 0) {
            advanceTo(madeAt - kFrame);
            EXPECT_EQ(vehicles().size(), static_cast<size_t>(k));
            game.frame();
        }
        ASSERT_EQ(vehicles().size(), static_cast<size_t>(k + 1));
        VehicleObjCS* v = vehicles().back();
        EXPECT_EQ(v->comeInsidePostion, a.place);
        expectOfKind(v, a.kind);
        EXPECT_EQ(manager().count, k + 1);
        EXPECT_EQ(made(a.kind), k % 2 + 1);
        EXPECT_EQ(game.soundsPlayed().back(), v->aC->name);

        // It comes in from its own side, facing the way it drives, and parks after 1 s.
        const bool fromLeft = a.place.x < 0;
        EXPECT_EQ(v->sP->flipX, fromLeft);
        advanceTo(madeAt + 0.5);
        EXPECT_FLOAT_EQ(at(v).y, a.place.y);
        EXPECT_GT(std::abs(at(v).x), std::abs(a.place.x) + 0.1f);
        EXPECT_LT(std::abs(at(v).x), kOutside - 0.1f);
        EXPECT_EQ(at(v).x < 0, fromLeft);
        // Made before the tweens of its frame are stepped, it moves in that frame already.
        advanceTo(madeAt + 1 - 2 * kFrame);
        EXPECT_GT((at(v) - a.place).length(), 1e-5f);
        game.frame();
        EXPECT_NEAR((at(v) - a.place).length(), 0, 1e-5);
    }
    waitForParade();
    EXPECT_EQ(vehicles().size(), 6u);
    EXPECT_EQ(manager().count, 6);
    EXPECT_EQ(game.soundsPlayed().size(), 6u);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Vehicles, AClosedGateIgnoresTapsUntilTheHandAppearsOnTheSixthAtTwelveSeconds) {
    // A screen before this one left the gate closed.
    state().TouchedEnabled = false;
    for (double t : {0.5, 3.5, 7.0, 11.5}) {
        advanceTo(start + t);
        for (VehicleObjCS* v : vehicles()) tap(v);
    }
    advanceTo(start + 12 - kFrame);
    EXPECT_FALSE(state().TouchedEnabled);
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(game.soundsPlayed().size(), 6u);
    for (VehicleObjCS* v : vehicles()) {
        EXPECT_TRUE(tappable(v));
        EXPECT_NEAR((at(v) - v->comeInsidePostion).length(), 0, 1e-5);
    }

    game.frame();
    EXPECT_TRUE(state().TouchedEnabled);
    ASSERT_NE(hand(), nullptr);
    EXPECT_NEAR((hand()->transform().position().xy() - kParade[5].place).length(), 0, 1e-5);

    VehicleObjCS* sixth = parkedAt(kParade[5].place);
    tap(sixth);
    EXPECT_FALSE(tappable(sixth));
    EXPECT_EQ(hand(), nullptr);
}

TEST_F(Vehicles, ATappedVehicleSoundsDrivesOffTheFarSideAndOneOfItsKindTakesThePlace) {
    waitForParade();
    for (const Arrival& a : kParade) {
        SCOPED_TRACE(testing::Message() << a.place.x << ", " << a.place.y);
        engine::Ref<VehicleObjCS> v = parkedAt(a.place);
        ASSERT_TRUE(v);
        const engine::AudioClip* sound = v->aC;
        const int soundsBefore = played(sound);
        const int madeBefore = made(a.kind);

        const double pressed = tap(v.get());
        EXPECT_FALSE(tappable(v.get()));
        EXPECT_EQ(played(sound), soundsBefore + 1);
        advanceTo(pressed + 1);
        const float farX = a.place.x < 0 ? kOutside : -kOutside;
        EXPECT_FLOAT_EQ(at(v.get()).y, a.place.y);
        EXPECT_GT(at(v.get()).x * farX, 0);

        // The leave takes 2 s; the frame it ends in takes the vehicle away and brings the new
        // one from the near side.
        advanceTo(pressed + 2 - 2 * kFrame);
        EXPECT_EQ(parkedAt(a.place), v.get());
        EXPECT_NEAR(at(v.get()).x, farX, 1e-3);
        game.frame();
        EXPECT_FALSE(v);
        VehicleObjCS* next = parkedAt(a.place);
        ASSERT_NE(next, nullptr);
        expectOfKind(next, a.kind);
        EXPECT_TRUE(tappable(next));
        EXPECT_EQ(next->sP->flipX, a.place.x < 0);
        // Made in the frame's tween step, it first moves in the next frame.
        EXPECT_EQ(at(next), Vec2(-farX, a.place.y));
        EXPECT_EQ(made(a.kind), madeBefore + 1);
        EXPECT_EQ(game.soundsPlayed().back(), next->aC->name);

        advanceTo(pressed + 3 - 2 * kFrame);
        EXPECT_GT((at(next) - a.place).length(), 1e-5f);
        game.frame();
        EXPECT_NEAR((at(next) - a.place).length(), 0, 1e-5);
        EXPECT_EQ(vehicles().size(), 6u);
    }
    EXPECT_EQ(manager().count, 6);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Vehicles, ALeavingVehicleTakesNoSecondTap) {
    waitForParade();
    VehicleObjCS* v = parkedAt(kRoadPlaces[0]);
    const double pressed = tap(v);
    const size_t sounds = game.soundsPlayed().size();
    // Taken where it is, while it is still on the screen.
    for (double t : {0.1, 0.3, 0.5}) {
        advanceTo(pressed + t);
        tap(v);
    }
    EXPECT_EQ(game.soundsPlayed().size(), sounds);
    advanceTo(pressed + 2.5);
    EXPECT_EQ(manager().countRoad, 3);
    EXPECT_EQ(vehicles().size(), 6u);
}

TEST_F(Vehicles, ReplacementsDrawTheirPictureAtRandomFromTheKind) {
    waitForParade();
    for (const Arrival& a : {kParade[0], kParade[2], kParade[4]}) {
        SCOPED_TRACE(a.kind);
        std::set<const engine::Sprite*> seen;
        for (int i = 0; i < 12; ++i) {
            advanceTo(tap(parkedAt(a.place)) + 3);
            VehicleObjCS* next = parkedAt(a.place);
            expectOfKind(next, a.kind);
            seen.insert(next->sP->sprite);
        }
        EXPECT_EQ(seen.size(), pictures(a.kind).size());
    }
}

TEST_F(Vehicles, TheFirstTapOnAnyVehicleTakesTheHandAway) {
    waitForParade();
    ASSERT_NE(hand(), nullptr);
    tap(parkedAt(kAirPlaces[1]));
    EXPECT_EQ(hand(), nullptr);
    EXPECT_EQ(game.objectsNamed("HandHint"), 0);
}

TEST_F(Vehicles, AnOpenGateTakesTapsDuringTheOpeningAndTheParadeGoesOn) {
    // The gate is open from the start: a tap on the first car as soon as it shows sends it off,
    // and the second car still takes the second place.
    advanceTo(start + 0.5);
    VehicleObjCS* first = parkedAt(kRoadPlaces[0]);
    const double pressed = tap(first);
    EXPECT_FALSE(tappable(first));
    advanceTo(pressed + 2);
    EXPECT_EQ(manager().countRoad, 3);
    ASSERT_NE(parkedAt(kRoadPlaces[0]), first);
    ASSERT_NE(parkedAt(kRoadPlaces[1]), nullptr);
    waitForParade();
    EXPECT_EQ(vehicles().size(), 6u);
    for (int k = 0; k < 6; ++k) expectOfKind(parkedAt(kParade[k].place), kParade[k].kind);
    EXPECT_NE(hand(), nullptr);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Vehicles, AKindWhosePlacesAreUsedUpParksTheOpeningsNextOnItsLastPlace) {
    // Two air vehicles made before the opening reaches the air leave it no place of its own.
    advanceTo(start + 3);
    manager().SpawnObj(kAir, {0.5f, 3});
    manager().SpawnObj(kAir, {-0.5f, 3});
    waitForParade();
    EXPECT_EQ(manager().count, 6);
    EXPECT_EQ(manager().countAir, 4);
    int onLast = 0;
    for (VehicleObjCS* v : vehicles()) onLast += v->comeInsidePostion == kAirPlaces[1];
    EXPECT_EQ(onLast, 2);
    EXPECT_NE(hand(), nullptr);
    EXPECT_EQ(game.errorCount(), 0u);
}

TEST_F(Vehicles, AParkingPlaceOnTheMiddleLineComesFromAndLeavesForTheOrigin) {
    waitForParade();
    const Vec2 middle{0, 2.5f};
    manager().SpawnObj(kAir, middle);
    engine::Ref<VehicleObjCS> v = vehicles().back();
    EXPECT_FALSE(v->sP->flipX);
    EXPECT_EQ(at(v.get()), Vec2(0, 0));
    game.advance(1);
    EXPECT_NEAR((at(v.get()) - middle).length(), 0, 1e-5);

    const double pressed = tap(v.get());
    advanceTo(pressed + 2 - 2 * kFrame);
    EXPECT_LT(at(v.get()).length(), 1e-3f);
    game.frame();
    EXPECT_FALSE(v);
    VehicleObjCS* next = parkedAt(middle);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(at(next), Vec2(0, 0));
}
