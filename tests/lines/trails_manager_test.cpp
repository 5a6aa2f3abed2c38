/** @file trails_manager_test.cpp The lines manager: which lines exist, a new track, city-wide operations and
 * the golden train's laps. */
#include "lines/trails_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "city/game_canvas.h"
#include "city/sounds_manager.h"
#include "core/run_state.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "lines/line_fixture.h"
#include "lines/trail.h"
#include "lines/trails_mask.h"
#include "platform/bigint/big_int.h"
#include "platform/device/random.h"
#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/engine/visuals.h"

namespace quill::test {
namespace {

using engine::Engine;

/** A frame of an exact binary length, so lap and wait times add up without rounding. */
constexpr float kCoarseFrame = 0.125f;
// At kCoarseFrame the train moves 0.25 a frame, so a lap takes 30 / 0.25 = 120 frames.
constexpr float kLap = 15.0f;  // a path 30 long at two units a second

// Builds the save key of one line's value: t = 2 with "TrainsCount" gives
// "World-0,Trail-2,TrainsCount". Keys must be written before the city is built or the line
// revealed, as the tests here do.
std::string ManagedLineKey(int t, const char* suffix) {
    return "World-0,Trail-" + std::to_string(t) + "," + suffix;
}
constexpr const char* kTracks = "World-0,Tracks";

/** Five hand-built lines, each a square loop 30 long, with indicators, money effects and a golden train. */
struct GoldCity {
    // lines, indicators and money share one index: entry t of each belongs to line t.
    std::vector<BuiltLine> lines;
    std::vector<BuiltIndicators> indicators;
    std::vector<std::vector<engine::ParticleEffect*>> money;
    engine::GameObject* gold = nullptr;
    TrailsManager* manager = nullptr;

    /** The line whose path the running golden train follows, or -1. */
    int GoldLine() const {
        // Compares addresses, not points, because the hand-built loops all have the same shape and
        // differ only in height. A goldPath that belongs to none of the lines gives -1.
        for (size_t t = 0; t < lines.size(); ++t)
            if (manager->goldPath == &lines[t].trail->Path) return static_cast<int>(t);
        return -1;
    }
};

class TrailsManagerTest : public LineTest {
  protected:
    // Gives each case of a looping test its own start. It deletes the whole save, so call it
    // before storing keys, scripting random draws or building a city.
    void Fresh() {
        Engine::Get().Reset();
        save_.DeleteAll();
        ResetProcessWideValues();
    }
    void Frame(float dt = kCoarseFrame) { Engine::Get().Step(dt); }

