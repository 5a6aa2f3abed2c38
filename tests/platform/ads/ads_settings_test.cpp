/** @file ads_settings_test.cpp Advertising settings: environment over file, malformed values left at
 * defaults. */
#include "platform/ads/ads_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/temp_folder.h"

namespace quill::ads {
namespace {

// Each case writes its own ads.json or goes without one, and the environment comes from a map
// through the lookup function, so the real variables of the process play no part.
TEST(AdsSettingsTest, EnvironmentWinsAndBadValuesAreIgnored) {
    // Two different keys of the accepted length, so a result shows which source it came from.
    const std::string key86(86, 'a');
    const std::string otherKey86 = std::string(85, 'b') + "1";
    const auto dir = test::UniqueTempFolder("quill_ads_settings_test");
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char* name;
        const char* file;  // null: no file
        std::map<std::string, std::string> env;
        std::string key, rewarded;
    };
    const Case cases[] = {
        {"nothing set", nullptr, {}, "", "0000000000000000"},
        {"file only",
         R"({"accountKey":"KEY","rewardedAdUnitId":"0123456789abcdef"})",
         {},
         key86,
         "0123456789abcdef"},
        {"environment wins",
         R"({"accountKey":"KEY"})",
         {{"QUILLMORE_ADS_ACCOUNT_KEY", "OTHER"}},
         otherKey86,
         "0000000000000000"},
        {"malformed key and unit",
         R"({"accountKey":"short!","rewardedAdUnitId":"xyz"})",
         {},
         "",
         "0000000000000000"},
        {"not JSON", "{oops", {}, "", "0000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / "ads.json";
        // Without this, a case with no file would read the one left by the case before it.
        std::filesystem::remove(file);
        if (c.file) {
            std::string text = c.file;
            // The search is case-sensitive, so it skips "accountKey" and finds only the
            // placeholder value.
            if (auto at = text.find("KEY"); at != std::string::npos) text.replace(at, 3, key86);
            std::ofstream(file) << text;
        }
        auto env = c.env;
        for (auto& [name, value] : env)
            if (value == "OTHER") value = otherKey86;
        const AdsSettings s = AdsSettings::Read(file, [&](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            // An absent name has to come back as nullopt, which lets the value from the file
            // stand.
            if (it == env.end()) return std::nullopt;
            return it->second;
        });
        EXPECT_EQ(s.accountKey, c.key);
        EXPECT_EQ(s.rewardedAdUnitId, c.rewarded);
        // No case sets this unit, so the check is that the built-in default has a valid form.
        EXPECT_TRUE(AdsSettings::IsValidUnitId(s.interstitialAdUnitId));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quill::ads
