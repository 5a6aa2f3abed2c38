/** @file touch_manager_test.cpp Taps on the map: the hit circle, the boost of the lines under it, the marker,
 * the all-tap bonus. */
#include "lines/touch_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "city/missions_canvas.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "lines/line_fixture.h"
#include "lines/line_tap_opener.h"
#include "lines/toucheble.h"
#include "platform/engine/area_query.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/engine/visuals.h"
#include "platform/haptics/haptics.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_input.h"
#include "support/mission_point_recorder.h"

namespace quill::test {
namespace {

using engine::Engine;
using engine::Vec2;
using engine::Vec3;

// The step length enters the expected numbers: the tap boost loses 0.5 a second, so one step after
// being set to 3 it reads 3 - 0.5 / 60, about 2.992.
constexpr float kTouchFrame = 1.0f / 60.0f;

/** Three lines on squares far apart (lines 0 and 1 close enough that one tap can cover both). */
class TouchManagerTest : public LineTest {
  protected:
    // The screen size is set before the camera exists and the saved track count before the lines,
    // and the trails manager gets the lines once all three are built. The haptic counts are
    // cleared last, after a step with the whole scene in place, so a test counts from its own
    // first tap.
    void SetUp() override {
        LineTest::SetUp();
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        ui::InstallInterfaceInput();
        Engine::Get().CreateObject("Main Camera").AddComponent<engine::Camera>();
        missions_ = &Engine::Get().CreateObject("Missions").AddComponent<test::MissionPointRecorder>();
        save_.SetInt(keys::City(0, keys::CityField::Tracks), 3);
        const Vec2 corners[3] = {{-2.0f, 2.0f}, {-2.0f, 0.9f}, {0.5f, -3.0f}};
        for (int t = 0; t < 3; ++t) {
            LineOptions options;
            options.trailInd = t;
            options.path = SquarePath(corners[t], 1.0f);
            lines_.push_back(BuildLine(options));
            // A train carries the action but the boost belongs to its line, so the trail is handed
            // over as the action's target.
            for (engine::GameObject* train : lines_.back().trainObjects)
                train->AddComponent<Toucheble>().AddAction(lines_.back().trail,
                                                           [](Trail& line) { line.AddTapSpeed(true); });
        }
        AddTrailsManager(lines_);
        marker_ = &Engine::Get().CreateObject("TapAnim");
        marker_->AddComponent<engine::Sprite>();
        animation_ = &marker_->AddComponent<engine::Animation>();
        marker_->SetActive(false);
        touch_ = &Engine::Get().CreateObject("TouchManager").AddComponent<TouchManager>();
        touch_->tapAnim = marker_;
        // With the trains at rest, the fixed coordinates in the tests and the positions read
        // through Train() stay true however many steps pass.
        run.SpeedMultiplaier = 0.0f;  // trains stand at their start points
        Step();
        haptics::ResetCounts();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(kTouchFrame);
    }

    /** A press at a world point through the real input path. */
    static void TapWorld(Vec2 world) {
        // The world point is turned into screen pixels, so the tap also passes through the camera
        // on its way back to the map. The event has to be queued before the step that reads it,
        // and the input frame is closed after that step.
        engine::Input::pointerEvents = {{engine::PointerEvent::Kind::Down,
                                         engine::Camera::main->WorldToScreenPoint({world.x, world.y, 0.0f})}};
        Step();
        engine::Input::EndFrame();
    }

    // The recorder adds up over a whole test, so the later expectations in a test are running
    // totals unless the test clears the record itself.
    float Taps() const { return missions_->reported[static_cast<size_t>(MissionType::Tap)]; }
    static int Haptics() { return haptics::PlayCount(haptics::Preset::LightImpact); }
    Vec2 Train(int line, int slot) const {
        return lines_[static_cast<size_t>(line)].trainObjects[static_cast<size_t>(slot)]->position().xy();
    }

