/** @file desktop_notifications_test.cpp The desktop's reminders: the list beside the save, the timers, the
 * cancel at start. */
#include "platform/notify/desktop_notifications.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace quill::notify {
namespace {

namespace fs = std::filesystem;

// No command is really run: the injected function records its arguments in calls and returns a
// fixed answer. The tests compare that record with the list file on disk, which is all that one
// DesktopNotifications object leaves to the next.
class DesktopNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal below clears what an earlier process with the same id left.
        dir = fs::temp_directory_path() / ("quill_reminders_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The final 0 keeps a value that is already set, so the folder is only a fallback.
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 0);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The function captures the fixture and writes to its calls, so the options and the object
    // built from them must not outlive the test. Its answer is the same for every command.
    DesktopNotifications::Options Opts(bool schedulerAnswers) {
        DesktopNotifications::Options o;
        o.listFile = dir / "reminders.json";
        o.unitPrefix = "test-reminder";
        o.run = [this, schedulerAnswers](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return schedulerAnswers;
        };
        return o;
    }
    // Reads the file anew each time, so it shows what was really written. A missing or broken file
    // makes parse throw, which fails the test.
    nlohmann::json List() {
        std::ifstream in(dir / "reminders.json");
        return nlohmann::json::parse(in);
    }
    // Picks out one program's calls, so other commands sent through the same function do not
    // disturb the counts.
    std::vector<std::vector<std::string>> CallsTo(const std::string& program) const {
        std::vector<std::vector<std::string>> out;
        for (const auto& c : calls)
            if (!c.empty() && c[0] == program) out.push_back(c);
        return out;
    }

    fs::path dir;
    std::vector<std::vector<std::string>> calls;
};

TEST_F(DesktopNotificationsTest, ListsEveryReminderAndHandsThemToTheSchedulerOnlyAtTheEnd) {
    DesktopNotifications n(Opts(true));
    n.Initialize(true);
    n.Schedule({"Banks are full!", "\U0001F68BCollect your offline earnings!", 68400.0, "", "icon_0", ""});
    n.Schedule({"Chaos on the lines", "-dash; $(rm -rf ~) \"quoted\"", 241200.0, "", "icon_0", ""});
    EXPECT_TRUE(CallsTo("systemd-run").empty()) << "nothing reaches the desktop while the game runs";
    nlohmann::json list = List();
    ASSERT_EQ(list["reminders"].size(), 2u);
    EXPECT_EQ(list["reminders"][0]["title"], "Banks are full!");
    EXPECT_EQ(list["reminders"][1]["delaySeconds"], 241200.0);
    // The list is written as soon as a reminder is scheduled, with the flag still false because no
    // timer exists yet.
    EXPECT_FALSE(list["reminders"][0]["scheduled"].get<bool>());

    n.Deliver();
    const auto runs = CallsTo("systemd-run");
    ASSERT_EQ(runs.size(), 2u);
    const std::vector<std::string> second = runs[1];
    // Units are numbered from 1 in the order of scheduling, so the second reminder gets 2.
    EXPECT_NE(std::find(second.begin(), second.end(), "--unit=test-reminder-2"), second.end());
    EXPECT_NE(std::find(second.begin(), second.end(), "--on-active=241200s"), second.end());
    // The texts travel as single arguments, after "--", never through a shell.
    ASSERT_GE(second.size(), 3u);
    // The body starts with a dash, so without this marker it could be taken for an option.
    EXPECT_EQ(second[second.size() - 3], "--");
    EXPECT_EQ(second[second.size() - 2], "Chaos on the lines");
    EXPECT_EQ(second.back(), "-dash; $(rm -rf ~) \"quoted\"");
    // Deliver writes the list again, now with the flag set for the reminders the scheduler
    // accepted.
    EXPECT_TRUE(List()["reminders"][0]["scheduled"].get<bool>());
}

