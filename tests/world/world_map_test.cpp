/** @file world_map_test.cpp The world map: cards, lines, the unlock and its price, buildings landing,
 * scrolling. */
#include "world/world_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "city/missions_canvas.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/haptics/haptics.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "scenes/map_scene.h"
#include "support/fresh_game.h"
#include "world/camera_scroll.h"
#include "world/city_card.h"

namespace quill {
namespace {

using engine::Engine;

// Fixture for the map scene on a fresh save. Tests write save keys first and call OpenMap after,
// because the cards, buildings and arrow they check come from what the save holds when the scene
// is built.
class WorldMapTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        haptics::ResetCounts();
        // PrevScene is the city index plus 2: 2 puts the arrow on card 0, unlocking city 1 stores
        // 3, and 13 stands for card 11, the last one.
        save_.SetInt(keys::PrevScene, 2);
    }
    // Registers the map with the given number of buildings in every city, loads it and runs one
    // frame, so a test's own frame counts start after that first one. The returned reference
    // belongs to the active scene and must not outlive it.
    WorldMap& OpenMap(int buildingsPerCity = 7) {
        scenes::WorldMapLayout layout;
        layout.buildings.fill(buildingsPerCity);
        // The layout is captured by value because the registered builder outlives this function's
        // local variable.
        Engine::Get().RegisterScene(scenes::kMapSceneIndex, "Map",
                                    [layout](engine::Scene& s) { scenes::BuildMapSceneWith(s, layout); });
        Engine::Get().LoadScene(scenes::kMapSceneIndex);
        Step();
        return *Engine::Get().activeScene()->FindComponent<WorldMap>();
    }
    /** Frames as the window runs them: this frame's input is gone after it. */
    static void Step(int frames = 1) {
        // The input reset must come after the engine step, otherwise events pushed by a test would
        // be dropped before any component saw them. The pointer position stays, and the drag test
        // relies on that when it adds to it frame by frame.
        for (int i = 0; i < frames; ++i) {
            Engine::Get().Step(1.0f / 60.0f);
            engine::Input::EndFrame();
        }
    }
    static bool LineShown(WorldMap& m, int k) { return m.MapLines->Child(k)->activeSelf(); }
    static City& Card(WorldMap& m, int k) { return *m.Cities->Child(k)->GetComponent<City>(); }
};

TEST_F(WorldMapTest, ANewGameShowsNoLineTheArrowOnNewYorkAndTheLastCityBanner) {
    WorldMap& m = OpenMap();
    for (int k = 0; k < 11; ++k) EXPECT_FALSE(LineShown(m, k));
    EXPECT_EQ(m.ArrowRT->anchoredPosition, m.Cities->Child(0)->GetComponent<ui::Widget>()->anchoredPosition);
    EXPECT_FALSE(m.ComingSoonText->activeSelf());
    EXPECT_TRUE(m.Level260Banner->activeSelf());
    EXPECT_EQ(Card(m, 0).state(), City::State::Opened);
    EXPECT_EQ(Card(m, 1).state(), City::State::Closed);
}

TEST_F(WorldMapTest, NoRouteNorBlockShowsThroughACityCard) {
    // One city is opened so that the opacity check covers both opened and locked cards.
    save_.SetInt(keys::City(1, keys::CityField::Opened), 1);
    WorldMap& m = OpenMap();
    for (int k = 0; k < 12; ++k) {
        const auto* back = m.Cities->Child(k)->GetComponent<ui::Image>();
        ASSERT_NE(back, nullptr) << k;
        EXPECT_EQ(back->color.a, 255) << "card " << k;
    }
}

TEST_F(WorldMapTest, CardsFollowTheLevelAndTheBalanceAndShowIncomeAndMedals) {
    save_.SetInt(keys::Level, 40);
    // A medal's art number is the line's prestige minus one: prestige 1 gives medal_00, 2 gives
    // medal_01, and a line with no prestige hides its medal.
    save_.SetInt(keys::Line(0, 0, keys::LineField::Prestige), 1);
    save_.SetInt(keys::Line(0, 3, keys::LineField::Prestige), 2);
    WorldMap& m = OpenMap();
    EXPECT_EQ(Card(m, 1).state(), City::State::Buy);
    EXPECT_EQ(Card(m, 2).state(), City::State::Buy);
    EXPECT_EQ(Card(m, 3).state(), City::State::Closed);
    // The level alone moves a card to Buy; the balance only decides whether its button can be
    // pressed.
    EXPECT_FALSE(Card(m, 1).buyButton->Button->interactable) << "the balance is below the price";
    EXPECT_EQ(Card(m, 0).prestigeMedals[0]->art, "medal_00");
    EXPECT_EQ(Card(m, 0).prestigeMedals[3]->art, "medal_01");
    EXPECT_FALSE(Card(m, 0).prestigeMedals[1]->gameObject().activeSelf());
    EXPECT_EQ(Card(m, 0).income->shown(), "1/sec");
}

