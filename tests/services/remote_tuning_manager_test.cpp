/** @file remote_tuning_manager_test.cpp The boot wait, the remote values and the remote configuration at
 * boot. */
#include "services/remote_tuning_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/save_keys.h"
#include "scenes/boot_fixture.h"

namespace quill {
namespace {

using boot_test::kRemoteDocument;
using remote::RemoteBehaviour;

// Boots scene 0 against scripted remote services and checks how long the wait lasts, which scene
// follows, and what ends up in the save and the log. A test first prepares save_ and the services,
// then calls Boot, then steps frames and reads the results. The two services are judged apart: one
// may deliver and have its values stored while the other fails and holds the boot until the time
// limit. The engine and its time scale are shared by the whole process, so the order of these
// steps matters.
class RemoteTuningTest : public boot_test::BootFixture {
  protected:
    // Scenes have to be registered before index 0 can be loaded. The assertion returns from this
    // helper only; the calling test carries on after a failure.
    void Boot() {
        RegisterScenes();
        engine::Engine::Get().LoadScene(0);
        ASSERT_EQ(Active(), 0);
    }
    // Searches the active scene, so it has to be called while the boot scene is still the active
    // one.
    RemoteTuningManager* Tuning() {
        return engine::Engine::Get().activeScene()->FindComponent<RemoteTuningManager>();
    }
};

// The whole text has to be a number once outer blanks are dropped: "1.5x" gives 0, not 1.5. "1e50"
// is well formed but exceeds a float's range of about 3.4e38, so it gives 0 as well.
TEST(RemoteTuningParse, APointIsTheDecimalMarkAndAnythingElseIsZero) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {
        {"1", 1.0f},   {"2.5", 2.5f}, {" 1.25 ", 1.25f}, {"+3", 3.0f},   {"-0.5", -0.5f}, {"1e2", 100.0f},
        {".5", 0.5f},  {"abc", 0.0f}, {"1,5", 0.0f},     {"1.5x", 0.0f}, {"", 0.0f},      {"   ", 0.0f},
        {"+-1", 0.0f}, {"inf", 0.0f}, {"nan", 0.0f},     {"1e50", 0.0f}, {"0x10", 0.0f},  {"1 000", 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(RemoteTuningManager::ParseRemoteFloat(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(RemoteTuningTest, BothServicesAnsweringEndTheWaitWithinAFewFrames) {
    UseRemote();
    save_.SetInt(keys::PrevScene, 7);
    Boot();
    // The four-second cap lies beyond the three-second limit, so a boot that timed out would still
    // reach scene 7 but fail the check on the time waited.
    const float waited = StepWhileIn(0, 4.0f);
    EXPECT_EQ(Active(), 7);
    EXPECT_LE(waited, 10 * kFrame) << "the wait ends once both have answered";
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::RemoteMoneyMult), 2.5f);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::TrainsSpeedMult), 1.25f);
    EXPECT_EQ(LogCount("is not a positive number"), 0);
    EXPECT_EQ(save_.GetString(keys::PortugueseLocalisation), "0");
    EXPECT_EQ(save_.GetString(keys::SimplChineseLocalisation), "1");
    EXPECT_EQ(save_.GetString(keys::ArabicLocalisation), "0");
    EXPECT_EQ(save_.GetString(keys::KoreanLocalisation), "0");
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::WorldCurve), 1.08f);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::AdDelay), 45.0f);
    EXPECT_EQ(save_.GetInt(keys::AdDelay, 45), 45) << "read back as an int, the float gives the default";
    EXPECT_EQ(LogCount("Starting after"), 0) << AllLogs();
    EXPECT_EQ(LogCount("unsuccessful"), 0);
}

