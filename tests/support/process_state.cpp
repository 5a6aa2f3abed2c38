/** @file process_state.cpp Resetting the game's process-wide values between tests. */
#include "support/process_state.h"

#include "platform/engine/input.h"
#include "platform/engine/process_values.h"
#include "platform/engine/time.h"

namespace quill::test {

void ResetProcessWideValues() {
    engine::ProcessValues::ResetAll();
    engine::Input::EndFrame();
    engine::Time::timeScale = 1.0f;
}

}  // namespace quill::test
