/** @file cue_synth_test.cpp The synthesised cues: every cue sounds, ends, and follows the listener volume. */
#include "platform/audio/cue_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/audio_listener.h"

namespace quill::audio {
namespace {

// The largest distance from zero in either direction; silence and an empty block both give 0.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(CueSynthTest, EveryCueOfTheGameSoundsAndThenEnds) {
    const char* cues[] = {"ClickSound",   "BellSound",  "BuildSound", "MoneyUpSound", "SpeedSound",
                          "LevelUpSound", "MoneySound", "BackSound",  "GemsSound",    "UnlockSound",
                          "UpgradeSound", "BoostSound", "CashSound",  "DropSound",    "GemSound",
                          "RewardSound",  "WaveSound"};
    AudioListener::SetVolume(1.0f);
    for (const char* cue : cues) {
        SCOPED_TRACE(cue);
        // A new synth for each cue, so no voice of an earlier one can make a silent cue seem to
        // sound.
        CueSynth synth;
        ASSERT_TRUE(synth.Play(cue));
        // 4410 samples at 44100 a second are a tenth of a second, so each cue must be audible
        // within that time.
        std::vector<float> block(4410);
        synth.Mix(block.data(), static_cast<int>(block.size()), 44100);
        EXPECT_GT(Peak(block), 0.01f);
        EXPECT_LE(Peak(block), 1.0f);
        for (int i = 0; i < 20 && synth.ActiveVoices() > 0; ++i)
            synth.Mix(block.data(), static_cast<int>(block.size()), 44100);  // two seconds at most
        EXPECT_EQ(synth.ActiveVoices(), 0);
    }
}

TEST(CueSynthTest, MutedWhileTheListenerIsSilentAndUnknownCuesPlayNothing) {
    CueSynth synth;
    EXPECT_FALSE(synth.Play("NoSuchSound"));
    EXPECT_EQ(synth.ActiveVoices(), 0);
    AudioListener::SetVolume(0.0f);
    synth.Play("BellSound");
    std::vector<float> block(2048);
    synth.Mix(block.data(), static_cast<int>(block.size()), 44100);
    EXPECT_EQ(Peak(block), 0.0f);
    // The volume is shared by the whole process, so it is put back for the tests that follow.
    AudioListener::SetVolume(1.0f);
}

TEST(CueSynthTest, ABurstOfCuesKeepsTheVoiceListBounded) {
    CueSynth synth;
    for (int i = 0; i < 1000; ++i) synth.Play("MoneySound");
    // Far more cues than the limit are started with no mixing in between, so no voice has ended by
    // itself. The mix of those that remain must still stay within 1.
    EXPECT_LE(synth.ActiveVoices(), 48);
    std::vector<float> block(1024);
    synth.Mix(block.data(), static_cast<int>(block.size()), 44100);
    EXPECT_LE(Peak(block), 1.0f);
}

TEST(CueSynthTest, TheMusicLoopsWithoutAGapAndStopsOnlyForItsOwner) {
    const CueSynth::Loop loop = CueSynth::MusicOf("CityTheme");
    ASSERT_GT(loop.length, 10.0f);
    // A note that ran past the end of the loop would be cut off or overlap the next lap. The small
    // allowance covers rounding in the sum.
    for (const CueSynth::Note& n : loop.notes) EXPECT_LE(n.start + n.length, loop.length + 1e-4f);
    AudioListener::SetVolume(1.0f);
    CueSynth synth;
    ASSERT_TRUE(synth.StartMusic("CityTheme", 7, 0.5f));
    // An unknown tune fails and also stops the one that was playing, so the music has to be
    // started again below.
    EXPECT_FALSE(synth.StartMusic("NoSuchTune", 8));
    EXPECT_FALSE(synth.MusicPlaying());
    ASSERT_TRUE(synth.StartMusic("CityTheme", 7, 0.5f));
    // A second and a half at a time for two laps: every block has sound, none clips.
    std::vector<float> block(66150);
    // The added block makes up for the rounding down: a loop of 12 seconds gives 17 blocks, or
    // 25.5 seconds, which carries the mix across the seam.
    const int blocks = static_cast<int>(2.0f * loop.length / 1.5f) + 1;
    for (int b = 0; b < blocks; ++b) {
        synth.Mix(block.data(), static_cast<int>(block.size()), 44100);
        EXPECT_GT(Peak(block), 0.01f) << "block " << b;
        EXPECT_LE(Peak(block), 1.0f);
    }
    // The number must match the one given to StartMusic, here 7; any other leaves the music
    // running.
    synth.StopMusic(9);
    EXPECT_TRUE(synth.MusicPlaying()) << "another owner cannot stop it";
    synth.StopMusic(7);
    EXPECT_FALSE(synth.MusicPlaying());
    std::vector<float> after(1024);
    synth.Mix(after.data(), static_cast<int>(after.size()), 44100);
    // Stopping takes effect at once, with no tail in the next block.
    EXPECT_EQ(Peak(after), 0.0f);
}

}  // namespace
}  // namespace quill::audio
