/** @file buildings_test.cpp City buildings: one more for every seven points, shown at load without a burst.
 */
#include "lines/buildings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "economy/ui_manager.h"
#include "lines/line_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/visuals.h"
#include "support/mission_point_recorder.h"

namespace quill::test {
namespace {

using engine::Engine;

// Drives the Buildings component through a small scene made in the test engine and checks what is
// shown, where the burst plays, what the missions window is told and which keys are saved. Points
// stored before the scene opens are applied by the first engine step, quietly; points added
// afterwards raise buildings with a burst, a mission report and a saved key. The key helpers spell
// the save keys out by hand, so their text must stay exactly as the component writes it, odd
// spelling included.
std::string PointsKey(int w) { return "World-" + std::to_string(w) + ",BuildinsPoint"; }
std::string BuildingKey(int w, int n) {
    return "World-" + std::to_string(w) + ",Building" + std::to_string(n);
}

// Holds plain pointers to objects the engine created. Fresh resets the engine, so a BuiltCity is
// for use only within the case that built it.
struct BuiltCity {
    Buildings* buildings = nullptr;
    engine::ParticleEffect* burst = nullptr;
    test::MissionPointRecorder* missions = nullptr;
    std::vector<engine::GameObject*> objects;

    int ShownCount() const {
        int n = 0;
        for (auto* o : objects) n += o->activeSelf() ? 1 : 0;
        return n;
    }
    /** True when buildings 0 to count - 1 are shown and the rest hidden. */
    bool ShowsFirst(int count) const {
        // Order matters, not just the number: with one building due, showing building 1 instead of
        // 0 fails at the first step. With no objects the answer is true for any count.
        for (int i = 0; i < static_cast<int>(objects.size()); ++i)
            if (objects[static_cast<size_t>(i)]->activeSelf() != (i < count)) return false;
        return true;
    }
    float NewBuildingPoints() const {
        return missions->reported[static_cast<size_t>(MissionType::NewBuilding)];
    }
};

class BuildingsTest : public LineTest {
  protected:
    // The table runs all its rows inside one test body, so the engine, the save and the
    // process-wide values have to be cleared by hand between rows.
    void Fresh() {
        Engine::Get().Reset();
        save_.DeleteAll();
        ResetProcessWideValues();
    }

