/** @file trails_mask_test.cpp The reveal of a newly built line in a real city: the sweep, its pulses, and
 * leaving the city halfway. */
#include "lines/trails_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/run_state.h"
#include "economy/ui_manager.h"
#include "lines/line_fixture.h"
#include "lines/station.h"
#include "lines/trail.h"
#include "lines/trails_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/visuals.h"
#include "platform/haptics/haptics.h"

namespace quill::test {
namespace {

using engine::Engine;

// Plays the reveal of line index 2 in a city stepped frame by frame, and reads the mask's scale,
// the drawings' mask flags, the active stations and indicators, and the haptic counts.
// OpenTwoLineCity must come first, because it writes the save, opens the city and fetches the
// pointers the rest uses. BuyTrack then starts the reveal, and each Frame moves it on until
// animPlaying turns false. Tests that loop over cases call Fresh before opening each city, so no
// case inherits the engine, save or process-wide state of the one before.
std::string MaskedLineKey(int t, const char* suffix) {
    return "World-0,Trail-" + std::to_string(t) + "," + suffix;
}
constexpr const char* kTracksKey = "World-0,Tracks";
constexpr int kNewLine = 2;
constexpr int kElsewhere = 99;

/** The line's own drawing and its two shadows. */
std::vector<engine::PathLine*> Drawings(const Trail& line) {
    return {line.gameObject().GetComponent<engine::PathLine>(), line.shadow, line.shadow3d};
}

// A missing drawing gives false for either value of masked, so a true result also proves that the
// line has all three drawings.
bool AllMasked(const Trail& line, bool masked) {
    for (const engine::PathLine* d : Drawings(line))
        if (!d || d->visibleInsideMask != masked) return false;
    return true;
}

int ShownCount(const std::array<engine::GameObject*, Trail::kSlots>& objects) {
    int n = 0;
    for (const engine::GameObject* o : objects) n += o->activeSelf() ? 1 : 0;
    return n;
}

// Stricter than ShownCount: with count 3, slots 0 to 2 must be active and the others not. Slots 0,
// 1 and 3 active would also count as three but fail here.
bool FirstShown(const std::array<engine::GameObject*, Trail::kSlots>& objects, int count) {
    for (int i = 0; i < Trail::kSlots; ++i)
        if (objects[static_cast<size_t>(i)]->activeSelf() != (i < count)) return false;
    return true;
}

class TrailsMaskTest : public LineTest {
  protected:
    // Cases looped inside one test share one fixture object, and gtest runs SetUp only once for
    // it, so the state is cleared by hand here. The cached pointers keep their old values until
    // OpenTwoLineCity sets them again.
    void Fresh() {
        Engine::Get().Reset();
        save_.DeleteAll();
        ResetProcessWideValues();
    }
    void Frame() { Engine::Get().Step(dt_); }

    /** City 0 with two lines; line 2 has its trains and stations bought already and sits on `left`. */
    void OpenTwoLineCity(bool left, float dt, float timeScale = 1.0f) {
        dt_ = dt;
        save_.SetInt(kTracksKey, 2);
        // Saved for a line that is not open yet, and before the city is opened. The end of the
        // reveal must then show exactly these two trains and three stations.
        save_.SetInt(MaskedLineKey(kNewLine, "TrainsCount"), 2);
        save_.SetInt(MaskedLineKey(kNewLine, "StationsCount"), 3);
        scenes::CityData city = CityZero();
        city.lines[kNewLine].onLeftSide = left;
        OpenCity(city);
        // Set once the city stands: opening it resumes play (the video service un-pauses).
        engine::Time::timeScale = timeScale;
        for (int f = 0; f < 10; ++f) Frame();
        manager_ = TrailsManager::instance.Get();
        mask_ = TrailsMask::instance.Get();
        // ASSERT macros need a function returning void, as this one is. A failure returns before
        // the null manager would be read for line_.
        ASSERT_NE(manager_, nullptr);
        ASSERT_NE(mask_, nullptr);
        line_ = manager_->trailsCs[kNewLine];
    }
    /** What the track upgrade does once it has paid. */
    void BuyTrack() {
        // With the count at 3, index 2 becomes the last open line. AddTrail starts the reveal
        // within the call: the tests find animPlaying set and the mask already one step wide
        // before any Frame.
        save_.SetInt(kTracksKey, 3);
        manager_->AddTrail();
    }

