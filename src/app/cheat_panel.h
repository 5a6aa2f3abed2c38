/** @file cheat_panel.h The developer window's controls, laid out with Dear ImGui over the game (--dev only).
 */
#pragma once

namespace quill::app {

/** Whether the scene's developer window is open (the overlay then draws and takes input). */
bool CheatPanelShown();
/** Lays out the open developer window: the number field, its three setters, the wipe and the interface
 * toggle. */
void BuildCheatPanel();

}  // namespace quill::app
