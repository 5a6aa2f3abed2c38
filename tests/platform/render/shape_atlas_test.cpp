/** @file shape_atlas_test.cpp A shape drawn from the atlas shows the pixels its triangles would (needs a
 * display): exactly when unturned, within the anti-aliasing of its edge when turned. */
#ifdef QUILL_WITH_RENDER
#include "platform/render/shape_atlas.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/game_window.h"
#include "platform/render/quad_batch.h"
#include "platform/render/shape_batch.h"

namespace quill::render {
namespace {

// Draws one shape two ways into a 96 by 96 texture, once as triangles and once from an atlas cell,
// and compares the two pictures channel by channel. The fixture holds the window, renderer, target
// texture and atlas that the drawing helpers share; a new cell is asked for over two frames before
// it is used. Unturned shapes must match within a small tolerance, while turned ones and stacks
// may differ visibly only beside partly covered pixels. The last test leaves pictures alone and
// checks when a cell or a key is granted or refused.
constexpr int kSide = 96;

struct ShapeCase {
    const char* what;
    ShapeAtlas::Shape shape;
    Vec2 r;
    float corner, ring;
    Vec2 center;
    // Counter-clockwise on screen, since y grows downwards: at 90 degrees the point (1, 0) lands
    // at (0, -1), above the centre.
    float degrees;
};

class ShapeAtlasTest : public ::testing::Test {
  protected:
    // A skip or a failed ASSERT returns at once and the test body does not run, but TearDown still
    // does, so it can meet members that are still null.
    void SetUp() override {
        std::string why;
        if (!DisplayAvailable(why)) GTEST_SKIP() << why;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("Quillmore test", 0, 0, kSide, kSide, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSide, kSide);
        ASSERT_NE(target_, nullptr) << SDL_GetError();
        atlas_ = std::make_unique<ShapeAtlas>(sdl_);
    }
    void TearDown() override {
        // The atlas was built on the renderer and goes first. The target goes before the renderer
        // too, because SDL frees a renderer's textures along with it and the pointer would then be
        // stale.
        atlas_.reset();
        if (target_) SDL_DestroyTexture(target_);
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    /** Clears the target to the ground colour; returns its pixels after `draw` ran on it. */
    template <typename Draw>
    std::vector<uint32_t> Drawn(Draw draw) {
        return DrawnOn(target_, kSide, kSide, draw);
    }
    /** As Drawn, on a target `w` by `h` pixels. */
    template <typename Draw>
    std::vector<uint32_t> DrawnOn(SDL_Texture* target, int w, int h, Draw draw) {
        SDL_SetRenderTarget(sdl_, target);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, 0xE9, 0xE5, 0xDC, 255);
        SDL_RenderClear(sdl_);
        draw();
        std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), w * 4);
        SDL_SetRenderTarget(sdl_, nullptr);
        return out;
    }

    /** The shape as the renderer draws it with triangles. */
    std::vector<uint32_t> AsTriangles(const ShapeCase& c, Color color) {
        return Drawn([&] {
            const float a = c.degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
            auto place = [&](std::vector<Vec2> pts) {
                for (Vec2& p : pts) p = {c.center.x + p.x * cs + p.y * sn, c.center.y - p.x * sn + p.y * cs};
                return pts;
            };
            ShapeBatch batch;
            if (c.shape == ShapeAtlas::Shape::Circle) {
                batch.FillConvex(place(EllipsePoints({0, 0}, c.r)), color);
            } else if (c.shape == ShapeAtlas::Shape::Ring) {
                const auto outer = EllipsePoints({0, 0}, c.r);
                std::vector<Vec2> inner;
                for (size_t i = 0, n = outer.size(); i < n; ++i) {
                    const float t = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(n);
                    inner.push_back({(c.r.x - c.ring) * std::cos(t), (c.r.y - c.ring) * std::sin(t)});
                }
                batch.FillBand(place(outer), place(inner), color);
            } else {
                batch.FillConvex(place(RoundedRectPoints(-c.r.x, -c.r.y, 2 * c.r.x, 2 * c.r.y, c.corner)),
                                 color);
            }
            batch.Flush(sdl_);
        });
    }