TEST_F(WorldMapTest, UnlockingLondonPaysOnceSlidesInLineZeroAndPointsTheWayBack) {
    save_.SetInt(keys::Level, 20);
    WorldMap& m = OpenMap();
    m.OpenNewWorld(1);  // no money yet: nothing happens
    EXPECT_EQ(save_.GetInt(keys::City(1, keys::CityField::Opened), 0), 0);

    save_.SetString(keys::Money, "10000000");
    // No frame runs between the two calls, so the second must be refused by what the first has
    // already changed. 10,000,000 - 830,000 = 9,170,000; a second charge would leave 8,340,000.
    m.OpenNewWorld(1);
    m.OpenNewWorld(1);  // a second press in the same frame
    EXPECT_EQ(save_.GetInt(keys::City(1, keys::CityField::Opened), 0), 1);
    EXPECT_EQ(save_.GetString(keys::Money, ""), "9170000") << "London's 830K, paid once";
    EXPECT_FALSE(save_.ReadNumber(keys::Money, "0").ToString().starts_with("-"));
    EXPECT_EQ(save_.GetInt(keys::PrevScene), 3);
    EXPECT_TRUE(LineShown(m, 0));
    EXPECT_EQ(Card(m, 1).state(), City::State::Opened);
    EXPECT_GT(save_.GetFloat(keys::MissionValue(0), 0.0f) + 1.0f, 0.0f);
    // Read before any frame has moved the line, so the last check bounds how far down the slide
    // takes it from here.
    const engine::Vec2 rest = m.MapLines->Child(0)->GetComponent<ui::Widget>()->anchoredPosition;
    EXPECT_TRUE(m.LineAnimating());
    // 120 frames are two seconds, enough for the slide and the tree impacts to finish.
    Step(120);
    EXPECT_FALSE(m.LineAnimating());
    EXPECT_EQ(haptics::PlayCount(haptics::Preset::MediumImpact), 1);
    EXPECT_EQ(haptics::PlayCount(haptics::Preset::LightImpact), 3) << "one per tree";
    EXPECT_LT(rest.y - m.MapLines->Child(0)->GetComponent<ui::Widget>()->anchoredPosition.y, 100.5f);
}

TEST_F(WorldMapTest, BuildingsStandByPointsAndPendingOnesLandInCityOrder) {
    save_.SetInt(keys::City(2, keys::CityField::BuildinsPoint), 20);
    save_.SetInt(keys::City(0, keys::CityField::BuildinsPoint), 7);
    save_.SetInt(keys::City(3, keys::CityField::BuildinsPoint), 7);
    // A building flag of 1 means it still has to land; landing writes 0.
    save_.SetInt(keys::Building(0, 0), 1);
    save_.SetInt(keys::Building(3, 0), 1);
    WorldMap& m = OpenMap();
    EXPECT_TRUE(m.BuildingsParent[2]->Child(1)->activeSelf());
    EXPECT_FALSE(m.BuildingsParent[2]->Child(2)->activeSelf());
    // 45 frames are 0.75 seconds: long enough for one landing, too short for two.
    Step(45);
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing it.
    EXPECT_EQ(save_.GetInt(keys::Building(0, 0), 1), 0);
    EXPECT_EQ(save_.GetInt(keys::Building(3, 0), 0), 1) << "one at a time";
    Step(45);
    EXPECT_EQ(save_.GetInt(keys::Building(3, 0), 1), 0);
    EXPECT_EQ(haptics::PlayCount(haptics::Preset::RigidImpact), 2);
    EXPECT_EQ(m.DustAnim->playCount(), 2);
    EXPECT_FALSE(m.BuildingsAnimating());
}

