// The overlap geometry under the colliders and the tracing of sprite outlines.
#include "platform/engine/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/geometry_trace.h"

namespace engine {
namespace {

// A U opening upwards: arms x in [0,1] and [2,3], base y in [0,1], height 3.
const Path kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// An ellipse is held as the map that carries the unit circle onto it: scaled by the semi-axes,
// turned, then moved to the centre. With semi-axes {2, 0.5} turned by 45 degrees about the origin,
// the point (1, 0) goes to about (1.41, 1.41), the major end.
Affine ellipse(Vec2 center, float degrees, Vec2 semiAxes) {
    return Affine::trs(center, degrees, semiAxes);
}

TEST(Geometry, SegmentsMeetWhenTheyCrossTouchOrOverlap) {
    struct Case {
        const char* name;
        // The segments are a to b and c to d, both with their ends included. The "would cross if
        // longer" pair lies on lines that meet at (1.5, 1.5), beyond the end of each, so testing
        // the lines alone is not enough.
        Vec2 a, b, c, d;
        bool meet;
    } cases[] = {
        {"cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
        {"end on end", {0, 0}, {1, 0}, {1, 0}, {1, 1}, true},
        {"end on middle", {0, 0}, {2, 0}, {1, 0}, {1, 3}, true},
        {"collinear overlap", {0, 0}, {2, 0}, {1, 0}, {3, 0}, true},
        {"collinear gap", {0, 0}, {1, 0}, {1.01f, 0}, {3, 0}, false},
        {"parallel", {0, 0}, {2, 0}, {0, 0.01f}, {2, 0.01f}, false},
        {"would cross if longer", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false},
        {"near miss of an end", {0, 0}, {1, 0}, {1.001f, -1}, {1.001f, 1}, false},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(segmentsIntersect(t.a, t.b, t.c, t.d), t.meet) << t.name;
        // Swaps the two segments and the ends of each, as the answer must not depend on the order
        // of the arguments.
        EXPECT_EQ(segmentsIntersect(t.d, t.c, t.b, t.a), t.meet) << t.name << " reversed";
    }
}

TEST(Geometry, DistanceToSegmentClampsToTheEnds) {
    EXPECT_FLOAT_EQ(distanceToSegment({1, 2}, {0, 0}, {3, 0}), 2);
    // The foot of the perpendicular would be at x = 6, past the end at (3, 0), so the distance is
    // taken to that end: 3 across and 4 up gives 5.
    EXPECT_FLOAT_EQ(distanceToSegment({6, 4}, {0, 0}, {3, 0}), 5);
    EXPECT_FLOAT_EQ(distanceToSegment({-3, -4}, {0, 0}, {3, 0}), 5);
    // A segment of no length has no direction to project on, and dividing by its squared length
    // would divide by zero; it has to count as a point.
    EXPECT_FLOAT_EQ(distanceToSegment({3, 4}, {0, 0}, {0, 0}), 5);
}

TEST(Geometry, EvenOddInsideAConcaveUAndAroundAHole) {
    // Inside means an odd number of crossings on the way out. From (1.5, 2) in the notch a ray to
    // the right crosses both sides of one arm, which is even, so it is outside. The last point
    // lies level with the corners at y = 1, where a corner counted for both its edges would upset
    // the parity.
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{0.5f, 2.5f}, true},  {{2.5f, 2.5f}, true},  {{1.5f, 0.5f}, true},
        {{1.5f, 2}, false},    {{1.5f, 2.9f}, false}, {{-0.1f, 1}, false},
        {{3.2f, 0.5f}, false}, {{1.5f, 3.5f}, false}, {{0.5f, 1}, true},
    };
    std::vector<Path> u = {kU};
    for (const Case& t : cases) EXPECT_EQ(insidePaths(t.p, u), t.inside) << t.p.x << "," << t.p.y;

