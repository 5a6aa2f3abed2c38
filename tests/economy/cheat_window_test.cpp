/** @file cheat_window_test.cpp The developer window: typed numbers checked, the interface toggle, --dev only.
 */
#include "economy/cheat_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dev_mode.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/visuals.h"
#include "platform/store/save_store.h"
#include "platform/ui/canvas.h"
#include "support/fresh_game.h"

namespace quill {
namespace {

using engine::Engine;

/** Stands in for the city HUD: records the levels it is asked to set. */
class LevelRecorder : public engine::Component, public HudReceiver {
  public:
    void Awake() override { hub::AttachHud(this); }
    void InfinityLevelEvent(const MoneyValue&) override {}
    void UpdateOverallProfit() override {}
    void SetLevelTest(int32_t level) override {
        levels.push_back(level);
        // The recorder also saves the level, so a test can tell from the store whether a request
        // got through. Without this write, an accepted level would leave the save unchanged and
        // look the same as a refused one.
        store::Active().SetInt(keys::Level, level);
    }
    std::vector<int32_t> levels;
};

// Builds the developer window, a wallet and a recording HUD on a fresh game. A test types text,
// calls one of the window's actions, then reads the save, the message and the failure flag.
class CheatWindowTest : public test::FreshGameTest {
  protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        // The flag is global and not part of the fixture's objects, so TearDown has to switch it
        // off again or later tests would start in developer mode.
        dev::SetEnabled(true);
        wallet = &Engine::Get().CreateObject("UiManager").AddComponent<UiManager>();
        auto& o = Engine::Get().CreateObject("CheatWindow");
        cheats = &o.AddComponent<CheatWindow>();
        cheats->CheatWindowGO = &o.CreateChild("Panel");
        cheats->CheatWindowGO->SetActive(false);
        hud = &Engine::Get().CreateObject("GameCanvas").AddComponent<LevelRecorder>();
    }
    void TearDown() override {
        dev::SetEnabled(false);
        FreshGameTest::TearDown();
    }
    // Fills the field and then reports the change, in the order an edit produces it, so the
    // window's own text handling runs before an action reads the field.
    void Type(const std::string& text) {
        cheats->iField = text;
        cheats->OnTextChange();
    }

