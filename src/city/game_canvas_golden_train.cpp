/** @file game_canvas_golden_train.cpp The golden train window of the city HUD: its reward, plain or five
 * times after a sponsor break. */
#include <spdlog/spdlog.h>

#include "city/game_canvas.h"
#include "core/feature_hub.h"
#include "economy/costs_data.h"
#include "economy/ui_manager.h"
#include "lines/trails_manager.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

namespace quill {

namespace {

constexpr int32_t kVideoFactor = 5;

void RequestIntersectional() { hub::RequestIntersectional(); }

}  // namespace

void GameCanvas::ShowGoldenTrainWindow() {
    SetShown(GoldenMetroWindow, true);
    GoldenTrainReward = CostsData::GoldenMetroReward();
    goldenRewardPending_ = true;
    if (GoldenMetroRewardText) GoldenMetroRewardText->text = CostsData::MoneyToString(GoldenTrainReward);
    if (GoldenMetroRewardRvText)
        GoldenMetroRewardRvText->text =
            CostsData::MoneyToString(UiManager::GetMultipliedMoney(GoldenTrainReward, kVideoFactor));
}

void GameCanvas::GetGoldenTrainReward() {
    // One golden train pays once, however quickly the collect button is pressed again.
    if (!goldenRewardPending_) return;
    goldenRewardPending_ = false;
    hub::AddMissionPoint(MissionType::CatchGoldenTrain, 1.0f);
    hub::PlaySound(SoundCue::MoneySound);
    if (UiManager* wallet = UiManager::instance.Get()) wallet->AddCoinFunc(GoldenTrainReward, false);
    if (TrailsManager* lines = TrailsManager::instance.Get()) lines->HideGoldenTrain();
    SetShown(GoldenMetroWindow, false);
    RequestIntersectional();
}

void GameCanvas::GetGoldenTrainRvReward() {
    if (!goldenRewardPending_) return;
    hub::PlaySound(SoundCue::ClickSound);
    hub::ShowRewardedAd(BoundReward(this, &GameCanvas::GoldenTrainRvReward), "rv_double_train");
}

void GameCanvas::GoldenTrainRvReward() {
    // A reward that arrives after the train was collected by the plain button pays nothing more.
    if (!goldenRewardPending_) {
        spdlog::info("Golden train video reward ignored: the train was already collected");
        return;
    }
    goldenRewardPending_ = false;
    hub::AddMissionPoint(MissionType::CatchGoldenTrain, 1.0f);
    hub::PlaySound(SoundCue::MoneySound);
    if (UiManager* wallet = UiManager::instance.Get())
        wallet->AddCoinFunc(UiManager::GetMultipliedMoney(GoldenTrainReward, kVideoFactor), false);
    if (TrailsManager* lines = TrailsManager::instance.Get()) lines->HideGoldenTrain();
    SetShown(GoldenMetroWindow, false);
}

void GameCanvas::CloseGoldenTrainWindow() {
    hub::PlaySound(SoundCue::ClickSound);
    SetShown(GoldenMetroWindow, false);
    RequestIntersectional();
}

}  // namespace quill
