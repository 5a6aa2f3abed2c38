/** @file desktop_remote.h Both remote services on the desktop, answered from the tuning document between
 * frames. */
#pragma once

#include <cstddef>
#include <optional>

#include "platform/remote/callback_queue.h"
#include "platform/remote/remote_config.h"
#include "platform/remote/remote_document.h"
#include "platform/remote/remote_values.h"

namespace quill::remote {

/** How the services misbehave; all off by default. Tests and the developer panel set these. */
struct RemoteBehaviour {
    /** Seconds before each completion, and before the game-analytics values become ready
     *  (counted from the first pump). */
    double delaySeconds = 0.0;
    bool dependenciesUnavailable = false;
    /** The fetch completes with the failure status. */
    bool fetchFails = false;
    /** The fetch's task ends without completing. */
    bool fetchIncomplete = false;
    /** The fetch never answers, as with no network at all. */
    bool fetchNeverAnswers = false;
    bool valuesNeverReady = false;
};

/**
 * The remote-configuration service and the game-analytics remote values over one document.
 * A document that could not be read at all makes the services act offline: fetches fail and
 * the remote values never become ready, so the values stored by the last run stay in force.
 *
 * Pump() must be called once per frame, between frames, with the frame loop's unscaled clock
 * in seconds: the network does not stop while a video pauses the game.
 */
class DesktopRemote final : public RemoteConfig, public RemoteValues {
  public:
    explicit DesktopRemote(const RemoteSources& sources, RemoteBehaviour behaviour = {});
    explicit DesktopRemote(RemoteDocument document, RemoteBehaviour behaviour = {});

    void Pump(double nowSeconds);

    /** Changes apply to requests made afterwards. */
    RemoteBehaviour& Behaviour() { return behaviour_; }
    const RemoteDocument& Document() const { return document_; }
    size_t PendingCount() const { return queue_.PendingCount(); }

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(double cacheExpirationSeconds, std::function<void(FetchResult)> done) override;
    LastFetchStatus GetLastFetchStatus() const override { return lastFetch_; }
    void ActivateFetched(std::function<void(bool activated)> done) override;
    ConfigValue GetValue(std::string_view key) const override;

    bool IsRemoteValuesReady() const override { return valuesReady_; }
    std::string GetRemoteValue(std::string_view key, std::string_view def) const override;

  private:
    RemoteDocument document_;
    RemoteBehaviour behaviour_;
    CallbackQueue queue_;

    LastFetchStatus lastFetch_ = LastFetchStatus::Pending;
    /** Values of the latest successful fetch, waiting for activation. */
    std::optional<RemoteDocument::Values> fetched_;
    RemoteDocument::Values active_;

    std::optional<double> valuesReadyAt_;
    bool valuesReady_ = false;
};

}  // namespace quill::remote