    /** The buildings of a city as its scene holds them: hidden children, a burst, a missions window; the
     * first frame starts them. */
    BuiltCity Build(int count) {
        auto& engine = Engine::Get();
        BuiltCity city;
        city.missions = &engine.CreateObject("MissionsCanvas").AddComponent<test::MissionPointRecorder>();
        city.burst = &engine.CreateObject("BuildPS").AddComponent<engine::ParticleEffect>();
        engine::GameObject& root = engine.CreateObject("Buildings");
        // The root stays inactive until the children and BuildPS are in place, so the component
        // does not start on a half-built scene.
        root.SetActive(false);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& b = root.CreateChild("Building " + std::to_string(i));
            // Each building gets its own place, (1, 0) for the first and (2, -0.5) for the second,
            // so the burst's position tells which building it played at.
            b.localPosition = {1.0f + static_cast<float>(i), -0.5f * static_cast<float>(i), 0.0f};
            // Hidden from the start, so a building seen active later was shown by the component.
            b.SetActive(false);
            city.objects.push_back(&b);
        }
        city.buildings = &root.AddComponent<Buildings>();
        city.buildings->BuildPS = city.burst;
        root.SetActive(true);
        // One frame is enough to start the component, which brings the buildings in line with the
        // stored points before any point is added.
        engine.Step(1.0f / 60.0f);
        return city;
    }
};

// The defaults describe a fresh city 0 with ten buildings and nothing happening, so a row names
// only what differs.
struct BuildingCase {
    const char* name;
    int w = 0;
    int buildings = 10;
    std::optional<int> stored = std::nullopt;  // points saved before the scene opens
    int adds = 0;                              // AddBuildingPoint calls after it started
    // One building per full seven points, up to the number of objects: 20 points show 2, and 40
    // points with 3 buildings show 3 rather than 5.
    int shown = 0;
    int bursts = 0;
    /** The building the last burst played at (when there was one). */
    int burstAt = -1;
    /** ",Building" keys set to 1; every other one stays absent. */
    std::vector<int> keys = {};
    int pointsAfter = 0;
};

TEST_F(BuildingsTest, Table) {
    // The row with 3 buildings and 20 stored points covers the upper end: 2 are shown at load, the
    // 21st point raises building 2 with a burst, and the 28th would call for a fourth that has no
    // object, so bursts stay at 1 while the points still count to 28.
    const std::vector<BuildingCase> cases = {
        {.name = "fresh city", .shown = 0},
        {.name = "6 points", .adds = 6, .pointsAfter = 6},
        {.name = "the 7th point raises building 0",
         .adds = 7,
         .shown = 1,
         .bursts = 1,
         .burstAt = 0,
         .keys = {0},
         .pointsAfter = 7},
        {.name = "13 points",
         .adds = 13,
         .shown = 1,
         .bursts = 1,
         .burstAt = 0,
         .keys = {0},
         .pointsAfter = 13},
        {.name = "14 points",
         .adds = 14,
         .shown = 2,
         .bursts = 2,
         .burstAt = 1,
         .keys = {0, 1},
         .pointsAfter = 14},
        {.name = "stored 6, one more point",
         .stored = 6,
         .adds = 1,
         .shown = 1,
         .bursts = 1,
         .burstAt = 0,
         .keys = {0},
         .pointsAfter = 7},
        {.name = "stored 7: shown at load, 13 adds nothing",
         .stored = 7,
         .adds = 6,
         .shown = 1,
         .pointsAfter = 13},
        {.name = "stored 7, up to 14: building 1 with its burst",
         .stored = 7,
         .adds = 7,
         .shown = 2,
         .bursts = 1,
         .burstAt = 1,
         .keys = {1},
         .pointsAfter = 14},
        {.name = "loading 20 points with 10 buildings", .stored = 20, .shown = 2, .pointsAfter = 20},
        {.name = "3 buildings, 40 points", .buildings = 3, .stored = 40, .shown = 3, .pointsAfter = 40},
        {.name = "3 buildings, 40 points, 30 more",
         .buildings = 3,
         .stored = 40,
         .adds = 30,
         .shown = 3,
         .pointsAfter = 70},
        {.name = "3 buildings, 20 points, the 21st raises the last one",
         .buildings = 3,
         .stored = 20,
         .adds = 8,
         .shown = 3,
         .bursts = 1,
         .burstAt = 2,
         .keys = {2},
         .pointsAfter = 28},
        {.name = "negative points", .stored = -5, .shown = 0, .pointsAfter = -5},
        {.name = "negative points, 7 more still below 7", .stored = -14, .adds = 7, .pointsAfter = -7},
        {.name = "no building objects", .buildings = 0, .stored = 6, .adds = 20, .pointsAfter = 26},
        {.name = "city 2 uses its own keys",
         .w = 2,
         .stored = 13,
         .adds = 1,
         .shown = 2,
         .bursts = 1,
         .burstAt = 1,
         .keys = {1},
         .pointsAfter = 14},
    };
    for (const BuildingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        run.worldInd = c.w;
        // Has to come before Build, whose first frame already reads the points. Rows without a
        // stored value leave the key absent.
        if (c.stored) save_.SetInt(PointsKey(c.w), *c.stored);
        BuiltCity city = Build(c.buildings);
        EXPECT_EQ(city.buildings->TotalBuildings, c.buildings);
        EXPECT_EQ(city.burst->playCount(), 0) << "the refresh at load never bursts";
        // Both counters are checked at zero here, so whatever they show after the loop below came
        // from the added points.
        EXPECT_EQ(city.NewBuildingPoints(), 0.0f);
        for (int i = 0; i < c.adds; ++i) city.buildings->AddBuildingPoint();

        EXPECT_TRUE(city.ShowsFirst(c.shown)) << "shown " << city.ShownCount();
        EXPECT_EQ(city.burst->playCount(), c.bursts);
        EXPECT_EQ(city.NewBuildingPoints(), static_cast<float>(c.bursts));
        // Rows without a burst keep -1, and the position of the effect is then not checked.
        if (c.burstAt >= 0) {
            const engine::Vec3 at = city.burst->gameObject().position();
            const engine::Vec3 want = city.objects[static_cast<size_t>(c.burstAt)]->position();
            EXPECT_FLOAT_EQ(at.x, want.x);
            EXPECT_FLOAT_EQ(at.y, want.y);
        }
        // Looks at ten keys even when the city has fewer buildings, which catches a key saved for
        // a building that does not exist. Buildings shown at load get no key: with 7 points
        // stored, building 0 is visible and its key stays absent.
        for (int n = 0; n < 10; ++n) {
            const bool set = std::find(c.keys.begin(), c.keys.end(), n) != c.keys.end();
            EXPECT_EQ(save_.HasKey(BuildingKey(c.w, n)), set) << "building " << n;
            if (set) {
                EXPECT_EQ(save_.GetInt(BuildingKey(c.w, n), 0), 1);
            }
        }
        EXPECT_EQ(save_.GetInt(PointsKey(c.w), 0), c.pointsAfter);
        // Each row builds a new component, so the shared instance must follow to this one and not
        // stay on the previous row's.
        EXPECT_EQ(Buildings::instance.Get(), city.buildings);
    }
}

/** Each point adds at most one building: the burst moves from building to building, one per seven. */
TEST_F(BuildingsTest, OneBuildingEverySeventhPoint) {
    BuiltCity city = Build(4);
    // 35 points is one full seven more than four buildings need, so the last step, min(5, 4) = 4,
    // checks that nothing is shown or played past the end.
    for (int p = 1; p <= 35; ++p) {
        city.buildings->AddBuildingPoint();
        const int expected = std::min(p / 7, 4);
        // Stops at the first wrong point, since the points after it would mostly repeat the same
        // failure.
        ASSERT_TRUE(city.ShowsFirst(expected)) << "point " << p;
        ASSERT_EQ(city.burst->playCount(), expected) << "point " << p;
    }
    EXPECT_EQ(city.NewBuildingPoints(), 4.0f);
}

// The scene is put together by hand because Build adds both a burst and a missions window. Here
// BuildPS is left unset and no window exists, and the seventh point must still show building 0 and
// save its key.
TEST_F(BuildingsTest, WithoutMissionsWindowOrBurstStillCounts) {
    auto& engine = Engine::Get();
    engine::GameObject& root = engine.CreateObject("Buildings");
    root.SetActive(false);
    for (int i = 0; i < 2; ++i) root.CreateChild("Building " + std::to_string(i)).SetActive(false);
    Buildings& buildings = root.AddComponent<Buildings>();
    root.SetActive(true);
    engine.Step(1.0f / 60.0f);
    for (int i = 0; i < 7; ++i) buildings.AddBuildingPoint();
    EXPECT_TRUE(root.Child(0)->activeSelf());
    EXPECT_FALSE(root.Child(1)->activeSelf());
    EXPECT_EQ(save_.GetInt(BuildingKey(0, 0), 0), 1);
}

}  // namespace
}  // namespace quill::test
