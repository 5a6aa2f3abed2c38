/** @file mission_outlook_test.cpp Which missions can move on in a city, and the missions window offering only
 * those. */
#include "city/mission_outlook.h"

#include <chrono>
#include <functional>

#include "city/missions_canvas.h"
#include "city_hud_fixture.h"
#include "core/feature_hub.h"
#include "economy/costs_data.h"
#include "lines/buildings.h"
#include "platform/device/local_clock.h"

namespace quill::test {
namespace {

using keys::CityField;

// Cases arrange a save for city 0, open the city and ask which missions can move on. The helpers
// are public because the arranging lambdas reach them through a MissionOutlookTest reference, and
// C++ refuses protected access through a base reference from the class that TEST_F derives.
class MissionOutlookTest : public CityHudTest {
  protected:
    void SetUp() override {
        CityHudTest::SetUp();
        // The device layer is given a pointer to a member of this fixture, so TearDown has to
        // withdraw it before the fixture is destroyed.
        device::SetClock(&clock_);
        save_.SetInt(keys::City(0, CityField::Opened), 1);
    }
    void TearDown() override {
        device::SetClock(nullptr);
        CityHudTest::TearDown();
    }

  public:
    // What the cases below arrange a save with.
    using CityHudTest::save_;
    using CityHudTest::SetBalance;
    // Only the type and the target vary; the icon, the text and the reward of 5 are fillers.
    static Mission Of(MissionType type, float target) { return {"MissionTap", "m", type, 5, target}; }
    // Reads the live Buildings object, so the city must be open first.
    int32_t TotalBuildings() const { return Buildings::instance.Get()->TotalBuildings; }
    // Sets the total number of raised buildings and does not add to it: the count is stored as
    // points, kPointsPerBuilding for each. RaiseBuildings(0) takes the city back to none.
    void RaiseBuildings(int32_t count) {
        save_.SetInt(keys::City(0, CityField::BuildinsPoint), count * Buildings::kPointsPerBuilding);
    }
    // Stores the seconds left together with the moment they were measured. The stamp comes from
    // the fake clock, which stands still here, so the time left does not depend on how long the
    // test takes.
    void GemTrainDueIn(float seconds) {
        save_.SetInt(keys::TrainUnlocked, 1);
        save_.SetInt(keys::GemTrainCity, 0);
        save_.SetFloat(keys::GemTrainTime, seconds);
        save_.SetString(keys::TrainLastTime, device::TimeStampText(device::Clock().Now()));
    }

