/** @file still_drawing_test.cpp A full city drawn with everything kept (still texture, kept line triangles,
 * only the changed places) looks exactly like the same city drawn whole every frame, while buildings
 * rise, a new line is revealed, a window opens over the dimmed city and the window changes size; and
 * like the city drawn with any one speed-up switched off (needs a display). */
#ifdef QUILL_WITH_RENDER
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "city/settings_canvas.h"
#include "core/save_keys.h"
#include "lines/buildings.h"
#include "lines/trails_manager.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/render/game_window.h"
#include "platform/render/renderer.h"
#include "platform/store/save_store.h"
#include "platform/ui/interface_input.h"
#include "scenes/city_scene.h"
#include "scenes/scene_table.h"
#include "support/process_state.h"

namespace quill::render {
namespace {

/** One window with its own renderer. */
struct View {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;
    ~View() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    std::vector<uint32_t> Pixels() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        return out;
    }
};

/** Pixels where a channel differs by more than 2% (anti-aliasing may round a step apart). */
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int ca = static_cast<int>((a[i] >> shift) & 0xFF),
                      cb = static_cast<int>((b[i] >> shift) & 0xFF);
            if (std::abs(ca - cb) > 5) {
                ++n;
                break;
            }
        }
    return n;
}

class StillDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!DisplayAvailable(why)) GTEST_SKIP() << why;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        engine::Engine::Get().Reset();
        previous_ = store::HasActive() ? &store::Active() : nullptr;
        store::SetActive(&save_);
        ads::SetActive(&ads_);
        ads::AdsSettings::SetCurrent({});
        quill::test::ResetProcessWideValues();
        save_.SetInt(keys::City(0, keys::CityField::Tracks), 4);
        save_.SetInt(keys::City(0, keys::CityField::BuildinsPoint), 6);
        for (int t = 0; t < 5; ++t) {
            save_.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), 5);
            save_.SetInt(keys::Line(0, t, keys::LineField::StationsCount), 5);
        }
        // As the game does for a window this small: llvmpipe rasterises in this thread, without handing each
        // of the short draws to workers and waiting for them.
        setenv("LP_NUM_THREADS", "0", 0);
        kept_ = std::make_unique<View>();
        whole_ = std::make_unique<View>();
        for (View* v : {kept_.get(), whole_.get()}) {
            // A quarter of the game's default window: every drawing still shows, at a quarter of the pixels.
            v->window = SDL_CreateWindow("Quillmore test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                         270, 480, SDL_WINDOW_RESIZABLE);
            ASSERT_NE(v->window, nullptr) << SDL_GetError();
            v->sdl = SDL_CreateRenderer(v->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            ASSERT_NE(v->sdl, nullptr) << SDL_GetError();
            v->renderer = std::make_unique<Renderer>(v->sdl, QUILL_SOURCE_DATA_DIR);
        }
        whole_->renderer->speedUps.stillLayer = false;
        whole_->renderer->speedUps.partialRedraw = false;
        UpdateSize();
        ui::InstallInterfaceInput();
        scenes::RegisterGameScenes();
        engine::Engine::Get().LoadScene(scenes::CitySceneIndex(0));
        engine::Engine::Get().Step(kFrame);
    }

    void TearDown() override {
        engine::Engine::Get().Reset();
        quill::test::ResetProcessWideValues();
        ads::SetActive(nullptr);
        store::SetActive(previous_);
        kept_.reset();
        whole_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void UpdateSize() {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(kept_->sdl, &w, &h);
        engine::Screen::width = w;
        engine::Screen::height = h;
    }

    /** Steps, draws both windows and returns how many pixels tell them apart on the worst frame (more than
     * `allowed` fails). */
    int Run(int frames, const char* what, int allowed = 0) {
        int worst = 0;
        for (int f = 0; f < frames; ++f) {
            engine::Engine::Get().Step(kFrame);
            kept_->renderer->DrawFrame();
            whole_->renderer->DrawFrame();
            const int diff = Differing(kept_->Pixels(), whole_->Pixels());
            EXPECT_LE(diff, allowed) << what << ", frame " << f;
            worst = std::max(worst, diff);
            SDL_RenderPresent(kept_->sdl);
            SDL_RenderPresent(whole_->sdl);
        }
        return worst;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    store::MemoryStore save_;
    ads::ScriptedAds ads_;
    store::SaveStore* previous_ = nullptr;
    std::unique_ptr<View> kept_, whole_;
};

TEST_F(StillDrawingTest, KeptDrawingLooksLikeWholeDrawingThroughChanges) {
    Run(45, "the city standing");
    EXPECT_GT(kept_->renderer->stillDrawings(), 10u) << "the map and its lines come from the still texture";
    EXPECT_FALSE(kept_->renderer->redrawnRects().empty()) << "only the changed places were drawn again";

    // The seventh building point raises the first building in the very frame it is earned.
    ASSERT_NE(Buildings::instance.Get(), nullptr);
    Buildings::instance->AddBuildingPoint();
    Run(3, "a building rising");

    // A fifth line is bought: its reveal sweeps in, masked, over the next frames.
    save_.SetInt(keys::City(0, keys::CityField::Tracks), 5);
    ASSERT_NE(TrailsManager::instance.Get(), nullptr);
    TrailsManager::instance->AddTrail();
    Run(50, "a line revealed");

    // The settings window opens over the dimmed city, the city still moving under it.
    auto* settings = engine::Engine::Get().activeScene()->FindComponent<SettingsCanvas>();
    ASSERT_NE(settings, nullptr);
    settings->ShowSettingsWindow();
    Run(20, "a window over the city");

    for (View* v : {kept_.get(), whole_.get()}) SDL_SetWindowSize(v->window, 225, 400);
    UpdateSize();
    Run(5, "after a resize");
}

TEST_F(StillDrawingTest, AWindowHeldInItsTextureLooksLikeItDrawnOverTheMovingCity) {
    // The settings window stands still over the dimmed city while the trains run under it: after half a
    // second its widgets come from one texture, and the places under its panel are not drawn at all.
    auto* settings = engine::Engine::Get().activeScene()->FindComponent<SettingsCanvas>();
    ASSERT_NE(settings, nullptr);
    settings->ShowSettingsWindow();
    Run(40, "a window standing over the city");
    EXPECT_GT(kept_->renderer->heldWidgets(), 5u) << "the panel and its texts come from the texture";

    // Closed, the whole city shows again, with the trains where they went meanwhile under the panel.
    settings->CloseSettingsWindow();
    Run(3, "the window closed");
    EXPECT_EQ(kept_->renderer->heldWidgets(), 0u);
}

TEST_F(StillDrawingTest, EachSpeedUpSwitchedOffDrawsTheSameCity) {
    // The second window draws with one speed-up off, everything else on, both from fresh renderers, while the
    // trains run. Without the atlas, or without a train's cell, a turned shape's feathered edge lies a part
    // of a pixel apart: about 25 trains on 270x480 pixels show some 600 such pixels.
    struct Case {
        const char* what;
        bool Renderer::SpeedUps::*off;
        int allowed;
        bool moreTriangles;  // it saves triangles, so a frame without it sends more
    };
    const Case cases[] = {
        {"still layer", &Renderer::SpeedUps::stillLayer, 0, true},
        {"partial redraw", &Renderer::SpeedUps::partialRedraw, 0, true},
        // A train's cell is made for each new turn it takes, so in its first seconds it costs triangles.
        {"grouped trains", &Renderer::SpeedUps::groupedTrains, 1000, false},
        {"shape atlas", &Renderer::SpeedUps::shapeAtlas, 1500, true},
        {"line cache", &Renderer::SpeedUps::lineCache, 0, false},
        {"text cache", &Renderer::SpeedUps::textCache, 0, false},
        {"art cache", &Renderer::SpeedUps::artCache, 0, false},
        {"interface layer", &Renderer::SpeedUps::interfaceLayer, 0, false},
    };
    for (const Case& c : cases) {
        for (View* v : {kept_.get(), whole_.get()})
            v->renderer = std::make_unique<Renderer>(v->sdl, QUILL_SOURCE_DATA_DIR);
        whole_->renderer->speedUps.*c.off = false;
        int64_t withOff = 0, allOn = 0;
        for (int f = 0; f < 40; ++f) {
            Run(1, c.what, c.allowed);
            if (f < 20) continue;  // the still texture and the atlas fill first
            withOff += whole_->renderer->lastCounts().triangles;
            allOn += kept_->renderer->lastCounts().triangles;
        }
        if (c.moreTriangles) {
            EXPECT_GT(withOff, allOn) << c.what;
        }
    }
}

}  // namespace
}  // namespace quill::render
#endif