TEST_F(DesktopNotificationsTest, TheNextRunCancelsTheTimersItsListNamesOnce) {
    {
        DesktopNotifications last(Opts(true));
        last.Initialize(true);
        last.Schedule({"A", "a", 100.0, "", "icon_0", ""});
        last.Schedule({"B", "b", 200.0, "", "icon_0", ""});
        last.Deliver();
    }
    // Drops the first run's commands, so what follows belongs to the second object alone.
    calls.clear();
    DesktopNotifications next(Opts(true));
    next.Initialize(true);
    const auto stops = CallsTo("systemctl");
    std::vector<std::string> stopped;
    // Matches the exact form systemctl --user stop -- unit, where index 4 is the timer's name.
    for (const auto& c : stops)
        if (c.size() == 5 && c[2] == "stop" && c[3] == "--") stopped.push_back(c[4]);
    EXPECT_EQ(stopped, (std::vector<std::string>{"test-reminder-1.timer", "test-reminder-2.timer"}));
    // The cancelled reminders leave the list as well, so they are not cancelled again.
    EXPECT_TRUE(List()["reminders"].empty());
    calls.clear();
    next.Initialize(true);  // a scene change later in the same run
    for (const auto& c : CallsTo("systemctl"))
        EXPECT_NE(c[2], "stop") << "only the last run's timers are cancelled";
}

// The list lies in a folder anyone may edit: only the timers the game names reach systemctl.
TEST_F(DesktopNotificationsTest, AListNamingOtherUnitsStopsNothingOfThem) {
    fs::create_directories(dir);
    nlohmann::json list;
    list["reminders"] = nlohmann::json::array();
    // Only the last name is the prefix followed by a plain number. The others fail by an
    // option-like or foreign name, by text after the number, by a letter in its place or by no
    // number at all.
    for (const char* unit : {"--user-units", "dbus", "test-reminder-1 ssh", "test-reminder-x",
                             "test-reminder-", "other-reminder-1", "test-reminder-3"})
        list["reminders"].push_back({{"unit", unit}, {"scheduled", true}});
    std::ofstream(dir / "reminders.json") << list.dump();
    DesktopNotifications next(Opts(true));
    next.Initialize(true);
    std::vector<std::vector<std::string>> stops;
    for (const auto& c : CallsTo("systemctl"))
        if (c.size() > 2 && c[2] == "stop") stops.push_back(c);
    // Exactly one stop remains, with ".timer" added to the accepted name and "--" placed before
    // it.
    EXPECT_EQ(stops, (std::vector<std::vector<std::string>>{
                         {"systemctl", "--user", "stop", "--", "test-reminder-3.timer"}}));
}

// A pipe or a link put in place of the list neither hangs the start nor is written through.
TEST_F(DesktopNotificationsTest, AListThatIsNotAPlainFileIsNeitherReadNorWrittenThrough) {
    fs::create_directories(dir);
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "keep";
    // A write to this name that followed the link would replace "keep" in the file outside.
    fs::create_symlink(outside, dir / "reminders.json.tmp");
    // Opening a pipe for reading waits for a writer, and here there is none.
    ASSERT_EQ(::mkfifo((dir / "reminders.json").c_str(), 0644), 0);
    DesktopNotifications n(Opts(true));
    n.Initialize(true);  // would block on the pipe if it were opened for reading
    n.Schedule({"A", "a", 100.0, "", "icon_0", ""});
    std::ifstream in(outside);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
}

// Every command is answered with false, so the scheduler counts as unavailable and Deliver starts
// no timer. The reminder stays in the list with its flag false.
TEST_F(DesktopNotificationsTest, WithoutASchedulerTheListIsAllThereIs) {
    DesktopNotifications n(Opts(false));
    n.Initialize(true);
    n.Schedule({"A", "a", 100.0, "", "icon_0", ""});
    n.Deliver();
    EXPECT_FALSE(n.SchedulerAvailable());
    EXPECT_TRUE(CallsTo("systemd-run").empty());
    EXPECT_EQ(List()["reminders"].size(), 1u);
    EXPECT_FALSE(List()["reminders"][0]["scheduled"].get<bool>());
}

TEST_F(DesktopNotificationsTest, AScriptedRunNeverAsksTheScheduler) {
    DesktopNotifications::Options o = Opts(true);
    // The function would answer true, so only this option can keep the scheduler out.
    o.useScheduler = false;
    DesktopNotifications n(o);
    n.Initialize(true);
    n.Schedule({"A", "a", 100.0, "", "icon_0", ""});
    n.Deliver();
    // No command at all may be sent, not even one that asks whether a scheduler is there, yet the
    // list is still written.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(List()["reminders"].size(), 1u);
}

}  // namespace
}  // namespace quill::notify
