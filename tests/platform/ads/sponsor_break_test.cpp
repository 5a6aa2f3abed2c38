/** @file sponsor_break_test.cpp The desktop sponsor break, headless: countdown, close button, one reward,
 * resume. */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "platform/ads/ads_service.h"
#include "platform/ads/ads_settings.h"
#include "platform/ads/sponsor_break_ads.h"
#include "platform/analytics/memory_analytics_sink.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/l10n/localization.h"
#include "platform/store/save_store.h"
#include "services/ads_manager.h"
#include "support/fresh_game.h"

namespace quill {
namespace {

using ads::SponsorBreakAds;
using ads::SponsorBreakPanel;
using engine::Engine;
using engine::Time;

// Shows sponsor breaks through AdsManager and SponsorBreakAds while the test steps the engine,
// mostly by 0.1 second. SetUp leaves a break loaded, Request shows it and pauses game time and
// sound, and the panel then counts down five unscaled seconds. Watching to the end adds one to
// rewards_, while closing or destroying the panel adds nothing; each way game and sound resume and
// the service loads again. That reload takes time, so a test must step some frames between one
// break and the next Request.
class SponsorBreakTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        // Put in place before AdsManager exists, so that the manager's first initialize and load
        // go to this service.
        UseAds(service_);
        manager_ = &Engine::Get().CreateObject("AdsManager").AddComponent<AdsManager>();
        Frames(0.1f, 10);  // initialize, then the half-second load
    }
    static void Frames(float seconds, int count) {
        for (int i = 0; i < count; ++i) Engine::Get().Step(seconds);
    }
    bool Ready() const { return service_.IsRewardedAdReady(manager_->RewardedAdUnitId); }
    void Request() {
        // Counts instead of setting a flag, so a reward granted twice would show as 2.
        manager_->ShowRewardedAd(RvRewardFunc([this] { ++rewards_; }), "rv_double_gems");
    }
    static void ExpectResumed() {
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(audio::AudioListener::Volume(), 1.0f);
    }

    // The order of these members matters: activeSink_ takes a reference to sink_, so sink_ must be
    // built before it and, as members are destroyed in reverse, outlive it.
    analytics::MemoryAnalyticsSink sink_;
    analytics::ScopedActiveSink activeSink_{sink_};
    SponsorBreakAds service_;
    AdsManager* manager_ = nullptr;
    int rewards_ = 0;
};

TEST_F(SponsorBreakTest, ShowsAFullScreenBreakOnTopWhileTheGameIsPaused) {
    ASSERT_TRUE(Ready());
    Request();
    SponsorBreakPanel* panel = service_.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Ready());  // a shown break is used up
    EXPECT_EQ(panel->gameObject().scene(), &Engine::Get().persistentScene());
    EXPECT_EQ(panel->titleText->text, "Sponsor break");
    EXPECT_EQ(panel->countdownText->text, "Reward in 5");
    EXPECT_EQ(panel->closeButton->gameObject().Find("Cross")->GetComponent<ui::Text>()->text, "\u00d7");
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(audio::AudioListener::Volume(), 0.0f);

    Frames(0.1f, 26);  // 2.5 unscaled seconds, though the game is paused
    // After 26 frames about 2.4 seconds are left, which rounds up to 3. The bar is then about half
    // full, well clear of the 0.4 checked below.
    EXPECT_EQ(panel->countdownText->text, "Reward in 3");
    EXPECT_GT(panel->progressBar->fillAmount, 0.4f);
    EXPECT_EQ(rewards_, 0);
}

