/** @file gems_train.h GemsTrain: the slow train that tours the open cities in real time and delivers gems. */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/l10n/localized_text.h"
#include "platform/path/open_path.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace quill {

/** A picture of the scene: its art and the size it is drawn at. */
struct GemsTrainPicture {
    std::string art;
    engine::Vec2 size;
};

/**
 * Stop s is the arrival at city s + 1 (stop 0 is London). A tour visits the open cities besides
 * New York in order and starts again, passing by a locked city, so every stop the train makes
 * is a row of the tour panel and pays what that row shows; a leg to stop s lasts
 * `GemsTrainTime` + s minutes of real time, also while the game is closed. On arrival the stop's
 * gems wait until they are collected, plainly or tripled after a sponsor break; collecting starts
 * the next leg. Everything the train keeps is in the save, so any scene can show it.
 */
class GemsTrain : public engine::Component {
  public:
    static constexpr int kStops = 11;
    static constexpr float kPanelHiddenY = 0.0f;
    static constexpr float kPanelShownY = 858.0f;
    static constexpr int32_t kVideoFactor = 3;

    bool InfoShown = false;

    // --- Scene data ---
    /** The sliding info panel: anchored y kPanelHiddenY when hidden, kPanelShownY when shown. */
    engine::Handle<ui::Widget> GemsTrainBanner;
    engine::Handle<engine::GameObject> UnlockSecondCityBanner;
    engine::Handle<engine::GameObject> UnlockTrainBanner;
    engine::Handle<engine::GameObject> StandardBanner;
    /** The train and its route. */
    engine::Handle<engine::GameObject> TrainGO;
    /** One row of the info panel per stop, with its gems. */
    std::array<engine::Handle<engine::GameObject>, kStops> Stops;
    std::array<engine::Handle<ui::Text>, kStops> StopsGems;
    engine::Handle<ui::Text> TotalGems;
    engine::Handle<ui::Text> TotalTime;
    /** Per stop, the route of the leg that ends there. */
    std::vector<path::OpenPath> Paths;
    engine::Handle<ui::Widget> Train;
    /** Per stop, the marker of the current stop. */
    std::vector<engine::Handle<engine::GameObject>> Cities;
    /** Bound to a term with one value, "time". */
    engine::Handle<l10n::LocalizedText> NextStopTimer;
    engine::Handle<ui::Text> GemsReward;
    engine::Handle<ui::Button> CollectBut;
    engine::Handle<ui::Text> CollectButText;
    engine::Color ActiveTextColor{255, 255, 255, 255};
    engine::Color DisabledTextColor{150, 156, 168, 255};
    /** Per stop of the info panel: passed, current or hidden. */
    std::array<engine::Handle<ui::Image>, kStops> Checkmarks;
    GemsTrainPicture Checkmark;
    GemsTrainPicture CurCity;
    engine::Handle<ui::Image> TrainSprite;
    GemsTrainPicture EmptyTrainSprite;
    GemsTrainPicture GemsTrainSprite;
    /** The reward window. */
    engine::Handle<engine::GameObject> GetGemsBanner;
    engine::Handle<ui::Text> BannerGemsReward;
    engine::Handle<ui::Text> BannerGemsRvReward;
    engine::Handle<ui::Text> RvMultiplier;
    /** Minutes of the leg to stop 0; each later stop adds one. */
    float GemsTrainTime = 15.0f;
    engine::RoutineHandle ShowHideCorutine;

    // --- Bound to buttons ---
    /** Unlocks the train for free once London is open, and starts its first leg. */
    void UnlockTrain();
    void ShowHideGemsTrainInfoFunc();
    /** Opens the reward window; only once the train has arrived. */
    void ShowRewardBanner();
    /** Collects the waiting gems plainly. */
    void CollectFunc();
    /** Collects them tripled after a sponsor break. */
    void CollectButFuncRV();
    /** Closes the reward window; the gems keep waiting. */
    void CloseRewardBanner();

    /** The gems of stop `ind`: 10, twice the stop number, and the prestige levels of city `ind`'s lines. */
    static int32_t GemsForStop(int32_t ind);
    /** The number of stops of a tour: the open cities besides New York. */
    static int32_t StopCount();
    /** Whether the tour calls at stop s: its city is open. */
    static bool OnTour(int32_t s);
    /** The tour's stop after stop s: the next open city, or the first one again. */
    static int32_t NextStop(int32_t s);
    /** Whether the train is unlocked, started and at its stop with gems waiting. */
    static bool Arrived();
    /** The leg's full length in seconds for stop s. */
    float LegSeconds(int32_t s) const { return (GemsTrainTime + static_cast<float>(s)) * 60.0f; }
    /** "{0:D2}h:{1:D2}m:{2:D2}s" of a remaining time, in whole seconds. */
    static std::string TimerText(float seconds);
    /** "h:m" of a number of minutes, without leading zeros. */
    static std::string TourTimeText(int32_t minutes);
    bool InfoAnimating() const { return IsRunning(ShowHideCorutine); }
    bool RewardBannerShown() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    void StartGemTrain();
    void UpdateGemTrainUI();
    void RotationUpdate(engine::Vec3 RotateAt, ui::Widget& TrainTr);
    /** The video's reward callback. */
    void CollectRvReward();
    engine::Routine ShowGemsTrainInfo();
    engine::Routine HideGemsTrainInfo();

    void ShowBanners();
    void PlaceTrain(int32_t s, float p);
    void ShowMarker();
    /** Pays the waiting gems times `factor` once, and starts the next leg. */
    void Collect(int32_t factor);
    /** Moves a leg bound for a locked city on to the tour's next stop. */
    void KeepStopOnTour();
    /** Subtracts the time spent away since the last stamp, and stamps now. */
    void ApplyTimeAway();

    /** Unscaled seconds until the stamp of the time counted is renewed. */
    float stampIn_ = 0.0f;
    /** The arrival has been drawn (panel and gems) since the leg ended. */
    bool arrivedShown_ = false;
};

}  // namespace quill
