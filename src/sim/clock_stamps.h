/** @file clock_stamps.h Moving the saved game's wall-clock stamps between the real clock and a run's clock.
 */
#pragma once

#include <chrono>

namespace quill::store {
class SaveStore;
}

namespace quill::sim {

/**
 * Moves every wall-clock stamp of the save ("ExitTime", "MultiplierStartTime", "TrainLastTime")
 * by `by`, so the times between them and the clock stay as they were when the save changes clock:
 * from the real clock to a run's own at its start, and back at its end. A stamp that is not a
 * time stamp, or that would leave the range of the form, is left as it is.
 */
void ShiftClockStamps(store::SaveStore& save, std::chrono::system_clock::duration by);

}  // namespace quill::sim
