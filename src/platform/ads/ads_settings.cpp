/** @file ads_settings.cpp Reading the advertising settings without ever printing the account key. */
#include "platform/ads/ads_settings.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace quill::ads {

namespace {

// Builds one set of advertising settings for the process, starting from the defaults and replacing
// each value only when a well-formed one is found. Read loads the JSON file, then Pick looks up
// each setting by name and the validators decide whether it is kept. Current runs Read on first
// use and caches the result in the static optional here. SetCurrent fills the same optional, so
// calling it first means neither the file nor the real environment is read.
std::optional<AdsSettings>& Override() {
    static std::optional<AdsSettings> settings;
    return settings;
}

// A variable that is set but empty counts as absent, so an empty XDG_CONFIG_HOME falls through to
// HOME.
std::optional<std::string> RealEnv(const char* name) {
    if (const char* v = std::getenv(name); v && *v) return std::string(v);
    return std::nullopt;
}

/** The value of one setting: the environment first, then the file. */
std::optional<std::string> Pick(const nlohmann::json& file, const char* fileKey, const char* envName,
                                const std::function<std::optional<std::string>(const char*)>& getEnv) {
    // The value is returned unchecked, so a malformed one from the environment still hides a good
    // one in the file, and the setting ends at its default.
    if (auto v = getEnv(envName)) return v;
    if (file.is_object()) {
        auto it = file.find(fileKey);
        if (it != file.end() && it->is_string()) return it->get<std::string>();
        // Only the key name is logged, since the value may be the account key.
        if (it != file.end())
            spdlog::error("Advertising setting \"{}\" is not a text; it is ignored", fileKey);
    }
    return std::nullopt;
}

// On entry out holds the development id, which stays unless a valid id is found.
void PickUnit(std::string& out, const nlohmann::json& file, const char* fileKey, const char* envName,
              const std::function<std::optional<std::string>(const char*)>& getEnv) {
    auto v = Pick(file, fileKey, envName, getEnv);
    if (!v) return;
    if (!AdsSettings::IsValidUnitId(*v)) {
        spdlog::error(
            "Advertising setting \"{}\" is not 16 hexadecimal characters; the development id is used",
            fileKey);
        return;
    }
    out = *v;
}

}  // namespace

bool AdsSettings::IsValidUnitId(std::string_view id) {
    if (id.size() != 16) return false;
    // The cast matters: std::isxdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool AdsSettings::IsValidAccountKey(std::string_view key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

std::filesystem::path AdsSettings::DefaultFile() {
    if (auto xdg = RealEnv("XDG_CONFIG_HOME")) return std::filesystem::path(*xdg) / "quillmore" / "ads.json";
    if (auto home = RealEnv("HOME"))
        return std::filesystem::path(*home) / ".config" / "quillmore" / "ads.json";
    // With neither variable set, the path is relative to the working directory.
    return std::filesystem::path("quillmore") / "ads.json";
}

AdsSettings AdsSettings::Read(const std::filesystem::path& file,
                              const std::function<std::optional<std::string>(const char*)>& getEnv) {
    AdsSettings s;
    nlohmann::json doc;
    std::error_code ec;
    // The error_code overload makes a failed lookup count as no file instead of throwing.
    if (!file.empty() && std::filesystem::is_regular_file(file, ec)) {
        std::ifstream in(file);
        // Without exceptions a syntax error yields a discarded value, which the next test catches.
        doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded() || !doc.is_object()) {
            spdlog::error("The advertising settings in {} are not a JSON object; they are ignored",
                          file.string());
            // Back to null, so Pick skips the file and uses the environment alone.
            doc = nlohmann::json();
        }
    }
    if (auto key = Pick(doc, "accountKey", "QUILLMORE_ADS_ACCOUNT_KEY", getEnv)) {
        if (IsValidAccountKey(*key))
            s.accountKey = *key;
        else
            spdlog::error("The advertising account key is not 86 letters and digits; it is ignored");
    }
    PickUnit(s.rewardedAdUnitId, doc, "rewardedAdUnitId", "QUILLMORE_ADS_REWARDED_UNIT_ID", getEnv);
    PickUnit(s.interstitialAdUnitId, doc, "interstitialAdUnitId", "QUILLMORE_ADS_INTERSTITIAL_UNIT_ID",
             getEnv);
    PickUnit(s.bannerAdUnitId, doc, "bannerAdUnitId", "QUILLMORE_ADS_BANNER_UNIT_ID", getEnv);
    spdlog::info("Advertising account key {}", s.accountKey.empty() ? "not set" : "set");
    return s;
}

const AdsSettings& AdsSettings::Current() {
    auto& settings = Override();
    // Settings are cached by reference, so later changes to the file or environment go unnoticed.
    if (!settings) settings = Read(DefaultFile(), RealEnv);
    return *settings;
}

void AdsSettings::SetCurrent(AdsSettings settings) { Override() = std::move(settings); }

}  // namespace quill::ads
