/** @file dev_mode.cpp The developer switch of the run. */
#include "core/dev_mode.h"

#include "platform/engine/process_values.h"

namespace quill::dev {
namespace {

bool enabled = false;

[[maybe_unused]] const bool devModeResetRegistered = engine::ProcessValues::Register([] { enabled = false; });

}  // namespace

bool Enabled() { return enabled; }
void SetEnabled(bool on) { enabled = on; }

}  // namespace quill::dev
