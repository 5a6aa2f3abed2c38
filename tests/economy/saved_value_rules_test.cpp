/** @file saved_value_rules_test.cpp Damaged saved values are set aside when the save opens; good ones stay.
 */
#include "economy/saved_value_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "core/save_keys.h"

namespace quill::keys {
namespace {

// One saved value and the verdict on it. The table pairs accepted and refused neighbours, so a
// limit that moves by one makes a row fail.
struct ValueCase {
    const char* name;
    // May write more than the value under test, for rules that depend on a second key.
    std::function<void(store::SaveStore&)> write;
    // Names the value the checks look at. It must be one that `write` stores, since the loop looks
    // it up without testing for a miss.
    const char* key;
    // False means that the value stays under its key and no copy of it appears.
    bool setAside;
};

TEST(SavedValueRulesTest, WrongTypesAndValuesPlayCannotReachAreSetAside) {
    // Both the type and the range count. A balance of kMaxBalanceDigits nines passes and one digit
    // more fails; a gem train stop may be -1 to 10 but not 11; an experience group ends below
    // 1000. The text "0" is accepted in an experience group although "9" is not. Keys outside the
    // known set, such as those of a city 12, are left alone whatever they hold.
    const ValueCase cases[] = {
        {"balance as an int", [](auto& s) { s.SetInt("Money", 698); }, "Money", true},
        {"balance as a float", [](auto& s) { s.SetFloat("Money", 698.0f); }, "Money", true},
        {"balance of a million digits", [](auto& s) { s.SetString("Money", std::string(1000000, '7')); },
         "Money", true},
        {"longest balance accepted",
         [](auto& s) { s.SetString("Money", std::string(kMaxBalanceDigits, '9')); }, "Money", false},
        {"one digit more than any balance",
         [](auto& s) { s.SetString("Money", "1" + std::string(kMaxBalanceDigits, '0')); }, "Money", true},
        {"fresh install balance", [](auto& s) { s.SetString("Money", "000"); }, "Money", false},
        {"balance below zero", [](auto& s) { s.SetString("Money", "-5000"); }, "Money", true},
        {"balance that is not a number", [](auto& s) { s.SetString("Money", "abc"); }, "Money", true},
        {"empty balance", [](auto& s) { s.SetString("Money", ""); }, "Money", true},
        {"level -2^31", [](auto& s) { s.SetInt("Level", INT32_MIN); }, "Level", true},
        {"level 0", [](auto& s) { s.SetInt("Level", 0); }, "Level", true},
        {"level 241", [](auto& s) { s.SetInt("Level", 241); }, "Level", false},
        {"level 10^9", [](auto& s) { s.SetInt("Level", 1000000000); }, "Level", true},
        {"gems below zero", [](auto& s) { s.SetInt("Gems", -1); }, "Gems", true},
        {"gems at the top of the count", [](auto& s) { s.SetInt("Gems", INT32_MAX); }, "Gems", false},
        {"prestige below zero", [](auto& s) { s.SetInt("World-2,Trail-1,Prestige", -1); },
         "World-2,Trail-1,Prestige", true},
        {"prestige 14 once capped",
         [](auto& s) {
             // With the marker set the cap has already run, so a prestige of 14 can no longer come
             // from an old save. Without the marker even 15 is accepted further down, because the
             // migration still has to lower it.
             s.SetInt("PrestigeCorrect", 1);
             s.SetInt("World-2,Trail-1,Prestige", 14);
         },
         "World-2,Trail-1,Prestige", true},
        {"experience group 1000", [](auto& s) { s.SetInt("XP0", 1000); }, "XP0", true},
        {"last scene outside the cities", [](auto& s) { s.SetInt("PrevScene", 0); }, "PrevScene", true},
        {"remote income factor 0 (unreadable remote value)",
         [](auto& s) { s.SetFloat("RemoteMoneyMult", 0.0f); }, "RemoteMoneyMult", false},
        {"remote income factor not a number", [](auto& s) { s.SetFloat("RemoteMoneyMult", std::nanf("")); },
         "RemoteMoneyMult", true},
        {"city speed of 2147483647", [](auto& s) { s.SetInt("World-0,Speed", 2147483647); }, "World-0,Speed",
         true},
        {"city speed 23", [](auto& s) { s.SetInt("World-11,Speed", 23); }, "World-11,Speed", false},
        {"city speed 0", [](auto& s) { s.SetInt("World-3,Speed", 0); }, "World-3,Speed", true},
        {"income level 26", [](auto& s) { s.SetInt("World-1,IncomeMultiplier", 26); },
         "World-1,IncomeMultiplier", true},
        {"six tracks", [](auto& s) { s.SetInt("World-0,Tracks", 6); }, "World-0,Tracks", true},
        {"a million trains", [](auto& s) { s.SetInt("World-0,Trail-2,TrainsCount", 1000000); },
         "World-0,Trail-2,TrainsCount", true},
        {"five stations", [](auto& s) { s.SetInt("World-0,Trail-4,StationsCount", 5); },
         "World-0,Trail-4,StationsCount", false},
        {"prestige 15 (the migration caps it)", [](auto& s) { s.SetInt("World-0,Trail-0,Prestige", 15); },
         "World-0,Trail-0,Prestige", false},
        {"timed multiplier 1000", [](auto& s) { s.SetFloat("Multiplier", 1000.0f); }, "Multiplier", true},
        {"timed multiplier 1.5", [](auto& s) { s.SetFloat("Multiplier", 1.5f); }, "Multiplier", false},
        {"overall profit NaN", [](auto& s) { s.SetFloat("OverallProfit", std::nanf("")); }, "OverallProfit",
         true},
        {"overall profit 1.5", [](auto& s) { s.SetFloat("OverallProfit", 1.5f); }, "OverallProfit", false},
        {"gems as text", [](auto& s) { s.SetString("Gems", "12"); }, "Gems", true},
        {"gem train stop 11", [](auto& s) { s.SetInt("GemTrainCity", 11); }, "GemTrainCity", true},
        {"gem train not started", [](auto& s) { s.SetInt("GemTrainCity", -1); }, "GemTrainCity", false},
        {"gem train stop 10", [](auto& s) { s.SetInt("GemTrainCity", 10); }, "GemTrainCity", false},
        {"level as a float", [](auto& s) { s.SetFloat("Level", 3.0f); }, "Level", true},
        {"experience reset to the text 0", [](auto& s) { s.SetString("XP3", "0"); }, "XP3", false},
        {"experience as other text", [](auto& s) { s.SetString("XP3", "9"); }, "XP3", true},
        {"exit time as an int", [](auto& s) { s.SetInt("ExitTime", 5); }, "ExitTime", true},
        {"ad delay as the float the boot writes", [](auto& s) { s.SetFloat("AdDelay", 45.0f); }, "AdDelay",
         false},
        {"mission progress as text", [](auto& s) { s.SetString("Mission1,Value", "x"); }, "Mission1,Value",
         true},
        {"a key the game does not know", [](auto& s) { s.SetString("World-0,Speed,Note", "x"); },
         "World-0,Speed,Note", false},
        {"a city outside the twelve", [](auto& s) { s.SetInt("World-12,Speed", 99); }, "World-12,Speed",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::MemoryStore s;
        c.write(s);
        // A copy taken before the check, since the check removes a damaged value from its key and
        // the original is needed for the comparison at the end.
        const auto before = s.Snapshot();
        // Refers into `before`, which lives until the end of this pass through the loop.
        const auto& written =
            *std::find_if(before.begin(), before.end(), [&](auto& kv) { return kv.first == c.key; });
        // At most one value is damaged in each row. The row that also writes the prestige marker
        // still expects 1, so the marker itself must pass.
        EXPECT_EQ(SetAsideDamagedValues(s), c.setAside ? 1u : 0u);
        // Setting aside is a move: the original key disappears, and readers get their default from
        // then on.
        EXPECT_EQ(s.HasKey(c.key), !c.setAside);
        EXPECT_EQ(s.HasKey(store::AsideKeyOf(c.key)), c.setAside);
        if (c.setAside) {
            // The kept copy is text for every type, so an int, a float and a million digits are
            // all compared through the same conversion.
            EXPECT_EQ(s.GetString(store::AsideKeyOf(c.key)), store::TextOf(written.second));
        }
    }
}

TEST(SavedValueRulesTest, ASetAsideBalanceReadsAsItsDefaultAndTheRestIsKept) {
    // A number of the wrong type, although 698 itself would be a fine balance.
    store::MemoryStore s;
    s.SetInt("Money", 698);
    s.SetInt("Gems", 7);
    s.SetInt("World-0,Speed", 2147483647);
    // Counts the balance and the city speed; the gems are good and are not counted.
    EXPECT_EQ(SetAsideDamagedValues(s), 2u);
    // The key is gone, so the fallback given by the caller is returned.
    EXPECT_EQ(s.GetString("Money", "0"), "0");
    // Spells the key out in full, which pins the name under which the text lies in players' saves.
    EXPECT_EQ(s.GetString("Money,Unreadable"), "698");
    // The fallback of 1 takes the place of the damaged speed.
    EXPECT_EQ(s.GetInt("World-0,Speed", 1), 1);
    EXPECT_EQ(s.GetInt("Gems"), 7);
    // A second run finds only good values and kept copies, so repeating the check at every start
    // moves nothing twice.
    EXPECT_EQ(SetAsideDamagedValues(s), 0u) << "what was kept aside is not checked again";
}

}  // namespace
}  // namespace quill::keys