    // A path inside another is a hole, whichever way either runs.
    Path outer = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // Both squares run the same way round, so a winding count would make the middle 2 and call it
    // filled. Counting crossings gives two for (2, 2), an even number, and so a hole.
    Path hole = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
    std::vector<Path> ring = {outer, hole};
    EXPECT_TRUE(insidePaths({0.5f, 2}, ring));
    EXPECT_FALSE(insidePaths({2, 2}, ring));
}

TEST(Geometry, PolygonsOverlapByEdgesOrContainment) {
    Path square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto moved = [](const Path& path, Vec2 by) {
        Path out = path;
        for (Vec2& p : out) p += by;
        return out;
    };
    Path outer = {{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    Path hole = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    // Crossing edges settle only some rows. A triangle within an arm, or a square around the whole
    // U, crosses nothing, so a point of one shape has to be tested against the other. That test
    // must respect holes: the unit square lies inside the outer path, yet in its hole, and does
    // not overlap.
    struct Case {
        const char* name;
        std::vector<Path> a, b;
        bool overlap;
    } cases[] = {
        // A block in the U's notch: the bounds overlap, the shapes do not.
        {"inside the notch",
         {kU},
         {moved({{0, 0}, {0.8f, 0}, {0.8f, 1.5f}, {0, 1.5f}}, {1.1f, 1.2f})},
         false},
        {"edges cross", {kU}, {moved(square, {0.5f, 2.5f})}, true},
        {"touch along an edge", {square}, {moved(square, {1, 0})}, true},
        {"inside, no edge crosses",
         {kU},
         {moved({{0, 0}, {0.2f, 0}, {0.1f, 0.2f}}, {0.4f, 2})},
         true},
        {"around, no edge crosses", {moved(square, {1.2f, 0.2f})}, {outer}, true},
        {"in a hole", {outer, hole}, {square}, false},
        {"across a hole's edge", {outer, hole}, {moved(square, {1.5f, 0})}, true},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(pathsOverlap(t.a, t.b), t.overlap) << t.name;
        // Containment works in one direction at a time, so the swapped call catches a test that
        // looks only for a inside b.
        EXPECT_EQ(pathsOverlap(t.b, t.a), t.overlap) << t.name << " swapped";
    }
}

TEST(Geometry, DiscsAgainstAConcavePolygon) {
    std::vector<Path> u = {kU};
    // The notch is 1 wide, so a centre at x = 1.5 is 0.5 from either arm: 0.45 misses and 0.51
    // reaches. The corner (3, 3) is √2, about 1.414, from (4, 4), hence the pair 1.41 and 1.42.
    // Radius 10 encloses the U without its rim meeting an edge.
    struct Case {
        Vec2 center;
        float radius;
        bool overlap;
    } cases[] = {
        {{1.5f, 2}, 0.45f, false},    // in the notch, clear of both arms
        {{1.5f, 2}, 0.51f, true},     // reaches both arms
        {{1.5f, 1.3f}, 0.35f, true},  // reaches the base only
        {{1.5f, 0.5f}, 0.1f, true},   // wholly inside
        {{1.5f, 1.5f}, 10, true},     // holds the whole U
        {{4, 4}, 1.41f, false},       // just short of the corner
        {{4, 4}, 1.42f, true},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(discOverlapsPaths(t.center, t.radius, u), t.overlap)
            << t.center.x << "," << t.center.y << " r " << t.radius;
        // Turning a circle changes nothing, so the disc mapped with a turn of 30 degrees must give
        // the same answer as the plain disc test.
        Affine disc = ellipse(t.center, 30, {t.radius, t.radius});
        EXPECT_EQ(ellipseOverlapsPaths(disc, u), t.overlap) << "as an ellipse map";
    }
    // Squashed to half its width, a disc that would reach an arm no longer does.
    EXPECT_TRUE(ellipseOverlapsPaths(ellipse({1.5f, 2}, 0, {0.6f, 0.6f}), u));
    // The half width of 0.3 falls short of the 0.5 to each arm, and the full 0.6 downwards ends at
    // y = 1.4, still above the base at 1.
    EXPECT_FALSE(ellipseOverlapsPaths(ellipse({1.5f, 2}, 0, {0.3f, 0.6f}), u));
}

TEST(Geometry, EllipsesOverlapExactly) {
    // Each pair sits just to one side of contact along an axis, where the two reaches simply add
    // up. Squashed along x they are 0.5 + 1 = 1.5, so 1.55 is apart; the crossed pair has 2 + 0.5
    // = 2.5, between 2.45 and 2.55. Comparing bounding circles would fail the squashed and turned
    // rows that are apart.
    struct Case {
        const char* name;
        Affine a, b;
        bool overlap;
    } cases[] = {
        {"circles apart", ellipse({0, 0}, 0, {1, 1}), ellipse({2.01f, 0}, 0, {1, 1}), false},
        {"circles just overlapping", ellipse({0, 0}, 0, {1, 1}), ellipse({1.99f, 0}, 0, {1, 1}),
         true},
        {"squashed, apart along x", ellipse({0, 0}, 0, {0.5f, 1}), ellipse({1.55f, 0}, 0, {1, 1}),
         false},
        {"squashed, touching along y", ellipse({0, 0}, 0, {0.5f, 1}),
         ellipse({0, 1.95f}, 0, {1, 1}), true},
        {"turned, clear of the minor side", ellipse({0, 0}, 45, {2, 0.5f}),
         ellipse(Vec2{-1, 1} * (1.05f / std::sqrt(2.f)), 0, {0.5f, 0.5f}), false},
        {"turned, reaching the major end", ellipse({0, 0}, 45, {2, 0.5f}),
         ellipse(Vec2{1, 1} * (2.45f / std::sqrt(2.f)), 0, {0.5f, 0.5f}), true},
        {"crossed, apart", ellipse({0, 0}, 0, {2, 0.5f}), ellipse({2.55f, 0}, 90, {2, 0.5f}),
         false},
        {"crossed, touching", ellipse({0, 0}, 0, {2, 0.5f}), ellipse({2.45f, 0}, 90, {2, 0.5f}),
         true},
    };
    for (const Case& t : cases) {
        EXPECT_EQ(ellipsesOverlap(t.a, t.b), t.overlap) << t.name;
        EXPECT_EQ(ellipsesOverlap(t.b, t.a), t.overlap) << t.name << " swapped";
    }
}

TEST(Geometry, EllipsesAgreeWithDenseSamplingOfTheBoundary) {
    // Off-axis pairs go through the root search; a dense sampling of b's boundary in a's own
    // space says how far apart they are.
    uint32_t seed = 7;
    // A small generator with a fixed seed, so a failing pair comes up again on the next run. The
    // unsigned product wraps by definition, and the upper 24 bits fit a float exactly, which keeps
    // the fraction below 1.
    auto next = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int decided = 0;
    for (int n = 0; n < 300; ++n) {
        Affine a =
            ellipse({next(-1, 1), next(-1, 1)}, next(0, 180), {next(0.2f, 2), next(0.2f, 2)});
        Affine b =
            ellipse({next(-3, 3), next(-3, 3)}, next(0, 180), {next(0.2f, 2), next(0.2f, 2)});
        // In this space a is the unit circle, so a point lies in a exactly when its length is at
        // most 1, whatever the turn and squash of a.
        Affine toA = a.inverse();
        float nearest = 1e9f;
        for (int k = 0; k < 20000; ++k) {
            float t = 2 * std::numbers::pi_v<float> * k / 20000;
            nearest = std::min(nearest, toA.apply(b.apply({std::cos(t), std::sin(t)})).length());
        }
        Vec2 centre = toA.apply({b.tx, b.ty});
        bool centreInA = centre.length() <= 1;
        // When b surrounds a, no point of b's boundary comes within a and `nearest` stays above 1.
        // Only a's centre lying in b reveals that overlap.
        bool aCentreInB = b.inverse().apply({a.tx, a.ty}).length() <= 1;
        // Samples can miss the closest point by a little, so a pair within 0.002 of touching is
        // left undecided, unless a centre inside the other ellipse settles it.
        if (std::abs(nearest - 1) < 2e-3f && !centreInA && !aCentreInB) continue;
        bool expected = nearest <= 1 || centreInA || aCentreInB;
        EXPECT_EQ(ellipsesOverlap(a, b), expected) << "pair " << n << ", nearest " << nearest;
        ++decided;
    }
    // Keeps the skipping above from hollowing out the test: at most 49 of the 300 pairs may go
    // undecided.
    EXPECT_GT(decided, 250);
}

// ---- Tracing ----

AlphaMask maskOf(const std::vector<std::string>& rows) {
    // '#' is solid at 255, '+' is faint at 100, below the threshold of 128 the tests trace with,
    // and anything else is clear. The width comes from the first row, so there must be at least
    // one row and all must be equally long.
    AlphaMask m;
    m.height = static_cast<int>(rows.size());
    m.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
        for (char c : row) m.alpha.push_back(c == '#' ? 255 : c == '+' ? 100 : 0);
    return m;
}

TEST(GeometryTrace, LoopsCoverExactlyTheSolidPixels) {
    // Solid pixels that share only a corner belong to one loop, so the X counts 1. The ring counts
    // 3: its outer edge, the edge of its hole and the lone pixel in the middle.
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        size_t loops;
    } cases[] = {
        {"L", {"#...", "#...", "#...", "####"}, 1},
        {"ring", {"#####", "#...#", "#.#.#", "#...#", "#####"}, 3},
        {"pixels touching at a corner", {"#.", ".#"}, 1},
        {"faint pixels are clear", {"##++", "##++"}, 1},
        {"two islands", {"#..#", "#..#"}, 2},
        {"X", {"#.#", ".#.", "#.#"}, 1},
        {"full", {"###", "###"}, 1},
        {"empty", {"...", "..."}, 0},
    };
    for (const Case& t : cases) {
        AlphaMask mask = maskOf(t.rows);
        std::vector<Path> loops = traceAlpha(mask, 128);
        EXPECT_EQ(loops.size(), t.loops) << t.name;
        float area = 0;
        int solid = 0;
        // The sum is signed: loops around holes run the other way and subtract. The ring gives 25
        // - 9 + 1 = 17, its 16 rim pixels and the middle one.
        for (const Path& loop : loops) area += doubleSignedArea(loop) / 2;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                bool isSolid = mask.at(x, y) >= 128;
                solid += isSolid;
                // Rows of the mask run from the top; the loops run y up.
                Vec2 centre{x + 0.5f, mask.height - 1 - y + 0.5f};
                // Pixel centres lie half a pixel from any loop edge, so the answer never hangs on
                // how a point exactly on the boundary is treated.
                EXPECT_EQ(insidePaths(centre, loops), isSolid)
                    << t.name << " pixel " << x << "," << y;
            }
        }
        EXPECT_FLOAT_EQ(area, static_cast<float>(solid)) << t.name;
    }
}

