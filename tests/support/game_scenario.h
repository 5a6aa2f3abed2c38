/** @file game_scenario.h A whole game headless: the real scene table over a memory save, scripted
 * sponsor breaks and a wall clock that moves with the frames. */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/device/local_clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "scenes/scene_table.h"
#include "support/fresh_game.h"

namespace quill::test {

class GameScenarioTest : public FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        device::SetClock(&clock_);
        UseAds(ads_);
        scenes::RegisterGameScenes();
    }
    /** Plays n frames of 1/60 s; the wall clock moves on with them. */
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Get().Step(1.0f / 60.0f);
            engine::Input::EndFrame();
            clock_.Advance(std::chrono::microseconds(16667));
        }
    }
    /**
     * Presses the button on `o` during a frame's input phase, as a player's tap does, so a scene
     * it loads waits for the frame's end. True when the button took the press.
     */
    bool PressInFrame(engine::GameObject* o) {
        auto* button = o ? o->GetComponent<ui::Button>() : nullptr;
        if (!button) return false;
        auto clicked = std::make_shared<int>(-1);
        engine::Engine::Get().AddInputPhase([button, clicked] {
            if (*clicked == -1) *clicked = button->Click() ? 1 : 0;
        });
        Frames(2);
        return *clicked == 1;
    }
    /** The object of that name among the active scene's objects, or null. */
    static engine::GameObject* Named(const char* name) {
        return engine::Engine::Get().activeScene()->Find(name);
    }

    ads::ScriptedAds ads_;
    device::FakeLocalClock clock_{std::chrono::system_clock::time_point{} + std::chrono::hours(20000 * 24)};
};

}  // namespace quill::test
