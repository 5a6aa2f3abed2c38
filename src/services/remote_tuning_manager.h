/** @file remote_tuning_manager.h RemoteTuningManager: the boot's remote tuning values and its wait for them.
 */
#pragma once

#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"
#include "platform/ui/text.h"

namespace quill {

namespace remote {
class RemoteConfig;
class RemoteValues;
struct FetchResult;
}  // namespace remote

/**
 * On the boot scene. Writes the fixed tuning values, stores what the two remote services send,
 * and holds the boot screen until both have answered or about three seconds have passed; then
 * opens the last city played, or the scene the command line asked for. Remote completions hold
 * a handle to it, so one that arrives after the boot scene is gone does nothing.
 */
class RemoteTuningManager : public engine::Component {
  public:
    /** The game-analytics remote values have been stored. */
    bool GaLoaded = false;
    /** The remote-configuration service delivered a remote value. */
    bool FbLoaded = false;
    /** Scene data; nothing reads it. */
    engine::Handle<ui::Text> text;

    /** The longest the boot waits for the remote services, in scaled seconds. */
    static constexpr float kBootWaitSeconds = 3.0f;

    /** Scaled seconds the boot has waited so far (for the progress indicator). */
    float BootWaitElapsed() const { return waited_; }
    /** The boot wait has ended and the next scene has been asked for. */
    bool BootWaitOver() const { return waitOver_; }

    /**
     * A remote number as the tuning documents write it, with a point as the decimal mark
     * whatever the player's number format; surrounding blanks are allowed. Anything else (a
     * comma, trailing text, an infinity or an out-of-range value) gives 0.
     */
    static float ParseRemoteFloat(std::string_view text);

    void Start() override;

  private:
    engine::Routine BootWait();
    engine::Routine PollRemoteValues(remote::RemoteValues& values);
    void StoreRemoteValues(const remote::RemoteValues& values);
    void FetchRemoteConfig();
    void OnFetchComplete(remote::RemoteConfig& config, remote::FetchResult result);

    float waited_ = 0.0f;
    bool waitOver_ = false;
};

}  // namespace quill