TEST_F(SponsorBreakTest, EndsOnceAndResumesWhateverTheViewerDoes) {
    struct Case {
        const char* name;
        std::optional<float> closeAfter;  // seconds into the break the close button is pressed
        bool destroyInstead;              // the break torn down (the game quitting) instead
        int rewards;
    };
    // For the torn-down case closeAfter is the moment of the destruction, not of a press.
    const Case cases[] = {
        {"watched to the end", std::nullopt, false, 1},
        {"closed at once", 0.0f, false, 0},
        {"closed a moment before the end", 4.8f, false, 0},
        {"torn down mid-way", 2.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture object, so the count of the case before has to be cleared.
        rewards_ = 0;
        Frames(0.1f, 8);  // the reload of the break before
        ASSERT_TRUE(Ready());
        Request();
        // A handle turns false once the panel is destroyed, which the check after the break needs;
        // a raw pointer could not tell.
        engine::Handle<SponsorBreakPanel> panel(service_.Panel());
        ASSERT_TRUE(panel);
        if (c.closeAfter) {
            // Adding 0.5 rounds to the nearest frame, so 4.8 seconds give 48 frames even if the
            // float product falls just below 48. With 0.0 no frame runs and the button is pressed
            // at once.
            Frames(0.1f, static_cast<int>(*c.closeAfter * 10.0f + 0.5f));
            ASSERT_TRUE(panel);
            if (c.destroyInstead)
                Engine::Get().Destroy(panel->gameObject());
            else
                EXPECT_TRUE(panel->closeButton->Click());
        }
        Frames(0.1f, 80);  // well past the end, and long enough for stray second endings
        EXPECT_EQ(rewards_, c.rewards);
        EXPECT_FALSE(panel);
        EXPECT_EQ(service_.Panel(), nullptr);
        ExpectResumed();
        EXPECT_TRUE(Ready());  // loaded again for the next break
    }
}

TEST_F(SponsorBreakTest, ABreakEndsOnlyOnce) {
    Request();
    SponsorBreakPanel* panel = service_.Panel();
    ASSERT_NE(panel, nullptr);
    Frames(0.1f, 10);
    // Noted while the break is up, so that the one reload after it shows as a difference of one.
    const int loads = service_.LoadRequests();
    // Pressed twice before the panel is gone, then a long frame that would run the countdown out.
    panel->Close();
    panel->Close();
    // Called directly on the finished panel, where it must not end the break again. No frame has
    // run since Close, so the raw pointer can still be used.
    panel->Update();
    EXPECT_TRUE(panel->finished());
    // Each of these frames is longer than the whole countdown, so one still running would pay its
    // reward here.
    Frames(6.0f, 3);
    EXPECT_EQ(rewards_, 0);
    EXPECT_EQ(service_.LoadRequests(), loads + 1);  // one hidden, one reload
    ExpectResumed();
}

TEST_F(SponsorBreakTest, TappingTheCardReportsAClick) {
    Request();
    ASSERT_NE(service_.Panel(), nullptr);
    Frames(0.1f, 2);
    // Drops the events of showing the break, so the name found below must come from the tap.
    sink_.Clear();
    EXPECT_TRUE(service_.Panel()->cardButton->Click());
    Frames(0.1f, 1);
    const auto names = sink_.Names();
    // The event ends in 2xgems although Request passes rv_double_gems, so the two spellings have
    // to be kept in step.
    EXPECT_NE(std::find(names.begin(), names.end(), "reward_clicked_2xgems"), names.end());
}

TEST_F(SponsorBreakTest, EveryTextOfTheBreakIsInThePlayersLanguage) {
    const auto englishIn = [](std::string_view term) { return l10n::TranslateIn("English", term); };
    for (const std::string& language : l10n::Languages()) {
        // The checks below require each text to differ from the English one, which English itself
        // could not pass.
        if (language == "English") continue;
        SCOPED_TRACE(language);
        ASSERT_TRUE(l10n::SetCurrentLanguage(language));
        Frames(0.1f, 8);  // the reload of the break before
        Request();
        SponsorBreakPanel* panel = service_.Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->titleText->text, l10n::TranslateIn(language, "SponsorBreakTitle"));
        // Catches a term without a translation that falls back to English; the comparison above
        // would accept it, as both sides would be English.
        EXPECT_NE(panel->titleText->text, englishIn("SponsorBreakTitle"));
        EXPECT_EQ(panel->countdownText->text,
                  l10n::Fill(l10n::TranslateIn(language, "SponsorBreakCountdown"), {{"seconds", "5"}}));
        std::set<std::string> messages;
        // 49 frames are 4.9 seconds, just short of the end. The Panel() check stops the loop
        // before the raw pointer is read after the break has gone.
        for (int k = 0; k < 49 && service_.Panel(); ++k) {
            messages.insert(panel->messageText->text);
            Frames(0.1f, 1);
        }
        std::set<std::string> expected;
        for (const char* tip :
             {"SponsorBreakTip1", "SponsorBreakTip2", "SponsorBreakTip3", "SponsorBreakTip4"}) {
            // The break may show only some of the four tips, so each shown text is looked up in
            // this set instead of comparing the two sets.
            expected.insert(l10n::TranslateIn(language, tip));
            EXPECT_EQ(messages.count(englishIn(tip)), 0u) << tip;
        }
        // Without a message the loop below would check nothing and pass.
        ASSERT_FALSE(messages.empty());
        for (const std::string& shown : messages) EXPECT_EQ(expected.count(shown), 1u) << shown;
        Frames(0.1f, 10);  // to its end
    }
}

TEST_F(SponsorBreakTest, CountdownTextRoundsUp) {
    // Whole seconds stay as they are and fractions round up: 4.0 gives 4, 4.01 gives 5. The lowest
    // number shown is 1, even with nothing left.
    const std::pair<float, const char*> cases[] = {{5.0f, "Reward in 5"},
                                                   {4.01f, "Reward in 5"},
                                                   {4.0f, "Reward in 4"},
                                                   {0.2f, "Reward in 1"},
                                                   {0.0f, "Reward in 1"}};
    for (const auto& [left, text] : cases) EXPECT_EQ(SponsorBreakPanel::CountdownText(left), text) << left;
}

}  // namespace
}  // namespace quill