/** Each way the services can fail ends the wait at about three seconds, each said once. */
TEST_F(RemoteTuningTest, EveryFailureEndsTheWaitAtThreeSecondsAndSaysSoOnce) {
    struct Case {
        const char* name;
        RemoteBehaviour behaviour;
        const char* document;
        const char* missing;  // what the end of the wait says was missing
        const char* error;    // the fetch chain's own error line, if any
        float moneyMult;      // what "RemoteMoneyMult" holds afterwards (4 was stored by an earlier run)
    };
    // The last column shows which service was lost. 4 stays when the game-analytics values never
    // arrive, 2.5 is stored when only the configuration fails, and 1 is stored when the values
    // arrive without a "moneyMult".
    const Case cases[] = {
        {"values never ready",
         {.valuesNeverReady = true},
         nullptr,
         "without the game-analytics remote values",
         nullptr,
         4.0f},
        {"dependencies unavailable",
         {.dependenciesUnavailable = true},
         nullptr,
         "without the remote configuration",
         nullptr,
         2.5f},
        {"fetch fails",
         {.fetchFails = true},
         nullptr,
         "without the remote configuration",
         "FetchComplete was unsuccessful\nLastFetchStatus: Failure",
         2.5f},
        {"fetch incomplete",
         {.fetchIncomplete = true},
         nullptr,
         "without the remote configuration",
         "Retrieval hasn't finished.",
         2.5f},
        {"fetch never answers",
         {.fetchNeverAnswers = true},
         nullptr,
         "without the remote configuration",
         nullptr,
         2.5f},
        {"no document at all",
         {},
         "not json",
         "without either remote service",
         "FetchComplete was unsuccessful\nLastFetchStatus: Failure",
         4.0f},
        {"no prebid value",
         {},
         R"({"remoteValues": {}, "remoteConfig": {}})",
         "without the remote configuration",
         nullptr,
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up once per test, not once per case, so each case rebuilds it by
        // hand. The first TearDown undoes the framework's own SetUp, and the framework's TearDown
        // undoes the last one made here.
        TearDown();
        SetUp();
        // Has to come after SetUp and before the boot. 4 differs from both 2.5 and 1, so a kept
        // value can't be mistaken for a delivered one.
        save_.SetFloat(keys::RemoteMoneyMult, 4.0f);  // from an earlier run
        UseRemote(c.document ? c.document : kRemoteDocument, c.behaviour);
        Boot();
        ASSERT_NE(Tuning(), nullptr);
        StepWhileIn(0, 2.9f);
        EXPECT_EQ(Active(), 0) << "still waiting before three seconds";
        // Adding the full 2.9 is right only because scene 0 was still active just before. A wait
        // that never ended would stop here at about 3.9 and fail the upper bound.
        const float waited = 2.9f + StepWhileIn(0, 1.0f);
        EXPECT_EQ(Active(), 2) << "a fresh save opens city 0";
        EXPECT_GT(waited, 3.0f - kFrame);
        EXPECT_LE(waited, 3.0f + 2 * kFrame);
        EXPECT_EQ(LogCount(c.missing), 1) << AllLogs();
        EXPECT_EQ(LogCount("Starting after"), 1) << AllLogs();
        if (c.error) {
            EXPECT_EQ(LogCount(c.error), 1) << AllLogs();
        }
        // Counts both error wordings together, so a case that expects one of them also fails if
        // the other is logged.
        EXPECT_EQ(LogCount("unsuccessful") + LogCount("hasn't finished"), c.error ? 1 : 0) << AllLogs();
        EXPECT_FLOAT_EQ(save_.GetFloat(keys::RemoteMoneyMult), c.moneyMult)
            << "without values the last run's stay";
        // Further frames would expose a second end of the wait, as another scene change or another
        // log line.
        Steps(60);
        EXPECT_EQ(Active(), 2) << "the boot ends once";
        EXPECT_EQ(LogCount("Starting after"), 1);
    }
}

TEST_F(RemoteTuningTest, ATextThatIsNoNumberStoresZero) {
    UseRemote(
        R"({"remoteValues": {"moneyMult": "abc", "trainsSpeed": "1,5"}, "remoteConfig": {"PrebidPercent": "1"}})");
    Boot();
    StepWhileIn(0, 4.0f);
    EXPECT_TRUE(save_.HasKey(keys::RemoteMoneyMult));
    // The default of -1 tells a stored zero from an absent key, which would read as -1.
    EXPECT_EQ(save_.GetFloat(keys::RemoteMoneyMult, -1.0f), 0.0f);
    EXPECT_EQ(save_.GetFloat(keys::TrainsSpeedMult, -1.0f), 0.0f) << "a comma is not the decimal mark";
    EXPECT_EQ(save_.GetString(keys::RussianLocalisation), "1") << "missing values give \"1\"";
    EXPECT_EQ(LogCount("\"moneyMult\" (\"abc\") is not a positive number"), 1);
    EXPECT_EQ(LogCount("\"trainsSpeed\" (\"1,5\") is not a positive number"), 1);
}

TEST_F(RemoteTuningTest, EveryFactorThatIsNotAPositiveNumberIsLoggedByName) {
    UseRemote(
        R"({"remoteValues": {"moneyMult": "-1", "trainsSpeed": "inf"}, "remoteConfig": {"PrebidPercent": "1"}})");
    Boot();
    StepWhileIn(0, 4.0f);
    // A negative number parses and is stored unchanged, while "inf" doesn't parse and becomes 0;
    // both are logged because neither is positive.
    EXPECT_EQ(save_.GetFloat(keys::RemoteMoneyMult), -1.0f);
    EXPECT_EQ(save_.GetFloat(keys::TrainsSpeedMult, -1.0f), 0.0f);
    EXPECT_EQ(
        LogCount("\"moneyMult\" (\"-1\") is not a positive number; \"RemoteMoneyMult\" is stored as -1"), 1);
    EXPECT_EQ(
        LogCount("\"trainsSpeed\" (\"inf\") is not a positive number; \"TrainsSpeedMult\" is stored as 0"),
        1);
}

TEST_F(RemoteTuningTest, AFirstRunWithoutNetworkLeavesTheMultipliersAbsent) {
    // No services set at all: the offline stand-in never answers.
    Boot();
    const float waited = StepWhileIn(0, 4.0f);
    EXPECT_EQ(Active(), 2);
    EXPECT_LE(waited, 3.0f + 2 * kFrame);
    // Absent is not the same as zero: with no key, a later read falls back on its own default.
    EXPECT_FALSE(save_.HasKey(keys::RemoteMoneyMult));
    EXPECT_FALSE(save_.HasKey(keys::TrainsSpeedMult));
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::WorldCurve), 1.08f);
}