TEST(GeometryTrace, SimplifiedLoopStaysWithinTheTolerance) {
    // A right triangle of 40 pixels traces as a staircase of about 80 corners.
    std::vector<std::string> rows;
    for (int y = 0; y < 40; ++y) rows.push_back(std::string(40 - y, '#') + std::string(y, '.'));
    std::vector<Path> loops = traceAlpha(maskOf(rows), 128);
    ASSERT_EQ(loops.size(), 1u);
    const Path& stairs = loops[0];
    ASSERT_GT(stairs.size(), 70u);
    // The inner and outer corners of the stairs lie on two diagonals 1/√2, about 0.71 pixels,
    // apart. Even the smallest tolerance, 0.75, is therefore enough to flatten the steps into a
    // single edge.
    for (float tolerance : {0.75f, 1.5f, 4.f}) {
        Path simple = simplifyLoop(stairs, tolerance);
        EXPECT_LE(simple.size(), 8u) << tolerance;
        EXPECT_GE(simple.size(), 3u) << tolerance;
        // Measures every original corner against the nearest simplified edge, the closing one from
        // last to first included. The point count alone would also accept a few badly placed
        // points.
        for (Vec2 p : stairs) {
            float d = 1e9f;
            for (size_t i = 0; i < simple.size(); ++i)
                d = std::min(d, distanceToSegment(p, simple[i], simple[(i + 1) % simple.size()]));
            EXPECT_LE(d, tolerance + 1e-4f) << "tolerance " << tolerance;
        }
    }
    // Points on one line enclose nothing, so the result is empty and not a path of two points.
    EXPECT_TRUE(simplifyLoop({{0, 0}, {1, 0}, {2, 0}}, 0.1f).empty());
}

