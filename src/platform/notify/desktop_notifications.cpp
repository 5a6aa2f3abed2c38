/** @file desktop_notifications.cpp Desktop reminders: the list file and the systemd user timers. */
#include "platform/notify/desktop_notifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/device/whole_file.h"

// Keeps the pending reminders in a JSON list file and, where systemd user timers and notify-send
// work, hands them over as timers. Scheduling only rewrites the list; Deliver creates the timers
// and then records in the list that they were handed over. The next run reads that record in
// Initialize to stop the old timers, so Initialize has to come before the first Schedule, which
// overwrites the file. Unit names link the two runs: a prefix and the reminder's position, counted
// from 1.
extern char** environ;

namespace quill::notify {
namespace fs = std::filesystem;

// Blocks until the program ends and gives true only for exit status 0; one that cannot start or is
// killed by a signal gives false.
bool RunProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
    // A web page starts no programs: the reminders are listed and not delivered.
    return false;
#else
    // The pointers borrow the strings of `argv`, which outlive the call; posix_spawnp needs the
    // closing null.
    std::vector<char*> args;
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
    // A signal can interrupt the wait while the child still runs, so EINTR waits again.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

DesktopNotifications::DesktopNotifications(Options options) : options_(std::move(options)) {}

std::string DesktopNotifications::UnitName(size_t k) const {
    return options_.unitPrefix + "-" + std::to_string(k);
}

// Asks once and keeps the answer; a negative `schedulerKnown_` means not asked yet. The cheap
// tests come first, so no program starts when the scheduler is switched off or there is no runtime
// directory.
bool DesktopNotifications::SchedulerAvailable() {
    if (schedulerKnown_ < 0) {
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

bool DesktopNotifications::IsOurUnitName(std::string_view name) const {
    // Only what UnitName makes: this folder's prefix, a dash and a reminder number.
    const std::string_view prefix = options_.unitPrefix;
    // With the prefix "quill", "quill-12" passes, while "quill-" has no number and "quill-1.timer"
    // is not all digits. The length test also keeps the index of the dash in range.
    if (prefix.empty() || name.size() <= prefix.size() + 1 || !name.starts_with(prefix) ||
        name[prefix.size()] != '-')
        return false;
    const std::string_view number = name.substr(prefix.size() + 1);
    return number.size() <= 6 && number.find_first_not_of("0123456789") == std::string_view::npos;
}

std::vector<std::string> DesktopNotifications::ScheduledUnitsInList() const {
    std::vector<std::string> units;
    // A plain file only, read without following a link and without waiting on a pipe.
    const int fd = ::open(options_.listFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return units;
    struct stat st {};
    std::string text;
    // Anything but a regular file under 1 MiB leaves the text empty, which parses to no object and
    // so gives no units.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < (1 << 20)) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!list.is_object() || !list.contains("reminders") || !list["reminders"].is_array()) return units;
    for (const auto& r : list["reminders"]) {
        // Entries that were listed but not handed over have no timer to stop.
        if (!r.is_object() || !r.value("scheduled", false) || !r.contains("unit") || !r["unit"].is_string())
            continue;
        std::string unit = r["unit"].get<std::string>();
        if (IsOurUnitName(unit))
            units.push_back(std::move(unit));
        else
            spdlog::warn("The reminder list {} names a timer the game does not make; it is left alone.",
                         options_.listFile.string());
    }
    return units;
}

void DesktopNotifications::Initialize(bool cancelPending) {
    LocalNotifications::Initialize(cancelPending);
    if (!cancelPending) return;
    if (!cancelledLastRun_) {
        cancelledLastRun_ = true;
        // Read before WriteList below replaces the file, the only record of the old unit names.
        const std::vector<std::string> units = ScheduledUnitsInList();
        if (!units.empty() && SchedulerAvailable())
            for (const std::string& unit : units)
                options_.run({"systemctl", "--user", "stop", "--", unit + ".timer"});
    }
    delivered_ = false;
    WriteList();
}

void DesktopNotifications::Schedule(ScheduledNotification n) {
    LocalNotifications::Schedule(std::move(n));
    WriteList();
}

void DesktopNotifications::Deliver() {
    // Further calls do nothing until Initialize with `cancelPending` clears the flag.
    if (delivered_ || pending.empty()) return;
    delivered_ = true;
    if (!SchedulerAvailable()) return;
    for (size_t k = 0; k < pending.size(); ++k) {
        const ScheduledNotification& n = pending[k];
        // At least one second: a delay of 0.3 rounds to 0 and becomes 1, while 89.6 becomes 90.
        const long seconds = std::max(1L, std::lround(n.delaySeconds));
        // The "--" ends the options, so a title that starts with a dash stays a title. The
        // numbering must match WriteList, or the next run would look for the wrong timers.
        const bool ok =
            options_.run({"systemd-run", "--user", "--quiet", "--collect", "--unit=" + UnitName(k + 1),
                          "--on-active=" + std::to_string(seconds) + "s", "--timer-property=AccuracySec=1min",
                          "notify-send", "--app-name=Quillmore", "--", n.title, n.text});
        if (!ok) spdlog::error("The reminder \"{}\" could not be handed to the desktop's scheduler", n.title);
    }
    // Written again now that `delivered_` is set, so the entries say scheduled for the next run.
    WriteList();
}

void DesktopNotifications::WriteList() const {
    if (options_.listFile.empty()) return;
    using namespace std::chrono;
    // One clock reading serves the whole list: listed at 1000 with a delay of 89.6, a reminder is
    // due at 1090.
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
    // Passing an error code keeps create_directories from throwing when the folder cannot be made.
    std::error_code ec;
    fs::create_directories(options_.listFile.parent_path(), ec);
    // Written whole and renamed into place, never through a link that stands in the folder.
    std::string error;
    auto out = device::WholeFile::Reserve(options_.listFile, error);
    if (!out || !out->Write(list.dump(2) + "\n", error) || !out->Commit(error))
        spdlog::error("The reminder list {} could not be written ({})", options_.listFile.string(), error);
}

}  // namespace quill::notify
