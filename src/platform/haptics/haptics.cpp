/** @file haptics.cpp The haptics service. */
#include "platform/haptics/haptics.h"

#include <array>

#include "platform/engine/process_values.h"

namespace quill::haptics {

// Back to the program-start values with every other process-wide value.
[[maybe_unused]] static const bool hapticsResetRegistered = engine::ProcessValues::Register([] {
    SetEnabled(true);
    ResetCounts();
});
namespace {
bool enabled = true;
std::function<void(Preset)> device;
std::array<int, 3> counts{};
}  // namespace

void Play(Preset preset) {
    if (!enabled) return;
    ++counts[static_cast<size_t>(preset)];
    if (device) device(preset);
}
void SetEnabled(bool on) { enabled = on; }
bool Enabled() { return enabled; }
void SetDevice(std::function<void(Preset)> d) { device = std::move(d); }
int PlayCount(Preset preset) { return counts[static_cast<size_t>(preset)]; }
void ResetCounts() { counts = {}; }

}  // namespace quill::haptics
