/** @file init_test.cpp The boot: first city open, services started, saved game migrated, last city opened. */
#include "economy/init.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dev_mode.h"
#include "core/save_keys.h"
#include "core/scene_flow.h"
#include "scenes/boot_fixture.h"

namespace quill {
namespace {

using analytics::EventKind;
using analytics::Service;

// Runs the real boot scene, number 0, on a fresh save and looks at what it leaves behind: the
// scene opened, the keys written, the log lines and the analytics events. City n is scene n + 2,
// so city 0 is scene 2 and city 11 is scene 13. Cases that loop over several saves rebuild the
// fixture each time, because a boot marks its migrations as done.
class InitTest : public boot_test::BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        // The scenes must be known before the first LoadScene, which asks for them by index.
        RegisterScenes();
    }
    /** Boots and plays until the boot scene is left; the scene it opened. */
    int BootToCity() {
        engine::Engine::Get().LoadScene(0);
        // The wait is bounded. If the boot never moves on, the result is still 0, which is no
        // city's scene, and the caller's comparison fails.
        StepWhileIn(0, 5.0f);
        return Active();
    }
    // Counts only the social-network service's events, so the same kind sent by another service
    // does not disturb the totals.
    int Count(EventKind kind) const {
        int n = 0;
        for (const auto& e : events.Events())
            if (e.service == Service::Social && e.kind == kind) ++n;
        return n;
    }
};

TEST_F(InitTest, AFreshInstallIsSetUpAndOpensCityZero) {
    UseRemote();
    EXPECT_EQ(BootToCity(), 2);
    EXPECT_EQ(save_.GetInt(keys::City(0, keys::CityField::Opened)), 1);
    EXPECT_EQ(save_.GetInt(keys::PrestigeCorrect), 1);
    EXPECT_EQ(save_.GetInt(keys::NewMoneySystem), 1);
    // The conversion runs on a fresh install too and writes one empty group of three digits. The
    // balance display shows this text as "0".
    EXPECT_EQ(save_.GetString(keys::Money), "000");
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::WorldCurve), 1.08f);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::AdDelay), 45.0f);
    EXPECT_FALSE(save_.HasKey(keys::PrevScene)) << "the boot only reads the last city";
    EXPECT_EQ(LogCount("Init start"), 1);
    EXPECT_TRUE(AnalyticsServices::Started());
    EXPECT_TRUE(AnalyticsServices::AttributionRunning());
}

TEST_F(InitTest, TheFirstCityIsOpenAsSoonAsTheBootSceneStands) {
    // Stores an explicit 0, so the 1 found after loading must have been written by the boot scene
    // and cannot be a default.
    save_.SetInt(keys::City(0, keys::CityField::Opened), 0);
    engine::Engine::Get().LoadScene(0);
    EXPECT_EQ(save_.GetInt(keys::City(0, keys::CityField::Opened)), 1)
        << "on creation, before the first frame";
    EXPECT_FALSE(save_.HasKey(keys::PrestigeCorrect)) << "the migrations wait for Start";
    Steps(1);
    EXPECT_EQ(save_.GetInt(keys::PrestigeCorrect), 1);
}

