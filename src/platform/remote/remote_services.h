/** @file remote_services.h The remote services the game talks to, reachable from anywhere in the process. */
#pragma once

#include "platform/remote/remote_config.h"
#include "platform/remote/remote_values.h"

namespace quill::remote {

/**
 * The remote-configuration service and the game-analytics remote values in use. Until the app
 * sets them, both act as a device without network: requests are never answered and the remote
 * values never become ready, so the boot waits out its time and the stored values stay.
 * The services are not owned: whoever sets them keeps them alive while they are active.
 */
RemoteConfig& Config();
RemoteValues& Values();
/** Either may be null, which puts that one back to the offline service. */
void SetActive(RemoteConfig* config, RemoteValues* values);
/** Both services from one object (the desktop implementation, a test double). */
template <class Both>
void SetActive(Both* both) {
    SetActive(static_cast<RemoteConfig*>(both), static_cast<RemoteValues*>(both));
}

/** Makes services the active ones for a scope and puts the previous ones back. */
class ScopedActiveRemote {
  public:
    ScopedActiveRemote(RemoteConfig* config, RemoteValues* values);
    template <class Both>
    explicit ScopedActiveRemote(Both* both)
        : ScopedActiveRemote(static_cast<RemoteConfig*>(both), static_cast<RemoteValues*>(both)) {}
    ~ScopedActiveRemote();
    ScopedActiveRemote(const ScopedActiveRemote&) = delete;
    ScopedActiveRemote& operator=(const ScopedActiveRemote&) = delete;

  private:
    RemoteConfig* previousConfig_;
    RemoteValues* previousValues_;
};

}  // namespace quill::remote
