/** @file run_state.cpp Registers the run state's reset. */
#include "core/run_state.h"

#include "platform/engine/process_values.h"

namespace quill {

constinit RunState run;

namespace {

[[maybe_unused]] const bool runStateResetRegistered =
    engine::ProcessValues::Register([] { run = RunState{}; });

}  // namespace
}  // namespace quill
