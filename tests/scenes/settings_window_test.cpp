/** @file settings_window_test.cpp The settings window as the player uses it: the gear, the four switches,
 * their sounds. */
#include <gtest/gtest.h>

#include <string>

#include "city/settings_canvas.h"
#include "city/sounds_manager.h"
#include "core/dev_mode.h"
#include "core/save_keys.h"
#include "economy/cheat_window.h"
#include "platform/engine/engine.h"
#include "platform/haptics/haptics.h"
#include "platform/l10n/localization.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/menu_widgets.h"
#include "scenes/settings_builder.h"
#include "support/fresh_game.h"
#include "support/process_state.h"

namespace quill {
namespace {

using engine::Engine;

// Plays the settings window in a minimal city scene and checks the save, the switch pictures, the
// click count, the language and the haptics. Each test calls Open first, which builds scene 2 and
// fills settings and sounds. Presses go either through ButtonNamed and Click, which a hidden
// window refuses, or straight to the window's methods, which do not need it shown. Both pointers
// belong to the scene, so they go stale when it is loaded again or the engine is reset.
class SettingsWindowTest : public test::FreshGameTest {
  protected:
    /** A city scene with only what the window needs: the sounds, a HUD top bar and the window. */
    void Open() {
        Engine::Get().RegisterScene(2, "City", [](engine::Scene& scene) {
            scene.CreateObject("SoundsManager").AddComponent<SoundsManager>();
            // Only canvas is set: the builder gets a bare GameCanvas with an empty TopBar in place
            // of a full city HUD.
            scenes::Hud hud;
            hud.canvas = &scene.CreateObject("GameCanvas");
            hud.canvas->AddComponent<ui::Canvas>();
            hud.canvas->CreateChild("TopBar");
            scenes::AddSettingsWindow(scene, hud);
        });
        Engine::Get().LoadScene(2);
        Engine::Get().Step(1.0f / 60.0f);
        settings = Engine::Get().activeScene()->FindComponent<SettingsCanvas>();
        sounds = SoundsManager::instance.Get();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(sounds, nullptr);
    }
    // Looks in the window first and in the HUD second, so a name in both gives the window's
    // button. Hidden buttons are found too, which the refused press on MusicToggle needs.
    ui::Button& ButtonNamed(const char* name) {
        engine::GameObject* o = Engine::Get().activeScene()->Find("SettingsCanvas")->Find(name);
        if (!o) o = Engine::Get().activeScene()->Find("GameCanvas")->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<ui::Button>();
    }
    std::string Picture(const char* toggle) {
        return ButtonNamed(toggle).gameObject().GetComponent<ui::Image>()->art;
    }
    int Clicks() const { return sounds->PlayCount("ClickSound"); }

