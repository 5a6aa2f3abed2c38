/** @file float_chars_test.cpp Floats to their shortest exact text and back, as the save and the texts use
 * them. */
#include "platform/device/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace quill::device {
namespace {

// Checks float formatting and parsing against fixed tables: each value must give exactly the
// listed text, and that text must read back as the same float. Text builds its string from the
// returned end pointer, so it does not count on a terminating zero in the buffer.
std::string Text(float value) {
    char buf[32];
    const auto [end, ec] = FloatToChars(buf, buf + sizeof buf, value);
    EXPECT_EQ(ec, std::errc{});
    return std::string(buf, end);
}

TEST(FloatCharsTest, WritesTheShortestTextThatReadsBackTheSameFloat) {
    struct Case {
        float value;
        const char* text;
    };
    // The shorter of plain and exponent form wins: "1e+05" has five characters against six for
    // "100000", while "16777216" is shorter than its exponent form.
    const Case cases[] = {
        {1.5f, "1.5"},
        {12.0f, "12"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {100000.0f, "1e+05"},
        {1e20f, "1e+20"},
        {-2.25f, "-2.25"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-7f, "1e-07"},
        {0.0f, "0"},
        {16777216.0f, "16777216"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text(c.value), c.text);
        float back = 0;
        const std::string text = c.text;
        const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(ec, std::errc{});
        // The whole text must be used; stopping early could still give a plausible number.
        EXPECT_EQ(end, text.data() + text.size());
        EXPECT_EQ(back, c.value);
    }
    EXPECT_EQ(Text(std::numeric_limits<float>::quiet_NaN()), "nan");
    EXPECT_EQ(Text(-std::numeric_limits<float>::infinity()), "-inf");
}

TEST(FloatCharsTest, ReadsOnlyWhatTheStandardFormReads) {
    struct Case {
        const char* text;
        bool ok;
        size_t used;  // characters read
        double value;
    };
    // Reading stops at the first character that does not fit: "0x10" gives 0 after one character,
    // as the x ends the number. A leading space or plus sign is refused.
    const Case cases[] = {
        {"2.5", true, 3, 2.5},  {"-0.25x", true, 5, -0.25}, {"1e3", true, 3, 1000.0}, {"0x10", true, 1, 0.0},
        {" 1", false, 0, 0},    {"+1", false, 0, 0},        {"", false, 0, 0},        {"abc", false, 0, 0},
        {"1e999", false, 5, 0}, {"--1", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        double value = 0;
        const auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(ec == std::errc{}, c.ok);
        // On failure only the error is checked, so the used count of 5 for "1e999" is not
        // compared.
        if (c.ok) {
            EXPECT_EQ(static_cast<size_t>(end - text.data()), c.used);
            EXPECT_EQ(value, c.value);
        }
    }
    double nan = 0;
    const std::string text = "nan";
    EXPECT_EQ(FloatFromChars(text.data(), text.data() + 3, nan).ec, std::errc{});
    // NaN never equals itself, so it cannot go through the table's EXPECT_EQ.
    EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
}  // namespace quill::device
