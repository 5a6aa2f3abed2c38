/** @file widget_test.cpp Anchored layout of widgets and canvas scaling at several window sizes. */
#include "platform/ui/widget.h"

#include <cmath>
#include <string>

#include "ui_fixture.h"

namespace quill::ui {
namespace {

// Builds widgets under a canvas in memory and compares the rectangles, scales, visibility and
// colours they report with values worked out by hand. Each test creates its objects inside the
// callback given to Build, keeps pointers to them, then changes the window size, a local scale or
// an active flag and asks again. The window size is shared static state in engine::Screen, so a
// size set by one step holds for the queries after it. The expected rectangles rest on a 540x960
// canvas, where one canvas unit is one pixel.
struct LayoutCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect at540x960;    // scale 1
    Rect at1080x1920;  // scale 2
};

// Rects in screen pixels, origin top left; layout is in canvas units with y up.
const LayoutCase kCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {100, 50},
     {220, 455, 100, 50},
     {440, 910, 200, 100}},
    {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 20, 100, 50}, {20, 40, 200, 100}},
    {"bottom right, pivot at its corner",
     {1, 0},
     {1, 0},
     {1, 0},
     {-5, 5},
     {60, 40},
     {475, 915, 60, 40},
     {950, 1830, 120, 80}},
    {"offset up from the centre",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 100},
     {40, 40},
     {250, 360, 40, 40},
     {500, 720, 80, 80}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-40, -60},
     {20, 30, 500, 900},
     {40, 60, 1000, 1800}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 0, 540, 100}, {0, 0, 1080, 200}},
};

class WidgetLayoutTest : public UiTest {};

// The label is streamed into each check because the callers loop over tables, and a failure would
// otherwise not say which case broke. The tolerance is a hundredth of a pixel, enough for float
// rounding but not for a layout that is one pixel off.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

TEST_F(WidgetLayoutTest, AnchorsPivotsAndSizesAtTwoWindowSizes) {
    std::vector<Widget*> widgets;
    Build([&](engine::GameObject& canvas) {
        for (const auto& c : kCases) {
            auto& w = canvas.CreateChild(c.name).AddComponent<Widget>();
            w.anchorMin = c.anchorMin;
            w.anchorMax = c.anchorMax;
            w.pivot = c.pivot;
            w.anchoredPosition = c.position;
            w.sizeDelta = c.size;
            // Pushed in the order of kCases, so index i below pairs a widget with its own expected
            // rectangle.
            widgets.push_back(&w);
        }
    });
    for (size_t i = 0; i < std::size(kCases); ++i)
        ExpectRect(widgets[i]->ScreenRect(), kCases[i].at540x960, kCases[i].name);
    // Only the window changes here; the same widgets are asked again with no frame stepped in
    // between, so ScreenRect has to reflect the new size at the time of the call.
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    for (size_t i = 0; i < std::size(kCases); ++i)
        ExpectRect(widgets[i]->ScreenRect(), kCases[i].at1080x1920,
                   std::string(kCases[i].name) + " at 1080x1920");
}

TEST_F(WidgetLayoutTest, ChildrenAnchorInTheirParentAndFollowItsScale) {
    Widget* panel = nullptr;
    Widget* child = nullptr;
    Build([&](engine::GameObject& canvas) {
        panel = &canvas.CreateChild("Panel").AddComponent<Widget>();
        panel->Place({0.5f, 0.5f}, {0, 0}, {200, 100});  // 170..370 x 430..530
        child = &panel->gameObject().CreateChild("Corner").AddComponent<Widget>();
        child->Place({1, 1}, {-10, -10}, {20, 20});  // in the panel's top right corner
    });
    // The panel's top right corner is at (370, 430) on screen. Ten units in from it puts the
    // child's right edge at 360 and its top at 440, so with a size of 20 it starts at x 340. This
    // holds only if Place puts the pivot at the anchor point.
    ExpectRect(child->ScreenRect(), {340, 440, 20, 20}, "inside the panel");
    // A pop-up at half scale shrinks about the panel's pivot (the screen centre), children too.
    panel->gameObject().localScale = {0.5f, 0.5f, 1};
    ExpectRect(panel->ScreenRect(), {220, 455, 100, 50}, "scaled panel");
    // Distances from the centre (270, 480) halve: x is 270 + (340 - 270) / 2 = 305 and y is 480 +
    // (440 - 480) / 2 = 460.
    ExpectRect(child->ScreenRect(), {305, 460, 10, 10}, "child of the scaled panel");
    EXPECT_FLOAT_EQ(child->PixelScale().x, 0.5f);
    // An object without a widget passes its parent's rectangle through.
    panel->gameObject().localScale = {1, 1, 1};
    auto& plain = panel->gameObject().CreateChild("Group");
    auto& inner = plain.CreateChild("Inner").AddComponent<Widget>();
    inner.Stretch();
    ExpectRect(inner.ScreenRect(), panel->ScreenRect(), "through a plain object");
}

