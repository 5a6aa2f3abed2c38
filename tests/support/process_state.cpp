/** @file process_state.cpp Resetting the game's process-wide values between tests. */
#include "support/process_state.h"

#include "city/game_canvas.h"
#include "city/missions_canvas.h"
#include "city/sounds_manager.h"
#include "city/tutorial.h"
#include "economy/ui_manager.h"
#include "lines/buildings.h"
#include "lines/trails_manager.h"
#include "lines/trails_mask.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/random.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/haptics/haptics.h"
#include "services/ads_manager.h"

namespace quill::test {

void ResetProcessWideValues() {
    UiManager::instance.Reset();
    UiManager::worldInd = 0;
    UiManager::SpeedMultiplaier = 0.0f;
    UiManager::IncomeMultiplaier = 0.0f;
    UiManager::IncomeBonusRvMultiplaier = -1.0f;
    GameCanvas::instance.Reset();
    GameCanvas::OveralProfitBonus = 1.0f;
    GameCanvas::SpeedBonus = 0.0f;
    GameCanvas::TapBonus = false;
    GameCanvas::BonusTimer = 0.0f;
    GameCanvas::CurBonus = 0;
    MissionsCanvas::instance.Reset();
    SoundsManager::instance.Reset();
    Tutorial::instance.Reset();
    TrailsManager::instance.Reset();
    TrailsMask::instance.Reset();
    Buildings::instance.Reset();
    AdsManager::instance.Reset();
    AdsManager::RewardFunc = nullptr;
    AdsManager::analiticsKey.clear();
    AdsManager::IntersectialAdDelay = -1.0f;
    engine::Input::backPressed = false;
    engine::Input::pointerEvents.clear();
    engine::Time::timeScale = 1.0f;
    device::Random::ClearScript();
    haptics::SetEnabled(true);
    haptics::ResetCounts();
    audio::AudioListener::SetVolume(1.0f);
}

}  // namespace quill::test
