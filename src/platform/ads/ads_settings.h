/** @file ads_settings.h The advertising settings: the account key and unit ids, read from the user's setup.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quill::ads {

/**
 * The account key is a secret and is never in the source: it comes from the environment
 * variable QUILLMORE_ADS_ACCOUNT_KEY or from "accountKey" in $XDG_CONFIG_HOME/quillmore/ads.json
 * (else ~/.config/quillmore/ads.json), the environment winning. The unit ids come from the same
 * places (QUILLMORE_ADS_REWARDED_UNIT_ID, ..._INTERSTITIAL_..., ..._BANNER_...; "rewardedAdUnitId",
 * "interstitialAdUnitId", "bannerAdUnitId"); without them the development ids below are used,
 * which the desktop sponsor break is content with. Malformed values are reported (the key by
 * name only) and left at their defaults.
 */
struct AdsSettings {
    static constexpr std::string_view DevelopmentRewardedUnitId = "0000000000000000";
    static constexpr std::string_view DevelopmentInterstitialUnitId = "0000000000000001";
    static constexpr std::string_view DevelopmentBannerUnitId = "0000000000000002";

    std::string accountKey;
    std::string rewardedAdUnitId{DevelopmentRewardedUnitId};
    std::string interstitialAdUnitId{DevelopmentInterstitialUnitId};
    std::string bannerAdUnitId{DevelopmentBannerUnitId};

    /** 16 hexadecimal characters. */
    static bool IsValidUnitId(std::string_view id);
    /** 86 letters and digits. */
    static bool IsValidAccountKey(std::string_view key);

    /** Where the user's settings file is looked for. */
    static std::filesystem::path DefaultFile();
    /** Reads the settings from a file (absent is fine) and an environment lookup. */
    static AdsSettings Read(const std::filesystem::path& file,
                            const std::function<std::optional<std::string>(const char*)>& getEnv);
    /** The settings of this run: read once from the real environment and file, unless set. */
    static const AdsSettings& Current();
    static void SetCurrent(AdsSettings settings);
};

}  // namespace quill::ads