  protected:
    device::FakeLocalClock clock_{device::MomentAtUtc({2025, 3, 1, 12, 0, 0, 0}).Instant()};
};

TEST_F(MissionOutlookTest, AMissionIsOfferedOnlyWhereItsNextPointComesSoonAndItCanBeCompleted) {
    OpenCity();
    // The building cases need more than two in the city, or "many left" would not differ from the
    // cases near the end of the supply.
    ASSERT_GT(TotalBuildings(), 2);
    struct Case {
        const char* name;
        Mission mission;
        // Null means the plain starting state set in the loop is the case.
        std::function<void(MissionOutlookTest&)> arrange;
        bool canProgress;
    };
    const Case cases[] = {
        {"play time", Of(MissionType::PlayTime, 180), nullptr, true},
        {"taps", Of(MissionType::Tap, 30), nullptr, true},
        {"gold prestige: nothing reports it", Of(MissionType::GoldPrestige, 1), nullptr, false},
        {"two buildings, many left, upgrades in reach", Of(MissionType::NewBuilding, 2),
         [](MissionOutlookTest& t) { t.SetBalance("1000000000"); }, true},
        {"two buildings, none left", Of(MissionType::NewBuilding, 2),
         [](MissionOutlookTest& t) {
             t.SetBalance("1000000000");
             t.RaiseBuildings(t.TotalBuildings());
         },
         false},
        {"two buildings, one left", Of(MissionType::NewBuilding, 2),
         [](MissionOutlookTest& t) {
             t.SetBalance("1000000000");
             // With one building left a target of two cannot be met, whatever the balance. The
             // same state with a target of one is accepted below, so the whole remaining target is
             // compared with what is left, not just the next point.
             t.RaiseBuildings(t.TotalBuildings() - 1);
         },
         false},
        {"one building, one left", Of(MissionType::NewBuilding, 1),
         [](MissionOutlookTest& t) {
             t.SetBalance("1000000000");
             t.RaiseBuildings(t.TotalBuildings() - 1);
         },
         true},
        {"a new city long before its level", Of(MissionType::CityUnlock, 1),
         [](MissionOutlookTest& t) {
             // The balance is huge, so the level alone refuses this case. The next two hold the
             // level at 20 and vary the balance, which shows that both conditions are needed.
             t.save_.SetInt(keys::Level, 5);
             t.SetBalance("999999999999999999");
         },
         false},
        {"a new city at its level, its price covered", Of(MissionType::CityUnlock, 1),
         [](MissionOutlookTest& t) {
             t.save_.SetInt(keys::Level, 20);
             t.SetBalance("999999999999999999");
         },
         true},
        {"a new city at its level, its price hours away", Of(MissionType::CityUnlock, 1),
         [](MissionOutlookTest& t) { t.save_.SetInt(keys::Level, 20); }, false},
        {"five fare levels with four left", Of(MissionType::UpgradePrice, 5),
         [](MissionOutlookTest& t) {
             t.SetBalance("999999999999999999");
             // Four levels remain below the last, so a target of five fails even with a huge
             // balance. The next case keeps this level but asks for one, with the balance at 0, so
             // there the price refuses it.
             t.save_.SetInt(keys::City(0, CityField::IncomeMultiplier), GameCanvas::kLastPriceLevel - 4);
         },
         false},
        {"a fare level out of reach", Of(MissionType::UpgradePrice, 1),
         [](MissionOutlookTest& t) {
             t.save_.SetInt(keys::City(0, CityField::IncomeMultiplier), GameCanvas::kLastPriceLevel - 4);
         },
         false},
        {"gems that buy a multiplier", Of(MissionType::SpendGems, 50),
         [](MissionOutlookTest& t) { t.save_.SetInt(keys::Gems, 400); }, true},
        {"gems while a multiplier runs", Of(MissionType::SpendGems, 50),
         [](MissionOutlookTest& t) {
             t.save_.SetInt(keys::Gems, 400);
             // The 400 gems were enough in the case before; the running multiplier alone turns the
             // answer to false.
             t.save_.SetFloat(keys::Multiplier, 2.0f);
         },
         false},
        {"the gem train arriving in two minutes", Of(MissionType::GemsTrainCollect, 1),
         [](MissionOutlookTest& t) { t.GemTrainDueIn(120.0f); }, true},
        {"the gem train arriving in twenty minutes", Of(MissionType::GemsTrainCollect, 1),
         [](MissionOutlookTest& t) { t.GemTrainDueIn(1200.0f); }, false},
        {"two gem trains: the second is a leg later", Of(MissionType::GemsTrainCollect, 2),
         [](MissionOutlookTest& t) { t.GemTrainDueIn(0.0f); }, false},
        {"the gem train still locked", Of(MissionType::GemsTrainCollect, 1), nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance("0");
        // The cases share one save, so each starts again from level 1, no gems and a locked train.
        // The last case relies on this: the train cases before it leave TrainUnlocked at 1, and
        // their stored train times are not cleared.
        for (auto key : {keys::Level, keys::Gems, keys::TrainUnlocked})
            save_.SetInt(key, key == keys::Level ? 1 : 0);
        save_.SetFloat(keys::Multiplier, 0.0f);
        save_.SetInt(keys::City(0, CityField::IncomeMultiplier), 1);
        RaiseBuildings(0);
        if (c.arrange) c.arrange(*this);
        EXPECT_EQ(mission_outlook::CanProgressHere(c.mission), c.canProgress);
    }
}

TEST_F(MissionOutlookTest, TheWindowPassesByWhatCannotMoveOnAndReplacesAMissionThatCanNoLonger) {
    // Slot 0's rotation: buildings, then play time.
    MissionsCanvas::instance.Reset();
    OpenCity();
    MissionsCanvas& missions = *Scene().FindComponent<MissionsCanvas>();
    hub::AttachMissions(&missions);  // the points reach the window again, not the recorder
    const Mission play = Of(MissionType::PlayTime, 60);
    // A slot moves on by three, so slot 0 walks through missions 0, 3 and 6 and then wraps to 0.
    // The other slots hold play time, which can always move on.
    missions.missions = {Of(MissionType::NewBuilding, 2), play, play,
                         Of(MissionType::PlayTime, 90),   play, play,
                         Of(MissionType::LevelUp, 2),     play, play};
    SetBalance("1000000000");
    RaiseBuildings(TotalBuildings());
    // -1 names no mission, so slot 0 begins its rotation at 0. That one needs two buildings and
    // none are left, so 3 is taken.
    save_.SetInt(keys::Mission(0), -1);
    EXPECT_EQ(missions.SlotMission(0), 3) << "no building left to raise: the next of the slot's rotation";

    // Held at 1/2 with one building left, the last one is raised: the slot moves on at once.
    RaiseBuildings(TotalBuildings() - 1);
    // One of two points is already stored, so the single building left is exactly what the mission
    // still needs.
    save_.SetInt(keys::Mission(0), 0);
    save_.SetFloat(keys::MissionValue(0), 1.0f);
    missions.ReplaceStalledMissions();
    ASSERT_EQ(missions.SlotMission(0), 0) << "one building left still serves";
    // A full building's worth of points raises the last one and brings the mission to 2/2. Nothing
    // is left to raise now, but a completed mission must not be replaced, or the player would lose
    // the reward.
    for (int k = 0; k < Buildings::kPointsPerBuilding; ++k) Buildings::instance.Get()->AddBuildingPoint();
    EXPECT_EQ(missions.SlotMission(0), 0) << "the point completes it: it waits to be claimed";
    EXPECT_TRUE(missions.IsComplete(0));

    // A mission that stops moving on without a point of its own (the next level now hours of income
    // away) is replaced at the next look.
    save_.SetInt(keys::Mission(0), 6);
    save_.SetFloat(keys::MissionValue(0), 1.0f);
    // Puts buildings back within reach, so that mission 0 can be taken again when the rotation
    // wraps from 6.
    RaiseBuildings(0);
    missions.ReplaceStalledMissions();
    ASSERT_EQ(missions.SlotMission(0), 6) << "the next level comes soon";
    save_.SetInt(keys::Level, 45);
    // ReplaceStalledMissions is not called here: the window's own timed check has to do it. The
    // cast drops any part of a frame, and two extra frames carry the time past the interval.
    Step(static_cast<int>(MissionsCanvas::kStallCheckSeconds / kFrame) + 2);
    EXPECT_EQ(missions.SlotMission(0), 0) << "the next of the slot's rotation";
    // The default of -1 tells a stored zero from a missing value, so this proves the old point was
    // cleared with the change.
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::MissionValue(0), -1.0f), 0.0f);
}

TEST_F(MissionOutlookTest, AMissionThatCanMoveOnKeepsItsProgressWhenThePlayerComesBackToTheCity) {
    // The save is filled before OpenCity, so the window wakes with this mission already half done.
    // Index 9 is a multiple of three and so belongs to slot 0's rotation.
    save_.SetInt(keys::Mission(0), 9);  // "Raise 2 new buildings" of the game's list
    save_.SetFloat(keys::MissionValue(0), 1.0f);
    SetBalance("1000000000");
    OpenCity();
    Step(2);
    // Guards the index: if the game's list is reordered, the case stops here instead of testing
    // another kind of mission.
    ASSERT_EQ(Scene().FindComponent<MissionsCanvas>()->missions[9].missionType, MissionType::NewBuilding);
    EXPECT_EQ(save_.GetInt(keys::Mission(0), -1), 9);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::MissionValue(0), 0.0f), 1.0f);
}

}  // namespace
}  // namespace quill::test
