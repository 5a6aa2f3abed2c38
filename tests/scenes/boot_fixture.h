/** @file boot_fixture.h A headless game for boot and scene-change tests: store, sinks, remote services, log
 * capture. */
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <string_view>

#include "city/sounds_manager.h"
#include "core/analytics_services.h"
#include "economy/ui_manager.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/remote/desktop_remote.h"
#include "platform/remote/remote_document.h"
#include "platform/remote/remote_services.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "scenes/boot_scene.h"
#include "scenes/map_scene.h"
#include "scenes/shop_scene.h"
#include "support/fresh_game.h"

namespace quill::boot_test {

/** Both services answer with every value the boot stores. */
inline constexpr std::string_view kRemoteDocument = R"({
  "remoteValues": { "moneyMult": "2.5", "trainsSpeed": "1.25", "Portuguese": "0", "SimplChinese": "1",
                    "TradChinese": "1", "Arabic": "0", "Spanish": "1", "Russian": "1", "Korean": "0" },
  "remoteConfig": { "PrebidPercent": "30" }
})";

class BootFixture : public test::FreshGameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        FreshGameTest::SetUp();
        analytics::SetActive(&events);
        AnalyticsServices::Reset();
        logs = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
        previousLogger_ = spdlog::default_logger();
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", logs));
    }

    void TearDown() override {
        // The scene's components go first: their last calls still reach the services below.
        FreshGameTest::TearDown();
        remote::SetActive(nullptr, nullptr);
        remoteService.reset();
        analytics::SetActive(nullptr);
        AnalyticsServices::Reset();
        spdlog::set_default_logger(previousLogger_);
    }

    /** The desktop services over a document, pumped at the start of every frame as the game does. */
    remote::DesktopRemote& UseRemote(std::string_view document = kRemoteDocument,
                                     remote::RemoteBehaviour behaviour = {}) {
        remoteService =
            std::make_unique<remote::DesktopRemote>(remote::RemoteDocument::FromText(document), behaviour);
        remote::SetActive(remoteService.get());
        remote::DesktopRemote* r = remoteService.get();
        engine::Engine::Get().AddInputPhase([r] { r->Pump(engine::Time::unscaledTime); });
        return *r;
    }

    /** The boot, the map and the shop as the game has them; cities as bare wallets unless real ones are asked
     * for. */
    static void RegisterScenes() {
        auto& e = engine::Engine::Get();
        e.RegisterScene(scenes::kBootSceneIndex, scenes::kBootSceneName, scenes::BuildBootScene);
        for (int w = 0; w < 12; ++w) {
            e.RegisterScene(UiManager::CitySceneIndex(w), UiManager::cities[static_cast<size_t>(w)],
                            [w](engine::Scene& s) {
                                s.CreateObject("UiManager").AddComponent<UiManager>().sceneWorldInd = w;
                                s.CreateObject("SoundsManager").AddComponent<SoundsManager>();
                            });
        }
        e.RegisterScene(scenes::kMapSceneIndex, "Map", scenes::BuildMapScene);
        e.RegisterScene(scenes::kShopSceneIndex, "Shop", scenes::BuildShopScene);
    }

    static int Active() { return engine::Engine::Get().ActiveSceneIndex(); }

    /** Steps frames until the active scene is no longer `index`; the scaled seconds it took (or the limit).
     */
    static float StepWhileIn(int index, float limitSeconds, float frame = kFrame) {
        float elapsed = 0.0f;
        while (Active() == index && elapsed < limitSeconds) {
            engine::Engine::Get().Step(frame);
            elapsed += frame * engine::Time::timeScale;
        }
        return elapsed;
    }

    static void Steps(int frames, float frame = kFrame) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Step(frame);
    }

    /** Runs `action` during the input phase of one frame, as a button press would, then ends the frame. */
    template <class F>
    void DuringFrame(F action) {
        auto pending = std::make_shared<bool>(true);
        engine::Engine::Get().AddInputPhase([pending, action] {
            if (!*pending) return;
            *pending = false;
            action();
        });
        engine::Engine::Get().Step(kFrame);
    }

    /** Presses the button on the named object of the active scene during one frame. */
    void Press(const std::string& objectName) {
        bool clicked = false;
        DuringFrame([&] {
            engine::GameObject* o = nullptr;
            for (const auto& root : engine::Engine::Get().activeScene()->roots()) {
                if (root->name == objectName) o = root.get();
                if (!o) o = root->Find(objectName);
                if (o) break;
            }
            ui::Button* button = o ? o->GetComponent<ui::Button>() : nullptr;
            ASSERT_NE(button, nullptr) << "no button " << objectName << " in scene " << Active();
            clicked = button->Click();
        });
        EXPECT_TRUE(clicked) << objectName;
    }

    UiManager& Wallet() {
        UiManager* w = UiManager::instance.Get();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    /** Log lines (formatted) that contain the text. */
    int LogCount(std::string_view text) const {
        int n = 0;
        for (const std::string& line : logs->last_formatted())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    std::string AllLogs() const {
        std::string all;
        for (const std::string& line : logs->last_formatted()) all += line;
        return all;
    }

    analytics::MemoryAnalyticsSink events;
    std::unique_ptr<remote::DesktopRemote> remoteService;
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs;

  private:
    std::shared_ptr<spdlog::logger> previousLogger_;
};

}  // namespace quill::boot_test
