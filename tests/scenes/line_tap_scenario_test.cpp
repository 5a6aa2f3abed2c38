/** @file line_tap_scenario_test.cpp A new player taps a line in New York: its drawing boosts it and moves the
 * first lesson on, its badge opens its page, and every tap on the map counts for the all-tap bonus. */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "city/tutorial.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "lines/line_info_canvas.h"
#include "lines/line_tap_opener.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/visuals.h"
#include "platform/haptics/haptics.h"
#include "platform/ui/interface_input.h"
#include "scenes/city_scene.h"
#include "support/game_scenario.h"

namespace quill {
namespace {

using engine::Engine;
using engine::Vec2;

class LineTapScenarioTest : public test::GameScenarioTest {
  protected:
    void SetUp() override {
        GameScenarioTest::SetUp();
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        ui::InstallInterfaceInput();
    }

    void OpenNewYork() {
        Engine::Get().LoadScene(scenes::CitySceneIndex(0));
        Frames(3);
        ASSERT_NE(TrailsManager::instance.Get(), nullptr);
        window_ = Engine::Get().activeScene()->FindComponent<LineInfoCanvas>();
        ASSERT_NE(window_, nullptr);
        engine::GameObject* marker = Named("TapAnim");
        ASSERT_NE(marker, nullptr);
        marker_ = marker;
    }

    static Trail& Line(int t) { return *TrailsManager::instance->trailsCs[static_cast<size_t>(t)]; }

    static Vec2 Screen(Vec2 world) {
        return engine::Camera::main->WorldToScreenPoint({world.x, world.y, 0.0f});
    }
    static bool UnderInterface(Vec2 world) { return ui::PointerOverInterface(Screen(world)); }

    /** A quick tap (pressed and released in one frame) at a world point, through the window's input path. */
    void TapWorld(Vec2 world) {
        const Vec2 at = Screen(world);
        engine::Input::pointerEvents = {{engine::PointerEvent::Kind::Down, at},
                                        {engine::PointerEvent::Kind::Up, at}};
        Frames(1);
    }

    /** The badge shown above line t. */
    static engine::GameObject* Badge(int t) {
        for (engine::GameObject* n : Line(t).Notifications)
            if (n && n->activeInHierarchy()) return n;
        return nullptr;
    }

    /** A point on line t's path that no finger could take for a train or a badge, and no button covers. */
    static std::optional<Vec2> BarePathPoint(int t) {
        const Trail& line = Line(t);
        const double length = line.Path.Length();
        for (int k = 0; k < 200; ++k) {
            const Vec2 p = line.Path.PointAtDistance(length * k / 200.0).xy();
            bool clear = !UnderInterface(p);
            for (size_t u = 0; u < TrailsManager::instance->trailsCs.size() && clear; ++u) {
                const Trail* other = TrailsManager::instance->trailsCs[u];
                if (!other || !other->gameObject().activeInHierarchy()) continue;
                for (const engine::GameObject* train : other->TrainsTr)
                    if (train && train->activeInHierarchy() &&
                        engine::DistanceSquared(train->position().xy(), p) < 1.3f * 1.3f)
                        clear = false;
                for (const engine::GameObject* n : other->Notifications)
                    if (n && n->activeInHierarchy() &&
                        engine::DistanceSquared(n->position().xy(), p) < 0.6f * 0.6f)
                        clear = false;
            }
            if (clear) return p;
        }
        return std::nullopt;
    }

    int MarkerPlays() const { return marker_->GetComponent<engine::Animation>()->playCount(); }

