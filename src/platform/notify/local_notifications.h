/** @file local_notifications.h Local notifications: reminders the desktop shows while the game is closed. */
#pragma once

#include <string>
#include <vector>

namespace quill::notify {

struct ScheduledNotification {
    std::string title;
    std::string text;
    double delaySeconds = 0.0;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

/**
 * The game initialises the service when a wallet is enabled (cancelling what is still pending)
 * and schedules its reminders when the wallet goes away. This base keeps the list in memory;
 * the desktop build also writes it to a file beside the save.
 */
class LocalNotifications {
  public:
    virtual ~LocalNotifications() = default;
    virtual void Initialize(bool cancelPending) {
        ++initializations;
        if (cancelPending) pending.clear();
    }
    virtual void Schedule(ScheduledNotification n) { pending.push_back(std::move(n)); }

    std::vector<ScheduledNotification> pending;
    int initializations = 0;
};

LocalNotifications& Active();
void SetActive(LocalNotifications* service);

}  // namespace quill::notify
