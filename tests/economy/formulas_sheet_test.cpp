/** @file formulas_sheet_test.cpp The balancing sheet: its layout, its rows and the command that prints it. */
#include "economy/formulas_sheet.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/store/save_store.h"

namespace quill {
namespace {

// Checks the balancing sheet as plain text. Most cases pass a state to WriteFormulasSheet, split
// the output into lines and compare positions or complete rows, so empty columns and trailing
// commas count too. Value and rank belong together: a rank step stands for a factor of 1000. One
// case guards the active store and the current city, global state that writing the sheet must
// leave as it was. The command cases run the game binary through a shell and hold its output
// against the same writer called in-process.
constexpr const char* kHeader = "function,city,arg,trains,stations,prestige,value,rank,draw";

// A final newline adds no empty entry, because getline finds nothing after it. The size of the
// result is therefore the header plus the rows, which the row count test relies on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// An empty state, written {} by the callers, gives the sheet at its default settings.
std::vector<std::string> Sheet(const FormulasSheetState& state) {
    std::ostringstream out;
    WriteFormulasSheet(out, state);
    return Lines(out.str());
}

// Compares whole lines, so a row with the right price but a missing or extra comma is not found.
bool Has(const std::vector<std::string>& lines, const std::string& row) {
    return std::find(lines.begin(), lines.end(), row) != lines.end();
}

TEST(FormulasSheetTest, HeaderAndRowSetsInOrder) {
    const std::vector<std::string> lines = Sheet({});
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], kHeader);
    // 12 cities × (27 + 25 + 7 levels), 12 × 6 lines × 7 counts × 14 prestige twice, 12 × 5 × 14.
    const struct {
        const char* function;
        size_t rows;
    } sets[] = {{"PriceUpgPrice", 324},
                {"SpeedUpgPrice", 300},
                {"TracksUpgPrice", 84},
                {"StationUpgPrice", 7056},
                {"MetrosUpgPrice", 7056},
                {"PrestigeUpgPrice", 840},
                // 404 levels; 12 cities × 404 levels; 13 indices; 12 × 261 levels × 17 draws;
                // 12 cities × (1 closed + 5 track counts × 5 counts × 14 prestige levels).
                {"RequiredXP", 404},
                {"LevelUpBonus", 4848},
                {"WorldUnlockPrice", 13},
                {"GoldenMetroReward", 53244},
                {"WorldSecEarnings", 4212}};
    // Starts after the header and runs on through all sets without a reset, so one missing or
    // surplus row shifts everything behind it. The sets add up to 78381 rows, so the final check
    // expects 78382 lines.
    size_t at = 1;
    for (const auto& set : sets) {
        for (size_t i = 0; i < set.rows; ++i, ++at) {
            ASSERT_LT(at, lines.size());
            // Searching backwards from position 0 can match only at the start of the line, and the
            // added comma makes the function name match in full. ASSERT stops at the first
            // misplaced row instead of reporting thousands that follow from it.
            ASSERT_EQ(lines[at].rfind(std::string(set.function) + ",", 0), 0u)
                << "line " << at << ": " << lines[at];
        }
    }
    EXPECT_EQ(at, lines.size());
    // Every row has exactly the header's nine fields.
    for (const std::string& line : lines) ASSERT_EQ(std::count(line.begin(), line.end(), ','), 8) << line;
}

TEST(FormulasSheetTest, RowsAreOrderedCityThenArgumentThenCountThenPrestige) {
    const std::vector<std::string> lines = Sheet({});
    EXPECT_EQ(lines[1], "PriceUpgPrice,0,0,,,,18,0,");
    EXPECT_EQ(lines[2], "PriceUpgPrice,0,1,,,,26,0,");
    EXPECT_EQ(lines[28], "PriceUpgPrice,1,0,,,,1167,1,");
    // The three sets before this one take 324 + 300 + 84 = 708 lines, which puts the first station
    // row at 709. Prestige changes fastest, with 14 levels, so the station count moves to 1 at 709
    // + 14 = 723.
    EXPECT_EQ(lines[709], "StationUpgPrice,0,0,,0,0,2,0,");
    EXPECT_EQ(lines[710], "StationUpgPrice,0,0,,0,1,4,0,");
    EXPECT_EQ(lines[723], "StationUpgPrice,0,0,,1,0,2,0,");
    EXPECT_TRUE(Has(lines, "PrestigeUpgPrice,11,4,,,13,192,0,"));
    EXPECT_EQ(lines.back(), "WorldSecEarnings,11,5,5,5,13,2,13,");
}