    float dt_ = 1.0f / 64.0f;
    // These three point into the open city and are not owned here. Once the city is left they must
    // not be used; fetch new ones from the instances.
    TrailsManager* manager_ = nullptr;
    TrailsMask* mask_ = nullptr;
    Trail* line_ = nullptr;
};

struct RevealCase {
    const char* name;
    bool left;
    float timeScale;
};

TEST_F(TrailsMaskTest, RevealSweepsFromTheLinesSide) {
    const std::vector<RevealCase> cases = {
        {"from the left", true, 1.0f},
        {"from the right", false, 1.0f},
        {"from the left at half speed", true, 0.5f},
        {"from the right at double speed", false, 2.0f},
    };
    for (const RevealCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        OpenTwoLineCity(c.left, 1.0f / 64.0f, c.timeScale);
        engine::GameObject& maskObject = mask_->gameObject();
        // The scale at full progress: four times the edge's x, which is twice the distance between
        // the two edges, since they lie at opposite x values.
        const float width = std::fabs(mask_->RightScreenPos.x * 4.0f);
        // With a width of zero every scale comparison below would pass as 0 == 0 and prove
        // nothing.
        ASSERT_GT(width, 0.0f);
        EXPECT_FLOAT_EQ(mask_->LeftScreenPos.x, -mask_->RightScreenPos.x);
        EXPECT_FALSE(mask_->animPlaying);
        EXPECT_EQ(maskObject.localScale.x, 0.0f) << "idle mask";
        for (int t = 0; t < 2; ++t) EXPECT_TRUE(AllMasked(*manager_->trailsCs[t], false));

        BuyTrack();
        // Progress grows by 1.5 per scaled second, so the sweep takes 2/3 of a scaled second. At
        // normal speed a step is 1/64 * 1.5 = 0.0234375, which a float holds exactly, so adding it
        // up frame after frame brings no rounding error.
        const float step = dt_ * c.timeScale * 1.5f;
        // Starts at one step, not zero, because BuyTrack has already applied the first one.
        float t = step;
        EXPECT_TRUE(mask_->animPlaying);
        const engine::Vec3 at = maskObject.position();
        const engine::Vec3 edge = c.left ? mask_->LeftScreenPos : mask_->RightScreenPos;
        EXPECT_FLOAT_EQ(at.x, edge.x);
        EXPECT_FLOAT_EQ(at.y, edge.y);
        EXPECT_EQ(maskObject.GetComponent<engine::SpriteMask>()->pivotX, c.left ? 0.0f : 1.0f)
            << "the mask grows away from its edge";
        EXPECT_TRUE(AllMasked(*line_, true));
        EXPECT_EQ(ShownCount(line_->Stations), 0);
        EXPECT_EQ(ShownCount(line_->Notifications), 0);
        EXPECT_FLOAT_EQ(maskObject.localScale.x, t * width);
        EXPECT_EQ(maskObject.localScale.y, 50.0f);
        EXPECT_EQ(maskObject.localScale.z, 1.0f);

        double scaled = 0.0;
        int frames = 0;
        // The sweep needs about 43 frames at normal speed, 85 at half and 21 at double speed. The
        // cap of 1000 only keeps a reveal that never ends from hanging the test.
        while (mask_->animPlaying && frames < 1000) {
            Frame();
            ++frames;
            // deltaTime is already scaled, so the sum can be compared with the same 2/3 second in
            // every case, whatever its time scale.
            scaled += static_cast<double>(engine::Time::deltaTime);
            // The ending frame puts the scale back to 0 and unmasks the line, so the mid-sweep
            // checks below no longer hold for it.
            if (!mask_->animPlaying) break;
            t += step;
            ASSERT_FLOAT_EQ(maskObject.localScale.x, t * width) << "frame " << frames;
            ASSERT_EQ(maskObject.localScale.y, 50.0f);
            ASSERT_TRUE(AllMasked(*line_, true)) << "frame " << frames;
            ASSERT_EQ(ShownCount(line_->Stations), 0) << "frame " << frames;
            // The older lines must stay unmasked on every frame, or they would be clipped to the
            // growing mask as well.
            for (int k = 0; k < 2; ++k) ASSERT_TRUE(AllMasked(*manager_->trailsCs[k], false));
        }
        EXPECT_FALSE(mask_->animPlaying);
        // The tolerance is two scaled frames, 0.03125 at normal speed, because the end can only
        // fall on a frame and the first step is taken before the sum begins.
        EXPECT_NEAR(scaled, 2.0 / 3.0, 2.0 * dt_ * c.timeScale) << frames << " frames";
        EXPECT_TRUE(AllMasked(*line_, false));
        EXPECT_EQ(maskObject.localScale.x, 0.0f);
        EXPECT_EQ(maskObject.localScale.y, 50.0f);
        EXPECT_EQ(maskObject.localScale.z, 1.0f);
        EXPECT_TRUE(FirstShown(line_->Stations, 3)) << "the bought stations appear";
        EXPECT_TRUE(FirstShown(line_->TrainsTr, 2));
        EXPECT_EQ(ShownCount(line_->Notifications), 1);
        EXPECT_TRUE(line_->Notifications[0]->activeSelf()) << "nothing affordable with no money";
    }
}

/** The per-frame indicator refresh of every line must not bring the new line's indicator back mid-sweep. */
TEST_F(TrailsMaskTest, IndicatorsStayHiddenDuringTheReveal) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "from the left" : "from the right");
        Fresh();
        OpenTwoLineCity(left, 1.0f / 64.0f);
        BuyTrack();
        ASSERT_EQ(ShownCount(line_->Notifications), 0);
        int frames = 0, shownFrames = 0;
        while (frames < 1000) {
            Frame();
            ++frames;
            // The ending frame brings the indicator back, so it is left out of the tally. It is
            // still counted in frames, which is why the message below prints frames - 1.
            if (!mask_->animPlaying) break;
            shownFrames += ShownCount(line_->Notifications) > 0 ? 1 : 0;
        }
        EXPECT_EQ(shownFrames, 0) << "of " << frames - 1 << " frames of the reveal";
        EXPECT_EQ(ShownCount(line_->Notifications), 1) << "updated when it ends";
    }
}