    // Builds the lines first and the manager last, since the manager is handed the finished lines
    // and the train. Line t's square starts at (0, 10t) with sides of 7.5, so it is 4 * 7.5 = 30
    // long and spans heights 10t to 10t + 7.5. The loops never overlap, so a position also tells
    // which line the train is on.
    GoldCity BuildGoldCity(int count = 5) {
        GoldCity city;
        for (int t = 0; t < count; ++t) {
            LineOptions options;
            options.trailInd = t;
            options.path = SquarePath({0.0f, 10.0f * static_cast<float>(t)}, 7.5f);
            // Left off for every line, so that the lines found active after the first frame are
            // the manager's choice.
            options.show = false;
            city.lines.push_back(BuildLine(options));
            city.indicators.push_back(AddIndicators(city.lines.back()));
            std::vector<engine::ParticleEffect*> effects;
            for (int k = 0; k < 2; ++k) {
                auto& ps = city.lines.back().object->CreateChild("MoneyPS " + std::to_string(k));
                effects.push_back(&ps.AddComponent<engine::ParticleEffect>());
                // The trail and city.money hold the same pointers, so a test can count plays that
                // were started through the trail.
                city.lines.back().trail->MoneyPS.push_back(effects.back());
            }
            city.money.push_back(effects);
        }
        city.gold = &Engine::Get().CreateObject("GoldenTrain");
        // Hidden before the manager gets it, so that the first time it is active marks the start
        // of a run.
        city.gold->SetActive(false);
        city.manager = &AddTrailsManager(city.lines, city.gold);
        return city;
    }
};

// --- Which lines exist ------------------------------------------------------------------------

TEST_F(TrailsManagerTest, LinesShownByStoredTrackCount) {
    // nullopt stands for a save without the key, which must act like a stored 1.
    const std::vector<std::optional<int>> stored = {std::nullopt, 1, 2, 3, 4, 5};
    for (const auto& tracks : stored) {
        SCOPED_TRACE(tracks ? "Tracks " + std::to_string(*tracks) : std::string("no Tracks key"));
        Fresh();
        if (tracks) save_.SetInt(kTracks, *tracks);
        GoldCity city = BuildGoldCity();
        Frame();
        const int count = tracks.value_or(1);
        for (int t = 0; t < 5; ++t) EXPECT_EQ(city.lines[t].object->activeSelf(), t < count) << "line " << t;
        EXPECT_EQ(TrailsManager::instance.Get(), city.manager);
        // The manager must keep the lines in index order, since callers use trailsCs[t] as line t.
        for (int t = 0; t < 5; ++t) EXPECT_EQ(city.manager->trailsCs[t], city.lines[t].trail);
    }
}

// The same rule on a city opened from scene data instead of hand-built lines, with nothing stored.
TEST_F(TrailsManagerTest, FreshRealCityShowsLineZeroOnly) {
    OpenCity(CityZero());
    Frame();
    TrailsManager* manager = TrailsManager::instance.Get();
    ASSERT_NE(manager, nullptr);
    // Asserted, not expected, because the loop below indexes up to 4.
    ASSERT_EQ(manager->trails.size(), 5u);
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(manager->trails[t]->activeSelf(), t == 0) << "line " << t;
        ASSERT_NE(manager->trailsCs[t], nullptr);
        EXPECT_EQ(manager->trailsCs[t]->TrailInd, t);
    }
    EXPECT_FALSE(manager->goldTrain->activeSelf());
}

/** Buying the third track: lines 0 and 1 run on as they were; line 2 appears with its stored counts. */
TEST_F(TrailsManagerTest, ThirdTrackLeavesTheOthersAndRevealsTheNewLine) {
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "line 2 on the left" : "line 2 on the right");
        Fresh();
        save_.SetInt(kTracks, 2);
        save_.SetInt(ManagedLineKey(2, "TrainsCount"), 3);
        save_.SetInt(ManagedLineKey(2, "StationsCount"), 4);
        save_.SetInt(ManagedLineKey(0, "TrainsCount"), 2);
        scenes::CityData data = CityZero();
        data.lines[2].onLeftSide = left;
        OpenCity(data);
        for (int f = 0; f < 30; ++f) Frame(1.0f / 60.0f);
        TrailsManager& manager = *TrailsManager::instance.Get();
        TrailsMask& mask = *TrailsMask::instance.Get();
        ASSERT_FALSE(manager.trails[2]->activeSelf());
        Trail& line0 = *manager.trailsCs[0];
        Trail& line1 = *manager.trailsCs[1];
        Trail& line2 = *manager.trailsCs[2];
        const double before0 = line0.CurPosition, before1 = line1.CurPosition;
        ASSERT_GT(before0, 0.0);
        ASSERT_GT(before1, 0.0);
        const bool train1Shown = line0.TrainsTr[1]->activeSelf();

        // The stored count goes up before AddTrail is called. No frame runs between that call and
        // the next group of checks, so they see only what the call itself did, and positions can
        // be compared exactly.
        save_.SetInt(kTracks, 3);
        manager.AddTrail();