TEST(GeometryTrace, SpriteOutlineIsInLocalUnitsAroundThePivot) {
    AlphaMask mask;
    mask.width = 300;
    mask.height = 150;
    mask.alpha.assign(300 * 150, 255);
    Sprite sprite;
    sprite.width = 300;
    sprite.height = 150;
    sprite.pivot = {0.5f, 0};
    sprite.alpha = std::make_shared<AlphaMask>(mask);
    std::vector<Path> paths = traceSprite(sprite);
    ASSERT_EQ(paths.size(), 1u);
    // 300 by 150 pixels come out as 2 by 1 units, that is 150 pixels to the unit. The pivot at the
    // middle of the bottom edge becomes the origin, so x runs from -1 to 1 and y from 0 to 1.
    EXPECT_EQ(pathBounds(paths), (Rect{-1, 0, 2, 1}));

    // A mask coarser than the sprite (a placeholder's single pixel) still spans the sprite.
    AlphaMask dot;
    dot.width = dot.height = 1;
    dot.alpha = {255};
    sprite.alpha = std::make_shared<AlphaMask>(dot);
    sprite.pivot = {0.5f, 0.5f};
    EXPECT_EQ(pathBounds(traceSprite(sprite)), (Rect{-1, -0.5f, 2, 1}));

    // With no mask at all the outline falls back to the sprite's full rectangle, so a sprite
    // without alpha data still has a shape.
    sprite.alpha = nullptr;
    EXPECT_EQ(pathBounds(traceSprite(sprite)), (Rect{-1, -0.5f, 2, 1}));
}

