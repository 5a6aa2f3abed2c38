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
#include <vector>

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
        const engine::Vec3 d = DrawnScale(o);
        ASSERT_NEAR(d.x, s, 0.5f / kScaleSteps + 1e-6f);
        drawn.insert(d.x);
    }
    EXPECT_LE(drawn.size(), 27u);
    o.localScale = {1.0f, 2.0f, 1.0f};
    const engine::Vec3 whole = DrawnScale(o);
    EXPECT_EQ(whole.x, 1.0f);
    EXPECT_EQ(whole.y, 2.0f);
    engine::Engine::Get().Reset();
}

TEST(RendererWindowTest, ATurnedTrainGoesToTheRasteriserAsOneQuadUnlessAnotherOverlapsIt) {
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
        // Trains as the city builds them: three shadow layers under one object, each a step lower on screen
        // whichever way the train turns, then the body and a window band, drawn in that order for all trains.
        struct Train {
            engine::GameObject* object;
            std::vector<engine::GameObject*> layers;
        };
        auto shape = [](engine::GameObject& o, Vec2 size, engine::Color color, int order) {
            auto& s = o.AddComponent<engine::Sprite>();
            s.shape = engine::Sprite::Shape::RoundedRect;
            s.size = size;
            s.cornerRadius = size.y * 0.45f;
            s.color = color;
            s.sortingOrder = order;
        };
        auto makeTrain = [&](const char* name) {
            Train t{&engine::Engine::Get().CreateObject(name), {}};
            engine::GameObject& shadow = t.object->CreateChild("Shadow");
            for (int k = 0; k < 3; ++k) {
                t.layers.push_back(&shadow.CreateChild("Layer " + std::to_string(k)));
                shape(*t.layers.back(), {0.26f, 0.13f}, {static_cast<uint8_t>(120 - 20 * k), 40, 36, 255},
                      18);
            }
            shape(*t.object, {0.26f, 0.13f}, {222, 64, 58, 255}, 20);
            shape(t.object->CreateChild("Windows"), {0.19f, 0.05f}, {255, 255, 255, 235}, 21);
            return t;
        };
        auto place = [](Train& t, float x, float degrees) {
            t.object->localPosition = {x, 0.0f, 0.0f};
            t.object->localRotation = degrees;
            for (int k = 0; k < 3; ++k)
                t.layers[static_cast<size_t>(k)]->SetPosition({x, -0.1f * static_cast<float>(k), 0.0f});
        };
        Train a = makeTrain("Train A"), b = makeTrain("Train B");
        place(a, -2.0f, 33.0f);
        place(b, 2.0f, 33.0f);
        Renderer renderer(sdl, "data");
        renderer.speedUps.stillLayer = false;
        renderer.speedUps.partialRedraw = false;
        // The first frames draw each shape (as triangles, then from the atlas) until a train has its cell.
        for (int frame = 0; frame < 6; ++frame) renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 2 * 2) << "the clear, then one quad a train";
        EXPECT_EQ(renderer.lastCounts().calls, 2);

        // Turned another way, the layers lie otherwise in the train's frame: a cell of its own, made the
        // second frame it is asked for; a turn within the same step shares it.
        place(a, -2.0f, 95.0f);
        renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 5 * 2 + 2) << "train A shape by shape from its cells";
        renderer.DrawFrame();
        renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 2 * 2);
        place(a, -2.0f, 96.0f);
        renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 2 * 2);

        // Overlapping, each train's body is drawn after the other's shadow: shape by shape, in order.
        place(a, 1.9f, 33.0f);
        for (int frame = 0; frame < 3; ++frame) renderer.DrawFrame();
        EXPECT_EQ(renderer.lastCounts().triangles, 2 + 2 * 5 * 2);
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