        EXPECT_EQ(line0.CurPosition, before0) << "a shown line is not enabled again";
        EXPECT_EQ(line1.CurPosition, before1);
        EXPECT_EQ(line0.TrainsTr[1]->activeSelf(), train1Shown);
        EXPECT_TRUE(manager.trails[0]->activeSelf());
        EXPECT_TRUE(manager.trails[1]->activeSelf());
        EXPECT_TRUE(manager.trails[2]->activeSelf());
        EXPECT_FALSE(manager.trails[3]->activeSelf());
        EXPECT_FALSE(manager.trails[4]->activeSelf());
        EXPECT_TRUE(line2.isActiveAndEnabled());
        EXPECT_FLOAT_EQ(line2.PathDist, static_cast<float>(line2.Path.Length()));
        // Trains are checked at once, stations only after the reveal has ended, at the bottom of
        // the loop.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(line2.TrainsTr[i]->activeSelf(), i < 3) << "train " << i;
        EXPECT_TRUE(mask.animPlaying);
        const engine::Vec3 at = mask.gameObject().position();
        // The mask must start on the side its line lies on.
        const engine::Vec3 want = left ? mask.LeftScreenPos : mask.RightScreenPos;
        EXPECT_FLOAT_EQ(at.x, want.x);
        EXPECT_FLOAT_EQ(at.y, want.y);
        // Without this, equal positions would let the side check above pass for the wrong side.
        EXPECT_NE(mask.LeftScreenPos.x, mask.RightScreenPos.x);

        Frame(1.0f / 60.0f);
        EXPECT_GT(line0.CurPosition, before0) << "the old lines keep running";
        EXPECT_GT(line1.CurPosition, before1);
        EXPECT_GT(line2.CurPosition, 0.0) << "the new line runs during its reveal";
        // With the frame above this makes 61 frames, just over a second, by which time the reveal
        // must have ended.
        for (int f = 0; f < 60; ++f) Frame(1.0f / 60.0f);
        EXPECT_FALSE(mask.animPlaying);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(line2.Stations[i]->activeSelf(), i < 4) << "station " << i;
    }
}

// --- The golden train -------------------------------------------------------------------------

TEST_F(TrailsManagerTest, OneLineCityRunsEveryGoldenTrainOnLineZero) {
    // Line draws that ask for other lines are kept inside the one built line.
    device::Random::ScriptInts({13, 4, 13, 3, 14, 1, 15, 2});
    GoldCity city = BuildGoldCity();
    int seen = 0;
    // A run takes at most 15 s of waiting and 15 s of lap, which is 240 frames. Ten runs need up
    // to 2400; the limit leaves room for two more.
    for (int f = 0; f < 12 * 240 && seen < 10; ++f) {
        const int before = city.manager->goldRuns;
        Frame();
        // goldRuns goes up when a run starts, so a change picks out the very frame in which the
        // train appears.
        if (city.manager->goldRuns == before) continue;
        ++seen;
        EXPECT_EQ(city.GoldLine(), 0) << "run " << seen;
        EXPECT_TRUE(city.gold->activeSelf());
        const engine::Vec3 p = city.gold->position();
        EXPECT_GE(p.y, -0.01f) << "on line 0's loop";
        EXPECT_LE(p.y, 7.51f);
    }
    EXPECT_EQ(seen, 10);
}

TEST_F(TrailsManagerTest, GoldenTrainChoosesOnlyBuiltLines) {
    save_.SetInt(kTracks, 3);
    // A fixed seed keeps the draws the same on each run, so the test cannot fail by chance.
    device::Random::Seed(20261223);
    GoldCity city = BuildGoldCity();
    std::set<int> chosen;
    // Forty runs of at most 240 frames need up to 9600; the limit of 12000 only stops a train that
    // no longer comes.
    for (int f = 0; f < 40 * 300 && city.manager->goldRuns < 40; ++f) {
        const int before = city.manager->goldRuns;
        Frame();
        if (city.manager->goldRuns != before) chosen.insert(city.GoldLine());
    }
    EXPECT_EQ(city.manager->goldRuns, 40);
    // Comparing whole sets catches both a hidden line that was chosen and a built line that never
    // was.
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2}));
}

