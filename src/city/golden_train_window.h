/** @file golden_train_window.h GoldenTrainWindow: the city HUD's window that pays for a caught golden train.
 */
#pragma once

#include "economy/money_value.h"

namespace quill {

class GameCanvas;
namespace engine {
class GameObject;
}
namespace ui {
class Text;
}

/**
 * A tap on the golden train opens this window with a reward computed then: collect it, or watch a
 * sponsor break for five times as much. Either takes the golden train off the screen; closing the
 * window leaves it running, to be caught again on its lap.
 */
class GoldenTrainWindow {
  public:
    explicit GoldenTrainWindow(GameCanvas& hud) : hud_(hud) {}

    // --- Widgets set by the scene (null in a HUD built without them) ---
    engine::GameObject* GoldenMetroWindow = nullptr;
    ui::Text* GoldenMetroRewardText = nullptr;
    ui::Text* GoldenMetroRewardRvText = nullptr;
    /** The reward fixed when the window opened. */
    MoneyValue GoldenTrainReward{};

    /** The golden train's touch action: opens the window with a reward computed now. */
    void ShowGoldenTrainWindow();
    /** Collects the plain reward (cash only); the golden train leaves the screen for the rest of its lap. */
    void GetGoldenTrainReward();
    /** Asks for a sponsor break that pays five times the reward. */
    void GetGoldenTrainRvReward();
    /** The reward of that break. */
    void GoldenTrainRvReward();
    /** Closes the window; the golden train keeps running and can be caught again. */
    void CloseGoldenTrainWindow();
    /** A reward was shown and not collected yet (collecting twice pays nothing the second time). */
    bool GoldenRewardPending() const { return pending_; }

  private:
    /** The HUD the sponsor break's reward comes back to (it is gone with the scene). */
    GameCanvas& hud_;
    bool pending_ = false;
};

}  // namespace quill