    std::vector<BuiltLine> lines_;
    test::MissionPointRecorder* missions_ = nullptr;
    engine::GameObject* marker_ = nullptr;
    engine::Animation* animation_ = nullptr;
    TouchManager* touch_ = nullptr;
};

// The tolerance of 0.02 leaves room for the trip from world to screen and back. The marker keeps
// its plain scale of 1, and no haptic, mission point or boost comes from a tap that hits nothing.
TEST_F(TouchManagerTest, ATapInEmptySpacePlaysTheMarkerAndNothingElse) {
    TapWorld({4.0f, 4.0f});
    EXPECT_EQ(animation_->playCount(), 1);
    EXPECT_TRUE(marker_->activeSelf());
    EXPECT_NEAR(marker_->position().x, 4.0f, 0.02f);
    EXPECT_NEAR(marker_->position().y, 4.0f, 0.02f);
    EXPECT_FLOAT_EQ(marker_->localScale.x, 1.0f);
    EXPECT_EQ(Haptics(), 0);
    EXPECT_EQ(Taps(), 0.0f);
    for (const BuiltLine& line : lines_) EXPECT_LE(line.trail->tapSpeed, 1.0f);

    // The marker follows the finger from one tap to the next.
    TapWorld({3.0f, -4.0f});
    EXPECT_NEAR(marker_->position().x, 3.0f, 0.02f);
    EXPECT_NEAR(marker_->position().y, -4.0f, 0.02f);
}

TEST_F(TouchManagerTest, ATapOverTrainsOfTwoLinesBoostsBothWithOneHaptic) {
    // Line 0's first train stands at (-2, 2), line 1's at (-2, 0.9): both within 0.8 of (-2, 1.45).
    TapWorld({-2.0f, 1.45f});
    // Both lines are set to 3 in the step that also takes off the first decay. Mission points are
    // counted per boosted line, here 2, but the haptic is played once for the whole tap.
    EXPECT_FLOAT_EQ(lines_[0].trail->tapSpeed, 3.0f - 0.5f * kTouchFrame)
        << "boosted, then one step of decay";
    EXPECT_FLOAT_EQ(lines_[1].trail->tapSpeed, 3.0f - 0.5f * kTouchFrame);
    EXPECT_LE(lines_[2].trail->tapSpeed, 1.0f);
    EXPECT_EQ(Haptics(), 1);
    EXPECT_EQ(Taps(), 2.0f);
    // A train may have no tap effect, and then the check passes with 1 on both sides; where there
    // is one, it has to have played exactly once.
    EXPECT_EQ(lines_[0].trains[0]->TrainTapPS ? lines_[0].trains[0]->TrainTapPS->playCount() : 1, 1);
}

// The actions run per area hit, not per object: two areas on one object give two runs. The haptic
// stays at one for the tap.
TEST_F(TouchManagerTest, AnObjectWithTwoAreasUnderTheFingerRunsItsActionsTwice) {
    engine::GameObject& o = Engine::Get().CreateObject("Twice");
    o.SetPosition({3.0f, 3.0f, 0.0f});
    o.AddComponent<engine::TriggerArea>();
    o.AddComponent<engine::TriggerArea>();
    int runs = 0;
    auto& touchable = o.AddComponent<Toucheble>();
    touchable.AddAction(&touchable, [&runs](Toucheble&) { ++runs; });
    TapWorld({3.2f, 3.0f});
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Haptics(), 1);
}

// The bonus gives a point for each shown line even where the tap hits nothing: 3 points, one
// haptic and a marker ten times its size.
TEST_F(TouchManagerTest, TheAllTapBonusBoostsEveryShownLine) {
    run.TapBonus = true;
    TapWorld({4.0f, 4.0f});  // empty space
    EXPECT_EQ(Taps(), 3.0f);
    EXPECT_FLOAT_EQ(marker_->localScale.x, 10.0f);
    EXPECT_EQ(Haptics(), 1);
    for (const BuiltLine& line : lines_) EXPECT_GT(line.trail->tapSpeed, 2.9f);

    TapWorld(Train(1, 0));  // on a train of line 1: its own boost and the bonus
    // The train under the finger gives 1 point and the bonus 3 more, so the total goes from 3 to
    // 7. The direct hit and the bonus each play their own haptic, which adds 2.
    EXPECT_EQ(Taps(), 3.0f + 4.0f);
    EXPECT_EQ(Haptics(), 1 + 2);

    // A hidden line is not boosted.
    lines_[2].object->SetActive(false);
    TapWorld({4.0f, 4.0f});
    EXPECT_EQ(Taps(), 7.0f + 2.0f);

    // Switching the bonus off has to bring the marker back to scale 1, since the same marker
    // object was enlarged by the taps before.
    run.TapBonus = false;
    TapWorld({4.0f, 4.0f});
    EXPECT_FLOAT_EQ(marker_->localScale.x, 1.0f);
    EXPECT_EQ(Taps(), 9.0f);
}

TEST_F(TouchManagerTest, RepeatedTapsRefillTheBoostWhichEndsFourSecondsAfterTheLast) {
    Trail& line = *lines_[2].trail;
    TapWorld(Train(2, 0));
    // TapWorld has already taken one step, so 59 more make 60 frames, or one second: 3 - 0.5 =
    // 2.5.
    Step(59);  // one second after the first tap
    EXPECT_NEAR(line.tapSpeed, 2.5f, 1e-4f);
    TapWorld(Train(2, 0));
    EXPECT_NEAR(line.tapSpeed, 3.0f - 0.5f * kTouchFrame, 1e-5f) << "refilled, not stacked";
    // The count starts at 1 for the step inside the second TapWorld. Falling from 3 to 1 at 0.5 a
    // second takes 4 seconds, about 240 frames; the limit of 1000 ends the loop if the boost does
    // not decay.
    int frames = 1;
    while (line.tapSpeed > 1.0f && frames < 1000) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kTouchFrame, 4.0f, 2.0f * kTouchFrame);
    EXPECT_EQ(Taps(), 2.0f);
}