    /** The shape from its atlas cell, once a second frame has asked for it. */
    std::vector<uint32_t> FromAtlas(const ShapeCase& c, Color color, bool& had) {
        const float a = c.degrees * 3.14159265f / 180.0f;
        const float cs = c.degrees == 0.0f ? 1.0f : std::cos(a), sn = c.degrees == 0.0f ? 0.0f : std::sin(a);
        ShapeAtlas::Key key;
        had = ShapeAtlas::KeyFor(c.shape, c.r, c.corner, c.ring, c.center, ShapeAtlas::Turned(cs, sn), key);
        for (int frame = 0; frame < 2; ++frame) {
            atlas_->Want(key);
            atlas_->DrawMissing();
        }
        had = had && atlas_->Has(key);
        return Drawn([&] {
            QuadBatch quads;
            atlas_->Add(key, c.center, cs, sn, color, quads, nullptr);
            quads.Flush(sdl_);
        });
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<ShapeAtlas> atlas_;
};

/** Pixels where a channel differs by more than `by`, and the largest difference. */
int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int by, int& largest) {
    // A pixel counts once however many channels differ, while `largest` also takes in differences
    // of `by` or less. Alpha is left out, and `b` must be at least as long as `a`.
    int n = 0;
    largest = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        bool differs = false;
        for (int shift : {0, 8, 16}) {
            const int d =
                std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF));
            largest = std::max(largest, d);
            differs = differs || d > by;
        }
        n += differs ? 1 : 0;
    }
    return n;
}

/**
 * Of the pixels where `other` differs visibly from `reference`, how many lie off a feathered edge: neither
 * they nor a neighbour are partly covered in `reference`, that is near none of its `solid` colours
 * (ground, and the inside of each shape). `visible` counts the visibly different pixels.
 */
int OffTheEdge(const std::vector<uint32_t>& reference, const std::vector<uint32_t>& other,
               const std::vector<uint32_t>& solid, int& visible, int w = kSide, int h = kSide) {
    auto near = [](uint32_t p, uint32_t q) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 2)
                return false;
        return true;
    };
    auto partly = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const uint32_t p = reference[static_cast<size_t>(y * w + x)];
        return std::none_of(solid.begin(), solid.end(), [&](uint32_t s) { return near(p, s); });
    };
    int offEdge = 0;
    visible = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y * w + x);
            int d = 0;
            if (Differing({reference[i]}, {other[i]}, 5, d) == 0) continue;
            ++visible;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) edge = edge || partly(x + dx, y + dy);
            offEdge += edge ? 0 : 1;
        }
    return offEdge;
}

TEST_F(ShapeAtlasTest, AnUnturnedShapeShowsExactlyThePixelsOfItsTriangles) {
    const ShapeCase cases[] = {
        {"a station's disc between pixels",
         ShapeAtlas::Shape::Circle,
         {7.918f, 7.918f},
         0,
         0,
         {40.37f, 50.61f},
         0},
        {"a station's ring", ShapeAtlas::Shape::Ring, {7.918f, 7.918f}, 0, 3.17f, {30.5f, 31.25f}, 0},
        {"a building", ShapeAtlas::Shape::RoundedRect, {21.3f, 12.7f}, 2.9f, 0, {47.81f, 44.02f}, 0},
        {"a square-cornered panel", ShapeAtlas::Shape::RoundedRect, {30.0f, 10.0f}, 0, 0, {48.0f, 48.0f}, 0},
    };
    const Color color{46, 127, 224, 235};
    // The texture made by the first cells, or before any (as the window makes it before its first frame).
    for (const bool madeBefore : {false, true}) {
        atlas_ = std::make_unique<ShapeAtlas>(sdl_);
        if (madeBefore) atlas_->MakeTextureNow();
        EXPECT_EQ(atlas_->texture() != nullptr, madeBefore);
        for (const ShapeCase& c : cases) {
            bool had = false;
            const auto atlas = FromAtlas(c, color, had);
            ASSERT_TRUE(had) << c.what;
            int largest = 0;
            EXPECT_EQ(Differing(AsTriangles(c, color), atlas, 5, largest), 0)
                << c.what << (madeBefore ? ", texture made before" : "") << ", largest " << largest;
        }
    }
}

