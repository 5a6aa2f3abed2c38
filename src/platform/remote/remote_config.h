/** @file remote_config.h The remote-configuration service: check, fetch, activate and read tuned values. */
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quill::remote {

/** Whether the service can be used on this device, after it has tried to fix what it needs. */
enum class DependencyStatus { Available, Unavailable };

/** Outcome of the latest fetch. */
enum class LastFetchStatus { Success, Failure, Pending };

/** Where a value came from: nowhere (an empty static value), the fetched document, or an in-app default. */
enum class ValueSource { Static, Remote, Default };

/** What a fetch completion says of its own task; a task that did not complete fetched nothing. */
struct FetchResult {
    bool completed = false;
};

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
};

/** Display names, used in log lines ("Failure", "Available", "Remote"). */
std::string_view ToString(DependencyStatus status);
std::string_view ToString(LastFetchStatus status);
std::string_view ToString(ValueSource source);

/**
 * Every completion runs later, on the main thread between frames, never inside the call that
 * asked for it. A completion may outlive the component that asked: callers guard it.
 */
class RemoteConfig {
  public:
    virtual ~RemoteConfig();

    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    /** A cache expiration of zero always fetches anew. */
    virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) = 0;
    virtual LastFetchStatus GetLastFetchStatus() const = 0;
    /** Makes the last fetched values the ones GetValue() reads; done(true) when they changed. */
    virtual void ActivateFetched(std::function<void(bool activated)> done) = 0;
    /** Unknown keys give an empty text with the static source. */
    virtual ConfigValue GetValue(std::string_view key) const = 0;
};

}  // namespace quill::remote
