/** @file clock_stamps.cpp Moving the wall-clock stamps of a save. */
#include "sim/clock_stamps.h"

#include <cstdint>
#include <string>

#include "core/saved_game.h"
#include "platform/device/local_clock.h"
#include "platform/store/save_store.h"

namespace quill::sim {

void ShiftClockStamps(store::SaveStore& store, std::chrono::system_clock::duration by) {
    save::SavedGame& game = save::GameOf(store);
    for (std::string* stamp :
         {&game.timers.ExitTime, &game.timers.MultiplierStartTime, &game.gemTrain.TrainLastTime}) {
        const auto moment = device::ParseTimeStamp(*stamp);
        if (!moment) continue;  // none yet ("-1" or empty), or not a stamp
        // In ticks, where the form's whole range fits: the stamp keeps its instant, the form ignores
        // the zone.
        const int64_t shift = std::chrono::duration_cast<device::Ticks>(by).count();
        const int64_t ticks = moment->utcTicks;
        if (shift > 0 ? ticks > device::kMaxTicks - shift : ticks < -shift) continue;
        *stamp = device::TimeStampText(device::LocalMoment{ticks + shift, 0});
    }
}

}  // namespace quill::sim
