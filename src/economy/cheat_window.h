/** @file cheat_window.h CheatWindow: the developer panel of a city (--dev only): set cash, gems, level; wipe;
 * hide the interface. */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace quill {

namespace ui {
class Canvas;
class Text;
}  // namespace ui

/**
 * The panel's operations are called by its controls (drawn by the developer overlay of the
 * window). It opens only when the game runs with --dev. A typed number that is not one (letters,
 * nothing, too many digits) is refused with a message and changes nothing.
 */
class CheatWindow : public engine::Component {
  public:
    static inline engine::Handle<CheatWindow> instance;

    // Scene data.
    engine::GameObject* CheatWindowGO = nullptr;
    /** The text typed into the panel's input field. */
    std::string iField;
    std::vector<ui::Canvas*> EnableCanvases;
    std::vector<ui::Canvas*> DisableCanvases;
    /** Scene objects of the interface drawn with a sprite. */
    std::vector<engine::GameObject*> interfaceObjects;
    /** Mirror of the typed text, where the scene has one. */
    ui::Text* InputText = nullptr;
    bool uiEnabled = true;

    /** What the last action did or why it was refused, for the panel to show. */
    std::string message;
    bool lastActionFailed = false;

    void EnableCheatWindow();
    void DisableCheatWindow();
    bool IsOpen() const;
    void OnTextChange();
    void AddCoins();
    void AddGems();
    void AddLevel();
    /** Copies the save aside, then starts again as a fresh install; without a copy nothing is wiped. */
    void ResetGame();
    void EnableDisableUi();

    /** The highest level the panel sets (the level formulas stay within their numbers below it). */
    static constexpr int32_t kMaxLevel = 10000;
    /** The longest balance it sets: the money ranks end at 1000^49, 150 digits. */
    static constexpr size_t kMaxCashDigits = 150;

    /** The text without surrounding blanks, when it is an optional minus sign and 1 to maxDigits digits. */
    static std::optional<std::string> WholeNumber(std::string_view text, size_t maxDigits);
    /** The value of a whole number between low and high, or nothing. */
    static std::optional<int32_t> NumberIn(std::string_view text, int32_t low, int32_t high);

    void Awake() override;
    /** A scene that lists no canvases gets all of its own (the whole interface). */
    void Start() override;

  private:
    void Done(std::string text);
    void Refused(std::string text);
    void ClearField();
    void RefreshWallet();
};

}  // namespace quill
