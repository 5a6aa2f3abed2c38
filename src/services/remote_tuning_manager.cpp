/** @file remote_tuning_manager.cpp The boot's remote tuning values and its wait for them. */
#include "services/remote_tuning_manager.h"

#include <spdlog/spdlog.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "core/save_keys.h"
#include "core/scene_flow.h"
#include "platform/device/float_chars.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/remote/remote_config.h"
#include "platform/remote/remote_services.h"
#include "platform/remote/remote_values.h"
#include "platform/store/save_store.h"

namespace quill {
namespace {

constexpr float kWorldCurve = 1.08f;
constexpr float kAdDelay = 45.0f;
constexpr std::string_view kRemoteDefault = "1";

/** The language switches: remote value, then the saved key it gates. */
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kLanguageValues{{
    {"Portuguese", keys::PortugueseLocalisation},
    {"SimplChinese", keys::SimplChineseLocalisation},
    {"TradChinese", keys::TradChineseLocalisation},
    {"Arabic", keys::ArabicLocalisation},
    {"Spanish", keys::SpanishLocalisation},
    {"Russian", keys::RussianLocalisation},
    {"Korean", keys::KoreanLocalisation},
}};

std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

float RemoteTuningManager::ParseRemoteFloat(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return 0.0f;  // one sign only
    }
    if (s.empty()) return 0.0f;
    float value = 0.0f;
    const auto [end, ec] =
        device::FloatFromChars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

void RemoteTuningManager::Start() {
    StartRoutine(BootWait());
    auto& save = store::Active();
    save.SetFloat(keys::WorldCurve, kWorldCurve);
    save.SetFloat(keys::AdDelay, kAdDelay);
    StartRoutine(PollRemoteValues(remote::Values()));
    FetchRemoteConfig();
}

engine::Routine RemoteTuningManager::BootWait() {
    waited_ = 0.0f;
    while (!(GaLoaded && FbLoaded) && waited_ <= kBootWaitSeconds) {
        co_await engine::NextFrame{};
        waited_ += engine::Time::deltaTime;
    }
    waitOver_ = true;
    if (!(GaLoaded && FbLoaded)) {
        const char* missing = !GaLoaded && !FbLoaded ? "either remote service"
                              : !GaLoaded            ? "the game-analytics remote values"
                                                     : "the remote configuration";
        spdlog::info("Starting after {:.1f} s without {}; the tuning stored by the last run stays in force",
                     waited_, missing);
    }
    scene_flow::OpenFirstScene();
}

engine::Routine RemoteTuningManager::PollRemoteValues(remote::RemoteValues& values) {
    // No time limit: the values may come late and still be kept for the next run.
    while (!values.IsRemoteValuesReady()) co_await engine::NextFrame{};
    StoreRemoteValues(values);
    GaLoaded = true;
}

void RemoteTuningManager::StoreRemoteValues(const remote::RemoteValues& values) {
    auto& save = store::Active();
    static constexpr std::pair<std::string_view, std::string_view> kFactors[] = {
        {"moneyMult", keys::RemoteMoneyMult},
        {"trainsSpeed", keys::TrainsSpeedMult},
    };
    for (const auto& [remoteKey, savedKey] : kFactors) {
        const std::string text = values.GetRemoteValue(remoteKey, kRemoteDefault);
        const float value = ParseRemoteFloat(text);
        save.SetFloat(savedKey, value);
        // A factor that is not a positive number slows the game down: never without a word.
        if (!(value > 0.0f))
            spdlog::warn("The remote value \"{}\" (\"{}\") is not a positive number; \"{}\" is stored as {}.",
                         remoteKey, text.substr(0, 40), savedKey, value);
        spdlog::debug("{}: {} ({})", savedKey, value, text);
    }
    for (const auto& [remoteKey, savedKey] : kLanguageValues) {
        const std::string value = values.GetRemoteValue(remoteKey, kRemoteDefault);
        save.SetString(savedKey, value);
        spdlog::debug("{}: {}", savedKey, value);
    }
}

void RemoteTuningManager::FetchRemoteConfig() {
    remote::RemoteConfig* config = &remote::Config();
    const auto self = Self<RemoteTuningManager>();
    config->CheckAndFixDependencies([self, config](remote::DependencyStatus status) {
        if (!self || status != remote::DependencyStatus::Available) return;
        spdlog::debug("Remote configuration is available");
        spdlog::debug("Fetching remote configuration data...");
        config->Fetch(0.0, [self, config](remote::FetchResult result) {
            if (RemoteTuningManager* manager = self.Get()) manager->OnFetchComplete(*config, result);
        });
    });
}

void RemoteTuningManager::OnFetchComplete(remote::RemoteConfig& config, remote::FetchResult result) {
    spdlog::debug("Remote configuration fetch completed");
    if (!result.completed) {
        spdlog::error("Retrieval hasn't finished.");
        return;
    }
    const remote::LastFetchStatus status = config.GetLastFetchStatus();
    if (status != remote::LastFetchStatus::Success) {
        spdlog::error("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus",
                      remote::ToString(status));
        return;
    }
    const auto self = Self<RemoteTuningManager>();
    config.ActivateFetched([self, &config](bool /*activated*/) {
        RemoteTuningManager* manager = self.Get();
        if (!manager) return;
        const remote::ConfigValue prebid = config.GetValue("PrebidPercent");
        spdlog::debug("PrebidPercent: {} ({})", prebid.text, remote::ToString(prebid.source));
        if (prebid.source == remote::ValueSource::Remote) manager->FbLoaded = true;
    });
}

}  // namespace quill
