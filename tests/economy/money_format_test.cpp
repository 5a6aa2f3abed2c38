/** @file money_format_test.cpp The short money texts: suffixes, decimals, counts and balances. */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "economy/costs_data.h"

namespace quill {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(MoneyFormatTest, RankSuffixes) {
    struct Case {
        int32_t rank;
        const char* suffix;
    };
    const Case cases[] = {
        {kMin, ""}, {-1, ""},   {0, ""},    {1, "K"},   {2, "M"},   {3, "B"},
        {4, "T"},   {5, "aa"},  {6, "bb"},  {29, "yy"}, {30, "zz"}, {31, "AA"},
        {32, "BB"}, {48, "RR"}, {49, "SS"}, {50, ""},   {kMax, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CostsData::GetMoneyRank(c.rank), c.suffix) << c.rank;
    // Every rank from 1 to 49 has its own two-or-fewer-letter suffix.
    for (int32_t r = 1; r <= 49; ++r) {
        const std::string s = CostsData::GetMoneyRank(r);
        EXPECT_FALSE(s.empty()) << r;
        for (int32_t q = 1; q < r; ++q) EXPECT_NE(s, CostsData::GetMoneyRank(q)) << r << " " << q;
    }
}

TEST(MoneyFormatTest, TwoDecimals) {
    struct Case {
        MoneyValue val;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0}, "0"},           {{999, 0}, "999"},
        {{1000, 0}, "1K"},       {{1005, 0}, "1K"},  // remainder below 10: no decimals
        {{1009, 0}, "1K"},       {{1010, 0}, "1.01K"},
        {{1050, 0}, "1.05K"},    {{1500, 0}, "1.50K"},  // trailing zero kept
        {{1234, 0}, "1.23K"},    {{1999, 0}, "1.99K"},  // truncated, not rounded
        {{12345, 1}, "12.34M"},  {{123456789, 0}, "123.45M"},
        {{1000009, 0}, "1M"},  // only the last division's remainder counts
        {{1010000, 0}, "1.01M"}, {{5, 3}, "5B"},
        {{7, 5}, "7aa"},         {{12, 49}, "12SS"},
        {{1000, 49}, "1"},  // rank 50 has no suffix
        {{12, 50}, "12"},        {{12, -3}, "12"},
        {{1500, -1}, "1.50"},  // rank -1 becomes 0: still no suffix
        {{kMax, 0}, "2.14B"},    {{kMax, kMax}, "2.14"},
        {{-5, 1}, "-5K"},  // negative values are shown whole
        {{-5000, 0}, "-5000"},   {{kMin, 0}, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.val.value << "," << c.val.rank);
        EXPECT_EQ(CostsData::MoneyToString(c.val), c.text);
    }
}

TEST(MoneyFormatTest, NoDecimals) {
    struct Case {
        MoneyValue val;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0}, "0"},         {{999, 0}, "999"},    {{1234, 0}, "1K"},  {{1999, 0}, "1K"},  // no rounding up
        {{123456, 0}, "123K"}, {{1000000, 0}, "1M"}, {{999, 2}, "999M"}, {{51234, 0}, "51K"},
        {{7, 30}, "7zz"},      {{1000, 49}, "1"},    {{kMax, 3}, "2bb"}, {{-123456, 1}, "-123456K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.val.value << "," << c.val.rank);
        EXPECT_EQ(CostsData::MoneyToStringNoDot(c.val), c.text);
    }
}

TEST(MoneyFormatTest, PlainCounts) {
    struct Case {
        int32_t count;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1234, "1.23K"},
        {1500, "1.5K"},  // general number text: no trailing zero
        {1050, "1.05K"},
        {2100, "2.1K"},
        {4180, "4.18K"},
        {1005, "1K"},
        {999999, "999.99K"},
        {1999999, "1.99M"},
        {2000000, "2M"},
        {999999999, "999.99M"},  // cut, never rounded up to 1B
        {kMax, "2.14B"},
        {-5, "-5"},  // counts below 1000 are printed whole
        {-123456789, "-123456789"},
        {kMin, "-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(CostsData::MoneyToString(c.count, "."), c.text) << c.count;
}

TEST(MoneyFormatTest, PlainCountsTakeTheGivenDecimalMark) {
    const std::pair<std::string_view, const char*> cases[] = {
        {",", "1,5K"}, {"\u066b", "1\u066b5K"}, {".", "1.5K"}};
    for (const auto& [mark, text] : cases) EXPECT_EQ(CostsData::MoneyToString(1500, mark), text) << mark;
    // Whole counts have no mark to show.
    EXPECT_EQ(CostsData::MoneyToString(2000000, ","), "2M");
    EXPECT_EQ(CostsData::MoneyToString(999, ","), "999");
}

TEST(MoneyFormatTest, BalanceTexts) {
    struct Case {
        const char* stored;
        const char* text;
    };
    const Case cases[] = {
        {"0", "0"},
        {"000", "0"},  // left by the old-save conversion on a fresh install: shown as the number
        {"007", "7"},
        {"01", "1"},
        {"-05", "-5"},
        {"-0", "0"},
        {"+7", "7"},
        {"-", "-"},
        {"7", "7"},
        {"999", "999"},
        {"-12", "-12"},
        {"1000", "1.00K"},  // cut from the digits: the zeros are kept
        {"1005", "1.00K"},
        {"12345", "12.34K"},
        {"123456", "123.45K"},
        {"999999", "999.99K"},
        {"1234567", "1.23M"},
        {"1000000000000000", "1.00aa"},
        // 148 digits: rank 49; 151 digits: rank 50, no suffix.
        {"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0"
         "000000000000000000000000000000000000000000000000",
         "1.00SS"},
        {"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0"
         "000000000000000000000000000000000000000000000000000",
         "1.00"},
        // Leading zeros of the old-save conversion are not shown.
        {"005123", "5.12K"},
        {"012345678", "12.34M"},
        {"0012", "12"},
        {"0000", "0"},
        // Negative balances keep their digits: the sign never takes a digit's place.
        {"-123", "-123"},
        {"-1234", "-1.23K"},
        {"-123456", "-123.45K"},
        {"-1234567", "-1.23M"},
        {"-0000", "0"},
        {"+1234", "1.23K"},
        // Text that is not a number is shown as it is.
        {"", ""},
        {"abc", "abc"},
        {"12a45", "12a45"},
        {"--1234", "--1234"},
        {"- 1234", "- 1234"},
    };
    for (const Case& c : cases) EXPECT_EQ(CostsData::MoneyStringOf(c.stored), c.text) << c.stored;
}

}  // namespace
}  // namespace quill
