/** @file return_reminders.h The reminders scheduled when a wallet goes away (the game closes or changes
 * scene). */
#pragma once

namespace quill {

/** Schedules the return reminders with the notification service; called by the wallet when it is disabled. */
void ScheduleReturnReminders();

}  // namespace quill
