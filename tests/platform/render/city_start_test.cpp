/** @file city_start_test.cpp A city's first frames (needs a display): its first frame draws its shapes from
 * the atlas at once, so the second already takes what stands still (the map, the buildings, the lines) from
 * the still texture. */
#ifdef QUILL_WITH_RENDER
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/save_keys.h"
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

TEST(CityStartTest, TheSecondFrameKeepsTheMapTheBuildingsAndTheLines) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << why;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    store::MemoryStore save;
    store::SaveStore* previous = store::HasActive() ? &store::Active() : nullptr;
    ads::ScriptedAds ads;
    engine::Engine::Get().Reset();
    store::SetActive(&save);
    ads::SetActive(&ads);
    ads::AdsSettings::SetCurrent({});
    quill::test::ResetProcessWideValues();
    // Five full lines and every building raised.
    save.SetInt(keys::City(0, keys::CityField::Tracks), 5);
    save.SetInt(keys::City(0, keys::CityField::BuildinsPoint), 1000);
    for (int t = 0; t < 5; ++t) {
        save.SetInt(keys::Line(0, t, keys::LineField::TrainsCount), 5);
        save.SetInt(keys::Line(0, t, keys::LineField::StationsCount), 5);
    }
    setenv("LP_NUM_THREADS", "0", 0);
    SDL_Window* window = SDL_CreateWindow("Quillmore test", 0, 0, 270, 480, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    SDL_GetRendererOutputSize(sdl, &engine::Screen::width, &engine::Screen::height);
    ui::InstallInterfaceInput();
    scenes::RegisterGameScenes();
    {
        Renderer renderer(sdl, QUILL_SOURCE_DATA_DIR);
        constexpr float kFrame = 1.0f / 60.0f;
        engine::Engine::Get().LoadScene(scenes::CitySceneIndex(0));
        auto frame = [&] {
            engine::Engine::Get().Step(kFrame);
            renderer.DrawFrame();
            SDL_RenderPresent(sdl);
        };
        frame();
        EXPECT_EQ(renderer.stillDrawings(), 0u) << "the first frame is drawn directly";
        frame();
        const size_t second = renderer.stillDrawings();
        for (int f = 0; f < 60; ++f) frame();
        // A second later the texture holds the map, the buildings and the lines (a station that stood still
        // in the first two frames may have pulsed since): the second frame held them all already.
        EXPECT_GT(renderer.stillDrawings(), 40u);
        EXPECT_GE(second, renderer.stillDrawings());
    }
    engine::Engine::Get().Reset();
    quill::test::ResetProcessWideValues();
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ads::SetActive(nullptr);
    store::SetActive(previous);
}

}  // namespace
}  // namespace quill::render
#endif
