/** @file settings_canvas.h SettingsCanvas: the settings window with its four switches, the language
 * choice and the saved game's export and import. */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/saved_game.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/l10n/localization.h"

namespace quill {

namespace ui {
class Image;
}
namespace l10n {
class LocalizedText;
}

/**
 * The window is shown or hidden as one object. Each switch is a saved int
 * ("Vibrations", "Music", "Sounds", "Notifications"; 1 on, 0 off, on when absent) drawn with one
 * of two pictures. The buttons of the window call the operations below.
 */
class SettingsCanvas : public engine::Component {
  public:
    /**
     * The window object; this component's own object when unset. A scene that keeps the
     * component on an object that stays active lets it wake with the scene while the window is hidden.
     */
    engine::GameObject* window = nullptr;
    // Scene data: the pictures of the four switches and the two pictures a switch shows.
    ui::Image* VibrationsToggleImg = nullptr;
    ui::Image* MusicToggleImg = nullptr;
    ui::Image* SoundsToggleImg = nullptr;
    ui::Image* PushesToggle = nullptr;
    std::string ToggleOn = "toggle_on";
    std::string ToggleOff = "toggle_off";
    /** The line under the save buttons that says what an export or an import did. */
    l10n::LocalizedText* SaveStatus = nullptr;

    void ShowSettingsWindow();
    void CloseSettingsWindow();
    void VibrationsButFunc();
    void MusicButFunc();
    void SoundsButFunc();
    /** Reminders on or off; the only switch without a click. */
    void PushesButFunc();
    /** Picks the language by its name in the localized-text table. */
    void changeLanguege(const std::string& language);
    /** Developer operation: adds cash to the wallet. */
    void AddMoney(int32_t amount, int32_t upgBase);
    /** Redraws the four switches and applies the vibration setting to the haptics service. */
    void UpdateSettingsMenu();
    /** Hands the saved game to the player as one checked file, to play on on another device. */
    void ExportSaveButFunc();
    /**
     * Asks for an export file to play on from: the page opens its file picker, the desktop takes
     * the next file dropped onto the window while the window is open.
     */
    void ImportSaveButFunc();

    /** Stores 0 when the key holds 1 (or is absent) and 1 otherwise; returns the new value. */
    static int32_t Toggle(int32_t save::Settings::*setting);
    /** The saved vibration setting reaches the haptics service when the window's scene starts. */
    void Awake() override;
    /** Takes the file the player handed over after ImportSaveButFunc. */
    void Update() override;
    void OnDisable() override;

    bool IsShown() const;

  private:
    engine::GameObject& Window() const;
    void Draw(ui::Image* image, int32_t save::Settings::*setting) const;
    static void Click();
    void SayAboutSave(const std::string& term, const l10n::Params& params);
};

}  // namespace quill