    SettingsCanvas* settings = nullptr;
    SoundsManager* sounds = nullptr;
};

TEST_F(SettingsWindowTest, TheGearOpensTheWindowWithAllFourSwitchesOnForAFreshSave) {
    Open();
    EXPECT_FALSE(settings->IsShown());
    // The refused press makes no sound either: the count is 1 after the gear and 2 after the close
    // button.
    EXPECT_FALSE(ButtonNamed("MusicToggle").Click()) << "a hidden window takes no presses";
    ASSERT_TRUE(ButtonNamed("SettingsButton").Click());
    EXPECT_TRUE(settings->IsShown());
    EXPECT_EQ(Clicks(), 1);
    // A fresh save holds none of the switch keys, and a missing key shows as on.
    for (const char* toggle : {"VibrationsToggle", "MusicToggle", "SoundsToggle", "NotificationsToggle"})
        EXPECT_EQ(Picture(toggle), "toggle_on") << toggle;
    EXPECT_TRUE(Engine::Get().activeScene()->Find("SettingsCanvas")->Find("LanguageRow")->activeSelf());
    ASSERT_TRUE(ButtonNamed("CloseButton").Click());
    EXPECT_FALSE(settings->IsShown());
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(SettingsWindowTest, TheLanguageButtonStepsThroughTheOfferedLanguagesAndEveryTextFollows) {
    Open();
    ASSERT_TRUE(ButtonNamed("SettingsButton").Click());
    save_.SetString(keys::ArabicLocalisation, "0");  // switched off: still offered to the player
    // Caption and title are looked up once and read again after the presses, so the window must
    // change the texts it has rather than create new ones.
    ui::Text* caption = scenes::CaptionOf(ButtonNamed("LanguageButton"));
    auto* title =
        Engine::Get().activeScene()->Find("SettingsCanvas")->Find("Title")->GetComponent<ui::Text>();
    ASSERT_TRUE(caption && title);
    EXPECT_EQ(caption->text, "English");
    EXPECT_EQ(title->text, "Settings");
    ASSERT_TRUE(ButtonNamed("LanguageButton").Click());
    EXPECT_EQ(l10n::CurrentLanguage(), "Arabic");
    ASSERT_TRUE(ButtonNamed("LanguageButton").Click());
    EXPECT_EQ(l10n::CurrentLanguage(), "Korean");
    EXPECT_EQ(save_.GetString(keys::LocalizationLanguage), "Korean");
    EXPECT_EQ(caption->text, "한국어");
    EXPECT_EQ(title->text, l10n::TranslateIn("Korean", "SettingsTitle"));
    // English, Arabic and Korean are places 1 to 3; five more presses reach the eighth and last,
    // and one more wraps round to English.
    for (int k = 0; k < 5; ++k) ASSERT_TRUE(ButtonNamed("LanguageButton").Click());
    EXPECT_EQ(l10n::CurrentLanguage(), "Traditional Chinese");
    ASSERT_TRUE(ButtonNamed("LanguageButton").Click());
    EXPECT_EQ(l10n::CurrentLanguage(), "English") << "after the last one comes the first";
}

TEST_F(SettingsWindowTest, EachSwitchTogglesItsKeyAndPictureAndOnlyTheRemindersStayQuiet) {
    struct Case {
        const char* toggle;
        std::string_view key;
        int clicksPerPress;
    };
    // SoundsToggle is left out because its press changes whether clicks are heard at all, which
    // would upset the count; it has a test of its own.
    const Case cases[] = {{"VibrationsToggle", keys::Vibrations, 1},
                          {"MusicToggle", keys::Music, 1},
                          {"NotificationsToggle", keys::Notifications, 0}};
    Open();
    settings->ShowSettingsWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toggle);
        const int before = Clicks();
        ASSERT_TRUE(ButtonNamed(c.toggle).Click());
        // The fallback -1 tells a written 0 from a key that was never stored.
        EXPECT_EQ(save_.GetInt(c.key, -1), 0) << "the first press of a missing key turns it off";
        EXPECT_EQ(Picture(c.toggle), "toggle_off");
        ASSERT_TRUE(ButtonNamed(c.toggle).Click());
        EXPECT_EQ(save_.GetInt(c.key, -1), 1);
        EXPECT_EQ(Picture(c.toggle), "toggle_on");
        // Two presses were made: 2 * 1 = 2 clicks for vibrations and for music, 2 * 0 = 0 for
        // notifications.
        EXPECT_EQ(Clicks() - before, 2 * c.clicksPerPress);
    }
}

TEST_F(SettingsWindowTest, MusicPressedTwicePlaysTheMusicAgain) {
    Open();
    settings->ShowSettingsWindow();
    ASSERT_TRUE(sounds->MusicPlaying());
    // Music plays with no key stored, so the first call turns it off and the second writes 1 and
    // starts it again.
    settings->MusicButFunc();
    EXPECT_FALSE(sounds->MusicPlaying());
    settings->MusicButFunc();
    EXPECT_EQ(save_.GetInt(keys::Music), 1);
    EXPECT_TRUE(sounds->MusicPlaying());
}

TEST_F(SettingsWindowTest, SoundsOffSilencesTheClicksOfTheButtonsPressedAfterIt) {
    Open();
    settings->ShowSettingsWindow();
    const int before = Clicks();
    settings->SoundsButFunc();
    EXPECT_EQ(Clicks(), before + 1) << "the press that turns sounds off is still heard";
    // With sounds on, the vibration switch and the closing would each add a click, so an unchanged
    // count shows that both were silenced.
    settings->VibrationsButFunc();
    settings->CloseSettingsWindow();
    sounds->MoneySound();
    EXPECT_EQ(Clicks(), before + 1);
    EXPECT_EQ(sounds->PlayCount("MoneySound"), 0);
    EXPECT_TRUE(sounds->MusicPlaying());
}

TEST_F(SettingsWindowTest, VibrationsOffSwitchesTheHapticsServiceOffFromTheStartOfTheScene) {
    Open();
    settings->VibrationsButFunc();
    EXPECT_FALSE(haptics::Enabled());
    haptics::Play(haptics::Preset::LightImpact);
    EXPECT_EQ(haptics::PlayCount(haptics::Preset::LightImpact), 0);
    // A later run: the haptics service starts on, the saved switch turns it off with the scene.
    test::ResetProcessWideValues();
    // The reset puts the service back on but leaves the save, so the off state after loading can
    // only come from the stored switch.
    ASSERT_TRUE(haptics::Enabled());
    Engine::Get().LoadScene(2);
    Engine::Get().Step(1.0f / 60.0f);
    EXPECT_FALSE(haptics::Enabled());
    // Found anew because settings still points into the scene that LoadScene replaced.
    Engine::Get().activeScene()->FindComponent<SettingsCanvas>()->VibrationsButFunc();
    EXPECT_TRUE(haptics::Enabled());
}

TEST_F(SettingsWindowTest, TheDeveloperWindowIsReachableOnlyWithDev) {
    Open();
    EXPECT_EQ(Engine::Get().activeScene()->FindComponent<CheatWindow>(), nullptr);
    EXPECT_EQ(Engine::Get().activeScene()->Find("SettingsCanvas")->Find("DeveloperButton"), nullptr);
    Engine::Get().Reset();
    test::ResetProcessWideValues();
    // Dev mode goes on before Open, because the button is created with the scene; Open then
    // registers scene 2 again and refills settings and sounds.
    dev::SetEnabled(true);
    Open();
    settings->ShowSettingsWindow();
    ASSERT_TRUE(ButtonNamed("DeveloperButton").Click());
    CheatWindow* cheats = Engine::Get().activeScene()->FindComponent<CheatWindow>();
    ASSERT_NE(cheats, nullptr);
    EXPECT_TRUE(cheats->IsOpen());
    EXPECT_FALSE(settings->IsShown()) << "the city shows under the developer window";
    dev::SetEnabled(false);
}

}  // namespace
}  // namespace quill
