/** @file shape_batch_test.cpp A stroked line covers exactly the pixels of a thick line through its points,
 * round at sharp turns and open ends, outside its one-pixel feather; a smooth loop costs six triangles a
 * point (needs a display). */
#ifdef QUILL_WITH_RENDER
#include "platform/render/shape_batch.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/game_window.h"

namespace quill::render {
namespace {

constexpr int kCanvasSide = 120;
constexpr float kPi = 3.14159265358979f;

/** How far p lies from the line through `points` (closed: back to the first). */
float Distance(Vec2 p, const std::vector<Vec2>& points, bool closed) {
    float best = 1e9f;
    const size_t n = points.size(), segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % n], d = b - a, ap = p - a;
        const float len2 = d.x * d.x + d.y * d.y;
        const float t = len2 > 0 ? std::clamp((ap.x * d.x + ap.y * d.y) / len2, 0.0f, 1.0f) : 0.0f;
        const Vec2 q = a + d * t;
        best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
    }
    return best;
}

struct StrokeCase {
    const char* what;
    std::vector<Vec2> points;
    bool closed;
    float width;
};

std::vector<Vec2> Arc(float from, float to, int count) {
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1);
        out.push_back({60.0f + 40.0f * std::cos(a), 60.0f + 40.0f * std::sin(a)});
    }
    return out;
}

TEST(ShapeBatchTest, AStrokeCoversTheThickLineThroughItsPoints) {
    std::vector<Vec2> loop = Arc(0.0f, 2.0f * kPi, 121);
    loop.pop_back();  // closed: the last point is the first
    const StrokeCase cases[] = {
        {"a smooth loop", loop, true, 9.0f},
        {"a smooth loop ending where it starts", Arc(0.0f, 2.0f * kPi, 121), true, 9.0f},
        {"a square (sharp corners)", {{20, 20}, {100, 20}, {100, 100}, {20, 100}}, true, 10.0f},
        {"an open arc (round ends)", Arc(0.3f, 4.0f, 60), false, 7.0f},
        {"an open zigzag", {{15, 100}, {40, 20}, {60, 95}, {80, 25}, {105, 100}}, false, 8.0f},
        {"a thin line", Arc(0.0f, 3.0f, 40), false, 1.5f},
    };
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << why;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window =
        SDL_CreateWindow("Quillmore test", 0, 0, kCanvasSide, kCanvasSide, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasSide, kCanvasSide);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    SDL_SetRenderTarget(sdl, target);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    std::vector<uint32_t> pixels(kCanvasSide * kCanvasSide);
    for (const StrokeCase& c : cases) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        ShapeBatch batch;
        batch.Stroke(c.points, c.width, c.closed, {255, 255, 255, 255});
        const int triangles = batch.Flush(sdl);
        EXPECT_GT(triangles, 0) << c.what;
        const float half = c.width * 0.5f;
        int wrong = 0;
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kCanvasSide * 4);
        for (int y = 0; y < kCanvasSide; ++y)
            for (int x = 0; x < kCanvasSide; ++x) {
                const float d = Distance({x + 0.5f, y + 0.5f}, c.points, c.closed);
                const uint32_t level = pixels[static_cast<size_t>(y * kCanvasSide + x)] & 0xFF;
                // Inside the line, full; a pixel beyond it and its feather, untouched.
                if ((d <= half - 1.0f && level != 255) || (d >= half + 1.0f && level != 0)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
    // A smooth loop is one strip: six triangles a point, no disc at its joins.
    ShapeBatch batch;
    batch.Stroke(loop, 9.0f, true, {255, 255, 255, 255});
    EXPECT_EQ(batch.Flush(sdl), 6 * static_cast<int>(loop.size()));
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quill::render
#endif
