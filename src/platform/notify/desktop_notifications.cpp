/** @file desktop_notifications.cpp Desktop reminders: the list file and the systemd user timers. */
#include "platform/notify/desktop_notifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

// Keeps pending reminders in a JSON file and, when the session ends, turns them into systemd user
// timers that call notify-send. The file links one run to the next: Deliver() records there that
// units were handed over, and the first cancelling Initialize() of the next run reads their names
// back and stops them. Unit names come from a reminder's position in `pending`, so scheduling and
// listing must number them alike. External commands go through the runner in the options, and the
// answer to whether a scheduler exists is remembered.
extern char** environ;

namespace quill::notify {
namespace fs = std::filesystem;

bool RunProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // The pointers borrow the strings of `argv`, which outlive the spawn; the null added after
    // them ends the list as posix_spawnp requires.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; any other error counts as failure.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    // A program ended by a signal has no exit code and counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

DesktopNotifications::DesktopNotifications(Options options) : options_(std::move(options)) {}

std::string DesktopNotifications::UnitName(size_t k) const {
    return options_.unitPrefix + "-" + std::to_string(k);
}

bool DesktopNotifications::SchedulerAvailable() {
    if (schedulerKnown_ < 0) {
        // The cheap checks come first, and each failure stops the chain, so no program is started
        // when scheduling is off or there is no runtime directory.
        const bool yes = options_.useScheduler && std::getenv("XDG_RUNTIME_DIR") != nullptr &&
                         options_.run({"systemctl", "--user", "show-environment"}) &&
                         options_.run({"notify-send", "--version"});
        schedulerKnown_ = yes ? 1 : 0;
        if (!yes && options_.useScheduler)
            spdlog::info(
                "No desktop scheduler here (systemd user timers with notify-send); reminders are only "
                "listed in {}",
                options_.listFile.string());
    }
    return schedulerKnown_ == 1;
}

// A missing or malformed list yields no names, which means there is nothing to cancel.
std::vector<std::string> DesktopNotifications::ScheduledUnitsInList() const {
    std::vector<std::string> units;
    std::ifstream in(options_.listFile);
    if (!in) return units;
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!list.is_object() || !list.contains("reminders") || !list["reminders"].is_array()) return units;
    for (const auto& r : list["reminders"])
        if (r.is_object() && r.value("scheduled", false) && r.contains("unit") && r["unit"].is_string())
            units.push_back(r["unit"].get<std::string>());
    return units;
}

void DesktopNotifications::Initialize(bool cancelPending) {
    LocalNotifications::Initialize(cancelPending);
    if (!cancelPending) return;
    if (!cancelledLastRun_) {
        cancelledLastRun_ = true;
        // The names must be read before WriteList() below replaces the file with the now empty
        // list.
        const std::vector<std::string> units = ScheduledUnitsInList();
        if (!units.empty() && SchedulerAvailable())
            for (const std::string& unit : units)
                options_.run({"systemctl", "--user", "stop", unit + ".timer"});
    }
    // Lets Deliver() run again for reminders scheduled from here on.
    delivered_ = false;
    WriteList();
}

void DesktopNotifications::Schedule(ScheduledNotification n) {
    LocalNotifications::Schedule(std::move(n));
    WriteList();
}

void DesktopNotifications::Deliver() {
    if (delivered_ || pending.empty()) return;
    // Set before the scheduler is asked, so a second call does nothing even when there is none.
    // WriteList() also reads it for the "scheduled" field.
    delivered_ = true;
    if (!SchedulerAvailable()) return;
    for (size_t k = 0; k < pending.size(); ++k) {
        const ScheduledNotification& n = pending[k];
        // Rounded to whole seconds and at least one: 0.2 becomes 1, 90.6 becomes 91.
        const long seconds = std::max(1L, std::lround(n.delaySeconds));
        // Title and text are separate arguments with no shell between, so quotes need no escaping,
        // and "--" keeps a title that starts with a dash from being read as an option.
        const bool ok =
            options_.run({"systemd-run", "--user", "--quiet", "--collect", "--unit=" + UnitName(k + 1),
                          "--on-active=" + std::to_string(seconds) + "s", "--timer-property=AccuracySec=1min",
                          "notify-send", "--app-name=Quillmore", "--", n.title, n.text});
        if (!ok) spdlog::error("The reminder \"{}\" could not be handed to the desktop's scheduler", n.title);
    }
    // Written again so the file says the units were handed over; without that the next run would
    // not stop them.
    WriteList();
}

void DesktopNotifications::WriteList() const {
    if (options_.listFile.empty()) return;
    using namespace std::chrono;
    // One clock reading serves the whole list, so each "dueAt" is "listedAt" plus the rounded
    // delay: 1000 and 90.6 give 1091.
    const auto now = system_clock::now();
    nlohmann::json list;
    list["listedAt"] = duration_cast<seconds>(now.time_since_epoch()).count();
    list["reminders"] = nlohmann::json::array();
    for (size_t k = 0; k < pending.size(); ++k) {
        const ScheduledNotification& n = pending[k];
        list["reminders"].push_back({{"unit", UnitName(k + 1)},
                                     {"title", n.title},
                                     {"text", n.text},
                                     {"delaySeconds", n.delaySeconds},
                                     {"dueAt", duration_cast<seconds>(now.time_since_epoch()).count() +
                                                   static_cast<int64_t>(std::llround(n.delaySeconds))},
                                     {"largeIcon", n.largeIcon},
                                     {"scheduled", delivered_ && schedulerKnown_ == 1}});
    }
    std::error_code ec;
    fs::create_directories(options_.listFile.parent_path(), ec);
    // The temporary file is in the same folder, so the rename can replace the old list in one
    // step. A failed write returns before it and leaves the old list in place.
    const fs::path temp = options_.listFile.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << list.dump(2) << '\n';
        if (!out) {
            spdlog::error("The reminder list {} could not be written", options_.listFile.string());
            return;
        }
    }
    fs::rename(temp, options_.listFile, ec);
    if (ec)
        spdlog::error("The reminder list {} could not be written ({})", options_.listFile.string(),
                      ec.message());
}

}  // namespace quill::notify
