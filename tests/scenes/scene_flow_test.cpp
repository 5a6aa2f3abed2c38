/** @file scene_flow_test.cpp Moving between the cities, the map and the shop, and what each move remembers.
 */
#include <gtest/gtest.h>

#include <string>

#include "city/sounds_manager.h"
#include "core/dev_mode.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "scenes/boot_fixture.h"
#include "scenes/scene_table.h"

namespace quill {
namespace {

// Drives the wallet's scene operations and the scenes' own buttons, then checks which scene is
// active, what PrevScene holds and which cue played. A test opens its start scene with Enter,
// which goes around the wallet and leaves PrevScene alone, then acts through Do or Press and reads
// the engine and the save. A scene change lands after the frame that asked for it. City w lives at
// scene w + 2, so city 3 is scene 5.
class SceneFlowTest : public boot_test::BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        RegisterScenes();
    }
    /** Opens a scene directly, as if the player were already there. */
    void Enter(int index) {
        engine::Engine::Get().LoadScene(index);
        Steps(1);
        ASSERT_EQ(Active(), index);
    }
    /** Runs a wallet operation during a frame; the cue the scene's sounds played for it. */
    template <class F>
    std::string Do(F operation) {
        // The cue is copied inside the frame because the operation may replace the scene, and its
        // sounds with it, once the frame ends. Without a SoundsManager it stays empty.
        std::string cue;
        DuringFrame([&] {
            operation(Wallet());
            if (SoundsManager* s = SoundsManager::instance.Get()) cue = s->LastCue();
        });
        return cue;
    }
};

TEST_F(SceneFlowTest, TheMapRemembersTheCityAndTheWayBackReturnsToIt) {
    Enter(UiManager::CitySceneIndex(3));
    EXPECT_EQ(Do([](UiManager& m) { m.GoToWorldMap(); }), "ClickSound");
    EXPECT_EQ(Active(), scenes::kMapSceneIndex);
    // GoToWorldMap stores the scene it left, 3 + 2 = 5, and GoToPrevScene later opens that stored
    // index.
    EXPECT_EQ(save_.GetInt(keys::PrevScene), 5);
    EXPECT_EQ(run.worldInd, 3) << "the map's wallet keeps the last city current";
    EXPECT_EQ(Do([](UiManager& m) { m.GoToPrevScene(); }), "BackSound");
    EXPECT_EQ(Active(), 5);
    EXPECT_EQ(run.worldInd, 3);
    dev::SetEnabled(false);
}

TEST_F(SceneFlowTest, GoingToTheMapMovesTheSecondTutorialStepOnlyFromOne) {
    // Only a stored 1 advances: 0 stays 0 and 2 is not pushed on to 3. Each round enters the city
    // afresh, since the round before ended on the map.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {2, 2}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE("Tutorial-2 = " + std::to_string(before));
        save_.SetInt(keys::Tutorial2, before);
        Enter(2);
        Do([](UiManager& m) { m.GoToWorldMap(); });
        EXPECT_EQ(save_.GetInt(keys::Tutorial2), after);
    }
}

