/** @file app_window.cpp Requests to the window. */
#include "platform/device/app_window.h"

namespace quill::device {
namespace {
std::function<void()> minimiseWindow;
int requests = 0;
}  // namespace

void SendToBackground() {
    ++requests;
    if (minimiseWindow) minimiseWindow();
}
void SetSendToBackground(std::function<void()> minimise) { minimiseWindow = std::move(minimise); }
int SendToBackgroundCount() { return requests; }

}  // namespace quill::device