// One scripted sequence of three runs. waits differs from the script where a draw lies outside 13
// to 15: 12, 16 and 0 become 13, 15 and 13.
struct LapCase {
    const char* name;
    std::deque<int32_t> script;  // wait, line, wait, line, ...
    std::vector<float> waits;    // the waits the train keeps
    bool fastLines = false;
};

/** The golden train shows 13 to 15 s after the start, runs a 30 long lap in 15 s, and comes back 13 to 15 s
 * after it left. */
TEST_F(TrailsManagerTest, GoldenTrainLapsAndWaits) {
    const std::vector<LapCase> cases = {
        {"13, 14, 15", {13, 0, 14, 0, 15, 0}, {13, 14, 15}},
        {"15, 13, 14", {15, 0, 13, 0, 14, 0}, {15, 13, 14}},
        {"draws outside 13..15 are kept inside", {12, 0, 16, 0, 0, 0}, {13, 15, 13}},
        {"fast lines do not speed up the golden train", {14, 0, 14, 0, 14, 0}, {14, 14, 14}, true},
    };
    for (const LapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        device::Random::ScriptInts(c.script);
        GoldCity city = BuildGoldCity();
        if (c.fastLines) {
            // These speed up the lines only. The lap checks below stay the same for this case,
            // 0.25 a frame and 15 s in all.
            run.SpeedMultiplaier = 12.0f;
            run.SpeedBonus = 10.0f;
        }
        Frame();  // the manager starts: its wait counts from the next frame
        const double start = engine::Time::time;
        std::vector<double> on, off;
        bool shown = false;
        double lastPosition = 0.0;
        // Three waits and three laps take at most 42 + 45 = 87 s, or 696 frames, so 1000 is
        // enough.
        for (int f = 0; f < 1000 && off.size() < 3; ++f) {
            Frame();
            const bool now = city.gold->activeSelf();
            if (now && !shown) {
                on.push_back(engine::Time::time);
                EXPECT_EQ(city.manager->goldPosition, 2.0 * kCoarseFrame)
                    << "the lap starts at the path's start";
                const engine::Vec3 p = city.gold->position();
                EXPECT_FLOAT_EQ(p.x, 0.25f);
                EXPECT_FLOAT_EQ(p.y, 0.0f);
            } else if (now) {
                // Checked on each later shown frame: from 0.25 the position reaches 30 on the
                // 120th shown frame, and the train is gone on the next one, 15 s after it
                // appeared.
                EXPECT_DOUBLE_EQ(city.manager->goldPosition - lastPosition, 2.0 * kCoarseFrame);
            }
            if (!now && shown) off.push_back(engine::Time::time);
            // Kept only while shown. The first frame of a lap takes the branch above, so positions
            // of two laps are never compared.
            if (now) lastPosition = city.manager->goldPosition;
            shown = now;
        }
        ASSERT_EQ(on.size(), 3u);
        ASSERT_EQ(off.size(), 3u);
        EXPECT_DOUBLE_EQ(on[0] - start, c.waits[0]);
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(off[k] - on[k], kLap) << "lap " << k;
        // A wait runs from the end of one lap to the next appearance, not from appearance to
        // appearance.
        EXPECT_DOUBLE_EQ(on[1] - off[0], c.waits[1]);
        EXPECT_DOUBLE_EQ(on[2] - off[1], c.waits[2]);
        EXPECT_EQ(city.manager->goldRuns, 3);
    }
}

TEST_F(TrailsManagerTest, GoldenTrainRingsTheBellWhenItAppears) {
    device::Random::ScriptInts({13, 0, 13, 0});
    SoundsManager& sounds = Engine::Get().CreateObject("Sounds").AddComponent<SoundsManager>();
    GoldCity city = BuildGoldCity();
    // One frame starts the manager, 13 s of waiting take 104 frames, and the last one is a second
    // frame with the train in view. The count of 1 thus also shows that the bell does not ring
    // again while the train runs.
    for (int f = 0; f < 8 * 13 + 2; ++f) Frame();
    ASSERT_TRUE(city.gold->activeSelf());
    EXPECT_EQ(sounds.PlayCount("BellSound"), 1);
}