TEST_F(InitTest, OlderSavesAreMigratedOnceAtBoot) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> ints;
        const char* money;  // "Money" after the boot
        int prestige;       // "World-4,Trail-2,Prestige" after the boot
    };
    const std::string prestigeKey = keys::Line(4, 2, keys::LineField::Prestige);
    // Legacy cash is joined from the highest group down, three digits each: 5 and 123 become "005"
    // + "123". One negative group makes the whole amount "000". Prestige 15 is cut to 13. With
    // both flags already set neither step runs, so 15 stays and no money text is written.
    const Case cases[] = {
        {"legacy groups 5 and 123", {{"Money1", 5}, {"Money0", 123}}, "005123", 0},
        {"a negative legacy group", {{"Money0", 7}, {"Money1", -1}}, "000", 0},
        {"a prestige above the cap", {{prestigeKey, 15}}, "000", 13},
        {"both already migrated",
         {{prestigeKey, 15}, {"PrestigeCorrect", 1}, {"NewMoneySystem", 1}, {"Money0", 9}},
         nullptr,
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own empty save, as flags left by the previous boot would skip the
        // migrations. The order keeps the pairs balanced with the SetUp and TearDown that the test
        // framework runs around the whole body.
        TearDown();
        SetUp();
        for (const auto& [key, value] : c.ints) save_.SetInt(key, value);
        EXPECT_EQ(BootToCity(), 2);
        // A null text means that the key must be missing altogether, which is stricter than
        // comparing with an empty amount.
        if (c.money)
            EXPECT_EQ(save_.GetString(keys::Money), c.money);
        else
            EXPECT_FALSE(save_.HasKey(keys::Money));
        EXPECT_EQ(save_.GetInt(prestigeKey), c.prestige);
        EXPECT_EQ(save_.GetInt(keys::PrestigeCorrect), 1);
        EXPECT_EQ(save_.GetInt(keys::NewMoneySystem), 1);
    }
}

