/** @file save_migrations_test.cpp The boot updates of older saves: prestige cap and legacy cash. */
#include "economy/save_migrations.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/save_keys.h"
#include "economy/saved_value_rules.h"

namespace quill {
namespace {

using keys::LineField;

// The lines lie in different cities, the last one included, and their values sit on both sides of
// the cap: 15 and 14 drop to 13, while 13 and 5 stay.
TEST(SaveMigrationsTest, PrestigeAboveThirteenIsCappedOnce) {
    store::MemoryStore save;
    const std::string fifteen = keys::Line(3, 2, LineField::Prestige);
    const std::string fourteen = keys::Line(11, 4, LineField::Prestige);
    const std::string thirteen = keys::Line(0, 0, LineField::Prestige);
    const std::string five = keys::Line(5, 1, LineField::Prestige);
    save.SetInt(fifteen, 15);
    save.SetInt(fourteen, 14);
    save.SetInt(thirteen, 13);
    save.SetInt(five, 5);
    RunPrestigeCapMigration(save);
    EXPECT_EQ(save.GetInt(fifteen), 13);
    EXPECT_EQ(save.GetInt(fourteen), 13);
    EXPECT_EQ(save.GetInt(thirteen), 13);
    EXPECT_EQ(save.GetInt(five), 5);
    EXPECT_FALSE(save.HasKey(keys::Line(1, 1, LineField::Prestige)));  // absent lines stay absent
    // The marker is what makes the migration a one-time step; the second half of the test depends
    // on it.
    EXPECT_EQ(save.GetInt(keys::PrestigeCorrect), 1);

    // Once: a later prestige above the cap is left alone.
    save.SetInt(fifteen, 15);
    // Goes through the full boot sequence this time, which has to honour the marker too.
    RunBootMigrations(save);
    EXPECT_EQ(save.GetInt(fifteen), 15);
}

TEST(SaveMigrationsTest, PrestigeMigrationSkipsWhenAlreadyDone) {
    store::MemoryStore save;
    // A marker other than the 1 the migration writes also counts as done, and it is not rewritten.
    save.SetInt(keys::PrestigeCorrect, 2);
    save.SetInt(keys::Line(0, 0, LineField::Prestige), 20);
    RunPrestigeCapMigration(save);
    EXPECT_EQ(save.GetInt(keys::Line(0, 0, LineField::Prestige)), 20);
    EXPECT_EQ(save.GetInt(keys::PrestigeCorrect), 2);
}

// One old save and the text it must become. Group i counts units of 1000^i, so {1: 5, 0: 123}
// stands for 5 * 1000 + 123 = 5123.
struct LegacyCase {
    const char* name;
    std::map<int, int> groups;  // legacy group i → stored int
    // Compared as text and not as a number, so the padding zeros matter.
    std::string expectMoney;
    // True where a negative group voids the old balance: every group key is then written as 0,
    // including those that were absent.
    bool expectAllZero;
};

TEST(SaveMigrationsTest, LegacyCashBecomesTheMoneyText) {
    // Groups are joined from the highest non-zero one down, each padded to three digits: {2: 45,
    // 0: 6} gives 045, 000 and 006. Group 49 alone is followed by 147 zeros, and 1234 is wider
    // than its three places but is not cut.
    const LegacyCase cases[] = {
        {"fresh install", {}, "000", false},
        {"groups 5 and 123", {{1, 5}, {0, 123}}, "005123", false},
        {"a negative group zeroes all", {{0, 7}, {1, -1}}, "000", true},
        {"a late negative group", {{0, 5}, {3, 200}, {40, -2}}, "000", true},
        {"zero groups inside", {{2, 45}, {0, 6}}, "045000006", false},
        {"only the top group", {{49, 1}}, "001" + std::string(49 * 3, '0'), false},
        {"all zero written", {{0, 0}, {1, 0}}, "000", false},
        {"a group past 999 keeps its digits", {{1, 1234}, {0, 5}}, "1234005", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store::MemoryStore save;
        // Only the listed groups are stored, so the checks below can tell an absent group from one
        // holding 0.
        for (auto [i, v] : c.groups) save.SetInt(keys::LegacyMoney(i), v);
        RunLegacyMoneyMigration(save);
        EXPECT_EQ(save.GetString(keys::Money), c.expectMoney);
        EXPECT_EQ(save.GetInt(keys::NewMoneySystem), 1);
        for (int i = 0; i < keys::kLegacyMoneyGroups; ++i) {
            if (c.expectAllZero) {
                EXPECT_TRUE(save.HasKey(keys::LegacyMoney(i)));
                // The fallback of -5 keeps a missing key from passing as a stored 0.
                EXPECT_EQ(save.GetInt(keys::LegacyMoney(i), -5), 0);
            } else {
                // The legacy keys are left as they were.
                auto it = c.groups.find(i);
                // The conversion must not create keys for groups the old save lacked.
                EXPECT_EQ(save.HasKey(keys::LegacyMoney(i)), it != c.groups.end());
                if (it != c.groups.end()) {
                    EXPECT_EQ(save.GetInt(keys::LegacyMoney(i)), it->second);
                }
            }
        }
    }
}

TEST(SaveMigrationsTest, LegacyCashMigrationRunsOnce) {
    store::MemoryStore save;
    save.SetInt(keys::LegacyMoney(0), 500);
    RunLegacyMoneyMigration(save);
    EXPECT_EQ(save.GetString(keys::Money), "500");
    // Adds 2 * 1000 to the 500. A second conversion would throw this away and bring back "500".
    save.EditNumber(keys::Money, "0")->AddScaled(2, 1);
    RunLegacyMoneyMigration(save);
    EXPECT_EQ(save.GetString(keys::Money), "2500");
}

TEST(SaveMigrationsTest, MigratedTextReadsAsTheSameNumberAndIsRewrittenByThePayment) {
    store::MemoryStore save;
    save.SetInt(keys::LegacyMoney(1), 5);
    save.SetInt(keys::LegacyMoney(0), 123);
    RunBootMigrations(save);
    // Reading accepts the leading zeros and leaves the stored text alone; the first payment then
    // writes the plain form, 5123 + 1 = 5124.
    EXPECT_EQ(save.ReadNumber(keys::Money, "0"), BigInt(5123));
    EXPECT_EQ(save.GetString(keys::Money), "005123");
    save.EditNumber(keys::Money, "0")->AddScaled(1, 0);
    EXPECT_EQ(save.GetString(keys::Money), "5124");
}

// A flipped bit in the marker must not convert the old cash groups again over a grown balance.
TEST(SaveMigrationsTest, ABalanceWithoutItsMarkerIsNeverConvertedAgain) {
    struct Case {
        const char* name;
        // Brings the marker into its damaged state after the old groups and the balance are in
        // place.
        void (*marker)(store::SaveStore&);
    };
    const Case cases[] = {
        {"marker missing", [](store::SaveStore&) {}},
        {"marker 0", [](store::SaveStore& s) { s.SetInt(keys::NewMoneySystem, 0); }},
        {"marker stored as text", [](store::SaveStore& s) { s.SetString(keys::NewMoneySystem, "1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store::MemoryStore save;
        // The old groups stay in place after the first conversion, as they did in the probe's save.
        save.SetInt(keys::LegacyMoney(3), 113);
        // Converted again, these groups would give 113615000000, which cannot be confused with the
        // balance below.
        save.SetInt(keys::LegacyMoney(2), 615);
        save.SetString(keys::Money, "2776716014184");
        c.marker(save);
        // Runs ahead of the migrations, so they meet the marker in whatever state the check of
        // damaged values leaves it.
        keys::SetAsideDamagedValues(save);
        RunBootMigrations(save);
        // An existing balance is enough to prevent the conversion, whatever the marker says; the
        // marker is then put right.
        EXPECT_EQ(save.GetString(keys::Money), "2776716014184");
        EXPECT_EQ(save.GetInt(keys::NewMoneySystem), 1);
    }
}

TEST(SaveMigrationsTest, WhatAMigrationReplacesIsKeptAside) {
    store::MemoryStore save;
    const std::string prestige = keys::Line(2, 1, LineField::Prestige);
    save.SetInt(prestige, 15);
    save.SetInt(keys::LegacyMoney(0), 7);
    // The negative group forces all groups to zero, so the 7 in group 0 is overwritten as well and
    // has to be kept.
    save.SetInt(keys::LegacyMoney(1), -1);
    RunBootMigrations(save);
    EXPECT_EQ(save.GetInt(prestige), 13);
    // Integers are kept aside in their text form, under a key derived from the original one.
    EXPECT_EQ(save.GetString(store::AsideKeyOf(prestige)), "15");
    EXPECT_EQ(save.GetString(store::AsideKeyOf(keys::LegacyMoney(0))), "7");
    EXPECT_EQ(save.GetString(store::AsideKeyOf(keys::LegacyMoney(1))), "-1");
    EXPECT_FALSE(save.HasKey(store::AsideKeyOf(keys::LegacyMoney(2))));  // nothing was there
    EXPECT_EQ(save.GetString(keys::Money), "000");
}

TEST(SaveMigrationsTest, FreshInstallBootWritesTheMarkers) {
    store::MemoryStore save;
    RunBootMigrations(save);
    // Committed by the test so that lastCommit shows what the boot wrote.
    save.Commit();
    EXPECT_EQ(save.GetString(keys::Money), "000");
    EXPECT_EQ(save.GetInt(keys::PrestigeCorrect), 1);
    EXPECT_EQ(save.GetInt(keys::NewMoneySystem), 1);
    // Nothing else: no prestige or legacy keys appear on a fresh install.
    EXPECT_EQ(save.Snapshot().size(), 3u);
    // All three values are in this one commit, so the migrations did not commit any of them
    // earlier by themselves.
    EXPECT_EQ(save.lastCommit().writes.size(), 3u);
}

}  // namespace
}  // namespace quill