/** A taken reward hides the train for the rest of its lap; the next one still waits for that lap's end. */
TEST_F(TrailsManagerTest, HiddenEarlyStaysHiddenForTheRestOfTheLap) {
    device::Random::ScriptInts({13, 0, 13, 0});
    GoldCity city = BuildGoldCity();
    Frame();
    const double start = engine::Time::time;
    while (!city.gold->activeSelf()) Frame();
    const double on = engine::Time::time;
    ASSERT_DOUBLE_EQ(on - start, 13.0);
    Frame();
    Frame();
    // Called with the train three steps into its lap, at position 0.75, so nearly the whole lap is
    // still to come.
    city.manager->HideGoldenTrain();
    EXPECT_FALSE(city.gold->activeSelf());
    // Stops one frame short of the expected return at on + 28 s, so that the single Frame after
    // the loop must bring the train back. The half frame taken off keeps rounding from adding one
    // step too many.
    while (engine::Time::time + kCoarseFrame < on + kLap + 13.0 - kCoarseFrame / 2) {
        Frame();
        ASSERT_FALSE(city.gold->activeSelf()) << "at " << engine::Time::time - on << " s into the lap";
        ASSERT_EQ(city.manager->goldRuns, 1);
    }
    Frame();
    EXPECT_TRUE(city.gold->activeSelf());
    EXPECT_DOUBLE_EQ(engine::Time::time - on, kLap + 13.0);
    EXPECT_EQ(city.manager->goldRuns, 2);
}

/** During a rewarded video (time scale 0) neither the wait nor the lap moves on. */
TEST_F(TrailsManagerTest, TimeScaleZeroFreezesWaitAndLap) {
    device::Random::ScriptInts({13, 0, 13, 0});
    GoldCity city = BuildGoldCity();
    Frame();
    for (int f = 0; f < 40; ++f) Frame();  // 5 s into the wait
    engine::Time::timeScale = 0.0f;
    // 400 frames would be 50 s at normal speed, longer than any wait or lap, so a clock that
    // ignored the time scale would show here.
    for (int f = 0; f < 400; ++f) {
        Frame();
        ASSERT_FALSE(city.gold->activeSelf());
    }
    engine::Time::timeScale = 1.0f;
    int frames = 0;
    while (!city.gold->activeSelf()) {
        Frame();
        ASSERT_LT(++frames, 1000);
    }
    // 13 s less the 5 s already waited leaves 8 s, and 8 / 0.125 = 64 frames.
    EXPECT_EQ(frames, 64) << "the 8 s left of the wait";

    for (int f = 0; f < 10; ++f) Frame();
    // One step on appearing and ten more put the train at 11 * 0.25 = 2.75.
    const double position = city.manager->goldPosition;
    const engine::Vec3 at = city.gold->position();
    engine::Time::timeScale = 0.0f;
    for (int f = 0; f < 400; ++f) {
        Frame();
        ASSERT_TRUE(city.gold->activeSelf());
        ASSERT_EQ(city.manager->goldPosition, position);
        ASSERT_EQ(city.gold->position().x, at.x);
        ASSERT_EQ(city.gold->position().y, at.y);
    }
    engine::Time::timeScale = 1.0f;
    frames = 0;
    while (city.gold->activeSelf()) {
        Frame();
        ASSERT_LT(++frames, 1000);
    }
    // The 10 frames before the freeze count towards the lap, so 110 must remain after it.
    EXPECT_EQ(frames + 10, 120) << "the lap is still 15 s of play";
}

// --- City-wide operations ---------------------------------------------------------------------