TEST_F(InitTest, TheBootOpensTheLastCityOrCityZeroWhenTheSaveNamesNone) {
    struct Case {
        int stored;
        int opened;
        bool complaint;
    };
    // Scenes 2 to 13 are the twelve cities. 0 and 1 lie below them and 14 is the first one above;
    // these and the wilder values fall back to scene 2 and are logged.
    const Case cases[] = {{2, 2, false}, {5, 5, false}, {13, 13, false}, {0, 2, true},
                          {1, 2, true},  {14, 2, true}, {99, 2, true},   {-3, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("PrevScene " + std::to_string(c.stored));
        TearDown();
        SetUp();
        save_.SetInt(keys::PrevScene, c.stored);
        EXPECT_EQ(BootToCity(), c.opened);
        EXPECT_EQ(LogCount("is not a city") > 0, c.complaint) << AllLogs();
        EXPECT_EQ(save_.GetInt(keys::PrevScene), c.stored) << "the boot does not rewrite it";
    }
}

// The command line's --city, --map and --shop: the boot runs first (migrations, remote tuning)
// and then opens the scene asked for; a city the save has not opened only with --dev.
TEST_F(InitTest, ASceneAskedForOpensWhenTheBootEndsAndALockedCityOnlyWithDev) {
    struct Case {
        const char* name;
        const char* scene;  // by name, or null for city `city`
        int city;
        bool dev;
        // The answer of OpenCityAfterBoot, checked only in the rows that ask for a city; the scene
        // rows do not use it.
        bool accepted;
        int opened;
    };
    // The refused request for city 11 ends in scene 6, the last city played, and not in city 0.
    // With developer mode on, the same request reaches scene 13.
    const Case cases[] = {
        {"the first city", nullptr, 0, false, true, 2},
        {"an opened city", nullptr, 3, false, true, 5},
        {"Beijing, locked", nullptr, 11, false, false, 6},
        {"Beijing, locked, with --dev", nullptr, 11, true, true, 13},
        {"the map", "Map", 0, false, true, scenes::kMapSceneIndex},
        {"the shop", "Shop", 0, false, true, scenes::kShopSceneIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        UseRemote();
        // Must be set before the request, since a locked city is accepted or refused at the moment
        // of asking. It is switched off after the boot so that it does not reach the next case.
        dev::SetEnabled(c.dev);
        save_.SetInt(keys::PrevScene, 6);  // Amsterdam (city 4) was played last
        save_.SetInt(keys::City(3, keys::CityField::Opened), 1);
        save_.SetInt(keys::City(4, keys::CityField::Opened), 1);
        save_.SetInt("Money0", 123);  // a save from before the money text
        if (c.scene)
            scene_flow::OpenAfterBoot(c.scene);
        else
            EXPECT_EQ(scene_flow::OpenCityAfterBoot(c.city), c.accepted);
        engine::Engine::Get().LoadScene(0);
        Steps(1);
        EXPECT_EQ(Active(), 0) << "the boot comes first";
        StepWhileIn(0, 5.0f);
        dev::SetEnabled(false);
        EXPECT_EQ(Active(), c.opened);
        EXPECT_EQ(save_.GetInt(keys::NewMoneySystem), 1);
        EXPECT_EQ(save_.ReadNumber(keys::Money, "0").ToString(), "123") << "the old cash is migrated";
        EXPECT_FLOAT_EQ(save_.GetFloat(keys::RemoteMoneyMult), 2.5f) << "the remote tuning is stored";
        // Visiting a locked city in developer mode must not unlock it in the save.
        EXPECT_EQ(save_.GetInt(keys::City(11, keys::CityField::Opened), 0), 0) << "nothing opens a city";
        EXPECT_EQ(save_.GetInt(keys::PrevScene), 6);

        // Asked for once: the next boot (the boot screen's restart) opens the last city again.
        engine::Engine::Get().LoadScene(0);
        StepWhileIn(0, 5.0f);
        EXPECT_EQ(Active(), 6);
    }
}

TEST_F(InitTest, AttributionStartsOnceAndEachLaterStartReportsAnAppOpen) {
    engine::Engine::Get().LoadScene(0);
    // The data-use options are set when the ad service initializes, not when attribution starts.
    EXPECT_EQ(Count(EventKind::DataProcessingOptions), 0);
    EXPECT_EQ(Count(EventKind::ActivateApp), 1);
    auto* init = engine::Engine::Get().activeScene()->FindComponent<Init>();
    ASSERT_NE(init, nullptr);
    // The reload replaces the scene that owns this component, so init must not be used afterwards;
    // the next check looks the component up again.
    DuringFrame([init] { init->ReloadScene(); });
    EXPECT_EQ(Active(), 0);
    EXPECT_NE(engine::Engine::Get().activeScene()->FindComponent<Init>(), nullptr);
    EXPECT_EQ(Count(EventKind::DataProcessingOptions), 0);
    EXPECT_EQ(Count(EventKind::ActivateApp), 2) << "the reloaded boot reports another open";
    EXPECT_EQ(LogCount("Failed to initialize"), 0);
}

TEST_F(InitTest, AnAttributionServiceThatCannotStartIsLoggedAndTheBootGoesOn) {
    // Set before the boot, because the service is first tried while the boot scene loads.
    AnalyticsServices::attributionUnavailable = true;
    EXPECT_EQ(BootToCity(), 2);
    EXPECT_FALSE(AnalyticsServices::AttributionRunning());
    EXPECT_EQ(Count(EventKind::ActivateApp), 0);
    // The boot and the city's wallet each try once.
    EXPECT_EQ(LogCount("Failed to initialize the social-network service"), 2);
    EXPECT_EQ(save_.GetInt(keys::PrestigeCorrect), 1);
}

TEST_F(InitTest, ReloadSceneOpensTheCurrentSceneAgainAfterTheFrame) {
    engine::Engine::Get().LoadScene(0);
    engine::Scene* before = engine::Engine::Get().activeScene();
    // A handle turns false once its component is destroyed, while a raw pointer would dangle. That
    // makes it possible to ask about the old component after its scene is gone.
    engine::Handle<Init> old(before->FindComponent<Init>());
    bool stillThereInFrame = false;
    DuringFrame([&] {
        old->ReloadScene();
        // The answer is copied out while the frame is still running; by the time DuringFrame
        // returns, the scene has already been replaced.
        stillThereInFrame = static_cast<bool>(old);
    });
    EXPECT_TRUE(stillThereInFrame) << "the reload waits for the end of the frame";
    EXPECT_FALSE(old) << "a new boot scene replaced the old one";
    EXPECT_EQ(Active(), 0);
}

}  // namespace
}  // namespace quill
