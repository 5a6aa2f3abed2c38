/** @file gems_train.cpp The gem train: its legs in real time, the stops' gems, the panel, the collect. */
#include "world/gems_train.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/ui_manager.h"
#include "platform/device/local_clock.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"
#include "world/world_map.h"

namespace quill {
namespace {

/** How often the stamp of the time already counted is renewed while the train is shown. */
constexpr float kStampEverySeconds = 1.0f;

save::GemTrain& Saved() { return save::Game().gemTrain; }
bool IsOpened(int32_t w) { return save::CityAt(w).Opened == 1; }
bool IsUnlocked() { return Saved().trainUnlocked == 1; }
/** The stop the train runs to; -1 before its first leg. */
int32_t CurrentStop() { return Saved().GemTrainCity.value_or(-1); }
float TimeLeft() {
    const float r = Saved().GemTrainTime;
    return std::isfinite(r) ? r : 0.0f;
}
void Stamp() { Saved().TrainLastTime = device::TimeStampText(device::Clock().Now()); }

void SetShown(engine::GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void SetText(ui::Text* text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

/** Adds gems to the stored balance, held between 0 and the largest count the save can keep. */
void AddGems(int64_t amount) {
    int32_t& gems = save::Game().player.Gems;
    gems = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{gems} + amount, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t GemsTrain::GemsForStop(int32_t ind) {
    // The prestige levels counted are those of city `ind` itself (New York for stop 0).
    int64_t gems = 10 + 2 * int64_t{ind};
    for (const save::Line& line : save::CityAt(ind).Trail) gems += line.Prestige;
    return static_cast<int32_t>(
        std::clamp<int64_t>(gems, 0, std::numeric_limits<int32_t>::max() / kVideoFactor));
}

int32_t GemsTrain::StopCount() {
    int32_t n = 0;
    for (int32_t w = 1; w < keys::kCities; ++w) n += IsOpened(w) ? 1 : 0;
    return n;
}

bool GemsTrain::OnTour(int32_t s) { return s >= 0 && s < kStops && IsOpened(s + 1); }

int32_t GemsTrain::NextStop(int32_t s) {
    for (int32_t next = std::max(s + 1, 0); next < kStops; ++next)
        if (OnTour(next)) return next;
    for (int32_t next = 0; next < kStops; ++next)
        if (OnTour(next)) return next;
    return 0;  // London is not open: no tour yet, and stop 0 is where it will begin
}

bool GemsTrain::Arrived() {
    const int32_t s = CurrentStop();
    return IsUnlocked() && s >= 0 && s < kStops && TimeLeft() <= 0.0f;
}

std::string GemsTrain::TimerText(float seconds) {
    // Whole seconds, cut as a clock cuts them; the leg never lasts a day.
    const auto total = static_cast<int64_t>(std::clamp(seconds, 0.0f, 99.0f * 3600.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%02lldh:%02lldm:%02llds", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return text;
}

std::string GemsTrain::TourTimeText(int32_t minutes) {
    return std::to_string(minutes / 60) + ":" + std::to_string(minutes % 60);
}

bool GemsTrain::RewardBannerShown() const { return GetGemsBanner && GetGemsBanner->activeSelf(); }

void GemsTrain::Awake() {
    InfoShown = false;
    SetShown(StandardBanner.Get(), false);
    ShowMarker();
    SetShown(TrainGO.Get(), false);
    ApplyTimeAway();
    // An unlocked train whose first leg was never started (an older or repaired save) starts now
    // rather than standing still for ever.
    if (IsUnlocked() && CurrentStop() < 0) StartGemTrain();
    KeepStopOnTour();
    UpdateGemTrainUI();
}

void GemsTrain::ApplyTimeAway() {
    const device::LocalMoment now = device::Clock().Now();
    const std::string last = Saved().TrainLastTime;
    if (!last.empty()) {
        if (const auto then = device::ParseTimeStamp(last)) {
            // A clock set back gives no time away: it cannot be measured, and it must not hold the
            // train back by the days the clock went back.
            const double away = std::max(0.0, std::chrono::duration<double>(now - *then).count());
            float left = TimeLeft() - static_cast<float>(away);
            const int32_t s = CurrentStop();
            if (s >= 0) left = std::min(left, LegSeconds(s));  // never longer than the whole leg
            Saved().GemTrainTime = left;
        } else {
            spdlog::info(
                "Gem train: the stored time of leaving is not a time stamp; no time away is counted");
        }
    }
    // The time up to now is counted: stamping it keeps a game that ends without closing the scene
    // from counting the same hours again next time.
    Saved().TrainLastTime = device::TimeStampText(now);
    stampIn_ = kStampEverySeconds;
}

void GemsTrain::KeepStopOnTour() {
    // A save from before the tour skipped locked cities may be bound for one: it goes on to the
    // next open city instead, in no more than that leg's time, and pays what that stop pays.
    const int32_t s = CurrentStop();
    if (!IsUnlocked() || s < 0 || OnTour(s) || StopCount() == 0) return;
    const int32_t next = NextStop(s);
    Saved().GemTrainCity = next;
    Saved().GemTrainTime = std::min(TimeLeft(), LegSeconds(next));
}

void GemsTrain::OnDisable() { Stamp(); }

void GemsTrain::Update() {
    if (!StandardBanner || !StandardBanner->activeSelf()) ShowBanners();
    const int32_t s = CurrentStop();
    if (s == -1) return;

    // Renew the stamp now and then, with the time the frames have counted (see ApplyTimeAway).
    stampIn_ -= engine::Time::unscaledDeltaTime;
    if (stampIn_ <= 0.0f) {
        Stamp();
        stampIn_ = kStampEverySeconds;
    }

    const float r = TimeLeft();
    if (r > 0.0f) {
        const float length = LegSeconds(s);
        const float p = std::clamp(length > 0.0f ? (length - r) / length : 1.0f, 0.0f, 0.98f);
        PlaceTrain(s, p);
        const float left = r - engine::Time::deltaTime;
        Saved().GemTrainTime = left;
        if (l10n::LocalizedText* timer = NextStopTimer.Get()) timer->SetParams({{"time", TimerText(left)}});
        if (CollectButText) CollectButText->color = DisabledTextColor;
        if (CollectBut) CollectBut->SetInteractable(false);
        if (TrainSprite) TrainSprite->art = EmptyTrainSprite.art;
        SetText(GemsReward.Get(), "0");
        arrivedShown_ = false;
        return;
    }

    PlaceTrain(s, 0.98f);
    // The panel and the stop's gems are redrawn once on arrival rather than every frame.
    if (!arrivedShown_) {
        UpdateGemTrainUI();
        arrivedShown_ = true;
    }
    // The clock of the way, run down: one format from departure to arrival.
    if (l10n::LocalizedText* timer = NextStopTimer.Get()) timer->SetParams({{"time", TimerText(0.0f)}});
    SetText(GemsReward.Get(), std::to_string(GemsForStop(s)));
    if (CollectButText) CollectButText->color = ActiveTextColor;
    if (CollectBut) CollectBut->SetInteractable(true);
    if (TrainSprite) TrainSprite->art = GemsTrainSprite.art;
}

void GemsTrain::ShowBanners() {
    if (IsOpened(1)) {
        SetShown(UnlockSecondCityBanner.Get(), false);
        SetShown(UnlockTrainBanner.Get(), true);
        if (IsUnlocked()) {
            SetShown(UnlockTrainBanner.Get(), false);
            SetShown(StandardBanner.Get(), true);
            SetShown(TrainGO.Get(), true);
        }
    } else {
        SetShown(UnlockSecondCityBanner.Get(), true);
        SetShown(UnlockTrainBanner.Get(), false);
    }
}

void GemsTrain::PlaceTrain(int32_t s, float p) {
    ui::Widget* train = Train.Get();
    if (!train || s < 0 || static_cast<size_t>(s) >= Paths.size()) return;
    const path::OpenPath& route = Paths[static_cast<size_t>(s)];
    const engine::Vec3 at = route.PointAtFraction(p);
    train->anchoredPosition = {at.x, at.y};
    RotationUpdate(route.PointAtFraction(p + 0.01f), *train);
}

void GemsTrain::RotationUpdate(engine::Vec3 RotateAt, ui::Widget& TrainTr) {
    const engine::Vec2 at = TrainTr.anchoredPosition;
    TrainTr.gameObject().localRotation = std::atan2(RotateAt.y - at.y, RotateAt.x - at.x) * engine::kRadToDeg;
}

void GemsTrain::ShowMarker() {
    const auto shown = static_cast<size_t>(std::clamp(CurrentStop(), 0, 15));
    for (size_t i = 0; i < Cities.size(); ++i) SetShown(Cities[i].Get(), i == shown);
}

void GemsTrain::StartGemTrain() {
    const int32_t s = NextStop(CurrentStop());
    Saved().GemTrainCity = s;
    Saved().GemTrainTime = LegSeconds(s);
    arrivedShown_ = false;
}

void GemsTrain::UpdateGemTrainUI() {
    ShowMarker();
    int32_t totalGems = 0;
    float totalMinutes = 0.0f;
    for (int32_t w = 1; w < keys::kCities; ++w) {
        const auto row = static_cast<size_t>(w - 1);
        if (IsOpened(w)) {
            const int32_t gems = GemsForStop(w - 1);
            SetShown(Stops[row].Get(), true);
            SetText(StopsGems[row].Get(), std::to_string(gems));
            totalGems += gems;
            totalMinutes += GemsTrainTime + static_cast<float>(w - 1);
        } else {
            SetShown(Stops[row].Get(), false);
        }
    }

    const int32_t c = Saved().GemTrainCity.value_or(0);  // as stop 0 before the first leg
    for (int32_t i = 0; i < kStops; ++i) {
        ui::Image* mark = Checkmarks[static_cast<size_t>(i)].Get();
        if (!mark) continue;
        SetShown(&mark->gameObject(), i <= c);
        const GemsTrainPicture& picture = i < c ? Checkmark : CurCity;
        if (i <= c) {
            mark->art = picture.art;
            mark->sizeDelta = picture.size;
        }
    }

    SetText(TotalGems.Get(), std::to_string(totalGems));
    SetText(TotalTime.Get(), TourTimeText(static_cast<int32_t>(totalMinutes)));
}

void GemsTrain::UnlockTrain() {
    hub::PlaySound(SoundCue::ClickSound);
    // Once, and only with London open: a second press must not skip the leg just started.
    if (IsUnlocked() || !IsOpened(1)) return;
    Saved().trainUnlocked = 1;
    SetShown(UnlockTrainBanner.Get(), false);
    SetShown(StandardBanner.Get(), true);
    SetShown(TrainGO.Get(), true);
    StartGemTrain();
    UpdateGemTrainUI();
}

void GemsTrain::ShowRewardBanner() {
    hub::PlaySound(SoundCue::ClickSound);
    if (!Arrived()) return;
    const int32_t gems = GemsForStop(CurrentStop());
    SetShown(GetGemsBanner.Get(), true);
    SetText(BannerGemsReward.Get(), std::to_string(gems));
    SetText(BannerGemsRvReward.Get(), std::to_string(kVideoFactor * gems));
    SetText(RvMultiplier.Get(), "X" + std::to_string(kVideoFactor));
}

void GemsTrain::CloseRewardBanner() {
    hub::PlaySound(SoundCue::ClickSound);
    SetShown(GetGemsBanner.Get(), false);
}

void GemsTrain::CollectFunc() { Collect(1); }

void GemsTrain::CollectButFuncRV() {
    hub::PlaySound(SoundCue::ClickSound);
    if (!Arrived()) return;
    hub::ShowRewardedAd(BoundReward(this, &GemsTrain::CollectRvReward), "rv_double_gems");
}

void GemsTrain::CollectRvReward() {
    if (!Arrived()) {
        spdlog::info("Gem train video reward ignored: the stop's gems were already collected");
        return;
    }
    Collect(kVideoFactor);
}

void GemsTrain::Collect(int32_t factor) {
    // A stop pays once: collecting starts the next leg, so the train is travelling again and a
    // second press, or a video reward arriving late, finds nothing waiting.
    if (!Arrived()) return;
    hub::PlaySound(SoundCue::GemsSound);
    AddGems(int64_t{factor} * GemsForStop(CurrentStop()));
    SetShown(GetGemsBanner.Get(), false);
    hub::AddMissionPoint(MissionType::GemsTrainCollect, 1.0f);
    StartGemTrain();
    UpdateGemTrainUI();
    // The gem counters of the scene show the new balance at once.
    if (UiManager* wallet = UiManager::instance.Get()) wallet->RaiseCoinEvent();
}

void GemsTrain::ShowHideGemsTrainInfoFunc() {
    hub::PlaySound(SoundCue::ClickSound);
    if (!IsUnlocked()) return;
    InfoShown = !InfoShown;
    StopRoutine(ShowHideCorutine);
    ShowHideCorutine = StartRoutine(InfoShown ? ShowGemsTrainInfo() : HideGemsTrainInfo());
}

engine::Routine GemsTrain::ShowGemsTrainInfo() {
    ui::Widget* panel = GemsTrainBanner.Get();
    if (!panel) co_return;
    float t = 0.0f;
    const float start = panel->anchoredPosition.y;
    UpdateGemTrainUI();
    while (t < 1.0f) {
        t += 4.0f * engine::Time::deltaTime;
        panel->anchoredPosition = {0.0f, EaseInOutQuad(start, kPanelShownY, t)};
        co_await engine::NextFrame{};
    }
}

engine::Routine GemsTrain::HideGemsTrainInfo() {
    ui::Widget* panel = GemsTrainBanner.Get();
    if (!panel) co_return;
    float t = 0.0f;
    const float start = panel->anchoredPosition.y;
    while (t < 1.0f) {
        t += 4.0f * engine::Time::deltaTime;
        panel->anchoredPosition = {0.0f, EaseInOutQuad(start, kPanelHiddenY, t)};
        co_await engine::NextFrame{};
    }
}

}  // namespace quill
