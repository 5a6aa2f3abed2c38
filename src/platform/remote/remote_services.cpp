/** @file remote_services.cpp The process-wide remote services, with an offline stand-in. */
#include "platform/remote/remote_services.h"

namespace quill::remote {
namespace {

/** No network: nothing ever answers, nothing is ever ready. */
class OfflineRemote final : public RemoteConfig, public RemoteValues {
  public:
    // The callback is dropped, so a caller that waits for an answer needs a time limit of its own.
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> /*done*/) override {}
    void Fetch(double /*cacheExpirationSeconds*/, std::function<void(FetchResult)> /*done*/) override {}
    // Stays the same after a fetch, since no request is ever recorded.
    LastFetchStatus GetLastFetchStatus() const override { return LastFetchStatus::Pending; }
    void ActivateFetched(std::function<void(bool)> /*done*/) override {}
    ConfigValue GetValue(std::string_view /*key*/) const override { return {}; }
    bool IsRemoteValuesReady() const override { return false; }
    std::string GetRemoteValue(std::string_view /*key*/, std::string_view def) const override {
        return std::string(def);
    }
};

OfflineRemote& Offline() {
    // Built on first use and shared by both accessors, so it also works for calls made during
    // static initialisation.
    static OfflineRemote offline;
    return offline;
}

// Null selects the offline service. The two are separate, so one service can be active while the
// other is offline.
RemoteConfig* activeConfig = nullptr;
RemoteValues* activeValues = nullptr;

}  // namespace

// The choice is made at each call; a reference kept by a caller does not follow a later switch.
RemoteConfig& Config() { return activeConfig ? *activeConfig : Offline(); }

RemoteValues& Values() { return activeValues ? *activeValues : Offline(); }

void SetActive(RemoteConfig* config, RemoteValues* values) {
    activeConfig = config;
    activeValues = values;
}

// The current pointers are saved in the initialiser list, before the body replaces them. Scopes
// must end in reverse order, or an older pair is put back too early.
ScopedActiveRemote::ScopedActiveRemote(RemoteConfig* config, RemoteValues* values)
    : previousConfig_(activeConfig), previousValues_(activeValues) {
    SetActive(config, values);
}

ScopedActiveRemote::~ScopedActiveRemote() { SetActive(previousConfig_, previousValues_); }

}  // namespace quill::remote
