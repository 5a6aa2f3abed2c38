/** @file desktop_remote_test.cpp The desktop remote services: answers between frames, delays and failures. */
#include "platform/remote/desktop_remote.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quill::remote {
namespace {

constexpr const char* kDocument =
    R"({"remoteValues":{"moneyMult":"2.5","trainsSpeed":"1.2","Korean":"0"},"remoteConfig":{"PrebidPercent":"30"}})";

RemoteDocument Document() { return RemoteDocument::FromText(kDocument, "test.json"); }

/** What the boot's fetch chain saw, as the tuning manager would drive it. */
struct Chain {
    // An empty field means that the callback did not run, which differs from a negative answer.
    std::optional<DependencyStatus> dependencies;
    std::optional<FetchResult> fetch;
    // Read inside the fetch callback, because that is where the caller decides whether to go on.
    std::optional<LastFetchStatus> statusAtFetch;
    std::optional<bool> activated;
    std::optional<ConfigValue> prebid;
};

// Each step is requested from the callback of the one before, so the chain advances only as the
// remote is pumped. The callbacks hold references to both arguments, which must outlive those
// pumps.
void StartChain(DesktopRemote& remote, Chain& chain) {
    remote.CheckAndFixDependencies([&](DependencyStatus status) {
        chain.dependencies = status;
        if (status != DependencyStatus::Available) return;
        remote.Fetch(0.0, [&](FetchResult result) {
            chain.fetch = result;
            chain.statusAtFetch = remote.GetLastFetchStatus();
            // Both tests are needed: a fetch can complete and still have failed, and one that did
            // not complete has no result to activate.
            if (!result.completed || remote.GetLastFetchStatus() != LastFetchStatus::Success) return;
            remote.ActivateFetched([&](bool activated) {
                chain.activated = activated;
                // Read within the activation callback, so the new values must already be in force
                // when it runs.
                chain.prebid = remote.GetValue("PrebidPercent");
            });
        });
    });
}

struct ChainCase {
    const char* what;
    RemoteBehaviour behaviour;
    bool documentLoaded;
    std::optional<DependencyStatus> dependencies;
    // Empty when the fetch callback must not run at all; otherwise the completed flag it must
    // carry.
    std::optional<bool> fetchCompleted;
    std::optional<LastFetchStatus> status;
    bool reachesPrebid;
};

TEST(DesktopRemote, TheBootChainEndsAsEachBehaviourSays) {
    // A failing fetch and an unreadable document both complete with the status Failure, while an
    // incomplete one reports completed as false. All of them stop the chain before activation, so
    // no config value is reached.
    const ChainCase cases[] = {
        {"all well", {}, true, DependencyStatus::Available, true, LastFetchStatus::Success, true},
        {"dependencies unavailable",
         {.dependenciesUnavailable = true},
         true,
         DependencyStatus::Unavailable,
         std::nullopt,
         std::nullopt,
         false},
        {"fetch fails",
         {.fetchFails = true},
         true,
         DependencyStatus::Available,
         true,
         LastFetchStatus::Failure,
         false},
        {"fetch task does not complete",
         {.fetchIncomplete = true},
         true,
         DependencyStatus::Available,
         false,
         LastFetchStatus::Failure,
         false},
        {"fetch never answers",
         {.fetchNeverAnswers = true},
         true,
         DependencyStatus::Available,
         std::nullopt,
         std::nullopt,
         false},
        {"no document could be read",
         {},
         false,
         DependencyStatus::Available,
         true,
         LastFetchStatus::Failure,
         false},
    };
    for (const ChainCase& c : cases) {
        // A default-made document counts as not loaded, which stands for a file that could not be
        // read.
        DesktopRemote remote(c.documentLoaded ? Document() : RemoteDocument{}, c.behaviour);
        Chain chain;
        StartChain(remote, chain);
        // Without a delay the three chained requests need only a few pumps; ten leave room for an
        // answer that should not come.
        for (int frame = 0; frame < 10; ++frame) remote.Pump(frame / 60.0);
        EXPECT_EQ(chain.dependencies, c.dependencies) << c.what;
        EXPECT_EQ(chain.fetch.has_value(), c.fetchCompleted.has_value()) << c.what;
        // The values are compared only when both exist; the check above has already reported a
        // difference in presence.
        if (chain.fetch && c.fetchCompleted) {
            EXPECT_EQ(chain.fetch->completed, *c.fetchCompleted) << c.what;
        }
        EXPECT_EQ(chain.statusAtFetch, c.status) << c.what;
        ASSERT_EQ(chain.prebid.has_value(), c.reachesPrebid) << c.what;
        if (c.reachesPrebid) {
            EXPECT_EQ(chain.activated, true);
            EXPECT_EQ(chain.prebid->text, "30");
            EXPECT_EQ(chain.prebid->source, ValueSource::Remote);
        } else {
            EXPECT_EQ(remote.GetValue("PrebidPercent").source, ValueSource::Static) << c.what;
        }
        // A fetch that never answers leaves nothing waiting in the queue either. Its only trace is
        // the status, which stays Pending.
        EXPECT_EQ(remote.PendingCount(), 0u) << c.what;
        if (c.behaviour.fetchNeverAnswers) {
            EXPECT_EQ(remote.GetLastFetchStatus(), LastFetchStatus::Pending);
        }
    }
}

TEST(DesktopRemote, EachAnswerArrivesOnlyWhenPumpedPastItsDelay) {
    for (double delay : {0.0, 0.25, 2.0}) {
        DesktopRemote remote(Document(), {.delaySeconds = delay});
        std::optional<DependencyStatus> answer;
        remote.CheckAndFixDependencies([&](DependencyStatus s) { answer = s; });
        EXPECT_FALSE(answer) << "never inside the call";
        const double start = 50.0;  // the frame loop's clock need not start at zero
        remote.Pump(start);
        // The first pump starts the clock for requests made before it, so a zero delay is answered
        // here and the others are due at 50 plus their delay.
        EXPECT_EQ(answer.has_value(), delay == 0.0) << delay;
        if (delay > 0.0) {
            // With a delay of 2 this is 51.98, just too early; the pump at 52 brings the answer.
            remote.Pump(start + delay * 0.99);
            EXPECT_FALSE(answer) << delay;
            remote.Pump(start + delay);
        }
        EXPECT_EQ(answer, DependencyStatus::Available) << delay;

        // A later request waits its own delay from the frame it was made in.
        std::optional<FetchResult> fetched;
        // Asked after the pump at start + delay, so it is due one more delay later. With a delay
        // of 2 it is asked at 52, still open at 53 and answered at 54.
        remote.Fetch(0.0, [&](FetchResult r) { fetched = r; });
        // The status changes with the request itself, before any pump.
        EXPECT_EQ(remote.GetLastFetchStatus(), LastFetchStatus::Pending);
        const double asked = start + delay;
        if (delay > 0.0) {
            remote.Pump(asked + delay / 2);
            EXPECT_FALSE(fetched) << delay;
        }
        remote.Pump(asked + delay);
        ASSERT_TRUE(fetched) << delay;
        EXPECT_EQ(remote.GetLastFetchStatus(), LastFetchStatus::Success);
    }
}

TEST(DesktopRemote, ValuesAreActiveOnlyAfterActivation) {
    DesktopRemote remote(Document());
    std::optional<bool> activated;
    remote.ActivateFetched([&](bool a) { activated = a; });
    remote.Pump(0.0);
    EXPECT_EQ(activated, false) << "nothing was fetched yet";
    EXPECT_EQ(remote.GetValue("PrebidPercent").source, ValueSource::Static);
    EXPECT_EQ(remote.GetValue("PrebidPercent").text, "");

    // The caller may leave out the callback; the fetch still takes effect, as the activation below
    // shows.
    remote.Fetch(0.0, {});
    remote.Pump(0.1);
    EXPECT_EQ(remote.GetValue("PrebidPercent").source, ValueSource::Static) << "fetched but not active";
    remote.ActivateFetched([&](bool a) { activated = a; });
    remote.Pump(0.2);
    EXPECT_EQ(activated, true);
    EXPECT_EQ(remote.GetValue("PrebidPercent").source, ValueSource::Remote);
    // Activation does not turn an unknown key into a remote one. It keeps the static source.
    EXPECT_EQ(remote.GetValue("NoSuchKey").source, ValueSource::Static);

    remote.ActivateFetched([&](bool a) { activated = a; });
    remote.Pump(0.3);
    EXPECT_EQ(activated, false) << "activating the same fetch twice changes nothing";
    EXPECT_EQ(remote.GetValue("PrebidPercent").text, "30");
}

struct ReadyCase {
    const char* what;
    RemoteBehaviour behaviour;
    bool documentLoaded;
    double readyAt;  // seconds after the first pump; negative: never
};

TEST(DesktopRemote, GameValuesBecomeReadyAfterTheirDelay) {
    const ReadyCase cases[] = {
        {"at once", {}, true, 0.0},
        {"after a delay", {.delaySeconds = 1.5}, true, 1.5},
        {"never ready", {.valuesNeverReady = true}, true, -1.0},
        {"no document", {}, false, -1.0},
    };
    for (const ReadyCase& c : cases) {
        DesktopRemote remote(c.documentLoaded ? Document() : RemoteDocument{}, c.behaviour);
        EXPECT_FALSE(remote.IsRemoteValuesReady()) << c.what << ": not before the first frame";
        // Until the values are ready, the caller's own default comes back even for a key that the
        // document holds.
        EXPECT_EQ(remote.GetRemoteValue("moneyMult", "1"), "1") << c.what;
        const double start = 3.0;
        // Steps of 0.25 are exact in binary, so the comparison with 1.5 turns true precisely at
        // the seventh pump.
        for (double t = 0.0; t <= 5.0; t += 0.25) {
            remote.Pump(start + t);
            const bool expectReady = c.readyAt >= 0.0 && t >= c.readyAt;
            ASSERT_EQ(remote.IsRemoteValuesReady(), expectReady) << c.what << " at +" << t;
            EXPECT_EQ(remote.GetRemoteValue("moneyMult", "1"), expectReady ? "2.5" : "1") << c.what;
        }
        // This holds in the ready cases too, so a key absent from the document falls back by
        // itself.
        EXPECT_EQ(remote.GetRemoteValue("Arabic", "1"), "1") << c.what << ": a key the document lacks";
    }
}

TEST(DesktopRemote, AReadableOverrideIsReportedOnceWhateverIsAsked) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quill-desktop-remote-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "defaults.json") << kDocument;
    std::ofstream(dir / "remote.json") << "not json at all";

    // Keeps the last 64 log lines in memory. It becomes the default logger before the remote is
    // made, so messages from reading the files are caught as well.
    auto ring = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", ring));
    {
        // The last value marks the override as required. Its text is not JSON, so the bundled
        // defaults must serve all requests.
        DesktopRemote remote(RemoteSources{dir / "defaults.json", dir / "remote.json", true});
        for (int i = 0; i < 3; ++i) {
            Chain chain;
            StartChain(remote, chain);
            // Each round starts a whole second later, so the clock keeps rising across the three
            // chains: 0, 1 and 2 plus the frame time.
            for (int frame = 0; frame < 5; ++frame) remote.Pump(i + frame / 60.0);
            EXPECT_EQ(chain.prebid->text, "30") << "the bundled defaults are served";
            EXPECT_EQ(remote.GetRemoteValue("moneyMult", "1"), "2.5");
        }
    }
    // Restored before the checks, so the rest of the test program logs as before whatever they
    // find.
    spdlog::set_default_logger(previous);
    fs::remove_all(dir);

    int mentions = 0;
    for (const std::string& line : ring->last_formatted()) {
        if (line.find("remote.json") != std::string::npos) {
            ++mentions;
            EXPECT_NE(line.find("is not valid JSON"), std::string::npos) << line;
        }
    }
    // Three full chains and three value reads give one line, so the problem is not reported again
    // for each request.
    EXPECT_EQ(mentions, 1);
}

}  // namespace
}  // namespace quill::remote
