/** @file link_opener_test.cpp Opening links: which ones, and that the opener gets the link as one argument,
 * no shell between. */
#include "platform/device/link_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/store_page.h"
#include "support/process_state.h"

namespace quill::device {
namespace {

namespace fs = std::filesystem;

// A throwaway shell script stands in for the program that opens links and writes down what it was
// given, so the tests can compare that with the link they passed. The script is started
// separately, so a test writes it, marks it executable, names it as the opener, opens a link and
// then waits for a marker file. Setup and teardown both reset the process-wide values, since these
// outlive a single test.
class LinkOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ResetProcessWideValues();
        // The process id keeps test programs running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("quill_link_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        test::ResetProcessWideValues();
        unsetenv("QUILLMORE_STORE_PAGE");
        fs::remove_all(dir_);
    }
    /** Waits (a little) for a file the started opener writes. */
    std::string ReadWhenWritten(const fs::path& file) const {
        // The script makes the .done marker last, so the marker means the text is complete, while
        // the text file itself exists before it is filled. After 200 waits of 10 ms, about two
        // seconds, reading goes ahead anyway, and a missing file gives an empty string.
        for (int i = 0; i < 200 && !fs::exists(file.string() + ".done"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const fs::path& file, const std::string& text) const { std::ofstream(file) << text; }
    fs::path dir_;
};

TEST_F(LinkOpenerTest, OnlyWebLinksOfPrintableCharactersAreOpenable) {
    const struct {
        const char* link;
        bool ok;
    } cases[] = {
        {"https://quillmore.example/store", true},
        {"http://quillmore.example/?a=1&b=2", true},
        {"-https://x.example", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.example/a b", false},
        {"https://x.example/\n", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOpenableLink(c.link), c.ok) << c.link;
    // 18 + 3000 = 3018 characters, each of them allowed, so the length alone is the reason to
    // refuse.
    EXPECT_FALSE(IsOpenableLink("https://x.example/" + std::string(3000, 'a')));
}

TEST_F(LinkOpenerTest, TheOpenerGetsTheLinkAsItsOneArgumentWithoutAShell) {
    const fs::path out = dir_ / "args.txt";
    const fs::path opener = dir_ / "opener.sh";
    // Prints the argument count, then the first argument, each on its own line; a link split at a
    // space would show a count above 1.
    Write(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + out.string() + "'\ntouch '" + out.string() +
                      ".done'\n");
    fs::permissions(opener, fs::perms::owner_all);
    SetLinkOpenerProgram(opener.string());
    // What a shell would run or split; the opener must see it unchanged.
    const std::string link =
        "https://x.example/a;touch${IFS}" + (dir_ / "pwned").string() + "$(id)|`id`&q='1'";
    ASSERT_TRUE(OpenLink(link));
    EXPECT_EQ(ReadWhenWritten(out), "1\n" + link + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(LinkOpenerTest, RefusedLinksAndMissingOpenersReportFailure) {
    int calls = 0;
    // Counts the call, then returns true, so the failure below comes from OpenLink refusing the
    // link and not from the opener.
    SetLinkOpener([&](const std::string&) { return ++calls, true; });
    EXPECT_FALSE(OpenLink("-oProxyCommand=x"));
    EXPECT_EQ(calls, 0);
    // Takes out the fake, which would report success, so the missing program is tried.
    SetLinkOpener({});
    SetLinkOpenerProgram((dir_ / "no-such-opener").string());
    EXPECT_FALSE(OpenLink("https://quillmore.example/store"));
}

TEST_F(LinkOpenerTest, TheStorePageComesFromTheEnvironmentThePlayersFileOrTheDefault) {
    const fs::path user = dir_ / "settings.json";
    const fs::path bundled = dir_ / "store_page.json";
    Write(bundled, R"({"storePage": "https://default.example/store"})");
    EXPECT_EQ(ReadStorePageLink(user, bundled), "https://default.example/store");  // no player file
    Write(user, R"({"storePage": "https://mine.example/store"})");
    EXPECT_EQ(ReadStorePageLink(user, bundled), "https://mine.example/store");
    setenv("QUILLMORE_STORE_PAGE", "https://env.example/store", 1);
    EXPECT_EQ(ReadStorePageLink(user, bundled), "https://env.example/store");
    // Values that are not web links are skipped, down to the default.
    setenv("QUILLMORE_STORE_PAGE", "--no-sandbox", 1);
    Write(user, R"({"storePage": 12})");
    EXPECT_EQ(ReadStorePageLink(user, bundled), "https://default.example/store");
    Write(user, "not json");
    // The variable still holds --no-sandbox, so all three sources are now refused and the result
    // is empty.
    Write(bundled, R"({"storePage": "file:///etc/passwd"})");
    EXPECT_EQ(ReadStorePageLink(user, bundled), "");
}

TEST_F(LinkOpenerTest, TheBundledDefaultIsAWebLink) {
    EXPECT_TRUE(IsOpenableLink(StorePageLink())) << StorePageLink();
}

}  // namespace
}  // namespace quill::device
