/** @file trigger_area_test.cpp Exits of trigger areas: overlap tests and the path sweep for fast trains. */
#include "platform/engine/trigger_area.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"

namespace quill::engine {
namespace {

struct ExitCounter : Component {
    int64_t exits = 0;
    std::string lastTag;
    void OnTriggerExit(TriggerArea& other) override {
        ++exits;
        lastTag = other.gameObject().tag;
    }
};

/** Moves its area along the path at a fixed speed every frame. */
struct Mover : Component {
    const path::ClosedPath* path = nullptr;
    TriggerArea* area = nullptr;
    double distance = 0.0;
    double speed = 0.0;
    void Update() override {
        distance += speed * Time::deltaTime;
        area->MoveAlongPath(path, distance);
        gameObject().SetPosition(path->PointAtDistance(distance));
    }
};

struct RepeatCounter : Component {
    int64_t times = 0;
    void OnTriggerExitRepeated(TriggerArea& /*other*/, int64_t n) override { times += n; }
};
struct DerivedCounter : ExitCounter {};

// Exits go only to components whose class (or a base between it and Component) has a handler.
static_assert(!GameObject::HearsTriggerExits<Mover>());
static_assert(!GameObject::HearsTriggerExits<TriggerArea>());
static_assert(GameObject::HearsTriggerExits<ExitCounter>());
static_assert(GameObject::HearsTriggerExits<RepeatCounter>());
static_assert(GameObject::HearsTriggerExits<DerivedCounter>());

class TriggerTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }

    // A square loop 4 units long.
    path::ClosedPath square{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

    ExitCounter& MakeStation(double at) {
        auto& o = Engine::Get().CreateObject("station");
        o.SetPosition(square.PointAtDistance(at));
        auto& area = o.AddComponent<TriggerArea>();
        area.radius = 0.05f;
        area.reportsExits = true;
        area.BindToPath(&square, at);
        return o.AddComponent<ExitCounter>();
    }
    Mover& MakeTrain(double speed, std::string tag = "Train 0") {
        auto& o = Engine::Get().CreateObject("train");
        o.tag = std::move(tag);
        auto& area = o.AddComponent<TriggerArea>();
        area.radius = 0.05f;
        auto& m = o.AddComponent<Mover>();
        m.path = &square;
        m.area = &area;
        m.speed = speed;
        area.MoveAlongPath(&square, 0.0);  // comes onto the path at its start
        return m;
    }
};

TEST_F(TriggerTest, EveryPassPaysExactlyOnceAtAnySpeedAndFrameLength) {
    struct Case {
        double speed;
        float frame;
        int frames;
    };
    const Case cases[] = {
        {1.0, 1.0f / 60, 60 * 20},  // slow: 5 laps
        {360.0, 1.0f / 60, 600},    // the fastest train, many laps per second
        {360.0, 0.25f, 40},         // fast train on long frames
        {3.0, 7.9f, 3},             // a frame of several laps
        {0.5, 1.0f / 30, 900},
    };
    for (const auto& c : cases) {
        Engine::Get().Reset();
        auto& station = MakeStation(1.5);
        auto& train = MakeTrain(c.speed);
        for (int i = 0; i < c.frames; ++i) Engine::Get().Step(c.frame);
        const double travelled = train.distance;
        const double exitAt = 1.5 + 0.1;
        const int64_t expected =
            static_cast<int64_t>(std::floor((travelled - exitAt) / 4.0) - std::floor(-exitAt / 4.0));
        EXPECT_EQ(station.exits, expected) << "speed " << c.speed << " frame " << c.frame;
        EXPECT_EQ(station.lastTag, expected ? "Train 0" : "");
    }
}

TEST_F(TriggerTest, BothSidesHearEveryPassAndOnlyHandlersAreAsked) {
    ExitCounter& station = MakeStation(0.5);
    Mover& train = MakeTrain(360.0);
    RepeatCounter& trainSide = train.gameObject().AddComponent<RepeatCounter>();
    const auto& receivers = train.gameObject().exitReceivers();
    ASSERT_EQ(receivers.size(), 1u);  // not its area nor its mover
    EXPECT_EQ(receivers[0], &trainSide);
    for (int f = 0; f < 120; ++f) Engine::Get().Step(1.0f / 60);
    EXPECT_EQ(station.exits, 180);  // 360 units a second on a loop of 4, for two seconds
    EXPECT_EQ(trainSide.times, station.exits);
}

TEST_F(TriggerTest, AreasOffThePathUseOverlapAndReportOnlyTheLeaving) {
    auto& station = MakeStation(0.5);
    auto& o = Engine::Get().CreateObject("golden");
    o.tag = "GoldenTrain";
    o.AddComponent<TriggerArea>().radius = 0.05f;
    o.SetPosition(square.PointAtDistance(0.5));
    Engine::Get().Step(0.016f);
    EXPECT_EQ(station.exits, 0);
    o.SetPosition({5, 5, 0});
    Engine::Get().Step(0.016f);
    EXPECT_EQ(station.exits, 1);
    EXPECT_EQ(station.lastTag, "GoldenTrain");
    Engine::Get().Step(0.016f);
    EXPECT_EQ(station.exits, 1);
}

TEST_F(TriggerTest, HiddenMoverDoesNotPayAndResumesFromWhereItIsShown) {
    auto& station = MakeStation(1.0);
    auto& train = MakeTrain(1.0);
    train.gameObject().SetActive(false);
    // Moved while hidden (lines move hidden trains too): several passes, none count.
    for (int i = 0; i < 10; ++i) {
        train.distance += 1.0;
        train.area->MoveAlongPath(&square, train.distance);
        Engine::Get().Step(0.0f);
    }
    EXPECT_EQ(station.exits, 0);
    train.distance = 4.0 * 10;  // just before the station of the next lap
    train.area->MoveAlongPath(&square, train.distance);
    train.gameObject().SetActive(true);
    for (int i = 0; i < 2 * 60; ++i) Engine::Get().Step(1.0f / 60);  // 2 units: passes 1.1 once
    EXPECT_EQ(station.exits, 1);
}

TEST_F(TriggerTest, DestroyedStationIsNotReported) {
    auto& station = MakeStation(1.0);
    MakeTrain(100.0);
    Handle<ExitCounter> h(&station);
    Engine::Get().Destroy(station.gameObject());
    for (int i = 0; i < 10; ++i) Engine::Get().Step(0.1f);
    EXPECT_EQ(h.Get(), nullptr);
}

}  // namespace
}  // namespace quill::engine
