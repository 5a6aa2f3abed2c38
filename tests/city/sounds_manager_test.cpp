/** @file sounds_manager_test.cpp The music and the sound cues, and the two switches that silence them. */
#include "city/sounds_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "platform/audio/cue_synth.h"
#include "platform/engine/engine.h"
#include "platform/store/save_store.h"
#include "support/fresh_game.h"

namespace quill {
namespace {

using engine::Engine;

// Creates sound managers in a fresh game and checks them from two sides: the manager's own counts
// by cue name, and the synthesiser's voices and music. The sound and music switches live in the
// save, so a test sets them before Create, or calls UpdateSoundOnOff after changing one later.
// Cues arrive either by a direct call or through the hub, and both ways have to end in the same
// counts.
class SoundsManagerTest : public test::FreshGameTest {
  protected:
    // Adds a further manager on each call and leaves earlier ones alive, which the test with two
    // managers depends on.
    SoundsManager& Create() {
        return Engine::Get().CreateObject("SoundsManager").AddComponent<SoundsManager>();
    }
};

/** Every cue operation, with the name it is counted under. */
const std::pair<void (SoundsManager::*)(), const char*> kCues[] = {
    {&SoundsManager::ClickSound, "ClickSound"},     {&SoundsManager::BellSound, "BellSound"},
    {&SoundsManager::BuildSound, "BuildSound"},     {&SoundsManager::MoneyUpSound, "MoneyUpSound"},
    {&SoundsManager::SpeedSound, "SpeedSound"},     {&SoundsManager::LevelUpSound, "LevelUpSound"},
    {&SoundsManager::MoneySound, "MoneySound"},     {&SoundsManager::BackSound, "BackSound"},
    {&SoundsManager::GemsSound, "GemsSound"},       {&SoundsManager::UnlockSound, "UnlockSound"},
    {&SoundsManager::UpgradeSound, "UpgradeSound"}, {&SoundsManager::BoostSound, "BoostSound"},
    {&SoundsManager::CashSound, "CashSound"},       {&SoundsManager::DropSound, "DropSound"},
    {&SoundsManager::GemSound, "GemSound"},         {&SoundsManager::RewardSound, "RewardSound"},
};

TEST_F(SoundsManagerTest, AFreshSaveHasMusicAndEveryCueSounds) {
    SoundsManager& sounds = Create();
    EXPECT_TRUE(sounds.MusicPlaying());
    EXPECT_EQ(audio::Cues().MusicTrack(), "CityTheme");
    for (const auto& [cue, name] : kCues) {
        SCOPED_TRACE(name);
        // Taken afresh for each cue, because voices of the cues before it may still sound; the cue
        // must add to this number.
        const int voices = audio::Cues().ActiveVoices();
        (sounds.*cue)();
        EXPECT_EQ(sounds.PlayCount(name), 1);
        EXPECT_EQ(sounds.LastCue(), name);
        EXPECT_GT(audio::Cues().ActiveVoices(), voices) << "the synthesiser got its notes";
    }
    ASSERT_NE(sounds.wave, nullptr) << "the wave source exists, though no operation plays it";
}

TEST_F(SoundsManagerTest, SoundsOffSilencesEveryCueButNotTheMusic) {
    save_.SetInt(keys::Sounds, 0);
    SoundsManager& sounds = Create();
    for (const auto& [cue, name] : kCues) (sounds.*cue)();
    // The hub's route must respect the switch as well, not just the direct calls above.
    hub::PlaySound(SoundCue::ClickSound);
    // A silenced cue is not counted at all, so the counts tell what was played, not what was asked
    // for.
    EXPECT_TRUE(sounds.PlayCounts().empty());
    EXPECT_EQ(audio::Cues().ActiveVoices(), 0);
    EXPECT_TRUE(sounds.MusicPlaying());
}

TEST_F(SoundsManagerTest, MusicSwitchStopsTheTuneAndTurningItBackOnPlaysItAgain) {
    save_.SetInt(keys::Music, 0);
    SoundsManager& sounds = Create();
    EXPECT_FALSE(sounds.MusicPlaying());
    EXPECT_FALSE(audio::Cues().MusicPlaying());
    sounds.ClickSound();
    EXPECT_EQ(sounds.PlayCount("ClickSound"), 1) << "cues do not follow the music switch";
    save_.SetInt(keys::Music, 1);
    sounds.UpdateSoundOnOff();
    EXPECT_TRUE(sounds.MusicPlaying());
    // The first check covered a tune that never started; this one covers stopping a tune that is
    // playing.
    save_.SetInt(keys::Music, 0);
    sounds.UpdateSoundOnOff();
    EXPECT_FALSE(audio::Cues().MusicPlaying());
}

TEST_F(SoundsManagerTest, CuesFromBelowTheCityReachTheManagerThroughTheHub) {
    SoundsManager& sounds = Create();
    hub::PlaySound(SoundCue::GemSound);
    hub::PlaySound(SoundCue::BellSound);
    EXPECT_EQ(sounds.PlayCount("GemSound"), 1);
    EXPECT_EQ(sounds.LastCue(), "BellSound");
}

TEST_F(SoundsManagerTest, AnOlderManagerGoingAwayLeavesTheNewerOnesMusicPlaying) {
    SoundsManager& old = Create();
    SoundsManager& newer = Create();
    EXPECT_EQ(SoundsManager::instance.Get(), &newer);
    // The newer manager owns the instance by now, so the older one's removal must not stop the
    // shared music. The step lets the removal run its course before the check.
    Engine::Get().Destroy(old.gameObject());
    Engine::Get().Step(1.0f / 60.0f);
    EXPECT_TRUE(newer.MusicPlaying());
    Engine::Get().Destroy(newer.gameObject());
    Engine::Get().Step(1.0f / 60.0f);
    EXPECT_FALSE(audio::Cues().MusicPlaying()) << "the last manager's music ends with it";
}

}  // namespace
}  // namespace quill
