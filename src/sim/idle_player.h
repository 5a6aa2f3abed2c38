/** @file idle_player.h IdlePlayer: takes only what the game hands out, the lower bound of a run. */
#pragma once

#include "sim/scripted_player.h"

namespace quill::sim {

/**
 * Buys nothing, taps nothing and moves nowhere. It collects what the screen offers: the offline
 * earnings window, a full experience bar (the level-up), finished missions. The greedy player
 * does the same before its own choices.
 */
class IdlePlayer : public ScriptedPlayer {
  public:
    std::string_view Name() const override { return "idle"; }
    void Act() override;

  protected:
    /** One thing offered, taken; true when a press answered (the rest waits for the next look). */
    bool CollectOffered();
};

}  // namespace quill::sim