TEST_F(ShapeAtlasTest, ATurnedShapeDiffersOnlyInTheAntiAliasingOfItsEdge) {
    const ShapeCase train{
        "a train on a curve", ShapeAtlas::Shape::RoundedRect, {12.5f, 5.5f}, 4.9f, 0, {48.3f, 47.6f}, 33.0f};
    const Color color{222, 64, 58, 255};
    bool had = false;
    const auto atlas = FromAtlas(train, color, had);
    ASSERT_TRUE(had);
    const auto triangles = AsTriangles(train, color);
    int largest = 0;
    EXPECT_GT(Differing(triangles, atlas, 0, largest), 0) << "sampled smoothly, not the same pixels";
    EXPECT_LT(largest, 100) << "never more than a part of one pixel's coverage";
    // A pixel that differs visibly lies on the feathered edge: it or a neighbour is partly covered.
    int visible = 0;
    const int offEdge = OffTheEdge(triangles, atlas,
                                   {triangles[0], triangles[static_cast<size_t>(48 * kSide + 48)]}, visible);
    EXPECT_GT(visible, 0);
    EXPECT_EQ(offEdge, 0) << "of " << visible << " visibly different pixels";
}

TEST_F(ShapeAtlasTest, AStackLooksLikeItsShapesDrawnOneAfterAnother) {
    // A train: three shadow layers of its turned pill, each a little lower on screen and darker, then its
    // body and a light window band on it.
    const ShapeCase pill{"a train", ShapeAtlas::Shape::RoundedRect, {12.5f, 5.5f}, 4.9f, 0, {46.3f, 45.6f},
                         33.0f};
    constexpr int kShapes = 5;
    const Color colors[kShapes] = {
        {120, 40, 36, 255}, {100, 33, 30, 255}, {80, 26, 24, 255}, {222, 64, 58, 255}, {255, 255, 255, 235}};
    const Vec2 body = pill.center + Vec2{0.0f, 1.25f};
    const Vec2 at[kShapes] = {pill.center, body, pill.center + Vec2{0.0f, 2.5f}, body, body};
    const float a = pill.degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    ShapeAtlas::Key shape, band;
    ASSERT_TRUE(ShapeAtlas::KeyFor(pill.shape, pill.r, pill.corner, 0, pill.center, true, shape));
    ASSERT_TRUE(ShapeAtlas::KeyFor(pill.shape, {9.0f, 2.1f}, 1.6f, 0, body, true, band));
    const ShapeAtlas::Key shapes[kShapes] = {shape, shape, shape, shape, band};
    for (int frame = 0; frame < 2; ++frame) {
        atlas_->Want(shape);
        atlas_->Want(band);
        atlas_->DrawMissing();
    }
    if (!atlas_->premultiplied()) GTEST_SKIP() << "this renderer keeps plain cells only";
    ShapeAtlas::StackKey stack;
    ASSERT_TRUE(atlas_->StackKeyFor(shapes, colors, at, kShapes, cs, sn, stack));
    for (int frame = 0; frame < 2; ++frame) {
        atlas_->Want(stack);
        atlas_->DrawMissing();
    }
    ASSERT_TRUE(atlas_->Has(stack));
    const auto oneByOne = Drawn([&] {
        QuadBatch quads;
        for (int k = 0; k < kShapes; ++k) atlas_->Add(shapes[k], at[k], cs, sn, colors[k], quads, nullptr);
        quads.Flush(sdl_);
    });
    const auto together = Drawn([&] {
        QuadBatch quads;
        atlas_->Add(stack, at[0], cs, sn, quads);
        quads.Flush(sdl_);
    });
    int largest = 0;
    EXPECT_GT(Differing(oneByOne, together, 5, largest), 0) << "the copies are laid a little apart";
    EXPECT_LT(largest, 100) << "never more than a part of one pixel's coverage";
    // A pixel that differs visibly lies on a feathered edge: it or a neighbour is partly covered, in the
    // colour of no shape (the band's inside is its colour over the body's).
    auto argb = [](Color c) { return uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; };
    std::vector<uint32_t> solid = {oneByOne[0], oneByOne[static_cast<size_t>(47 * kSide + 46)]};
    for (int k = 0; k < 4; ++k) solid.push_back(argb(colors[k]));
    int visible = 0;
    const int offEdge = OffTheEdge(oneByOne, together, solid, visible);
    EXPECT_EQ(offEdge, 0) << "of " << visible << " visibly different pixels";
    for (const Vec2 p : {Vec2{46.0f, 47.0f}, Vec2{53.0f, 46.0f}}) {  // the band, the body beside it
        const size_t i = static_cast<size_t>(p.y) * kSide + static_cast<size_t>(p.x);
        EXPECT_EQ(Differing({oneByOne[i]}, {together[i]}, 1, largest), 0) << "the later shapes on top";
    }

    // What cannot be one cell.
    const Vec2 far[2] = {pill.center, pill.center + Vec2{0.0f, ShapeAtlas::kFarthestLayer + 1.0f}};
    const Vec2 many[ShapeAtlas::kMostLayers + 1] = {};
    const Color manyColors[ShapeAtlas::kMostLayers + 1] = {};
    ShapeAtlas::Key manyShapes[ShapeAtlas::kMostLayers + 1];
    for (auto& k : manyShapes) k = shape;
    ShapeAtlas::Key unturned;
    ASSERT_TRUE(ShapeAtlas::KeyFor(pill.shape, pill.r, pill.corner, 0, pill.center, false, unturned));
    const ShapeAtlas::Key mixed[2] = {shape, unturned};
    ShapeAtlas::StackKey key;
    EXPECT_FALSE(atlas_->StackKeyFor(mixed, colors, at, 2, cs, sn, key))
        << "an unturned shape lands on pixels";
    EXPECT_FALSE(atlas_->StackKeyFor(shapes, colors, at, 1, cs, sn, key)) << "one shape";
    EXPECT_FALSE(atlas_->StackKeyFor(manyShapes, manyColors, many, ShapeAtlas::kMostLayers + 1, cs, sn, key))
        << "more than the most shapes";
    EXPECT_FALSE(atlas_->StackKeyFor(shapes, colors, far, 2, cs, sn, key)) << "too far apart";
}

