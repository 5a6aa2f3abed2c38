/** @file desktop_notifications.h The desktop's reminders: listed in a file beside the save, and handed to the
 * user's scheduler. */
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notify/local_notifications.h"

namespace quill::notify {

/** Starts a program without a shell, each argument as it is; returns whether it ran and exited with 0. */
using ProgramRunner = std::function<bool(const std::vector<std::string>& argv)>;
/** The runner of the real system: posix_spawnp and a wait, output discarded. */
bool RunProgram(const std::vector<std::string>& argv);

/**
 * The list of pending reminders is always kept current in `listFile` (JSON, written whole and
 * renamed into place). Scheduling with the desktop happens once, when the session ends
 * (Deliver): each reminder becomes a transient systemd user timer that shows a desktop
 * notification. The first Initialize of a run cancels the timers the last run left, by name.
 * Where there is no scheduler (no user systemd, no notify-send) the list is all there is, and
 * that is logged once.
 */
class DesktopNotifications : public LocalNotifications {
  public:
    struct Options {
        std::filesystem::path listFile;
        /** Whether to hand reminders to the scheduler at all (off for scripted runs and tests). */
        bool useScheduler = true;
        ProgramRunner run = RunProgram;
        /** Names the units of this save, so two save folders keep their reminders apart. */
        std::string unitPrefix = "quillmore-reminder";
    };
    explicit DesktopNotifications(Options options);

    void Initialize(bool cancelPending) override;
    void Schedule(ScheduledNotification n) override;
    /** Hands the pending reminders to the scheduler (at the end of the session). */
    void Deliver();

    /** Whether a scheduler answered (asked once, on first need). */
    bool SchedulerAvailable();
    /** The unit name of the k-th pending reminder (1 first). */
    std::string UnitName(size_t k) const;

  private:
    void WriteList() const;
    /** Unit names the list file says were handed to the scheduler, those the game makes only. */
    std::vector<std::string> ScheduledUnitsInList() const;
    bool IsOurUnitName(std::string_view name) const;

    Options options_;
    bool cancelledLastRun_ = false;
    bool delivered_ = false;
    int schedulerKnown_ = -1;  // -1 not asked yet, 0 no, 1 yes
};

}  // namespace quill::notify
