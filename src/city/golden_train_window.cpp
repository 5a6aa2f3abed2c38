/** @file golden_train_window.cpp The golden train window of the city HUD: its reward, plain or five times
 * after a sponsor break. */
#include "city/golden_train_window.h"

#include <spdlog/spdlog.h>

#include "city/game_canvas.h"
#include "city/hud_widgets.h"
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

using hud_widgets::SetShown;

}  // namespace

void GoldenTrainWindow::ShowGoldenTrainWindow() {
    SetShown(GoldenMetroWindow, true);
    GoldenTrainReward = CostsData::GoldenMetroReward();
    pending_ = true;
    if (GoldenMetroRewardText) GoldenMetroRewardText->text = CostsData::MoneyToString(GoldenTrainReward);
    if (GoldenMetroRewardRvText)
        GoldenMetroRewardRvText->text =
            CostsData::MoneyToString(UiManager::GetMultipliedMoney(GoldenTrainReward, kVideoFactor));
}

void GoldenTrainWindow::GetGoldenTrainReward() {
    // One golden train pays once, however quickly the collect button is pressed again.
    if (!pending_) return;
    pending_ = false;
    hub::AddMissionPoint(MissionType::CatchGoldenTrain, 1.0f);
    hub::PlaySound(SoundCue::MoneySound);
    if (UiManager* wallet = UiManager::instance.Get()) wallet->AddCoinFunc(GoldenTrainReward, false);
    if (TrailsManager* lines = TrailsManager::instance.Get()) lines->HideGoldenTrain();
    SetShown(GoldenMetroWindow, false);
    RequestIntersectional();
}

void GoldenTrainWindow::GetGoldenTrainRvReward() {
    if (!pending_) return;
    hub::PlaySound(SoundCue::ClickSound);
    hub::ShowRewardedAd(BoundReward(&hud_, &GameCanvas::GoldenTrainRvReward), "rv_double_train");
}

void GoldenTrainWindow::GoldenTrainRvReward() {
    // A reward that arrives after the train was collected by the plain button pays nothing more.
    if (!pending_) {
        spdlog::info("Golden train video reward ignored: the train was already collected");
        return;
    }
    pending_ = false;
    hub::AddMissionPoint(MissionType::CatchGoldenTrain, 1.0f);
    hub::PlaySound(SoundCue::MoneySound);
    if (UiManager* wallet = UiManager::instance.Get())
        wallet->AddCoinFunc(UiManager::GetMultipliedMoney(GoldenTrainReward, kVideoFactor), false);
    if (TrailsManager* lines = TrailsManager::instance.Get()) lines->HideGoldenTrain();
    SetShown(GoldenMetroWindow, false);
}

void GoldenTrainWindow::CloseGoldenTrainWindow() {
    hub::PlaySound(SoundCue::ClickSound);
    SetShown(GoldenMetroWindow, false);
    RequestIntersectional();
}

}  // namespace quill