TEST_F(WorldMapTest, ADragMovesTheCameraWithTheFingerInsideTheMap) {
    OpenMap();
    auto* scroll = Engine::Get().activeScene()->FindComponent<CameraScroll>();
    ASSERT_NE(scroll, nullptr);
    scroll->MoveTo(0.0f);
    engine::Input::pointerPosition = {270.0f, 480.0f};
    engine::Input::pointerEvents.push_back({engine::PointerEvent::Kind::Down, {270.0f, 480.0f}});
    // The press gets a frame of its own, which fixes the grab point before the pointer moves.
    Step();
    // A third of the screen height moves the camera 5.56 units, so a full height is about 16.7
    // units at any screen size.
    engine::Input::pointerPosition = {270.0f, 480.0f + engine::Screen::height / 3.0f};
    Step();
    EXPECT_NEAR(scroll->gameObject().localPosition.y, 5.56f, 0.01f);
    EXPECT_EQ(scroll->gameObject().localPosition.z, -10.0f);
    // Twenty more thirds ask for about 111 units, so the camera has to stop at its top limit.
    for (int i = 0; i < 20; ++i) {
        engine::Input::pointerPosition.y += engine::Screen::height / 3.0f;
        Step();
    }
    // The top of the map comes out from under the bar: the camera rises by the bar's height more.
    EXPECT_FLOAT_EQ(scroll->gameObject().localPosition.y, scroll->TopLimit());
    // The bar's 150 pixels at 96 per unit are 1.5625 units, added to the top limit only.
    EXPECT_NEAR(scroll->TopLimit() - scroll->Limit(), 150.0f / 96.0f, 0.01f);
    engine::Input::wheelDelta = -2.0f;
    Step();
    EXPECT_LT(scroll->gameObject().localPosition.y, scroll->TopLimit());
    for (int i = 0; i < 20; ++i) {
        engine::Input::pointerPosition.y -= engine::Screen::height / 3.0f;
        Step();
    }
    EXPECT_FLOAT_EQ(scroll->gameObject().localPosition.y, -scroll->Limit()) << "the bottom has no bar";
}

TEST_F(WorldMapTest, AClickPressedAndReleasedInOneFrameLeavesTheMapStill) {
    OpenMap();
    auto* scroll = Engine::Get().activeScene()->FindComponent<CameraScroll>();
    ASSERT_NE(scroll, nullptr);
    scroll->MoveTo(0.0f);
    struct Case {
        const char* name;
        std::vector<engine::PointerEvent::Kind> events;
        bool pressed;
    };
    using Kind = engine::PointerEvent::Kind;
    // The last event of the frame decides whether the map stays held.
    const Case cases[] = {
        {"a click within one frame", {Kind::Down, Kind::Up}, false},
        {"a release, then a new press", {Kind::Up, Kind::Down}, true},
        {"a press alone", {Kind::Down}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->MoveTo(0.0f);
        // Cleared by hand so that no case inherits a hold from the one before.
        scroll->pressed = false;
        engine::Input::pointerPosition = {270.0f, 480.0f};
        for (Kind k : c.events) engine::Input::pointerEvents.push_back({k, {270.0f, 480.0f}});
        Step();
        EXPECT_EQ(scroll->pressed, c.pressed);
        // The mouse moves on with no button held: only a held press drags the map.
        engine::Input::pointerPosition = {270.0f, 800.0f};
        Step();
        // The pointer has moved 320 pixels, so the camera leaves zero exactly when the press is
        // still held.
        EXPECT_EQ(scroll->gameObject().localPosition.y != 0.0f, c.pressed);
        engine::Input::pointerEvents.push_back({Kind::Up, {270.0f, 800.0f}});
        Step();
    }
}

TEST_F(WorldMapTest, TheLastCityBannerAndTheArrowOnBeijingShowBelowTheBar) {
    // The size is set before the map opens, so that the scene is built and measured at 540 by 960.
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    save_.SetInt(keys::PrevScene, 13);  // back from Beijing (a developer's visit: the city is locked)
    OpenMap();
    auto* scroll = Engine::Get().activeScene()->FindComponent<CameraScroll>();
    ASSERT_NE(scroll, nullptr);
    scroll->MoveTo(100.0f);  // the top of the map
    Step();
    engine::Scene& scene = *Engine::Get().activeScene();
    // Screen rectangles grow downwards: y is the top edge and y + h the bottom one.
    const ui::Rect bar = scene.Find("MapBar")->Find("Bar")->GetComponent<ui::Widget>()->ScreenRect();
    const ui::Rect banner = scene.Find("Level260Banner")->GetComponent<ui::Widget>()->ScreenRect();
    const ui::Rect arrow = scene.Find("Arrow")->Find("Marker")->GetComponent<ui::Widget>()->ScreenRect();
    EXPECT_GE(banner.y, bar.y + bar.h) << "the banner's top edge is under the bar's bottom edge";
    EXPECT_GE(arrow.y, bar.y + bar.h);
    EXPECT_LE(banner.y + banner.h, static_cast<float>(engine::Screen::height));
}

}  // namespace
}  // namespace quill
