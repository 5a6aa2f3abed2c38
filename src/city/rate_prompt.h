/** @file rate_prompt.h RatePrompt: the rate-the-game prompt of the city HUD, when it opens and its buttons.
 */
#pragma once

#include <cstdint>

namespace quill {
namespace engine {
class GameObject;
}

/** Every fourth level, until the player has rated the game, the level-up claim opens this prompt. */
class RatePrompt {
  public:
    /** The prompt; set by the scene (null in a HUD built without it). */
    engine::GameObject* RateWindow = nullptr;

    /** Stores "GameRated", opens the game's store page and hides the prompt. */
    void RateBut();
    void CloseRateWindow();
    /** Opens the prompt if the claim that reached `newLevel` calls for it. */
    void OpenIfDue(int32_t newLevel);

    /** Whether the player has pressed the rate button ("GameRated" is 1). */
    static bool GameRated();
    /** Whether the claim that reached `newLevel` opens the prompt: every fourth level, until rated. */
    static bool Due(int32_t newLevel);
};

}  // namespace quill