    UiManager* wallet = nullptr;
    CheatWindow* cheats = nullptr;
    LevelRecorder* hud = nullptr;
};

TEST_F(CheatWindowTest, OpensOnlyWhenTheGameRunsWithDev) {
    dev::SetEnabled(false);
    cheats->EnableCheatWindow();
    EXPECT_FALSE(cheats->IsOpen());
    dev::SetEnabled(true);
    cheats->EnableCheatWindow();
    EXPECT_TRUE(cheats->IsOpen());
    cheats->DisableCheatWindow();
    EXPECT_FALSE(cheats->IsOpen());
}

TEST_F(CheatWindowTest, CashTakesAnyLengthOfDigitsAndTheWholeTextIsStored) {
    Type("1500");
    cheats->AddCoins();
    EXPECT_EQ(save_.GetString(keys::Money), "1500");
    EXPECT_TRUE(wallet->CallCoinAction) << "the displays refresh at the next frame";
    EXPECT_TRUE(cheats->iField.empty());
    // Two rules in one input: the outer spaces are dropped, and twelve digits, far above the
    // 32-bit maximum of 2147483647, survive because cash is kept as text.
    Type(" 123456789012 ");
    cheats->AddCoins();
    EXPECT_EQ(save_.GetString(keys::Money), "123456789012");
    EXPECT_FALSE(cheats->lastActionFailed);
}

TEST_F(CheatWindowTest, TypedNumbersThatAreNotNumbersAreRefusedWithAMessageAndChangeNothing) {
    // Each value starts as something other than its default, so an action that wrote or reset
    // anything despite the refusal would show at the end.
    save_.SetString(keys::Money, "77");
    save_.SetInt(keys::Gems, 5);
    save_.SetInt(keys::Level, 3);
    save_.SetInt(keys::Xp(0), 40);
    // Covers empty and blank text, letters, a trailing letter, a fraction, a double sign and an
    // inner space. The 400 nines are refused by all three actions, cash included.
    const std::string bad[] = {"", "   ", "abc", "12x", "1.5", "--3", "1 2", std::string(400, '9')};
    for (const std::string& text : bad) {
        SCOPED_TRACE("\"" + text.substr(0, 12) + "\"");
        for (auto action : {&CheatWindow::AddCoins, &CheatWindow::AddGems, &CheatWindow::AddLevel}) {
            Type(text);
            // Emptied before each action, so the text found afterwards must come from this refusal
            // and not from the previous one.
            cheats->message.clear();
            (cheats->*action)();
            EXPECT_TRUE(cheats->lastActionFailed);
            EXPECT_FALSE(cheats->message.empty());
            EXPECT_TRUE(cheats->iField.empty()) << "the field is cleared";
        }
    }
    EXPECT_EQ(save_.GetString(keys::Money), "77");
    EXPECT_EQ(save_.GetInt(keys::Gems), 5);
    EXPECT_EQ(save_.GetInt(keys::Level), 3);
    EXPECT_EQ(save_.GetInt(keys::Xp(0)), 40);
}

TEST_F(CheatWindowTest, GemsAndLevelTakeWholeNumbersInTheirRange) {
    struct Case {
        const char* text;
        bool gemsOk;
        bool levelOk;
    };
    // The cases sit on the borders. Gems take 0 to 2147483647, the largest 32-bit number, and one
    // more is refused. Levels take 1 to 10000, so "10001" is fine for gems but not for a level.
    const Case cases[] = {{"0", true, false},          {"1", true, true},
                          {"10000", true, true},       {"10001", true, false},
                          {"-1", false, false},        {"1234567890", true, false},
                          {"2147483647", true, false}, {"2147483648", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // -7 marks "not written": negative input is refused, so no accepted case can store it. The
        // 42 further down does the same for levels, as no case types 42.
        save_.SetInt(keys::Gems, -7);
        Type(c.text);
        cheats->AddGems();
        EXPECT_EQ(save_.GetInt(keys::Gems) != -7, c.gemsOk);
        if (c.gemsOk) {
            EXPECT_EQ(std::to_string(save_.GetInt(keys::Gems)), c.text) << "never cut to nine digits";
        }
        save_.SetInt(keys::Level, 42);
        Type(c.text);
        cheats->AddLevel();
        EXPECT_EQ(save_.GetInt(keys::Level) != 42, c.levelOk);
    }
}

TEST_F(CheatWindowTest, TheLevelIsSetByTheHudAndRefusedWhereThereIsNone) {
    Type("12");
    cheats->AddLevel();
    EXPECT_EQ(hud->levels, std::vector<int32_t>{12});
    EXPECT_FALSE(cheats->lastActionFailed);
    // The frame after Destroy lets the removal finish before the next attempt. From here on the
    // fixture's hud pointer must not be used, so the rest reads only the window and the save,
    // where 12 from the first half must remain.
    Engine::Get().Destroy(hud->gameObject());
    Engine::Get().Step(1.0f / 60.0f);
    Type("30");
    cheats->AddLevel();
    EXPECT_TRUE(cheats->lastActionFailed);
    EXPECT_FALSE(cheats->message.empty());
    EXPECT_EQ(save_.GetInt(keys::Level), 12);
}

TEST_F(CheatWindowTest, TheInterfaceToggleSwitchesCanvasesAndSpritesOffAndBackOn) {
    // This local canvas hides the fixture's member of the same name, so the level recorder plays
    // no part in this test.
    auto& hud = Engine::Get().CreateObject("Hud").AddComponent<ui::Canvas>();
    auto& badge = Engine::Get().CreateObject("Badge");
    auto& sprite = badge.AddComponent<engine::Sprite>();
    auto& label = badge.CreateChild("Label");
    // The same canvas is in both lists, so one object can be followed through switching off and
    // back on. The badge checks the other route: its sprite component is disabled and its child
    // object deactivated.
    cheats->DisableCanvases = {&hud};
    cheats->EnableCanvases = {&hud};
    cheats->interfaceObjects = {&badge};
    cheats->EnableDisableUi();
    EXPECT_FALSE(cheats->uiEnabled);
    EXPECT_FALSE(hud.enabled());
    EXPECT_FALSE(sprite.enabled());
    EXPECT_FALSE(label.activeSelf());
    cheats->EnableDisableUi();
    EXPECT_TRUE(cheats->uiEnabled);
    EXPECT_TRUE(hud.enabled());
    EXPECT_TRUE(sprite.enabled());
    EXPECT_TRUE(label.activeSelf());
}

}  // namespace
}  // namespace quill
