/** @file settings_builder.cpp Building the settings window. */
#include "scenes/settings_builder.h"

#include <string>

#include "core/dev_mode.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/cheat_window_builder.h"
#include "scenes/menu_widgets.h"

namespace quill::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kInk{33, 41, 58, 255};
constexpr Color kCard{242, 244, 248, 255};
constexpr Color kRow{255, 255, 255, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBarShade{59, 66, 82, 255};

constexpr float kPanelWidth = 440.0f;
constexpr float kRowHeight = 76.0f;
constexpr float kRowGap = 12.0f;
constexpr float kHeaderHeight = 96.0f;
constexpr int kSettingsOrder = 10;  // above the HUD and the line window

/** One row of the panel: a caption on the left and a switch picture on the right that is the button. */
ui::Image& AddSwitchRow(GameObject& panel, int row, const std::string& name, const std::string& caption,
                        ui::Button*& button) {
    auto& o = panel.CreateChild(name + "Row");
    auto& card = o.AddComponent<ui::Image>();
    card.Place({0.5f, 1.0f}, {0.0f, -kHeaderHeight - static_cast<float>(row) * (kRowHeight + kRowGap)},
               {kPanelWidth - 40.0f, kRowHeight});
    card.pivot = {0.5f, 1.0f};
    card.color = kRow;
    card.cornerRadius = 18.0f;
    card.raycastTarget = false;
    auto& label = AddLabel(o, "Caption", caption, {0.0f, 0.5f}, {24.0f, 0.0f}, {220.0f, 44.0f}, 26.0f, kInk,
                           true, ui::TextAlign::MiddleLeft);
    label.pivot = {0.0f, 0.5f};
    auto& toggle = o.CreateChild(name + "Toggle");
    auto& picture = toggle.AddComponent<ui::Image>();
    picture.Place({1.0f, 0.5f}, {-20.0f, 0.0f}, {104.0f, 52.0f});
    picture.pivot = {1.0f, 0.5f};
    picture.color = kWhite;
    picture.art = "toggle_on";
    picture.cornerRadius = 26.0f;
    button = &toggle.AddComponent<ui::Button>();
    return picture;
}

void AddGearButton(const Hud& hud, SettingsCanvas& settings) {
    GameObject* bar = hud.canvas ? hud.canvas->Find("TopBar") : nullptr;
    if (!bar) return;
    auto& o = bar->CreateChild("SettingsButton");
    auto& image = o.AddComponent<ui::Image>();
    image.Place({0.0f, 0.5f}, {14.0f, -4.0f}, {56.0f, 56.0f});
    image.pivot = {0.0f, 0.5f};
    image.color = kBarShade;
    image.cornerRadius = 28.0f;
    auto& icon = o.CreateChild("Icon").AddComponent<ui::Image>();
    icon.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f});
    icon.art = "icon_settings";
    icon.color = kWhite;
    icon.raycastTarget = false;
    o.AddComponent<ui::Button>().AddListener(&settings, [](SettingsCanvas& s) { s.ShowSettingsWindow(); });
}

}  // namespace

