/** @file money_requests_test.cpp Answers of the money tool to well-formed and malformed requests. */
#include "economy/money_requests.h"

#include <gtest/gtest.h>

#include <string>

#include "support/comma_locale.h"

namespace quill {
namespace {

// Feeds request text to the money tool's parser and answer functions and compares the exact reply,
// or for refused requests a telling part of it. Most tests walk a table of cases and trace the
// failing input by its text. Successful replies are compared character for character, tabs
// included, while refusals need only contain a given phrase. The later tests reach the largest
// permitted rank, the decimal mark and blank lines.
TEST(MoneyRequestsTest, ParseInt32) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    };
    // Both ends of the 32-bit range are met and then passed by one. The lowest value is written as
    // -2147483647 - 1 because C++ has no negative literals: 2147483648 would be read first, and it
    // does not fit an int.
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-5", true, -5},
        {"+7", true, 7},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"+-5", false, 0},
        {"--5", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"12abc", false, 0},
        {" 12", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = ParseInt32(c.text);
        EXPECT_EQ(v.has_value(), c.ok);
        // An empty optional must not be dereferenced, so a wrongly refused text fails on has_value
        // alone and the table goes on.
        if (c.ok && v) {
            EXPECT_EQ(*v, c.value);
        }
    }
}

TEST(MoneyRequestsTest, AnswersWellFormedLines) {
    struct Case {
        const char* line;
        std::string answer;
    };
    // A pair gives three columns, the last being the digits with three zeros per rank: "12345 1"
    // ends in 12345000, and "1000 49" ends in 1000 plus 147 zeros. A negative rank adds none.
    // Balances lose their leading zeros, so 0042 becomes 42, while the expansion of "0 2" keeps
    // all seven.
    const Case cases[] = {
        {"1500 0", "1.50K\t1K\t1500"},
        {"12345 1", "12.34M\t12M\t12345000"},
        {"7 -1", "7\t7\t7"},
        {"-5 2", "-5M\t-5M\t-5000000"},
        {"1000 49", "1\t1\t1000" + std::string(147, '0')},
        {"0 2", "0M\t0M\t0000000"},
        {"  999\t0  \r", "999\t999\t999"},
        {"count 1500", "1.5K"},
        {"count -3", "-3"},
        {"count 2000000", "2M"},
        {"balance 1234567", "1.23M"},
        {"balance 000", "0"},
        {"balance 0042", "42"},
        {"balance -1234", "-1.23K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MoneyAnswer a = AnswerMoneyRequest(c.line);
        EXPECT_TRUE(a.ok) << a.text;
        EXPECT_EQ(a.text, c.answer);
    }
}

TEST(MoneyRequestsTest, CountAnswersKeepTheirDotWhateverTheDevicesMark) {
    test::CommaLocale comma;
    // Stops here if the comma locale could not be set up, since the next check would then prove
    // nothing.
    ASSERT_TRUE(comma.ready());
    EXPECT_EQ(AnswerMoneyRequest("count 1500").text, "1.5K");
}

TEST(MoneyRequestsTest, MalformedLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    const Case cases[] = {
        {"", "empty"},
        {"12", "expected"},
        {"1 2 3", "expected"},
        {"abc 1", "value 'abc' is not a whole number"},
        {"1 x", "rank 'x' is not a whole number"},
        {"2147483648 0", "value '2147483648' is outside the 32-bit range"},
        {"1 -99999999999", "rank '-99999999999' is outside"},
        {"1 2000000000", "too large to write out"},
        {"count", "exactly one argument"},
        {"count 1 2", "exactly one argument"},
        {"count 1.5", "count '1.5' is not a whole number"},
        {"count 3000000000", "outside the 32-bit range"},
        {"balance", "exactly one argument"},
        {"balance 12a", "not a decimal integer"},
        {"balance -", "not a decimal integer"},
        {"balance +5", "not a decimal integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MoneyAnswer a = AnswerMoneyRequest(c.line);
        EXPECT_FALSE(a.ok);
        // Looks for the phrase anywhere in the message, so the wording around it may change
        // without breaking the case.
        EXPECT_NE(a.text.find(c.mentions), std::string::npos) << a.text;
    }
}

TEST(MoneyRequestsTest, LargestExpandedRankIsAnswered) {
    const MoneyAnswer a = AnswerValueRank("3", std::to_string(kMaxExpandedRank));
    ASSERT_TRUE(a.ok) << a.text;
    // "3\t3\t3" has five characters, and the expansion adds three zeros per rank, giving 5 + 3 ×
    // kMaxExpandedRank. The cast makes the multiplication run in size_t.
    EXPECT_EQ(a.text.size(), std::string("3\t3\t3").size() + 3 * static_cast<size_t>(kMaxExpandedRank));
}

TEST(MoneyRequestsTest, BlankLines) {
    EXPECT_TRUE(IsBlankRequest(""));
    EXPECT_TRUE(IsBlankRequest(" \t\r"));
    EXPECT_FALSE(IsBlankRequest(" 1 0"));
}

}  // namespace
}  // namespace quill