/** The new line runs during its reveal, but its hidden stations pay nothing until the sweep ends. */
TEST_F(TrailsMaskTest, NewLinePaysOnlyAfterTheReveal) {
    save_.SetInt("World-0,Speed", 23);  // the top speed level: 12 path units a second
    OpenTwoLineCity(true, 1.0f / 60.0f);
    // The lap check below depends on this speed: 12 units a second over a sweep of 2/3 second is
    // about 8 units of path.
    ASSERT_FLOAT_EQ(run.SpeedMultiplaier, 12.0f);
    // Adds up the payments of every slot, hidden stations included, so a payment by a station that
    // is not shown would be noticed.
    auto paid = [&] {
        int64_t n = 0;
        for (engine::GameObject* s : line_->Stations) n += s->GetComponent<Station>()->payments;
        return n;
    };
    BuyTrack();
    const double startPosition = line_->CurPosition;
    while (mask_->animPlaying) {
        Frame();
        ASSERT_EQ(paid(), 0);
    }
    // The lead train went more than a lap, so it left every shown station during the sweep.
    EXPECT_GT(line_->CurPosition - startPosition, line_->Path.Length() + 0.5) << "the trains ran all along";
    // 180 frames of 1/60 second are three seconds, time for the trains to reach the stations that
    // are now shown.
    for (int f = 0; f < 180; ++f) Frame();
    EXPECT_GT(paid(), 0);
}

struct PulseCase {
    const char* name;
    bool vibrations;
    float dt;
    int pulses;
};

/** Ten light pulses, a tenth of a second apart, starting as the reveal starts; none with vibrations off. */
TEST_F(TrailsMaskTest, RevealPulsesTenTimes) {
    // A tenth of a second is 6, about 13 and 100 frames at these rates, so pulses tied to a number
    // of frames instead of time would fail at least one case.
    const std::vector<PulseCase> cases = {
        {"60 frames a second", true, 1.0f / 60.0f, 10},
        {"128 frames a second", true, 1.0f / 128.0f, 10},
        {"1000 frames a second", true, 1.0f / 1000.0f, 10},
        {"vibrations off", false, 1.0f / 60.0f, 0},
    };
    for (const PulseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        OpenTwoLineCity(true, c.dt);
        haptics::SetEnabled(c.vibrations);
        // Reset right before the purchase, so that only pulses of the reveal are counted.
        haptics::ResetCounts();
        const double start = engine::Time::time;
        BuyTrack();
        std::vector<double> at;
        int count = haptics::PlayCount(haptics::Preset::LightImpact);
        // The first pulse is played inside BuyTrack, before any frame, so its time is entered as
        // zero by hand.
        if (count == 1) at.push_back(0.0);
        // Two seconds of frames. Ten pulses span only 0.9 second, so an eleventh would have ample
        // time to show up.
        const int frames = static_cast<int>(2.0f / c.dt);
        for (int f = 0; f < frames; ++f) {
            Frame();
            const int now = haptics::PlayCount(haptics::Preset::LightImpact);
            if (now > count) at.push_back(engine::Time::time - start);
            // This also keeps the list complete: each rise of the count adds one entry, so two
            // pulses in one frame would leave it one short.
            ASSERT_LE(now - count, 1) << "one pulse a frame at most";
            count = now;
        }
        EXPECT_EQ(count, c.pulses);
        EXPECT_EQ(haptics::PlayCount(haptics::Preset::MediumImpact), 0);
        EXPECT_EQ(haptics::PlayCount(haptics::Preset::RigidImpact), 0);
        ASSERT_EQ(static_cast<int>(at.size()), c.pulses);
        if (c.pulses > 0) {
            EXPECT_EQ(at[0], 0.0) << "the first pulse comes with the start";
        }
        for (size_t k = 1; k < at.size(); ++k) {
            const double gap = at[k] - at[k - 1];
            EXPECT_GE(gap, 0.1 - 1e-6) << "pulse " << k;
            // A pulse can only fire on a frame, so it may come up to one frame late: at 60 frames
            // a second a gap lies between 0.1 and about 0.117.
            EXPECT_LE(gap, 0.1 + c.dt + 1e-6) << "pulse " << k;
            // Each gap may add a frame of delay, so the allowance grows with k. Pulse 9 is due at
            // 0.9 and may come as late as about 1.05 at 60 frames a second.
            EXPECT_NEAR(at[k], 0.1 * static_cast<double>(k), static_cast<double>(k) * c.dt + 1e-6);
        }
        EXPECT_FALSE(mask_->animPlaying);
    }
}

