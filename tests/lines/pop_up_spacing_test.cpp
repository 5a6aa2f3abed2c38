/** @file pop_up_spacing_test.cpp Where a station's income label may rise: around its station, clear of the
 * labels in flight and of the badges. */
#include "lines/pop_up_spacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/costs_data.h"
#include "lines/line_fixture.h"
#include "lines/trails_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/visuals.h"
#ifdef QUILL_WITH_RENDER
#include "platform/render/text_shaper.h"
#endif

namespace quill::test {
namespace {

using engine::Engine;
using engine::Vec3;

constexpr float kPopUpFrame = 1.0f / 60.0f;

class PopUpSpacingTest : public LineTest {
  protected:
    void SetUp() override {
        LineTest::SetUp();
        spacing_ = &Engine::Get().CreateObject("Spacing").AddComponent<PopUpSpacing>();
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& o = Engine::Get().CreateObject("PopUp");
            auto& a = o.AddComponent<engine::Animation>();
            o.SetActive(false);
            popUps_.push_back(&a);
        }
        Engine::Get().Step(kPopUpFrame);
    }

    /** Plays pop-up i where the spacing puts it; the base, or nothing. */
    std::optional<Vec3> Play(int i, Vec3 station) {
        engine::Animation& a = *popUps_[static_cast<size_t>(i)];
        const Vec3 home{station.x, station.y + 0.135f, 0.0f};
        const std::optional<Vec3> at = spacing_->Place(a, kLabel, home, station);
        if (at) a.PlayAt(*at);
        return at;
    }

    const engine::Vec2 kLabel = PopUpSpacing::LabelSize("888", 0.16f);
    PopUpSpacing* spacing_ = nullptr;
    std::vector<engine::Animation*> popUps_;
};

TEST_F(PopUpSpacingTest, PaymentsInQuickSuccessionRiseAroundTheStationThenWaitForRoom) {
    const Vec3 station{0.0f, 0.0f, 0.0f};
    const std::optional<Vec3> above = Play(0, station);
    const std::optional<Vec3> right = Play(1, station);
    const std::optional<Vec3> left = Play(2, station);
    const std::optional<Vec3> below = Play(3, station);
    ASSERT_TRUE(above && right && left && below);
    EXPECT_FLOAT_EQ(above->y, 0.135f) << "the first rises from its usual place";
    EXPECT_GT(right->x, kLabel.x * 0.5f);
    EXPECT_LT(left->x, -kLabel.x * 0.5f);
    EXPECT_LT(below->y + popUps_[3]->rise + kLabel.y * 0.5f, 0.0f) << "below ends under the station";
    EXPECT_FALSE(Play(4, station)) << "no room left: this payment shows no label";
    EXPECT_EQ(spacing_->InFlight(), 4u);

    // Once the first has landed its place is free again.
    for (int f = 0; f < 60 && popUps_[0]->isPlaying(); ++f) Engine::Get().Step(kPopUpFrame);
    ASSERT_FALSE(popUps_[0]->isPlaying());
    const std::optional<Vec3> again = Play(4, station);
    ASSERT_TRUE(again);
    EXPECT_FLOAT_EQ(again->y, 0.135f);

    // A pop-up played again leaves its old place: it never stands in its own way.
    const std::optional<Vec3> replay = Play(4, station);
    ASSERT_TRUE(replay);
    EXPECT_FLOAT_EQ(replay->y, 0.135f);
}

TEST_F(PopUpSpacingTest, LabelsOfNearbyStationsAndBadgesKeepClear) {
    struct Case {
        const char* name;
        Vec3 first, second;
        bool secondAtHome;
    };
    const Case cases[] = {
        {"far apart", {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, true},
        {"side by side", {0.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}, false},
        {"one under the other's flight", {0.0f, 0.0f, 0.0f}, {0.0f, 0.3f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (engine::Animation* a : popUps_) a->gameObject().SetActive(false);
        Engine::Get().Step(kPopUpFrame);  // the landed ones leave at the next frame
        ASSERT_TRUE(Play(0, c.first));
        const std::optional<Vec3> second = Play(1, c.second);
        const bool atHome = second && second->x == c.second.x && second->y == c.second.y + 0.135f;
        EXPECT_EQ(atHome, c.secondAtHome);
    }

    // A shown badge just above a station sends its label aside.
    LineOptions options;
    options.path = SquarePath({4.0f, 4.0f}, 1.0f);
    BuiltLine line = BuildLine(options);
    AddTrailsManager({line});
    engine::GameObject& badge = line.object->CreateChild("Notification");
    badge.AddComponent<engine::Sprite>().size = {0.3f, 0.3f};
    badge.SetPosition({4.0f, 4.4f, 0.0f});
    line.trail->Notifications[0] = &badge;
    Engine::Get().Step(kPopUpFrame);
    for (engine::Animation* a : popUps_) a->gameObject().SetActive(false);
    Engine::Get().Step(kPopUpFrame);
    badge.SetActive(true);  // as the lines manager shows it
    ASSERT_EQ(TrailsManager::instance.Get()->trailsCs[0], line.trail);
    const std::optional<Vec3> at = Play(2, {4.0f, 4.0f, 0.0f});
    ASSERT_TRUE(at);
    EXPECT_NE(at->x, 4.0f) << "not up through the badge";
}

#ifdef QUILL_WITH_RENDER
TEST(PopUpLabelSizeTest, EveryIncomeTextFitsTheBoxKeptForIt) {
    // Measured in the bold face the world's labels are drawn in: a box narrower than the text lets two
    // labels side by side run into each other ("11T11T").
    render::TextShaper shaper("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(shaper.ok()) << "the Latin font does not open";
    constexpr int kEm = 200;             // pixels of the font's height
    constexpr float kCapHeight = 0.73f;  // so the box comes in units of that height
    for (int32_t rank = 0; rank < 50; ++rank)
        for (const int32_t value : {1, 11, 999}) {
            const std::string text = CostsData::MoneyToStringNoDot({value, rank});
            const int drawn = shaper.Lay(text, kEm, true, 0, render::TextShaper::Align::Center).w;
            ASSERT_GT(drawn, 0) << text;
            EXPECT_LE(static_cast<float>(drawn), PopUpSpacing::LabelSize(text, kCapHeight).x * kEm)
                << "\"" << text << "\" is drawn wider than the box kept for it";
        }
}
#endif

}  // namespace
}  // namespace quill::test