// Match 0 takes the width ratio to the 540x960 reference, match 1 the height ratio, and values
// between blend them geometrically. At 1080x960 the ratios are 2 and 1, so a match of 0.5 gives
// the square root of 2, where a plain average would give 1.5.
TEST_F(WidgetLayoutTest, CanvasScaleBlendsWidthAndHeight) {
    Canvas* canvas = nullptr;
    Build([&](engine::GameObject& root) { canvas = root.GetComponent<Canvas>(); });
    struct Case {
        int w, h;
        float match, scale;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 1.0f},  {1080, 1920, 0.5f, 2.0f},           {1080, 960, 0.0f, 2.0f},
        {1080, 960, 1.0f, 1.0f}, {1080, 960, 0.5f, std::sqrt(2.0f)}, {270, 960, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        engine::Screen::width = c.w;
        engine::Screen::height = c.h;
        // Set explicitly because the expand test below gets its different scaling from the canvas
        // as Build leaves it.
        canvas->screenMatchMode = Canvas::ScreenMatchMode::MatchWidthOrHeight;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), c.w, 0.01f);
    }
}

// The smaller of the two ratios wins, so the 540x960 area fits and the other axis gains units. For
// 900x700 the ratios are 1.667 and 0.729: the scale is 0.729, the height stays 960 units and the
// width grows to about 1234. The test sets no match mode, so it also pins the one the built canvas
// starts with.
TEST_F(WidgetLayoutTest, ExpandedCanvasHoldsTheReferenceLayoutInAnyWindow) {
    Canvas* canvas = nullptr;
    Build([&](engine::GameObject& root) { canvas = root.GetComponent<Canvas>(); });
    struct Case {
        int w, h;
        float scale, unitsWide, unitsHigh;
    };
    const Case cases[] = {
        {540, 960, 1.0f, 540.0f, 960.0f},
        {1080, 1920, 2.0f, 540.0f, 960.0f},
        {900, 700, 700.0f / 960.0f, 900.0f * 960.0f / 700.0f, 960.0f},
        {600, 600, 0.625f, 960.0f, 960.0f},
        {540, 1200, 1.0f, 540.0f, 1200.0f},
    };
    for (const auto& c : cases) {
        engine::Screen::width = c.w;
        engine::Screen::height = c.h;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->Size().x, c.unitsWide, 0.05f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->Size().y, c.unitsHigh, 0.05f) << c.w << "x" << c.h;
    }
}

TEST_F(WidgetLayoutTest, ShownStateAndAlphaFollowTheHierarchy) {
    Image* img = nullptr;
    Widget* panel = nullptr;
    Build([&](engine::GameObject& canvas) {
        panel = &canvas.CreateChild("Panel").AddComponent<Widget>();
        panel->Stretch();
        panel->alpha = 0.5f;
        img = &AddImage(panel->gameObject(), "Img", {0.5f, 0.5f}, {}, {10, 10});
        img->color = {200, 100, 50, 255};
        img->tint = {128, 255, 255, 255};
    });
    EXPECT_TRUE(img->IsShown());
    EXPECT_FLOAT_EQ(img->EffectiveAlpha(), 0.5f);
    // Colour and tint multiply per channel and drop the fraction: 200 * 128 / 255 = 100.4 gives
    // 100. The panel's alpha of 0.5 reaches the image's alpha channel as 127.5, which gives 127.
    EXPECT_EQ(img->DisplayColor(), (Color{100, 100, 50, 127}));
    panel->gameObject().SetActive(false);
    EXPECT_FALSE(img->IsShown());
    // Switched back on first, so that the disabled canvas is the only thing left that can hide the
    // image.
    panel->gameObject().SetActive(true);
    img->canvas()->SetEnabled(false);
    EXPECT_FALSE(img->IsShown());
}

}  // namespace
}  // namespace quill::ui
