/** @file return_reminders.h The reminders scheduled when a wallet goes away (the game closes or changes
 * scene). */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/money_value.h"
#include "platform/device/local_clock.h"
#include "platform/notify/local_notifications.h"

namespace quill {

/**
 * The reminders the saved game calls for at `now`, in their order: the cash multiplier ending,
 * the four "come back" calls, the gem train's arrival and the level-up estimate. Empty while
 * the player has switched "Notifications" off.
 */
std::vector<notify::ScheduledNotification> ReturnRemindersAt(const device::LocalMoment& now);

/**
 * The level-up reminder's delay in seconds: a tenth of the time the income per second at the
 * requirement's rank needs to fill what is missing, when that is more than two minutes.
 */
std::optional<int64_t> LevelUpReminderSeconds(MoneyValue required, int64_t xpAtRank,
                                              const std::vector<MoneyValue>& incomePerSecond);

/** Schedules the return reminders with the notification service; called by the wallet when it is disabled. */
void ScheduleReturnReminders();

}  // namespace quill