TEST_F(ShapeAtlasTest, APanelTooLargeForOneCellShowsThePixelsOfItsTrianglesFromASmallerCell) {
    // A window's panel and the like at 1080x1920, each drawn whole and then place after place (the changed
    // places of a frame: across a corner, a side, the stretched middle), as the triangles are under a
    // scissor.
    constexpr int kW = 1000, kH = 1300;
    struct PanelCase {
        const char* what;
        Vec2 r;
        float corner;
        Vec2 center;
    };
    const PanelCase cases[] = {
        {"the welcome-back window between pixels", {451.3f, 612.55f}, 28.6f, {480.4f, 650.7f}},
        {"its shadow, on whole pixels", {450.0f, 600.0f}, 16.0f, {470.0f, 640.0f}},
        {"a wide pill, stretched one way only", {430.25f, 24.5f}, 40.0f, {470.6f, 300.3f}},
        {"a tall square-cornered bar", {12.25f, 420.5f}, 0.0f, {500.1f, 620.45f}},
        {"corners too large for the shorter side", {440.0f, 300.7f}, 900.0f, {480.0f, 640.2f}},
    };
    const SDL_Rect places[] = {{0, 0, kW, kH}, {20, 30, 60, 70}, {300, 35, 200, 900}, {900, 1200, 40, 90}};
    SDL_Texture* big = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
    ASSERT_NE(big, nullptr) << SDL_GetError();
    const Color color{252, 248, 240, 242};
    for (const PanelCase& c : cases) {
        const auto inside = DrawnOn(big, kW, kH, [&] {
            ShapeBatch batch;
            batch.FillConvex(RoundedRectPoints(0, 0, kW, kH, 0), color);
            batch.Flush(sdl_);
        });
        const uint32_t argb = inside[static_cast<size_t>(kH / 2 * kW + kW / 2)];
        ShapeAtlas::Key key;
        ASSERT_TRUE(ShapeAtlas::PanelKeyFor(c.r, c.corner, c.center, key)) << c.what;
        EXPECT_LE(std::max(key.rx, key.ry), ShapeAtlas::kLargestPanel) << c.what;
        EXPECT_LT(key.rx * key.ry, 0.8f * c.r.x * c.r.y) << c.what << ": a cell smaller than the panel";
        for (int frame = 0; frame < 2; ++frame) {
            atlas_->Want(key);
            atlas_->DrawMissing();
        }
        ASSERT_TRUE(atlas_->Has(key)) << c.what;
        for (const SDL_Rect& place : places) {
            const auto triangles = DrawnOn(big, kW, kH, [&] {
                SDL_RenderSetClipRect(sdl_, &place);
                ShapeBatch batch;
                batch.FillConvex(
                    RoundedRectPoints(c.center.x - c.r.x, c.center.y - c.r.y, 2 * c.r.x, 2 * c.r.y, c.corner),
                    color);
                batch.Flush(sdl_);
                SDL_RenderSetClipRect(sdl_, nullptr);
            });
            const auto cells = DrawnOn(big, kW, kH, [&] {
                QuadBatch quads;
                EXPECT_TRUE(atlas_->AddPanel(key, c.r, c.center, color, quads, &place));
                quads.Flush(sdl_);
            });
            // The same pixels; but where the triangles of a long panel meet at a sharp point (a pill's
            // ends), the rasteriser rounds them a little otherwise than a short one's: a few pixels of
            // the feathered edge, by a few steps.
            int largest = 0, visible = 0;
            const int differing = Differing(triangles, cells, 5, largest);
            EXPECT_LE(differing, 8) << c.what << ", place at " << place.x << "," << place.y;
            EXPECT_LE(largest, 12) << c.what << ", place at " << place.x << "," << place.y;
            EXPECT_EQ(OffTheEdge(triangles, cells, {triangles[0], argb}, visible, kW, kH), 0) << c.what;
        }
    }
    SDL_DestroyTexture(big);

    ShapeAtlas::Key key;
    EXPECT_FALSE(ShapeAtlas::PanelKeyFor({900.0f, 900.0f}, 600.0f, {0, 0}, key)) << "a corner too large";
    EXPECT_FALSE(ShapeAtlas::PanelKeyFor({NAN, 500.0f}, 10.0f, {0, 0}, key));
    EXPECT_FALSE(ShapeAtlas::PanelKeyFor({500.0f, 500.0f}, 10.0f, {INFINITY, 0}, key));
}

