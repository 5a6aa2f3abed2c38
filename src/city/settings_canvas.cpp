/** @file settings_canvas.cpp The settings window. */
#include "city/settings_canvas.h"

#include <spdlog/spdlog.h>

#include "city/localizer.h"
#include "city/save_carry.h"
#include "city/sounds_manager.h"
#include "core/save_keys.h"
#include "economy/ui_manager.h"
#include "platform/device/player_files.h"
#include "platform/engine/game_object.h"
#include "platform/haptics/haptics.h"
#include "platform/l10n/localized_text.h"
#include "platform/ui/image.h"

namespace quill {

namespace {
// A switch is on only when its stored int is exactly 1. The member pointer picks the setting, so
// this test, Toggle and Draw serve all four switches.
bool On(int32_t save::Settings::*setting) { return save::Game().settings.*setting == 1; }
}  // namespace

void SettingsCanvas::Awake() {
    // The phone's haptics remember their switch between runs; ours start on, so the saved
    // setting is applied at once rather than only when the window first opens.
    haptics::SetEnabled(On(&save::Settings::Vibrations));
}

// Opening, closing and IsShown all reach the window through here, so they act on the same object
// whether or not `window` is set.
engine::GameObject& SettingsCanvas::Window() const { return window ? *window : gameObject(); }

bool SettingsCanvas::IsShown() const { return Window().activeInHierarchy(); }

// A scene without a sound manager simply stays silent.
void SettingsCanvas::Click() {
    if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->ClickSound();
}

// Turns 1 into 0 and everything else into 1, so a stray value such as 2 comes back into the 0/1
// range. It neither redraws nor applies the setting; callers do that afterwards.
int32_t SettingsCanvas::Toggle(int32_t save::Settings::*setting) {
    const int32_t value = On(setting) ? 0 : 1;
    save::Write(save::Game().settings.*setting, value);
    return value;
}

void SettingsCanvas::ShowSettingsWindow() {
    Click();
    Window().SetActive(true);
    // Redrawn at each opening, so a setting changed while the window was hidden still shows
    // correctly.
    UpdateSettingsMenu();
}

void SettingsCanvas::CloseSettingsWindow() {
    Click();
    Window().SetActive(false);
    device::StopAskingPlayerForFile();  // a file dropped later is not taken
    // The empty term hides the status line, so the next opening does not show the result of an
    // earlier export or import.
    SayAboutSave("", {});
}

void SettingsCanvas::VibrationsButFunc() {
    Click();
    Toggle(&save::Settings::Vibrations);
    // This also passes the new value to the haptics service, so no further call is needed here.
    UpdateSettingsMenu();
}

void SettingsCanvas::MusicButFunc() {
    Click();
    Toggle(&save::Settings::Music);
    // Must follow Toggle: the manager takes the setting from the save, and would otherwise apply
    // the old one.
    if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->UpdateSoundOnOff();
    UpdateSettingsMenu();
}

void SettingsCanvas::SoundsButFunc() {
    // The click comes first, so turning sounds off is still heard and turning them on is not.
    Click();
    Toggle(&save::Settings::Sounds);
    if (SoundsManager* sounds = SoundsManager::instance.Get()) sounds->UpdateSoundOnOff();
    UpdateSettingsMenu();
}

void SettingsCanvas::PushesButFunc() {
    Toggle(&save::Settings::Notifications);
    UpdateSettingsMenu();
}

void SettingsCanvas::changeLanguege(const std::string& language) {
    if (!Localizer::SetLocalization(language))
        spdlog::error("No texts in \"{}\"; the language stays", language);
}

void SettingsCanvas::AddMoney(int32_t amount, int32_t upgBase) {
    if (UiManager* wallet = UiManager::instance.Get()) wallet->AddCoinFunc(amount, upgBase, false);
}

// A switch without a picture is skipped; its setting still toggles.
void SettingsCanvas::Draw(ui::Image* image, int32_t save::Settings::*setting) const {
    if (image) image->art = On(setting) ? ToggleOn : ToggleOff;
}

// An empty term only hides the line and leaves its text alone; any other term shows the line and
// replaces the text.
void SettingsCanvas::SayAboutSave(const std::string& term, const l10n::Params& params) {
    if (!SaveStatus) return;
    SaveStatus->gameObject().SetActive(!term.empty());
    if (!term.empty()) SaveStatus->SetTerm(term, params);
}

void SettingsCanvas::ExportSaveButFunc() {
    Click();
    const save_carry::Outcome outcome = save_carry::Export();
    // Success and failure are both reported, since the outcome carries the term for either.
    SayAboutSave(outcome.term, outcome.params);
}

// Only starts the request. The file arrives in a later frame, where Update takes it and runs the
// import.
void SettingsCanvas::ImportSaveButFunc() {
    Click();
    device::AskPlayerForFile();
    SayAboutSave(device::PicksFilesInDialog() ? "SaveImportChoose" : "SaveImportDrop", {});
}

void SettingsCanvas::Update() {
    if (!device::AsksPlayerForFile()) return;
    if (const auto file = device::TakePlayerFile()) {
        // On success the game starts again on the imported save, and its notice says so.
        const save_carry::Outcome outcome = save_carry::Import(*file);
        if (!outcome.ok) SayAboutSave(outcome.term, outcome.params);
    }
}

// Ends the request when the component goes away without CloseSettingsWindow. That method makes the
// same call because closing a separate `window` object need not disable this component.
void SettingsCanvas::OnDisable() { device::StopAskingPlayerForFile(); }

void SettingsCanvas::UpdateSettingsMenu() {
    Draw(VibrationsToggleImg, &save::Settings::Vibrations);
    haptics::SetEnabled(On(&save::Settings::Vibrations));
    Draw(MusicToggleImg, &save::Settings::Music);
    Draw(SoundsToggleImg, &save::Settings::Sounds);
    Draw(PushesToggle, &save::Settings::Notifications);
}

}  // namespace quill
