/** @file remote_tuning_manager.cpp The boot's remote tuning values and its wait for them. */
#include "services/remote_tuning_manager.h"

#include <spdlog/spdlog.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "core/scene_flow.h"
#include "platform/device/float_chars.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/remote/remote_config.h"
#include "platform/remote/remote_services.h"
#include "platform/remote/remote_values.h"

namespace quill {
namespace {

// Start writes this and kAdDelay into the save on every boot, over whatever an earlier run left
// there.
constexpr float kWorldCurve = 1.08f;
constexpr float kAdDelay = 45.0f;
// Handed to GetRemoteValue as the default for both tables. A factor parses it to 1.0, while a
// language switch keeps it as the text "1".
constexpr std::string_view kRemoteDefault = "1";

/** A remote value, the saved key it is kept under (for the log) and the field that holds it. */
template <class T, class Group>
struct RemoteValue {
    std::string_view remoteKey;
    std::string_view savedKey;
    // A pointer to member, so one loop can fill a whole save group and the compiler checks that
    // each field has type T.
    T Group::*field;
};

/** The language switches. */
constexpr RemoteValue<std::string, save::Settings> kLanguageValues[] = {
    {"Portuguese", keys::PortugueseLocalisation, &save::Settings::PortugueseLocalisation},
    {"SimplChinese", keys::SimplChineseLocalisation, &save::Settings::SimplChineseLocalisation},
    {"TradChinese", keys::TradChineseLocalisation, &save::Settings::TradChineseLocalisation},
    {"Arabic", keys::ArabicLocalisation, &save::Settings::ArabicLocalisation},
    {"Spanish", keys::SpanishLocalisation, &save::Settings::SpanishLocalisation},
    {"Russian", keys::RussianLocalisation, &save::Settings::RussianLocalisation},
    {"Korean", keys::KoreanLocalisation, &save::Settings::KoreanLocalisation},
};

// Returns a view into the caller's text, so that text must outlive the result. For " 1.5 " the
// first kept index is 1 and the last is 3, giving a length of 3.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

float RemoteTuningManager::ParseRemoteFloat(std::string_view text) {
    std::string_view s = Trim(text);
    // The parser takes a minus but no plus, so the plus is dropped here: "+1.5" is read as "1.5".
    // Without the check below, "+-1.5" would pass as -1.5. A lone "+" becomes empty and gives 0.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return 0.0f;  // one sign only
    }
    if (s.empty()) return 0.0f;
    float value = 0.0f;
    const auto [end, ec] =
        device::FloatFromChars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // Parsing "1,5" succeeds but stops at the comma, so the end must be compared too. The finite
    // test is needed because the general format also accepts "inf" and "nan".
    if (ec != std::errc{} || end != s.data() + s.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

void RemoteTuningManager::Start() {
    StartRoutine(BootWait());
    save::SavedGame& game = save::Game();
    // Both flags start false, so BootWait yields at least one frame and these writes land before
    // it can open the first scene.
    save::Write(game.player.WorldCurve, kWorldCurve);
    save::Write(game.boot.AdDelay, kAdDelay);
    StartRoutine(PollRemoteValues(remote::Values()));
    FetchRemoteConfig();
}

engine::Routine RemoteTuningManager::BootWait() {
    waited_ = 0.0f;
    // The limit is tested before each frame is added, so the wait can overrun by a frame: with
    // steps of 0.5 s, 3.0 still passes and the loop ends at 3.5.
    while (!(GaLoaded && FbLoaded) && waited_ <= kBootWaitSeconds) {
        co_await engine::NextFrame{};
        waited_ += engine::Time::deltaTime;
    }
    waitOver_ = true;
    // Tests the flags and not the time, so a service that answers on the very frame the limit is
    // passed does not count as missing.
    if (!(GaLoaded && FbLoaded)) {
        const char* missing = !GaLoaded && !FbLoaded ? "either remote service"
                              : !GaLoaded            ? "the game-analytics remote values"
                                                     : "the remote configuration";
        spdlog::info("Starting after {:.1f} s without {}; the tuning stored by the last run stays in force",
                     waited_, missing);
    }
    scene_flow::OpenFirstScene();
}

// The reference is held across frames, so the values object must outlive this routine.
engine::Routine RemoteTuningManager::PollRemoteValues(remote::RemoteValues& values) {
    // No time limit: the values may come late and still be kept for the next run.
    while (!values.IsRemoteValuesReady()) co_await engine::NextFrame{};
    // Stored before GaLoaded is raised, because BootWait may open the next scene as soon as it
    // sees both flags.
    StoreRemoteValues(values);
    GaLoaded = true;
}

void RemoteTuningManager::StoreRemoteValues(const remote::RemoteValues& values) {
    save::SavedGame& game = save::Game();
    static constexpr RemoteValue<float, save::Boot> kFactors[] = {
        {"moneyMult", keys::RemoteMoneyMult, &save::Boot::RemoteMoneyMult},
        {"trainsSpeed", keys::TrainsSpeedMult, &save::Boot::TrainsSpeedMult},
    };
    for (const auto& [remoteKey, savedKey, field] : kFactors) {
        const std::string text = values.GetRemoteValue(remoteKey, kRemoteDefault);
        const float value = ParseRemoteFloat(text);
        save::Write(game.boot.*field, value);
        // A factor that is not a positive number slows the game down: never without a word.
        if (!(value > 0.0f))
            spdlog::warn("The remote value \"{}\" (\"{}\") is not a positive number; \"{}\" is stored as {}.",
                         remoteKey, text.substr(0, 40), savedKey, value);
        spdlog::debug("{}: {} ({})", savedKey, value, text);
    }
    // These texts are saved exactly as received, with no trimming or parsing, unlike the factors
    // above.
    for (const auto& [remoteKey, savedKey, field] : kLanguageValues) {
        const std::string value = values.GetRemoteValue(remoteKey, kRemoteDefault);
        save::Write(game.settings.*field, value);
        spdlog::debug("{}: {}", savedKey, value);
    }
}

// A chain of completions: dependency check, fetch, activation, then the value's source. A step
// that fails ends the chain with FbLoaded still false, and BootWait then leaves by its time limit.
void RemoteTuningManager::FetchRemoteConfig() {
    remote::RemoteConfig* config = &remote::Config();
    const auto self = Self<RemoteTuningManager>();
    config->CheckAndFixDependencies([self, config](remote::DependencyStatus status) {
        if (!self || status != remote::DependencyStatus::Available) return;
        spdlog::debug("Remote configuration is available");
        spdlog::debug("Fetching remote configuration data...");
        config->Fetch(0.0, [self, config](remote::FetchResult result) {
            // The handle is resolved again here, since the manager may have been destroyed between
            // the dependency check and the end of the fetch.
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
        // Only the source counts, not the text: a value that did not come from the remote side
        // leaves FbLoaded false, even after a successful fetch.
        if (prebid.source == remote::ValueSource::Remote) manager->FbLoaded = true;
    });
}

}  // namespace quill
