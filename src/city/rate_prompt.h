/** @file rate_prompt.h The rate-the-game prompt: when it opens, and the HUD's RateBut and CloseRateWindow
 * (rate_prompt.cpp). */
#pragma once

#include <cstdint>

namespace quill::rate_prompt {

/** Whether the player has pressed the rate button ("GameRated" is 1). */
bool GameRated();
/** Whether the claim that reached `newLevel` opens the prompt: every fourth level, until rated. */
bool Due(int32_t newLevel);

}  // namespace quill::rate_prompt