TEST(FormulasSheetTest, RowsMatchTheBalancingTables) {
    const std::vector<std::string> lines = Sheet({});
    const char* rows[] = {
        "PriceUpgPrice,0,1,,,,26,0,",         "PriceUpgPrice,1,1,,,,1633,1,",
        "PriceUpgPrice,0,16,,,,205,1,",       "PriceUpgPrice,4,26,,,,0,4,",
        "SpeedUpgPrice,0,1,,,,43,0,",         "TracksUpgPrice,0,1,,,,321,0,",
        "TracksUpgPrice,0,4,,,,525,1,",       "TracksUpgPrice,7,0,,,,0,7,",
        "StationUpgPrice,0,0,,1,0,2,0,",      "StationUpgPrice,0,1,,1,0,992,0,",
        "StationUpgPrice,0,2,,3,2,130588,0,", "StationUpgPrice,1,0,,1,0,199,1,",
        "StationUpgPrice,0,1,,0,0,992,0,",    "StationUpgPrice,3,5,,2,4,0,0,",
        "MetrosUpgPrice,0,0,1,,0,1,0,",       "MetrosUpgPrice,0,0,0,,0,1,0,",
        "MetrosUpgPrice,0,0,3,,2,140,0,",     "MetrosUpgPrice,0,4,1,,0,766,1,",
        "MetrosUpgPrice,9,5,6,,13,0,0,",      "PrestigeUpgPrice,0,0,,,0,30,0,",
        "PrestigeUpgPrice,5,2,,,3,68,0,",     "PrestigeUpgPrice,11,4,,,13,192,0,",
    };
    for (const char* row : rows) EXPECT_TRUE(Has(lines, row)) << row;
}

TEST(FormulasSheetTest, ProgressionRowsMatchTheFormulas) {
    const std::vector<std::string> lines = Sheet({});
    // The rows include the ends of the argument ranges: levels below 1 and unlock index 12, one
    // past the last city, give 0. Only the reward rows fill the last column, the draw. The
    // earnings row with empty counts is the closed case.
    const char* rows[] = {
        "RequiredXP,0,-3,,,,0,0,",
        "RequiredXP,0,1,,,,148,0,",
        "RequiredXP,0,2,,,,798,0,",
        "RequiredXP,0,20,,,,8420,2,",
        "RequiredXP,0,260,,,,1827,26,",
        "RequiredXP,0,400,,,,4592,33,",
        "LevelUpBonus,0,1,,,,150,0,",
        "LevelUpBonus,0,13,,,,105,1,",
        "LevelUpBonus,1,20,,,,5600,1,",
        "LevelUpBonus,11,-1,,,,0,0,",
        "WorldUnlockPrice,0,0,,,,0,0,",
        "WorldUnlockPrice,0,1,,,,830,1,",
        "WorldUnlockPrice,0,11,,,,140,13,",
        "WorldUnlockPrice,0,12,,,,0,0,",
        "GoldenMetroReward,0,5,,,,2300,0,0",
        "GoldenMetroReward,0,5,,,,2476,0,8",
        "GoldenMetroReward,0,19,,,,170,1,16",
        "GoldenMetroReward,1,25,,,,140892,1,4",
        "WorldSecEarnings,0,1,1,1,0,1,0,",
        "WorldSecEarnings,1,1,1,1,0,2,1,",
        "WorldSecEarnings,3,0,,,,0,3,",
    };
    for (const char* row : rows) EXPECT_TRUE(Has(lines, row)) << row;
}

TEST(FormulasSheetTest, StateOptionsChangeThePrices) {
    // The fields are world curve, overall profit and first prestige, in that order.
    const std::vector<std::string> lines = Sheet({1.08f, 1.1f, 0});
    EXPECT_TRUE(Has(lines, "TracksUpgPrice,0,1,,,,328,0,"));  // × 1.02 before rounding up
    // The default sheet has 992 here; 992 × 1.02 = 1011.84, which rounds up to 1012.
    EXPECT_TRUE(Has(lines, "StationUpgPrice,0,1,,1,0,1012,0,"));
    EXPECT_TRUE(Has(lines, "PrestigeUpgPrice,5,2,,,3,0,0,"));  // free before the first paid prestige
    EXPECT_TRUE(Has(lines, "RequiredXP,0,1,,,,151,0,"));
    const std::vector<std::string> curved = Sheet({1.5f, 1.0f, 1});
    EXPECT_TRUE(Has(curved, "TracksUpgPrice,0,1,,,,446,0,"));
    // The earnings rows take the fare price and speed levels given for every city.
    const std::vector<std::string> full = Sheet({1.08f, 1.5f, 1, 25, 23});
    // With fare level 25 and speed level 23, the highest the command accepts, the last row goes
    // from rank 13 to rank 14, a thousand times as much. The closed city below still earns 0.
    EXPECT_TRUE(Has(full, "WorldSecEarnings,11,5,5,5,13,2,14,"));
    EXPECT_TRUE(Has(full, "WorldSecEarnings,3,0,,,,0,3,"));
}

