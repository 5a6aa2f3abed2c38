/** @file process_values.cpp The registry of process-wide resets. */
#include "platform/engine/process_values.h"

#include <vector>

namespace quill::engine {
namespace {

// Built on first use: owners register from their own files' static initialisation.
std::vector<ProcessValues::ResetFunction>& Resets() {
    static std::vector<ProcessValues::ResetFunction> resets;
    return resets;
}

}  // namespace

bool ProcessValues::Register(ResetFunction reset) {
    Resets().push_back(reset);
    return true;
}

void ProcessValues::ResetAll() {
    for (ResetFunction reset : Resets()) reset();
}

}  // namespace quill::engine
