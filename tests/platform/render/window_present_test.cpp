/** @file window_present_test.cpp Showing a frame in parts: the merged copies cover every place drawn again,
 * and the window (read back from the X server) shows those places and only those. */
#ifdef QUILL_WITH_RENDER
#include "platform/render/window_present.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/game_window.h"

// Last: X's headers define names (None, Bool) that others use.
#include <SDL2/SDL_syswm.h>
#include <X11/Xutil.h>

namespace quill::render {
namespace {

// Prices a list as its total area plus kCopyPixels for each rectangle, so a merge pays when the
// extra area it takes in is no more than the copies it saves. Overlaps count twice, and an empty
// list costs 0. The product is taken in long.
long Cost(const std::vector<SDL_Rect>& rects) {
    long cost = 0;
    for (const SDL_Rect& r : rects) cost += long{r.w} * r.h + WindowPresent::kCopyPixels;
    return cost;
}

// SDL_PointInRect leaves out the right and bottom edges, so rectangles that touch share no pixel
// and a gap of one pixel between them is noticed.
bool Covered(const std::vector<SDL_Rect>& rects, int x, int y) {
    const SDL_Point p{x, y};
    for (const SDL_Rect& r : rects)
        if (SDL_PointInRect(&p, &r)) return true;
    return false;
}

struct MergeCase {
    const char* what;
    std::vector<SDL_Rect> places;
    size_t copies;
};

TEST(WindowPresentTest, MergedCopiesCoverEveryPlaceAndCostNoMore) {
    // The ragged runs add up to 800 pixels and their bounding box is 40x24 = 960, so 160 extra
    // pixels save three copies. The pop-ups join into 120x30 with no extra area. The counter and
    // the train cover 40,100 pixels but would need a box of 650x1570, so they stay apart.
    const MergeCase cases[] = {
        {"nothing drawn again", {}, 0},
        {"the runs of one train's ragged outline",
         {{100, 40, 24, 4}, {96, 44, 32, 8}, {92, 52, 40, 8}, {96, 60, 32, 4}},
         1},
        {"two pop-ups side by side", {{10, 10, 60, 30}, {70, 10, 60, 30}}, 1},
        {"the cash counter and a train far below it", {{40, 20, 400, 80}, {600, 1500, 90, 90}}, 2},
        {"three trains on three lines", {{0, 0, 200, 200}, {800, 0, 200, 200}, {400, 1600, 200, 200}}, 3},
    };
    for (const MergeCase& c : cases) {
        // MergeForCopy rewrites its argument, so it gets a copy and c.places stays as the
        // reference for cost and coverage.
        std::vector<SDL_Rect> merged = c.places;
        WindowPresent::MergeForCopy(merged);
        EXPECT_EQ(merged.size(), c.copies) << c.what;
        // Equality is allowed because a list with nothing worth joining keeps its cost.
        EXPECT_LE(Cost(merged), Cost(c.places)) << c.what;
        for (const SDL_Rect& r : c.places)
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    ASSERT_TRUE(Covered(merged, x, y)) << c.what << ": pixel " << x << "," << y;
    }
}

/** A window in the display's bottom right corner, clear of the other tests' windows (hidden, or centred),
 * and what the X server shows of it. */
class ShownWindowTest : public ::testing::Test {
  protected:
    static constexpr int kW = 64, kH = 48;
    void SetUp() override {
        std::string why;
        if (!DisplayAvailable(why)) GTEST_SKIP() << why;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Rect display;
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("Quillmore test", display.w - kW - 8, display.h - kH - 8, kW, kH,
                                   SDL_WINDOW_BORDERLESS);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        SDL_SysWMinfo wm;
        // SDL_GetWindowWMInfo reads the version from the struct and fails unless it is filled in
        // first.
        SDL_VERSION(&wm.version);
        if (!SDL_GetWindowWMInfo(window_, &wm) || wm.subsystem != SDL_SYSWM_X11) GTEST_SKIP() << "not on X";
        // The connection belongs to SDL, so TearDown does not close it.
        display_ = wm.info.x11.display;
        xWindow_ = wm.info.x11.window;
        for (int i = 0; i < 10; ++i) SDL_PumpEvents();
    }
    void TearDown() override {
        // The renderer goes before the window it draws into; the null checks matter because
        // TearDown also runs after SetUp skips or fails part way.
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void Fill(const SDL_Rect* r, uint8_t red, uint8_t green, uint8_t blue) {
        SDL_SetRenderDrawColor(sdl_, red, green, blue, 255);
        if (r)
            SDL_RenderFillRect(sdl_, r);
        else
            SDL_RenderClear(sdl_);
    }
    /** What the window shows at (x, y), as 0xRRGGBB. */
    uint32_t Shown(int x, int y) {
        // Waits until the server has handled the requests queued on this connection; False keeps
        // pending events in the queue for SDL.
        XSync(display_, False);
        XImage* image = XGetImage(display_, xWindow_, x, y, 1, 1, AllPlanes, ZPixmap);
        // A failed read gives a value that matches none of the colours expected below, so it shows
        // up as a mismatch.
        if (!image) return 0xDEAD;
        // The mask drops the bits above the 24 colour bits, which would upset the comparison.
        const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFFu);
        XDestroyImage(image);
        return pixel;
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    Display* display_ = nullptr;
    ::Window xWindow_ = 0;
};

TEST_F(ShownWindowTest, AFrameInPartsShowsItsPlacesAndLeavesTheRestAsShown) {
    WindowPresent present(window_, sdl_);
    if (!present.copiesParts()) GTEST_SKIP() << "this driver shows frames by swapping buffers";
    Fill(nullptr, 255, 0, 0);
    EXPECT_EQ(present.Show(false, {}), 1);
    EXPECT_EQ(Shown(5, 5), 0xFF0000u);

    // Two places change in the back buffer; only the top one is listed as drawn again.
    const SDL_Rect top{0, 0, kW, 12}, corner{0, kH - 10, 10, 10};
    // The strip covers rows 0 to 11 and the corner rows 38 to 47, so the probes at (30, 5) and (3,
    // 45) each hit one of them and (30, 30) hits neither.
    Fill(&top, 0, 0, 255);
    Fill(&corner, 0, 255, 0);
    EXPECT_EQ(present.Show(true, {top}), 1);
    // Were rows counted from the bottom, as OpenGL does, the copy would land on rows 36 to 47 and
    // this pixel would still be red.
    EXPECT_EQ(Shown(30, 5), 0x0000FFu) << "the place drawn again, counted from the top";
    EXPECT_EQ(Shown(30, 30), 0xFF0000u);
    EXPECT_EQ(Shown(3, kH - 3), 0xFF0000u) << "a place not listed is not copied";

    // The back buffer kept the whole frame: showing it whole shows both.
    EXPECT_EQ(present.Show(false, {}), 1);
    EXPECT_EQ(Shown(3, kH - 3), 0x00FF00u);
    EXPECT_EQ(Shown(30, 5), 0x0000FFu);
}

TEST(WindowPresentTest, SdlsOwnRendererShowsEveryFrameByASwap) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << why;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // The window can stay hidden because this test checks return values and reads no pixels back.
    SDL_Window* window = SDL_CreateWindow("Quillmore test", 0, 0, 32, 32, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        // The inner scope destroys the presenter before the renderer and window it was given.
        WindowPresent present(window, sdl);
        EXPECT_FALSE(present.copiesParts());
        // Even with a place listed, the result is 0, where the copying path above returns 1 for a
        // single place.
        EXPECT_EQ(present.Show(true, {{0, 0, 8, 8}}), 0);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quill::render
#endif