TEST(FormulasSheetTest, RestoresTheActiveStoreAndCity) {
    store::MemoryStore mine;
    // Four stations in the caller's save would show up if the sheet read it. The snapshot check
    // further down works the other way: this must still be the only key, so the sheet wrote
    // nothing here.
    mine.SetInt(keys::Line(0, 0, keys::LineField::StationsCount), 4);
    store::SetActive(&mine);
    run.worldInd = 6;
    const std::vector<std::string> lines = Sheet({});
    EXPECT_TRUE(Has(lines, "StationUpgPrice,0,0,,0,0,2,0,"));  // the sheet's own state, not ours
    EXPECT_EQ(&store::Active(), &mine);
    EXPECT_EQ(run.worldInd, 6);
    EXPECT_EQ(mine.Snapshot().size(), 1u);
    // Having no active store is also a state to restore, so a second sheet is written with none
    // set. It also detaches the local store before it goes out of scope, and the city index is
    // global, so it goes back to 0 for later tests.
    store::SetActive(nullptr);
    run.worldInd = 0;
    Sheet({});
    EXPECT_FALSE(store::HasActive());
}

/** Runs the game binary and returns its exit code, with its standard output and error. */
int RunBinary(const std::string& args, std::string& out) {
    // Standard error is merged into standard output, since popen reads only the latter and the
    // messages for bad options must be seen too.
    const std::string command = std::string(QUILL_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    out.clear();
    // Reads until the end of the output before pclose, so a sheet larger than the pipe's buffer
    // cannot leave the child blocked on a write.
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    // A child ended by a signal has no exit code; -1 keeps it from passing as success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FormulasCommandTest, PrintsTheSheet) {
    std::string out;
    ASSERT_EQ(RunBinary("formulas --overall-profit 1.1 --income-level 3 --speed-level 7", out), 0) << out;
    std::ostringstream expected;
    // World curve and first prestige are not on the command line, so 1.08 and 1 stand for the
    // command's defaults. As both output streams are captured, equality also means that nothing
    // else was printed.
    WriteFormulasSheet(expected, {1.08f, 1.1f, 1, 3, 7});
    EXPECT_EQ(out, expected.str());
}

TEST(FormulasCommandTest, BadOptionsFailWithAMessage) {
    const struct {
        const char* args;
        const char* says;  // the message names what is wrong
    } bad[] = {
        {"formulas --world-curve abc", "--world-curve: must be a finite number above 0, got 'abc'"},
        {"formulas --world-curve nan", "--world-curve: must be a finite number above 0"},
        {"formulas --world-curve 0", "--world-curve: must be a finite number above 0"},
        {"formulas --overall-profit -1", "--overall-profit: must be a finite number above 0"},
        {"formulas --overall-profit inf", "--overall-profit: must be a finite number above 0"},
        {"formulas --first-prestige 2", "--first-prestige: must be 0 or 1, got '2'"},
        {"formulas --first-prestige yes", "--first-prestige: must be 0 or 1"},
        {"formulas --income-level 0", "--income-level: must be a whole number from 1 to 25, got '0'"},
        {"formulas --income-level 26", "--income-level: must be a whole number from 1 to 25"},
        {"formulas --income-level 2.5", "--income-level: must be a whole number"},
        {"formulas --speed-level 24", "--speed-level: must be a whole number from 1 to 23, got '24'"},
        {"formulas --speed-level abc", "--speed-level: must be a whole number"},
        {"formulas --world-curve", "--world-curve"},
        {"formulas --no-such-option", "--no-such-option"},
    };
    for (const auto& c : bad) {
        std::string out;
        EXPECT_NE(RunBinary(c.args, out), 0) << c.args;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << ": " << out;
        // A bad option must be refused before any row is written, so a failed run cannot leave
        // half a sheet in a redirected file.
        EXPECT_EQ(out.find("PriceUpgPrice"), std::string::npos) << c.args;
    }
}

}  // namespace
}  // namespace quill
