/** @file damage_test.cpp Which places of the window a frame draws again, and what the still texture holds. */
#ifdef QUILL_WITH_RENDER
#include "platform/render/damage.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/still_layer.h"

namespace quill::render {
namespace {

int ids[8];

Drawn At(int id, float x, float y, float size = 10.0f, float look = 0.0f) {
    Drawn d;
    d.id = &ids[id];
    d.key.values[0] = look;
    d.box = {x, y, x + size, y + size};
    return d;
}

bool Covers(const std::vector<SDL_Rect>& rects, float x, float y) {
    for (const SDL_Rect& r : rects)
        if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return true;
    return false;
}

TEST(DamageTest, OnlyWhatChangedIsDrawnAgainWhereItWasAndWhereItIs) {
    Damage damage;
    std::vector<SDL_Rect> rects;
    const std::vector<Drawn> first{At(0, 100, 100), At(1, 300, 300), At(2, 500, 700)};
    EXPECT_FALSE(damage.Find(first, 600, 900, rects)) << "nothing is known of an earlier frame";
    EXPECT_TRUE(damage.Find(first, 600, 900, rects));
    EXPECT_TRUE(rects.empty()) << "an unchanged frame draws nothing";

    // Drawing 1 moves, drawing 2 goes away, drawing 3 appears, drawing 0 changes its look in place.
    const std::vector<Drawn> second{At(0, 100, 100, 10, 1.0f), At(1, 340, 300), At(3, 50, 800)};
    ASSERT_TRUE(damage.Find(second, 600, 900, rects));
    for (auto [x, y] :
         {std::pair{105.f, 105.f}, {305.f, 305.f}, {345.f, 305.f}, {505.f, 705.f}, {55.f, 805.f}})
        EXPECT_TRUE(Covers(rects, x, y)) << x << "," << y;
    EXPECT_FALSE(Covers(rects, 300, 500)) << "an untouched place is left as it was";
}

TEST(DamageTest, TheWholeWindowIsDrawnWhenPartsWouldNotDo) {
    struct Case {
        const char* what;
        std::vector<Drawn> next;
        int width;
    };
    const std::vector<Drawn> base{At(0, 100, 100, 200), At(1, 150, 150, 200)};
    const Case cases[] = {
        {"two overlapping drawings swap places in the drawing order",
         {At(1, 150, 150, 200), At(0, 100, 100, 200)},
         600},
        {"the window changed size", base, 500},
        {"most of the window changed", {At(0, 100, 100, 200), At(1, 150, 150, 200), At(2, 0, 0, 600)}, 600},
        {"a drawing is nowhere", {At(0, 100, 100, 200), At(1, 0.0f / 0.0f, 150, 200)}, 600},
    };
    for (const Case& c : cases) {
        Damage damage;
        std::vector<SDL_Rect> rects;
        damage.Find(base, 600, 900, rects);
        EXPECT_FALSE(damage.Find(c.next, c.width, 900, rects)) << c.what;
    }
    Damage damage;
    std::vector<SDL_Rect> rects;
    damage.Find(base, 600, 900, rects);
    damage.Forget();
    EXPECT_FALSE(damage.Find(base, 600, 900, rects)) << "after Forget";
}

std::vector<DrawKey> Keys(int n, int changed = -1, float look = 0.0f) {
    std::vector<DrawKey> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) keys[static_cast<size_t>(i)].order = i;
    if (changed >= 0) keys[static_cast<size_t>(changed)].values[0] = look;
    return keys;
}

TEST(StillLayerTest, HoldsWhatStoodStillAndLetsGoOfWhatChanges) {
    StillLayer layer(nullptr);  // planning only: nothing is drawn
    const ViewKey view{540, 960, 0, 0, 96, {}};
    EXPECT_EQ(layer.Prepare(view, Keys(10)).covered, 0u) << "the first frame is drawn directly";
    StillLayer::Plan plan = layer.Prepare(view, Keys(10));
    EXPECT_EQ(plan.covered, 10u);
    EXPECT_TRUE(plan.redraw);
    layer.EndRedraw();
    plan = layer.Prepare(view, Keys(10));
    EXPECT_EQ(plan.covered, 10u);
    EXPECT_FALSE(plan.redraw) << "a still frame only copies the texture";

    // Drawing 4 starts changing every frame: at once the texture is drawn again with 0 to 3, and keeps them.
    plan = layer.Prepare(view, Keys(10, 4, 1.0f));
    EXPECT_EQ(plan.covered, 4u);
    EXPECT_TRUE(plan.redraw);
    layer.EndRedraw();
    plan = layer.Prepare(view, Keys(10, 4, 2.0f));
    EXPECT_EQ(plan.covered, 4u);
    EXPECT_FALSE(plan.redraw);
    // It stops changing; the texture does not take it back in at once (it may start again).
    for (int f = 0; f < StillLayer::kFramesToGrow + 5; ++f)
        EXPECT_EQ(layer.Prepare(view, Keys(10, 4, 2.0f)).covered, 4u);
    bool grew = false;
    for (int f = 0; f < StillLayer::kFramesAfterCut + StillLayer::kFramesToGrow && !grew; ++f)
        grew = layer.Prepare(view, Keys(10, 4, 2.0f)).covered == 10u;
    EXPECT_TRUE(grew) << "after standing still long enough it joins again";

    const ViewKey moved{540, 960, 0, 1, 96, {}};
    EXPECT_EQ(layer.Prepare(moved, Keys(10, 4, 2.0f)).covered, 0u) << "a moving camera draws directly";
    plan = layer.Prepare(moved, Keys(10, 4, 2.0f));
    EXPECT_EQ(plan.covered, 10u) << "and the next frame keeps what stands still";
    EXPECT_TRUE(plan.redraw);
}

TEST(StillLayerTest, WhatJoinedAndChangesSoonGoesAndWaitsLonger) {
    StillLayer layer(nullptr);
    const ViewKey view{540, 960, 0, 0, 96, {}};
    // Frames until the run reaches `size` (or `limit` frames), with drawing 7 showing look `look`.
    auto framesToGrow = [&](size_t size, float look, int limit) {
        for (int f = 1; f <= limit; ++f) {
            const StillLayer::Plan plan = layer.Prepare(view, Keys(10, 7, look));
            if (plan.redraw) layer.EndRedraw();
            if (plan.covered == size) return f;
        }
        return -1;
    };
    layer.Prepare(view, Keys(10, 7, 0.0f));
    ASSERT_EQ(framesToGrow(10, 0.0f, 2), 1);
    // Drawing 4 changes once: the texture keeps 0 to 3, and takes the rest in after the wait.
    StillLayer::Plan plan = layer.Prepare(view, Keys(10, 4, 1.0f));
    ASSERT_EQ(plan.covered, 4u);
    layer.EndRedraw();
    const int firstWait = framesToGrow(10, 0.0f, 3 * StillLayer::kFramesAfterCut);
    ASSERT_GT(firstWait, StillLayer::kFramesAfterCut);

    // Drawing 7, just taken in, changes: the texture goes back to 0 to 3 at once, not to 0 to 6.
    plan = layer.Prepare(view, Keys(10, 7, 1.0f));
    EXPECT_EQ(plan.covered, 4u);
    EXPECT_TRUE(plan.redraw);
    layer.EndRedraw();
    // The next wait is twice as long.
    const int secondWait = framesToGrow(10, 1.0f, 4 * StillLayer::kFramesAfterCut);
    EXPECT_GT(secondWait, 2 * StillLayer::kFramesAfterCut);
    EXPECT_LT(secondWait, 2 * StillLayer::kFramesAfterCut + 2 * StillLayer::kFramesToGrow);
    // A join that lasts ends the doubling: the next cut waits the first wait again.
    for (int f = 0; f < StillLayer::kFramesAfterCut; ++f)
        ASSERT_EQ(layer.Prepare(view, Keys(10, 7, 1.0f)).covered, 10u);
    plan = layer.Prepare(view, Keys(10, 4, 2.0f));
    EXPECT_EQ(plan.covered, 4u);
    layer.EndRedraw();
    EXPECT_EQ(framesToGrow(10, 1.0f, 3 * StillLayer::kFramesAfterCut), firstWait);
}

TEST(StillLayerTest, WhatCostsMoreToWaitForThanToRedrawJoinsAtOnce) {
    // After a cut the texture holds 0 to 3 and 4 to 9 stand still again: how many frames until they join,
    // when drawing them directly costs `direct` each a frame and drawing one into the texture `once`.
    struct Case {
        const char* what;
        float once, direct;
        int fewest, most;  // frames
    };
    const Case cases[] = {
        {"lines drawn in many places join in the first still frame", 100.0f, 2000.0f, 1, 1},
        {"what costs a tenth of the redraw a frame joins on the tenth", 60.0f, 10.0f, 10, 10},
        {"small drawings wait out the cut", 100.0f, 0.1f, StillLayer::kFramesAfterCut,
         StillLayer::kFramesAfterCut + StillLayer::kFramesToGrow},
    };
    const ViewKey view{540, 960, 0, 0, 96, {}};
    for (const Case& c : cases) {
        StillLayer layer(nullptr);
        const std::vector<StillLayer::Cost> costs(10, {c.once, c.direct});
        layer.Prepare(view, Keys(10), costs);
        ASSERT_TRUE(layer.Prepare(view, Keys(10), costs).redraw);
        layer.EndRedraw();
        StillLayer::Plan plan = layer.Prepare(view, Keys(10, 4, 1.0f), costs);
        ASSERT_EQ(plan.covered, 4u) << c.what;
        layer.EndRedraw();
        int frames = 0;
        for (int f = 1; f <= 2 * StillLayer::kFramesAfterCut && frames == 0; ++f) {
            plan = layer.Prepare(view, Keys(10, 4, 1.0f), costs);
            if (plan.redraw) layer.EndRedraw();
            if (plan.covered == 10u) frames = f;
        }
        EXPECT_GE(frames, c.fewest) << c.what;
        EXPECT_LE(frames, c.most) << c.what;
    }
}

}  // namespace
}  // namespace quill::render
#endif
