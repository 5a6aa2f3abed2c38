/** @file settings_builder.cpp Building the settings window. */
#include "scenes/settings_builder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "city/localizer.h"
#include "core/dev_mode.h"
#include "platform/l10n/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/cheat_window_builder.h"
#include "scenes/localized_label.h"
#include "scenes/menu_widgets.h"
#include "scenes/window_widgets.h"

namespace quill::scenes {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr float kPanelWidth = 440.0f;
constexpr float kSettingsRowHeight = 76.0f;
constexpr float kRowGap = 12.0f;
constexpr float kSettingsHeaderHeight = 96.0f;
constexpr int kSettingsOrder = 10;        // above the HUD and the line window
constexpr float kStatusHeight = 64.0f;    // the line under the save row that says what happened
constexpr float kSaveRowHeight = 136.0f;  // its caption above its two buttons

/**
 * Row `row` of the panel, "<name>Row": a white card with its caption (a term of the localized texts) on
 * the left, `width` wide.
 */
GameObject& AddRow(GameObject& panel, int row, const std::string& name, const std::string& captionTerm,
                   float width) {
    GameObject& o =
        AddPill(panel, name + "Row", {0.5f, 1.0f},
                {0.0f, -kSettingsHeaderHeight - static_cast<float>(row) * (kSettingsRowHeight + kRowGap)},
                {kPanelWidth - 40.0f, kSettingsRowHeight}, palette::White, 18.0f)
            .gameObject();
    auto& label = AddLabel(o, "Caption", "",
                           {.anchor = {0.0f, 0.5f},
                            .position = {24.0f, 0.0f},
                            .size = {width, 44.0f},
                            .fontSize = 26.0f,
                            .color = palette::Ink,
                            .bold = true,
                            .align = ui::TextAlign::MiddleLeft});
    Localize(label, captionTerm);
    label.pivot = {0.0f, 0.5f};
    return o;
}

/** One row of the panel: a caption on the left and a switch picture on the right that is the button. */
ui::Image& AddSwitchRow(GameObject& panel, int row, const std::string& name, const std::string& caption,
                        ui::Button*& button) {
    GameObject& o = AddRow(panel, row, name, caption, 220.0f);
    auto& toggle = o.CreateChild(name + "Toggle");
    auto& picture = toggle.AddComponent<ui::Image>();
    picture.Place({1.0f, 0.5f}, {-20.0f, 0.0f}, {104.0f, 52.0f});
    picture.pivot = {1.0f, 0.5f};
    picture.color = palette::White;
    picture.art = "toggle_on";
    picture.cornerRadius = 26.0f;
    button = &toggle.AddComponent<ui::Button>();
    return picture;
}

/**
 * The saved game's row, taller than the others: its caption on a line of its own across the card (no
 * language's words for it fit beside two buttons), "Export" and "Import" side by side under it, and
 * under the row the line that says what they did (hidden until then).
 */
void AddSaveRow(GameObject& panel, int row, SettingsCanvas& settings) {
    const float top = -kSettingsHeaderHeight - static_cast<float>(row) * (kSettingsRowHeight + kRowGap);
    constexpr float kInset = 24.0f, kButtonGap = 12.0f, kButtonHeight = 52.0f;
    constexpr float kCardWidth = kPanelWidth - 40.0f;
    GameObject& o = AddPill(panel, "SaveRow", {0.5f, 1.0f}, {0.0f, top}, {kCardWidth, kSaveRowHeight},
                            palette::White, 18.0f)
                        .gameObject();
    auto& label = AddLabel(o, "Caption", "",
                           {.anchor = {0.0f, 1.0f},
                            .position = {kInset, -34.0f},
                            .size = {kCardWidth - 2.0f * kInset, 44.0f},
                            .fontSize = 26.0f,
                            .color = palette::Ink,
                            .bold = true,
                            .align = ui::TextAlign::MiddleLeft});
    label.wrap = false;  // one line, made smaller rather than broken in two
    Localize(label, "SettingsSave");
    label.pivot = {0.0f, 0.5f};
    const float buttonWidth = (kCardWidth - 2.0f * kInset - kButtonGap) * 0.5f;
    const float buttonY = 12.0f + kButtonHeight * 0.5f;  // from the card's bottom
    AddTermButton(o, "ExportButton", "SettingsExport", {0.0f, 0.0f}, {kInset + buttonWidth * 0.5f, buttonY},
                  {buttonWidth, kButtonHeight}, palette::ActionBlue)
        .AddListener(&settings, [](SettingsCanvas& s) { s.ExportSaveButFunc(); });
    AddTermButton(o, "ImportButton", "SettingsImport", {1.0f, 0.0f}, {-kInset - buttonWidth * 0.5f, buttonY},
                  {buttonWidth, kButtonHeight}, palette::ActionBlue)
        .AddListener(&settings, [](SettingsCanvas& s) { s.ImportSaveButFunc(); });
    const float statusTop = top - kSaveRowHeight - kRowGap;
    auto& status = AddTermLabel(panel, "SaveStatus", "SaveImportDrop",
                                {.anchor = {0.5f, 1.0f},
                                 .position = {0.0f, statusTop - kStatusHeight * 0.5f + kRowGap * 0.5f},
                                 .size = {kPanelWidth - 56.0f, kStatusHeight},
                                 .fontSize = 18.0f,
                                 .color = palette::SoftInk});
    status.gameObject().SetActive(false);
    settings.SaveStatus = &status;
}

void AddGearButton(const Hud& hud, SettingsCanvas& settings) {
    GameObject* bar = hud.canvas ? hud.canvas->Find("TopBar") : nullptr;
    if (!bar) return;
    auto& o = bar->CreateChild("SettingsButton");
    auto& image = o.AddComponent<ui::Image>();
    image.Place({0.0f, 0.5f}, {14.0f, -4.0f}, {56.0f, 56.0f});
    image.pivot = {0.0f, 0.5f};
    image.color = palette::TopBarPill;
    image.cornerRadius = 28.0f;
    auto& icon = o.CreateChild("Icon").AddComponent<ui::Image>();
    icon.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f});
    icon.art = "icon_settings";
    icon.color = palette::White;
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
    AddWindowDim(window, palette::SettingsDim);  // the city under the window takes no taps

    // Four switches, the language, the saved game, and with --dev the button to the developer window.
    const int rows = dev::Enabled() ? 7 : 6;
    const float panelHeight = kSettingsHeaderHeight +
                              static_cast<float>(rows) * (kSettingsRowHeight + kRowGap) +
                              (kSaveRowHeight - kSettingsRowHeight) + kStatusHeight + 12.0f;
    GameObject& panel =
        AddWindowPanel(window, {0.0f, 0.0f}, {kPanelWidth, panelHeight}, palette::Card, 28.0f, 6.0f)
            .gameObject();
    // Clear of the close button at the top right corner.
    auto& title = AddLabel(panel, "Title", "",
                           {.anchor = {0.5f, 1.0f},
                            .position = {0.0f, -50.0f},
                            .size = {270.0f, 50.0f},
                            .fontSize = 36.0f,
                            .color = palette::Ink,
                            .bold = true});
    Localize(title, "SettingsTitle");
    title.raycastTarget = false;

    // Its top right corner 22 units in from the panel's and 24 down.
    AddCloseButton(panel, "CloseButton", {-48.0f, -50.0f}, 52.0f, palette::Ink, 26.0f, palette::White)
        .AddListener(&settings, [](SettingsCanvas& s) { s.CloseSettingsWindow(); });

    ui::Button* button = nullptr;
    settings.VibrationsToggleImg = &AddSwitchRow(panel, 0, "Vibrations", "SettingsVibrations", button);
    button->AddListener(&settings, [](SettingsCanvas& s) { s.VibrationsButFunc(); });
    settings.MusicToggleImg = &AddSwitchRow(panel, 1, "Music", "SettingsMusic", button);
    button->AddListener(&settings, [](SettingsCanvas& s) { s.MusicButFunc(); });
    settings.SoundsToggleImg = &AddSwitchRow(panel, 2, "Sounds", "SettingsSounds", button);
    button->AddListener(&settings, [](SettingsCanvas& s) { s.SoundsButFunc(); });
    settings.PushesToggle = &AddSwitchRow(panel, 3, "Notifications", "SettingsNotifications", button);
    button->AddListener(&settings, [](SettingsCanvas& s) { s.PushesButFunc(); });

    // The language: the button shows the current one in its own writing, and each press moves
    // to the next language offered.
    GameObject& language = AddRow(panel, 4, "Language", "SettingsLanguage", 170.0f);  // clear of the button
    auto& pick = AddMenuButton(language, "LanguageButton", "", {1.0f, 0.5f}, {-104.0f, 0.0f}, {180.0f, 52.0f},
                               palette::ActionBlue);
    if (ui::Text* caption = CaptionOf(pick)) {
        caption->shrinkToFit = true;
        Localize(*caption, "LanguageNativeName");  // the current language's own name
    }
    pick.AddListener(&settings, [](SettingsCanvas& s) {
        const std::vector<std::string> offered = Localizer::OfferedLanguages();
        auto at = std::find(offered.begin(), offered.end(), Localizer::CurrentLocalization());
        s.changeLanguege(at == offered.end() || at + 1 == offered.end() ? offered.front() : *(at + 1));
    });

    AddSaveRow(panel, 5, settings);

    if (AddCheatWindow(scene, panel,
                       -kSettingsHeaderHeight - 6.0f * (kSettingsRowHeight + kRowGap) -
                           (kSaveRowHeight - kSettingsRowHeight) - kStatusHeight))
        if (engine::GameObject* open = panel.Find("DeveloperButton"))  // the city shows under the panel
            open->GetComponent<ui::Button>()->AddListener(&settings,
                                                          [](SettingsCanvas& s) { s.CloseSettingsWindow(); });

    window.SetActive(false);
    AddGearButton(hud, settings);
    return settings;
}

}  // namespace quill::scenes