TEST_F(SceneFlowTest, EachOperationOpensItsSceneAndOnlyTheCityOnesChangeTheWayBack) {
    struct Case {
        const char* name;
        int from;
        void (*operation)(UiManager&);
        int opened;
        int prevScene;  // "PrevScene" afterwards; it was 7 before
        const char* cue;
    };
    // LoadWorld takes a scene index, not a city number: 11 opens scene 11 and stores 11. With 1,
    // which is below the first city scene, neither the scene nor PrevScene changes, though the
    // click still sounds. ChangeScene(9) opens a city too, yet leaves PrevScene at 7.
    const Case cases[] = {
        {"shop by name", 4, [](UiManager& m) { m.ChangeScene(UiManager::ShopSceneName); },
         scenes::kShopSceneIndex, 7, "ClickSound"},
        {"map by name", 4, [](UiManager& m) { m.ChangeScene("Map"); }, scenes::kMapSceneIndex, 7,
         "ClickSound"},
        {"city by index", 4, [](UiManager& m) { m.ChangeScene(9); }, 9, 7, "ClickSound"},
        {"load a city", scenes::kMapSceneIndex, [](UiManager& m) { m.LoadWorld(11); }, 11, 11, "ClickSound"},
        {"back from the shop", scenes::kShopSceneIndex, [](UiManager& m) { m.GoToPrevScene(); }, 7, 7,
         "BackSound"},
        {"map from the shop keeps the city", scenes::kShopSceneIndex, [](UiManager& m) { m.GoToWorldMap(); },
         scenes::kMapSceneIndex, 7, "ClickSound"},
        {"a city that does not exist", 4, [](UiManager& m) { m.LoadWorld(1); }, 4, 7, "ClickSound"},
        {"a scene that does not exist", 4, [](UiManager& m) { m.ChangeScene("Moon"); }, 4, 7, "ClickSound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written again each round because the LoadWorld(11) case leaves 11 behind. 7 is none of
        // the start scenes, so an operation that stored the scene it left would show.
        save_.SetInt(keys::PrevScene, 7);
        Enter(c.from);
        EXPECT_EQ(Do(c.operation), c.cue);
        EXPECT_EQ(Active(), c.opened);
        EXPECT_EQ(save_.GetInt(keys::PrevScene), c.prevScene);
    }
}

TEST_F(SceneFlowTest, TheWriteLandsBeforeTheSceneChanges) {
    Enter(6);
    int seenInFrame = -1;
    int activeInFrame = -1;
    // Both values are read within the frame, because after it nobody could tell whether the write
    // or the scene change came first.
    DuringFrame([&] {
        Wallet().GoToWorldMap();
        seenInFrame = save_.GetInt(keys::PrevScene);
        activeInFrame = Active();
    });
    EXPECT_EQ(seenInFrame, 6);
    EXPECT_EQ(activeInFrame, 6) << "the map opens after the frame";
    EXPECT_EQ(Active(), scenes::kMapSceneIndex);
}

TEST_F(SceneFlowTest, WithoutSoundsTheOperationsStillWork) {
    // Registering index 2 again replaces the city scene by one that holds nothing but a wallet.
    engine::Engine::Get().RegisterScene(
        2, "Bare", [](engine::Scene& s) { s.CreateObject("UiManager").AddComponent<UiManager>(); });
    Enter(2);
    EXPECT_EQ(Do([](UiManager& m) { m.GoToWorldMap(); }), "");
    EXPECT_EQ(Active(), scenes::kMapSceneIndex);
}

TEST_F(SceneFlowTest, TheMapLeadsIntoEveryOpenedCityAndOnlyTheDeveloperRowIntoAnyCity) {
    save_.SetInt(keys::City(2, keys::CityField::Opened), 1);
    save_.SetInt(keys::City(5, keys::CityField::Opened), 1);
    Enter(scenes::kMapSceneIndex);
    auto* scene = engine::Engine::Get().activeScene();
    for (int w = 0; w < 12; ++w) {
        // City 0 counts as opened although this test stores no Opened key for it; 2 and 5 come
        // from the save.
        const bool opened = w == 0 || w == 2 || w == 5;
        engine::GameObject* card = scene->Find("City " + std::to_string(w));
        ASSERT_NE(card, nullptr) << w;
        EXPECT_EQ(card->Find("Opened")->activeSelf(), opened) << w;
        EXPECT_EQ(scene->Find("Test " + std::to_string(w)), nullptr) << "developer shortcuts need --dev";
    }
    // The card belongs to city 5, so its button leads to scene 5 + 2 = 7, and entering this way
    // also stores 7 as the way back.
    DuringFrame([&] { scene->Find("City 5")->Find("EnterButton")->GetComponent<ui::Button>()->Click(); });
    Steps(1);
    EXPECT_EQ(Active(), 7);
    EXPECT_EQ(save_.GetInt(keys::PrevScene), 7);

    // Set before Enter, because the shortcuts are created when the map is built.
    dev::SetEnabled(true);
    Enter(scenes::kMapSceneIndex);
    for (int w = 0; w < 12; ++w)
        EXPECT_NE(engine::Engine::Get().activeScene()->Find("Test " + std::to_string(w)), nullptr) << w;
    dev::SetEnabled(false);
}

/** The test buttons of the shop and the boot screen reach the operations no other button calls. */
TEST_F(SceneFlowTest, ShopOpensACityByIndexAndTheBootScreenRestartsTheBoot) {
    // Loading scenes directly stores no PrevScene, so the key is still missing when TestCity0
    // opens scene 2, and the fallback -1 below proves it.
    Enter(5);
    Enter(scenes::kShopSceneIndex);
    EXPECT_EQ(engine::Engine::Get().activeScene()->Find("TestCity0"), nullptr)
        << "developer shortcuts need --dev";
    dev::SetEnabled(true);
    Enter(scenes::kShopSceneIndex);
    Press("TestCity0");
    dev::SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Active(), 2);
    EXPECT_EQ(save_.GetInt(keys::PrevScene, -1), -1) << "opening by index does not change the last city";

    engine::Engine::Get().LoadScene(0);
    Steps(1);
    ASSERT_EQ(Active(), 0);
    // The boot scene may have logged starts already, so the restart is measured as a difference of
    // one.
    const int starts = LogCount("Init start");
    Press("RestartButton");
    Steps(2);
    EXPECT_EQ(Active(), 0) << "the boot scene is opened again, its wait starting over";
    EXPECT_EQ(LogCount("Init start"), starts + 1);
}

