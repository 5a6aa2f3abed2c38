/** @file cheat_window.cpp The developer panel's operations. */
#include "economy/cheat_window.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <charconv>

#include "core/dev_mode.h"
#include "core/feature_hub.h"
#include "core/save_keys.h"
#include "core/saved_game.h"
#include "core/scene_flow.h"
#include "economy/ui_manager.h"
#include "platform/engine/process_values.h"
#include "platform/engine/scene.h"
#include "platform/engine/visuals.h"
#include "platform/store/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace quill {

// Back to its program-start value with every other process-wide value.
[[maybe_unused]] static const bool cheatWindowResetRegistered =
    engine::ProcessValues::Register([] { CheatWindow::instance.Reset(); });

void CheatWindow::Awake() { instance = this; }

// A scene that fills either list keeps both as they are, so a list it left empty stays empty.
void CheatWindow::Start() {
    if (!EnableCanvases.empty() || !DisableCanvases.empty()) return;
    const engine::Scene* scene = gameObject().scene();
    if (!scene) return;
    // A root adds at most one canvas, and it goes into both lists so that EnableDisableUi shows
    // again exactly what it hid.
    for (const auto& root : scene->roots())
        if (auto* canvas = root->GetComponentInChildren<ui::Canvas>()) {
            EnableCanvases.push_back(canvas);
            DisableCanvases.push_back(canvas);
        }
}

// Works on the text alone, so the length is not bound by an integer type. The minus sign is not
// counted as a digit and leading zeros are kept: " -007 " with maxDigits 3 gives "-007", while
// "+7", "-" and "1 2" give nothing.
std::optional<std::string> CheatWindow::WholeNumber(std::string_view text, size_t maxDigits) {
    // The cast is needed because std::isspace is undefined for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return std::string(text);
}

std::optional<int32_t> CheatWindow::NumberIn(std::string_view text, int32_t low, int32_t high) {
    // Ten digits are enough for 2147483647 and fit in 64 bits, so the parse cannot overflow:
    // 9999999999 is read in full and then fails the range check.
    const auto whole = WholeNumber(text, 10);
    if (!whole) return std::nullopt;
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(whole->data(), whole->data() + whole->size(), value);
    if (ec != std::errc() || end != whole->data() + whole->size() || value < low || value > high)
        return std::nullopt;
    // Nothing is lost here, since value already lies between two 32-bit bounds.
    return static_cast<int32_t>(value);
}

void CheatWindow::EnableCheatWindow() {
    if (!dev::Enabled()) return;  // players have no way in
    if (CheatWindowGO) CheatWindowGO->SetActive(true);
}

void CheatWindow::DisableCheatWindow() {
    if (CheatWindowGO) CheatWindowGO->SetActive(false);
}

bool CheatWindow::IsOpen() const {
    // An active panel under an inactive parent counts as closed.
    return dev::Enabled() && CheatWindowGO && CheatWindowGO->activeInHierarchy();
}

void CheatWindow::OnTextChange() {
    if (InputText) InputText->text = iField;
}

// Changing iField from code does not update the mirror by itself, so the two are brought in line
// here.
void CheatWindow::ClearField() {
    iField.clear();
    OnTextChange();
}

// The log line comes first because the move below empties text. Clearing the field leaves message
// alone, so the panel can still show it.
void CheatWindow::Done(std::string text) {
    spdlog::info("Developer window: {}", text);
    message = std::move(text);
    lastActionFailed = false;
    ClearField();
}

// Clears the typed text as Done does, but sets the failure flag and writes no log line.
void CheatWindow::Refused(std::string text) {
    message = std::move(text);
    lastActionFailed = true;
    ClearField();
}

// Only raises a flag on the wallet display; with no UiManager the stored amount still stands.
void CheatWindow::RefreshWallet() {
    if (UiManager* wallet = UiManager::instance.Get()) wallet->CallCoinAction = true;
}

void CheatWindow::AddCoins() {
    const auto number = WholeNumber(iField, kMaxCashDigits);
    if (!number) {
        Refused("Cash must be a whole number of up to 150 digits; nothing was changed.");
        return;
    }
    // The balance is stored as text because 150 digits fit no built-in integer. A minus sign and
    // leading zeros are stored as typed; MoneyStringOf drops the zeros when it shows the balance.
    store::Active().SetString(keys::Money, *number);
    RefreshWallet();
    Done("cash set to " + *number);
}

void CheatWindow::AddGems() {
    const auto gems = NumberIn(iField, 0, INT32_MAX);
    if (!gems) {
        Refused("Gems must be a whole number from 0 to 2147483647; nothing was changed.");
        return;
    }
    save::Game().player.Gems = *gems;
    RefreshWallet();
    Done("gems set to " + std::to_string(*gems));
}

void CheatWindow::AddLevel() {
    const auto level = NumberIn(iField, 1, kMaxLevel);
    if (!level) {
        Refused("The level must be a whole number from 1 to " + std::to_string(kMaxLevel) +
                "; nothing was changed.");
        return;
    }
    // The HUD sets it, so its caption and bar follow and a waiting LEVEL UP button goes away with
    // the level-up it offered.
    if (!hub::HudSetLevelTest(*level)) {
        Refused("The level is set in a city, where the level bar is; nothing was changed.");
        return;
    }
    Done("level set to " + std::to_string(*level));
}

void CheatWindow::ResetGame() {
    std::string copy, error;
    // The copy must succeed before anything is wiped; on failure the function leaves with the save
    // untouched.
    if (!store::Active().BackUp(copy, error)) {
        Refused("The save could not be copied aside (" + error + "), so it was not wiped.");
        return;
    }
    // Reported before the restart, so this panel's fields are not touched after the scene flow has
    // taken over.
    Done(copy.empty() ? "save wiped" : "save wiped; the old one is kept as " + copy);
    scene_flow::RestartAsFreshInstall();
}

void CheatWindow::EnableDisableUi() {
    const bool show = !uiEnabled;
    for (engine::GameObject* o : interfaceObjects) {
        if (!o) continue;
        // The object itself stays active: only its sprite and its first child are switched, and
        // further children keep their state.
        if (auto* sprite = o->GetComponent<engine::Sprite>()) sprite->SetEnabled(show);
        if (engine::GameObject* first = o->Child(0)) first->SetActive(show);
    }
    // Both lists are lvalues of one type, so the choice binds to the member itself and copies
    // nothing.
    for (ui::Canvas* canvas : show ? EnableCanvases : DisableCanvases)
        if (canvas) canvas->SetEnabled(show);
    uiEnabled = show;
}

}  // namespace quill
