/** @file cheat_panel.cpp The developer window's controls. */
#include "app/cheat_panel.h"

#include <imgui.h>

#include <array>
#include <cstring>

#include "economy/cheat_window.h"

namespace quill::app {
namespace {

/** Room for more than any number the window takes, so a too-long one is refused, not cut. */
std::array<char, 512> field{};
// Kept outside the function because the panel is laid out afresh each frame; it carries the first
// click over to the frames that show the question.
bool confirmingWipe = false;

}  // namespace

bool CheatPanelShown() {
    const CheatWindow* w = CheatWindow::instance.Get();
    return w && w->IsOpen();
}

void BuildCheatPanel() {
    CheatWindow* w = CheatWindow::instance.Get();
    if (!w || !w->IsOpen()) return;
    // The window's own text is the truth: an action clears it, and the field follows.
    if (w->iField != field.data()) {
        // strncpy writes no terminator when the text fills all 511 characters it may copy, so the
        // last byte is set by hand.
        std::strncpy(field.data(), w->iField.c_str(), field.size() - 1);
        field.back() = '\0';
    }
    ImGui::SetNextWindowPos(ImVec2(16, 120), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 0), ImGuiCond_FirstUseEver);
    // ImGui clears this when the title bar's close button is clicked; it is acted on only after
    // End, once the layout is finished.
    bool open = true;
    if (ImGui::Begin("Developer window", &open, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::TextUnformatted("Number");
        ImGui::SetNextItemWidth(320);
        // True only in a frame where the text changed. Handing the text over at once keeps both
        // copies equal; otherwise the comparison at the top would undo the typing on the next
        // frame.
        if (ImGui::InputText("##number", field.data(), field.size())) {
            w->iField = field.data();
            w->OnTextChange();
        }
        if (ImGui::Button("Set cash")) w->AddCoins();
        ImGui::SameLine();
        if (ImGui::Button("Set gems")) w->AddGems();
        ImGui::SameLine();
        if (ImGui::Button("Set level")) w->AddLevel();
        ImGui::Separator();
        if (ImGui::Button(w->uiEnabled ? "Hide the interface" : "Show the interface")) w->EnableDisableUi();
        ImGui::SameLine();
        if (!confirmingWipe) {
            if (ImGui::Button("Wipe the save")) confirmingWipe = true;
        } else {
            ImGui::TextUnformatted("Wipe it?");
            ImGui::SameLine();
            if (ImGui::Button("Yes, wipe")) {
                confirmingWipe = false;
                w->ResetGame();
            }
            ImGui::SameLine();
            if (ImGui::Button("No")) confirmingWipe = false;
        }
        if (!w->message.empty()) {
            const ImVec4 colour =
                w->lastActionFailed ? ImVec4(1.0f, 0.45f, 0.4f, 1.0f) : ImVec4(0.5f, 0.9f, 0.5f, 1.0f);
            ImGui::PushTextWrapPos(340);
            // The message goes in as an argument, so a percent sign in it is not read as a format.
            ImGui::TextColored(colour, "%s", w->message.c_str());
            ImGui::PopTextWrapPos();
        }
    }
    // ImGui wants End after every Begin, even when Begin returned false, so it stands outside the
    // if.
    ImGui::End();
    if (!open) w->DisableCheatWindow();
}

}  // namespace quill::app