/** Leaving the city halfway through a reveal leaves nothing running; the line opens normally next time. */
TEST_F(TrailsMaskTest, LeavingMidRevealLeavesNothingBehind) {
    OpenTwoLineCity(false, 1.0f / 60.0f);
    Engine::Get().RegisterScene(kElsewhere, "Elsewhere", [](engine::Scene& s) { s.CreateObject("Nothing"); });
    BuyTrack();
    // Twelve frames are 0.2 second: less than a third of the sweep, with a few of the ten pulses
    // played. The asserts below make sure that both really are halfway.
    for (int f = 0; f < 12; ++f) Frame();
    ASSERT_TRUE(mask_->animPlaying);
    const int pulses = haptics::PlayCount(haptics::Preset::LightImpact);
    ASSERT_GT(pulses, 0);
    ASSERT_LT(pulses, 10);

    // Called between frames, so the change is done when it returns; the checks below run without
    // another Frame.
    Engine::Get().LoadScene(kElsewhere);
    EXPECT_EQ(Engine::Get().ActiveSceneIndex(), kElsewhere);
    EXPECT_EQ(TrailsMask::instance.Get(), nullptr);
    EXPECT_EQ(TrailsManager::instance.Get(), nullptr);
    // Two seconds, longer than the remaining pulses would have needed.
    for (int f = 0; f < 120; ++f) Frame();
    EXPECT_EQ(haptics::PlayCount(haptics::Preset::LightImpact), pulses)
        << "the pulses stopped with the scene";

    // The save still holds three tracks, so the line now opens with the city as an ordinary one,
    // with no purchase and no reveal.
    OpenCity(CityZero());
    Frame();
    TrailsManager* manager = TrailsManager::instance.Get();
    TrailsMask* mask = TrailsMask::instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_FALSE(mask->animPlaying);
    EXPECT_EQ(mask->gameObject().localScale.x, 0.0f);
    Trail& line = *manager->trailsCs[kNewLine];
    EXPECT_TRUE(line.gameObject().activeSelf());
    EXPECT_TRUE(AllMasked(line, false));
    EXPECT_TRUE(FirstShown(line.Stations, 3));
    EXPECT_EQ(ShownCount(line.Notifications), 1);
    EXPECT_EQ(haptics::PlayCount(haptics::Preset::LightImpact), pulses);
}

/** Leaving from inside a frame (a button's scene change) with the reveal running. */
TEST_F(TrailsMaskTest, LeavingFromInsideAFrameMidReveal) {
    OpenTwoLineCity(true, 1.0f / 60.0f);
    Engine::Get().RegisterScene(kElsewhere, "Elsewhere", [](engine::Scene&) {});
    BuyTrack();
    Frame();
    struct Leaver : engine::Component {
        // Runs in the middle of Step, while the reveal is still in progress, unlike the call
        // between frames in the test above.
        void Update() override { engine::Engine::Get().LoadScene(kElsewhere); }
    };
    // Made in the city's own scene, so it goes away with the city and does not ask for the change
    // again.
    Engine::Get().activeScene()->CreateObject("Leaver").AddComponent<Leaver>();
    Frame();  // the routines of this frame still run; the city goes after it
    Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneIndex(), kElsewhere);
    EXPECT_EQ(TrailsMask::instance.Get(), nullptr);
    // Nothing is checked after these frames: a leftover routine that still touched the old city
    // would have a full second to crash the test.
    for (int f = 0; f < 60; ++f) Frame();
}

}  // namespace
}  // namespace quill::test