// DrawMissing also ends a frame here: calling it with no Want before it lets a frame pass in which
// nothing was asked for.
TEST_F(ShapeAtlasTest, AShapeSeenInOneFrameOnlyGetsNoCellAndLargeTurnedOnesNone) {
    ShapeAtlas::Key key;
    ASSERT_TRUE(
        ShapeAtlas::KeyFor(ShapeAtlas::Shape::Circle, {9.0f, 9.0f}, 0, 0, {20.2f, 20.7f}, false, key));
    atlas_->Want(key);
    atlas_->DrawMissing();
    EXPECT_FALSE(atlas_->Has(key)) << "a pulse changes its size every frame; it stays triangles";
    atlas_->Want(key);
    atlas_->DrawMissing();
    EXPECT_TRUE(atlas_->Has(key)) << "asked for two frames in a row";

    // A pulse shows the same sizes every time it runs: a size asked for again a few frames later gets its
    // cell, one last asked for too long ago is new again.
    ShapeAtlas::Key pulse, once;
    // The radii differ by just 0.25, and the two must still get keys of their own; otherwise the
    // later request for `pulse` would count for `once` as well.
    ASSERT_TRUE(
        ShapeAtlas::KeyFor(ShapeAtlas::Shape::Ring, {7.5f, 7.5f}, 0, 2.0f, {30.4f, 20.7f}, false, pulse));
    ASSERT_TRUE(
        ShapeAtlas::KeyFor(ShapeAtlas::Shape::Ring, {7.75f, 7.75f}, 0, 2.0f, {30.4f, 20.7f}, false, once));
    atlas_->Want(pulse);
    atlas_->Want(once);
    atlas_->DrawMissing();
    // Twelve frames without a request. The earlier one must still be remembered, so that a single
    // new one is enough for the cell.
    for (int f = 0; f < 12; ++f) atlas_->DrawMissing();
    atlas_->Want(pulse);
    atlas_->DrawMissing();
    EXPECT_TRUE(atlas_->Has(pulse)) << "the next pulse's frame of this size";
    // By the time `once` is asked for again, 2 * kFramesBetweenClears + 14 frames have ended since
    // its first request, and that request no longer counts.
    for (int f = 0; f < 2 * ShapeAtlas::kFramesBetweenClears; ++f) atlas_->DrawMissing();
    atlas_->Want(once);
    atlas_->DrawMissing();
    EXPECT_FALSE(atlas_->Has(once)) << "last asked for long ago";
    EXPECT_FALSE(
        ShapeAtlas::KeyFor(ShapeAtlas::Shape::RoundedRect, {200.0f, 20.0f}, 4, 0, {0, 0}, true, key));
    EXPECT_TRUE(ShapeAtlas::KeyFor(ShapeAtlas::Shape::RoundedRect, {200.0f, 20.0f}, 4, 0, {0, 0}, false, key,
                                   ShapeAtlas::kLargestPanel));
    // NaN fails every ordered comparison, so a check of the form r > limit would let it through;
    // the key must be refused all the same.
    EXPECT_FALSE(ShapeAtlas::KeyFor(ShapeAtlas::Shape::Circle, {NAN, 3.0f}, 0, 0, {0, 0}, false, key));
}

