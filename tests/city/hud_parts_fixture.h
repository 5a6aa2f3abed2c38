/** @file hud_parts_fixture.h A city HUD with the scene's bonus widgets, beside a hand-built line, with a
 * video service and a set wall clock: what the tests of the HUD's parts start from. */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "city/game_canvas.h"
#include "city/hud_builder.h"
#include "city/missions_canvas.h"
#include "city/shop_multiplier_clock.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "lines/line_fixture.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/local_clock.h"
#include "platform/device/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/bonus_widgets_builder.h"
#include "services/ads_manager.h"
#include "support/mission_point_recorder.h"

namespace quill::test {

using engine::Engine;
using engine::GameObject;

class HudPartsTest : public LineTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        LineTest::SetUp();
        ads::SetActive(&ads_);
        ads::AdsSettings::SetCurrent({});
        device::SetClock(&clock_);
        clock_.Set(std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50)));
        missions_ = &Engine::Get().CreateObject("Missions").AddComponent<test::MissionPointRecorder>();
        wallet_ = &AddWallet(0);
        adsManager_ = &Engine::Get().CreateObject("AdsManager").AddComponent<AdsManager>();
        Step(3);  // the video service starts and loads a video
    }
    void TearDown() override {
        LineTest::TearDown();
        ads::SetActive(nullptr);
        device::SetClock(nullptr);
    }

    static GameCanvas& MakeHud() { return MakeHudWithBonusWidgets(); }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Get().Step(kFrame);
    }
    /** Steps until the HUD offers a bonus (or the limit); the seconds it took. */
    static float UntilOffer(const GameCanvas& hud, float limit = 200.0f) {
        float t = 0.0f;
        while (hud.bonuses.OfferShown() < 0 && t < limit) {
            Step();
            t += kFrame;
        }
        return t;
    }
    static bool Shown(const GameObject* o) { return o && o->activeSelf(); }
    static bool BadgeShown(const GameCanvas& hud, int kind) {
        return Shown(hud.bonuses.BonusTimers[static_cast<size_t>(kind)]->gameObject().parent());
    }
    float Points(MissionType type) const { return missions_->reported[static_cast<size_t>(type)]; }

    ads::ScriptedAds ads_;
    device::FakeLocalClock clock_;
    test::MissionPointRecorder* missions_ = nullptr;
    UiManager* wallet_ = nullptr;
    AdsManager* adsManager_ = nullptr;
};

}  // namespace quill::test