// 600 steps are ten seconds of frames, more than twice the life of a boost, so decay that ignored
// the time scale would show clearly.
TEST_F(TouchManagerTest, NoDecayWhileTheGameIsPaused) {
    TapWorld(Train(2, 0));
    const float boosted = lines_[2].trail->tapSpeed;
    engine::Time::timeScale = 0.0f;
    Step(600);
    EXPECT_FLOAT_EQ(lines_[2].trail->tapSpeed, boosted);
}

TEST_F(TouchManagerTest, APressOnTheInterfaceNeverReachesTheMap) {
    engine::GameObject& canvas = Engine::Get().CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    // The stretched panel covers the canvas, so the press on the train lands on the interface
    // first. The bonus is switched on as well because it needs no train under the finger: a press
    // that leaked through would boost the lines anyway.
    canvas.CreateChild("Panel").AddComponent<ui::Image>().Stretch();
    Step();
    run.TapBonus = true;
    TapWorld(Train(2, 0));
    EXPECT_EQ(animation_->playCount(), 0);
    EXPECT_EQ(Haptics(), 0);
    EXPECT_EQ(Taps(), 0.0f);
    EXPECT_LE(lines_[2].trail->tapSpeed, 1.0f);
}

TEST_F(TouchManagerTest, EveryFingerThatComesDownInAFrameIsATap) {
    const Vec2 a = engine::Camera::main->WorldToScreenPoint({Train(2, 0).x, Train(2, 0).y, 0.0f});
    // All four events arrive in one step. The two Down events count as taps, each with its own
    // point and marker play, while Up and Move add nothing.
    engine::Input::pointerEvents = {{engine::PointerEvent::Kind::Down, a},
                                    {engine::PointerEvent::Kind::Up, a},
                                    {engine::PointerEvent::Kind::Move, a},
                                    {engine::PointerEvent::Kind::Down, a}};
    Step();
    EXPECT_EQ(Taps(), 2.0f);
    EXPECT_EQ(animation_->playCount(), 2);
}

