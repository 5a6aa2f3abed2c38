/** @file return_reminders.cpp Return reminders. */
#include "economy/return_reminders.h"

namespace quill {

// The reminder texts and delays come with the reminders themselves; until then nothing is
// scheduled, and enabling the next wallet cancels whatever an older build left pending.
void ScheduleReturnReminders() {}

}  // namespace quill
