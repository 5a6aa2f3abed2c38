/** @file still_drawing_test.cpp A city drawn with every speed-up (the still texture, only the changed places,
 * the atlas's cells, kept line triangles, texts and pictures, a window held in its texture) looks exactly
 * like the same city drawn with one of them switched off, or with nothing kept between frames, every frame
 * while buildings rise, a new line is revealed, a window opens over the dimmed city, the window changes size
 * under it, it stands and closes (needs a display). */
#ifdef QUILL_WITH_RENDER
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "city/settings_canvas.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "lines/buildings.h"
#include "lines/trails_manager.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/scripted_ads.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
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
    std::vector<uint32_t> pixels;
    ~View() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    /** Reads the frame drawn into `pixels`. */
    void ReadPixels() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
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

/** What the second window draws without; everything else it draws as the first one does. */
struct Case {
    const char* name;
    bool Renderer::SpeedUps::*off;
    bool Renderer::SpeedUps::*alsoOff;
    /** Pixels the two may differ by: without the atlas, or without a train's cell, a turned shape's feathered
     * edge lies a part of a pixel apart (some 20 trains on 270x480 pixels show up to 500 such pixels, and
     * with every other shape drawn as triangles, a thousand). */
    int allowed;
    bool moreTriangles;  // it saves triangles, so frames without it send more
};

/** Named in the test's listing by its name, not its bytes. */
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    // Nothing kept from one frame to the next: every frame drawn whole, back to front.
    {"KeepingNothing", &Renderer::SpeedUps::stillLayer, &Renderer::SpeedUps::partialRedraw, 0, true},
    {"WithoutStillLayer", &Renderer::SpeedUps::stillLayer, nullptr, 0, true},
    {"WithoutPartialRedraw", &Renderer::SpeedUps::partialRedraw, nullptr, 0, true},
    // A train's cell is made for each new turn it takes, so in its first seconds it costs triangles.
    {"WithoutGroupedTrains", &Renderer::SpeedUps::groupedTrains, nullptr, 700, false},
    {"WithoutShapeAtlas", &Renderer::SpeedUps::shapeAtlas, nullptr, 1500, true},
    {"WithoutLineCache", &Renderer::SpeedUps::lineCache, nullptr, 0, false},
    {"WithoutTextCache", &Renderer::SpeedUps::textCache, nullptr, 0, false},
    {"WithoutArtCache", &Renderer::SpeedUps::artCache, nullptr, 0, false},
    {"WithoutInterfaceLayer", &Renderer::SpeedUps::interfaceLayer, nullptr, 0, false},
};