TEST_F(TouchManagerTest, ATapOnALinesPathBoostsItOnceAndATapOnItsBadgeDoesNot) {
    auto& opener = Engine::Get().CreateObject("LineTapOpener").AddComponent<LineTapOpener>();
    // The opener finds lines by index, so its slots follow the order of lines_. The other tests
    // leave lineOpener unset, and there the boosts come from trains and the bonus alone.
    for (size_t t = 0; t < lines_.size(); ++t) opener.trails[t] = lines_[t].trail;
    touch_->lineOpener = &opener;
    // Line 2's badge floats above its square's top edge, as the scene places it.
    Trail& line = *lines_[2].trail;
    engine::GameObject& badge = lines_[2].object->CreateChild("Notification");
    // The square's top edge lies at y = -2, so the badge is 0.28 from the path, close to the 0.25
    // that still counts as a hit in the table below. The badge has to win over the path there.
    badge.SetPosition({1.0f, -2.0f + 0.28f, 0.0f});
    line.Notifications[0] = &badge;
    Step();

    struct Case {
        const char* name;
        Vec2 at;
        bool tapBonus;
        float taps;    // Tap mission points
        int haptics;   // light impacts
        bool boosted;  // line 2's boost
        float marker;  // the marker's scale
    };
    // Half way round the four-unit square is the corner (1.5, -2), about 1.41 from the train at
    // (0.5, -3), so a hit there comes from the path.
    const Vec2 farSide = line.Path.PointAtDistance(2.0).xy();  // the corner across from the only train
    // A line under the finger gives 1 point and 1 haptic, also when both its train and its path
    // are hit. The bonus adds 3 points and 1 haptic, so the path during the bonus gives 4 and 2,
    // and the badge, which blocks the line's own tap, leaves 3 and 1.
    const Case cases[] = {
        {"on the path, away from the train", farSide, false, 1.0f, 1, true, 1.0f},
        {"a fingertip beside the path", {farSide.x + 0.25f, farSide.y}, false, 1.0f, 1, true, 1.0f},
        {"on the train, which is on the path too", Train(2, 0), false, 1.0f, 1, true, 1.0f},
        {"out of a finger's reach", {farSide.x + 0.45f, farSide.y + 0.45f}, false, 0.0f, 0, false, 1.0f},
        {"on the badge", badge.position().xy(), false, 0.0f, 0, false, 1.0f},
        {"on the badge during the all-tap bonus", badge.position().xy(), true, 3.0f, 1, true, 10.0f},
        {"on the path during the all-tap bonus", farSide, true, 4.0f, 2, true, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one scene, so boosts, points and haptics are cleared for each. The
        // marker's play count runs on and is compared with its value before the tap.
        for (const BuiltLine& l : lines_) l.trail->tapSpeed = 1.0f;
        missions_->reported = {};
        haptics::ResetCounts();
        const int marks = animation_->playCount();
        run.TapBonus = c.tapBonus;
        TapWorld(c.at);
        EXPECT_EQ(Taps(), c.taps);
        EXPECT_EQ(Haptics(), c.haptics);
        EXPECT_EQ(line.tapSpeed > 2.9f, c.boosted);
        EXPECT_EQ(animation_->playCount(), marks + 1) << "the marker plays for every tap on the map";
        EXPECT_FLOAT_EQ(marker_->localScale.x, c.marker);
    }
    run.TapBonus = false;
}

TEST(AreaQueryTest, ListsEnabledAreasOverlappingTheCircleInEnableOrder) {
    // This test has no fixture, so it empties the engine itself, before and after; areas left
    // behind would turn up in the query.
    Engine::Get().Reset();
    struct Case {
        Vec2 at;
        float radius;
        bool hit;
    };
    // An area is hit when its centre is no farther than 0.8 plus its own radius. With radius 0.1
    // the limit is 0.9, and touching at exactly 0.9 counts. The point (0.7, 0.7) is about 0.99
    // away and misses, though each coordinate alone is below the limit.
    const Case cases[] = {{{0.0f, 0.0f}, 0.1f, true},  {{0.85f, 0.0f}, 0.1f, true},
                          {{0.9f, 0.0f}, 0.1f, true},  {{0.0f, 0.95f}, 0.1f, false},
                          {{0.7f, 0.7f}, 0.1f, false}, {{0.5f, 0.5f}, 0.4f, true}};
    std::vector<engine::TriggerArea*> areas;
    for (const Case& c : cases) {
        engine::GameObject& o = Engine::Get().CreateObject("Area");
        o.SetPosition({c.at.x, c.at.y, 0.0f});
        areas.push_back(&o.AddComponent<engine::TriggerArea>());
        areas.back()->radius = c.radius;
    }
    std::vector<engine::TriggerArea*> hits;
    engine::OverlapCircleAll({0.0f, 0.0f}, 0.8f, hits);
    std::vector<engine::TriggerArea*> expected;
    for (size_t i = 0; i < std::size(cases); ++i)
        if (cases[i].hit) expected.push_back(areas[i]);
    // Comparing the vectors checks the order too: the hits come in the order in which the areas
    // were added.
    EXPECT_EQ(hits, expected);

    areas[0]->gameObject().SetActive(false);
    // The same vector is passed again, so the smaller size also shows that a query replaces the
    // old contents instead of adding to them.
    engine::OverlapCircleAll({0.0f, 0.0f}, 0.8f, hits);
    EXPECT_EQ(hits.size(), expected.size() - 1) << "a hidden area is not hit";
    // A negative radius finds nothing, even with areas close to the centre, and still empties the
    // vector.
    engine::OverlapCircleAll({0.0f, 0.0f}, -1.0f, hits);
    EXPECT_TRUE(hits.empty());
    Engine::Get().Reset();
}

}  // namespace
}  // namespace quill::test