TEST(GeometryTrace, SpriteOutlineKeepsToThePointBudget) {
    AlphaMask disc;
    disc.width = disc.height = 200;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            disc.alpha.push_back(std::hypot(x - 99.5f, y - 99.5f) < 90 ? 255 : 0);
    Sprite sprite;
    sprite.width = sprite.height = 200;
    sprite.alpha = std::make_shared<AlphaMask>(disc);
    // The small budget forces a coarser outline than the large one; both have to stay one closed
    // loop.
    for (int budget : {64, 12}) {
        TraceOptions options;
        options.maxPoints = budget;
        std::vector<Path> paths = traceSprite(sprite, options);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_LE(paths[0].size(), static_cast<size_t>(budget));
        // A lower bound as well, so that the budget cannot be met by collapsing the disc to a few
        // points.
        EXPECT_GE(paths[0].size(), 8u);
        // Still a disc of 90 pixels: the area within a tenth.
        float area = std::abs(doubleSignedArea(paths[0])) / 2 * 150 * 150;
        float disc = std::numbers::pi_v<float> * 90 * 90;
        // The area was scaled by 150 squared to get back to pixels. A regular 12-gon inscribed in
        // a circle covers about 95 % of it and passes, while a hexagon with about 83 % would not.
        EXPECT_NEAR(area, disc, 0.1f * disc) << budget;
    }
}

}  // namespace
}  // namespace engine
