/** @file ads_manager.cpp Rewarded videos: requests, the pause around them, the reward and their analytics. */
#include "services/ads_manager.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "core/analytics_events.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/process_values.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"

namespace quill {

// Back to the program-start values with every other process-wide value.
[[maybe_unused]] static const bool adsManagerResetRegistered = engine::ProcessValues::Register([] {
    AdsManager::instance.Reset();
    AdsManager::RewardFunc = nullptr;
    AdsManager::analiticsKey.clear();
    // -1 is the mark for "never set" that Awake tests, so after a reset the next manager reads the
    // stored delay again.
    AdsManager::IntersectialAdDelay = -1.0f;
});

// --- Lifecycle ---------------------------------------------------------------------------------

void AdsManager::Awake() {
    auto& engine = engine::Engine::Get();
    if (!instance) {
        instance = this;
        hub::AttachVideos(this);
        ads::InstallAdsPump();
    } else {
        // Destroy does not end this call: a duplicate still runs the lines below. The
        // IsTheInstance checks in OnEnable, Start and Update keep it from acting after that.
        engine.Destroy(gameObject());
    }
    engine.DontDestroyOnLoad(gameObject());

    const ads::AdsSettings& settings = ads::AdsSettings::Current();
    RewardedAdUnitId = settings.rewardedAdUnitId;
    InterstitialAdUnitId = settings.interstitialAdUnitId;
    BannerAdUnitId = settings.bannerAdUnitId;

    // The countdown is static and outlives a manager, so one created later in the run leaves it
    // going. Only the unset mark leads to a read of the stored delay.
    if (IntersectialAdDelay == -1.0f) ResetAdsTimer();
}

void AdsManager::OnEnable() {
    // A second manager only lives until the end of the frame; it must not touch the pause.
    if (!IsTheInstance()) return;
    Resume();
}

void AdsManager::Start() {
    if (!IsTheInstance()) return;
    ads::AdsService& service = ads::Active();
    if (service.IsInitialized()) {
        // Initialised by an earlier manager that is gone: the initialisation steps (the data-use
        // options, the log line) are not run again, but this manager needs the video callbacks
        // bound to itself and a video, or no reward would ever reach the player.
        BindRewardedAdCallbacks();
        LoadRewardedAd();
        return;
    }
    service.SetAccountKey(ads::AdsSettings::Current().accountKey);
    // The service may finish after this manager is destroyed, so the callback holds a handle and
    // looks the manager up again instead of capturing this.
    engine::Handle<AdsManager> self = Self<AdsManager>();
    service.Initialize([self] {
        if (AdsManager* m = self.Get()) m->OnInitialized();
    });
}

void AdsManager::OnInitialized() {
    AnalyticsEvents::ReportDataProcessingOptions();
    spdlog::info("AdsInitialized");
    // Bound before the load, so that the first load's outcome already reaches this manager; a
    // failure reported to nobody would never start the retry countdown.
    BindRewardedAdCallbacks();
    LoadRewardedAd();
}

// Each callback captures a handle by value and forwards only while the manager is alive, since the
// service keeps the callbacks independently of this component's lifetime.
void AdsManager::BindRewardedAdCallbacks() {
    engine::Handle<AdsManager> self = Self<AdsManager>();
    ads::RewardedAdCallbacks callbacks;
    callbacks.loaded = [self](const std::string& unit) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdLoaded(unit);
    };
    callbacks.loadFailed = [self](const std::string& unit, int32_t code) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdLoadFailed(unit, code);
    };
    callbacks.displayed = [self](const std::string& unit) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdDisplayed(unit);
    };
    callbacks.displayFailed = [self](const std::string& unit, int32_t code) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdDisplayFailed(unit, code);
    };
    callbacks.clicked = [self](const std::string& unit) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdClicked(unit);
    };
    callbacks.hidden = [self](const std::string& unit) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdHidden(unit);
    };
    callbacks.rewardReceived = [self](const std::string& unit, const std::string& label, int32_t amount) {
        if (AdsManager* m = self.Get()) m->OnRewardedAdReceivedReward(unit, label, amount);
    };
    ads::Active().SetRewardedCallbacks(std::move(callbacks));
}

void AdsManager::Update() {
    if (!IsTheInstance()) return;
    // Runs on below zero without a stop; RequestIntersectional tests for zero or less. While a
    // video holds the time scale at 0 it stands still.
    IntersectialAdDelay -= engine::Time::deltaTime;
    if (loadRetryIn_) {
        *loadRetryIn_ -= engine::Time::unscaledDeltaTime;
        if (*loadRetryIn_ <= 0.0f) {
            // Cleared before the load, so a failure that sets a new countdown is not wiped
            // afterwards. With frames of 0.4 s, a wait of 1 s goes 0.6, 0.2, -0.2 and loads on the
            // third frame.
            loadRetryIn_.reset();
            LoadRewardedAd();
        }
    }
}

// --- Requests ----------------------------------------------------------------------------------

