/** @file scripted_player.h ScriptedPlayer: a player the simulator runs in place of a person. */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quill::sim {

/**
 * Acts at the start of a frame, where a person's clicks land (the frame's input phase), and only
 * through the scene's own buttons and taps (sim/game_controls), so whatever it does a person could
 * do on screen. It thinks at a human pace: once every `kThinkSeconds` of play.
 */
class ScriptedPlayer {
  public:
    static constexpr double kThinkSeconds = 0.25;

    virtual ~ScriptedPlayer() = default;
    virtual std::string_view Name() const = 0;
    /** One look at the screen and the presses it leads to. */
    virtual void Act() = 0;

    /** What the player pressed, by action, for the summary (sorted, so the report is stable). */
    const std::map<std::string, int64_t>& Presses() const { return presses_; }

  protected:
    /** Counts an action that answered; returns `answered`. */
    bool Count(std::string_view action, bool answered);

  private:
    std::map<std::string, int64_t> presses_;
};

/** The players the simulator knows, by name. */
const std::vector<std::string>& PlayerNames();
/** A new player of that name, or null for an unknown one. */
std::unique_ptr<ScriptedPlayer> MakePlayer(std::string_view name);

}  // namespace quill::sim
