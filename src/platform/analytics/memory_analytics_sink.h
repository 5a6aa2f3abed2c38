/** @file memory_analytics_sink.h Analytics events kept in memory, for tests and the developer panel. */
#pragma once

#include <string>
#include <vector>

#include "platform/analytics/analytics_sink.h"

namespace quill::analytics {

class MemoryAnalyticsSink final : public AnalyticsSink {
  public:
    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    /** The names in the order they were reported. */
    std::vector<std::string> Names() const;
    void Clear() { events_.clear(); }

  protected:
    void Write(const AnalyticsEvent& event) override { events_.push_back(event); }

  private:
    std::vector<AnalyticsEvent> events_;
};

}  // namespace quill::analytics
