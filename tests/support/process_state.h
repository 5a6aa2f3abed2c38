/** @file process_state.h Puts every process-wide value of the game back to its program-start state, between
 * tests. */
#pragma once

namespace quill::test {

/**
 * The static instances, multipliers, bonus state, the pending video reward, input, time scale,
 * scripted random draws, haptics and the listener volume. Tests call it around each case, since
 * they share one process where the game would start afresh.
 */
void ResetProcessWideValues();

}  // namespace quill::test
