/** @file damaged_save_test.cpp Whatever a damaged save holds, the game boots, plays and moves between scenes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "lines/line_info_canvas.h"
#include "lines/trails_manager.h"
#include "scenes/boot_fixture.h"
#include "scenes/scene_table.h"

namespace quill {
namespace {

/** Every key the game reads, plain and composed. */
std::vector<std::string> AllKeys() {
    std::vector<std::string> all;
    // Keys without an index are listed by hand; a new one has to be added here, or the test never
    // damages it.
    for (std::string_view k : {keys::Money,
                               keys::Gems,
                               keys::Level,
                               keys::LevelUp,
                               keys::OverallProfit,
                               keys::FirstPrestige,
                               keys::WorldCurve,
                               keys::InfinityLevel,
                               keys::InfinityLevelEventsCount,
                               keys::GameRated,
                               keys::ExitTime,
                               keys::Multiplier,
                               keys::MultiplierStartTime,
                               keys::IncomeBonusRvTime,
                               keys::TrainUnlocked,
                               keys::GemTrainCity,
                               keys::GemTrainTime,
                               keys::TrainLastTime,
                               keys::Tutorial0,
                               keys::Tutorial1,
                               keys::Tutorial2,
                               keys::Music,
                               keys::Sounds,
                               keys::Vibrations,
                               keys::Notifications,
                               keys::LocalizationLanguage,
                               keys::RemoteMoneyMult,
                               keys::TrainsSpeedMult,
                               keys::AdDelay,
                               keys::PrevScene,
                               keys::PrestigeCorrect,
                               keys::NewMoneySystem})
        all.emplace_back(k);
    // Each city adds five fields, three more for each of its lines and twelve building keys. The
    // twelve is a literal, so unlike the other loops it does not follow a constant in keys.
    for (int w = 0; w < keys::kCities; ++w) {
        for (auto f : {keys::CityField::Opened, keys::CityField::Tracks, keys::CityField::IncomeMultiplier,
                       keys::CityField::Speed, keys::CityField::BuildinsPoint})
            all.push_back(keys::City(w, f));
        for (int t = 0; t < keys::kLinesPerCity; ++t)
            for (auto f :
                 {keys::LineField::TrainsCount, keys::LineField::StationsCount, keys::LineField::Prestige})
                all.push_back(keys::Line(w, t, f));
        for (int j = 0; j < 12; ++j) all.push_back(keys::Building(w, j));
    }
    for (int k = 0; k < keys::kXpGroups; ++k) all.push_back(keys::Xp(k));
    for (int i = 0; i < keys::kLegacyMoneyGroups; ++i) all.push_back(keys::LegacyMoney(i));
    return all;
}

class DamagedSaveTest : public boot_test::BootFixture {};

// Fills the store from a seeded generator, boots on it and plays a short session, twelve times
// over. Most steps assert nothing about amounts, since a damaged save has no right balance; what
// counts is that the game keeps running and reaches the expected scenes.
TEST_F(DamagedSaveTest, AnyValueOfAnyTypeUnderEveryKeyNeverStopsThePlay) {
    const std::vector<std::string> all = AllKeys();
    // Holds both ends of the int32_t range. The lowest is written as a subtraction because
    // 2147483648 on its own does not fit an int.
    const std::vector<int32_t> ints = {0, 1, -1, 5, 13, 14, 100, -7, 2147483647, -2147483647 - 1};
    const std::vector<float> floats = {0.0f,
                                       1.0f,
                                       -1.0f,
                                       1e30f,
                                       -1e30f,
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(),
                                       0.5f};
    // Both the 21 nines and the 300 nines overflow a 64-bit integer, while "12x", "1e5" and " 7"
    // are only partly digits.
    const std::vector<std::string> texts = {
        "", "abc", "-", "0", "000", "-999999999999999999999", "12x", std::string(300, '9'), "1e5", " 7"};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        // Adds the seed to every failure below, including those raised inside Press, so the save
        // that caused it can be built again.
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        engine::Engine::Get().Reset();
        // Without this, a key drawn as absent would keep the value the previous seed gave it.
        save_.DeleteAll();
        // The standard fixes the output of mt19937, and plain remainders are used on it, so a seed
        // gives the same draws everywhere. The draws are spent in key order, so adding a key in
        // the middle of the list changes what later keys receive.
        std::mt19937 random(seed);
        for (const std::string& key : all) {
            // The stored type is drawn without regard to the key, so a counter may hold text or
            // NaN and a balance may hold a float.
            switch (random() % 4) {
                case 0:
                    break;  // absent
                case 1:
                    save_.SetInt(key, ints[random() % ints.size()]);
                    break;
                case 2:
                    save_.SetFloat(key, floats[random() % floats.size()]);
                    break;
                default:
                    save_.SetString(key, texts[random() % texts.size()]);
                    break;
            }
        }
        scenes::RegisterGameScenes();
        UseRemote();
        engine::Engine::Get().LoadScene(0);
        // Returns after four scaled seconds even if the boot is still running, so it is the range
        // check on the scene index that catches a boot that hangs.
        StepWhileIn(0, 4.0f);
        ASSERT_GE(Active(), 2) << "the boot opened a city";
        ASSERT_LE(Active(), 13);
        Steps(240);
        Steps(4, 3.0f);  // long frames too

        // A few purchases and prestiges through the window, whatever it shows.
        if (auto* window = engine::Engine::Get().activeScene()->FindComponent<LineInfoCanvas>()) {
            // All five calls run within the input phase of a single frame. Their results are not
            // checked, because the damaged balance decides whether a purchase goes through.
            DuringFrame([&] {
                window->ShowWindow(0);
                window->AddMetro(0);
                window->AddStation(0);
                window->PrestigeUpgradeFunc(0);
                window->CloseCanvas();
            });
        }
        Steps(10);
        // Press itself fails if the active scene has no such button, so this also shows that the
        // city was built with its way to the map.
        Press("MapButton");
        Steps(2);
        EXPECT_EQ(Active(), scenes::kMapSceneIndex);
        Press("BackButton");
        Steps(60);
        // An EXPECT, unlike the ASSERT after the boot, lets the remaining seeds run when this one
        // fails.
        EXPECT_GE(Active(), 2);
    }
}

}  // namespace
}  // namespace quill
