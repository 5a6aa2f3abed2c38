/** @file jsonl_analytics_sink.h Analytics events written as JSON Lines, one object a line, to a file. */
#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/analytics/analytics_sink.h"

namespace quill::analytics {

/**
 * One line per event:
 *
 *     {"time":"2025-03-01T12:00:00.250Z","service":"app-analytics","kind":"log",
 *      "name":"level_achieved","params":{"5":1}}
 *
 * "value" is present when the event has one, "params" when it has any. The file is appended
 * to, and each line is flushed as it is written: events are rare, and a crash should not lose
 * the last ones. A file that cannot be opened or written is reported once in the log and the
 * events are dropped.
 */
class JsonlAnalyticsSink final : public AnalyticsSink {
  public:
    explicit JsonlAnalyticsSink(std::filesystem::path path);
    ~JsonlAnalyticsSink() override;
    JsonlAnalyticsSink(const JsonlAnalyticsSink&) = delete;
    JsonlAnalyticsSink& operator=(const JsonlAnalyticsSink&) = delete;

    bool IsOpen() const { return fd_ >= 0 && !failed_; }
    const std::filesystem::path& Path() const { return path_; }
    size_t Written() const { return written_; }
    size_t Dropped() const { return dropped_; }

  protected:
    void Write(const AnalyticsEvent& event) override;

  private:
    std::filesystem::path path_;
    int fd_ = -1;  // opened without following a link: the file lies in the save folder
    bool failed_ = false;
    size_t written_ = 0;
    size_t dropped_ = 0;
};

/** The object written for an event. */
nlohmann::ordered_json EventToJson(const AnalyticsEvent& event);
/** The event read back from one line's object; nothing when it is not one. */
std::optional<AnalyticsEvent> EventFromJson(const nlohmann::ordered_json& json);

/** UTC with milliseconds, "2025-03-01T12:00:00.250Z". */
std::string FormatUtc(double secondsSinceEpoch);
std::optional<double> ParseUtc(std::string_view text);

}  // namespace quill::analytics