class StillDrawingTest : public ::testing::TestWithParam<Case> {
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
        // Three full lines, and a fourth to build: every kind of drawing, lines crossing, some 20 trains.
        save_.SetInt(keys::City(0, keys::CityField::Tracks), 3);
        save_.SetInt(keys::City(0, keys::CityField::BuildinsPoint), 6);
        for (int t = 0; t < 5; ++t) {
            save_.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), 5);
            save_.SetInt(keys::Line(0, t, keys::LineField::StationsCount), 5);
        }
        // As the game does for a window this small: llvmpipe rasterises in this thread, without handing each
        // of the short draws to workers and waiting for them; and, as its window is, without the depth and
        // stencil buffers the flat drawing never uses.
        setenv("LP_NUM_THREADS", "0", 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        kept_ = std::make_unique<View>();
        other_ = std::make_unique<View>();
        for (View* v : {kept_.get(), other_.get()}) {
            // A quarter of the game's default window: every drawing still shows, at a quarter of the pixels.
            v->window = SDL_CreateWindow("Quillmore test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                         270, 480, SDL_WINDOW_RESIZABLE);
            ASSERT_NE(v->window, nullptr) << SDL_GetError();
            v->sdl = SDL_CreateRenderer(v->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            ASSERT_NE(v->sdl, nullptr) << SDL_GetError();
            v->renderer = std::make_unique<Renderer>(v->sdl, QUILL_SOURCE_DATA_DIR);
        }
        const Case& c = GetParam();
        other_->renderer->speedUps.*c.off = false;
        if (c.alsoOff) other_->renderer->speedUps.*c.alsoOff = false;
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
        other_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void UpdateSize() {
        SDL_PumpEvents();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(kept_->sdl, &w, &h);
        engine::Screen::width = w;
        engine::Screen::height = h;
    }

    /** Both windows to `w` by `h`, once the display has made them that size. */
    void Resize(int w, int h) {
        for (View* v : {kept_.get(), other_.get()}) SDL_SetWindowSize(v->window, w, h);
        const Uint32 until = SDL_GetTicks() + 2000;
        auto sized = [&](View* v) {
            int vw = 0, vh = 0;
            SDL_GetRendererOutputSize(v->sdl, &vw, &vh);
            return vw == w && vh == h;
        };
        while (!(sized(kept_.get()) && sized(other_.get())) && SDL_GetTicks() < until) {
            SDL_PumpEvents();
            SDL_Delay(1);
        }
        ASSERT_TRUE(sized(kept_.get()) && sized(other_.get())) << "the windows did not take the new size";
        UpdateSize();
    }

    /** Steps `frames` frames of `frameTime` seconds, each drawn in both windows and compared. */
    void Run(int frames, const char* what, float frameTime = kFrame) {
        const Case& c = GetParam();
        for (int f = 0; f < frames; ++f) {
            engine::Engine::Get().Step(frameTime);
            kept_->renderer->DrawFrame();
            other_->renderer->DrawFrame();
            if (counting_) {
                withOff_ += other_->renderer->lastCounts().triangles;
                allOn_ += kept_->renderer->lastCounts().triangles;
            }
            kept_->ReadPixels();
            other_->ReadPixels();
            EXPECT_LE(Differing(kept_->pixels, other_->pixels), c.allowed) << what << ", frame " << f;
            SDL_RenderPresent(kept_->sdl);
            SDL_RenderPresent(other_->sdl);
        }
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    store::MemoryStore save_;
    ads::ScriptedAds ads_;
    store::SaveStore* previous_ = nullptr;
    std::unique_ptr<View> kept_, other_;
    bool counting_ = false;
    int64_t withOff_ = 0, allOn_ = 0;
};

TEST_P(StillDrawingTest, DrawsTheSameCityThroughChanges) {
    const Case& c = GetParam();
    // The still texture and the atlas fill, and the window is found to keep its pixels (three frames drawn
    // whole); after that a frame without the speed-up costs what it saves.
    Run(5, "the city standing");
    counting_ = true;
    Run(7, "the city standing");
    counting_ = false;
    if (c.moreTriangles) {
        EXPECT_GT(withOff_, allOn_) << "without it, frames send more triangles";
    }
    EXPECT_GT(kept_->renderer->stillDrawings(), 10u) << "the map and its lines come from the still texture";
    EXPECT_FALSE(kept_->renderer->redrawnRects().empty()) << "only the changed places were drawn again";

    // The seventh building point raises the first building in the very frame it is earned.
    ASSERT_NE(Buildings::instance.Get(), nullptr);
    Buildings::instance->AddBuildingPoint();
    Run(3, "a building rising");

    // A fourth line is bought: its reveal sweeps in, masked, over the next frames (long frames, a few steps
    // of the sweep each), then its stations show.
    save_.SetInt(keys::City(0, keys::CityField::Tracks), 4);
    ASSERT_NE(TrailsManager::instance.Get(), nullptr);
    TrailsManager::instance->AddTrail();
    Run(12, "a line revealed", 4 * kFrame);

    // The settings window opens over the dimmed city, and the window changes size under it: every drawing
    // moves. Then it stands: once it stood for half a second its widgets come from one texture, laid over the
    // trains running under it, and the places under its panel are not drawn at all. Most of that wait the
    // game is paused (as for a video), so that nothing moves under the window.
    auto* settings = engine::Engine::Get().activeScene()->FindComponent<SettingsCanvas>();
    ASSERT_NE(settings, nullptr);
    settings->ShowSettingsWindow();
    Run(5, "a window opened over the city");
    ASSERT_NO_FATAL_FAILURE(Resize(225, 400));
    Run(5, "a window over the city, resized");
    engine::Time::timeScale = 0.0f;
    Run(InterfaceLayer::kFramesToKeep - 4, "a window over the paused city");
    engine::Time::timeScale = 1.0f;
    Run(3, "a window standing over the city");
    EXPECT_GT(kept_->renderer->heldWidgets(), 5u) << "the panel and its texts come from the texture";
    // A payment changes the cash counter under the window's dim: the texture is laid over it.
    ASSERT_NE(UiManager::instance.Get(), nullptr);
    UiManager::instance->AddCoinFunc(1000, 0, false);
    Run(3, "the cash counter changing under the window");
    EXPECT_GT(kept_->renderer->heldWidgets(), 5u) << "a change behind the window leaves it held";

    // Closed, the whole city shows again, with the trains where they went meanwhile under the panel.
    settings->CloseSettingsWindow();
    Run(3, "the window closed");
    EXPECT_EQ(kept_->renderer->heldWidgets(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, StillDrawingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quill::render
#endif
