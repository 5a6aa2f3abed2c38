/** @file memory_analytics_sink.cpp Analytics events kept in memory, for tests and the developer panel. */
#include "platform/analytics/memory_analytics_sink.h"

namespace quill::analytics {

std::vector<std::string> MemoryAnalyticsSink::Names() const {
    std::vector<std::string> names;
    names.reserve(events_.size());
    for (const AnalyticsEvent& e : events_) names.push_back(e.name);
    return names;
}

}  // namespace quill::analytics