TEST_F(ShapeAtlasTest, AScenesFirstFrameGivesEveryShapeItsCellAtOnce) {
    ShapeAtlas::Key first, later;
    ASSERT_TRUE(
        ShapeAtlas::KeyFor(ShapeAtlas::Shape::Circle, {9.0f, 9.0f}, 0, 0, {20.2f, 20.7f}, false, first));
    ASSERT_TRUE(
        ShapeAtlas::KeyFor(ShapeAtlas::Shape::Ring, {7.5f, 7.5f}, 0, 2.0f, {30.4f, 20.7f}, false, later));
    atlas_->AdmitAtFirstSight(true);
    atlas_->Want(first);
    atlas_->DrawMissing();
    EXPECT_TRUE(atlas_->Has(first)) << "wanted once, on the scene's first frame";
    atlas_->AdmitAtFirstSight(false);
    atlas_->Want(later);
    atlas_->DrawMissing();
    EXPECT_FALSE(atlas_->Has(later)) << "after it, a shape seen once stays triangles";
}

TEST_F(ShapeAtlasTest, ShapesOfManyHeightsShareShelvesSoTheTextureHoldsThemAll) {
    // Panels of every height from 8 to 400 pixels, tallest first: a shelf for each height would need five
    // times the texture's height; sharing the shelves of taller shapes they take a third of it.
    std::vector<ShapeAtlas::Key> keys;
    for (float half = 200.0f; half >= 4.0f; half -= 4.0f) {
        ShapeAtlas::Key key;
        ASSERT_TRUE(ShapeAtlas::KeyFor(ShapeAtlas::Shape::RoundedRect, {4.0f, half}, 2.0f, 0.0f, {0.0f, 0.0f},
                                       false, key, ShapeAtlas::kLargestPanel));
        keys.push_back(key);
    }
    for (int frame = 0; frame < 2; ++frame) {
        for (const ShapeAtlas::Key& key : keys) atlas_->Want(key);
        atlas_->DrawMissing();
    }
    const auto held =
        std::count_if(keys.begin(), keys.end(), [&](const auto& key) { return atlas_->Has(key); });
    EXPECT_EQ(held, static_cast<long>(keys.size()));
}

}  // namespace
}  // namespace quill::render
#endif