TEST_F(RemoteTuningTest, ThePausedGameHoldsTheWait) {
    // The wait counts scaled time, as every on-screen timer does.
    UseRemote(kRemoteDocument, {.fetchNeverAnswers = true});
    Boot();
    // With the fetch never answering, only the timer can end the wait, so stopping scaled time has
    // to hold the boot in scene 0 however many frames pass.
    engine::Time::timeScale = 0.0f;
    Steps(400);
    EXPECT_EQ(Active(), 0);
    engine::Time::timeScale = 1.0f;
    StepWhileIn(0, 4.0f);
    EXPECT_EQ(Active(), 2);
}

TEST_F(RemoteTuningTest, ACompletionAfterTheBootSceneIsGoneDoesNothing) {
    // Each answer takes 1.2 s: the activation would land at about 3.6 s, after the boot ended.
    auto& r = UseRemote(kRemoteDocument, {.delaySeconds = 1.2});
    save_.SetInt(keys::PrevScene, 4);
    Boot();
    // Taken while the boot scene is alive. The handle turns false once the component is destroyed,
    // where a raw pointer would dangle.
    engine::Handle<RemoteTuningManager> tuning(Tuning());
    StepWhileIn(0, 4.0f);
    ASSERT_EQ(Active(), 4);
    EXPECT_FALSE(tuning) << "the boot scene and its tuning are gone";
    EXPECT_GT(r.PendingCount(), 0u) << "an answer is still on its way";
    const std::string before = AllLogs();
    Steps(120);
    EXPECT_EQ(r.PendingCount(), 0u);
    EXPECT_EQ(Active(), 4);
    EXPECT_EQ(AllLogs(), before) << "the late answer logs nothing and touches nothing";
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::RemoteMoneyMult), 2.5f) << "the values that came in time were kept";
}

TEST_F(RemoteTuningTest, ValuesThatComeLateAreStillStoredWhileTheBootWaits) {
    auto& r = UseRemote(kRemoteDocument, {.fetchNeverAnswers = true});
    // Set before Boot, so the requests made at boot already use this delay.
    r.Behaviour().delaySeconds = 2.0;  // the values become ready at about 2 s
    Boot();
    StepWhileIn(0, 1.5f);
    EXPECT_FALSE(Tuning()->GaLoaded);
    EXPECT_FALSE(save_.HasKey(keys::RemoteMoneyMult));
    // These frames carry the clock past the answer at 2 s but not to the limit at 3 s, so the boot
    // is still waiting when the flags are read.
    Steps(45);
    ASSERT_EQ(Active(), 0);
    EXPECT_TRUE(Tuning()->GaLoaded);
    EXPECT_FALSE(Tuning()->FbLoaded);
    EXPECT_FLOAT_EQ(save_.GetFloat(keys::RemoteMoneyMult), 2.5f);
}

}  // namespace
}  // namespace quill
