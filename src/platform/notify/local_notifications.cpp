/** @file local_notifications.cpp The process-wide notification service. */
#include "platform/notify/local_notifications.h"

#include "platform/engine/process_values.h"

namespace quill::notify {
namespace {
LocalNotifications fallback;
LocalNotifications* active = nullptr;
// The in-memory list goes back to empty with every other process-wide value.
[[maybe_unused]] const bool localNotificationsResetRegistered =
    engine::ProcessValues::Register([] { fallback = LocalNotifications{}; });
}  // namespace

LocalNotifications& Active() { return active ? *active : fallback; }
void SetActive(LocalNotifications* service) { active = service; }

}  // namespace quill::notify
