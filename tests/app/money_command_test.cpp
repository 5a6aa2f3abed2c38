/** @file money_command_test.cpp The `quillmore money` program: arguments, stdin and exit codes. */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/program_run.h"

namespace {

using quill::test::ProgramRun;

/** Runs `quillmore money` with the given shell-quoted arguments and, optionally, standard input. */
ProgramRun RunMoney(const std::string& args, const std::string* input = nullptr) {
    // The second argument is where other commands' tests pass environment settings; this one needs
    // none. A null `input` means the test supplies no standard input.
    return quill::test::RunProgram("money " + args, "", input);
}

// Two numbers are a value and a rank, and the value counts for value × 1000^rank: 12345 at rank 1
// is 12345000. A rank below zero leaves the value unscaled, so `7 -1` prints 7 three times. Short
// forms cut digits off and do not round: 12345000 shows as 12.34M and 1999999 as 1.99M. The option
// forms print a single field.
TEST(MoneyCommandTest, ArgumentForms) {
    struct Case {
        const char* args;
        const char* out;
    };
    const Case cases[] = {
        {"1500 0", "1.50K\t1K\t1500\n"},
        {"12345 1", "12.34M\t12M\t12345000\n"},
        {"-5 2", "-5M\t-5M\t-5000000\n"},  // a negative value is not an option
        {"7 -1", "7\t7\t7\n"},
        {"-1500 -2", "-1500\t-1500\t-1500\n"},
        {"--count 1500", "1.5K\n"},
        {"--count -5", "-5\n"},
        {"--count=1999999", "1.99M\n"},
        {"--balance 1234567", "1.23M\n"},
        {"--balance 000", "0\n"},  // the number, not the stored zeros
        {"--balance -1234", "-1.23K\n"},
        {"--balance=12345", "12.34K\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = RunMoney(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(MoneyCommandTest, BadArgumentsFailWithAMessage) {
    struct Case {
        const char* args;
        const char* mentions;
    };
    // One number alone lacks its rank and three are too many. 99999999999 is a whole number but
    // lies above 2147483647, so it has a message of its own.
    const Case cases[] = {
        {"", "nothing to answer"},
        {"12", "cannot read the arguments"},
        {"1 2 3", "cannot read the arguments"},
        {"abc 0", "value 'abc' is not a whole number"},
        {"1 99999999999", "outside the 32-bit range"},
        {"--count", "cannot read the arguments"},
        {"--count x", "count 'x' is not a whole number"},
        {"--balance 12x", "not a decimal integer"},
        {"--count 1 --balance 2", "cannot read the arguments"},
        {"--frobnicate 1", "cannot read the arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ProgramRun r = RunMoney(c.args);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST(MoneyCommandTest, StandardInputAnswersEveryGoodLineAndNamesTheBadOne) {
    const std::string input =
        "1500 0\n"
        "count 1500\n"
        "\n"
        "balance 1234567\n"
        "12 zz\n"
        "-5 2\n"
        "balance 000";  // no final newline
    const ProgramRun r = RunMoney("-", &input);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_EQ(r.out, "1.50K\t1K\t1500\n1.5K\n1.23M\n-5M\t-5M\t-5000000\n0\n");
    EXPECT_NE(r.err.find("line 5: rank 'zz' is not a whole number"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("line 1:"), std::string::npos) << r.err;
}

TEST(MoneyCommandTest, StandardInputWithOnlyGoodLinesSucceeds) {
    // With Windows line ends the carriage return must not become part of the last word, or the
    // rank `0` would no longer read as a number.
    const std::string input = "999 0\r\ncount 2000000\r\n";
    const ProgramRun r = RunMoney("-", &input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "999\t999\t999\n2M\n");
    EXPECT_EQ(r.err, "");
}

TEST(MoneyCommandTest, HelpListsTheForms) {
    const ProgramRun r = RunMoney("--help");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("--balance TEXT"), std::string::npos) << r.out;
}

}  // namespace

namespace {

TEST(MoneyCommandTest, ADoubleDashBeforeTheWordsIsAccepted) {
    const ProgramRun plain = RunMoney("1 0");
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // The separator may stand before, between or after the words and must not count as one of
    // them.
    for (const char* args : {"-- 1 0", "1 -- 0", "1 0 --"}) {
        const ProgramRun run = RunMoney(args);
        EXPECT_EQ(run.exitCode, 0) << args << ": " << run.err;
        EXPECT_EQ(run.out, plain.out) << args;
    }
    // After the separator -5 is still the value and 1 the rank, so the result is -5 × 1000.
    const ProgramRun negative = RunMoney("-- -5 1");
    EXPECT_EQ(negative.exitCode, 0) << negative.err;
    EXPECT_EQ(negative.out, "-5K\t-5K\t-5000\n");
}

TEST(MoneyCommandTest, BadInputIsQuotedAsAShortPrefixOnly) {
    // 10 MiB is 10485760 characters, the count the message must give in place of the text. Input
    // this long has to come through standard input, since Linux limits one argument to 128 KiB;
    // the 100000 characters below fit in that.
    const std::string huge(10 * 1024 * 1024, 'x');
    const std::string line = huge + "\n";
    const ProgramRun lines = RunMoney("-", &line);
    EXPECT_EQ(lines.exitCode, 1);
    EXPECT_LT(lines.err.size(), 500u);
    EXPECT_NE(lines.err.find("10485760 characters"), std::string::npos) << lines.err;

    const ProgramRun balance = RunMoney("--balance " + std::string(100000, 'y'));
    // A bad argument exits with 2, while a bad line on standard input exits with 1.
    EXPECT_EQ(balance.exitCode, 2);
    EXPECT_LT(balance.err.size(), 500u);
}

}  // namespace
