/** @file analytics_sink.cpp Analytics events as the game reports them, and the process-wide place they go. */
#include "platform/analytics/analytics_sink.h"

#include <spdlog/spdlog.h>

#include <array>
#include <chrono>
#include <exception>
#include <utility>

namespace quill::analytics {

namespace {

// Stamps each reported event with a time and passes it to a sink's Write, keeping exceptions away
// from the game. Active returns the sink in activeSink or, when there is none, a shared one that
// discards events, so callers never test for null. The pointer does not own its sink: destroying
// the active sink clears it, and ScopedActiveSink swaps it for the length of a scope. Two tables
// translate services and event kinds to text and back.
class NullSink final : public AnalyticsSink {
  protected:
    void Write(const AnalyticsEvent&) override {}
};

NullSink& Null() {
    static NullSink sink;
    return sink;
}

AnalyticsSink* activeSink = nullptr;

// Both directions read this table, so a new enumerator needs an entry here, or it prints as
// "unknown" and cannot be parsed.
constexpr std::array<std::pair<Service, std::string_view>, 3> kServiceNames{{
    {Service::GameAnalytics, "game-analytics"},
    {Service::AppAnalytics, "app-analytics"},
    {Service::Social, "social"},
}};

constexpr std::array<std::pair<EventKind, std::string_view>, 6> kKindNames{{
    {EventKind::Design, "design"},
    {EventKind::Log, "log"},
    {EventKind::Ad, "ad"},
    {EventKind::AppEvent, "app-event"},
    {EventKind::ActivateApp, "activate-app"},
    {EventKind::DataProcessingOptions, "data-processing-options"},
}};

template <typename E, size_t N>
std::string_view NameOf(const std::array<std::pair<E, std::string_view>, N>& table, E e) {
    for (const auto& [value, name] : table) {
        if (value == e) return name;
    }
    return "unknown";
}

// Matching is exact and case-sensitive; "unknown" is in neither table, so it gives nullopt.
template <typename E, size_t N>
std::optional<E> ValueOf(const std::array<std::pair<E, std::string_view>, N>& table, std::string_view text) {
    for (const auto& [value, name] : table) {
        if (name == text) return value;
    }
    return std::nullopt;
}

}  // namespace

std::string_view ToString(Service service) { return NameOf(kServiceNames, service); }
std::string_view ToString(EventKind kind) { return NameOf(kKindNames, kind); }
std::optional<Service> ServiceFromString(std::string_view text) { return ValueOf(kServiceNames, text); }
std::optional<EventKind> EventKindFromString(std::string_view text) { return ValueOf(kKindNames, text); }

AnalyticsSink::~AnalyticsSink() {
    // Only the active sink clears the pointer; destroying another leaves the current choice alone.
    if (activeSink == this) activeSink = nullptr;
}

double AnalyticsSink::WallClockSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void AnalyticsSink::SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

void AnalyticsSink::Report(AnalyticsEvent event) {
    // Reporting must never stop play, whatever a sink runs into.
    try {
        // Zero means no time was given; any other value is kept, so events can carry their own
        // time. The clock is called inside the try because it may throw too.
        if (event.time == 0.0) event.time = clock_ ? clock_() : WallClockSeconds();
        Write(event);
    } catch (const std::exception& e) {
        spdlog::error("Analytics event \"{}\" was dropped: {}", event.name, e.what());
    } catch (...) {
        spdlog::error("Analytics event \"{}\" was dropped", event.name);
    }
}

AnalyticsSink& Active() { return activeSink ? *activeSink : static_cast<AnalyticsSink&>(Null()); }

void SetActive(AnalyticsSink* sink) { activeSink = sink; }

// Scopes may nest but must end in reverse order, because each puts back the pointer it found,
// including null.
ScopedActiveSink::ScopedActiveSink(AnalyticsSink& sink) : previous_(activeSink) { activeSink = &sink; }

ScopedActiveSink::~ScopedActiveSink() { activeSink = previous_; }

}  // namespace quill::analytics
