/** @file clock_stamps.cpp Moving the wall-clock stamps of a save. */
#include "sim/clock_stamps.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/save_keys.h"
#include "platform/device/local_clock.h"
#include "platform/store/save_store.h"

namespace quill::sim {

void ShiftClockStamps(store::SaveStore& save, std::chrono::system_clock::duration by) {
    for (std::string_view key : {keys::ExitTime, keys::MultiplierStartTime, keys::TrainLastTime}) {
        if (!save.HasKey(key)) continue;
        const auto moment = device::ParseTimeStamp(save.GetString(key, ""));
        if (!moment) continue;
        // In ticks, where the form's whole range fits: the stamp keeps its instant, the form ignores
        // the zone.
        const int64_t shift = std::chrono::duration_cast<device::Ticks>(by).count();
        const int64_t ticks = moment->utcTicks;
        if (shift > 0 ? ticks > device::kMaxTicks - shift : ticks < -shift) continue;
        save.SetString(key, device::TimeStampText(device::LocalMoment{ticks + shift, 0}));
    }
}

}  // namespace quill::sim
