/** @file renderer_smoke_test.cpp Opens a real window on the demo scene and saves a screenshot (needs a
 * display). */
#ifdef QUILL_WITH_RENDER
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/visuals.h"
#include "platform/render/demo_scene.h"
#include "platform/render/game_window.h"
#include "platform/render/renderer.h"

namespace quill::render {
namespace {

TEST(RendererSmokeTest, DrawsTheDemoSceneAndSavesAScreenshot) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << why;
    engine::Engine::Get().Reset();
    engine::Engine::Get().RegisterScene(0, "Demo", demo::BuildDemo);
    engine::Engine::Get().LoadScene(0);
    const std::string shot = (std::filesystem::temp_directory_path() / "quill_renderer_smoke.png").string();
    std::filesystem::remove(shot);
    WindowOptions options;
    options.frames = 3;
    options.screenshotPath = shot;
    EXPECT_EQ(RunGameWindow(options), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    // The first upgrade button's body is where its layout puts it, and the bare map shows the clear colour.
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    const float scale = std::sqrt(image->w / 540.0f * image->h / 960.0f);
    auto pixel = [&](float x, float y) {
        const int px = std::clamp(static_cast<int>(x), 0, image->w - 1),
                  py = std::clamp(static_cast<int>(y), 0, image->h - 1);
        const auto* row = static_cast<const uint8_t*>(image->pixels) + py * image->pitch;
        return engine::Color{row[px * 4], row[px * 4 + 1], row[px * 4 + 2], row[px * 4 + 3]};
    };
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4;
    };
    const engine::Color button = pixel(image->w * 0.5f - 212 * scale, image->h - 40 * scale);
    EXPECT_TRUE(near(button, engine::Color::FromHex("#2F7FE0")))
        << int(button.r) << "," << int(button.g) << "," << int(button.b);
    const engine::Color ground = pixel(4 * scale, 300 * scale);
    EXPECT_TRUE(near(ground, options.clearColor))
        << int(ground.r) << "," << int(ground.g) << "," << int(ground.b);
    SDL_FreeSurface(image);
    engine::Engine::Get().Reset();
}

TEST(RendererTest, APulsingScaleIsDrawnAtAFewSizesAndAWholeScaleAsItIs) {
    engine::Engine::Get().Reset();
    engine::GameObject& o = engine::Engine::Get().CreateObject("Station");
    // Any pulse, at any frame times: its scales from 1 to 1.2 are drawn at 27 sizes at most, each within half
    // a step of the scale.
    std::set<float> drawn;
    uint32_t state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 1664525u + 1013904223u;
        const float s = 1.0f + 0.2f * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        o.localScale = {s, s, s};
        const engine::Vec3 d = Renderer::DrawnScale(o);
        ASSERT_NEAR(d.x, s, 0.5f / Renderer::kScaleSteps + 1e-6f);
        drawn.insert(d.x);
    }
    EXPECT_LE(drawn.size(), 27u);
    o.localScale = {1.0f, 2.0f, 1.0f};
    const engine::Vec3 whole = Renderer::DrawnScale(o);
    EXPECT_EQ(whole.x, 1.0f);
    EXPECT_EQ(whole.y, 2.0f);
    engine::Engine::Get().Reset();
}

TEST(RendererTest, CopiesOfATurnedShapeUnderOneParentGoToTheRasteriserAsOneQuad) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << why;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("Quillmore test", 0, 0, 160, 160, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    const int screenW = engine::Screen::width, screenH = engine::Screen::height;
    engine::Screen::width = engine::Screen::height = 160;
    engine::Engine::Get().Reset();
    {
        // A turned train's shadow: three layers under one parent, side by side in the drawing order, each a
        // step lower on screen whichever way the train turns.
        engine::GameObject& train = engine::Engine::Get().CreateObject("Train");
        engine::GameObject& shadow = train.CreateChild("Shadow");
        std::vector<engine::GameObject*> layers;
        for (int k = 0; k < 3; ++k) {
            engine::GameObject& layer = shadow.CreateChild("Layer " + std::to_string(k));
            auto& s = layer.AddComponent<engine::Sprite>();
            s.shape = engine::Sprite::Shape::RoundedRect;
            s.size = {0.26f, 0.13f};
            s.cornerRadius = 0.06f;
            s.color = {static_cast<uint8_t>(120 - 20 * k), 40, 36, 255};
            s.sortingOrder = 18;
            layers.push_back(&layer);
        }
        auto turn = [&](float degrees) {
            train.localRotation = degrees;
            for (int k = 0; k < 3; ++k)
                layers[static_cast<size_t>(k)]->SetPosition({0.0f, -0.1f * static_cast<float>(k), 0.0f});
        };
        Renderer renderer(sdl, "data");
        renderer.keepStill = false;
        renderer.partialRedraw = false;
        turn(33.0f);
        // The first frames draw each layer (as triangles, then from the atlas) until the stack has its cell.
        for (int frame = 0; frame < 6; ++frame) renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 2) << "the clear, then one quad for the three layers";
        EXPECT_EQ(renderer.lastCounts().calls, 2);

        // Turned another way, the layers lie otherwise in the train's frame: a cell of its own, made the
        // second frame it is asked for.
        turn(95.0f);
        renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 3 * 2) << "each layer from its own cell";
        renderer.DrawFrame();
        renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 2);
        // A turn within the same step shares that cell.
        turn(96.0f);
        renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 2);
    }
    engine::Engine::Get().Reset();
    engine::Screen::width = screenW;
    engine::Screen::height = screenH;
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quill::render
#endif
