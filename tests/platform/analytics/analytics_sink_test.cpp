/** @file analytics_sink_test.cpp The active sink, time stamps and the in-memory sink. */
#include "platform/analytics/analytics_sink.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/analytics/memory_analytics_sink.h"

namespace quill::analytics {
namespace {

// Leaves the time unset, so the sink that receives the event stamps it.
AnalyticsEvent Design(const char* name) {
    AnalyticsEvent e;
    e.service = Service::GameAnalytics;
    e.kind = EventKind::Design;
    e.name = name;
    return e;
}

TEST(AnalyticsSink, WithoutAnActiveSinkEventsAreDropped) {
    SetActive(nullptr);
    // Active() can be used even with no sink set, so callers need no null check.
    EXPECT_NO_THROW(Active().Report(Design("reward_started")));
    MemoryAnalyticsSink memory;
    {
        // The end of this block restores the state before it, here no sink, which is why "b" is
        // not recorded.
        ScopedActiveSink scoped(memory);
        Active().Report(Design("a"));
    }
    Active().Report(Design("b"));
    EXPECT_EQ(memory.Names(), (std::vector<std::string>{"a"}));
}

TEST(AnalyticsSink, ScopesNestAndRestore) {
    MemoryAnalyticsSink outer, inner;
    ScopedActiveSink a(outer);
    {
        // The innermost scope receives the events. When it closes, the outer sink is active again,
        // and neither sink sees the other's event.
        ScopedActiveSink b(inner);
        Active().Report(Design("inner"));
    }
    Active().Report(Design("outer"));
    EXPECT_EQ(inner.Names(), (std::vector<std::string>{"inner"}));
    EXPECT_EQ(outer.Names(), (std::vector<std::string>{"outer"}));
}

TEST(AnalyticsSink, ADestroyedSinkStopsBeingActive) {
    auto memory = std::make_unique<MemoryAnalyticsSink>();
    SetActive(memory.get());
    // Destroyed while still active: the sink has to withdraw itself, or the next Report would
    // reach freed memory.
    memory.reset();
    EXPECT_NO_THROW(Active().Report(Design("late")));
    SetActive(nullptr);
}

TEST(AnalyticsSink, StampsTheTimeUnlessTheEventCarriesOne) {
    MemoryAnalyticsSink memory;
    // A fixed clock makes the stamp predictable, and the half second is exact in binary.
    memory.SetClock([] { return 1700000000.5; });
    memory.Report(Design("stamped"));
    AnalyticsEvent timed = Design("timed");
    // A time that is already set must survive; the clock is used only for events without one.
    timed.time = 42.0;
    memory.Report(timed);
    ASSERT_EQ(memory.Events().size(), 2u);
    EXPECT_DOUBLE_EQ(memory.Events()[0].time, 1700000000.5);
    EXPECT_DOUBLE_EQ(memory.Events()[1].time, 42.0);
    memory.Clear();
    EXPECT_TRUE(memory.Events().empty());
}

TEST(AnalyticsSink, TheWallClockIsTheDefault) {
    MemoryAnalyticsSink memory;
    // Readings taken before and after bracket the stamp, so the test needs no fixed time and no
    // tolerance.
    const double before = AnalyticsSink::WallClockSeconds();
    memory.Report(Design("now"));
    const double after = AnalyticsSink::WallClockSeconds();
    ASSERT_EQ(memory.Events().size(), 1u);
    EXPECT_GE(memory.Events()[0].time, before);
    EXPECT_LE(memory.Events()[0].time, after);
}

TEST(AnalyticsSink, AFailingClockDropsTheEventWithoutThrowing) {
    MemoryAnalyticsSink memory;
    // The exception must stay inside Report. The event is dropped whole rather than stored without
    // a time.
    memory.SetClock([]() -> double { throw std::runtime_error("no clock"); });
    EXPECT_NO_THROW(memory.Report(Design("lost")));
    EXPECT_TRUE(memory.Events().empty());
}

TEST(AnalyticsSink, NamesReadBack) {
    const std::pair<Service, const char*> services[] = {{Service::GameAnalytics, "game-analytics"},
                                                        {Service::AppAnalytics, "app-analytics"},
                                                        {Service::Social, "social"}};
    for (const auto& [service, name] : services) {
        // Each name is checked in both directions, because these texts are what a written log is
        // read back from.
        EXPECT_EQ(ToString(service), name);
        EXPECT_EQ(ServiceFromString(name), service);
    }
    const std::pair<EventKind, const char*> kinds[] = {
        {EventKind::Design, "design"},
        {EventKind::Log, "log"},
        {EventKind::Ad, "ad"},
        {EventKind::AppEvent, "app-event"},
        {EventKind::ActivateApp, "activate-app"},
        {EventKind::DataProcessingOptions, "data-processing-options"}};
    for (const auto& [kind, name] : kinds) {
        EXPECT_EQ(ToString(kind), name);
        EXPECT_EQ(EventKindFromString(name), kind);
    }
    // Matching is exact, including case, and unknown or empty text gives an empty result instead
    // of a default value.
    EXPECT_FALSE(ServiceFromString("Social"));
    EXPECT_FALSE(EventKindFromString(""));
}

}  // namespace
}  // namespace quill::analytics
