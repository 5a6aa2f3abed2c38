/** @file city_hud_fixture.h A city scene built headless with its real HUD, for the HUD's tests and scenarios.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "city/game_canvas.h"
#include "city/sounds_manager.h"
#include "core/save_keys.h"
#include "economy/button_setup.h"
#include "economy/ui_manager.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/device/link_opener.h"
#include "platform/device/store_page.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/interface_input.h"
#include "platform/ui/text.h"
#include "scenes/city_scene.h"
#include "scenes/scene_table.h"
#include "support/fresh_game.h"
#include "support/mission_point_recorder.h"
#include "support/process_state.h"

namespace quill::test {

/** City 0 (or another) loaded through the scene table on a fresh in-memory save. */
class CityHudTest : public FreshGameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        FreshGameTest::SetUp();
        ads::SetActive(&ads_);
        Restart();
    }

    /** A new run on an empty save, as a fresh install starts. */
    void Restart() {
        engine::Engine::Get().Reset();
        save_.DeleteAll();
        ads::AdsSettings::SetCurrent({});
        ResetProcessWideValues();
        engine::Screen::width = 540;
        engine::Screen::height = 960;
        ui::InstallInterfaceInput();
        scenes::RegisterGameScenes();
        device::SetStorePageLink("https://quillmore.example/store");
        device::SetLinkOpener([this](const std::string& link) {
            opened_.push_back(link);
            return true;
        });
    }

    /** Opens city w with whatever the save holds now, and runs its first frame. */
    void OpenCity(int w = 0) {
        engine::Engine::Get().LoadScene(scenes::CitySceneIndex(w));
        Step();
        // The newest missions receiver wins: the mission points reach this recorder from now on.
        missions_ = &Scene().CreateObject("MissionPointRecorder").AddComponent<MissionPointRecorder>();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Step(kFrame);
    }

    GameCanvas& Hud() const { return *GameCanvas::instance.Get(); }
    UiManager& Wallet() const { return *UiManager::instance.Get(); }
    engine::Scene& Scene() const { return *engine::Engine::Get().activeScene(); }
    SoundsManager& Sounds() const { return *Scene().FindComponent<SoundsManager>(); }
    float Points(MissionType type) const { return missions_->reported[static_cast<size_t>(type)]; }
    static ui::Button& ButtonOf(const UpgradeBut& but) { return *but.upgradeBut->Button.Get(); }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const UpgradeBut& but) { return Shown(&but.upgradeBut->gameObject()); }
    /** The button inside a window or hint, found by its object's name. */
    ui::Button* Find(engine::GameObject* root, std::string_view name) const {
        engine::GameObject* o = root ? root->Find(name) : nullptr;
        return o ? o->GetComponent<ui::Button>() : nullptr;
    }

    int CityInt(keys::CityField field, int def = 1, int w = 0) const {
        return save_.GetInt(keys::City(w, field), def);
    }
    std::string Balance() const { return save_.GetString(keys::Money, "0"); }
    bool BalanceNonNegative() { return save_.ReadNumber(keys::Money, "0").Sign() >= 0; }
    void SetBalance(const std::string& digits) { save_.SetString(keys::Money, digits); }

    ads::ScriptedAds ads_;
    analytics::MemoryAnalyticsSink sink_;
    analytics::ScopedActiveSink activeSink_{sink_};
    std::vector<std::string> opened_;
    MissionPointRecorder* missions_ = nullptr;
};

}  // namespace quill::test
