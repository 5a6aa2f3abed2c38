/** @file locale_test.cpp The device's culture as the game reads it: the decimal mark of its numbers. */
#include "platform/device/locale.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/comma_locale.h"

namespace quill::device {
namespace {

TEST(LocaleTest, TheDecimalMarkIsTheNumericCulturesAndNeverTouchesTheProcessLocale) {
    {
        test::CommaLocale comma;
        ASSERT_TRUE(comma.ready());
        EXPECT_EQ(DecimalMark(), ",");
        // The process's own numbers (printf, the save's float texts, CSV) keep the C locale's ".".
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        EXPECT_STREQ(text, "1.5");
    }
    // A culture the machine has no data for reads as "." (nothing else on it writes "," either).
    test::CommaLocale comma;  // for its saving and restoring of the environment
    setenv("LC_NUMERIC", "zz_ZZ.UTF-8", 1);
    EXPECT_EQ(DecimalMark(), ".");
    setenv("LC_NUMERIC", "C", 1);
    EXPECT_EQ(DecimalMark(), ".");
}

}  // namespace
}  // namespace quill::device
