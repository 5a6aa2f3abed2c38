/** @file analytics_sink.h Analytics events as the game reports them, and the process-wide place they go. */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quill::analytics {

/** The three analytics services the game reports to. */
enum class Service { GameAnalytics, AppAnalytics, Social };

/** The operation of the service that carried the event. */
enum class EventKind {
    Design,                 // game analytics: a name, with or without a value
    Log,                    // app analytics: a name and parameters
    Ad,                     // game analytics: an ad action with its type, network and placement
    AppEvent,               // social: a name
    ActivateApp,            // social: the attribution of an app open
    DataProcessingOptions,  // social: the data-use options, country and state
};

std::string_view ToString(Service service);
std::string_view ToString(EventKind kind);
std::optional<Service> ServiceFromString(std::string_view text);
std::optional<EventKind> EventKindFromString(std::string_view text);

using ParamValue = std::variant<int64_t, double, std::string, std::vector<std::string>>;

struct Param {
    std::string name;
    ParamValue value;
    bool operator==(const Param&) const = default;
};

struct AnalyticsEvent {
    /** Seconds since 1970-01-01 UTC; 0 until a sink stamps it. */
    double time = 0.0;
    Service service = Service::GameAnalytics;
    EventKind kind = EventKind::Design;
    std::string name;
    std::optional<double> value;
    std::vector<Param> params;
    bool operator==(const AnalyticsEvent&) const = default;
};

/** Where events go. Report() never throws; a sink that cannot store an event drops it. */
class AnalyticsSink {
  public:
    virtual ~AnalyticsSink();

    /** Stamps the event with the sink's clock unless it carries a time, then stores it. */
    void Report(AnalyticsEvent event);
    /** The wall clock by default; tests set a fixed one. */
    void SetClock(std::function<double()> clock);

    static double WallClockSeconds();

  protected:
    virtual void Write(const AnalyticsEvent& event) = 0;

  private:
    std::function<double()> clock_;
};

/**
 * The sink game code reports to, so features report without owning one. Until the app sets
 * one, events are dropped. The sink is not owned: the caller keeps it alive while active.
 */
AnalyticsSink& Active();
/** nullptr goes back to dropping events. */
void SetActive(AnalyticsSink* sink);

/** Makes a sink the active one for a scope and puts the previous one back. */
class ScopedActiveSink {
  public:
    explicit ScopedActiveSink(AnalyticsSink& sink);
    ~ScopedActiveSink();
    ScopedActiveSink(const ScopedActiveSink&) = delete;
    ScopedActiveSink& operator=(const ScopedActiveSink&) = delete;

  private:
    AnalyticsSink* previous_;
};

}  // namespace quill::analytics
