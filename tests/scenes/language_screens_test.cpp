/** @file language_screens_test.cpp The world map and a city in Arabic and Traditional Chinese: every label
 * drawable, and a screenshot of each. */
#ifdef QUILL_WITH_RENDER
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "city/localizer.h"
#include "city/settings_canvas.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/l10n/localization.h"
#include "platform/render/game_window.h"
#include "platform/render/text_shaper.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "scenes/map_scene.h"
#include "scenes/scene_table.h"
#include "support/fresh_game.h"

namespace quill::scenes {
namespace {

using engine::Engine;

/** The labels on show. */
void CollectTexts(const engine::GameObject& o, std::vector<const ui::Text*>& out) {
    // A hidden object ends the descent, so its children are left out even if they are active
    // themselves. Starting from the roots, this makes the object's own flag enough.
    if (!o.activeSelf()) return;
    if (const auto* t = o.GetComponent<ui::Text>()) out.push_back(t);
    for (size_t i = 0; i < o.ChildCount(); ++i) CollectTexts(*o.Child(i), out);
}

// One case of the test. `file` names the screenshot and also yields the test's name, so it must be
// unique, begin with six characters to drop and end in a four-character extension.
struct Screen {
    const char* language;
    int sceneIndex;
    const char* file;
    bool settingsOpen = false;
};

class LanguageScreensTest : public test::FreshGameTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(LanguageScreensTest, EveryLabelHasItsGlyphsAndTheScreenIsDrawn) {
    const Screen screen = GetParam();
    // Language and level are saved before the scene loads, so that the screen is built with them.
    save_.SetString(keys::LocalizationLanguage, screen.language);
    save_.SetInt(keys::Level, 40);
    RegisterGameScenes();
    Engine::Get().LoadScene(screen.sceneIndex);
    Engine::Get().Step(1.0f / 60.0f);
    if (screen.settingsOpen) {
        auto* settings = Engine::Get().activeScene()->FindComponent<SettingsCanvas>();
        ASSERT_NE(settings, nullptr);
        settings->ShowSettingsWindow();
    }
    // Stops here if the game did not take up the language, since the labels below would then prove
    // nothing about it.
    ASSERT_EQ(l10n::CurrentLanguage(), screen.language);

    {
        render::TextShaper shaper("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
        shaper.SetLanguage(screen.language);
        std::vector<const ui::Text*> texts;
        for (const auto& root : Engine::Get().activeScene()->roots()) CollectTexts(*root, texts);
        // Guards against a screen that came up nearly empty, where the loop would have little to
        // check.
        ASSERT_GT(texts.size(), 5u);
        for (const ui::Text* t : texts) {
            // The bold flag is passed along because bold text is drawn from a font of its own,
            // which may lack other glyphs.
            EXPECT_TRUE(shaper.MissingGlyphs(t->text, t->bold).empty())
                << t->gameObject().name << ": " << t->text;
            // A brace left in the text means a placeholder was never filled in, as in "Level {0}".
            EXPECT_EQ(t->text.find("{"), std::string::npos) << t->gameObject().name << ": " << t->text;
        }
    }  // the shaper closes its fonts before the window ends the font library

    // The label checks come first because they need no display. Without one, only the screenshot
    // is skipped.
    std::string why;
    if (!render::DisplayAvailable(why)) GTEST_SKIP() << why;
    const std::string shot = (std::filesystem::temp_directory_path() / screen.file).string();
    // Removes the picture of an earlier run, so the size check below can only be met by a new one.
    std::filesystem::remove(shot);
    render::WindowOptions options;
    options.frames = 3;
    options.screenshotPath = shot;
    EXPECT_EQ(render::RunGameWindow(options), 0);
    // `file_size` throws if no file was written, which fails the test too. The limit rules out an
    // empty or cut-off picture.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LanguageScreensTest,
    ::testing::Values(Screen{"Arabic", kMapSceneIndex, "quill_map_arabic.png"},
                      Screen{"Traditional Chinese", kMapSceneIndex, "quill_map_trad_chinese.png"},
                      Screen{"Arabic", UiManager::CitySceneIndex(0), "quill_settings_arabic.png", true},
                      Screen{"Traditional Chinese", UiManager::CitySceneIndex(0),
                             "quill_settings_trad_chinese.png", true}),
    [](const auto& info) {
        std::string name = info.param.file;
        // Drops "quill_" in front and ".png" behind, ten characters together.
        // "quill_map_arabic.png" has 20, so the ten from position 6 remain: "map_arabic". Test
        // names may hold only letters, digits and underscores, so the dot has to go.
        return name.substr(6, name.size() - 10);
    });

}  // namespace
}  // namespace quill::scenes
#endif