void AdsManager::ResetAdsTimer() {
    // Read as a whole number: the remote tuning stores a float there, so this is the default.
    IntersectialAdDelay = static_cast<float>(store::Active().GetInt(keys::AdDelay, kDefaultAdDelay));
}

void AdsManager::LoadRewardedAd() { ads::Active().LoadRewardedAd(RewardedAdUnitId); }

void AdsManager::ShowRewardedAd(RvRewardFunc rewardFunc, std::string_view key) {
    ads::AdsService& service = ads::Active();
    // Leaves before anything is changed: the game is not paused, and the key and callback of an
    // earlier request stay as they were.
    if (!service.IsRewardedAdReady(RewardedAdUnitId)) return;
    analiticsKey = std::string(key);
    // Key and callback are stored before the video is shown, because the click and reward handlers
    // read them from here.
    RewardFunc = std::move(rewardFunc);
    service.ShowRewardedAd(RewardedAdUnitId);
    // The service reports between frames, so the Resume of any outcome comes after this pause and
    // is not overwritten by it.
    audio::AudioListener::SetVolume(0.0f);
    engine::Time::timeScale = 0.0f;
}

void AdsManager::RequestRewardedAd(RvRewardFunc rewardFunc, std::string_view key) {
    hub::ShowRewardedAd(std::move(rewardFunc), key);
}

void AdsManager::RequestIntersectional() {
    // Reporting does not restart the countdown; within this class that happens in Awake and after
    // a reward.
    if (IntersectialAdDelay <= 0.0f) AnalyticsEvents::ReportInterstitialRequest(InterstitialAdUnitId);
}

void AdsManager::Resume() {
    // Both go to the fixed value 1, not to what they were before the video. That makes repeated
    // calls harmless, as when a reward and the closing of the same video each resume the game.
    audio::AudioListener::SetVolume(1.0f);
    engine::Time::timeScale = 1.0f;
}

// --- Service callbacks -------------------------------------------------------------------------

void AdsManager::OnRewardedAdLoaded(const std::string& unitId) {
    spdlog::info("Rewarded ad loaded");
    AnalyticsEvents::ReportRewardedAdLoaded(unitId);
}

void AdsManager::OnRewardedAdLoadFailed(const std::string& /*unitId*/, int32_t errorCode) {
    spdlog::info("Rewarded ad failed to load with error code: {}", errorCode);
    // Only notes the wait; Update counts it down and loads again. A further failure sets the full
    // second anew, so tries go on until a load succeeds.
    loadRetryIn_ = kLoadRetrySeconds;
}

void AdsManager::OnRewardedAdDisplayed(const std::string& unitId) {
    spdlog::info("Rewarded ad displayed");
    AnalyticsEvents::ReportRewardStarted();
    AnalyticsEvents::ReportRewardedAdShown(unitId);
}

void AdsManager::OnRewardedAdDisplayFailed(const std::string& unitId, int32_t errorCode) {
    spdlog::info("Rewarded ad failed to display with error code: {}", errorCode);
    LoadRewardedAd();
    Resume();
    // The stored callback stays: a reward that still arrives for it is honoured.
    AnalyticsEvents::ReportRewardedAdFailedShow(
        unitId.empty() ? std::nullopt : std::optional<std::string_view>(unitId), errorCode);
}

void AdsManager::OnRewardedAdClicked(const std::string& unitId) {
    spdlog::info("Rewarded ad clicked");
    AnalyticsEvents::ReportRewardedAdClicked(unitId);
    AnalyticsEvents::ReportRewardClicked();
    AnalyticsEvents::ReportRewardClickedFor(analiticsKey);
}

void AdsManager::OnRewardedAdHidden(const std::string& /*unitId*/) {
    spdlog::info("Rewarded ad dismissed");
    // Asks for the next video as soon as this one closes, so a later request can find one ready.
    // The stored callback is left alone, so a reward reported after the closing still runs.
    LoadRewardedAd();
    Resume();
}

void AdsManager::OnRewardedAdReceivedReward(const std::string& unitId, const std::string& /*label*/,
                                            int32_t /*amount*/) {
    // Resumed first, so the reward callback below runs with sound on and time scale 1.
    Resume();
    spdlog::info("Rewarded ad received reward");
    AnalyticsEvents::ReportRewardedAdRewardReceived(unitId);
    AnalyticsEvents::ReportRewardWatched();
    hub::AddMissionPoint(MissionType::WhatchAd, 1.0f);
    AnalyticsEvents::ReportRewardKey(analiticsKey);
    // Taken out before it runs: a second reward finds nothing, and a callback that asks for the
    // next video keeps the callback of that request.
    RvRewardFunc reward = std::move(RewardFunc);
    // The explicit null makes the field empty whatever the move left in it.
    RewardFunc = nullptr;
    if (reward) reward();
    // Comes after the reward, so the countdown starts from the full stored delay once a video has
    // paid out.
    ResetAdsTimer();
}

}  // namespace quill
