/** @file return_reminders.cpp Return reminders: what calls the player back, and when. */
#include "economy/return_reminders.h"

#include <spdlog/spdlog.h>

#include <string>

#include "core/save_keys.h"
#include "core/saved_game.h"
#include "economy/costs_data.h"
#include "economy/money_value.h"
#include "economy/ui_manager.h"

namespace quill {
namespace {

// Works out from the saved game which reminders are due and after how many seconds, then schedules
// them. ReturnRemindersAt only reads the save and builds the list; ScheduleReturnReminders calls
// it with the current time and passes each entry to the active notification service. For the
// level-up estimate, the earnings of the opened cities and the experience still missing go to
// LevelUpReminderSeconds, which returns nothing when the wait is too short or cannot be computed.
constexpr double kHour = 3600.0;
/** The multiplier lasts three hours; its reminder comes 15 minutes before the end. */
constexpr double kMultiplierWindow = 2.0 * kHour + 45.0 * 60.0;
constexpr double kMultiplierMinimumLeft = 10.0 * 60.0;
constexpr int64_t kLevelUpMinimumSeconds = 120;

notify::ScheduledNotification Reminder(std::string title, std::string text, double delaySeconds) {
    notify::ScheduledNotification n;
    n.title = std::move(title);
    n.text = std::move(text);
    n.delaySeconds = delaySeconds;
    n.largeIcon = "icon_0";
    return n;
}

}  // namespace

std::optional<int64_t> LevelUpReminderSeconds(MoneyValue required, int64_t xpAtRank,
                                              const std::vector<MoneyValue>& incomePerSecond) {
    // RankBuckets carries thousands upward, so a bucket holds only what is left at its rank: 600
    // and 700 at rank 2 leave 300 there and 1 at rank 3.
    const std::map<int32_t, int64_t> buckets = RankBuckets(incomePerSecond);
    // The income at the requirement's own rank, not the highest one.
    const auto bucket = buckets.find(required.rank > 0 ? required.rank : 0);
    const int64_t income = bucket == buckets.end() ? 0 : bucket->second;
    // Guards the division below. Income is zero when no bucket has this rank, and also when a
    // carry leaves nothing behind, as 1000 does.
    if (income == 0) return std::nullopt;
    // Both amounts are in units of the requirement's rank, so they subtract directly. Experience
    // at or above the requirement makes t zero or negative, which the next test rejects.
    const int64_t t = (int64_t{required.value} - xpAtRank) / income;
    if (t < 10) return std::nullopt;
    const int64_t s = t / 10;
    // The limit applies to the tenth, not to the full wait: t = 1209 gives 120 and no reminder, t
    // = 1210 gives 121.
    if (s <= kLevelUpMinimumSeconds) return std::nullopt;
    return s;
}

std::vector<notify::ScheduledNotification> ReturnRemindersAt(const device::LocalMoment& now) {
    std::vector<notify::ScheduledNotification> out;
    const save::SavedGame& game = save::Game();
    if (game.settings.Notifications != 1) return out;

    if (game.timers.Multiplier != 0.0f) {
        // An unreadable start time gives no reminder rather than a wrong one.
        if (auto started = device::ParseTimeStamp(game.timers.MultiplierStartTime)) {
            const double elapsed = std::chrono::duration<double>(now - *started).count();
            // Seconds until 15 minutes before the end. Started two hours ago, 9900 - 7200 leaves
            // 2700, so the reminder comes in 45 minutes; from 9300 seconds elapsed onward there is
            // none.
            const double remaining = kMultiplierWindow - elapsed;
            if (remaining > kMultiplierMinimumLeft)
                out.push_back(Reminder("Cash multiplier ends soon!",
                                       "\U0001F557Your cash multiplier expires in 15 minutes!", remaining));
        }
    }

    // These four depend on no progress, so the list has at least four entries whenever
    // notifications are on.
    out.push_back(Reminder("Banks are full!", "\U0001F68BCollect your offline earnings!", 19 * kHour));
    out.push_back(Reminder("Chaos on the lines", "\U0001F68BYour subway needs you!", 67 * kHour));
    out.push_back(Reminder("Local Subway abandoned by owner", "\U0001F68BUnlock a new subway!", 163 * kHour));
    out.push_back(Reminder("Subways derailed", "\U0001F68BCome repair your lines", 740 * kHour));

    if (!game.gemTrain.TrainLastTime.empty()) {
        const int32_t stop = game.gemTrain.GemTrainCity.value_or(0);
        // The reminder names the city after the saved stop: stop 3 gives index 4, and a stop never
        // saved counts as 0 and gives index 1.
        const int32_t city = stop + 1;
        if (city < 0 || city >= static_cast<int32_t>(UiManager::cities.size())) {
            // The train keeps its stop between 0 and 10; another value names no city.
            spdlog::error("The gem train's stop {} names no city; no gem train reminder", stop);
        } else if (const float left = game.gemTrain.GemTrainTime; left > 0.0f) {
            out.push_back(Reminder("Gem train has reached " + UiManager::cities[static_cast<size_t>(city)],
                                   "\U0001F48ECome collect all of your gems!", left));
        }
    }

    std::vector<MoneyValue> perSecond;
    for (int32_t v = 0; v < keys::kCities; ++v)
        if (game.World[v].Opened == 1) perSecond.push_back(CostsData::WorldSecEarnings(v));
    // A level never saved counts as 1 here. The rank of this result also selects the saved
    // experience group, which keeps the subtraction in LevelUpReminderSeconds within one rank.
    const MoneyValue required = CostsData::RequiredXP(game.player.Level.value_or(1));
    if (const auto delay = LevelUpReminderSeconds(required, save::XpGroupAt(required.rank), perSecond))
        out.push_back(Reminder("Quillmore",
                               "\U0001F5FDLevel up now! Your subway's produced enough money to level up.",
                               static_cast<double>(*delay)));
    return out;
}

void ScheduleReturnReminders() {
    // The returned vector lives until the loop ends, so its entries can be moved out instead of
    // copied.
    for (notify::ScheduledNotification& n : ReturnRemindersAt(device::Clock().Now()))
        notify::Active().Schedule(std::move(n));
}

}  // namespace quill