    LineInfoCanvas* window_ = nullptr;
    engine::GameObject* marker_ = nullptr;
};

TEST_F(LineTapScenarioTest, TheFirstLessonEndsWithATapOnTheLineAndTheSecondFollowsOnItsBadge) {
    enum class Where { Path, Train };
    for (const Where where : {Where::Path, Where::Train}) {
        SCOPED_TRACE(where == Where::Path ? "on the line's path" : "on its train");
        Engine::Get().Reset();
        test::ResetProcessWideValues();
        save_.DeleteAll();
        scenes::RegisterGameScenes();
        OpenNewYork();
        Tutorial& tutorial = *Tutorial::instance.Get();
        ASSERT_EQ(tutorial.State, 0);
        ASSERT_TRUE(tutorial.PointerShown()) << "the hand follows the train";

        std::optional<Vec2> at;
        if (where == Where::Path) {
            at = BarePathPoint(0);
        } else {
            at = Line(0).TrainsTr[0]->position().xy();
            if (UnderInterface(*at)) at.reset();
        }
        ASSERT_TRUE(at);
        haptics::ResetCounts();
        const int marks = MarkerPlays();
        TapWorld(*at);
        EXPECT_GT(Line(0).tapSpeed, 2.9f) << "the line is boosted";
        EXPECT_EQ(tutorial.State, 1) << "the tap on the line is the lesson's tap";
        EXPECT_FALSE(tutorial.PointerShown());
        EXPECT_FALSE(window_->IsShown()) << "the line's drawing does not open its page";
        EXPECT_EQ(MarkerPlays(), marks + 1);
        EXPECT_EQ(haptics::PlayCount(haptics::Preset::LightImpact), 1);
        EXPECT_EQ(save_.GetInt(keys::Tutorial0, 0), 1);

        // Once the first train is affordable, the hand moves to the badge; a tap there opens the page.
        UiManager::instance->AddCoinFunc(MoneyValue{1, 0}, false);  // the first extra train costs 1
        Frames(2);
        ASSERT_TRUE(tutorial.PointerShown());
        EXPECT_EQ(save_.GetInt(keys::Tutorial1, 0), 1);
        engine::GameObject* badge = Badge(0);
        ASSERT_NE(badge, nullptr);
        EXPECT_NEAR(tutorial.gameObject().position().x, badge->position().x, 0.3f);
        EXPECT_NEAR(tutorial.gameObject().position().y, badge->position().y, 0.3f);
        ASSERT_FALSE(UnderInterface(badge->position().xy()));
        TapWorld(badge->position().xy());
        ASSERT_TRUE(window_->IsShown());
        EXPECT_EQ(window_->CurWindow, 0);
        EXPECT_EQ(tutorial.State, 2);
    }
}

TEST_F(LineTapScenarioTest, ATapOnABadgeOpensThePageAndCountsLikeAnyTapOnTheMap) {
    // Three lines built, the lessons long done.
    save_.SetInt(keys::City(0, keys::CityField::Tracks), 3);
    for (auto key : {keys::Tutorial0, keys::Tutorial1, keys::Tutorial2}) save_.SetInt(key, 1);
    OpenNewYork();
    std::vector<Vec2> badges;
    for (int t = 0; t < 3; ++t) {
        ASSERT_TRUE(Line(t).gameObject().activeInHierarchy()) << t;
        ASSERT_NE(Badge(t), nullptr) << t;
        badges.push_back(Badge(t)->position().xy());
        ASSERT_FALSE(UnderInterface(badges.back())) << t;
    }

    // Without the bonus: the marker, the page, and no line boosted (the badge is not the line).
    int marks = MarkerPlays();
    TapWorld(badges[1]);
    EXPECT_TRUE(window_->IsShown());
    EXPECT_EQ(window_->CurWindow, 1);
    EXPECT_EQ(MarkerPlays(), marks + 1);
    EXPECT_FLOAT_EQ(marker_->localScale.x, 1.0f);
    for (int t = 0; t < 3; ++t) EXPECT_LE(Line(t).tapSpeed, 1.0f) << t;
    window_->CloseCanvas();
    Frames(1);

    // During the all-tap bonus the badge's tap boosts every shown line as well, with the large marker.
    run.TapBonus = true;
    haptics::ResetCounts();
    marks = MarkerPlays();
    TapWorld(badges[2]);
    EXPECT_TRUE(window_->IsShown());
    EXPECT_EQ(window_->CurWindow, 2);
    EXPECT_EQ(MarkerPlays(), marks + 1);
    EXPECT_FLOAT_EQ(marker_->localScale.x, 10.0f);
    EXPECT_GE(haptics::PlayCount(haptics::Preset::LightImpact), 1);
    for (int t = 0; t < 3; ++t) EXPECT_GT(Line(t).tapSpeed, 2.9f) << t;
    window_->CloseCanvas();
    Frames(1);
    run.TapBonus = false;

    // A tap on a line's path boosts that line alone and opens nothing.
    for (int t = 0; t < 3; ++t) Line(t).tapSpeed = 1.0f;
    const std::optional<Vec2> bare = BarePathPoint(2);
    ASSERT_TRUE(bare);
    TapWorld(*bare);
    EXPECT_FALSE(window_->IsShown());
    EXPECT_GT(Line(2).tapSpeed, 2.9f);
    EXPECT_LE(Line(0).tapSpeed, 1.0f);
    EXPECT_LE(Line(1).tapSpeed, 1.0f);
}

}  // namespace
}  // namespace quill