/** A player's first session: boot a fresh save, look at the map, come back, visit Tokyo and the shop. */
TEST_F(SceneFlowTest, AFreshPlayerWalksBetweenCitiesTheMapAndTheShop) {
    engine::Engine::Get().Reset();
    dev::SetEnabled(true);  // the walk takes the developer row into Tokyo
    scenes::RegisterGameScenes();
    UseRemote();
    engine::Engine::Get().LoadScene(0);
    StepWhileIn(0, 4.0f);

    struct Step {
        const char* press;  // nothing: the boot's own step
        int active;
        int prevScene;  // -1: not stored yet
    };
    const Step walk[] = {
        {nullptr, 2, -1},       // the boot opens New York City
        {"MapButton", 14, 2},   // to the map; New York City is remembered
        {"BackButton", 2, 2},   // back to New York City
        {"MapButton", 14, 2},   //
        {"Test 3", 5, 5},       // into Tokyo, for testing
        {"ShopButton", 15, 5},  // the shop is opened by name: the way back stays Tokyo
        {"BackButton", 5, 5},   // back to Tokyo
    };
    for (const Step& s : walk) {
        SCOPED_TRACE(s.press ? s.press : "boot");
        if (s.press) Press(s.press);
        Steps(2);
        EXPECT_EQ(Active(), s.active);
        EXPECT_EQ(save_.GetInt(keys::PrevScene, -1), s.prevScene);
        // These values come from the boot and are checked after every step, so a move that
        // rewrites one fails at the step that did it.
        EXPECT_EQ(save_.GetInt(keys::City(0, keys::CityField::Opened)), 1);
        EXPECT_EQ(save_.GetInt(keys::PrestigeCorrect), 1);
        EXPECT_EQ(save_.GetInt(keys::NewMoneySystem), 1);
        // The fallback -1 tells a stored balance of 0 from a missing key.
        EXPECT_EQ(save_.ReadNumber(keys::Money, "-1").ToString(), "0");
        EXPECT_FLOAT_EQ(save_.GetFloat(keys::WorldCurve), 1.08f);
        EXPECT_FLOAT_EQ(save_.GetFloat(keys::AdDelay), 45.0f);
        EXPECT_FALSE(save_.HasKey(keys::City(3, keys::CityField::Opened))) << "visiting is not unlocking";
        ASSERT_NE(UiManager::instance.Get(), nullptr) << "every scene of the walk has a wallet";
    }
    EXPECT_EQ(run.worldInd, 3);
    dev::SetEnabled(false);
}

}  // namespace
}  // namespace quill