TEST_F(TrailsManagerTest, IndicatorsRefreshEveryFrameOnAllFiveLines) {
    save_.SetInt(kTracks, 2);
    save_.SetInt(ManagedLineKey(1, "TrainsCount"), 5);
    save_.SetInt(ManagedLineKey(1, "StationsCount"), 5);
    save_.SetInt(ManagedLineKey(1, "Prestige"), 3);
    save_.SetInt(ManagedLineKey(2, "TrainsCount"), 5);
    save_.SetInt(ManagedLineKey(2, "StationsCount"), 5);
    save_.SetInt(ManagedLineKey(2, "Prestige"), 13);
    save_.SetInt(ManagedLineKey(3, "TrainsCount"), 5);
    save_.SetInt(ManagedLineKey(3, "StationsCount"), 4);
    GoldCity city = BuildGoldCity();
    Frame();
    const std::vector<int> poor = {0, 3, 4, 0, 0};
    for (int t = 0; t < 5; ++t) EXPECT_EQ(city.indicators[t].Shown(), poor[t]) << "line " << t;
    EXPECT_EQ(city.indicators[1].prestigeMedal->art, "medal_03");

    // A one followed by 150 zeros, stored as text because no built-in integer can hold it.
    save_.SetString(keys::Money, "1" + std::string(150, '0'));
    Frame();
    const std::vector<int> rich = {2, 3, 4, 1, 2};
    for (int t = 0; t < 5; ++t) EXPECT_EQ(city.indicators[t].Shown(), rich[t]) << "line " << t;
    // Taking the money away again proves that the refresh also clears indicators, not only sets
    // them.
    save_.SetString(keys::Money, "0");
    Frame();
    for (int t = 0; t < 5; ++t) EXPECT_EQ(city.indicators[t].Shown(), poor[t]) << "line " << t;
}

TEST_F(TrailsManagerTest, BoostAllTrainsBoostsOnlyShownLines) {
    save_.SetInt(kTracks, 3);
    // With the multiplier at 1, curSpeed must come back to exactly 1 once the boost has run out.
    run.SpeedMultiplaier = 1.0f;
    GoldCity city = BuildGoldCity();
    constexpr float dt = 1.0f / 64.0f;
    Frame(dt);
    city.manager->BoostAllTrains();
    // The decay takes its first step at once, with the last frame's length.
    for (int t = 0; t < 5; ++t)
        EXPECT_NEAR(city.lines[t].trail->tapSpeed, t < 3 ? 3.0f : 0.0f, 0.5f * dt) << "line " << t;
    Frame(dt);
    EXPECT_GT(city.lines[0].trail->curSpeed, 2.9f);
    // The bounds fit a fall from 3 to 1 over 4 s, or 0.5 a second. The step at the call, the frame
    // above and these 248 make 250 steps, or 3.9 s, which leaves about 1.05.
    for (int f = 0; f < 248; ++f) Frame(dt);  // 3.9 s
    for (int t = 0; t < 3; ++t) EXPECT_GT(city.lines[t].trail->tapSpeed, 1.0f) << "line " << t;
    // Eight more make 258 steps, just past the 256 that fill 4 s, so the boost must be over.
    for (int f = 0; f < 8; ++f) Frame(dt);  // 4 s
    for (int t = 0; t < 3; ++t) EXPECT_LE(city.lines[t].trail->tapSpeed, 1.0f) << "line " << t;
    EXPECT_FLOAT_EQ(city.lines[0].trail->curSpeed, 1.0f);
    for (int t = 3; t < 5; ++t) EXPECT_EQ(city.lines[t].trail->tapSpeed, 0.0f);
}

// Unlike the boost, the money effects are started on hidden lines as well.
TEST_F(TrailsManagerTest, PlayMoneyPSPlaysEveryLinesEffects) {
    GoldCity city = BuildGoldCity();  // one track: lines 1 to 4 hidden
    Frame();
    city.manager->PlayMoneyPS();
    for (int t = 0; t < 5; ++t)
        for (auto* ps : city.money[t]) EXPECT_EQ(ps->playCount(), 1) << "line " << t;
    city.manager->PlayMoneyPS();
    // The last effect of the last hidden line: a second call must start it again, not skip it
    // because it was already played.
    EXPECT_EQ(city.money[4][1]->playCount(), 2);
}

}  // namespace
}  // namespace quill::test