SettingsCanvas& AddSettingsWindow(engine::Scene& scene, const Hud& hud) {
    // The component stays on the canvas object, which is always active, so it wakes with the
    // scene; only the window under it is shown and hidden.
    auto& root = scene.CreateObject("SettingsCanvas");
    root.AddComponent<ui::Canvas>().sortingOrder = kSettingsOrder;
    auto& settings = root.AddComponent<SettingsCanvas>();

    auto& window = root.CreateChild("SettingsWindow");
    settings.window = &window;
    auto& dim = window.CreateChild("Dim").AddComponent<ui::Image>();
    dim.Stretch();
    dim.color = {16, 20, 30, 150};
    dim.raycastTarget = true;  // the city under the window takes no taps

    // Four switches, and with --dev the button to the developer window. The language row,
    // hidden for now, takes the fifth place when it shows.
    const int rows = dev::Enabled() ? 5 : 4;
    const float panelHeight = kHeaderHeight + static_cast<float>(rows) * (kRowHeight + kRowGap) + 12.0f;
    auto& panel = window.CreateChild("Panel");
    auto& card = panel.AddComponent<ui::Image>();
    card.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {kPanelWidth, panelHeight});
    card.color = kCard;
    card.cornerRadius = 28.0f;
    card.shadowOffset = 6.0f;
    auto& title = AddLabel(panel, "Title", "Settings", {0.5f, 1.0f}, {0.0f, -50.0f}, {300.0f, 50.0f}, 36.0f,
                           kInk, true);
    title.raycastTarget = false;

    auto& close = panel.CreateChild("CloseButton");
    auto& closeImage = close.AddComponent<ui::Image>();
    closeImage.Place({1.0f, 1.0f}, {-22.0f, -24.0f}, {52.0f, 52.0f});
    closeImage.pivot = {1.0f, 1.0f};
    closeImage.color = kInk;
    closeImage.cornerRadius = 26.0f;
    auto& closeIcon = close.CreateChild("Icon").AddComponent<ui::Image>();
    closeIcon.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {26.0f, 26.0f});
    closeIcon.art = "icon_close";
    closeIcon.color = kWhite;
    closeIcon.raycastTarget = false;
    close.AddComponent<ui::Button>().AddListener(&settings,
                                                 [](SettingsCanvas& s) { s.CloseSettingsWindow(); });

    ui::Button* button = nullptr;
    settings.VibrationsToggleImg = &AddSwitchRow(panel, 0, "Vibrations", "Vibrations", button);
    button->AddListener(&settings, [](SettingsCanvas& s) { s.VibrationsButFunc(); });
    settings.MusicToggleImg = &AddSwitchRow(panel, 1, "Music", "Music", button);
    button->AddListener(&settings, [](SettingsCanvas& s) { s.MusicButFunc(); });
    settings.SoundsToggleImg = &AddSwitchRow(panel, 2, "Sounds", "Sounds", button);
    button->AddListener(&settings, [](SettingsCanvas& s) { s.SoundsButFunc(); });
    settings.PushesToggle = &AddSwitchRow(panel, 3, "Notifications", "Notifications", button);
    button->AddListener(&settings, [](SettingsCanvas& s) { s.PushesButFunc(); });

    // The language choice has its row ready; it shows once the game has its languages.
    auto& language = panel.CreateChild("LanguageRow");
    auto& languageCard = language.AddComponent<ui::Image>();
    languageCard.Place({0.5f, 1.0f}, {0.0f, -kHeaderHeight - 4.0f * (kRowHeight + kRowGap)},
                       {kPanelWidth - 40.0f, kRowHeight});
    languageCard.pivot = {0.5f, 1.0f};
    languageCard.color = kRow;
    languageCard.cornerRadius = 18.0f;
    languageCard.raycastTarget = false;
    auto& languageLabel = AddLabel(language, "Caption", "Language", {0.0f, 0.5f}, {24.0f, 0.0f},
                                   {200.0f, 44.0f}, 26.0f, kInk, true, ui::TextAlign::MiddleLeft);
    languageLabel.pivot = {0.0f, 0.5f};
    auto& pick = AddMenuButton(language, "LanguageButton", "English", {1.0f, 0.5f}, {-94.0f, 0.0f},
                               {148.0f, 52.0f}, {46, 125, 215, 255});
    pick.AddListener(&settings, [](SettingsCanvas& s) { s.changeLanguege("English"); });
    language.SetActive(false);

    if (AddCheatWindow(scene, panel, -kHeaderHeight - 4.0f * (kRowHeight + kRowGap)))
        if (engine::GameObject* open = panel.Find("DeveloperButton"))  // the city shows under the panel
            open->GetComponent<ui::Button>()->AddListener(&settings,
                                                          [](SettingsCanvas& s) { s.CloseSettingsWindow(); });

    window.SetActive(false);
    AddGearButton(hud, settings);
    return settings;
}

}  // namespace quill::scenes
