/** @file local_notifications.cpp The process-wide notification service. */
#include "platform/notify/local_notifications.h"

namespace quill::notify {
namespace {
LocalNotifications fallback;
LocalNotifications* active = nullptr;
}  // namespace

LocalNotifications& Active() { return active ? *active : fallback; }
void SetActive(LocalNotifications* service) { active = service; }

}  // namespace quill::notify
