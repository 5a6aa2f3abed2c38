/** @file app_window.h What the game may ask of the window it runs in. */
#pragma once

#include <functional>

namespace quill::device {

/** Sends the game to the background without closing it (the back key on the city screen). */
void SendToBackground();
/** The window installs how it minimises; headless runs only count the requests. */
void SetSendToBackground(std::function<void()> minimise);
int SendToBackgroundCount();

}  // namespace quill::device
