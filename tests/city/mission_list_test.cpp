/** @file mission_list_test.cpp The mission list: the game's data and the reading of a list. */
#include "city/mission_list.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/l10n/localization.h"
#include "support/process_state.h"

namespace quill {
namespace {

TEST(MissionListTest, TheGameListUsesEveryKindThatCanProgressWithEnglishTexts) {
    test::ResetProcessWideValues();
    const std::vector<Mission>& list = GameMissions();
    ASSERT_GE(list.size(), 24u);
    // A claim moves a slot on by three and wraps at the end. With 24 missions slot 1 goes 1, 4, up
    // to 22 and back to 1. With 25 it would go from 22 to 0, which belongs to slot 0.
    EXPECT_EQ(list.size() % 3, 0u) << "the three slots' rotations would meet";
    std::set<MissionType> kinds;
    for (const Mission& m : list) {
        kinds.insert(m.missionType);
        EXPECT_GT(m.neededValue, 0.0f) << m.missionName;
        EXPECT_GT(m.reward, 0) << m.missionName;
        EXPECT_NE(m.missionType, MissionType::GoldPrestige) << "it can never progress: " << m.missionName;
        const std::string text = l10n::Translate(m.missionLocalizationId, MissionTextParams(m));
        EXPECT_TRUE(l10n::HasTerm(m.missionLocalizationId)) << m.missionLocalizationId;
        // A brace left in the text means that the term has a placeholder MissionTextParams did not
        // fill.
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
    }
    // The loop runs over the enum's count, so a new mission kind fails here until the game list
    // uses it.
    for (int k = 0; k < kMissionTypeCount; ++k) {
        const auto type = static_cast<MissionType>(k);
        if (type == MissionType::GoldPrestige) continue;
        EXPECT_TRUE(kinds.contains(type)) << MissionTypeName(type);
    }
    // Early missions take minutes, late ones hours of play.
    EXPECT_LE(list[0].neededValue, 300.0f);
    // Play time is counted in seconds, so the bound below asks for at least one mission of an
    // hour. With no such mission this stays 0 and the check fails.
    float longestPlay = 0.0f;
    for (const Mission& m : list)
        if (m.missionType == MissionType::PlayTime) longestPlay = std::max(longestPlay, m.neededValue);
    EXPECT_GE(longestPlay, 3600.0f);
}

TEST(MissionListTest, AListThatCannotBeUsedSaysWhy) {
    // Holds a single valid mission object. It is pasted in twice for the list that is too short
    // and three times for the one that must parse.
    const std::string three =
        R"({"missionLocalizationId": "A", "missionType": "Tap", "reward": 1, "neededValue": 5})";
    struct Case {
        std::string json;
        const char* reason;
    };
    // Several rows hold just one mission, yet expect the complaint about that mission and not "at
    // least three". So the entries have to be checked before their number is.
    const Case cases[] = {
        {"[]", "not a mission list"},
        {R"({"missions": [)" + three + "," + three + "]}", "at least three"},
        {R"({"missions": [{"missionLocalizationId": "A", "missionType": "Fly", "reward": 1, "neededValue": 5}]})",
         "unknown type Fly"},
        {R"({"missions": [{"missionLocalizationId": "A", "missionType": "Tap", "reward": 1, "neededValue": 0}]})",
         "target above 0"},
        {R"({"missions": [{"missionLocalizationId": "A", "missionType": "Tap", "reward": -1, "neededValue": 2}]})",
         "reward out of range"},
        {R"({"missions": [{"missionType": "Tap", "reward": 1, "neededValue": 2}]})", "lacks"},
    };
    for (const Case& c : cases) {
        // Each row starts with an empty message, so a reason left by the row before cannot satisfy
        // the search below.
        std::string error;
        EXPECT_FALSE(ParseMissionList(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    const auto ok = ParseMissionList(R"({"missions": [)" + three + "," + three + "," + three + "]}", error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ((*ok)[2].missionType, MissionType::Tap);
    EXPECT_FLOAT_EQ((*ok)[2].neededValue, 5.0f);
}

}  // namespace
}  // namespace quill
