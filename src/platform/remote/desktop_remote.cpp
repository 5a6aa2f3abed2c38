/** @file desktop_remote.cpp Both remote services on the desktop, answered from the tuning document between
 * frames. */
#include "platform/remote/desktop_remote.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace quill::remote {

// Answers two services from one document loaded at construction. Configuration requests go through
// the callback queue that the pump drains: a fetch copies the values into a waiting slot,
// activation moves them into the active map, and reads see only that map. Game values skip this
// chain and come straight from the document once the pump has set the ready flag. Queued fetches
// and activations hold a pointer to this object, so it must stay in place while they are pending.
DesktopRemote::DesktopRemote(const RemoteSources& sources, RemoteBehaviour behaviour)
    : DesktopRemote(RemoteDocument::Load(sources), behaviour) {}

DesktopRemote::DesktopRemote(RemoteDocument document, RemoteBehaviour behaviour)
    : document_(std::move(document)), behaviour_(behaviour) {}

void DesktopRemote::Pump(double nowSeconds) {
    // Runs first because it moves the clock that the readiness check below reads.
    queue_.Pump(nowSeconds);
    // The game-analytics service starts fetching with the game, so readiness counts from the
    // first frame.
    if (!valuesReadyAt_) valuesReadyAt_ = queue_.Now() + behaviour_.delaySeconds;
    // With a delay of 2 and a first pump at 10, the values become ready at the first pump whose
    // clock reaches 12. The flag is not taken back afterwards.
    if (!valuesReady_ && !behaviour_.valuesNeverReady && document_.Loaded() &&
        queue_.Now() >= *valuesReadyAt_) {
        valuesReady_ = true;
    }
}

void DesktopRemote::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    // The answer is settled at the time of the request, so a later change of behaviour does not
    // alter one already queued.
    const DependencyStatus status =
        behaviour_.dependenciesUnavailable ? DependencyStatus::Unavailable : DependencyStatus::Available;
    queue_.Post(behaviour_.delaySeconds, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void DesktopRemote::Fetch(double /*cacheExpirationSeconds*/, std::function<void(FetchResult)> done) {
    // The document is read once per run, so every fetch sees the same values whatever the expiration.
    lastFetch_ = LastFetchStatus::Pending;
    // The status stays at Pending and the callback is dropped without being called.
    if (behaviour_.fetchNeverAnswers) return;
    const bool incomplete = behaviour_.fetchIncomplete;
    const bool fails = behaviour_.fetchFails || !document_.Loaded();
    queue_.Post(behaviour_.delaySeconds, [this, done = std::move(done), incomplete, fails] {
        // A failed fetch leaves the values of an earlier successful one waiting, and they can
        // still be activated.
        if (incomplete || fails) {
            lastFetch_ = LastFetchStatus::Failure;
        } else {
            lastFetch_ = LastFetchStatus::Success;
            fetched_ = document_.ConfigValues();
        }
        // Called after the status is set, so the callback can read it. A plain failure still
        // reports a completed task, so callers must check the status as well.
        if (done) done(FetchResult{.completed = !incomplete});
    });
}

void DesktopRemote::ActivateFetched(std::function<void(bool activated)> done) {
    queue_.Post(behaviour_.delaySeconds, [this, done = std::move(done)] {
        bool activated = false;
        if (fetched_) {
            activated = true;
            // Replaces the whole active map; keys absent from the new values disappear. The reset
            // is needed because a moved-from optional still holds a value, and the next activation
            // would otherwise install that leftover and report true.
            active_ = std::move(*fetched_);
            fetched_.reset();
        }
        if (done) done(activated);
    });
}

ConfigValue DesktopRemote::GetValue(std::string_view key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return ConfigValue{};
    return ConfigValue{.text = it->second, .source = ValueSource::Remote};
}

std::string DesktopRemote::GetRemoteValue(std::string_view key, std::string_view def) const {
    // Until the values are ready the caller gets its own default, even for a key the document
    // holds.
    if (!valuesReady_) return std::string(def);
    const auto& values = document_.GameValues();
    auto it = values.find(key);
    return it == values.end() ? std::string(def) : it->second;
}

}  // namespace quill::remote
